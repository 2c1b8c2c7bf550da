/*
 * Runs the journal computation (TVypocet::Spustit) on a fixture agenda with the year folders "001"
 * (2018) and "002" (2019), then checks what it leaves behind. mtObraty holds one row per group key
 * and account, and mtSkupiny holds the totals for each group. The grand totals, the problem list
 * in Informace and the dialogs recorded by ScriptedPrompts are checked as well. Each test sets
 * TNastaveniBehu through the helpers dates() and group() before calling run(). Tests that check
 * sorting or group names call PripravitVysledky after the run.
 */
#include "agenda_fixture.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "compute/run_settings.h"

#include "support/damaged_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace arvelo;
using test::Radek;

namespace {

// Turns a literal into Currency. The result of Currency::parse is dereferenced directly, so every
// literal passed here must be a valid amount.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Copy of one mtObraty row: psmd/psd come from PSMD/PSD and omd/od from ObratMD/ObratD. exists
// stays false when the row is absent, and then all four amounts are zero.
struct Obrat {
    Currency psmd, psd, omd, od;
    bool exists = false;
};

// Members initialise in declaration order, and data and progress both take prompts by reference,
// so prompts must stay declared above them.
class Computation : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    compute::TNastaveniBehu settings;
    compute::TPrubehVyzvy progress{prompts};

    // Attaching "002" makes 2019 the reference year, which is why only 2019's opening lines count
    // in the tests below.
    void SetUp() override {
        agenda.standardYears();
        agenda.attach(data, "002");
    }

    // A new TVypocet per call lets a test run several times on the same data and settings. The
    // checks that the three tables are closed apply whether the run failed or succeeded.
    bool run() {
        compute::TVypocet vypocet(data, settings, progress);
        const bool ok = vypocet.Spustit();
        EXPECT_FALSE(data.Tabulka->IsOpen());
        EXPECT_FALSE(data.TabulkaOsnova->IsOpen());
        EXPECT_FALSE(data.TabulkaSkupin->IsOpen());
        return ok;
    }

    void dates(QDate od, QDate do_) {
        settings.DleDatumu = true;
        settings.DatumOd = od;
        settings.DatumDo = do_;
    }

    void group(int kind) {
        settings.Seskupit = true;
        settings.SeskupitDle = kind;
    }

    // Looks up the compound ZkratkaUcet index by group key and account. Without grouping every row
    // sits under the empty key "".
    Obrat obrat(const QString& key, const QString& ucet) {
        ui::TMemTable& t = data.mtObraty;
        const ui::RecId id = t.find(t.indexNumber(u"ZkratkaUcet"), {key, ucet});
        if (id == ui::NoRecord) {
            return {};
        }
        return {t.currencyAt(id, t.fieldIndex(u"PSMD")), t.currencyAt(id, t.fieldIndex(u"PSD")),
                t.currencyAt(id, t.fieldIndex(u"ObratMD")),
                t.currencyAt(id, t.fieldIndex(u"ObratD")), true};
    }

    ui::RecId skupina(const QString& key) {
        return data.mtSkupiny.find(data.mtSkupiny.indexNumber(u"Zkratka"), {key});
    }
    // A missing group records a failure but still yields a zero Currency, so the rest of the test
    // keeps running.
    Currency amount(const QString& key, const char16_t* field) {
        const ui::RecId id = skupina(key);
        EXPECT_NE(id, ui::NoRecord) << key.toStdString();
        return id == ui::NoRecord ? Currency()
                                  : data.mtSkupiny.currencyAt(id, data.mtSkupiny.fieldIndex(field));
    }
    QString name(const QString& key) {
        const ui::RecId id = skupina(key);
        return id == ui::NoRecord ? QStringLiteral("<none>")
                                  : data.mtSkupiny.textAt(id, data.mtSkupiny.fieldIndex(u"Nazev"));
    }
    // Keys come in view order: unsorted straight after a run, sorted once PripravitVysledky has
    // run.
    QStringList keys() {
        QStringList k;
        for (const ui::RecId id : data.mtSkupiny.viewIds()) {
            k << data.mtSkupiny.textAt(id, data.mtSkupiny.fieldIndex(u"Zkratka"));
        }
        return k;
    }
    // Skips the two lines in front of the problem list, a heading and a blank line, as test
    // AnAccountWithoutTypeIsListedOncePerYearAndPeriod shows.
    QStringList problems() const { return data.Informace.mid(2); }
};

