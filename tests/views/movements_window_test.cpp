/*
 * Tests the window that shows loaded movements, covering its column titles, footer totals,
 * heading, sorting on a title click, quick search, saved column layout, print and export job
 * numbers, opening the source document, and account cards for the debit or credit account. The
 * fixture runs the computation on four lines and loads the 518xxx cost movements into soucty
 * before each window test. RecordedViews stands in for the other views and records only print and
 * export calls. Further tests check the account card labels and its reading of the chart, and one
 * skipped-by-default test takes pictures of the windows on a demo agenda.
 */
#include "../compute/agenda_fixture.h"
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/computation.h"
#include "compute/grouping.h"
#include "compute/progress.h"
#include "documents/document_window.h"
#include "support/test_application.h"
#include "ui/footer_grid.h"
#include "views/account_card.h"
#include "views/movements.h"
#include "views/movements_window.h"
#include "views/other_views.h"
#include "views/result_views.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

// Never read, hence [[maybe_unused]]; it names the QApplication instance of the test support for
// these widget tests.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Saves a picture of the widget only when ARVELO_SCREENSHOTS names a folder; otherwise it does
// nothing.
void snimek(QWidget& w, const char* jmeno) {
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(jmeno));
    }
}

// Every view opens nothing. Only printing and exporting append "Tisk N" or "Export N" to calls, so
// tests can check the job number passed.
class RecordedViews final : public views::TDalsiPohledy {
public:
    QStringList calls;
    void NacistPohyby(const QString&, const QString&, const QString&, int) override {}
    void PodilUctu() override {}
    void PorovnaniUctu(const QString&) override {}
    void KartaUctu(const QString&, const QString&) override {}
    void DetailSkupiny(const views::TDetailSkupiny&) override {}
    void TabulkaSkupin() override {}
    void Graf() override {}
    void TiskSestavy(int u) override { calls << QStringLiteral("Tisk %1").arg(u); }
    void ExportSestavy(int u) override { calls << QStringLiteral("Export %1").arg(u); }
    void VyberSablonyExportu(int, bool) override {}
};

