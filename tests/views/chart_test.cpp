/*
 * Exercises TfrmGraf, the bar chart of groups from mtSkupiny: paging of groups, series and legend
 * check boxes, the group-selection dialog, options written back and saved, copying and printing,
 * and screenshots on a demo agenda. Each test fills mtSkupiny, builds the window, calls Naplnit
 * and then PouzitNastaveni, and only then checks pages, bar sets, axis categories and value marks
 * through the window's accessors. Dialogs run through ScriptedPrompts, whose onDialog callback
 * stands in for the user and returns whether the dialog was accepted.
 */
#include "../compute/agenda_fixture.h"
#include "app/main_data.h"
#include "app/options.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "support/test_application.h"
#include "views/chart_window.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLabel>
#include <QLegend>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages; it lives in the Qt namespace
// so argument-dependent lookup finds it.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Saves a picture of the widget only when ARVELO_SCREENSHOTS is set; otherwise it does nothing.
void snimek(QWidget& w, const char* jmeno) {
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(jmeno));
    }
}

// Each test gets fresh scripted prompts and main data with Czech formats, so amounts print with a
// decimal comma.
class Chart : public ::testing::Test {
protected:
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};

    // n groups, the first without a code; group i has costs i*100, revenues
    // 50 and the result 50 - i*100.
    void skupiny(int n) {
        ui::TMemTable& s = data.mtSkupiny;
        for (int i = 0; i < n; ++i) {
            s.append();
            // Group 0 has an empty code; others are zero-padded to two digits, so group 3 is "Z03"
            // and group 9 is "Z09".
            s.setValue(u"Zkratka",
                       i == 0 ? QString() : QStringLiteral("Z%1").arg(i, 2, 10, QChar(u'0')));
            s.setValue(u"Nazev", QStringLiteral("Skupina %1").arg(i));
            s.setValue(u"NakladyOB", Currency::fromUnits(i * 100));
            s.setValue(u"VynosyOB", Currency::fromUnits(50));
            s.setValue(u"HospVysl", Currency::fromUnits(50 - i * 100));
            s.post();
        }
        // Leaves the cursor on the first group.
        s.first();
    }
    static QPushButton* tlacitko(QWidget& w, const char* jmeno) {
        return w.findChild<QPushButton*>(QString::fromLatin1(jmeno));
    }
    static QCheckBox* volba(QWidget& w, const char* jmeno) {
        return w.findChild<QCheckBox*>(QString::fromLatin1(jmeno));
    }
    // An empty list when the window has no bar series, which happens once every series is
    // unticked.
    static QStringList sady(views::TfrmGraf& w) {
        QStringList out;
        if (w.Sloupce() != nullptr) {
            for (QBarSet* s : w.Sloupce()->barSets()) {
                out << s->label();
            }
        }
        return out;
    }
    // The labels of the first category axis on the horizontal side, or an empty list if there is
    // none.
    static QStringList kategorie(views::TfrmGraf& w) {
        for (QAbstractAxis* a : w.Graf()->axes(Qt::Horizontal)) {
            if (auto* k = qobject_cast<QBarCategoryAxis*>(a)) {
                return k->categories();
            }
        }
        return {};
    }
};

} // namespace