// 518300 gets 100 on the debit side, and 602100 gets 100 + 50 = 150 on the credit side. HospVysl
// is 150 - 100 = 50, and ProcentZisk 50 equals HospVysl over costs times 100 (50 / 100 * 100).
TEST_F(Computation, CountsALineBetweenTwoIncomeStatementAccountsOnBothSides) {
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "602100", "100.00"},
                           {2, {2019, 3, 2}, "211000", "602100", "50.00"}});
    ASSERT_TRUE(run());
    const Obrat naklad = obrat("", "518300");
    EXPECT_EQ(naklad.omd, kc("100"));
    EXPECT_EQ(naklad.od, Currency());
    const Obrat vynos = obrat("", "602100");
    EXPECT_EQ(vynos.od, kc("150"));
    EXPECT_EQ(vynos.omd, Currency());
    EXPECT_FALSE(obrat("", "211000").exists); // not an income-statement account
    EXPECT_EQ(amount("", u"NakladyOB"), kc("100"));
    EXPECT_EQ(amount("", u"VynosyOB"), kc("150"));
    EXPECT_EQ(amount("", u"HospVysl"), kc("50"));
    EXPECT_EQ(amount("", u"ProcentZisk"), kc("50"));
    EXPECT_EQ(data.SoucetNakladyOB, kc("100"));
    EXPECT_EQ(data.SoucetVynosyOB, kc("150"));
    EXPECT_EQ(data.SoucetHospVysl, kc("50"));
    EXPECT_FALSE(data.ChybovyStav);
    EXPECT_TRUE(prompts.messages.empty());
}

// With March as the period, psmd = 10 (15 Feb) + 5 (opening line) = 15. The 40 of 5 April is left
// out, and NakladyKS = 15 + 20 = 35. Without the filter only the opening line is an opening
// balance, and turnover is 10 + 20 + 40 = 70.
TEST_F(Computation, OpeningBalanceAndTurnoverWithAndWithoutTheDateFilter) {
    agenda.journal("002", {{1, {2019, 2, 15}, "518300", "211000", "10.00"},
                           {2, {2019, 3, 10}, "518300", "211000", "20.00"},
                           {3, {2019, 4, 5}, "518300", "211000", "40.00"},
                           {4, {2019, 1, 1}, "518300", "701000", "5.00", "XP"}});
    dates({2019, 3, 1}, {2019, 3, 31});
    ASSERT_TRUE(run());
    Obrat o = obrat("", "518300");
    EXPECT_EQ(o.psmd, kc("15")); // before the period, and the opening line
    EXPECT_EQ(o.omd, kc("20"));  // after the period: left out
    EXPECT_EQ(amount("", u"NakladyPS"), kc("15"));
    EXPECT_EQ(amount("", u"NakladyKS"), kc("35"));

    settings.DleDatumu = false; // the current year: every dated line is turnover
    ASSERT_TRUE(run());
    o = obrat("", "518300");
    EXPECT_EQ(o.psmd, kc("5"));
    EXPECT_EQ(o.omd, kc("70"));
}

// The 2018 opening line of 7 is ignored and the 2018 line of 100 falls before 1 July. With 2019's
// opening 9, psmd comes to 100 + 9 = 109. The 200 of 1 Feb 2019 is inside the range.
TEST_F(Computation, OpeningLinesCountOnlyInTheReferenceYear) {
    agenda.journal("001", {{1, {2018, 1, 1}, "518300", "701000", "7.00", "XP"},
                           {2, {2018, 6, 1}, "518300", "211000", "100.00"}});
    agenda.journal("002", {{1, {2019, 1, 1}, "518300", "701000", "9.00", "XP"},
                           {2, {2019, 2, 1}, "518300", "211000", "200.00"}});
    dates({2018, 7, 1}, {2019, 12, 31});
    ASSERT_TRUE(run());
    const Obrat o = obrat("", "518300");
    // 2018's line before the period is an opening balance; only 2019's "XP" counts.
    EXPECT_EQ(o.psmd, kc("109"));
    EXPECT_EQ(o.omd, kc("200"));
}

