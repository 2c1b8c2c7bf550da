/*
 * Tests the formula reference helpers and the template workbook writer. A fixture builds a master
 * table of groups and a detail table of lines linked by the group ID. It then writes a template
 * whose defined names mark repeated row ranges and converts it. The output is read back through
 * CistSesit, or through LibreOffice when it is installed. The tests check copied rows, shifted
 * formulas, merges, names, dates, page breaks, error messages and that a failed write keeps the
 * previous file.
 */
#include "support/full_disk.h"
#include "ui/workbook_test_util.h"
#include "ui/xlsx_references.h"
#include "xl-sablony/xlsx_builder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// Inside the Qt namespace, so googletest finds this PrintTo by argument lookup and shows QString
// values as quoted text in failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;
namespace xlsx = arvelo::ui::xlsx;
using arvelo::nastroje::TBunkaSablony;
using arvelo::nastroje::TSesitSablony;
using ui::FieldType;
using ui::TChybaPrevodu;
using ui::TMemTable;
using ui::TSablonovySesit;
using ui::Value;

namespace {

// --- formula references ----------------------------------------------------------

TEST(XlsxReferences, SharedFormulaMovesRelativePartsOnly) {
    // Each case gives a formula, a shift in rows and columns, and the result; e.g. A$1+$A1 moved 3
    // rows and 2 columns keeps the fixed row and column and becomes C$1+$A4.
    const struct {
        const char* vzorec;
        int radky, sloupce;
        const char* ocekavano;
    } pripady[] = {
        {"SUM(C4:C9)*$B$1", 2, 1, "SUM(D6:D11)*$B$1"},
        {"A$1+$A1", 3, 2, "C$1+$A4"},
        {"IF(A1>0,\"A1\",#REF!)", 1, 0, "IF(A2>0,\"A1\",#REF!)"},
        {"'Můj list'!B2+List2!C3", 1, 1, "'Můj list'!C3+List2!D4"},
        {"LOG10(A1)+TRUE+XFD1", 0, 0, "LOG10(A1)+TRUE+XFD1"},
        {"SUM(5:7)+SUM(B:C)", 1, 1, "SUM(6:8)+SUM(C:D)"},
        {"[1]List!A1+A1", 1, 0, "[1]List!A1+A2"},
        {"_xlfn.CONCAT(A1,Tax2)", 1, 0, "_xlfn.CONCAT(A2,TAX3)"},
    };
    // The cases show that quoted text, #REF!, external [1] references and function names stay put,
    // whole-row and whole-column ranges move, and Tax2 is read as a cell reference and written
    // back upper-case.
    for (const auto& p : pripady) {
        EXPECT_EQ(xlsx::PosunoutVzorec(QString::fromUtf8(p.vzorec), p.radky, p.sloupce),
                  QString::fromUtf8(p.ocekavano))
            << p.vzorec;
    }
}

// Column letters count in base 26 without a zero: AA is 27, 52 is AZ, and XFD, 16384, is the last
// column, so XFE gives 0.
TEST(XlsxReferences, ColumnLettersAndAddresses) {
    EXPECT_EQ(xlsx::CisloSloupce(u"A"), 1);
    EXPECT_EQ(xlsx::CisloSloupce(u"Z"), 26);
    EXPECT_EQ(xlsx::CisloSloupce(u"AA"), 27);
    EXPECT_EQ(xlsx::CisloSloupce(u"XFD"), 16384);
    EXPECT_EQ(xlsx::CisloSloupce(u"XFE"), 0);
    EXPECT_EQ(xlsx::PismenaSloupce(16384), QStringLiteral("XFD"));
    EXPECT_EQ(xlsx::PismenaSloupce(52), QStringLiteral("AZ"));
    int s = 0, r = 0;
    EXPECT_TRUE(xlsx::CistAdresu(u"$C$12", &s, &r));
    EXPECT_EQ(s, 3);
    EXPECT_EQ(r, 12);
    // Row 0 is not a valid address.
    EXPECT_FALSE(xlsx::CistAdresu(u"C0", &s, &r));
    EXPECT_EQ(xlsx::PrefixListu(QStringLiteral("Výsledovka")), QStringLiteral("Výsledovka"));
    // A sheet name with a space or one that reads like a cell address must be quoted.
    EXPECT_EQ(xlsx::PrefixListu(QStringLiteral("Moje data")), QStringLiteral("'Moje data'"));
    EXPECT_EQ(xlsx::PrefixListu(QStringLiteral("A1")), QStringLiteral("'A1'"));
}

// --- the writer --------------------------------------------------------------------

TBunkaSablony text(const char* adresa, const char* t, int styl = 0) {
    // A cell with a text; the formula stays empty.
    return {QString::fromLatin1(adresa), QString::fromUtf8(t), std::nullopt, QString(), styl};
}
TBunkaSablony vzorec(const char* adresa, const char* f, int styl = 0) {
    // A cell with a formula and no text.
    return {QString::fromLatin1(adresa), QString(), std::nullopt, QString::fromUtf8(f), styl};
}

class WorkbookWriter : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The master table: groups keyed by ID.
    TMemTable skupiny{{{"ID", FieldType::Integer, 0, true},
                       {"Zkratka", FieldType::Text, 10},
                       {"Nazev", FieldType::Text, 50},
                       {"Datum", FieldType::Date}}};
    // The detail table; IDSkupiny links each line to its group.
    TMemTable radky{{{"IDSkupiny", FieldType::Integer},
                     {"Ucet", FieldType::Text, 6},
                     {"Nazev", FieldType::Text, 100},
                     {"Obrat", FieldType::Amount},
                     {"Pocet", FieldType::Integer}}};
    test::TModulTestu modul;
    int styl0 = 0, stylCastka = 0;

