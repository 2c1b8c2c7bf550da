#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <vector>

// A small builder of Office Open XML workbooks, enough to describe the
// program's conversion templates (and the templates of the tests) in code.
namespace arvelo::nastroje {

struct TStylBunky {
    enum class Zarovnani { Vychozi, Vlevo, Stred, Vpravo };
    bool tucne = false;
    bool kurziva = false;
    double velikost = 10;
    QString barvaPisma;      // ARGB "FF800000", empty: automatic
    QString format;          // number format code, empty: General
    int vestavenyFormat = 0; // used when format is empty (14: short date)
    QString vypln;           // ARGB, empty: none
    bool horniCara = false;
    bool dolniCara = false;
    Zarovnani zarovnani = Zarovnani::Vychozi;
    bool zalomit = false;
};

struct TBunkaSablony {
    QString adresa; // "B5"
    QString text;
    std::optional<double> cislo;
    QString vzorec; // without "="
    int styl = 0;
};

struct TListSesitu {
    QString nazev;
    std::vector<TBunkaSablony> bunky;
    std::map<int, double> sirkySloupcu; // column (1-based) -> width in characters
    std::set<int> skryteSloupce;
    std::map<int, double> vyskyRadku; // row -> height in points
    QStringList slouceni;             // "A1:E1"
    int zmrazitRadky = 0;             // rows kept on screen while scrolling
    bool naSirku = false;
    bool prizpusobitSirce = true; // print one page wide
    QString zapati;               // the footer, header/footer codes ("&CStrana &P z &N")
    std::vector<int> zlomy;       // rows that start a new printed page
    bool inlineTexty = false;     // texts in the cells instead of the shared table
    // Conditional formats: the area, the formula (relative to its first cell)
    // and the index of the workbook's format it applies.
    struct TPodminka {
        QString oblast;
        QString vzorec;
        int format = 0;
    };
    std::vector<TPodminka> podminky;
};

struct TDefinovaneJmeno {
    QString nazev;
    QString hodnota; // "'Výsledovka'!$6:$8"
    int list = -1;   // local to a sheet (its index), -1: the workbook's
};

struct TSesitSablony {
    std::vector<TStylBunky> styly{TStylBunky{}}; // index 0 is every cell's default
    std::vector<TListSesitu> listy;
    std::vector<TDefinovaneJmeno> jmena;
    // The formats of conditional formatting (font, fill and top line are used).
    std::vector<TStylBunky> formatyPodminek;

    int pridatStyl(const TStylBunky& styl) {
        styly.push_back(styl);
        return int(styly.size()) - 1;
    }
    // Writes the workbook; throws ui::TChybaPrevodu on failure.
    void Zapsat(const QString& soubor) const;
};

} // namespace arvelo::nastroje