// The lines carry orders "", Z1 and Z2 with amounts 1, 2 and 4. An empty list matches only lines
// with no order (1), and negated it matches the rest (2 + 4 = 6). "z1;" matches Z1 whatever its
// case (2), and negated gives 1 + 4 = 5. "Z;" matches nothing, so a list entry is not a prefix.
TEST_F(Computation, OrderFilterWithAnEmptyList) {
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "211000", "1.00", "ID", ""},
                           {2, {2019, 3, 1}, "518300", "211000", "2.00", "ID", "Z1"},
                           {3, {2019, 3, 1}, "518300", "211000", "4.00", "ID", "Z2"}});
    struct Case {
        QString list;
        bool negation;
        const char* expected;
    } cases[] = {{"", false, "1"},
                 {"", true, "6"},
                 {"z1;", false, "2"},
                 {"Z1;", true, "5"},
                 {"Z;", false, "0"}};
    for (const Case& c : cases) {
        settings.Zakazky = {true, c.list, c.negation};
        ASSERT_TRUE(run());
        EXPECT_EQ(obrat("", "518300").omd, kc(c.expected))
            << c.list.toStdString() << " " << c.negation;
    }
}

TEST_F(Computation, AccountRulesListsTaxSwitchesAndLineFlags) {
    agenda.accounts("002", {{"518900", "Neovlivňující", 3, 4}});
    agenda.journal(
        "002",
        {{1, {2019, 3, 1}, "518300", "211000", "1.00"},
         {2, {2019, 3, 1}, "518400", "211000", "2.00"},
         {3, {2019, 3, 1}, "518900", "211000", "4.00"},
         {4, {2019, 3, 1}, "518300", "211000", "8.00", "XZ"},
         {5, {2019, 3, 1}, "518300", "211000", "16.00", "ID", "", "", "", "", "", true},
         {6, {2019, 3, 1}, "518300", "211000", "32.00", "ID", "", "", "", "", "", false, true}});
    struct Case {
        const char* name;
        compute::TFiltr ucty;
        bool ovl, neovl, ignorovat;
        const char* expected;
    } cases[] = {
        {"all", {}, true, true, true, "7"},
        {"transfers counted", {}, true, true, false, "15"},
        {"only tax-affecting", {}, true, false, true, "3"},
        {"only non-tax-affecting", {}, false, true, true, "4"},
        {"listed account", {true, "518300;", false}, true, true, true, "1"},
        {"prefix is no match", {true, "518;", false}, true, true, true, "0"},
        {"listed account negated", {true, "518300;", true}, true, true, true, "6"},
    };
    for (const Case& c : cases) {
        settings.Ucty = c.ucty;
        settings.UctyOvlDan = c.ovl;
        settings.UctyNEOvlDan = c.neovl;
        settings.IgnorovatPrevod = c.ignorovat;
        ASSERT_TRUE(run()) << c.name;
        EXPECT_EQ(data.SoucetNakladyOB, kc(c.expected)) << c.name;
    }
}

// Type 0 is set in both years' charts. The range Dec 2018 to Jan 2019 in monthly groups yields
// each year's message once per period: y18, y19, y18, y19. The scripted "Yes" shows the full
// Informace once, and no row is written for the account.
TEST_F(Computation, AnAccountWithoutTypeIsListedOncePerYearAndPeriod) {
    agenda.accounts("001", {{"548900", "Bez typu", 0}});
    agenda.accounts("002", {{"548900", "Bez typu", 0}});
    agenda.journal("002", {{1, {2019, 1, 5}, "548900", "211000", "3.00"}});
    dates({2018, 12, 1}, {2019, 1, 31});
    group(compute::Mesice);
    prompts.answers = {app::Answer::Yes};
    ASSERT_TRUE(run());
    const QString y18 = QStringLiteral(
        "U účtu 548900 není v účtové osnově 2018 definováno, zda jde o nákladový nebo výnosový "
        "účet. Záznamy s tímto účtem nebudou do sestavy zařazeny.");
    QString y19 = y18;
    y19.replace("2018", "2019");
    EXPECT_EQ(data.Informace.value(0), "Během zpracování sestavy došlo k těmto chybovým stavům:");
    EXPECT_EQ(data.Informace.value(1), "");
    EXPECT_EQ(problems(), (QStringList{y18, y19, y18, y19}));
    EXPECT_TRUE(data.ChybovyStav);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Vyskytly se chybové stavy, chcete zobrazit podrobnosti?");
    EXPECT_EQ(prompts.informationShown, 1);
    EXPECT_EQ(prompts.informationLines, data.Informace);
    EXPECT_FALSE(obrat("2019/01", "548900").exists);
}