    void SetUp() override {
        // Czech uses a decimal comma, so the '.' expected in stored numbers below shows that the
        // output does not follow the default locale.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        modul.sady = {{"mtSkupiny", &skupiny}, {"mtSestava", &radky}};
        // The agenda name carries & and < to test XML escaping.
        modul.vlastnosti = {{"NazevAgendy", "Stavby & spol. <s.r.o.>"}, {"ICOAgendy", "12345678"}};
        skupina("G1", "Brno", 45000);
        // No line refers to the second group, and its date 0 must leave an empty cell.
        skupina("G2", "Praha (bez řádků)", 0);
        skupina("G3", "Ostrava", 45292.5);
        radek(1, "501100", "Spotřeba materiálu", "100.5", 1);
        radek(1, "518300", "Nájemné", "-20.25", 2);
        radek(3, "602100", "Tržby", "1000", 3);
        // A text that looks like an XML escape sequence must survive as written.
        radek(3, "602200", "Tržby_x0041_", "0.0001", 4);
        radek(3, "604000", "", "12345678.9", 5);
        // After this link, the detail rows seen through radky follow the current master record.
        radky.setMasterLink(&skupiny, {"ID"}, {"IDSkupiny"});
    }
    void skupina(const char* z, const char* n, double datum) {
        skupiny.appendRecord(
            {Value(), QString::fromUtf8(z), QString::fromUtf8(n), Value::date(datum)});
    }
    void radek(int id, const char* u, const char* n, const char* c, int pocet) {
        radky.appendRecord({id, QString::fromUtf8(u), QString::fromUtf8(n),
                            *Currency::parse(QString::fromLatin1(c)), pocet});
    }

