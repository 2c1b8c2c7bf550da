/*
 * Tests the group detail view: the share and formatting helpers, the word forms and register pages
 * chosen by grouping, the detail window's labels and gauges, and the loading of a register page
 * from year tables. The GroupDetail fixture attaches year "002" of a test agenda to the main data
 * before each test. Results are read back through widgets found by object name. Dialogs and
 * messages are observed through scripted prompts. A descriptor count under /proc checks that each
 * table read by the window is closed again.
 */
#include "group_fixture.h"
#include "host/day_date.h"
#include "host/host_schema.h"
#include "host/host_table.h"
#include "support/test_application.h"
#include "ui/rar_bar.h"
#include "views/group_detail.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>

using namespace arvelo;

namespace {

// Only references the shared QApplication test instance so widgets can be built; nothing reads the
// pointer, hence maybe_unused.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// The parse result is dereferenced unchecked, so every literal passed here must be valid decimal
// text.
Currency K(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The first three values are the group's own costs, revenues and result; the last three are the
// totals over the whole report that the shares are taken against.
views::TDetailSkupiny detail(const char* naklady, const char* vynosy, const char* hv,
                             const char* sn, const char* sv, const char* sh) {
    views::TDetailSkupiny d;
    d.Zkratka = "Z1";
    d.Nazev = "Alfa";
    d.NakladyOB = K(naklady);
    d.VynosyOB = K(vynosy);
    d.HospVysl = K(hv);
    d.ProcentZisk = K("12.5");
    d.SoucetNakladyOB = K(sn);
    d.SoucetVynosyOB = K(sv);
    d.SoucetHospVysl = K(sh);
    return d;
}

// Linux only: compares each descriptor's symlink target with the file's canonical path, so every
// open handle on the file counts once.
int otevrenychSouboru(const QString& soubor) {
    int n = 0;
    const QString cil = QFileInfo(soubor).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget() == cil) {
            ++n;
        }
    }
    return n;
}

// Each share is own value / report total * 100 at four decimals, e.g. 1000/4000 gives 25.0000 and
// 2/3 gives 66.6667. A zero total gives 0.0000 instead of failing. The profit share is shown only
// when neither the group's nor the report's result is negative (500 total but -700 own gives
// false; 0 and 0 gives true with 0.0000).
TEST(GroupDetailShares, CurrencySharesRoundedToFourDecimals) {
    struct Case {
        const char* name;
        views::TDetailSkupiny d;
        const char* naklady;
        const char* vynosy;
        bool sZiskem;
        const char* zisk;
    };
    const Case cases[] = {
        {"a quarter of the costs", detail("1000", "300", "-700", "4000", "1000", "500"), "25.0000",
         "30.0000", false, "0.0000"},
        {"profit of a profitable report", detail("100", "400", "300", "300", "1200", "900"),
         "33.3333", "33.3333", true, "33.3333"},
        {"no revenues in the report", detail("100", "0", "-100", "400", "0", "-400"), "25.0000",
         "0.0000", false, "0.0000"},
        {"a profit of a loss-making report", detail("100", "400", "300", "1000", "500", "-500"),
         "10.0000", "80.0000", false, "0.0000"},
        {"a result of 0 in a report of 0", detail("100", "100", "0", "200", "200", "0"), "50.0000",
         "50.0000", true, "0.0000"},
        {"thirds to four decimals", detail("1", "2", "1", "3", "3", "3"), "33.3333", "66.6667",
         true, "33.3333"},
    };
    for (const Case& c : cases) {
        const views::TPodilySkupiny p = views::SpocitatPodily(c.d);
        EXPECT_EQ(p.naklady.toPlainString(), c.naklady) << c.name;
        EXPECT_EQ(p.vynosy.toPlainString(), c.vynosy) << c.name;
        EXPECT_EQ(p.sZiskem, c.sZiskem) << c.name;
        EXPECT_EQ(p.zisk.toPlainString(), c.zisk) << c.name;
    }
    // Display text has two decimals, a Czech thousands separator and '%' with no space. The gauge
    // value drops the fraction, so 25.9999 gives 25, and -0.5 gives 0.
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    EXPECT_EQ(views::TextPodilu(K("25"), cs), "25,00%");
    EXPECT_EQ(views::TextPodilu(K("1234.5678"), cs), "1 234,57%");
    EXPECT_EQ(views::TextPodilu(K("-3.5"), cs), "-3,50%");
    EXPECT_EQ(views::ProgressPodilu(K("25.9999")), 25);
    EXPECT_EQ(views::ProgressPodilu(K("-0.5")), 0);
}

