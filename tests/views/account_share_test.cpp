/*
 * Checks how SpocitatPodilUctu turns one TPodilUctuVstup into the texts, amounts and percentages
 * of the account-share view, and how TfrmDetailUctu shows them in labels, two TRarBar gauges and
 * an account-card button. The vstup helper builds every input, so the table cases, the window
 * tests and the final check of VstupPodiluUctu against the SkupinyZakazek fixture all rely on the
 * same field layout. Amounts are formatted with a Czech locale, so the expected strings use a
 * decimal comma and a space between thousands.
 */
#include "group_fixture.h"
#include "support/test_application.h"
#include "ui/rar_bar.h"
#include "views/account_share.h"
#include "views/report_lines.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace arvelo;

namespace {

// Named only for its initialisation; nothing in this file reads it.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

Currency K(const char* text) {
    // The parse result is dereferenced without a check, so every literal passed to K must be valid
    // Currency text.
    return *Currency::parse(QString::fromLatin1(text));
}

// typ picks the account name and section, and druh is stored as given; a negative druh also leaves
// the group code and group name empty, which is how the "not split" case is built.
views::TPodilUctuVstup vstup(const char* ucet, int typ, const char* obrat, const char* g,
                             const char* t, int druh) {
    views::TPodilUctuVstup v;
    v.Ucet = ucet;
    // Type 1 gets a cost account's name and any other type gets a revenue name, matching the
    // "Náklady" and "Výnosy" wording the cases expect.
    v.Nazev = typ == 1 ? "Nájemné" : "Tržby za služby";
    v.TypUctu = typ;
    v.Obrat = K(obrat);
    // The code "Z1" and the group "Alfa" appear only for druh 0 or above, so a not-split input has
    // neither in its texts.
    v.Zkratka = druh >= 0 ? "Z1" : "";
    v.NazevSkupiny = druh >= 0 ? "Alfa" : "";
    v.G = K(g);
    v.T = K(t);
    v.druh = druh;
    return v;
}

TEST(AccountShare, TextsAndShares) {
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    struct Case {
        const char* name;
        views::TPodilUctuVstup v;
        QString titulek;
        QStringList popisky;
        QStringList castky;
        const char* s1;
        const char* s2;
        QString veta;
        QString levy;
        QString pravy;
    };
    // The expected percentages are Obrat over the next two amounts: 250/1000 gives 25 and 250/5000
    // gives 5, 1200/3600 gives 33.3333, and a divisor of 0 yields 0 rather than a failure.
    const Case cases[] = {
        {"a cost account of an order",
         vstup("518300", 1, "250", "1000", "5000", 0),
         "Podíl v % účtu 518300 Nájemné",
         {"Obrat účtu 518300", "Náklady zakázky Z1 celkem",
          "Náklady celkem (součet všech zakázek)"},
         {"250,00", "1 000,00", "5 000,00"},
         "25.0000",
         "5.0000",
         "Částka 250,00 (obrat účtu 518300) činí 25,00% z celkových nákladů zakázky Z1 - Alfa "
         "a 5,00% z celkových nákladů.",
         "Podíl z nákladů Z1",
         "Podíl z celkových nákladů"},
        {"a revenue subtotal of a cost centre",
         vstup("602xxx", 2, "1200", "3600", "0", 1),
         "Podíl v % účtu 602xxx Tržby za služby",
         {"Obrat účtu 602xxx", "Výnosy střediska Z1 celkem",
          "Výnosy celkem (součet všech středisek)"},
         {"1 200,00", "3 600,00", "0,00"},
         "33.3333",
         "0.0000",
         "Částka 1 200,00 (obrat účtu 602xxx) činí 33,33% z celkových výnosů střediska Z1 - Alfa "
         "a 0,00% z celkových výnosů.",
         "Podíl z výnosů Z1",
         "Podíl z celkových výnosů"},
        {"not split",
         vstup("602100", 2, "500", "2000", "2000", -1),
         "Podíl v % účtu 602100 Tržby za služby",
         {"Obrat účtu 602100", "Výnosy celkem"},
         {"500,00", "2 000,00"},
         "25.0000",
         "25.0000",
         "Částka 500,00 (obrat účtu 602100) činí 25,00% z celkových výnosů.",
         "Podíl z výnosů",
         "Podíl z celkových výnosů"},
        {"a group total of 0",
         vstup("518300", 1, "10", "0", "100", 8),
         "Podíl v % účtu 518300 Nájemné",
         {"Obrat účtu 518300", "Náklady firmy Z1 celkem", "Náklady celkem (součet všech firem)"},
         {"10,00", "0,00", "100,00"},
         "0.0000",
         "10.0000",
         "Částka 10,00 (obrat účtu 518300) činí 0,00% z celkových nákladů firmy Z1 - Alfa a "
         "10,00% z celkových nákladů.",
         "Podíl z nákladů Z1",
         "Podíl z celkových nákladů"},
    };
    // Every case is checked field by field, and its name is streamed into each failure so a
    // mismatch names the case.
    for (const Case& c : cases) {
        const views::TPodilUctuTexty t = views::SpocitatPodilUctu(c.v, cs);
        EXPECT_EQ(t.titulek, c.titulek) << c.name;
        EXPECT_EQ(t.popisky, c.popisky) << c.name;
        EXPECT_EQ(t.castky, c.castky) << c.name;
        EXPECT_EQ(t.s1.toPlainString(), c.s1) << c.name;
        EXPECT_EQ(t.s2.toPlainString(), c.s2) << c.name;
        EXPECT_EQ(t.veta, c.veta) << c.name;
        EXPECT_EQ(t.levyPopisek, c.levy) << c.name;
        EXPECT_EQ(t.pravyPopisek, c.pravy) << c.name;
    }
    // The group without a code is named by its name.
    views::TPodilUctuVstup bez = vstup("518300", 1, "1", "4", "8", 0);
    // With the code cleared, the group name takes the code's place in the labels and in the
    // sentence; 1/8 gives the 12,50% the last check looks for.
    bez.Zkratka.clear();
    bez.NazevSkupiny = "[záznamy bez zakázky]";
    const views::TPodilUctuTexty t = views::SpocitatPodilUctu(bez, cs);
    EXPECT_EQ(t.popisky[1], "Náklady zakázky [záznamy bez zakázky] celkem");
    EXPECT_EQ(t.levyPopisek, "Podíl z nákladů [záznamy bez zakázky]");
    EXPECT_TRUE(t.veta.contains("nákladů zakázky [záznamy bez zakázky] a 12,50%"));
}

// Builds the window over scripted prompts and Czech formats; pohledy records the calls the window
// makes, so a button click can be checked through pohledy.volani.
class AccountShareWindow : public ::testing::Test {
protected:
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    test::ZaznamPohledu pohledy;
    // A missing label is reported by EXPECT_NE and yields an empty string, so one absent child
    // fails its check without crashing the test.
    static QString text(QWidget& w, const char* jmeno) {
        auto* l = w.findChild<QLabel*>(jmeno);
        EXPECT_NE(l, nullptr) << jmeno;
        return l ? l->text() : QString();
    }
};

TEST_F(AccountShareWindow, CostLineOfASplitReport) {
    // The year folder is set so that the account-card call recorded below carries it after the
    // account number.
    data.Kontext.AdresarRoku = "/data/ROK.002/";
    views::TfrmDetailUctu w(data, pohledy, vstup("518300", 1, "250", "1000", "5000", 0));
    EXPECT_EQ(w.windowTitle(), "Podíl v %");
    EXPECT_EQ(text(w, "lblTitulek"), "Podíl v % účtu 518300 Nájemné");
    EXPECT_EQ(text(w, "lblSouhrn3"), "Náklady celkem (součet všech zakázek)");
    EXPECT_EQ(text(w, "lblCastka3"), "5 000,00");
    EXPECT_EQ(text(w, "lblPodilLevy"), "Podíl z nákladů Z1");
    EXPECT_EQ(text(w, "lblProcentLevy"), "25,00%");
    EXPECT_EQ(text(w, "lblProcentPravy"), "5,00%");
    auto* levy = w.findChild<ui::TRarBar*>("rbLevy");
    auto* pravy = w.findChild<ui::TRarBar*>("rbPravy");
    // The gauges take the whole-number percentages, 25 and 5, shown in the labels above.
    EXPECT_EQ(levy->Progress(), 25);
    EXPECT_EQ(pravy->Progress(), 5);
    // The bar shows no percentage of its own; the lblProcent labels carry it.
    EXPECT_FALSE(levy->ShowPercentage());
    for (ui::TRarBar* b : {levy, pravy}) {
        // Both gauges of a cost line use the same colours; the revenue test below expects a
        // different side colour.
        EXPECT_EQ(b->FilledColor, QColor(172, 117, 118));
        EXPECT_EQ(b->FilledSideColor1, QColor(204, 123, 125));
        EXPECT_EQ(b->FilledSideColor2, QColor(185, 70, 73));
    }
    // On a split report the right gauge stays visible and the blank panel is not created at all.
    EXPECT_FALSE(w.findChild<QWidget*>("panPravy")->isHidden());
    EXPECT_EQ(w.findChild<QWidget*>("panPrazdny"), nullptr);
    auto* detail = w.findChild<QPushButton*>("btnDetailUctu");
    EXPECT_FALSE(detail->isHidden());
    detail->click();
    EXPECT_EQ(pohledy.volani, (QStringList{"KartaUctu 518300 /data/ROK.002/"}));
}

TEST_F(AccountShareWindow, RevenueSubtotalOfAReportNotSplit) {
    views::TfrmDetailUctu w(data, pohledy, vstup("602xxx", 2, "500", "2000", "2000", -1));
    // A not-split report has only two summary rows, so no third summary label exists.
    EXPECT_EQ(w.findChild<QLabel*>("lblSouhrn3"), nullptr);
    EXPECT_EQ(text(w, "lblSouhrn2"), "Výnosy celkem");
    EXPECT_EQ(text(w, "lblVeta"),
              "Částka 500,00 (obrat účtu 602xxx) činí 25,00% z celkových výnosů.");
    for (const char* b : {"rbLevy", "rbPravy"}) {
        EXPECT_EQ(w.findChild<ui::TRarBar*>(b)->FilledSideColor2, QColor(136, 185, 70)) << b;
    }
    // The right gauge is covered by a blank panel.
    EXPECT_TRUE(w.findChild<QWidget*>("panPravy")->isHidden());
    EXPECT_FALSE(w.findChild<QWidget*>("panPrazdny")->isHidden());
    // A subtotal has no account card.
    auto* detail = w.findChild<QPushButton*>("btnDetailUctu");
    EXPECT_TRUE(detail->isHidden());
    // Calling DetailUctu directly also records nothing, so the guard holds beyond the hidden
    // button.
    w.DetailUctu();
    EXPECT_TRUE(pohledy.volani.isEmpty());
}

// Reuses the groups and turnovers set up by test::SkupinyZakazek.
class AccountShareFromLines : public test::SkupinyZakazek {};

TEST_F(AccountShareFromLines, InputsFromTheCurrentLineAndGroup) {
    ASSERT_TRUE(data.mtSkupiny.locate("Zkratka", host::Variant(QStringLiteral("Z2"))));
    ASSERT_TRUE(views::NaplnitSestavu(data, false));
    ASSERT_TRUE(data.mtSestava.locate("Ucet", host::Variant(QStringLiteral("602100"))));
    // The input is read from the current group of mtSkupiny and the current line of mtSestava, so
    // both locate calls must succeed first.
    const views::TPodilUctuVstup v = views::VstupPodiluUctu(data, compute::Zakazky);
    EXPECT_EQ(v.Ucet, "602100");
    EXPECT_EQ(v.TypUctu, 2);
    EXPECT_EQ(v.Obrat, Currency::fromUnits(1200));
    EXPECT_EQ(v.Zkratka, "Z2");
    EXPECT_EQ(v.NazevSkupiny, "Čedič");
    EXPECT_EQ(v.G, Currency::fromUnits(1200));
    EXPECT_EQ(v.T, Currency::fromUnits(5200));
    // Grouping by compute::Zakazky gives druh 0.
    EXPECT_EQ(v.druh, 0);
}

} // namespace