// Ten groups at four per page need 3 pages, because 10/4 rounds up; page 1 holds groups 0 to 3,
// with the group without a code shown as "[ostatní]".
TEST_F(Chart, TenGroupsFourPerPageMakeThreePages) {
    skupiny(10);
    data.Volby.GrafMaxPocetSkupin = 4;
    views::TfrmGraf w(data);
    w.Naplnit();
    w.PouzitNastaveni();
    QPushButton* dalsi = tlacitko(w, "btnDalsi");
    QPushButton* predchozi = tlacitko(w, "btnPredchozi");
    EXPECT_EQ(w.PocetStran(), 3);
    EXPECT_EQ(w.Strana(), 1);
    EXPECT_FALSE(predchozi->isEnabled());
    EXPECT_TRUE(dalsi->isEnabled());
    EXPECT_EQ(kategorie(w), (QStringList{"[ostatní]", "Z01", "Z02", "Z03"}));
    dalsi->click();
    EXPECT_EQ(w.Strana(), 2);
    EXPECT_TRUE(predchozi->isEnabled() && dalsi->isEnabled());
    dalsi->click();
    EXPECT_EQ(w.Strana(), 3);
    EXPECT_FALSE(dalsi->isEnabled());
    EXPECT_TRUE(predchozi->isEnabled());
    // Only the page's groups are bars.
    EXPECT_EQ(kategorie(w), (QStringList{"Z08", "Z09"}));
    // The window is sized and shown so that wheel events sent to the chart view's viewport have a
    // laid-out chart to act on.
    w.resize(900, 500);
    w.show();
    QApplication::processEvents();
    // The wheel moves the chart vertically only.
    {
        const double horni = w.Graf()->axes(Qt::Vertical).first()->property("max").toDouble();
        QWidget* plocha = w.findChild<QGraphicsView*>("chGraf")->viewport();
        // A wheel step up raises the vertical axis maximum and leaves the categories as they were;
        // two steps up and one step of -240 back restore the original maximum exactly.
        QWheelEvent kolo(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, 120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plocha, &kolo);
        EXPECT_GT(w.Graf()->axes(Qt::Vertical).first()->property("max").toDouble(), horni);
        EXPECT_EQ(kategorie(w), (QStringList{"Z08", "Z09"}));
        QApplication::sendEvent(plocha, &kolo);
        QWheelEvent zpet(QPointF(200, 200), QPointF(200, 200), QPoint(), QPoint(0, -240),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plocha, &zpet);
        EXPECT_DOUBLE_EQ(w.Graf()->axes(Qt::Vertical).first()->property("max").toDouble(), horni);
    }
    // Negative results: their marks under the bars.
    QApplication::processEvents();
    snimek(w, "graf_zaporne.png");
    ASSERT_NE(w.Sloupce(), nullptr);
    // Each set has one value per bar on the page: costs of group 9 are 900, and its result is 50 -
    // 900 = -850.
    EXPECT_EQ(w.Sloupce()->barSets()[0]->count(), 2);
    EXPECT_EQ(w.Sloupce()->barSets()[0]->at(1), 900.0);
    EXPECT_EQ(w.Sloupce()->barSets()[2]->at(1), -850.0);
    // Marks run set by set: costs 800 and 900, revenues 50 and 50, then results -750 and -850.
    EXPECT_EQ(w.Znacky(),
              (QStringList{"800,00", "900,00", "50,00", "50,00", "-750,00", "-850,00"}));

    // A larger page on page 3: two pages, the last one shown.
    w.findChild<QSpinBox*>("seMaxPocetSkupin")->setValue(5);
    EXPECT_EQ(w.PocetStran(), 2);
    EXPECT_EQ(w.Strana(), 2);
    EXPECT_FALSE(dalsi->isEnabled());
    EXPECT_TRUE(predchozi->isEnabled());
    predchozi->click();
    EXPECT_EQ(w.Strana(), 1);
    EXPECT_FALSE(predchozi->isEnabled());
    EXPECT_TRUE(dalsi->isEnabled());
    // Everything on one page.
    w.findChild<QSpinBox*>("seMaxPocetSkupin")->setValue(10);
    EXPECT_FALSE(predchozi->isEnabled());
    EXPECT_FALSE(dalsi->isEnabled());
}

TEST_F(Chart, SeriesAndLegendFollowTheirCheckBoxes) {
    skupiny(3);
    views::TfrmGraf w(data);
    w.Naplnit();
    w.PouzitNastaveni();
    // Three groups give three sets, costs, revenues and result, each in a fixed colour.
    EXPECT_EQ(sady(w), (QStringList{"Náklady (obrat)", "Výnosy (obrat)", "Hosp. výsledek"}));
    EXPECT_EQ(w.Sloupce()->barSets()[0]->color(), QColor(255, 164, 164));
    EXPECT_EQ(w.Sloupce()->barSets()[1]->color(), QColor(0, 223, 112));
    EXPECT_EQ(w.Sloupce()->barSets()[2]->color(), QColor(0, 0, 160));
    // A value mark per bar, with two decimals.
    EXPECT_EQ(w.Znacky(), (QStringList{"0,00", "100,00", "200,00", "50,00", "50,00", "50,00",
                                       "50,00", "-50,00", "-150,00"}));
    EXPECT_EQ(w.Graf()->title(), "Výsledovka");
    // Unticking a box redraws the chart at once; no further call is needed.
    for (const char* c : {"chckNaklady", "chckVynosy", "chckHospVysl"}) {
        volba(w, c)->setChecked(false);
    }
    // No series ticked: no bars, no marks.
    EXPECT_EQ(w.Sloupce(), nullptr);
    EXPECT_TRUE(w.Znacky().isEmpty());
    EXPECT_TRUE(w.Graf()->series().isEmpty());
    volba(w, "chckVynosy")->setChecked(true);
    EXPECT_EQ(sady(w), QStringList{"Výnosy (obrat)"});
    // The legend stays visible until chckLegenda is unticked.
    EXPECT_TRUE(w.Graf()->legend()->isVisible());
    volba(w, "chckLegenda")->setChecked(false);
    EXPECT_FALSE(w.Graf()->legend()->isVisible());
}