// A is the genitive singular ("Detail zakázky"), B the genitive plural, C the dative plural and D
// the accusative singular. Only groupings 0 to 2 have a register table; 7 and 8 share the same
// forms.
TEST(GroupDetailShares, WordsAndRegistersByGrouping) {
    struct Case {
        int druh;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        const char* registr;
        views::TStrankaRegistru stranka;
    };
    using S = views::TStrankaRegistru;
    const Case cases[] = {
        {0, "zakázky", "zakázek", "zakázkám", "zakázku", "ZAKAZKY", S::Zakazka},
        {1, "střediska", "středisek", "střediskům", "středisko", "SZSTRED", S::Poznamka},
        {2, "činnosti", "činností", "činnostem", "činnost", "SZCINN", S::Poznamka},
        {3, "měsíce", "měsíců", "měsícům", "měsíc", "", S::Prazdna},
        {4, "čtvrtletí", "čtvrtletí", "čtvrtletím", "čtvrtletí", "", S::Prazdna},
        {5, "pololetí", "pololetí", "pololetím", "pololetí", "", S::Prazdna},
        {6, "roku", "roků", "rokům", "rok", "", S::Prazdna},
        {7, "firmy", "firem", "firmám", "firmu", "", S::Prazdna},
        {8, "firmy", "firem", "firmám", "firmu", "", S::Prazdna},
    };
    for (const Case& c : cases) {
        const views::TTvaryDetailu t = views::TvaryDetailu(c.druh);
        EXPECT_EQ(t.A, QString::fromUtf8(c.a)) << c.druh;
        EXPECT_EQ(t.B, QString::fromUtf8(c.b)) << c.druh;
        EXPECT_EQ(t.C, QString::fromUtf8(c.c)) << c.druh;
        EXPECT_EQ(t.D, QString::fromUtf8(c.d)) << c.druh;
        EXPECT_EQ(t.registr, QString::fromUtf8(c.registr)) << c.druh;
        EXPECT_EQ(t.stranka, c.stranka) << c.druh;
    }
    // Unknown or empty status codes map to empty text.
    EXPECT_EQ(views::TextStavuZakazky("P"), "plánovaná");
    EXPECT_EQ(views::TextStavuZakazky("S"), "zahájená");
    EXPECT_EQ(views::TextStavuZakazky("K"), "předaná");
    EXPECT_EQ(views::TextStavuZakazky("Z"), "uzavřená");
    EXPECT_EQ(views::TextStavuZakazky("X"), "");
    EXPECT_EQ(views::TextStavuZakazky(""), "");
}

// Each test gets its own agenda and scripted prompts, so messages and dialog runs start empty.
class GroupDetail : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    app::ScriptedPrompts prompts;
    // data takes prompts at construction, so prompts must stay declared before it.
    app::THlavniData data{prompts, test::czechFormats()};

    void SetUp() override {
        agenda.standardYears();
        agenda.attach(data, "002");
    }
    // The path has no extension; callers append ".DAT" where they mean the file itself.
    QString zakazky() const { return agenda.yearFolder("002") + "ZAKAZKY"; }

    // Writes one complete order record Z1. DatPred is 0.0 so that an unset handover date can be
    // checked as empty text. The table is closed so later descriptor counts see only handles held
    // by the window.
    void zakazka() {
        auto t = host::TBFTable::create();
        ASSERT_EQ(t->Open(zakazky()), host::result::Ok);
        t->Append();
        const std::pair<const char*, host::Variant> pole[] = {
            {"Zkrat", QStringLiteral("Z1")},
            {"Nazev", QStringLiteral("Alfa")},
            {"CObjednavk", QStringLiteral("OBJ-77")},
            {"StavZak", QStringLiteral("S")},
            {"DruhZak", QStringLiteral("Stavba")},
            {"OdpOs", QStringLiteral("Jan Novák")},
            {"DatPlZah", daydate::fromDate({2019, 2, 1})},
            {"DatZah", daydate::fromDate({2019, 2, 4})},
            {"DatPlPred", daydate::fromDate({2019, 11, 30})},
            {"DatPred", 0.0},
            {"Zaruka", true},
            {"ZarukaDo", daydate::fromDate({2021, 11, 30})},
            {"Hodnoceni", QStringLiteral("výborná")},
            {"Pozn", QStringLiteral("Most přes řeku")},
        };
        for (const auto& [n, v] : pole) {
            t->SetValue(QString::fromLatin1(n), v);
        }
        ASSERT_EQ(t->Post(), host::result::Ok);
        t->Close();
    }
    // A missing label fails the check but returns an empty string, so the test goes on instead of
    // dereferencing null.
    QString text(QWidget& w, const char* jmeno) {
        auto* l = w.findChild<QLabel*>(jmeno);
        EXPECT_NE(l, nullptr) << jmeno;
        return l ? l->text() : QString();
    }
};