    // Header, a group band (rows 3-5) holding a line band (row 4), a deleted
    // row and totals under the bands.
    TSesitSablony sablona() {
        // Band layout: __mtSkupiny covers rows 3-5, with row 3 the group header and row 5 its
        // total, and __mtSestava is row 4 inside it; row 6 carries the delete marker.
        TSesitSablony s;
        nastroje::TStylBunky castka;
        castka.format = QStringLiteral("#,##0.00");
        // The returned style index is kept so cells can use the amount format.
        stylCastka = s.pridatStyl(castka);
        nastroje::TListSesitu l;
        l.nazev = QStringLiteral("Výsledovka");
        l.bunky = {text("A1", "#.NazevAgendy"),
                   text("C1", "IČ: #.ICOAgendy"),
                   text("A2", "Účet"),
                   text("B2", "Název"),
                   text("C2", "Obrat"),
                   text("A3", "##mtSkupiny.Zkratka"),
                   text("B3", "##Nazev - ##mtSkupiny.Zkratka"),
                   text("D3", "##Datum"),
                   text("A4", "##Ucet"),
                   text("B4", "##mtSestava.Nazev"),
                   text("C4", "##Obrat", stylCastka),
                   vzorec("D4", "C4*2"),
                   text("E4", "##Pocet"),
                   text("B5", "Celkem skupina"),
                   vzorec("C5", "SUBTOTAL(9,C4:C4)", stylCastka),
                   vzorec("F5", "SUM(C4:C4)", stylCastka),
                   text("A6", "skryté ...delete row..."),
                   text("B7", "Celkem"),
                   vzorec("C7", "SUBTOTAL(9,C4)", stylCastka),
                   vzorec("C8", "SUM(F5:F5,$C$1)", stylCastka),
                   vzorec("C9", "C7-C8")};
        l.slouceni = {QStringLiteral("A1:B1"), QStringLiteral("A3:B3"), QStringLiteral("B7:B8")};
        l.vyskyRadku = {{4, 15.5}};
        l.zmrazitRadky = 2;
        s.listy.push_back(l);
        // The second name is reached by index in OverlappingRangesAreRefused; the Print_Area and
        // Radky names must be rewritten to the expanded rows.
        s.jmena = {
            {QStringLiteral("__mtSkupiny"), QStringLiteral("'Výsledovka'!$A$3:$E$5")},
            {QStringLiteral("__mtSestava"), QStringLiteral("'Výsledovka'!$4:$4")},
            {QStringLiteral("_xlnm.Print_Area"), QStringLiteral("'Výsledovka'!$A$1:$E$9"), 0},
            {QStringLiteral("Radky"), QStringLiteral("'Výsledovka'!$C$4")}};
        return s;
    }

    QString zapsatSablonu(const TSesitSablony& s, const char* nazev = "sablona.XL") {
        const QString cesta = dir.filePath(QString::fromLatin1(nazev));
        s.Zapsat(cesta);
        return cesta;
    }

    // Runs the writer for one template and output; errors propagate as exceptions to the caller.
    QString prevest(const QString& sablona, const QString& vystup) {
        TSablonovySesit w(modul);
        w.NastavitSablonu(sablona);
        w.NastavitVystup(vystup);
        w.Spustit();
        return vystup;
    }
};

