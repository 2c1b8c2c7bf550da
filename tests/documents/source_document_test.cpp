/*
 * Tests NactiZdrojDoklad, which loads one source document from one of eight host registers into a
 * TZDoklad header and into a TMemTable of item or distribution lines. The Lookup fixture attaches
 * a test agenda to THlavniData before each test. Its helpers reset the document, call the loader
 * and read line cells by row and field name. Each test fills host tables through the agenda, then
 * checks how header fields map, the kind names, whether items or the distribution are read, where
 * VAT rows land, how stock lines are filed, the failure messages, and that every table is closed
 * again. A standalone test checks the text helpers for price types and dates.
 */
#include "document_fixture.h"
#include "documents/source_document.h"
#include "host/day_date.h"
#include "host/host_schema.h"
#include "support/test_application.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::documents;
using app::MessageKind;
using test::kc;

namespace {

// Referencing the variable template instantiates the shared test application object of type
// QApplication. The pointer itself is never read, which is why it is marked [[maybe_unused]].
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Gives every test a fresh agenda, prompt recorder, main data object, line table and document. The
// loader reads all of them and writes the last two.
class Lookup : public ::testing::Test {
protected:
    test::DokladovaAgenda agenda;
    // Records every message the loader shows, so tests can assert on prompts.messages. It must be
    // declared before data, because members are built in declaration order and data takes it in
    // its constructor.
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::ceskeFormaty()};
    // Built from PolePolozek()'s field layout and reused across loads within a test. The failure
    // test relies on the loader clearing it, so lines from an earlier document do not linger.
    ui::TMemTable polozky{PolePolozek()};
    TZDoklad doklad;

    // Must run before any load so that data uses the agenda's tables. The multi-rate test attaches
    // the agenda a second time after changing it.
    void SetUp() override { agenda.pripojit(data); }

    // Resets doklad first so that no field from an earlier load leaks into the next check. Returns
    // the loader's result, which is 0 on success and -1 on failure in these tests. The number
    // zRadek is matched against the header's Cislo, or against CDokladu for SK.
    int nacist(const char* zdroj, int zRadek) {
        doklad = TZDoklad{};
        return NactiZdrojDoklad(data, QStringLiteral("001"), QString::fromLatin1(zdroj), polozky,
                                doklad, zRadek);
    }
    // Turns a visible row into a record id with idAtRow and a field name into a column index, so
    // rows are read in the table's order after the load.
    QString text(int radek, const char* pole) {
        return polozky.textAt(polozky.idAtRow(radek),
                              polozky.fieldIndex(QString::fromLatin1(pole)));
    }
    Currency castka(int radek, const char* pole) {
        return polozky.currencyAt(polozky.idAtRow(radek),
                                  polozky.fieldIndex(QString::fromLatin1(pole)));
    }
    std::int64_t cislo(int radek, const char* pole) {
        return polozky.intAt(polozky.idAtRow(radek), polozky.fieldIndex(QString::fromLatin1(pole)));
    }
    // Formats a date with the data object's own formats, so expected date texts match what the
    // loader writes into text fields.
    QString datum(const QDate& d) { return data.Formaty().dateText(d); }
};

// Which header field fills each document field, per register, as the host
// names them (empty: the field stays empty).
struct Mapa {
    QString TZDoklad::*pole;
    // Host field name per register, in the same order as kSloupce. An empty name means the loader
    // must leave the document field empty.
    std::array<const char*, 8> jmena; // BK PK ID KZ KP FP FV SK
};
// Register codes passed to the loader. Index s selects the code here, the header table in
// kHlavicky and the column of Mapa::jmena.
const char* const kSloupce[] = {"BK", "PK", "ID", "KZ", "KP", "FP", "FV", "SK"};
const char* const kHlavicky[] = {"BANKKNIH", "POKLKNIH", "INTDOKL",  "KNIHZAV",
                                 "KNIHPOHL", "PFAKTURY", "VFAKTURY", "SKSEZDOK"};