// Uses the quarter-of-costs case: 1000 of 4000 costs and 300 of 1000 revenues, with a group loss
// of -700.
TEST_F(GroupDetail, TextsGaugesAndTheHiddenProfitGauge) {
    const views::TDetailSkupiny d = detail("1000", "300", "-700", "4000", "1000", "500");
    views::TfrmDetailTabulky w(data, d, 0);
    EXPECT_EQ(w.windowTitle(), "Detail");
    EXPECT_EQ(w.findChild<QLineEdit*>("edtZkratka")->text(), "Z1");
    EXPECT_TRUE(w.findChild<QLineEdit*>("edtZkratka")->isReadOnly());
    EXPECT_EQ(w.findChild<QLineEdit*>("edtNazev")->text(), "Alfa");
    EXPECT_EQ(text(w, "lblDetail"), "Detail zakázky");
    EXPECT_EQ(text(w, "lblSouhrn"), "Souhrn za zakázku Z1");
    EXPECT_EQ(text(w, "lblNakladyOB"), "1 000,00");
    EXPECT_EQ(text(w, "lblVynosyOB"), "300,00");
    EXPECT_EQ(text(w, "lblHospVysl"), "-700,00");
    EXPECT_EQ(text(w, "lblProcentZisk"), "12,50 %");
    EXPECT_EQ(text(w, "lblPodil"), "Podíl v % ve vztahu k ostatním zakázkám");
    EXPECT_EQ(text(w, "lblPodilProcentNaklady"), "25,00%");
    EXPECT_EQ(text(w, "lblPodilProcentVynosy"), "30,00%");
    EXPECT_EQ(text(w, "lblVeta"),
              "Náklady zakázky Z1 činí 25,00% a výnosy 30,00% ze všech zobrazených zakázek.");
    auto* naklady = w.findChild<ui::TRarBar*>("rbNaklady");
    EXPECT_EQ(naklady->Progress(), 25);
    EXPECT_EQ(naklady->Min(), 0);
    EXPECT_EQ(naklady->Max(), 100);
    EXPECT_FALSE(naklady->ShowPercentage());
    EXPECT_EQ(naklady->FilledSideColor1, QColor(204, 123, 125));
    // At 25 % the filled part is exactly a quarter of the gauge height.
    EXPECT_EQ(naklady->Naplneni().plnych, naklady->Naplneni().vyska / 4);
    EXPECT_EQ(w.findChild<ui::TRarBar*>("rbVynosy")->FilledSideColor2, QColor(136, 185, 70));
    // A loss: the profit gauge, its caption and its percentage are hidden.
    for (const char* jmeno : {"rbZisk", "lblPodilZisk", "lblPodilProcentZisk"}) {
        EXPECT_TRUE(w.findChild<QWidget*>(jmeno)->isHidden()) << jmeno;
    }
    EXPECT_FALSE(w.findChild<QWidget*>("rbNaklady")->isHidden());

    // A profit of a report at a loss: hidden too; a profit of a profitable one shown.
    views::TfrmDetailTabulky ztratova(data, detail("100", "400", "300", "1000", "500", "-500"), 0);
    EXPECT_TRUE(ztratova.findChild<QWidget*>("rbZisk")->isHidden());
    views::TfrmDetailTabulky ziskova(data, detail("100", "400", "300", "300", "1200", "900"), 0);
    EXPECT_FALSE(ziskova.findChild<QWidget*>("rbZisk")->isHidden());
    // 33.3333 % shows as gauge value 33 and text "33,33%".
    EXPECT_EQ(ziskova.findChild<ui::TRarBar*>("rbZisk")->Progress(), 33);
    EXPECT_EQ(ziskova.findChild<ui::TRarBar*>("rbZisk")->FilledColor, QColor(124, 117, 172));
    EXPECT_EQ(text(ziskova, "lblPodilProcentZisk"), "33,33%");

    // No revenues in the report: share 0, the gauge empty.
    views::TfrmDetailTabulky bezVynosu(data, detail("100", "0", "-100", "400", "0", "-400"), 0);
    // Revenue total 0 gives share 0, so no segment is filled.
    EXPECT_EQ(bezVynosu.findChild<ui::TRarBar*>("rbVynosy")->Naplneni().plnych, 0);
    EXPECT_EQ(text(bezVynosu, "lblPodilProcentVynosy"), "0,00%");
}