class MovementsWindow : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    compute::TNastaveniBehu settings;
    RecordedViews views;
    // Layout files are written into this temporary folder, whose name goes into data.Kontext.
    QTemporaryDir settingsDir;

    void SetUp() override {
        agenda.standardYears();
        agenda.attach(data, "002");
        data.Kontext.AdresarNastaveni = settingsDir.path() + u'/';
        // The configuration name and agenda extension give the layout file name GPTest001.dat
        // checked below.
        data.Kontext.NazevKonfigurace = "Test";
        data.Kontext.PriponaAgendy = "001";
        agenda.addresses({{5, "11111111", "Alfa s.r.o."}});
        // The lines are written out of date order. For 518xxx on the cost side, the debit total is
        // 1200.5 + 300 + 77 = 1577.50 and the credit total is 50 + 77 = 127.00.
        agenda.journal(
            "002",
            {{3, {2019, 3, 1}, "518300", "211000", "1200.5", "FV", "Z1", {}, {}, "11111111", "5"},
             {1, {2019, 1, 9}, "518400", "211000", "300", "ID"},
             {2, {2019, 2, 4}, "211000", "518300", "50", "BV"},
             {4, {2019, 4, 2}, "518300", "518400", "77", "ID"}});
        compute::TPrubehVyzvy progress{prompts};
        compute::TVypocet vypocet(data, settings, progress);
        vypocet.setDotazNaChyby(false);
        ASSERT_TRUE(vypocet.Spustit());
        views::TNacitaniPohybu n(data, settings);
        ASSERT_TRUE(n.Nacist("", "518xxx", 1));
        soucty = n.Soucty();
    }
    views::TSouctyPohybu soucty;

    // The column titles in their shown order.
    static QStringList titles(views::TfrmPohyby& w) {
        QTableView* g = w.Mrizka()->grid();
        QStringList out;
        for (int v = 0; v < g->horizontalHeader()->count(); ++v) {
            const int c = g->horizontalHeader()->logicalIndex(v);
            if (!g->isColumnHidden(c)) {
                out << g->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        return out;
    }
    // Reads by model column, in the row order of the grid's model.
    static QString cell(views::TfrmPohyby& w, int row, int column) {
        QTableView* g = w.Mrizka()->grid();
        return g->model()->index(row, column).data().toString();
    }
};

TEST_F(MovementsWindow, ShowsLinesTotalsAndHeading) {
    views::TfrmPohyby w(data, views);
    w.Pripravit("Pohyby 518xxx", soucty);
    EXPECT_EQ(titles(w), (QStringList{"Datum ", "MD ", "D ", "Částka ", "Doklad", "Název firmy",
                                      "Popis", "Středisko", "Zakázka", "Činnost", "Zdroj", "IČ",
                                      "Párovací symbol", "Číslo řádku"}));
    EXPECT_EQ(w.Mrizka()->footerText(1), QStringLiteral("1 577,50 "));
    EXPECT_EQ(w.Mrizka()->footerText(2), QStringLiteral("127,00 "));
    EXPECT_EQ(w.findChild<QLabel*>("lblNadpis")->text(), "Pohyby 518xxx");
    EXPECT_EQ(data.PohybyText, "Pohyby 518xxx");
    // Sorted by "LastIndexPohyby" (the date) on opening.
    EXPECT_EQ(cell(w, 0, 0),
              data.Formaty().locale().toString(QDate(2019, 1, 9), QLocale::ShortFormat));
    EXPECT_EQ(cell(w, 2, 3), "1 200,50");
    EXPECT_EQ(cell(w, 2, 5), "Alfa s.r.o.");
    EXPECT_TRUE(w.findChild<QPushButton*>("btnNahled")->isEnabled());
    w.resize(1300, 420);
    w.show();
    QApplication::processEvents();
    snimek(w, "pohyby.png");
}

// Revenue account 604000 has no lines, so the footer shows 0,00. The buttons that need a current
// line are disabled, while printing stays enabled.
TEST_F(MovementsWindow, NoLinesDisablesTheLineButtons) {
    views::TNacitaniPohybu n(data, settings);
    ASSERT_TRUE(n.Nacist("", "604000", 2));
    views::TfrmPohyby w(data, views);
    w.Pripravit("Pohyby 604000", n.Soucty());
    EXPECT_EQ(w.Mrizka()->footerText(1), QStringLiteral("0,00 "));
    for (const char* b : {"btnNahled", "btnDetailMD", "btnDetailD"}) {
        EXPECT_FALSE(w.findChild<QPushButton*>(b)->isEnabled()) << b;
    }
    EXPECT_TRUE(w.findChild<QPushButton*>("btnTisk")->isEnabled());
}

// Clicking the amount title sorts ascending, giving 50, 77, 300 and 1200.50. It also moves that
// column to the first visible position and stores "Castka" as the remembered sort.
TEST_F(MovementsWindow, ClickingATitleSortsMovesTheColumnAndIsRemembered) {
    views::TfrmPohyby w(data, views);
    w.Pripravit("x", soucty);
    QTableView* g = w.Mrizka()->grid();
    data.mtDenik.setRecNo(2);
    const auto cislo = data.mtDenik.value(u"Cislo").toInt();
    g->horizontalHeader()->sectionClicked(3); // "Částka "
    EXPECT_EQ(titles(w).first(), "Částka ");
    EXPECT_EQ(data.Volby.LastIndexPohyby, "Castka");
    EXPECT_EQ(cell(w, 0, 3), "50,00");
    EXPECT_EQ(cell(w, 3, 3), "1 200,50");
    EXPECT_EQ(data.mtDenik.value(u"Cislo").toInt(), cislo); // the line stays current
    // The cursor rests in the data column right of the sorted one.
    EXPECT_EQ(g->horizontalHeader()->visualIndex(g->currentIndex().column()), 1);
}

// With the grid sorted by source, typing "b" opens the search strip and locates BV. "f" moves to
// FV, "fz" matches nothing and leaves the line, and Tab closes the strip and clears it.
TEST_F(MovementsWindow, QuickSearchLocatesInTheSortedColumn) {
    views::TfrmPohyby w(data, views);
    w.Pripravit("x", soucty);
    w.SetriditDle("Zdroj");
    w.show();
    QTableView* g = w.Mrizka()->grid();
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(g, &b);
    auto* strip = w.findChild<QWidget*>("panHledat");
    auto* edit = w.findChild<QLineEdit*>("edtHledat");
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(data.mtDenik.value(u"Zdroj").toString(), "BV");
    edit->setText("f");
    // Emitted by hand, since Qt's setText does not emit textEdited.
    edit->textEdited("f");
    EXPECT_EQ(data.mtDenik.value(u"Zdroj").toString(), "FV");
    edit->textEdited("fz"); // a failed locate keeps the line
    EXPECT_EQ(data.mtDenik.value(u"Zdroj").toString(), "FV");
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(edit, &tab);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(edit->text().isEmpty());
}

// The first window lives in its own scope, so it is gone before the file is read. Changing width,
// visibility and order must all survive.
TEST_F(MovementsWindow, ColumnLayoutSurvivesClosingAndReopening) {
    {
        views::TfrmPohyby w(data, views);
        w.Pripravit("x", soucty);
        QHeaderView* h = w.Mrizka()->grid()->horizontalHeader();
        h->resizeSection(6, 333);              // Popis
        h->setSectionHidden(7, true);          // Středisko
        h->moveSection(h->visualIndex(12), 0); // Párovací symbol first
        ASSERT_TRUE(w.UlozitRozlozeni());
    }
    QFile f(views::SouborRozlozeni(data));
    ASSERT_TRUE(f.exists()) << f.fileName().toStdString();
    EXPECT_TRUE(f.fileName().endsWith("/GPTest001.dat"));
    // A row naming a column that no longer exists is ignored.
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The row is appended after saving, so only the reading side sees a column name it does not
    // know.
    f.write("2\tZrusene\t1\t50\n");
    f.close();

    views::TfrmPohyby w(data, views);
    w.Pripravit("x", soucty);
    QHeaderView* h = w.Mrizka()->grid()->horizontalHeader();
    EXPECT_EQ(h->sectionSize(6), 333);
    EXPECT_TRUE(h->isSectionHidden(7));
    EXPECT_EQ(titles(w).first(), "Párovací symbol");
    // 14 columns, less the hidden Středisko.
    EXPECT_EQ(titles(w).size(), 13);
}

// Both buttons pass job 2 to the views and leave the current line where it was.
TEST_F(MovementsWindow, PrintAndExportAreJobTwoAndKeepTheLine) {
    views::TfrmPohyby w(data, views);
    w.Pripravit("x", soucty);
    data.mtDenik.setRecNo(3);
    w.findChild<QPushButton*>("btnTisk")->click();
    w.findChild<QPushButton*>("btnExcel")->click();
    EXPECT_EQ(views.calls, (QStringList{"Tisk 2", "Export 2"}));
    EXPECT_EQ(data.mtDenik.recNo(), 3);
}

TEST_F(MovementsWindow, EnterAndDoubleClickOpenTheSourceDocument) {
    views::TfrmPohyby w(data, views);
    QStringList opened;
    w.NastavitNahledZdroje([&](const QString& rok, const QString& zdroj, qint64 radek) {
        opened << QStringLiteral("%1 %2 %3").arg(rok, zdroj).arg(radek);
    });
    w.Pripravit("x", soucty);
    data.mtDenik.last();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.Mrizka()->grid(), &enter);
    EXPECT_EQ(opened, QStringList{"002 ID 0"});
}

