/*
 * Builds the program's four spreadsheet conversion templates in memory and writes each one into a
 * folder as NAME.XL. Each template is a TSesitSablony with a single sheet. The sheet opens with
 * the heading from zacatek: title, agenda with its IČ, period, and column titles in row 5. Below
 * that come template cells holding texts such as "##mtDenik.Datum" or "#.NazevAgendy", plus
 * formulas that total the amount columns. TStyly registers the shared cell styles in one workbook
 * and keeps their indices, so it must be built from the same workbook whose cells use them.
 * Defined names starting with "__" mark the rows that belong to each data set; the workbook XML
 * itself is produced by TSesitSablony::Zapsat.
 */
#include "xl-sablony/sablony.h"

#include "ui/xlsx_references.h"

#include <QDir>

namespace arvelo::nastroje {

namespace {

using Z = TStylBunky::Zarovnani;

// Amounts get a thousands separator and two decimals; negatives are shown red with a minus sign.
const QString kFormatCastky = QStringLiteral("#,##0.00;[Red]-#,##0.00");
// Footer codes: &L and &R open the left and right sections, &8 sets 8-point type, and &P and &N
// are the page number and page count.
const QString kZapati = QStringLiteral("&L&8#.NazevAgendy&R&8Strana &P z &N");

// The styles every template shares.
struct TStyly {
    // Each member holds the index pridatStyl returned, which is the number a cell stores as its
    // style.
    int nadpis, tucne, zahlavi, zahlaviVpravo, text, castka, datum, cislo;
    int skupina, skupinaCastka, celkem, celkemCastka;