// An empty code is shown as "[ostatní]", and every sentence built from the code uses that text;
// the stored name is not used in its place.
TEST_F(GroupDetail, TheGroupWithoutACodeIsOstatni) {
    views::TDetailSkupiny d = detail("1", "1", "0", "2", "2", "0");
    d.Zkratka.clear();
    d.Nazev = "[záznamy bez střediska]";
    views::TfrmDetailTabulky w(data, d, 1);
    EXPECT_EQ(w.findChild<QLineEdit*>("edtZkratka")->text(), "[ostatní]");
    EXPECT_EQ(text(w, "lblDetail"), "Detail střediska");
    EXPECT_EQ(text(w, "lblSouhrn"), "Souhrn za středisko [ostatní]");
    EXPECT_TRUE(text(w, "lblVeta").startsWith("Náklady střediska [ostatní] činí 50,00%"));
    // Grouping 1 reads SZSTRED. With no matching record, loading still succeeds and the note stays
    // empty.
    EXPECT_TRUE(w.NacistStrankuRegistru());
    EXPECT_EQ(w.findChild<QStackedWidget*>("pcRegistr")->currentWidget()->objectName(),
              "tsPoznamka");
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("memPoznamka")->toPlainText(), "");
}

// The record is stored as "Z1" but looked up as "z1", so the lookup must ignore letter case.
TEST_F(GroupDetail, OrderPageFromTheRegisterIgnoringLetterCase) {
    zakazka();
    views::TDetailSkupiny d = detail("1", "1", "0", "2", "2", "0");
    d.Zkratka = "z1";
    views::TfrmDetailTabulky w(data, d, 0);
    ASSERT_TRUE(w.NacistStrankuRegistru());
    EXPECT_EQ(w.findChild<QStackedWidget*>("pcRegistr")->currentWidget()->objectName(),
              "tsZakazka");
    // Dates appear as dd.MM.yyyy, a 0.0 date as empty text and a true warranty as "ano".
    const std::pair<const char*, const char*> ocekavane[] = {
        {"lblObjednCislo", "OBJ-77"},
        {"lblStavZakazky", "zahájená"},
        {"lblDruhZakazky", "Stavba"},
        {"lblZodpovida", "Jan Novák"},
        {"lblPlanZahajeni", "01.02.2019"},
        {"lblZahajeni", "04.02.2019"},
        {"lblPlanPredani", "30.11.2019"},
        {"lblPredani", ""},
        {"lblZaruka", "ano"},
        {"lblDoDne", "30.11.2021"},
        {"lblHodnoceni", "výborná"},
    };
    for (const auto& [jmeno, hodnota] : ocekavane) {
        EXPECT_EQ(text(w, jmeno), QString::fromUtf8(hodnota)) << jmeno;
    }
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("memPoznamkaZakazky")->toPlainText(), "Most přes řeku");
    // The window must have closed the order table after reading it.
    EXPECT_EQ(otevrenychSouboru(zakazky() + ".DAT"), 0);
}

// An unknown code is not an error: the dialog still runs, no message appears, the fields stay
// empty and the note's placeholder names the missing code.
TEST_F(GroupDetail, MissingRecordLeavesTheFieldsEmptyAndShowsTheWindow) {
    zakazka();
    views::TDetailSkupiny d = detail("1", "1", "0", "2", "2", "0");
    d.Zkratka = "Z9";
    views::ZobrazitDetailSkupiny(data, d, 0);
    EXPECT_EQ(prompts.dialogsRun, (QStringList{"frmDetailTabulky"}));
    EXPECT_TRUE(prompts.messages.empty());
    views::TfrmDetailTabulky w(data, d, 0);
    ASSERT_TRUE(w.NacistStrankuRegistru());
    EXPECT_EQ(text(w, "lblObjednCislo"), "");
    EXPECT_EQ(text(w, "lblZaruka"), "");
    auto* pozn = w.findChild<QPlainTextEdit*>("memPoznamkaZakazky");
    EXPECT_EQ(pozn->toPlainText(), "");
    EXPECT_EQ(pozn->placeholderText(), "Zkratka Z9 v seznamu není.");
    EXPECT_EQ(otevrenychSouboru(zakazky() + ".DAT"), 0);
}

