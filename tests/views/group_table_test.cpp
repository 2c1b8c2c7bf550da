/*
 * Checks the group table built from the fixture's four order groups. NaplnitTabulkuSkupin copies
 * mtSkupiny into mtTabulkaData, SetriditTabulkuSkupin and TextTrideni map a sort index to an order
 * and its caption, and TfrmTabulka shows the rows with a footer of totals, a sort combo tied to
 * Volby.TabulkaIndexTrideni, print and export buttons and a detail drill-down into ZaznamPohledu.
 * A further test drives TPohledyVysledovky to open the windows, and an opt-in demo test renders
 * the windows on a demo agenda to PNG files.
 */
#include "group_fixture.h"
#include "support/test_application.h"
#include "ui/footer_grid.h"
#include "views/account_share.h"
#include "views/group_detail.h"
#include "views/group_table.h"
#include "views/report_lines.h"
#include "views/result_views.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

using namespace arvelo;

namespace {

// Naming the template variable makes the test QApplication exist before any widget is built; the
// pointer itself is not read.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

class GroupTable : public test::SkupinyZakazek {};

TEST_F(GroupTable, FillsOneRowPerGroupWithoutMovingTheResultWindow) {
    // Record 3 of mtSkupiny is made current and every currentChanged is counted, so the test sees
    // whether filling the table moves the groups' cursor.
    data.mtSkupiny.setRecNo(3);
    const ui::RecId aktualni = data.mtSkupiny.currentId();
    int posunu = 0;
    QObject::connect(&data.mtSkupiny, &ui::TMemTable::currentChanged, [&] { ++posunu; });
    // A previous table's rows, sort and filter are gone.
    data.mtTabulkaData.appendRecord({host::Variant(QStringLiteral("STARA"))});
    data.mtTabulkaData.sortBy("Zkratka", true);

    views::NaplnitTabulkuSkupin(data);
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"[ostatní]", "A3", "Z1", "Z2"}));
    EXPECT_EQ(data.mtSkupiny.currentId(), aktualni);
    EXPECT_EQ(posunu, 0);
    const ui::TMemTable& t = data.mtTabulkaData;
    // locate moves the table's cursor, hence the const_cast on the fixture's const reference;
    // value then reads the located row.
    ASSERT_TRUE(
        const_cast<ui::TMemTable&>(t).locate("Zkratka", host::Variant(QStringLiteral("Z2"))));
    EXPECT_EQ(t.value(u"Nazev").toString(), "Čedič");
    EXPECT_EQ(t.value(u"NakladyOB").toCurrency(), Currency::fromUnits(2000));
    EXPECT_EQ(t.value(u"VynosyOB").toCurrency(), Currency::fromUnits(1200));
    EXPECT_EQ(t.value(u"HospVysl").toCurrency(), Currency::fromUnits(-800));
    // ProcentZisk keeps four decimals: -800 / 2000 × 100 gives -40.0000.
    EXPECT_EQ(t.value(u"ProcentZisk").toCurrency().toPlainString(), "-40.0000");
    ASSERT_TRUE(const_cast<ui::TMemTable&>(t).locate("Zkratka",
                                                     host::Variant(QStringLiteral("[ostatní]"))));
    EXPECT_EQ(t.value(u"Nazev").toString(), "[záznamy bez zakázky]");
}