TEST_F(WorkbookWriter, RepeatsMasterAndDetailRowsAndAdjustsFormulas) {
    // Layout traced: G1 takes rows 3-6 and G2 rows 7-8 with no line. G3 takes rows 9-13. The
    // deleted row drops out, so template rows 7-9 land on 14-16.
    const QString vystup = prevest(zapsatSablonu(sablona()), dir.filePath("vystup.xlsx"));
    const test::TPrectenySesit s = test::CistSesit(vystup);

    // Properties, escaped on the way in and read back whole.
    EXPECT_EQ(s.text("A1"), QStringLiteral("Stavby & spol. <s.r.o.>"));
    EXPECT_EQ(s.text("C1"), QStringLiteral("IČ: 12345678"));
    // G1: header row 3, lines 4-5, its total row 6.
    EXPECT_EQ(s.text("A3"), QStringLiteral("G1"));
    EXPECT_EQ(s.text("B3"), QStringLiteral("Brno - G1"));
    EXPECT_EQ(s.text("A4"), QStringLiteral("501100"));
    EXPECT_EQ(s.text("B5"), QStringLiteral("Nájemné"));
    EXPECT_EQ(s.text("C4"), QStringLiteral("100.5"));
    EXPECT_EQ(s.typ("C4"), QString()); // a number, not text
    EXPECT_EQ(s.text("C5"), QStringLiteral("-20.25"));
    EXPECT_EQ(s.text("E5"), QStringLiteral("2"));
    EXPECT_EQ(s.vzorec("D4"), QStringLiteral("C4*2"));
    EXPECT_EQ(s.vzorec("D5"), QStringLiteral("C5*2"));
    // The line band's range grew from C4:C4 to cover both copies.
    EXPECT_EQ(s.vzorec("C6"), QStringLiteral("SUBTOTAL(9,C4:C5)"));
    // G2 has no lines: its total sums the row above, which holds no number.
    EXPECT_EQ(s.text("A7"), QStringLiteral("G2"));
    EXPECT_EQ(s.vzorec("C8"), QStringLiteral("SUBTOTAL(9,C7:C7)"));
    // G3: rows 9-13.
    EXPECT_EQ(s.text("A9"), QStringLiteral("G3"));
    // Stored escaped, so that a reader does not decode it into "TržbyA".
    EXPECT_EQ(s.text("B11"), QStringLiteral("Tržby_x005F_x0041_"));
    EXPECT_EQ(s.typ("B11"), QStringLiteral("s"));
    EXPECT_EQ(s.text("C11"), QStringLiteral("0.0001"));
    EXPECT_EQ(s.text("C12"), QStringLiteral("12345678.9"));
    EXPECT_EQ(s.typ("B12"), QStringLiteral("<none>")); // an empty name leaves no cell
    EXPECT_EQ(s.vzorec("C13"), QStringLiteral("SUBTOTAL(9,C10:C12)"));
    // The deleted row is gone; the total covers every copy (SUBTOTAL leaves
    // out the group totals in between).
    EXPECT_EQ(s.text("B14"), QStringLiteral("Celkem"));
    // SUBTOTAL(9,C4) widens to the first through last line row; totals in between are skipped by
    // SUBTOTAL itself.
    EXPECT_EQ(s.vzorec("C14"), QStringLiteral("SUBTOTAL(9,C4:C12)"));
    // A group total kept in a column of its own sums only the group totals.
    EXPECT_EQ(s.vzorec("C15"), QStringLiteral("SUM(F6:F13,$C$1)"));
    EXPECT_EQ(s.vzorec("C16"), QStringLiteral("C14-C15"));
    EXPECT_EQ(s.rozmer, QStringLiteral("A1:F16"));
    // Row heights go with every copy.
    EXPECT_TRUE(s.atributyRadku.at(4).contains(QStringLiteral("ht=15.5")));
    EXPECT_TRUE(s.atributyRadku.at(12).contains(QStringLiteral("ht=15.5")));
    // Merged cells of a group row go with each group; the others follow the rows.
    EXPECT_EQ(s.slouceni, (QStringList{"A1:B1", "A3:B3", "A7:B7", "A9:B9", "B14:B15"}));
    // Defined names follow; the ranges' own names are gone.
    EXPECT_EQ(s.jmena.at("_xlnm.Print_Area"), QStringLiteral("'Výsledovka'!$A$1:$E$16"));
    // A single-cell name inside the line band widens over every line copy, C4 to C12.
    EXPECT_EQ(s.jmena.at("Radky"), QStringLiteral("'Výsledovka'!$C$4:$C$12"));
    EXPECT_EQ(s.jmena.count("__mtSkupiny"), 0u);
    // The workbook asks readers to recompute formulas on load, since shifted formulas carry no
    // cached values.
    EXPECT_TRUE(s.sesit.contains("fullCalcOnLoad=\"1\""));
}

TEST_F(WorkbookWriter, DatesAreDateCellsEvenInAGeneralCell) {
    const QString vystup = prevest(zapsatSablonu(sablona()), dir.filePath("vystup.xlsx"));
    const test::TPrectenySesit s = test::CistSesit(vystup);
    // Dates are stored as serial numbers: 45000 and 45292.5 as given.
    EXPECT_EQ(s.text("D3"), QStringLiteral("45000"));
    EXPECT_EQ(s.text("D9"), QStringLiteral("45292.5"));
    EXPECT_EQ(s.text("D7"), QString()); // day 0: no date
    const int styl = s.bunky.at("D3").styl;
    EXPECT_GT(styl, 0);
    // The added style shows the short date.
    pugi::xml_document d;
    xlsx::CistXml(d, s.styly, "styles");
    int i = 0;
    // Walks cellXfs to the cell's style index; 14 is the built-in short date format in
    // SpreadsheetML.
    for (pugi::xml_node xf : d.document_element().child("cellXfs").children("xf")) {
        if (i++ == styl) {
            EXPECT_EQ(xf.attribute("numFmtId").as_int(), 14);
        }
    }
}