// With no scripted answer the question is answered "No", so nothing is shown. The run still
// succeeds, and only the dated 4.00 is counted.
TEST_F(Computation, ALineWithoutDateIsListedAndLeftOut) {
    agenda.journal("002", {{7, QDate(), "518300", "211000", "3.00"},
                           {8, {2019, 5, 1}, "518300", "211000", "4.00"}});
    ASSERT_TRUE(run()); // the question is answered "No"
    EXPECT_EQ(problems(), QStringList{"Řádek v účetním deníku číslo 7 v roce 2019 nemá vyplněný "
                                      "datum. Tento řádek nebyl do sestavy zařazen."});
    EXPECT_EQ(obrat("", "518300").omd, kc("4"));
    EXPECT_EQ(prompts.informationShown, 0);
}

// ABC, abc and aBc fall into one group, and so do ŘÍJEN (2018) and říjen (2019): 64 + 128 = 192.
// Five groups are made: ABC, O'Neil, CHYBI, "" and ŘÍJEN. Costs total 10 + 20 + 5 + 1 + 2 + 4 + 64
// + 128 = 234.
TEST_F(Computation, GroupKeysIgnoreLetterCaseAndNamesComeFromTheCodeList) {
    agenda.codes("002", "ZAKAZKY", {{"ABC", "Stavba A"}, {"O'Neil", "Zakázka s apostrofem"}});
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "602100", "10.00", "ID", "ABC"},
                           {2, {2019, 3, 2}, "518300", "602100", "20.00", "ID", "abc"},
                           {3, {2019, 3, 3}, "521000", "211000", "5.00", "ID", "aBc"},
                           {4, {2019, 3, 4}, "518300", "602100", "1.00", "ID", "O'Neil"},
                           {5, {2019, 3, 5}, "518300", "211000", "2.00", "ID", "CHYBI"},
                           {6, {2019, 3, 6}, "518300", "211000", "4.00", "ID", ""}});
    agenda.journal("001", {{9, {2018, 3, 1}, "518300", "211000", "64.00", "ID", "ŘÍJEN"}});
    agenda.journal("002", {{9, {2019, 3, 1}, "518300", "211000", "128.00", "ID", "říjen"}});
    group(compute::Zakazky);
    dates({2018, 1, 1}, {2019, 12, 31});
    ASSERT_TRUE(run());
    EXPECT_EQ(data.mtSkupiny.recordCount(), 5);
    EXPECT_EQ(obrat("Říjen", "518300").omd, kc("192"));
    EXPECT_EQ(data.SoucetNakladyOB, kc("234"));
    EXPECT_EQ(obrat("abc", "518300").omd, kc("30"));
    // Exactly one row answers ABC/518300, so the 10 and 20 written under ABC and abc were merged,
    // not kept as two rows.
    EXPECT_EQ(data.mtObraty
                  .findAll(data.mtObraty.indexNumber(u"ZkratkaUcet"),
                           std::vector<host::Variant>{"ABC", "518300"})
                  .size(),
              1u);
    // The Abc group's costs are 30 on 518300 plus 5 on 521000, and its revenues are the 30
    // credited to 602100. O'Neil's 1 of costs and 1 of revenues give a zero result.
    EXPECT_EQ(amount("Abc", u"NakladyOB"), kc("35"));
    EXPECT_EQ(amount("Abc", u"VynosyOB"), kc("30"));
    EXPECT_EQ(amount("O'Neil", u"NakladyOB"), kc("1"));
    EXPECT_EQ(amount("O'Neil", u"HospVysl"), Currency());
    EXPECT_EQ(name("abc"), "Stavba A");
    EXPECT_EQ(name("O'Neil"), "Zakázka s apostrofem");
    EXPECT_EQ(name("CHYBI"), "");

    // PripravitVysledky sorts the keys and names the empty group. TextPoctuZaznamu reports the
    // five groups.
    compute::PripravitVysledky(data, settings);
    EXPECT_EQ(keys(), (QStringList{"", "ABC", "CHYBI", "O'Neil", "ŘÍJEN"}));
    EXPECT_EQ(name(""), "[záznamy bez zakázky]");
    EXPECT_EQ(data.ObdobiText, "od 01.01.2018 do 31.12.2019");
    EXPECT_EQ(compute::TextPoctuZaznamu(data, settings), "počet záznamů: 5");
}