TEST_F(GroupTable, EverySortChoiceIsDescendingAndUnsortedIsTheFillingOrder) {
    views::NaplnitTabulkuSkupin(data);
    struct Case {
        int index;
        const char* text;
        QStringList order;
    };
    // Every case sorts descending by its column: index 3 gives costs 2000, 1000, 500, 400 and
    // index 5 gives results 2000, 500, -400, -800; index 0 brings back the order the table was
    // filled in.
    const Case cases[] = {
        {1, "Zkratka", {"Z2", "Z1", "A3", "[ostatní]"}},
        // Czech order: "Č" before "D".
        {2, "Název", {"A3", "Z2", "Z1", "[ostatní]"}},
        {3, "Náklady (obrat)", {"Z2", "Z1", "A3", "[ostatní]"}},
        {4, "Výnosy (obrat)", {"A3", "Z1", "Z2", "[ostatní]"}},
        {5, "Hosp. výsl. (zisk)", {"A3", "Z1", "[ostatní]", "Z2"}},
        {6, "Marže v %", {"A3", "Z1", "Z2", "[ostatní]"}},
        {0, "nesetříděno", {"[ostatní]", "A3", "Z1", "Z2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(views::TextTrideni(c.index), QString::fromUtf8(c.text));
        ASSERT_TRUE(views::SetriditTabulkuSkupin(data.mtTabulkaData, c.index)) << c.text;
        EXPECT_EQ(zkratkyTabulky(), c.order) << c.text;
    }
    // Indices outside 0..6 return false; the check after them shows that the unsorted order left
    // by the last case is untouched.
    EXPECT_FALSE(views::SetriditTabulkuSkupin(data.mtTabulkaData, 7));
    EXPECT_FALSE(views::SetriditTabulkuSkupin(data.mtTabulkaData, -1));
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"[ostatní]", "A3", "Z1", "Z2"}));
}

TEST_F(GroupTable, OpensWithNoticeFooterAndStoredSortAndKeepsTheChoice) {
    // The stored index 4 must come up in the combo and sort the rows by revenues before the dialog
    // is shown.
    data.Volby.TabulkaIndexTrideni = 4;
    bool zaneprazdnenoPriZobrazeni = true;
    QStringList paticka;
    QStringList poradi;
    QString detail;
    bool detailViditelny = false;
    // The scripted prompt calls this while the dialog is up, so the window is inspected and driven
    // from inside the callback.
    prompts.onDialog = [&](QDialog& d) {
        auto& w = dynamic_cast<views::TfrmTabulka&>(d);
        zaneprazdnenoPriZobrazeni = data.Zaneprazdneno;
        EXPECT_EQ(w.windowTitle(), "Tabulka");
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        for (int c = 0; c < 6; ++c) {
            paticka << w.Mrizka()->footerText(c);
        }
        QTableView* g = w.Mrizka()->grid();
        QStringList titulky;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            titulky << g->model()->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_EQ(titulky, (QStringList{"Zkratka", "Název", "Náklady (obrat) ", "Výnosy (obrat) ",
                                        "Hosp. výsl. (zisk) ", "Marže v % "}));
        // Row 0 under sort 4 is A3: revenues 2500 and margin 400, in the Czech format with a space
        // for thousands and a comma for decimals.
        EXPECT_EQ(g->model()->index(0, 3).data().toString(), "2 500,00");
        EXPECT_EQ(g->model()->index(0, 5).data().toString(), "400,00");
        EXPECT_EQ(g->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                  Qt::AlignRight);
        poradi = zkratkyTabulky();
        auto* cbx = w.findChild<QComboBox*>("cbxTrideni");
        EXPECT_EQ(cbx->currentIndex(), 4);
        auto* btn = w.findChild<QPushButton*>("btnDetail");
        detail = btn->text();
        detailViditelny = !btn->isHidden();
        // Changing the combo inside the dialog must both re-sort the rows and write 1 back to
        // Volby.TabulkaIndexTrideni.
        cbx->setCurrentIndex(1); // the user chooses "Zkratka"
        return false;
    };
    views::OtevritTabulkuSkupin(data, pohledy, true, compute::NadpisDruhu(compute::Zakazky));
    // The working notice is shown while the table is prepared and hidden again, and the busy flag
    // is already clear when the window appears.
    EXPECT_EQ(prompts.workingMessages,
              (QStringList{QStringLiteral("Inicializace tabulky\rčekejte prosím...")}));
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_FALSE(zaneprazdnenoPriZobrazeni);
    EXPECT_FALSE(data.Zaneprazdneno);
    // Footer column 0 holds the caption and the amount columns hold the totals: 400 + 500 + 1000 +
    // 2000 = 3900 costs, 0 + 2500 + 1500 + 1200 = 5200 revenues and -400 + 2000 + 500 - 800 = 1300
    // result.
    EXPECT_EQ(paticka,
              (QStringList{"Celkové součty:", "", "3 900,00", "5 200,00", "1 300,00", ""}));
    EXPECT_EQ(poradi, (QStringList{"A3", "Z1", "Z2", "[ostatní]"}));
    EXPECT_EQ(detail, "Detail " + compute::NadpisDruhu(compute::Zakazky));
    EXPECT_TRUE(detailViditelny);
    EXPECT_EQ(data.Volby.TabulkaIndexTrideni, 1);
    // The rows stay until the table is opened again, in the last order chosen.
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"Z2", "Z1", "A3", "[ostatní]"}));
}