TEST_F(WorkbookWriter, OnlyTheCurrentGroupWhenTheMasterIsFiltered) {
    skupiny.setFilter(QStringLiteral("Zkratka = 'G3'"));
    skupiny.setFiltered(true);
    const QString vystup = prevest(zapsatSablonu(sablona()), dir.filePath("vystup.xlsx"));
    const test::TPrectenySesit s = test::CistSesit(vystup);
    EXPECT_EQ(s.text("A3"), QStringLiteral("G3"));
    EXPECT_EQ(s.vzorec("C7"), QStringLiteral("SUBTOTAL(9,C4:C6)"));
    EXPECT_EQ(s.vzorec("C8"), QStringLiteral("SUBTOTAL(9,C4:C6)"));
    EXPECT_EQ(s.vzorec("C9"), QStringLiteral("SUM(F7:F7,$C$1)"));
}

TEST_F(WorkbookWriter, PageBreakRowsBecomeBreaksAndInlineTextsAreRead) {
    TSesitSablony s;
    nastroje::TListSesitu l;
    l.nazev = QStringLiteral("List1");
    // The template keeps its texts inline, not in a shared string part, and the writer must still
    // find the markers.
    l.inlineTexty = true;
    l.bunky = {text("A1", "Skupiny"), text("A2", "##mtSkupiny.Zkratka"),
               text("A3", "...page break..."), text("A5", "Konec")};
    l.zlomy = {5};
    s.listy.push_back(l);
    s.jmena = {{QStringLiteral("__mtSkupiny"), QStringLiteral("List1!$A$2:$A$3")}};
    const QString vystup = prevest(zapsatSablonu(s), dir.filePath("zlomy.xlsx"));
    const test::TPrectenySesit v = test::CistSesit(vystup);
    EXPECT_EQ(v.text("A2"), QStringLiteral("G1"));
    EXPECT_EQ(v.text("A3"), QStringLiteral("G2"));
    EXPECT_EQ(v.text("A4"), QStringLiteral("G3"));
    EXPECT_EQ(v.text("A6"), QStringLiteral("Konec"));
    // A break after each group (before rows 3, 4 and 5) and the template's own
    // break before "Konec", moved with it.
    EXPECT_EQ(v.zlomy, (QList<int>{2, 3, 4, 5}));
}

TEST_F(WorkbookWriter, TemplateFaultsAreReportedByName) {
    const struct {
        const char* bunka;
        const char* jmeno;
        const char* hodnota;
        const char* zprava;
    } pripady[] = {
        {"##mtSestava.Neni", "__mtSestava", "List1!$1:$1", "nemá pole Neni"},
        {"#.Neznama", "", "", "Neznámá vlastnost Neznama v buňce List1!A1"},
        {"##Nazev", "", "", "neleží v žádné opakované oblasti"},
        {"##mtNic.Pole", "", "", "Neznámá datová sada mtNic"},
        {"x", "__mtDenik", "List1!$1:$1", "neznámé datové sady mtDenik"},
        {"x", "__mtSkupiny", "List1!$1:$3,List1!$5:$5", "neoznačuje řádky jednoho listu"},
    };
    for (const auto& p : pripady) {
        TSesitSablony s;
        nastroje::TListSesitu l;
        l.nazev = QStringLiteral("List1");
        l.bunky = {text("A1", p.bunka)};
        s.listy.push_back(l);
        // An empty jmeno means the case needs no defined name.
        if (*p.jmeno) {
            s.jmena = {{QString::fromLatin1(p.jmeno), QString::fromLatin1(p.hodnota)}};
        }
        const QString vystup = dir.filePath("chyba.xlsx");
        try {
            prevest(zapsatSablonu(s, "chyba.XL"), vystup);
            ADD_FAILURE() << "no error for " << p.bunka;
        } catch (const TChybaPrevodu& e) {
            // Only a fragment of the message is compared, so the exact wording around it may
            // change.
            EXPECT_TRUE(e.zprava().contains(QString::fromUtf8(p.zprava)))
                << e.zprava().toStdString();
        }
        // A failed conversion must not leave an output file behind.
        EXPECT_FALSE(QFile::exists(vystup));
    }
}