// The block ends the table's lifetime before the window reads the same file.
TEST_F(GroupDetail, CostCentreNoteAndNoRegisterForMonths) {
    agenda.codes("002", "SZSTRED", {{"S1", "Dílna"}});
    {
        auto t = host::TBFTable::create();
        ASSERT_EQ(t->Open(agenda.yearFolder("002") + "SZSTRED"), host::result::Ok);
        ASSERT_EQ(t->SetIndex("Zkrat"), host::result::Ok);
        ASSERT_EQ(t->Seek(host::Variant(QStringLiteral("S1"))), host::result::Found);
        t->SetValue("Pozn", QStringLiteral("Hala B"));
        ASSERT_EQ(t->Post(), host::result::Ok);
    }
    views::TDetailSkupiny d = detail("1", "1", "0", "2", "2", "0");
    d.Zkratka = "S1";
    views::TfrmDetailTabulky stredisko(data, d, 1);
    ASSERT_TRUE(stredisko.NacistStrankuRegistru());
    EXPECT_EQ(stredisko.findChild<QPlainTextEdit*>("memPoznamka")->toPlainText(), "Hala B");

    // Months have no register: even a missing year folder is no error.
    data.Kontext.AdresarRoku = "/nonexistent/ROK.009/";
    d.Zkratka = "2019/03";
    views::TfrmDetailTabulky mesic(data, d, 3);
    EXPECT_TRUE(mesic.NacistStrankuRegistru());
    EXPECT_EQ(mesic.findChild<QStackedWidget*>("pcRegistr")->currentWidget()->objectName(),
              "tsPrazdna");
    EXPECT_TRUE(prompts.messages.empty());
}

// Each case damages a fresh agenda's order table, then expects exactly one error naming the table
// path and no dialog.
TEST_F(GroupDetail, UnusableRegisterShowsTheErrorAndNoWindow) {
    struct Case {
        const char* name;
        // A failing ASSERT inside this void lambda returns only from the lambda, not from the
        // test.
        std::function<void(const QString&)> poskodit;
        const char* zprava;
    };
    const Case cases[] = {
        {"missing table", [](const QString& t) { QFile::remove(t + ".DAT"); },
         "Nastala chyba při otevírání databáze %1.DAT"},
        {"not a table",
         [](const QString& t) {
             QFile f(t + ".DAT");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         "Nastala chyba při otevírání databáze %1.DAT"},
        {"no index Zkrat",
         [](const QString& t) {
             // Copies the ZAKAZKY definition without indexes and overwrites the table. Opening
             // then succeeds, but selecting the Zkrat index fails.
             host::TableDef def = *host::schema::find("ZAKAZKY");
             def.indexes.clear();
             QString chyba;
             ASSERT_EQ(host::CreateTable(t, def, true, &chyba), host::result::Ok)
                 << chyba.toStdString();
         },
         "Nastala chyba při nastavení indexu v %1.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestAgenda a;
        a.standardYears();
        a.attach(data, "002");
        const QString tabulka = a.yearFolder("002") + "ZAKAZKY";
        c.poskodit(tabulka);
        // prompts is shared across loop iterations, so its records are cleared before each call.
        prompts.messages.clear();
        prompts.dialogsRun.clear();
        views::ZobrazitDetailSkupiny(data, detail("1", "1", "0", "2", "2", "0"), 0);
        EXPECT_TRUE(prompts.dialogsRun.isEmpty());
        EXPECT_EQ(prompts.texts(app::MessageKind::Error),
                  (QStringList{QString::fromUtf8(c.zprava).arg(tabulka)}));
        // The missing-table case removes the file, so the descriptor check runs only while the
        // file still exists.
        if (QFile::exists(tabulka + ".DAT")) {
            EXPECT_EQ(otevrenychSouboru(tabulka + ".DAT"), 0);
        }
    }
}

} // namespace