TEST_F(GroupTable, FooterEqualsTheSumOfTheRows) {
    views::NaplnitTabulkuSkupin(data);
    const ui::TMemTable& t = data.mtTabulkaData;
    Currency n, v, h;
    for (const ui::RecId id : t.viewIds()) {
        n += t.currencyAt(id, t.fieldIndex(u"NakladyOB"));
        v += t.currencyAt(id, t.fieldIndex(u"VynosyOB"));
        h += t.currencyAt(id, t.fieldIndex(u"HospVysl"));
    }
    // Summing the visible rows must give the totals kept in data, which the footer and the detail
    // records carry.
    EXPECT_EQ(n, data.SoucetNakladyOB);
    EXPECT_EQ(v, data.SoucetVynosyOB);
    EXPECT_EQ(h, data.SoucetHospVysl);
}

TEST_F(GroupTable, SortIsIgnoredWhileBusyAndAStoredIndexOutOfRangeMeansUnsorted) {
    views::NaplnitTabulkuSkupin(data);
    // 12 lies outside the combo's choices, so Pripravit falls back to index 0 and leaves the fill
    // order.
    data.Volby.TabulkaIndexTrideni = 12;
    views::TfrmTabulka w(data, pohledy, true, "Zakázky");
    w.Pripravit();
    EXPECT_EQ(w.IndexTrideni(), 0);
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"[ostatní]", "A3", "Z1", "Z2"}));
    // While data.Zaneprazdneno is set, a combo change neither sorts the rows nor updates
    // IndexTrideni.
    data.Zaneprazdneno = true;
    w.findChild<QComboBox*>("cbxTrideni")->setCurrentIndex(3);
    EXPECT_EQ(w.IndexTrideni(), 0);
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"[ostatní]", "A3", "Z1", "Z2"}));
    data.Zaneprazdneno = false;
    w.findChild<QComboBox*>("cbxTrideni")->setCurrentIndex(3);
    EXPECT_EQ(w.IndexTrideni(), 3);
    EXPECT_EQ(zkratkyTabulky(), (QStringList{"Z2", "Z1", "A3", "[ostatní]"}));
}

TEST_F(GroupTable, PrintAndExportAreJobThreeAndKeepTheCurrentRow) {
    views::NaplnitTabulkuSkupin(data);
    views::TfrmTabulka w(data, pohledy, true, "Zakázky");
    w.Pripravit();
    data.mtTabulkaData.setRecNo(3);
    bool mrizkaStoji = false;
    // The hook runs inside both TiskSestavy and ExportSestavy, walks the cursor to the end and
    // records whether controls were disabled at that moment; the test then checks that the window
    // put record 3 back.
    pohledy.priTisku = [&] {
        // The job walks the table; the grid must not follow.
        mrizkaStoji = data.mtTabulkaData.controlsDisabled();
        data.mtTabulkaData.first();
        while (!data.mtTabulkaData.eof()) {
            data.mtTabulkaData.next();
        }
    };
    w.findChild<QPushButton*>("btnTisk")->click();
    EXPECT_TRUE(mrizkaStoji);
    EXPECT_EQ(data.mtTabulkaData.recNo(), 3);
    w.findChild<QPushButton*>("btnExportExcel")->click();
    EXPECT_EQ(data.mtTabulkaData.recNo(), 3);
    EXPECT_EQ(pohledy.volani, (QStringList{"Tisk 3", "Export 3"}));
}