    // The order of the pridatStyl calls fixes the indices. st is reset with {} before each new
    // style, except where a style extends the previous one. zahlaviVpravo is zahlavi aligned
    // right, skupinaCastka is skupina with the amount format, and celkemCastka is celkem with the
    // amount format.
    explicit TStyly(TSesitSablony& s) {
        TStylBunky st;
        st.tucne = true;
        st.velikost = 14;
        nadpis = s.pridatStyl(st);
        st = {};
        st.tucne = true;
        tucne = s.pridatStyl(st);
        st = {};
        st.tucne = true;
        st.vypln = QStringLiteral("FFD9D9D9");
        st.dolniCara = true;
        st.zalomit = true;
        zahlavi = s.pridatStyl(st);
        st.zarovnani = Z::Vpravo;
        zahlaviVpravo = s.pridatStyl(st);
        st = {};
        st.format = QStringLiteral("@");
        text = s.pridatStyl(st);
        st = {};
        st.format = kFormatCastky;
        castka = s.pridatStyl(st);
        st = {};
        // Built-in number format ids: 14 is the built-in short date, and 1 below is the
        // whole-number format "0".
        st.vestavenyFormat = 14;
        st.zarovnani = Z::Vpravo;
        datum = s.pridatStyl(st);
        st = {};
        st.vestavenyFormat = 1;
        cislo = s.pridatStyl(st);
        st = {};
        st.tucne = true;
        st.vypln = QStringLiteral("FFDCE6F1");
        skupina = s.pridatStyl(st);
        st.format = kFormatCastky;
        skupinaCastka = s.pridatStyl(st);
        st = {};
        st.tucne = true;
        st.horniCara = true;
        celkem = s.pridatStyl(st);
        st.format = kFormatCastky;
        celkemCastka = s.pridatStyl(st);
    }
};

// A text cell at a 1-based column and row, for example column 2, row 5 is "B5". It has no number
// and no formula; the brace order matches TBunkaSablony: address, text, number, formula, style.
TBunkaSablony bunka(int sloupec, int radek, const QString& text, int styl) {
    return {ui::xlsx::AdresaBunky(sloupec, radek), text, std::nullopt, QString(), styl};
}
// Same as bunka, but the cell carries a formula and no text.
TBunkaSablony vzorec(int sloupec, int radek, const QString& f, int styl) {
    return {ui::xlsx::AdresaBunky(sloupec, radek), QString(), std::nullopt, f, styl};
}

// One list column: its title in row 5, the field name that follows "##set." in row 6, its width,
// and its kind. The kind picks the cell style, the heading alignment and whether row 8 sums the
// column.
struct TSloupec {
    const char* titulek;
    const char* pole;
    double sirka;
    enum Druh { Text, Castka, Datum, Cislo } druh;
};

// The heading every template starts with: title, agenda with its IČ and the
// period, then the column titles in row 5, kept on screen and on every page.
TListSesitu zacatek(const TStyly& st, const QString& list, const QString& titulek,
                    const std::vector<TSloupec>& sloupce, bool naSirku) {
    // Row 5 is frozen, so titles stay on screen, and row 1 is 20 points high to fit the 14-point
    // title. The IČ sits in the last column of row 2; with five columns that is E2.
    TListSesitu l;
    l.nazev = list;
    l.naSirku = naSirku;
    l.zapati = kZapati;
    l.zmrazitRadky = 5;
    l.bunky.push_back(bunka(1, 1, titulek, st.nadpis));
    l.bunky.push_back(bunka(1, 2, QStringLiteral("#.NazevAgendy"), st.tucne));
    l.bunky.push_back(bunka(int(sloupce.size()), 2, QStringLiteral("IČ: #.ICOAgendy"), st.tucne));
    l.bunky.push_back(bunka(1, 3, QStringLiteral("Období: #.ObdobiText"), 0));
    l.vyskyRadku[1] = 20;
    for (std::size_t i = 0; i < sloupce.size(); ++i) {
        const TSloupec& s = sloupce[i];
        // Titles over amount, date and number columns are right-aligned so they sit above their
        // values.
        const bool vpravo = s.druh != TSloupec::Text;
        l.bunky.push_back(bunka(int(i) + 1, 5, QString::fromUtf8(s.titulek),
                                vpravo ? st.zahlaviVpravo : st.zahlavi));
        l.sirkySloupcu[int(i) + 1] = s.sirka;
    }
    return l;
}

// Text columns fall out of the switch to st.text, whose "@" format keeps values such as account
// numbers as text.
int stylSloupce(const TStyly& st, const TSloupec& s) {
    switch (s.druh) {
    case TSloupec::Castka:
        return st.castka;
    case TSloupec::Datum:
        return st.datum;
    case TSloupec::Cislo:
        return st.cislo;
    case TSloupec::Text:
        break;
    }
    return st.text;
}

// One data set's rows under the heading (row 6) and a totals row (row 8) that
// sums the given amount columns over every copy.
TSesitSablony seznam(const QString& list, const QString& titulek, const QString& sada,
                     const std::vector<TSloupec>& sloupce, const QString& popisSouctu,
                     bool naSirku) {
    // Each call builds its own workbook, so its styles are registered afresh.
    TSesitSablony s;
    const TStyly st(s);
    TListSesitu l = zacatek(st, list, titulek, sloupce, naSirku);
    // Row 6 holds one cell per column, for example "##" + "mtDenik" + "." + "Datum" gives
    // "##mtDenik.Datum".
    for (std::size_t i = 0; i < sloupce.size(); ++i) {
        l.bunky.push_back(bunka(
            int(i) + 1, 6, QStringLiteral("##") + sada + u'.' + QString::fromUtf8(sloupce[i].pole),
            stylSloupce(st, sloupce[i])));
    }
    l.bunky.push_back(bunka(1, 8, popisSouctu, st.celkem));
    // The loop starts at the second column because column A of row 8 holds popisSouctu. An amount
    // column gets a SUM over its single template row (column D gives "SUM(D6:D6)"), and every
    // other column gets an empty cell in the totals style.
    for (std::size_t i = 1; i < sloupce.size(); ++i) {
        const QString pismeno = ui::xlsx::PismenaSloupce(int(i) + 1);
        if (sloupce[i].druh == TSloupec::Castka) {
            l.bunky.push_back(vzorec(int(i) + 1, 8,
                                     QStringLiteral("SUM(") + pismeno + QStringLiteral("6:") +
                                         pismeno + QStringLiteral("6)"),
                                     st.celkemCastka));
        } else {
            l.bunky.push_back(bunka(int(i) + 1, 8, QString(), st.celkem));
        }
    }
    const QString prefix = ui::xlsx::PrefixListu(list);
    // "__" + sada names row 6 for that data set. The Print_Titles name, bound to sheet 0 by its
    // third value, repeats row 5 on every printed page.
    s.jmena.push_back({QStringLiteral("__") + sada, prefix + QStringLiteral("!$6:$6")});
    s.jmena.push_back({QStringLiteral("_xlnm.Print_Titles"), prefix + QStringLiteral("!$5:$5"), 0});
    s.listy.push_back(std::move(l));
    return s;
}

// The income statement: each group's heading, its report lines, a blank row;
// then the totals of all groups from the groups' own turnovers (kept in hidden
// columns of the group rows, so that a SUM over the groups reads nothing else).
TSesitSablony vysledovka() {
    TSesitSablony s;
    const TStyly st(s);
    const std::vector<TSloupec> sloupce = {{"Účet", "Ucet", 10, TSloupec::Text},
                                           {"Název účtu", "Nazev", 46, TSloupec::Text},
                                           {"Poč. stav", "PS", 16, TSloupec::Castka},
                                           {"Obrat", "Obrat", 16, TSloupec::Castka},
                                           {"Koncový stav", "KS", 16, TSloupec::Castka}};
    const QString list = QStringLiteral("Výsledovka");
    TListSesitu l = zacatek(st, list, QStringLiteral("Výsledovka"), sloupce, false);
    // Row 6: the group.
    l.bunky.push_back(bunka(1, 6, QStringLiteral("##mtSkupiny.Zkratka"), st.skupina));
    l.bunky.push_back(bunka(2, 6, QStringLiteral("##mtSkupiny.Nazev"), st.skupina));
    // Columns C–E of the group row are empty but styled, so the grey group band spans all visible
    // columns.
    for (int c = 3; c <= 5; ++c) {
        l.bunky.push_back(bunka(c, 6, QString(), st.skupina));
    }
    l.bunky.push_back(bunka(7, 6, QStringLiteral("##mtSkupiny.NakladyOB"), st.castka));
    l.bunky.push_back(bunka(8, 6, QStringLiteral("##mtSkupiny.VynosyOB"), st.castka));
    l.bunky.push_back(bunka(9, 6, QStringLiteral("##mtSkupiny.HospVysl"), st.castka));
    // Row 7: its report lines, with the kind of line (hidden) for the formats.
    l.bunky.push_back(bunka(1, 7, QStringLiteral("##mtSestava.Ucet"), st.text));
    l.bunky.push_back(bunka(2, 7, QStringLiteral("##mtSestava.Nazev"), st.text));
    l.bunky.push_back(bunka(3, 7, QStringLiteral("##mtSestava.PS"), st.castka));
    l.bunky.push_back(bunka(4, 7, QStringLiteral("##mtSestava.Obrat"), st.castka));
    l.bunky.push_back(bunka(5, 7, QStringLiteral("##mtSestava.KS"), st.castka));
    l.bunky.push_back(bunka(6, 7, QStringLiteral("##mtSestava.Typ"), st.cislo));
    // Rows 10-13: the totals of every group.
    l.bunky.push_back(bunka(2, 10, QStringLiteral("Celkem za všechny skupiny"), st.celkem));
    for (int c = 3; c <= 5; ++c) {
        l.bunky.push_back(bunka(c, 10, QString(), st.celkem));
    }
    l.bunky.push_back(bunka(2, 11, QStringLiteral("Náklady celkem (obrat)"), 0));
    l.bunky.push_back(vzorec(4, 11, QStringLiteral("SUM(G6:G6)"), st.castka));
    l.bunky.push_back(bunka(2, 12, QStringLiteral("Výnosy celkem (obrat)"), 0));
    l.bunky.push_back(vzorec(4, 12, QStringLiteral("SUM(H6:H6)"), st.castka));
    l.bunky.push_back(bunka(2, 13, QStringLiteral("Hospodářský výsledek (obrat)"), st.tucne));
    l.bunky.push_back(vzorec(4, 13, QStringLiteral("SUM(I6:I6)"), st.celkemCastka));
    for (int c = 6; c <= 9; ++c) {
        // The width is still set for the hidden columns, so they have a size if they are shown
        // again.
        l.sirkySloupcu[c] = 14;
        l.skryteSloupce.insert(c);
    }
    // Headings bold on grey without amounts, subtotals bold, the result bold
    // under a line. A cell takes one format (LibreOffice applies the first
    // that holds), so the text and the amount columns have rules of their own.
    TStylBunky nadpis;
    nadpis.tucne = true;
    nadpis.vypln = QStringLiteral("FFEDEDED");
    TStylBunky nadpisBezCastek = nadpis;
    // ";;;" has empty positive, negative and zero sections, so amounts on heading lines are not
    // displayed at all.
    nadpisBezCastek.format = QStringLiteral(";;;");
    TStylBunky soucet;
    soucet.tucne = true;
    TStylBunky vysledek;
    vysledek.tucne = true;
    vysledek.horniCara = true;
    // The positions in this list are the format numbers the rules below use: 0 = heading, 1 =
    // heading without amounts, 2 = subtotal, 3 = result.
    s.formatyPodminek = {nadpis, nadpisBezCastek, soucet, vysledek};
    for (const auto& [oblast, prvni] :
         {std::pair{QStringLiteral("A7:B7"), 0}, std::pair{QStringLiteral("C7:E7"), 1}}) {
        // $F7 fixes the column but not the row, so each row tests its own kind. A kind 3 line gets
        // format 0 in A:B and format 1 in C:E; kinds 2 and 4 get the bold subtotal, and kind 5
        // gets the result style.
        l.podminky.push_back({oblast, QStringLiteral("$F7=3"), prvni});
        l.podminky.push_back({oblast, QStringLiteral("OR($F7=2,$F7=4)"), 2});
        l.podminky.push_back({oblast, QStringLiteral("$F7=5"), 3});
    }
    const QString prefix = ui::xlsx::PrefixListu(list);
    // The mtSkupiny range covers rows 6–8: the group row, its line row and the blank row. Row 7
    // alone is the mtSestava range, nested inside it.
    s.jmena = {{QStringLiteral("__mtSkupiny"), prefix + QStringLiteral("!$6:$8")},
               {QStringLiteral("__mtSestava"), prefix + QStringLiteral("!$7:$7")},
               {QStringLiteral("_xlnm.Print_Area"), prefix + QStringLiteral("!$A$1:$E$13"), 0},
               {QStringLiteral("_xlnm.Print_Titles"), prefix + QStringLiteral("!$5:$5"), 0}};
    s.listy.push_back(std::move(l));
    return s;
}

TSesitSablony pohyby() {
    // Fourteen columns, so this is the only list printed landscape (the last argument is true).
    TSesitSablony s =
        seznam(QStringLiteral("Pohyby"), QStringLiteral("#.PohybyText"), QStringLiteral("mtDenik"),
               {{"Datum", "Datum", 12, TSloupec::Datum},
                {"MD", "UcMD", 9, TSloupec::Text},
                {"D", "UcD", 9, TSloupec::Text},
                {"Částka", "Castka", 14, TSloupec::Castka},
                {"Doklad", "Doklad", 11, TSloupec::Text},
                {"Název firmy", "Adresa", 24, TSloupec::Text},
                {"Popis", "Popis", 28, TSloupec::Text},
                {"Středisko", "Stred", 10, TSloupec::Text},
                {"Zakázka", "Zakazka", 10, TSloupec::Text},
                {"Činnost", "Cinnost", 10, TSloupec::Text},
                {"Zdroj", "Zdroj", 6, TSloupec::Text},
                {"IČ", "ParICO", 10, TSloupec::Text},
                {"Párovací symbol", "ParSym", 14, TSloupec::Text},
                {"Číslo řádku", "Cislo", 8, TSloupec::Cislo}},
               QStringLiteral("Celkem"), true);
    return s;
}

TSesitSablony tabulkaSkupin() {
    // The margin column is an amount column, so seznam gives it a SUM formula in row 8.
    TSesitSablony s = seznam(QStringLiteral("Skupiny"), QStringLiteral("Výsledovka - skupiny"),
                             QStringLiteral("mtTabulkaData"),
                             {{"Zkratka", "Zkratka", 14, TSloupec::Text},
                              {"Název", "Nazev", 36, TSloupec::Text},
                              {"Náklady (obrat)", "NakladyOB", 16, TSloupec::Castka},
                              {"Výnosy (obrat)", "VynosyOB", 16, TSloupec::Castka},
                              {"Hosp. výsl. (zisk)", "HospVysl", 16, TSloupec::Castka},
                              {"Marže v %", "ProcentZisk", 11, TSloupec::Castka}},
                             QStringLiteral("Celkové součty:"), false);
    // A sum of margins means nothing.
    TListSesitu& l = s.listy.front();
    // Clearing the formula in F8 (Marže v %, the sixth column) leaves an empty cell that keeps the
    // totals style.
    for (TBunkaSablony& b : l.bunky) {
        if (b.adresa == QLatin1String("F8")) {
            b.vzorec.clear();
        }
    }
    return s;
}

TSesitSablony porovnani() {
    // Pořadí is a number column, so of the four columns only Obrat is summed in row 8.
    return seznam(QStringLiteral("Porovnání"), QStringLiteral("#.PorovnaniText"),
                  QStringLiteral("mtPorovSkupiny"),
                  {{"Zkratka", "Zkratka", 14, TSloupec::Text},
                   {"Název", "Nazev", 40, TSloupec::Text},
                   {"Obrat", "Castka", 18, TSloupec::Castka},
                   {"Pořadí", "Poradi", 9, TSloupec::Cislo}},
                  QStringLiteral("Celkový součet:"), false);
}

} // namespace

// Names are given without the ".XL" extension; this order is the order in which the files are
// written.
std::vector<std::pair<QString, TSesitSablony>> SablonyProgramu() {
    return {{QStringLiteral("_VYSLED"), vysledovka()},
            {QStringLiteral("_POHYBY"), pohyby()},
            {QStringLiteral("_SKUPTAB"), tabulkaSkupin()},
            {QStringLiteral("_POROV"), porovnani()}};
}

void ZapsatSablonyProgramu(const QString& slozka) {
    for (const auto& [nazev, sablona] : SablonyProgramu()) {
        // Zapsat throws TChybaPrevodu, which stops the loop. Templates written before the failure
        // stay on disk, and later ones are not written.
        sablona.Zapsat(QDir(slozka).filePath(nazev + QStringLiteral(".XL")));
    }
}

} // namespace arvelo::nastroje