TEST_F(Computation, CompaniesByIcoAndByAddressNumber) {
    agenda.addresses({{5, "12345678", "Alfa s.r.o."}, {6, "87654321", "Beta a.s."}});
    agenda.journal(
        "002", {{1, {2019, 3, 1}, "518300", "211000", "1.00", "ID", "", "", "", "123 45 678", "5"},
                {2, {2019, 3, 1}, "518300", "211000", "2.00", "ID", "", "", "", "12345678", "0"},
                {3, {2019, 3, 1}, "518300", "211000", "4.00", "ID", "", "", "", "", ""},
                {4, {2019, 3, 1}, "518300", "211000", "8.00", "ID", "", "", "", "87654321", "6"}});
    group(compute::FirmyICO);
    ASSERT_TRUE(run());
    EXPECT_EQ(amount("12345678", u"NakladyOB"), kc("3"));
    EXPECT_EQ(name("12345678"), "Alfa s.r.o.");
    EXPECT_EQ(name("87654321"), "Beta a.s.");
    compute::PripravitVysledky(data, settings);
    EXPECT_EQ(name(""), "[záznamy bez IČ]");

    // By address number, number "0" and a missing number both go to "", 2 + 4 = 6, and no "0"
    // group appears.
    group(compute::FirmyCislo);
    ASSERT_TRUE(run());
    EXPECT_EQ(amount("", u"NakladyOB"), kc("6")); // number 0 and no number
    EXPECT_EQ(name("5"), "Alfa s.r.o.");
    EXPECT_EQ(name("6"), "Beta a.s.");
    EXPECT_EQ(skupina("0"), ui::NoRecord);
    compute::PripravitVysledky(data, settings);
    EXPECT_EQ(name(""), "[záznamy bez vazby na adresář]");
}

// The 1 Jan to 10 Feb range clips the months to 15-31 Jan and 1-10 Feb. The 2.00 of 14 Jan lies
// before both periods and is the opening balance of each. The 4.00 at 0.75 of a day on 10 Feb
// still counts, and the 8.00 of 11 Feb does not.
TEST_F(Computation, DatePeriodsAreOnePassEachWithTheirOwnOpeningBalance) {
    agenda.journal("001", {{1, {2018, 12, 20}, "518300", "211000", "1.00"}});
    agenda.journal("002", {{1, {2019, 1, 14}, "518300", "211000", "2.00"},
                           // on the last day of the range, late in the evening
                           {2,
                            {2019, 2, 10},
                            "518300",
                            "211000",
                            "4.00",
                            "ID",
                            "",
                            "",
                            "",
                            "",
                            "",
                            false,
                            false,
                            0.75},
                           {3, {2019, 2, 11}, "518300", "211000", "8.00"}});
    dates({2019, 1, 15}, {2019, 2, 10});
    group(compute::Mesice);
    ASSERT_TRUE(run());
    EXPECT_EQ(keys(), (QStringList{"2019/01", "2019/02"}));
    EXPECT_EQ(name("2019/01"), "od 15.01.2019 do 31.01.2019");
    EXPECT_EQ(name("2019/02"), "od 01.02.2019 do 10.02.2019");
    // 2018 does not overlap the range and is not read at all.
    EXPECT_EQ(obrat("2019/01", "518300").psmd, kc("2"));
    EXPECT_EQ(obrat("2019/01", "518300").omd, Currency());
    EXPECT_EQ(obrat("2019/02", "518300").psmd, kc("2"));
    EXPECT_EQ(obrat("2019/02", "518300").omd, kc("4"));
    EXPECT_EQ(data.SoucetNakladyOB, kc("4"));
}