TEST_F(GroupTable, DetailOfTheRowOnlyWhenSplit) {
    views::NaplnitTabulkuSkupin(data);
    {
        views::TfrmTabulka w(data, pohledy, true, "Zakázky");
        w.Pripravit();
        // The first row is the group without a code: detailed as that group.
        QTableView* g = w.Mrizka()->grid();
        emit g->doubleClicked(g->model()->index(0, 1));
        // recNo counts from 1, and the expected detail shows that record 3 here is Z1, whose
        // amounts, 50 % margin and the four groups' totals the button passes on.
        data.mtTabulkaData.setRecNo(3);
        w.findChild<QPushButton*>("btnDetail")->click();
    }
    ASSERT_EQ(pohledy.detaily.size(), 2u);
    EXPECT_EQ(pohledy.detaily[0].Zkratka, "");
    EXPECT_EQ(pohledy.detaily[0].Nazev, "[záznamy bez zakázky]");
    EXPECT_EQ(pohledy.detaily[1].Zkratka, "Z1");
    EXPECT_EQ(pohledy.detaily[1].NakladyOB, Currency::fromUnits(1000));
    EXPECT_EQ(pohledy.detaily[1].VynosyOB, Currency::fromUnits(1500));
    EXPECT_EQ(pohledy.detaily[1].HospVysl, Currency::fromUnits(500));
    EXPECT_EQ(pohledy.detaily[1].ProcentZisk.toPlainString(), "50.0000");
    EXPECT_EQ(pohledy.detaily[1].SoucetNakladyOB, Currency::fromUnits(3900));
    EXPECT_EQ(pohledy.detaily[1].SoucetVynosyOB, Currency::fromUnits(5200));
    EXPECT_EQ(pohledy.detaily[1].SoucetHospVysl, Currency::fromUnits(1300));

    // Built with false, the window hides the detail button and ignores a double-click, so the
    // count stays at two.
    views::TfrmTabulka nerozdelena(data, pohledy, false, "Součet za celou sestavu");
    nerozdelena.Pripravit();
    EXPECT_TRUE(nerozdelena.findChild<QPushButton*>("btnDetail")->isHidden());
    QTableView* g = nerozdelena.Mrizka()->grid();
    emit g->doubleClicked(g->model()->index(0, 0));
    EXPECT_EQ(pohledy.detaily.size(), 2u);
}

// The result window's buttons reach the table, the detail and the share.
TEST_F(GroupTable, ResultViewsOpenTheWindows) {
    views::TPohledyVysledovky vysledovka(data, pohledy);
    vysledovka.NastavitBeh(settings);
    QStringList okna;
    prompts.onDialog = [&](QDialog& d) {
        okna << d.objectName();
        return false;
    };
    vysledovka.TabulkaSkupin();
    // DetailSkupiny is given A3 with mtSkupiny already located on it; the share window then needs
    // a current report line, so NaplnitSestavu fills mtSestava and 521000, A3's cost account in
    // the journal, is located.
    data.mtSkupiny.locate("Zkratka", host::Variant(QStringLiteral("A3")));
    views::TDetailSkupiny d;
    d.Zkratka = "A3";
    vysledovka.DetailSkupiny(d);
    views::NaplnitSestavu(data, false);
    data.mtSestava.locate("Ucet", host::Variant(QStringLiteral("521000")));
    vysledovka.PodilUctu();
    // Each shown dialog's objectName is recorded in call order, and no error message may come up
    // along the way.
    EXPECT_EQ(okna, (QStringList{"frmTabulka", "frmDetailTabulky", "frmDetailUctu"}));
    EXPECT_TRUE(prompts.texts(app::MessageKind::Error).isEmpty());
}

} // namespace

