/*
 * Tests the loader that lists the journal lines behind one report line into data.mtDenik and sums
 * their debit and credit sides. It is checked on hand-written journals and on random ones. The
 * Movements fixture builds a fixture agenda attached to year "002" with two firm addresses. Each
 * test writes a journal, calls run() for the computation and then loads the movements with fresh
 * TNacitaniPohybu objects, so the loads see the results of the latest run. The random test checks
 * every report key of every group against the sums of the turnover table, mtObraty, that the same
 * run filled.
 */
#include "../compute/agenda_fixture.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "views/movements.h"
#include "views/report_lines.h"

#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

// Declared inside the Qt namespace so that gtest finds it by argument-dependent lookup and prints
// QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// Dereferences the parse result directly, so it is only given literal amounts that parse.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Trailing x's of a subtotal key, in either case, become a single "*" after the kept digits. For
// example, "5183xx" gives "5183*". A key of all x's, or an empty one, gives an empty mask, and a
// full account number stays as it is.
TEST(MaskaUctu, SubtotalKeysBecomePrefixes) {
    const std::pair<const char*, const char*> cases[] = {
        {"518xxx", "518*"}, {"5xxxxx", "5*"},     {"51xxxx", "51*"},  {"xxxxxx", ""},
        {"", ""},           {"518300", "518300"}, {"518XXX", "518*"}, {"5183xx", "5183*"},
    };
    // Each failure names the input key.
    for (const auto& [ucet, maska] : cases) {
        EXPECT_EQ(views::MaskaUctu(QString::fromLatin1(ucet)), QString::fromLatin1(maska)) << ucet;
    }
}

// A run of the computation on a fixture agenda, then the movements of its lines.
class Movements : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    compute::TNastaveniBehu settings;
    // Built on the same scripted prompts, so progress and error texts of a run land where the
    // tests read them.
    compute::TPrubehVyzvy progress{prompts};

    void SetUp() override {
        agenda.standardYears();
        agenda.attach(data, "002");
        agenda.addresses({{5, "11111111", "Alfa s.r.o."}, {6, "22222222", "Beta a.s."}});
    }

    // Builds a new computation on the current settings for each call, so a test can change
    // settings and run again.
    bool run() {
        compute::TVypocet vypocet(data, settings, progress);
        vypocet.setDotazNaChyby(false);
        return vypocet.Spustit();
    }

    // Turns on the date filter for the computation runs that follow.
    void dates(QDate od, QDate do_) {
        settings.DleDatumu = true;
        settings.DatumOd = od;
        settings.DatumDo = do_;
    }

    // Each call uses a new loader and returns its totals. If the load fails, the collected error
    // texts are printed, joined by '|'.
    views::TSouctyPohybu load(const QString& skupina, const QString& ucet, int typ) {
        views::TNacitaniPohybu n(data, settings);
        EXPECT_TRUE(n.Nacist(skupina, ucet, typ))
            << prompts.texts(app::MessageKind::Error).join(u'|').toStdString();
        return n.Soucty();
    }

    // The listed lines as "RokCislo/Cislo", in load order.
    QStringList lines() {
        QStringList out;
        ui::TMemTable& t = data.mtDenik;
        // Walks the table's view order, so the list shows the order in which the loader left the
        // lines.
        for (const ui::RecId id : t.viewIds()) {
            out << t.textAt(id, t.fieldIndex(u"RokCislo")) + u'/' +
                       t.valueAt(id, t.fieldIndex(u"Cislo")).toString();
        }
        return out;
    }
};

TEST_F(Movements, SharedPrefixPostingListedOnceAndCountedOnEachSideReached) {
    agenda.journal("002", {{1, {2019, 3, 1}, "518300", "518400", "100"},
                           {2, {2019, 3, 2}, "518300", "211000", "40"}});
    ASSERT_TRUE(run());

    views::TSouctyPohybu s = load("", "518xxx", 1);
    EXPECT_EQ(lines(), (QStringList{"002/1", "002/2"}));
    EXPECT_EQ(s.md, kc("140"));
    EXPECT_EQ(s.d, kc("100"));

    s = load("", "518300", 1);
    EXPECT_EQ(lines(), (QStringList{"002/1", "002/2"}));
    EXPECT_EQ(s.md, kc("140"));
    EXPECT_EQ(s.d, Currency());
}