// One entry per string header field that the loader fills or clears.
const Mapa kMapa[] = {
    {&TZDoklad::Doklad,
     {"Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "Doklad", "CisloDokla"}},
    {&TZDoklad::Popis, {"Popis", "Popis", "Popis", "Popis", "Popis", "Popis", "Popis", "PopisX"}},
    {&TZDoklad::Firma,
     {"AdNazev", "AdNazev", "AdNazev", "AdNazev", "AdNazev", "D_NazevOb", "O_NazevOb",
      "O_NazevOb"}},
    {&TZDoklad::Jmeno, {"", "", "", "", "", "D_Jmeno", "O_Jmeno", "A_Jmeno"}},
    {&TZDoklad::Ulice,
     {"AdUlice", "AdUlice", "AdUlice", "AdUlice", "AdUlice", "D_UliceOb", "O_UliceOb",
      "O_UliceOb"}},
    {&TZDoklad::Misto,
     {"AdMesto", "AdMesto", "AdMesto", "AdMesto", "AdMesto", "D_MestoOb", "O_MestoOb",
      "O_MestoOb"}},
    {&TZDoklad::PSC,
     {"AdPSC", "AdPSC", "AdPSC", "AdPSC", "AdPSC", "D_PscOb", "O_PscOb", "O_PscOb"}},
    {&TZDoklad::Stat,
     {"AdStat", "AdStat", "AdStat", "AdStat", "AdStat", "D_StatOb", "O_StatOb", "O_StatOb"}},
    {&TZDoklad::ICO, {"AdICO", "AdICO", "AdICO", "AdICO", "AdICO", "D_ICO", "O_ICO", "A_ICO"}},
    {&TZDoklad::DIC, {"AdDIC", "AdDIC", "AdDIC", "AdDIC", "AdDIC", "D_DIC", "O_DIC", "A_DIC"}},
    {&TZDoklad::Vystaveno,
     {"DatVyst", "DatVyst", "", "DatVyst", "DatVyst", "Vystaveno", "Vystaveno", "Datum"}},
    {&TZDoklad::DatUcPr,
     {"DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", "DatUcPr", ""}},
    {&TZDoklad::PlnenoDPH,
     {"DatPln", "DatPln", "DatPln", "DatPln", "DatPln", "PlnenoDPH", "PlnenoDPH", ""}},
    {&TZDoklad::Splatno, {"DatPlat", "DatPlat", "", "DatSpl", "DatSpl", "Splatno", "Splatno", ""}},
    {&TZDoklad::Uhrazeno, {"", "", "", "UhDatum", "UhDatum", "Uhrazeno", "Uhrazeno", ""}},
    {&TZDoklad::Ucet, {"Ucet", "Pokl", "", "UcPokl", "UcPokl", "Ucet", "Ucet", ""}},
    {&TZDoklad::CleneniDPH,
     {"Cleneni", "Cleneni", "Cleneni", "Cleneni", "Cleneni", "KodDPH", "KodDPH", ""}},
    {&TZDoklad::Predkontace,
     {"PrKont", "PrKont", "PrKont", "PrKont", "PrKont", "PredKontac", "PredKontac", ""}},
    {&TZDoklad::VarSymbol,
     {"VarSym", "VarSym", "VarSym", "VarSym", "VarSym", "VarSymbol", "VarSymbol", ""}},
    {&TZDoklad::ParSymbol,
     {"ParSym", "ParSym", "ParSym", "ParSym", "ParSym", "ParSymbol", "ParSymbol", "ParSymbol"}},
    {&TZDoklad::Stredisko,
     {"Stred", "Stred", "Stred", "Stred", "Stred", "Stredisko", "Stredisko", "Stredisko"}},
    {&TZDoklad::Zakazka,
     {"Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka", "Zakazka"}},
    {&TZDoklad::Cinnost,
     {"Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost", "Cinnost"}},
    {&TZDoklad::CObjednavky, {"", "", "", "", "CObjed", "", "CObjednavk", ""}},
    {&TZDoklad::PrimDoklad, {"", "", "", "PrDokl", "", "PrijatDokl", "", "PrimDoklad"}},
    {&TZDoklad::ZpDopravy, {"", "", "", "", "", "", "ZpDopravy", ""}},
    {&TZDoklad::Poznamka, {"Pozn", "Pozn", "Pozn", "Pozn", "Pozn", "Poznamka", "", "Popis"}},
    {&TZDoklad::Uhrada, {"", "", "", "", "", "Uhrada", "Uhrada", ""}},
    {&TZDoklad::Vystavil,
     {"Vyst", "Vyst", "Vyst", "Vyst", "Vyst", "Vystavil", "Vystavil", "Vystavil"}},
    {&TZDoklad::TextPred, {"", "", "", "", "", "", "TextPredFa", "TextPredPo"}},
    {&TZDoklad::TextZa, {"", "", "", "", "", "", "TextZaFa", "TextZaPol"}},
    {&TZDoklad::DatSkPoh, {"", "", "", "", "", "DatSkPoh", "DatSkPoh", "DatSkPoh"}},
    {&TZDoklad::VyrizFaktu, {"", "", "", "", "", "", "", "VyrizFaktu"}},
};

// Every header field of every register lands where it belongs: each text
// field of the host's layout holds its own name, each date a day of its own.
TEST_F(Lookup, HeaderFieldsOfEveryRegister) {
    // One pass per register, each building its own header table from the host schema and loading
    // document 9 from it.
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(kSloupce[s]);
        const host::TableDef* def = host::schema::find(QString::fromLatin1(kHlavicky[s]));
        ASSERT_NE(def, nullptr);
        const QString path = agenda.rok() + def->name;
        // Recreates the header table from its schema definition, so each pass starts from an empty
        // table with exactly the host's layout.
        ASSERT_EQ(host::CreateTable(path, *def, true), host::result::Ok);
        auto t = host::TBFTable::create();
        ASSERT_EQ(t->Open(path), host::result::Ok);
        t->Append();
        std::map<QString, QString> ocekavane; // host field -> expected text
        // Counter for date values. It is pre-incremented, so the first date field gets day 45001
        // and the next 45002, which makes every date distinct and a swapped mapping detectable.
        int den = 45000;
        for (const host::FieldDef& f : def->fields) {
            // Only text fields at least 10 wide receive their own name as value. Shorter ones stay
            // unset, and ocekavane[...] then yields an empty QString for them, so a mapping to
            // such a field expects empty text.
            if (f.type == host::FieldType::Text && f.size >= 10) {
                t->SetValue(f.name, f.name);
                ocekavane[f.name] = f.name;
            } else if (f.type == host::FieldType::Date) {
                t->SetValue(f.name, host::Variant::date(++den));
                ocekavane[f.name] = datum(daydate::toDate(den));
            }
        }
        // Stock headers are keyed by CDokladu, every other register by Cislo. The value 9 is the
        // document number loaded below.
        t->SetValue(QString::fromLatin1(s == 7 ? "CDokladu" : "Cislo"), 9);
        ASSERT_EQ(t->Post(), host::result::Ok);
        t->Close();
        // The loader opens line and distribution tables too, so every one is created empty. The
        // failure test shows that a missing one makes the load fail.
        for (const char* items :
             {"POLUCDBK", "POLUCDPK", "POLUCDID", "POLUCDKZ", "POLUCDKP", "PFAKTPOL", "VFAKTPOL",
              "SKSEZPOL", "ROZPUBK", "ROZPUPK", "ROZPUID", "ROZPUKZ", "ROZPUKP"}) {
            agenda.vytvorit(items);
        }

        // Fills every mapped field with a leftover text. A field whose mapping is empty then
        // passes only if the loader actively clears it, not merely because it was never set.
        doklad = TZDoklad{};
        for (const Mapa& m : kMapa) {
            doklad.*m.pole = QStringLiteral("z předchozího dokladu");
        }
        // Calls the loader directly rather than through nacist, because nacist would reset doklad
        // and erase the leftover texts.
        ASSERT_EQ(NactiZdrojDoklad(data, QStringLiteral("001"), QString::fromLatin1(kSloupce[s]),
                                   polozky, doklad, 9),
                  0);
        for (const Mapa& m : kMapa) {
            const QString jmeno = QString::fromLatin1(m.jmena[s]);
            // Empty mapping expects an empty string. Otherwise the expected value is the field's
            // own name, a formatted date, or empty for a short text field.
            EXPECT_EQ(doklad.*m.pole, jmeno.isEmpty() ? QString() : ocekavane[jmeno])
                << jmeno.toStdString();
        }
        // Only FV and SK, at indices 6 and 7, map TextPred and TextZa, and only for them is
        // MaTexty expected to be set.
        EXPECT_EQ(doklad.MaTexty, s >= 6);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// The register's kind name and number; a stock document's by its type letter.
TEST_F(Lookup, KindOfEveryRegister) {
    // Vydej true is expected to give kind 1, the expense document, and false to give kind 2, the
    // income document. The same holds for the cash book below.
    agenda.pridat("BANKKNIH", {{"Cislo", 1}, {"Vydej", true}});
    agenda.pridat("BANKKNIH", {{"Cislo", 2}, {"Vydej", false}});
    agenda.pridat("POKLKNIH", {{"Cislo", 1}, {"Vydej", true}});
    agenda.pridat("POKLKNIH", {{"Cislo", 2}, {"Vydej", false}});
    agenda.pridat("INTDOKL", {{"Cislo", 1}});
    agenda.pridat("KNIHZAV", {{"Cislo", 1}});
    agenda.pridat("KNIHPOHL", {{"Cislo", 1}});
    agenda.pridat("PFAKTURY", {{"Cislo", 1}});
    agenda.pridat("VFAKTURY", {{"Cislo", 1}});
    // Stock documents 1 to 8 get these type letters in order. The table below expects P through X
    // to map to kinds 1 to 7, and the eighth letter to an empty name with kind 0.
    const char* typy = "PSVRZADX";
    for (int i = 0; typy[i]; ++i) {
        agenda.pridat("SKSEZDOK", {{"CDokladu", i + 1}, {"Typ", QString(QChar(typy[i]))}});
    }
    // All line tables exist but are empty, so each load must succeed with no lines.
    for (const char* t :
         {"POLUCDBK", "POLUCDPK", "POLUCDID", "POLUCDKZ", "POLUCDKP", "PFAKTPOL", "VFAKTPOL",
          "SKSEZPOL", "ROZPUBK", "ROZPUPK", "ROZPUID", "ROZPUKZ", "ROZPUKP"}) {
        agenda.vytvorit(t);
    }
    struct Pripad {
        const char* zdroj;
        int zRadek;
        const char* nazev;
        int druh;
    };
    // Registers without a direction or type letter are expected to report kind 0.
    const Pripad pripady[] = {
        {"BK", 1, "Výdajový bankovní doklad", 1},
        {"BK", 2, "Příjmový bankovní doklad", 2},
        {"PK", 1, "Výdajový pokladní doklad", 1},
        {"PK", 2, "Příjmový pokladní doklad", 2},
        {"ID", 1, "Interní doklad", 0},
        {"KZ", 1, "Závazek", 0},
        {"KP", 1, "Pohledávka", 0},
        {"FP", 1, "Faktura přijatá", 0},
        {"FV", 1, "Faktura vystavená", 0},
        {"SK", 1, "Skladová prodejka", 1},
        {"SK", 2, "Skladová příjemka", 2},
        {"SK", 3, "Skladová výdejka", 3},
        {"SK", 4, "Skladová převodka", 4},
        {"SK", 5, "Skladová výrobka", 5},
        {"SK", 6, "Přijatý dodací list", 6},
        {"SK", 7, "Vystavený dodací list", 7},
        {"SK", 8, "", 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.zdroj << p.zRadek);
        ASSERT_EQ(nacist(p.zdroj, p.zRadek), 0);
        EXPECT_EQ(doklad.NazevDruhu, QString::fromUtf8(p.nazev));
        EXPECT_EQ(doklad.Druh, p.druh);
        // Dates of 0 are empty, a document without currency is at home.
        EXPECT_EQ(doklad.DatUcPr, QString());
        EXPECT_EQ(doklad.Mena, QString());
        EXPECT_FALSE(doklad.JeValuta);
        // No line table holds any record, so every load must leave the line table empty.
        EXPECT_EQ(polozky.totalCount(), 0);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// A cash document with items never reads its distribution; one without items
// shows its distribution lines with accounts.
TEST_F(Lookup, ItemsFirstThenDistribution) {
    agenda.pridat("POKLKNIH", {{"Cislo", 1}});
    agenda.pridat("POKLKNIH", {{"Cislo", 2}});
    // Item for document 1 with Poradi 2, added before its Poradi 1 sibling. Row 0 is expected to
    // be this one, so rows follow the order the records were stored, not their Poradi.
    agenda.pridat("POLUCDPK", {{"CISLO", 1},
                               {"Poradi", 2},
                               {"Popis", "Káva"},
                               {"TextMJ", "kg"},
                               {"PocetMJ", kc("3")},
                               {"SazbaDPH", kc("12")},
                               {"Cena", kc("250.5")},
                               {"CenaTyp", 1},
                               {"Stred", "S1"},
                               {"Cleneni", "19Ř40"},
                               {"PrKont", "PK001"},
                               {"Valuty", kc("10")}});
    // CenaTyp 3 is expected to render as "jen základ", the same text TextCenaTyp gives for 3.
    agenda.pridat("POLUCDPK", {{"CISLO", 1}, {"Poradi", 1}, {"Popis", "Cukr"}, {"CenaTyp", 3}});
    // Belongs to document 3 and must not show up when document 1 is loaded, so the count stays 2.
    agenda.pridat("POLUCDPK", {{"CISLO", 3}, {"Poradi", 1}, {"Popis", "Cizí položka"}});
    // Document 1 has items, so this distribution line must never be read.
    agenda.pridat("ROZPUPK", {{"CisDokladu", 1}, {"Popis", "Nesmí se číst"}});
    // Document 2 has no items, so its three distribution lines become its rows. Castka fills Cena,
    // CastkaCM fills ValutyCena and TypCena true gives "DPH".
    for (const char* popis : {"Nájem", "Energie", "Úklid"}) {
        agenda.pridat("ROZPUPK", {{"CisDokladu", 2},
                                  {"Popis", popis},
                                  {"SazbaDPH", kc("21")},
                                  {"Castka", kc("100")},
                                  {"TypCena", true},
                                  {"CastkaCM", kc("4")},
                                  {"UcMD", "518100"},
                                  {"UcD", "211100"}});
    }
    agenda.pridat("ROZPUPK", {{"CisDokladu", 3}, {"Popis", "Cizí rozpis"}});

    ASSERT_EQ(nacist("PK", 1), 0);
    EXPECT_FALSE(doklad.JeRozpis);
    ASSERT_EQ(polozky.totalCount(), 2);
    EXPECT_EQ(text(0, "Popis"), QStringLiteral("Káva"));
    EXPECT_EQ(cislo(0, "Poradi"), 2);
    EXPECT_EQ(text(0, "TextMJ"), QStringLiteral("kg"));
    EXPECT_EQ(castka(0, "PocetMJ"), kc("3"));
    EXPECT_EQ(castka(0, "SazbaDPH"), kc("12"));
    EXPECT_EQ(castka(0, "Cena"), kc("250.5"));
    EXPECT_EQ(text(0, "CenaTypStr"), QStringLiteral("s DPH"));
    // The cash item has no Sleva field, and the line is expected to carry a zero discount.
    EXPECT_EQ(castka(0, "Sleva"), Currency());
    EXPECT_EQ(text(0, "Stredisko"), QStringLiteral("S1"));
    EXPECT_EQ(text(0, "CleneniDPH"), QStringLiteral("19Ř40"));
    EXPECT_EQ(text(0, "Predkontace"), QStringLiteral("PK001"));
    EXPECT_EQ(castka(0, "ValutyCena"), kc("10"));
    // Item lines carry no accounts; only distribution lines fill UcMD and UcD.
    EXPECT_EQ(text(0, "UcMD"), QString());
    EXPECT_EQ(text(1, "CenaTypStr"), QStringLiteral("jen základ"));

    ASSERT_EQ(nacist("PK", 2), 0);
    EXPECT_TRUE(doklad.JeRozpis);
    ASSERT_EQ(polozky.totalCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Distribution records have no Poradi, so the rows are expected to be numbered 1 to 3 in
        // stored order, each with a quantity of 1.
        EXPECT_EQ(cislo(i, "Poradi"), i + 1);
        EXPECT_EQ(castka(i, "PocetMJ"), kc("1"));
        EXPECT_EQ(castka(i, "Cena"), kc("100"));
        EXPECT_EQ(castka(i, "ValutyCena"), kc("4"));
        EXPECT_EQ(text(i, "CenaTypStr"), QStringLiteral("DPH"));
        EXPECT_EQ(text(i, "UcMD"), QStringLiteral("518100"));
        EXPECT_EQ(text(i, "UcD"), QStringLiteral("211100"));
        EXPECT_EQ(text(i, "TextMJ"), QString());
    }
    EXPECT_EQ(text(2, "Popis"), QStringLiteral("Úklid"));
    EXPECT_TRUE(prompts.messages.empty());
}

// Invoice items with catalogue number and discount; an invoice without lines
// is read with an empty line table, never from a distribution.
TEST_F(Lookup, InvoiceItemsAndInvoiceWithoutLines) {
    // Foreign-currency invoice whose only VAT data sits in the second rate slot: 2510 base plus
    // 527.1 VAT in the home currency, and 100 plus 21 in the foreign one.
    agenda.pridat("VFAKTURY", {{"Cislo", 4},
                               {"Mena", "EUR"},
                               {"PocetJedn", 1},
                               {"Kurs", kc("25.1")},
                               {"SazbaDPH2", kc("21")},
                               {"Zaklad_2", kc("2510")},
                               {"DPH_2", kc("527.1")},
                               {"ValutyZak2", kc("100")},
                               {"ValutyDPH2", kc("21")}});
    agenda.pridat("VFAKTURY", {{"Cislo", 5}});
    agenda.pridat("VFAKTPOL", {{"Cislo", 4},
                               {"Poradi", 1},
                               {"Popis", "Montáž"},
                               {"CisloKat", "KAT-1"},
                               {"Sleva", kc("5")},
                               {"KodDPH", "UD"},
                               {"PredKontac", "FV001"},
                               {"Valuty", kc("100")}});
    // Line of invoice 6, which must not join invoice 4.
    agenda.pridat("VFAKTPOL", {{"Cislo", 6}, {"Poradi", 1}, {"Popis", "Jiná faktura"}});

    ASSERT_EQ(nacist("FV", 4), 0);
    ASSERT_EQ(polozky.totalCount(), 1);
    EXPECT_EQ(text(0, "Katalog"), QStringLiteral("KAT-1"));
    EXPECT_EQ(castka(0, "Sleva"), kc("5"));
    EXPECT_EQ(text(0, "CleneniDPH"), QStringLiteral("UD"));
    EXPECT_EQ(text(0, "Predkontace"), QStringLiteral("FV001"));
    // No CenaTyp is set on the line, and it is expected to show the code-0 text "bez DPH".
    EXPECT_EQ(text(0, "CenaTypStr"), QStringLiteral("bez DPH"));
    EXPECT_TRUE(doklad.JeValuta);
    EXPECT_EQ(doklad.Mena, QStringLiteral("EUR"));
    EXPECT_EQ(doklad.Kurs, kc("25.1"));
    EXPECT_EQ(doklad.PocetJedn, 1);
    // Without a reduced rate the basic rate is the list's second row.
    EXPECT_EQ(doklad.SazbaDPH[1], kc("21"));
    // 2510 + 527.1 = 3037.1. The foreign total on the next line is 100 + 21 = 121.
    EXPECT_EQ(doklad.Celkem[1], kc("3037.1"));
    EXPECT_EQ(doklad.ValutyCelkem[1], kc("121"));
    EXPECT_EQ(doklad.SazbaDPH[2], Currency());
    EXPECT_EQ(doklad.CelkemSDPH, kc("3037.1"));
    EXPECT_EQ(doklad.ValutyCelkemSDPH, kc("121"));

    // Invoice 5 has no lines. Unlike the cash book, an empty invoice must not fall back to the
    // distribution, so JeRozpis stays false.
    ASSERT_EQ(nacist("FV", 5), 0);
    EXPECT_EQ(polozky.totalCount(), 0);
    EXPECT_FALSE(doklad.JeRozpis);
    EXPECT_TRUE(prompts.messages.empty());
}

// The list position, not the rate's number, decides the document's VAT row.
TEST_F(Lookup, VatRowsFollowTheListInAMultiRateAgenda) {
    // Switches the agenda to several VAT rates. Re-attaching is needed so data sees the change,
    // which MaObdobiDPH then confirms.
    agenda.viceSazeb();
    agenda.pripojit(data);
    ASSERT_TRUE(data.MaObdobiDPH());
    // Rate-less base Zakl0 lands in row 0. The reduced rate 12 carries PorDPH_1 = 1, the third
    // rate 10 comes next, and the basic rate 21 comes last.
    agenda.pridat("KNIHPOHL", {{"Cislo", 1},
                               {"Zakl0", kc("5")},
                               {"SSazba", kc("12")},
                               {"ZaklSS", kc("100")},
                               {"DPHSS", kc("12")},
                               {"PorDPH_1", 1},
                               {"ZSazba", kc("21")},
                               {"ZaklZS", kc("200")},
                               {"DPHZS", kc("42")},
                               {"SazbaDPH_3", kc("10")},
                               {"Zaklad_3", kc("300")},
                               {"DPH_3", kc("30")}});
    agenda.vytvorit("POLUCDKP");
    agenda.vytvorit("ROZPUKP");
    ASSERT_EQ(nacist("KP", 1), 0);
    // Rows 0, 1 (placed first), 3, then 2.
    EXPECT_EQ(doklad.Zaklad[0], kc("5"));
    EXPECT_EQ(doklad.Celkem[0], kc("5"));
    EXPECT_EQ(doklad.SazbaDPH[1], kc("12"));
    EXPECT_EQ(doklad.SazbaDPH[2], kc("10"));
    EXPECT_EQ(doklad.Zaklad[2], kc("300"));
    EXPECT_EQ(doklad.SazbaDPH[3], kc("21"));
    EXPECT_EQ(doklad.DPH[3], kc("42"));
    EXPECT_EQ(doklad.SazbaDPH[4], Currency());
    // 5 + 100 + 300 + 200 = 605 base, 12 + 30 + 42 = 84 VAT, and 605 + 84 = 689 in total.
    EXPECT_EQ(doklad.ZakladCelkem, kc("605"));
    EXPECT_EQ(doklad.DPHCelkem, kc("84"));
    EXPECT_EQ(doklad.CelkemSDPH, kc("689"));
}

// Stock items: filed under the settling invoice's number when there is one,
// parts of a set left out, and the movement type matched without regard to
// case as the seek matches it.
TEST_F(Lookup, StockItems) {
    // Stock document 4 of type A with no invoice, so its lines are looked up under its own number.
    agenda.pridat("SKSEZDOK", {{"CDokladu", 4}, {"Typ", "A"}, {"DSkamaPohy", "A"}});
    // Document 5 is settled by invoice 900, so its lines are expected under 900, not under 5.
    agenda.pridat("SKSEZDOK",
                  {{"CDokladu", 5}, {"Typ", "P"}, {"DSkamaPohy", "P"}, {"CFaktury", 900}});
    // Adds one stock line. Poradi copies CisloPoloz, and CenaTyp 2 renders as "jen DPH".
    auto polozka = [&](const char* typ, int cDokladu, int cislo, int master, const char* nazev) {
        agenda.pridat("SKSEZPOL", {{"TypDokladu", typ},
                                   {"CDokladu", cDokladu},
                                   {"CisloPoloz", cislo},
                                   {"MasterCisl", master},
                                   {"Poradi", cislo},
                                   {"Nazev", nazev},
                                   {"Katalog", "SK-1"},
                                   {"MJ", "ks"},
                                   {"DPH", kc("21")},
                                   {"CenaTyp", 2},
                                   {"UcetMD", "504100"},
                                   {"UcetD", "132100"}});
    };
    // Lowercase "a" still matches header type "A", because the type is compared without regard to
    // case.
    polozka("a", 4, 1, 0, "Cement");
    polozka("a", 4, 2, 0, "Sada nářadí");
    // MasterCisl 2 marks a part of set 2, so it is left out and document 4 shows only 2 rows.
    polozka("a", 4, 201, 2, "Kladivo ze sady");
    // Same number as document 5 but type A, while document 5 is P, so it is excluded.
    polozka("A", 5, 1, 0, "Patří k dokladu 5 jiného typu");
    // Right type under the document number, but document 5 has an invoice, so only the line under
    // 900 counts.
    polozka("P", 5, 1, 0, "Pod číslem dokladu, ne faktury");
    polozka("P", 900, 1, 0, "Pod fakturou");
    polozka("S", 900, 1, 0, "Jiný typ pod fakturou");

    ASSERT_EQ(nacist("SK", 4), 0);
    ASSERT_EQ(polozky.totalCount(), 2);
    EXPECT_EQ(text(0, "Popis"), QStringLiteral("Cement"));
    EXPECT_EQ(text(1, "Popis"), QStringLiteral("Sada nářadí"));
    EXPECT_EQ(text(0, "TextMJ"), QStringLiteral("ks"));
    EXPECT_EQ(castka(0, "SazbaDPH"), kc("21"));
    EXPECT_EQ(text(0, "CenaTypStr"), QStringLiteral("jen DPH"));
    EXPECT_EQ(text(0, "UcMD"), QStringLiteral("504100"));
    EXPECT_EQ(text(0, "UcD"), QStringLiteral("132100"));
    EXPECT_EQ(text(0, "Katalog"), QStringLiteral("SK-1"));

    ASSERT_EQ(nacist("SK", 5), 0);
    ASSERT_EQ(polozky.totalCount(), 1);
    EXPECT_EQ(text(0, "Popis"), QStringLiteral("Pod fakturou"));
    EXPECT_TRUE(prompts.messages.empty());
}

// Every failure says what the host's module says, returns -1, leaves no line
// of an earlier document and no table open.
TEST_F(Lookup, FailuresGiveTheirMessageAndCloseEverything) {
    // Bank document 1 with one item. Each case below first loads it, to check that a failure
    // clears those lines.
    agenda.pridat("BANKKNIH", {{"Cislo", 1}});
    agenda.pridat("POLUCDBK", {{"CISLO", 1}, {"Poradi", 1}, {"Popis", "Položka"}});
    agenda.pridat("KNIHZAV", {{"Cislo", 1}});
    // The distribution table ROZPUKZ is never created, so KZ fails on it after the header and
    // items open.
    agenda.vytvorit("POLUCDKZ");              // no distribution table ROZPUKZ
    agenda.pridat("INTDOKL", {{"Cislo", 1}}); // no item table POLUCDID
    {
        // Overwrites the receivables header file with bytes that are not a host table, so opening
        // it fails.
        QFile poskozena(agenda.rok() + QStringLiteral("KNIHPOHL.DAT"));
        ASSERT_TRUE(poskozena.open(QIODevice::WriteOnly));
        poskozena.write("toto není tabulka hostitele, jen poškozený soubor");
    }
    // A header table without its key index.
    host::TableDef bezIndexu = *host::schema::find(QStringLiteral("PFAKTURY"));
    // Without indexes the header cannot be looked up by its key, which gives the index error for
    // FP.
    bezIndexu.indexes.clear();
    ASSERT_EQ(host::CreateTable(agenda.rok() + QStringLiteral("PFAKTURY"), bezIndexu, true),
              host::result::Ok);
    // A payable header... of a cash book: a table lacking the fields the register reads.
    host::TableDef ciziPole = *host::schema::find(QStringLiteral("INTDOKL"));
    // The cash book is given the internal-document layout, so reading its fields fails with a read
    // error.
    ASSERT_EQ(host::CreateTable(agenda.rok() + QStringLiteral("POKLKNIH"), ciziPole, true),
              host::result::Ok);
    agenda.pridat("POKLKNIH", {{"Cislo", 1}});

    const QString rok = agenda.rok();
    struct Pripad {
        const char* zdroj;
        int zRadek;
        MessageKind druh;
        QString text;
    };
    // "bk" fails like "XX" because register codes are matched case-sensitively. BK 2 does not
    // exist, and FV fails because VFAKTURY was never created.
    const Pripad pripady[] = {
        {"bk", 1, MessageKind::Warning, QStringLiteral("Neznámý typ zdrojového dokladu.")},
        {"XX", 1, MessageKind::Warning, QStringLiteral("Neznámý typ zdrojového dokladu.")},
        {"BK", 2, MessageKind::Warning, QStringLiteral("Zdrojový doklad nebyl nalezen.")},
        {"FV", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při otevírání databáze ") + rok +
             QStringLiteral("VFAKTURY.DAT")},
        {"ID", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při otevírání databáze ") + rok +
             QStringLiteral("POLUCDID.DAT")},
        {"KZ", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při otevírání databáze ") + rok +
             QStringLiteral("ROZPUKZ.DAT")},
        {"KP", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při otevírání databáze ") + rok +
             QStringLiteral("KNIHPOHL.DAT")},
        {"FP", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při nastavení indexu v ") + rok +
             QStringLiteral("PFAKTURY.DAT")},
        {"PK", 1, MessageKind::Error,
         QStringLiteral("Nastala chyba při čtení databáze ") + rok +
             QStringLiteral("POKLKNIH.DAT")},
    };
    // Baseline count of open files. The whole loop must return to it.
    const int predtim = test::otevrenychSouboru();
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(testing::Message() << p.zdroj << p.zRadek);
        // Lines of the document viewed before, and a cursor left open by another reader.
        ASSERT_EQ(nacist("BK", 1), 0);
        ASSERT_EQ(polozky.totalCount(), 1);
        // Opens the shared chart cursor, so the test can check that a failing load closes it as
        // well.
        ASSERT_EQ(data.TabulkaOsnova->Open(rok + QStringLiteral("BANKKNIH")), host::result::Ok);
        prompts.messages.clear();

        EXPECT_EQ(nacist(p.zdroj, p.zRadek), -1);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, p.druh);
        // Compared by prefix, since the message may carry more after the file name.
        EXPECT_TRUE(prompts.messages[0].text.startsWith(p.text))
            << prompts.messages[0].text.toStdString();
        EXPECT_EQ(polozky.totalCount(), 0);
        EXPECT_FALSE(data.Tabulka->IsOpen());
        // An unknown register opens nothing and so closes nothing either.
        EXPECT_EQ(data.TabulkaOsnova->IsOpen(), p.text.startsWith(QStringLiteral("Neznámý")));
        // Closes whatever an unknown register left open, so the next case and the final file count
        // start clean.
        data.ZavritTabulky();
    }
    EXPECT_EQ(test::otevrenychSouboru(), predtim);
}

// Successful lookups leave nothing open either.
TEST_F(Lookup, NothingStaysOpen) {
    agenda.pridat("BANKKNIH", {{"Cislo", 1}});
    // Bank document 1 has an empty item table, so its one distribution line becomes its single
    // row.
    agenda.pridat("ROZPUBK", {{"CisDokladu", 1}, {"Popis", "Rozpis"}});
    agenda.vytvorit("POLUCDBK");
    agenda.pridat("SKSEZDOK", {{"CDokladu", 1}, {"Typ", "S"}, {"DSkamaPohy", "S"}});
    agenda.pridat("SKSEZPOL", {{"TypDokladu", "S"}, {"CDokladu", 1}, {"Nazev", "Zboží"}});
    const int predtim = test::otevrenychSouboru();
    // Repeats the loads so that any table left open would add to the file count each round.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(nacist("BK", 1), 0);
        EXPECT_FALSE(data.Tabulka->IsOpen());
        ASSERT_EQ(nacist("SK", 1), 0);
        EXPECT_FALSE(data.Tabulka->IsOpen());
        EXPECT_EQ(polozky.totalCount(), 1);
    }
    EXPECT_EQ(test::otevrenychSouboru(), predtim);
}

TEST(SourceDocumentTexts, PriceTypesAndDates) {
    // Codes 1 and 4 share "s DPH". Codes 5 and -1 lie outside the known range and give empty text.
    const std::pair<int, const char*> typy[] = {{0, "bez DPH"},    {1, "s DPH"}, {2, "jen DPH"},
                                                {3, "jen základ"}, {4, "s DPH"}, {5, ""},
                                                {-1, ""}};
    for (const auto& [kod, text] : typy) {
        EXPECT_EQ(TextCenaTyp(kod), QString::fromUtf8(text)) << kod;
    }
    EXPECT_EQ(TextTypCena(true), QStringLiteral("DPH"));
    EXPECT_EQ(TextTypCena(false), QStringLiteral("Základ"));
    const app::SystemFormats formaty = test::ceskeFormaty();
    // Day 0 and a null variant both count as no date and give empty text.
    EXPECT_EQ(TextDatum(host::Variant::date(0), formaty), QString());
    EXPECT_EQ(TextDatum(host::Variant(), formaty), QString());
    // Adding half a day keeps the same date, so a time part never shifts the day that is shown.
    EXPECT_EQ(TextDatum(host::Variant::date(daydate::fromDate(QDate(2024, 3, 5)) + 0.5), formaty),
              formaty.dateText(QDate(2024, 3, 5)));
}

} // namespace