namespace {

void snimek(QWidget& w, const QString& jmeno) {
    // Showing the widget and processing events lets it lay out before grab takes its picture; the
    // PNG goes into the folder named by ARVELO_SCREENSHOTS.
    w.show();
    QApplication::processEvents();
    w.grab().save(qEnvironmentVariable("ARVELO_SCREENSHOTS") + u'/' + jmeno);
}

// The windows on a demo agenda (arvelo-host demo DIR): set ARVELO_DEMO_AGENDA
// to DIR/AGENDA.001 and ARVELO_SCREENSHOTS to a folder for the pictures.
TEST(GroupViewsDemo, WindowsOnTheDemoAgenda) {
    const QString agenda = qEnvironmentVariable("ARVELO_DEMO_AGENDA");
    if (agenda.isEmpty() || qEnvironmentVariable("ARVELO_SCREENSHOTS").isEmpty()) {
        GTEST_SKIP() << "ARVELO_DEMO_AGENDA and ARVELO_SCREENSHOTS name no demo agenda";
    }
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    data.Kontext.AdresarAgendy = agenda + u'/';
    data.Kontext.AdresarRoku = agenda + QStringLiteral("/ROK.002/");
    compute::TNastaveniBehu settings;
    settings.Seskupit = true;
    settings.SeskupitDle = compute::Zakazky;
    compute::TPrubehVyzvy progress{prompts};
    compute::TVypocet vypocet(data, settings, progress);
    vypocet.setDotazNaChyby(false);
    ASSERT_TRUE(vypocet.Spustit());
    compute::PripravitVysledky(data, settings);
    test::ZaznamPohledu pohledy;

    views::NaplnitTabulkuSkupin(data);
    {
        views::TfrmTabulka w(data, pohledy, true, compute::NadpisDruhu(compute::Zakazky));
        // Pripravit reads Volby.TabulkaIndexTrideni, so setting 5 first sorts by result
        // descending; that puts the most profitable order first and the largest loss last, which
        // the detail pictures below rely on.
        data.Volby.TabulkaIndexTrideni = 5;
        w.Pripravit();
        w.resize(1200, 560);
        snimek(w, "demo_tabulka.png");
    }
    // The most profitable order and the one with the largest loss.
    const ui::TMemTable& t = data.mtTabulkaData;
    const ui::RecId nejlepsi = t.viewIds().front();
    const ui::RecId nejhorsi = t.viewIds().back();
    for (const auto& [id, jmeno] : {std::pair{nejlepsi, "demo_detail_zisk.png"},
                                    std::pair{nejhorsi, "demo_detail_ztrata.png"}}) {
        data.mtTabulkaData.gotoRecord(id);
        views::TfrmDetailTabulky w(data, views::DetailRadkuTabulky(data), compute::Zakazky);
        ASSERT_TRUE(w.NacistStrankuRegistru());
        snimek(w, QString::fromLatin1(jmeno));
    }
    // The share of the largest cost account of that order, split and not split.
    data.mtSkupiny.locate("Zkratka", t.valueAt(nejlepsi, t.fieldIndex(u"Zkratka")));
    ASSERT_TRUE(views::NaplnitSestavu(data, false));
    ui::TMemTable& s = data.mtSestava;
    Currency nejvic;
    ui::RecId ucet = ui::NoRecord;
    for (const ui::RecId id : s.viewIds()) {
        const QString u = s.textAt(id, s.fieldIndex(u"Ucet"));
        // Empty Ucet and codes containing x are skipped so only real account lines count; TypUctu
        // must equal 1, and the turnover must exceed the largest found so far, which starts as a
        // default Currency.
        if (!u.isEmpty() && !u.contains(u'x') && s.intAt(id, s.fieldIndex(u"TypUctu")) == 1 &&
            s.currencyAt(id, s.fieldIndex(u"Obrat")) > nejvic) {
            nejvic = s.currencyAt(id, s.fieldIndex(u"Obrat"));
            ucet = id;
        }
    }
    ASSERT_NE(ucet, ui::NoRecord);
    s.gotoRecord(ucet);
    {
        views::TfrmDetailUctu w(data, pohledy, views::VstupPodiluUctu(data, compute::Zakazky));
        snimek(w, "demo_podil_uctu.png");
    }
    {
        views::TPodilUctuVstup v = views::VstupPodiluUctu(data, -1);
        // The unsplit share compares against the cost total of the whole report and carries no
        // group code or name.
        v.G = data.SoucetNakladyOB;
        v.Zkratka.clear();
        v.NazevSkupiny.clear();
        views::TfrmDetailUctu w(data, pohledy, v);
        snimek(w, "demo_podil_uctu_nerozdelena.png");
    }
}

} // namespace