// The first onProcessEvents callback sets Preruseno, so run() returns false. The panel shows "|"
// and the partly filled tables stay as they are.
TEST_F(Computation, AnInterruptEndsTheRunAsFailed) {
    std::vector<Radek> lines;
    for (int i = 1; i <= 450; ++i) {
        lines.push_back({i, {2019, 3, 1}, "518300", "211000", "1.00"});
    }
    agenda.journal("002", lines);
    int calls = 0;
    prompts.onProcessEvents = [&](int) {
        ++calls;
        data.Preruseno = true;
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(progress.panel(), "|");
    // Stopped right after the 200th step: the accounts 211000, 501100 and
    // 518300 before it, then 198 lines of 518300.
    EXPECT_EQ(obrat("", "518300").omd, kc("198"));
    EXPECT_EQ(data.mtSkupiny.recordCount(), 1);

    // Clearing the flag and the callback lets the next run finish. Its 450 shows that the 198 from
    // the stopped run were not carried over.
    data.Preruseno = false;
    prompts.onProcessEvents = nullptr;
    ASSERT_TRUE(run());
    EXPECT_EQ(obrat("", "518300").omd, kc("450"));
    EXPECT_EQ(progress.stav(), "Sumace skupin... [prosím čekejte]");
}

// The order code list exists, but without UCDENIK.DAT the run ends with one error naming the full
// path.
TEST_F(Computation, TableFailuresEndTheRunWithTheirMessage) {
    agenda.codes("002", "ZAKAZKY", {{"A", "A"}});
    QFile::remove(agenda.yearFolder("002") + "UCDENIK.DAT");
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, app::MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].text,
              "Nastala chyba při otevírání databáze " + agenda.yearFolder("002") + "UCDENIK.DAT");

    // An agenda without year folders.
    prompts.messages.clear();
    QDir(agenda.yearFolder("001")).removeRecursively();
    QDir(agenda.yearFolder("002")).removeRecursively();
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Chyba: vybraná agenda neobsahuje žádný účetní rok.");
}

// Two runs in a row still give one group, one row and a total of 1, and the group ID starts again
// at 1. Every run empties its tables first.
TEST_F(Computation, ANewRunStartsFromEmptyTables) {
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "211000", "1.00", "ID", "A"}});
    group(compute::Zakazky);
    ASSERT_TRUE(run());
    ASSERT_TRUE(run());
    EXPECT_EQ(data.mtSkupiny.recordCount(), 1);
    EXPECT_EQ(data.mtObraty.recordCount(), 1);
    EXPECT_EQ(amount("A", u"NakladyOB"), kc("1"));
    EXPECT_EQ(data.SoucetNakladyOB, kc("1"));
    EXPECT_EQ(data.mtSkupiny.intAt(skupina("A"), data.mtSkupiny.fieldIndex(u"ID")), 1);
}

} // namespace