TEST_F(Chart, TheGroupSelectionFiltersTheChart) {
    skupiny(10);
    data.Volby.GrafMaxPocetSkupin = 4;
    views::TfrmGraf w(data);
    w.Naplnit();
    w.PouzitNastaveni();
    // The dialog lists one check box per group in mtSkupiny order; unticking boxes 1 to 6 keeps
    // groups 0, 7, 8 and 9.
    prompts.onDialog = [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmVyberGrafSkupin");
        EXPECT_EQ(d.windowTitle(), "Výběr skupin");
        const QList<QCheckBox*> karty = d.findChildren<QCheckBox*>("chckZobrazovat");
        EXPECT_EQ(karty.size(), 10);
        EXPECT_EQ(karty[0]->text(), "zobrazovat v grafu");
        for (int i : {1, 2, 3, 4, 5, 6}) {
            karty[i]->setChecked(false);
        }
        return true;
    };
    // Emitting the label's link signal opens the selection the same way a click on the link would.
    w.findChild<QLabel*>("lblKlepneteZde")->linkActivated("#");
    // Four groups remain in the window's own mtData, which fit on one page of four.
    EXPECT_EQ(w.mtData.recordCount(), 4);
    EXPECT_EQ(w.PocetStran(), 1);
    EXPECT_EQ(kategorie(w), (QStringList{"[ostatní]", "Z07", "Z08", "Z09"}));
    EXPECT_FALSE(tlacitko(w, "btnDalsi")->isEnabled());
    // Opening the selection again lists every group, the unticked ones too.
    prompts.onDialog = [&](QDialog& d) {
        const QList<QCheckBox*> karty = d.findChildren<QCheckBox*>("chckZobrazovat");
        EXPECT_EQ(karty.size(), 10);
        EXPECT_FALSE(karty[1]->isChecked());
        karty[1]->setChecked(true);
        return true;
    };
    w.VyberSkupin();
    EXPECT_EQ(w.mtData.recordCount(), 5);
    // mtSkupiny is untouched.
    EXPECT_EQ(data.mtSkupiny.recordCount(), 10);
    EXPECT_FALSE(data.mtSkupiny.isFiltered());
}

// Options are set before the window exists so the test can check that the window starts from them
// and writes its changes back.
TEST_F(Chart, OptionsRoundTripThroughTheWindow) {
    skupiny(6);
    data.Volby.GrafNaklady = true;
    data.Volby.GrafVynosy = false;
    data.Volby.GrafHospVysl = true;
    data.Volby.GrafLegenda = false;
    data.Volby.GrafMaxPocetSkupin = 2;
    // The callback sees the window while it runs: maximised, with controls matching the options
    // and 6/2 = 3 pages; it changes four settings and returns false.
    prompts.onDialog = [&](QDialog& d) {
        auto& w = static_cast<views::TfrmGraf&>(d);
        EXPECT_TRUE(d.windowState().testFlag(Qt::WindowMaximized));
        EXPECT_FALSE(volba(w, "chckVynosy")->isChecked());
        EXPECT_FALSE(volba(w, "chckLegenda")->isChecked());
        EXPECT_EQ(w.findChild<QSpinBox*>("seMaxPocetSkupin")->value(), 2);
        EXPECT_EQ(w.PocetStran(), 3);
        EXPECT_EQ(sady(w), (QStringList{"Náklady (obrat)", "Hosp. výsledek"}));
        EXPECT_FALSE(w.Graf()->legend()->isVisible());
        volba(w, "chckNaklady")->setChecked(false);
        volba(w, "chckVynosy")->setChecked(true);
        volba(w, "chckLegenda")->setChecked(true);
        w.findChild<QSpinBox*>("seMaxPocetSkupin")->setValue(7);
        return false;
    };
    // The options are written back to data.Volby even though the dialog returned false.
    views::ZobrazitGraf(data);
    EXPECT_EQ(prompts.dialogsRun, QStringList{"frmGraf"});
    EXPECT_EQ(prompts.workingMessages, QStringList{"Inicializace grafu\rčekejte prosím..."});
    EXPECT_FALSE(data.Volby.GrafNaklady);
    EXPECT_TRUE(data.Volby.GrafVynosy);
    EXPECT_TRUE(data.Volby.GrafHospVysl);
    EXPECT_TRUE(data.Volby.GrafLegenda);
    EXPECT_EQ(data.Volby.GrafMaxPocetSkupin, 7);
    // The busy flag is cleared again once the window is closed.
    EXPECT_FALSE(data.Zaneprazdneno);

    // Through the options file and back.
    QTemporaryDir dir;
    const QString soubor = dir.filePath("Demo.ini");
    // The options pass through an ini file into a fresh TVolby, so the new chart settings must
    // survive writing and reading.
    ASSERT_TRUE(app::ZapsatVolby(data.Volby, soubor, "001", test::czechFormats()));
    app::TVolby zpet;
    app::CistVolby(zpet, soubor, "001", {QDateTime(QDate(2026, 1, 1), QTime()), "/m/"},
                   test::czechFormats());
    EXPECT_FALSE(zpet.GrafNaklady);
    EXPECT_TRUE(zpet.GrafVynosy && zpet.GrafHospVysl && zpet.GrafLegenda);
    EXPECT_EQ(zpet.GrafMaxPocetSkupin, 7);
}