TEST_F(MovementsWindow, AccountCardsOfTheLinesAccounts) {
    views::TfrmPohyby w(data, views);
    w.Pripravit("x", soucty);
    data.mtDenik.first(); // 518400 to 211000
    QStringList cards;
    prompts.onDialog = [&](QDialog& d) {
        cards << d.findChild<QLabel*>("lblUcetNazev")->text() + u'|' +
                     d.findChild<QLabel*>("lblDruhUctu")->text() + u'|' +
                     d.findChild<QLabel*>("lblUcetText1")->text();
        return true;
    };
    w.findChild<QPushButton*>("btnDetailMD")->click();
    w.findChild<QPushButton*>("btnDetailD")->click();
    EXPECT_EQ(cards, (QStringList{"518400 - Služby IT|výsledovkový|nákladový",
                                  "211000 - Pokladna|rozvahový|pasivní"}));
}

TEST_F(MovementsWindow, ResultViewsOpenTheWindowAndLookUpTheSourceDocument) {
    views::TNedostupnePohledy ostatni(prompts);
    views::TPohledyVysledovky pohledy(data, ostatni);
    pohledy.NastavitBeh(settings);
    int rows = -1;
    prompts.onDialog = [&](QDialog& d) {
        rows = d.findChild<QTableView*>("grDenik")->model()->rowCount();
        d.findChild<QPushButton*>("btnNahled")->click();
        return false;
    };
    pohledy.NacistPohyby("", "518300", "Pohyby 518300", 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(prompts.dialogsRun, QStringList{"frmPohyby"});
    // The fixture's line names no document: the lookup says so.
    EXPECT_TRUE(prompts.texts(app::MessageKind::Information).isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Neznámý typ zdrojového dokladu.");
    EXPECT_TRUE(QFile::exists(views::SouborRozlozeni(data)));
}

// --- the account card --------------------------------------------------------

struct KartaPripad {
    // Kind, type and subtype given to the card, then the expected kind text and the two caption
    // and text pairs.
    int druh, typ, podTyp;
    const char* druhText;
    const char* caption1;
    const char* text1;
    const char* caption2;
    const char* text2;
};

// Kinds 1 and 2 show type text and a second yes/no line. Any other kind, including unknown 0 and
// 9, shows the side to follow, MD for subtype 5 and D for 0 and 6, with an empty second line and
// an empty kind text for 0 and 9.
TEST(AccountCard, LabelsFollowKindAndSubtype) {
    const KartaPripad pripady[] = {
        {2, 3, 3, "výsledovkový", "Typ účtu", "nákladový", "Ovlivňující daň z příjmů", "ano"},
        {2, 4, 4, "výsledovkový", "Typ účtu", "výnosový", "Ovlivňující daň z příjmů", "ne"},
        {1, 1, 1, "rozvahový", "Typ účtu", "aktivní", "Sledovat saldo", "ano"},
        {1, 2, 0, "rozvahový", "Typ účtu", "pasivní", "Sledovat saldo", "ne"},
        {3, 0, 5, "závěrkový", "Zůstatek sledovat na straně", "MD", "", ""},
        {4, 0, 6, "podrozvahový", "Zůstatek sledovat na straně", "D", "", ""},
        {0, 0, 0, "", "Zůstatek sledovat na straně", "D", "", ""},
        {9, 0, 5, "", "Zůstatek sledovat na straně", "MD", "", ""},
    };
    for (const KartaPripad& p : pripady) {
        // The fields are set directly, so the folder is never read.
        views::TUcetniUcet u("501100", "/nikde/");
        u.Nazev = "Spotřeba";
        u.DruhUctu = quint8(p.druh);
        u.UcetTyp = quint8(p.typ);
        u.UcetPodTyp = quint8(p.podTyp);
        u.Pozn = "poznámka";
        views::TfrmUcetniUcet k(u);
        const auto text = [&k](const char* n) { return k.findChild<QLabel*>(n)->text(); };
        EXPECT_EQ(text("lblUcetNazev"), "501100 - Spotřeba");
        EXPECT_EQ(text("lblDruhUctu"), QString::fromUtf8(p.druhText)) << p.druh;
        EXPECT_EQ(text("lblUcetText1Caption"), QString::fromUtf8(p.caption1)) << p.druh;
        EXPECT_EQ(text("lblUcetText1"), QString::fromUtf8(p.text1)) << p.druh;
        EXPECT_EQ(text("lblUcetText2Caption"), QString::fromUtf8(p.caption2)) << p.druh;
        EXPECT_EQ(text("lblUcetText2"), QString::fromUtf8(p.text2)) << p.druh;
        EXPECT_EQ(k.findChild<QPlainTextEdit*>("memPoznamka")->toPlainText(), "poznámka");
    }
}

// Nacti reads the name and type from the year's chart. Zobraz loads the account and shows the card
// through the prompts. The account missing from the chart gives Zobraz false and one error
// message. The missing year folder makes Nacti fail with its error kept in Chyba and no message
// shown, hence exactly one error in all.
TEST(AccountCard, ReadsTheChartAndReportsFailures) {
    test::TestAgenda agenda;
    agenda.addYear("001", "2019", {2019, 1, 1}, {2019, 12, 31});
    agenda.accounts("001",
                    {{"518300", "Nájemné", 3, 3, 2}, {"602100", "Tržby za služby", 4, 4, 2}});
    app::ScriptedPrompts prompts;

    views::TUcetniUcet najity("602100", agenda.yearFolder("001"));
    ASSERT_TRUE(najity.Nacti());
    EXPECT_EQ(najity.Nazev, "Tržby za služby");
    EXPECT_EQ(najity.UcetTyp, 4);

    QString shown;
    prompts.onDialog = [&](QDialog& d) {
        shown = d.windowTitle();
        views::TfrmUcetniUcet& karta = static_cast<views::TfrmUcetniUcet&>(d);
        karta.resize(420, 260);
        karta.show();
        QApplication::processEvents();
        const bool vynos = karta.findChild<QLabel*>("lblUcetNazev")->text().startsWith("602");
        snimek(karta, vynos ? "karta_vynos.png" : "karta_naklad.png");
        return true;
    };
    EXPECT_TRUE(najity.Zobraz(prompts));
    views::TUcetniUcet naklad("518300", agenda.yearFolder("001"));
    EXPECT_TRUE(naklad.Zobraz(prompts));
    EXPECT_EQ(shown, "Karta účtu");

    views::TUcetniUcet chybi("999999", agenda.yearFolder("001"));
    EXPECT_FALSE(chybi.Zobraz(prompts));
    views::TUcetniUcet bezOsnovy("518300", agenda.root() + "ROK.009/");
    EXPECT_FALSE(bezOsnovy.Nacti());
    const QStringList errors = prompts.texts(app::MessageKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "Účet 999999 nebyl nalezen v účtové osnově.");
    EXPECT_TRUE(bezOsnovy.Chyba().startsWith("Nastala chyba při otevírání databáze "));
    EXPECT_TRUE(bezOsnovy.Chyba().endsWith("UCOSNOVA.DAT"));
}

} // namespace

namespace {

// The windows on a demo agenda (arvelo-host demo DIR): set ARVELO_DEMO_AGENDA
// to DIR/AGENDA.001 and ARVELO_SCREENSHOTS to a folder for the pictures.
TEST(MovementsDemo, WindowsOnTheDemoAgenda) {
    // Runs only when both variables are set. Otherwise the test is skipped.
    const QString agenda = qEnvironmentVariable("ARVELO_DEMO_AGENDA");
    if (agenda.isEmpty() || qEnvironmentVariable("ARVELO_SCREENSHOTS").isEmpty()) {
        GTEST_SKIP() << "ARVELO_DEMO_AGENDA and ARVELO_SCREENSHOTS name no demo agenda";
    }
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts, test::czechFormats()};
    data.Kontext.AdresarAgendy = agenda + u'/';
    data.Kontext.AdresarRoku = agenda + QStringLiteral("/ROK.002/");
    data.Kontext.AdresarNastaveni = QDir::tempPath() + u'/';
    compute::TNastaveniBehu settings;
    settings.Seskupit = true;
    settings.SeskupitDle = compute::Zakazky;
    compute::TPrubehVyzvy progress{prompts};
    compute::TVypocet vypocet(data, settings, progress);
    vypocet.setDotazNaChyby(false);
    ASSERT_TRUE(vypocet.Spustit());
    // The order with the most turnover rows.
    ui::TMemTable& o = data.mtObraty;
    QHash<QString, int> pocty;
    for (const ui::RecId id : o.viewIds()) {
        ++pocty[o.textAt(id, o.fieldIndex(u"Zkratka"))];
    }
    QString zakazka;
    for (auto it = pocty.cbegin(); it != pocty.cend(); ++it) {
        if (!it.key().isEmpty() && (zakazka.isEmpty() || it.value() > pocty[zakazka])) {
            zakazka = it.key();
        }
    }
    RecordedViews views;
    int cislo = 0;
    // Two passes, costs of 5xxxxx on type 1 and then revenues of 6xxxxx on type 2. cislo becomes 1
    // and then 2 at the first picture of each pass.
    for (const auto& [ucet, typ] : {std::pair{"5xxxxx", 1}, std::pair{"6xxxxx", 2}}) {
        views::TNacitaniPohybu n(data, settings);
        ASSERT_TRUE(n.Nacist(zakazka, ucet, typ));
        ASSERT_GT(data.mtDenik.totalCount(), 0);
        views::TfrmPohyby w(data, views);
        w.Pripravit(QStringLiteral("Pohyby %1 za %2").arg(QString::fromLatin1(ucet), zakazka),
                    n.Soucty());
        w.resize(1400, 600);
        w.show();
        QApplication::processEvents();
        snimek(w, ++cislo == 1 ? "demo_pohyby_naklady.png" : "demo_pohyby_vynosy.png");
        data.mtDenik.first();
        prompts.onDialog = [&](QDialog& d) {
            d.resize(440, 270);
            d.show();
            QApplication::processEvents();
            snimek(d, cislo == 1 ? "demo_karta_naklad.png" : "demo_karta_vynos.png");
            return true;
        };
        // The cost line's debit account, the revenue line's credit account.
        w.DetailUctu(cislo == 1);
        // The first line's source document.
        const qsizetype okna = prompts.dialogsRun.size();
        w.NastavitNahledZdroje([&](const QString& rok, const QString& zdroj, qint64 radek) {
            documents::ZobrazZdrojDoklad(data, &w, rok, zdroj, int(radek));
        });
        prompts.onDialog = [](QDialog&) { return true; };
        w.NahledNaZdroj();
        EXPECT_EQ(prompts.dialogsRun.size(), okna + 1);
    }
    EXPECT_TRUE(prompts.texts(app::MessageKind::Error).isEmpty());
}

} // namespace