TEST_F(WorkbookWriter, OverlappingRangesAreRefused) {
    TSesitSablony s = sablona();
    // Moving __mtSestava to rows 5-6 makes it share row 5 with __mtSkupiny's rows 3-5 without
    // lying inside it.
    s.jmena[1].hodnota = QStringLiteral("'Výsledovka'!$5:$6");
    try {
        prevest(zapsatSablonu(s), dir.filePath("x.xlsx"));
        ADD_FAILURE();
    } catch (const TChybaPrevodu& e) {
        EXPECT_TRUE(e.zprava().contains(QStringLiteral("se překrývají")))
            << e.zprava().toStdString();
    }
}

TEST_F(WorkbookWriter, AFailedWriteLeavesThePreviousFileWhole) {
    const QString sablonaCesta = zapsatSablonu(sablona());
    // A 64 KB file system; the test is skipped where it cannot be mounted.
    test::SmallFileSystem fs("64k");
    if (!fs.mounted()) {
        GTEST_SKIP() << fs.why().toStdString();
    }
    const QString vystup = fs.file(QStringLiteral("Výsledovka.xlsx"));
    prevest(sablonaCesta, vystup);
    const QByteArray puvodni = [&] {
        QFile f(vystup);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ASSERT_FALSE(puvodni.isEmpty());
    // Now a bigger export that cannot fit.
    for (int i = 0; i < 3000; ++i) {
        radek(1, "501100", "Řádek, který se na malý disk nevejde", "1.5", i);
    }
    ASSERT_TRUE(fs.fill());
    EXPECT_THROW(prevest(sablonaCesta, vystup), TChybaPrevodu);
    QFile f(vystup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier output must remain byte for byte.
    EXPECT_EQ(f.readAll(), puvodni);
    const QStringList zbytek = QDir(fs.path()).entryList(QDir::Files | QDir::Hidden);
    // Only the output and zaplneni.bin are present, so no partial or hidden file was left.
    EXPECT_EQ(zbytek, (QStringList{"Výsledovka.xlsx", "zaplneni.bin"}));
}

TEST_F(WorkbookWriter, LibreOfficeReadsNumbersAndComputesTheSums) {
    const QString vystup = prevest(zapsatSablonu(sablona()), dir.filePath("vystup.xlsx"));
    QString chyba;
    // An empty result means soffice is missing or failed; the reason is shown when skipping.
    const QStringList csv = test::CsvLibreOffice(vystup, &chyba);
    if (csv.isEmpty()) {
        GTEST_SKIP() << chyba.toStdString();
    }
    ASSERT_GE(csv.size(), 16) << csv.join(u'\n').toStdString();
    // Row 4: the amount as a number in the cell's format, its double beside it.
    EXPECT_TRUE(csv[3].startsWith(QStringLiteral("\"501100\";\"Spotřeba materiálu\";100.50;201;1")))
        << csv[3].toStdString();
    // Row 6 is G1's total: 100.5 - 20.25 = 80.25.
    EXPECT_TRUE(csv[5].contains(QStringLiteral(";80.25"))) << csv[5].toStdString();
    EXPECT_TRUE(csv[10].contains(QStringLiteral("\"Tržby_x0041_\""))) << csv[10].toStdString();
    // Totals of every line and of the group totals.
    EXPECT_TRUE(csv[13].contains(QStringLiteral("\"Celkem\";12,346,759.15")))
        << csv[13].toStdString();
    // Row 15 sums the group totals and C1, whose text SUM ignores, giving the same figure.
    EXPECT_TRUE(csv[14].contains(QStringLiteral("12,346,759.15"))) << csv[14].toStdString();
}

} // namespace