TEST_F(Movements, OpeningBalancesUndatedAndTransferLines) {
    agenda.journal("002", {{1, {2019, 1, 1}, "501100", "701000", "10", "XP"},
                           {2, {}, "501100", "211000", "20"},
                           {3, {2019, 12, 31}, "701000", "501100", "30", "XZ"},
                           {4,
                            {2019, 12, 31},
                            "501100",
                            "211000",
                            "40",
                            "ID",
                            {},
                            {},
                            {},
                            {},
                            {},
                            false,
                            false,
                            0.75}});
    ASSERT_TRUE(run());
    load("", "501100", 1);
    EXPECT_EQ(lines(), QStringList{"002/4"}); // the day's last hours included

    settings.IgnorovatPrevod = false;
    ASSERT_TRUE(run());
    const views::TSouctyPohybu s = load("", "501100", 1);
    EXPECT_EQ(lines(), (QStringList{"002/4", "002/3"}));
    EXPECT_EQ(s.md, kc("40"));
    EXPECT_EQ(s.d, kc("30"));
}

TEST_F(Movements, ResultLineReadsCostsAndRevenues) {
    agenda.journal("002", {{1, {2019, 2, 1}, "501100", "211000", "10"},
                           {2, {2019, 2, 1}, "211000", "602100", "25"}});
    ASSERT_TRUE(run());
    const views::TSouctyPohybu s = load("", "", 3);
    EXPECT_EQ(lines(), (QStringList{"002/1", "002/2"}));
    EXPECT_EQ(s.md, kc("10"));
    EXPECT_EQ(s.d, kc("25"));
    load("", "xxxxxx", 2);
    EXPECT_EQ(lines(), QStringList{"002/2"});
}

TEST_F(Movements, FirmsByNumberAndByCompanyNumber) {
    agenda.journal(
        "002", {{1, {2019, 2, 1}, "501100", "211000", "10", "ID", {}, {}, {}, {}, "0"},
                {2, {2019, 2, 2}, "501100", "211000", "20", "ID", {}, {}, {}, {}, ""},
                {3, {2019, 2, 3}, "501100", "211000", "30", "ID", {}, {}, {}, "111 111 11", "5"},
                {4, {2019, 2, 4}, "501100", "211000", "40", "ID", {}, {}, {}, "11111111", "6"}});
    settings.Seskupit = true;
    settings.SeskupitDle = compute::FirmyCislo;
    ASSERT_TRUE(run());
    EXPECT_EQ(load("", "501100", 1).md, kc("30"));
    EXPECT_EQ(lines(), (QStringList{"002/1", "002/2"}));
    load("5", "501100", 1);
    EXPECT_EQ(lines(), QStringList{"002/3"});
    EXPECT_EQ(data.mtDenik.value(u"Adresa").toString(), QStringLiteral("Alfa s.r.o."));

    // The IČ with blanks belongs to its group as the grouping formed it.
    settings.SeskupitDle = compute::FirmyICO;
    ASSERT_TRUE(run());
    EXPECT_EQ(load("11111111", "501100", 1).md, kc("70"));
    EXPECT_EQ(lines(), (QStringList{"002/3", "002/4"}));
}

// The date window spans the end of 2018 and the start of 2019, so both year folders contribute.
// Lines are told apart by their year prefix, "001/" or "002/".
TEST_F(Movements, PeriodOverTwoYearsKeepsEqualRecordNumbersApart) {
    agenda.journal("001", {{7, {2018, 11, 5}, "501100", "211000", "10"}});
    agenda.journal("002", {{8, {2019, 1, 5}, "501100", "211000", "20"}});
    dates({2018, 6, 1}, {2019, 6, 30});
    ASSERT_TRUE(run());
    const views::TSouctyPohybu s = load("", "501100", 1);
    EXPECT_EQ(lines(), (QStringList{"001/7", "002/8"})); // both are record 1 of their year
    EXPECT_EQ(s.md, kc("30"));
}

