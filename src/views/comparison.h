#pragma once

#include "host/currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TMemTable;
}

namespace arvelo::views {

// The kinds of report line that can be compared across the groups.
enum class DruhPorovnani {
    Ucet,    // an account or a subtotal (518xxx): found by Ucet
    Oddil,   // a section total "xxxxxx": found by Ucet and TypUctu
    Vysledek // the result ">>>": the line of Typ 5 with an empty Ucet
};

// The compared line: what the report line said and how it is looked for.
struct TPorovnavanyRadek {
    DruhPorovnani druh = DruhPorovnani::Ucet;
    QString ucet;
    QString nazev;
    int typUctu = 0;
    int typ = 0;
    // "518xxx", "nákladů" / "výnosů", "zisku".
    QString slovo;
    // An account or subtotal only in this section (1 costs, 2 revenues); 0
    // as the window finds it, by Ucet in whichever section comes first.
    int jenOddil = 0;
};

// The kind and word of a report line; nothing for a line that cannot be
// compared (a heading).
std::optional<TPorovnavanyRadek> PorovnavanyRadek(const QString& ucet, const QString& nazev,
                                                  int typUctu, int typ);

// The grouping's noun: form 1 genitive plural ("zakázek"), 2 nominative
// singular ("zakázka"), 3 nominative plural ("zakázky"); empty when the report
// is not split (druh < 0). velke: the first letter upper-cased.
QString TvarSkupiny(int druhSkupiny, int tvar, bool velke = false);

// The texts of the comparison window for a line and a grouping.
struct TTextyPorovnani {
    QString titulek;  // the caption, with " (" + Nazev + ")" when the line has both
    QString legenda;  // "Tabulka zobrazuje obraty ..."
    QString nejvyssi; // "Zakázka s nejvyšším obratem 518xxx"
    QString nejnizsi; // "Zakázka s nejnižším obratem 518xxx"
    QString prumer;   // "Průměrná částka ze všech zobrazených zakázek"
    QString sloupec;  // "Obrat 518xxx "
};
TTextyPorovnani TextyPorovnani(const QString& titulek, const TPorovnavanyRadek& radek,
                               int druhSkupiny);

// Progress of the walk: called now and then with k of n groups; true stops it.
using TPrubehPorovnani = std::function<bool(int k, int n)>;

// Fills mtPorovSkupiny with one row per group (in mtSkupiny's order) in which
// the line would exist among the report lines of that group in the display
// mode given (as NaplnitSestavu with that mode would build them): Zkratka
// ("[ostatní]" for the group without a code), Nazev, Castka = the line's
// turnover, Poradi 0. Instead of rebuilding every group's lines it walks the
// turnover rows once. Neither mtSkupiny nor mtSestava moves. False when the
// progress asked to stop (the rows found so far stay).
bool NaplnitPorovnani(app::THlavniData& data, const TPorovnavanyRadek& radek, int typZobrazeni,
                      const TPrubehPorovnani& prubeh = {});

// The statistics over the listed rows of mtPorovSkupiny.
struct TStatistikaPorovnani {
    int pocet = 0;
    QString nejvyssiZkratka;
    Currency nejvyssi;
    QString nejnizsiZkratka;
    Currency nejnizsi;
    Currency soucet;
    Currency prumer; // sum ÷ rows, four decimals; 0 without rows
};

// Sorts mtPorovSkupiny by Castka descending, numbers the listed rows 1, 2, …
// into Poradi and returns the highest, the lowest, the sum and the average.
// The current row stays current.
TStatistikaPorovnani SpocitatStatistiku(ui::TMemTable& porovnani);

// The code the comparison shows for a group.
QString ZkratkaPorovnani(const QString& zkratka);

} // namespace arvelo::views