TEST_F(Chart, CopyAndPrint) {
    skupiny(4);
    views::TfrmGraf w(data);
    w.Naplnit();
    w.resize(900, 500);
    w.PouzitNastaveni();
    // The copy puts an image on the clipboard whose corner pixel is white, and reports it with one
    // information message.
    tlacitko(w, "btnDoSchranky")->click();
    const QImage obrazek = QApplication::clipboard()->image();
    ASSERT_FALSE(obrazek.isNull());
    EXPECT_EQ(obrazek.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(prompts.texts(app::MessageKind::Information),
              QStringList{"Graf byl zkopírován do schránky. V aplikaci podporující přilepení "
                          "obrázku ze schránky (např. Word, Excel, apod.) je možné graf vložit "
                          "kombinací Ctrl+V"});

    QTemporaryDir dir;
    const QString pdf = dir.filePath("graf.pdf");
    // Accepting the print dialog after switching the printer to PDF output must write a file of
    // more than 1000 bytes.
    prompts.onDialog = [&](QDialog& d) {
        auto* p = qobject_cast<QPrintDialog*>(&d);
        EXPECT_NE(p, nullptr);
        if (p == nullptr) {
            return false;
        }
        p->printer()->setOutputFormat(QPrinter::PdfFormat);
        p->printer()->setOutputFileName(pdf);
        return true;
    };
    tlacitko(w, "btnTisk")->click();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Cancelled: nothing printed.
    const QString druhy = dir.filePath("zruseno.pdf");
    // A cancelled dialog must leave no file, even with an output name set.
    prompts.onDialog = [&](QDialog& d) {
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(druhy);
        return false;
    };
    tlacitko(w, "btnTisk")->click();
    EXPECT_FALSE(QFileInfo::exists(druhy));
}

// The chart on a demo agenda (arvelo-host demo DIR): set ARVELO_DEMO_AGENDA
// to DIR/AGENDA.001 and ARVELO_SCREENSHOTS to a folder for the pictures.
TEST(ChartDemo, FirstAndLastPageOnTheDemoAgenda) {
    // Skipped unless both variables are set; otherwise a full computation grouped by orders fills
    // the data before the chart is drawn.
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
    data.Volby.GrafMaxPocetSkupin = 6;
    views::TfrmGraf w(data);
    w.Naplnit();
    w.resize(1200, 650);
    w.show();
    w.PouzitNastaveni();
    QApplication::processEvents();
    snimek(w, "demo_graf_prvni.png");
    // Steps through every page to picture the last one; the agenda must give more than one page at
    // six groups per page.
    while (w.Strana() < w.PocetStran()) {
        w.DalsiStrana();
    }
    QApplication::processEvents();
    snimek(w, "demo_graf_posledni.png");
    EXPECT_GT(w.PocetStran(), 1);
}