namespace {

// The window Jan to Apr is split into months. No line falls on or before January, so no 2019/01
// group exists and 2019/02 gets ID 1. April's opening is 5 + 7 = 12, and the May line is outside.
// Both walking modes must agree.
TEST_F(Computation, PeriodsBeforeTheFirstLineHaveNoGroup) {
    agenda.journal("002", {{1, {2019, 2, 1}, "518300", "701000", "5.00", "XP"},
                           {2, {2019, 3, 10}, "518300", "211000", "7.00"},
                           {3, {2019, 5, 10}, "518300", "211000", "9.00"}});
    dates({2019, 1, 1}, {2019, 4, 30});
    group(compute::Mesice);
    for (const bool periodByPeriod : {false, true}) {
        compute::TVypocet vypocet(data, settings, progress);
        vypocet.setPruchodPoObdobich(periodByPeriod);
        ASSERT_TRUE(vypocet.Spustit());
        EXPECT_EQ(keys(), (QStringList{"2019/02", "2019/03", "2019/04"})) << periodByPeriod;
        EXPECT_EQ(data.mtSkupiny.intAt(skupina("2019/02"), data.mtSkupiny.fieldIndex(u"ID")), 1);
        EXPECT_FALSE(obrat("2019/01", "518300").exists);
        EXPECT_EQ(obrat("2019/02", "518300").psmd, kc("5"));
        EXPECT_EQ(obrat("2019/03", "518300").omd, kc("7"));
        EXPECT_EQ(obrat("2019/04", "518300").psmd, kc("12"));
        EXPECT_EQ(data.SoucetNakladyOB, kc("7"));
    }
}

} // namespace

namespace {

using test::zeroPages;

// Damage of the journal or the chart ends the run with a message that names
// the file; a statement with lines missing never comes out as a success.
TEST_F(Computation, ADamagedTableFailsTheRunInsteadOfShorteningIt) {
    // Odd i goes to 518300 and even i to 501100, each 10.00, so costs total 4000 * 10 = 40000.
    // Dates spread over all months, days 1-28. Orders run Z0-Z49, but without grouping everything
    // lands under "".
    std::vector<Radek> lines;
    for (int i = 1; i <= 4000; ++i) {
        lines.push_back({i, {2019, 1 + i % 12, 1 + i % 28}, i % 2 ? "518300" : "501100", "602100",
                         "10.00", "ID", QStringLiteral("Z%1").arg(i % 50)});
    }
    agenda.journal("002", lines);
    ASSERT_TRUE(run());
    ASSERT_EQ(amount("", u"NakladyOB"), kc("40000"));

    for (const char* table : {"UCDENIK", "UCOSNOVA"}) {
        SCOPED_TRACE(table);
        const QString file = agenda.yearFolder("002") + QLatin1String(table) + ".DAT";
        // The whole file is kept in memory so it can be written back after the damaged run. The
        // next table and the final run then start from an intact agenda.
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Page count for a 4096-byte page size, taken from the file length.
        const int pages = int(before.size() / 4096);
        // Everything but the schema page: whatever the run reads next fails.
        zeroPages(file, 1, pages);
        prompts.messages.clear();
        EXPECT_FALSE(run());
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, app::MessageKind::Error);
        EXPECT_TRUE(prompts.messages[0].text.contains(QLatin1String(table) + ".DAT"))
            << prompts.messages[0].text.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Succeeds only because both files were restored, which shows the failures came from the
    // damage.
    ASSERT_TRUE(run());
}

// A second chart entry for 518300 does not double its 100. It does add one problem naming the
// account, and the run still succeeds.
TEST_F(Computation, AnAccountListedTwiceInTheChartCountsOnce) {
    agenda.accounts("002", {{"518300", "Cestovné (znovu)", 3}});
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "602100", "100.00"}});
    ASSERT_TRUE(run());
    EXPECT_EQ(obrat("", "518300").omd, kc("100"));
    EXPECT_EQ(obrat("", "602100").od, kc("100"));
    EXPECT_EQ(amount("", u"NakladyOB"), kc("100"));
    EXPECT_TRUE(data.ChybovyStav);
    ASSERT_EQ(problems().size(), 1);
    EXPECT_TRUE(problems()[0].contains("518300")) << problems()[0].toStdString();
    EXPECT_TRUE(problems()[0].contains("vícekrát"));
}

// Eleven lines of 90 000 000 000 000.00 sum to 990 000 000 000 000.00. The run fails with a single
// message containing "rozsah".
TEST_F(Computation, AmountsBeyondTheRangeFailTheRun) {
    std::vector<Radek> lines;
    for (int i = 1; i <= 11; ++i) {
        lines.push_back({i, {2019, 3, 1}, "518300", "211000", "90000000000000.00"});
    }
    agenda.journal("002", lines);
    EXPECT_FALSE(run());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains("rozsah")) << prompts.messages[0].text.toStdString();
}

} // namespace