TEST_F(Movements, RevenueAccountUnderCostPrefixAndChartExclusionsStayOut) {
    // 518900 is a revenue account in both years; 518400 is a balance-sheet
    // account in 2020's chart and a cost account in 2021's.
    const std::vector<test::Ucet> osnova2018 = {
        {"518300", "Nájemné", 3}, {"518400", "Služby IT", 0, 0, 1}, {"518900", "Výnos pod 518", 4}};
    const std::vector<test::Ucet> osnova2019 = {
        {"518300", "Nájemné", 3}, {"518400", "Služby IT", 3}, {"518900", "Výnos pod 518", 4}};
    agenda.addYear("003", "2020", {2020, 1, 1}, {2020, 12, 31});
    agenda.addYear("004", "2021", {2021, 1, 1}, {2021, 12, 31});
    agenda.accounts("003", osnova2018);
    agenda.accounts("004", osnova2019);
    agenda.journal("003", {{1, {2020, 12, 1}, "518400", "211000", "10"},
                           {2, {2020, 12, 2}, "211000", "518900", "15"}});
    agenda.journal("004", {{3, {2021, 1, 1}, "518400", "211000", "20"},
                           {4, {2021, 1, 2}, "518300", "518900", "30"}});
    dates({2020, 1, 1}, {2021, 12, 31});
    ASSERT_TRUE(run());
    const views::TSouctyPohybu s = load("", "518xxx", 1);
    EXPECT_EQ(lines(), (QStringList{"004/4", "004/3"}));
    EXPECT_EQ(s.md, kc("50"));
    EXPECT_EQ(s.d, Currency());
    EXPECT_EQ(load("", "518xxx", 2).d, kc("45"));
}

// The journal file is removed after the run, so only the load hits it. The load reports exactly
// one open error and hides the working indicator afterwards.
TEST_F(Movements, MissingJournalEndsTheLoadWithItsMessage) {
    ASSERT_TRUE(run());
    QFile::remove(agenda.yearFolder("002") + "UCDENIK.DAT");
    views::TNacitaniPohybu n(data, settings);
    EXPECT_FALSE(n.Nacist("", "501100", 1));
    ASSERT_EQ(prompts.texts(app::MessageKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(app::MessageKind::Error)[0].startsWith(
        "Nastala chyba při otevírání databáze "));
    EXPECT_FALSE(prompts.workingVisible);
}

// 450 lines are loaded. The event hook calls whatever interrupt callback is set the first time
// events are processed. The load then ends with false and no message, and mtDenik keeps the 200
// lines read up to that point.
TEST_F(Movements, InterruptEndsTheLoadSilently) {
    std::vector<test::Radek> radky;
    for (int i = 1; i <= 450; ++i) {
        radky.push_back({i, {2019, 5, 1}, "501100", "211000", "1"});
    }
    agenda.journal("002", radky);
    ASSERT_TRUE(run());
    prompts.onProcessEvents = [this](int) {
        if (prompts.interrupt) {
            prompts.interrupt();
        }
    };
    views::TNacitaniPohybu n(data, settings);
    EXPECT_FALSE(n.Nacist("", "501100", 1));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_EQ(data.mtDenik.totalCount(), 200);
}

// --- the movements against the computation, on random journals ---------------

struct Nahoda {
    // A fixed seed makes every random agenda reproducible, so a failure can be reported by seed
    // alone.
    QRandomGenerator g;
    explicit Nahoda(quint32 seed) : g(seed) {}
    // Returns a value from 0 up to max - 1. p(percent) is true for percent out of 100 draws, and z
    // picks one element of the vector.
    int n(int max) { return int(g.bounded(max)); }
    bool p(int percent) { return n(100) < percent; }
    template <typename T> const T& z(const std::vector<T>& v) {
        return v[std::size_t(n(int(v.size())))];
    }
};

// Every line the report shows of every group: the movements' totals equal the
// line's turnovers on each side.
void porovnatSestavu(app::THlavniData& data, app::ScriptedPrompts& prompts,
                     const compute::TNastaveniBehu& settings, const std::string& popis) {
    // Turnover rows of the computation, which are the expected side of the comparison.
    ui::TMemTable& obraty = data.mtObraty;
    const int fZkratka = obraty.fieldIndex(u"Zkratka");
    const int fUcet = obraty.fieldIndex(u"Ucet");
    const int fMD = obraty.fieldIndex(u"ObratMD");
    const int fD = obraty.fieldIndex(u"ObratD");
    const int fNakl = obraty.fieldIndex(u"Nakladovy");
    ui::TMemTable& skupiny = data.mtSkupiny;
    int porovnano = 0;
    for (const ui::RecId g : std::vector<ui::RecId>(skupiny.viewIds())) {
        const QString skupina = skupiny.textAt(g, skupiny.fieldIndex(u"Zkratka"));
        // Expected sums per report line key (account, subtotal, section, result).
        std::map<std::pair<QString, int>, std::pair<Currency, Currency>> ocekavane;
        for (const ui::RecId r :
             obraty.findAll(obraty.indexNumber(u"Zkratka"), std::vector<host::Variant>{skupina})) {
            // The index lookup must only return rows whose Zkratka equals the group, ignoring
            // case.
            ASSERT_EQ(obraty.textAt(r, fZkratka).compare(skupina, Qt::CaseInsensitive), 0);
            const QString ucet = obraty.textAt(r, fUcet);
            const int typ = obraty.boolAt(r, fNakl) ? 1 : 2;
            // Each turnover row adds its sides to five keys: its own account, the two subtotal
            // keys from KlicSouctu at levels 3 and 1, the section key "xxxxxx" of its type, and
            // the empty key of the result line with type 3. For example, a cost row on 518300
            // feeds ("518300",1), two subtotal keys with type 1, ("xxxxxx",1) and ("",3).
            for (const auto& klic :
                 {std::pair{ucet, typ}, std::pair{views::KlicSouctu(ucet, 3), typ},
                  std::pair{views::KlicSouctu(ucet, 1), typ},
                  std::pair{QStringLiteral("xxxxxx"), typ}, std::pair{QString(), 3}}) {
                ocekavane[klic].first += obraty.currencyAt(r, fMD);
                ocekavane[klic].second += obraty.currencyAt(r, fD);
            }
        }
        // Each expected key gets its own load, and both of its totals must match the summed
        // turnovers.
        for (const auto& [klic, castky] : ocekavane) {
            views::TNacitaniPohybu n(data, settings);
            ASSERT_TRUE(n.Nacist(skupina, klic.first, klic.second))
                << popis << prompts.texts(app::MessageKind::Error).join(u'|').toStdString();
            EXPECT_EQ(n.Soucty().md, castky.first)
                << popis << " skupina " << skupina.toStdString() << " účet "
                << klic.first.toStdString() << " typ " << klic.second;
            EXPECT_EQ(n.Soucty().d, castky.second)
                << popis << " skupina " << skupina.toStdString() << " účet "
                << klic.first.toStdString() << " typ " << klic.second;
            // Every line is listed once.
            QSet<QString> videne;
            ui::TMemTable& d = data.mtDenik;
            for (const ui::RecId id : d.viewIds()) {
                const QString k = d.textAt(id, d.fieldIndex(u"RokCislo")) + u'/' +
                                  d.valueAt(id, d.fieldIndex(u"Cislo")).toString();
                EXPECT_FALSE(videne.contains(k)) << popis << " " << k.toStdString();
                videne.insert(k);
                // No listed line may come from source XP in any case, nor carry a zero date.
                EXPECT_NE(d.textAt(id, d.fieldIndex(u"Zdroj")).toUpper(), QStringLiteral("XP"));
                EXPECT_NE(d.valueAt(id, d.fieldIndex(u"Datum")).toDate(), 0.0);
            }
            ++porovnano;
        }
    }
    // Fails the test if no group produced a single report key to compare.
    EXPECT_GT(porovnano, 0) << popis;
}

// 16 seeds each build a two-year agenda with random charts and journals. The lists mix case,
// blanks in company numbers and duplicate sources, so ID is drawn more often than the other
// sources.
TEST(MovementsRandom, TotalsEqualTheLinesTurnovers) {
    const std::vector<QString> ucty = {"501100", "518300", "518400", "518900",
                                       "521000", "602100", "604000", "211000"};
    const std::vector<QString> kody = {"", "a1", "A1", "b2", "B2", "c3"};
    const std::vector<QString> ica = {"", "12345678", "1234 5678", " 12345678", "87654321"};
    const std::vector<QString> adresy = {"", "0", "5", "6", "7"};
    const std::vector<QString> zdroje = {"ID", "ID", "ID", "FV", "XP", "XZ", "xz", "xp"};

    for (quint32 seed = 1; seed <= 16; ++seed) {
        Nahoda r(seed);
        test::TestAgenda agenda;
        agenda.addYear("001", "2018", {2018, 1, 1}, {2018, 12, 31});
        agenda.addYear("002", "2019", {2019, 1, 1}, {2019, 12, 31});
        for (const QString rok : {"001", "002"}) {
            // Charts that differ by year: kinds, types, tax flags, a duplicate.
            std::vector<test::Ucet> osnova;
            for (const QString& u : ucty) {
                // Starts from 3 for accounts beginning with 5 and 4 otherwise, then applies the
                // overrides below. 518900 always gets 4, 211000 always gets kind 1, and a few
                // accounts get kind 1 or type 0 at random.
                test::Ucet a{u, "Účet " + u, u.startsWith(u'5') ? 3 : 4, r.p(30) ? 4 : 3, 2};
                if (u == "518900") {
                    a.typ = 4; // a revenue account under a cost prefix
                }
                if (u == "211000" || r.p(8)) {
                    a.druh = 1;
                }
                if (r.p(5)) {
                    a.typ = 0;
                }
                osnova.push_back(a);
            }
            // In 30% of charts a second entry for 518300 is appended.
            if (r.p(30)) {
                osnova.push_back({"518300", "Podruhé", 4, 3, 2});
            }
            agenda.accounts(rok, osnova);
            std::vector<test::Radek> radky;
            const int rokCislo = rok == "001" ? 2018 : 2019;
            // 120 lines per year. About 4% have no date, and 30% carry time 0.99. Debit and credit
            // accounts are drawn independently and may be equal.
            for (int i = 1; i <= 120; ++i) {
                test::Radek l;
                l.cislo = i;
                if (!r.p(4)) {
                    l.datum = QDate(rokCislo, 1, 1).addDays(r.n(365));
                }
                l.cas = r.p(30) ? 0.99 : 0.0;
                l.md = r.z(ucty);
                l.d = r.z(ucty);
                if (r.p(10)) {
                    l.md = l.md.toLower(); // keys compare without regard to case
                }
                // Gives amounts from -10000.5 up to 89999.5, so negative amounts occur as well.
                l.castka = QString::number(r.n(100000) - 10000) + ".5";
                l.zdroj = r.z(zdroje);
                l.zakazka = r.z(kody);
                l.stred = r.z(kody);
                l.cinnost = r.z(kody);
                l.ico = r.z(ica);
                l.adCislo = r.z(adresy);
                l.del = r.p(3);
                l.free = r.p(3);
                radky.push_back(l);
            }
            agenda.journal(rok, radky);
        }
        agenda.addresses({{5, "12345678", "Alfa"}, {6, "87654321", "Beta"}});

        app::ScriptedPrompts prompts;
        app::THlavniData data{prompts, test::czechFormats()};
        agenda.attach(data, "002");
        compute::TNastaveniBehu s;
        // Every group kind and the report that is not split.
        s.Seskupit = seed % 10 != 9;
        s.SeskupitDle = int(seed % 10) % compute::kPocetDruhu;
        // In 60% of runs a date window starts within 500 days of 2018-01-01 and lasts up to 399
        // days, so it can cross the year boundary or fall past both years.
        if (r.p(60)) {
            s.DleDatumu = true;
            s.DatumOd = QDate(2018, 1, 1).addDays(r.n(500));
            s.DatumDo = s.DatumOd.addDays(r.n(400));
        }
        s.IgnorovatPrevod = r.p(50);
        s.UctyOvlDan = !r.p(15);
        s.UctyNEOvlDan = !r.p(15);
        // Each filter is turned on in some runs, with its final flag drawn at random.
        if (r.p(25)) {
            s.Zakazky = {true, "a1;b2;", r.p(50)};
        }
        if (r.p(20)) {
            s.Strediska = {true, ";", r.p(50)};
        }
        if (r.p(20)) {
            s.Cinnosti = {true, "C3;", r.p(50)};
        }
        if (r.p(20)) {
            s.Ucty = {true, "518300;518900;602100;", r.p(50)};
        }
        compute::TPrubehVyzvy progress{prompts};
        compute::TVypocet vypocet(data, s, progress);
        vypocet.setDotazNaChyby(false);
        ASSERT_TRUE(vypocet.Spustit()) << "seed " << seed;
        porovnatSestavu(data, prompts, s,
                        "seed " + std::to_string(seed) + " druh " +
                            std::to_string(s.DruhSkupiny()) + ": ");
        // Stops at the first failing seed so one fault does not repeat itself over the remaining
        // seeds.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

} // namespace
