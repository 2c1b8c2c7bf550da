/*
 * Drives TfrmVysledovka on hand-made data: the fixture fills mtObraty with turnover rows and
 * mtSkupiny with three order groups and their totals, and builds the window while
 * data.Zaneprazdneno is set. open clears the flag before Pripravit builds the report lines into
 * mtSestava. RecordedViews logs every drill-down, print, export and template request as text, and
 * a scope callback logs the print question and returns scopeAnswer, where nullopt stands for a
 * cancelled question. The tests move the group and line cursors, press buttons or call the
 * window's slots, and compare captions, visible lines, totals and the logged calls.
 */
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "support/test_application.h"
#include "views/income_window.h"
#include "views/other_views.h"
#include "views/print_scope.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Lets gtest print QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace arvelo;

namespace {

[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

// Dereferences the parse result directly; every caller here passes a literal amount.
Currency kc(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Records what the window asked of the other views.
class RecordedViews final : public views::TDalsiPohledy {
public:
    QStringList calls;
    void NacistPohyby(const QString& z, const QString& u, const QString& n, int t) override {
        calls << QStringLiteral("Pohyby %1|%2|%3|%4").arg(z, u, n).arg(t);
    }
    void PodilUctu() override { calls << "Podil"; }
    void PorovnaniUctu(const QString& t) override { calls << "Porovnani " + t; }
    void KartaUctu(const QString& u, const QString&) override { calls << "Karta " + u; }
    void DetailSkupiny(const views::TDetailSkupiny& d) override {
        calls << "Detail " + d.Zkratka + " " + d.SoucetNakladyOB.format(0, QLocale::c());
    }
    void TabulkaSkupin() override { calls << "Tabulka"; }
    void Graf() override { calls << "Graf"; }
    void TiskSestavy(int u) override { calls << QStringLiteral("Tisk %1").arg(u); }
    void ExportSestavy(int u) override { calls << QStringLiteral("Export %1").arg(u); }
    void VyberSablonyExportu(int u, bool s) override {
        calls << QStringLiteral("Sablona %1 %2").arg(u).arg(s);
    }
    // Print is always reported as available; export follows exportDostupny, so a test can make
    // only the export unavailable.
    bool UlohaDostupna(int, bool tisk) const override { return tisk || exportDostupny; }
    bool exportDostupny = true;
};

class IncomeWindow : public ::testing::Test {
protected:
    app::ScriptedPrompts prompts;
    app::THlavniData data{prompts};
    RecordedViews views;
    std::unique_ptr<views::TfrmVysledovka> window;
    compute::TNastaveniBehu split;

    void SetUp() override {
        split.Seskupit = true;
        split.SeskupitDle = 0;
        data.Volby.TypZobrazeni = 0;
        data.Volby.RezimSestavy = 0;
        // Three orders; Z2 only has revenues.
        turnover("Z1", "518300", true, "100");
        turnover("Z1", "602100", false, "300");
        turnover("Z2", "602100", false, "50");
        turnover("Z3", "501100", true, "70");
        group("Z1", "Stavba Brno", "100", "300", "200");
        group("Z2", "Oprava Praha", "0", "50", "50");
        group("Z3", "Údržba", "70", "0", "-70");
        data.SoucetNakladyOB = kc("170");
        data.SoucetVynosyOB = kc("350");
        data.SoucetHospVysl = kc("180");
        // SetUp leaves the flag set; open clears it, since the window neither refilters nor
        // rebuilds while it is set.
        data.Zaneprazdneno = true; // as the wizard keeps it between showings
        window = std::make_unique<views::TfrmVysledovka>(data, views);
        // The callback gets the group caption and the preset of the all-groups choice; logging the
        // text plus all or one lets tests check both.
        window->NastavitDotazRozsahu([this](const QString& text, bool all) {
            scopeAsked << text + (all ? " all" : " one");
            return scopeAnswer;
        });
    }
    // The window is resized and shown so the card list and the button strips have real sizes for
    // the layout tests.
    void open(const compute::TNastaveniBehu& n) {
        data.Zaneprazdneno = false;
        window->Pripravit(n);
        window->resize(1000, 700);
        window->show();
    }

    // The amount goes to the cost or the revenue column according to cost, and the other column
    // stays a default Currency; the two Currency fields after them are left default and the line
    // is named Účet with the account.
    void turnover(const char* key, const char* ucet, bool cost, const char* amount) {
        data.mtObraty.appendRecord({QString::fromUtf8(key), QString::fromLatin1(ucet),
                                    cost ? kc(amount) : Currency(), cost ? Currency() : kc(amount),
                                    Currency(), Currency(), cost,
                                    QStringLiteral("Účet %1").arg(ucet)});
    }
    void group(const char* key, const char* name, const char* costs, const char* revenues,
               const char* result) {
        ui::TMemTable& s = data.mtSkupiny;
        s.append();
        s.setValue(u"Zkratka", QString::fromUtf8(key));
        s.setValue(u"Nazev", QString::fromUtf8(name));
        s.setValue(u"NakladyOB", kc(costs));
        s.setValue(u"VynosyOB", kc(revenues));
        s.setValue(u"HospVysl", kc(result));
        s.setValue(u"HospVyslKS", kc(result));
        s.post();
    }

    QString current() const { return data.mtSkupiny.value(u"Zkratka").toString(); }
    // Ucet or Nazev of every visible line.
    QStringList lines() const {
        QStringList out;
        const ui::TMemTable& t = data.mtSestava;
        for (ui::RecId id : t.viewIds()) {
            const QString u = t.textAt(id, t.fieldIndex(u"Ucet"));
            out << (u.isEmpty() ? t.textAt(id, t.fieldIndex(u"Nazev")) : u);
        }
        return out;
    }
    // Moves the lines' cursor to the line whose Ucet or Nazev is the text.
    void gotoLine(const QString& text) {
        ui::TMemTable& t = data.mtSestava;
        for (int row = 0; row < t.recordCount(); ++row) {
            // Rows are walked by position and setRecNo counts from 1, hence row + 1; matching on
            // Ucet or Nazev lets headings without an account be reached by their name.
            const ui::RecId id = t.idAtRow(row);
            if (t.textAt(id, t.fieldIndex(u"Ucet")) == text ||
                t.textAt(id, t.fieldIndex(u"Nazev")) == text) {
                t.setRecNo(row + 1);
                return;
            }
        }
        // A missing line is reported as a test failure and leaves the cursor where it was.
        ADD_FAILURE() << "no line " << text.toStdString();
    }
    template <class T> T* w(const char* name) {
        T* c = window->findChild<T*>(name);
        // A missing child fails the check with its object name.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // The value returned to the scope question: false leaves Volby.TisknoutVse false, and nullopt
    // stops the job before anything is printed or exported.
    std::optional<bool> scopeAnswer = true;
    QStringList scopeAsked;
};

TEST_F(IncomeWindow, OpensOnTheFirstGroupWithItsHeadings) {
    open(split);
    EXPECT_EQ(w<QLabel>("lblNadpis")->text(), "Zakázky");
    EXPECT_EQ(w<QLabel>("lblPocetZaznamu")->text(), "počet záznamů: 3");
    EXPECT_EQ(w<QLabel>("lblZkratka")->text(), "Z1");
    EXPECT_EQ(w<QLabel>("lblNazev")->text(), "Stavba Brno");
    EXPECT_EQ(w<QPushButton>("btnDetail")->text(), "Detail Zakázky");
    // Z1 has one cost and one revenue account, each followed by its summary lines from three
    // digits up to xxxxxx, then the result heading and its >>> line.
    EXPECT_EQ(lines(), (QStringList{"Náklady", "518300", "518xxx", "51xxxx", "5xxxxx", "xxxxxx",
                                    "Výnosy", "602100", "602xxx", "60xxxx", "6xxxxx", "xxxxxx",
                                    "Hospodářský výsledek", ">>>"}));
    // Headings show no amounts (not 0,00); the other lines do.
    auto* grid = w<QTableView>("grSestava");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        // Rows 0, 6 and 12 are the three headings of the list above.
        const bool nadpis = row == 0 || row == 6 || row == 12;
        for (int col = 2; col < 5; ++col) {
            EXPECT_EQ(grid->model()->index(row, col).data().toString().isEmpty(), nadpis)
                << row << " " << col;
        }
    }
    EXPECT_TRUE(w<QToolButton>("btnNajit")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("btnOdstranit")->isHidden());
    // As many cards as trunc(height / 90) share the list's height, at any size.
    auto* cards = w<QListView>("cgrSkupiny");
    for (int height : {700, 480, 1000}) {
        window->resize(1000, height);
        QCoreApplication::processEvents();
        // Integer division truncates: a 500 pixel viewport fits 500 / 90 = 5 cards, each 500 / 5 =
        // 100 high.
        const int visible = cards->viewport()->height() / 90;
        EXPECT_EQ(window->PocetKaret(), visible) << height;
        EXPECT_EQ(cards->visualRect(cards->model()->index(0, 0)).height(),
                  cards->viewport()->height() / visible)
            << height;
    }
}

TEST_F(IncomeWindow, NotSplitHasNoGroupButtons) {
    // The unsplit report gets a single group with an empty key, and the default TNastaveniBehu is
    // opened without grouping.
    group("", "", "0", "0", "0");
    open(compute::TNastaveniBehu{});
    EXPECT_EQ(w<QLabel>("lblNadpis")->text(), "Součet za celou sestavu");
    EXPECT_EQ(w<QLabel>("lblPocetZaznamu")->text(), "");
    EXPECT_TRUE(w<QPushButton>("btnDetail")->isHidden());
    EXPECT_TRUE(w<QPushButton>("btnPorovnani")->isHidden());
    EXPECT_TRUE(w<QPushButton>("btnOdstranit")->isHidden());
    EXPECT_FALSE(w<QToolButton>("btnNajit")->isEnabled());
    // Detail on an unsplit report asks nothing of the other views.
    window->Detail();
    EXPECT_TRUE(views.calls.isEmpty());
}

TEST_F(IncomeWindow, CaptionsFollowTheCurrentLine) {
    open(split);
    struct Case {
        const char* line;
        const char* pohyby;
        const char* porovnani;
        bool accountCard;
    };
    // Account lines and their summary lines give their code in the captions, headings give a word
    // and the result lines give HV; only a real account line shows the account card button.
    const Case cases[] = {
        {"Náklady", "Pohyby nákladů", "Porovnání nákladů", false},
        {"518300", "Pohyby 518300", "Porovnání 518300", true},
        {"518xxx", "Pohyby 518xxx", "Porovnání 518xxx", false},
        {"Výnosy", "Pohyby výnosů", "Porovnání výnosů", false},
        {"Výnosy celkem", "Pohyby výnosů", "Porovnání výnosů", false},
        {"Hospodářský výsledek", "Pohyby HV", "Porovnání HV", false},
        {">>>", "Pohyby HV", "Porovnání HV", false},
    };
    for (const Case& c : cases) {
        gotoLine(QString::fromUtf8(c.line));
        EXPECT_EQ(window->TextPohyby(), QString::fromUtf8(c.pohyby)) << c.line;
        EXPECT_EQ(window->TextPorovnani(), QString::fromUtf8(c.porovnani)) << c.line;
        EXPECT_EQ(!w<QPushButton>("btnDetailUcetnihoUctu")->isHidden(), c.accountCard) << c.line;
    }
    gotoLine("518300");
    EXPECT_EQ(w<QPushButton>("btnDetailUcetnihoUctu")->text(), "Detail účtu 518300");
    window->Pohyby();
    window->DetailUctu();
    // Pohyby passes the group key, the account, a caption built from the caption above and the
    // group's key and name, and 1 for this cost account; the Enter test below gets 2 for the
    // revenue account 602100.
    EXPECT_EQ(views.calls, (QStringList{"Pohyby Z1|518300|Pohyby 518300 za Z1 - Stavba Brno|1",
                                        "Karta 518300"}));
    // "% podíl" on a heading: only the hint.
    gotoLine("Náklady");
    // Podil on a heading only gives the hint and adds no call, so calls stays at two.
    window->NastavitRezim(1);
    window->Podil();
    EXPECT_EQ(prompts.texts(app::MessageKind::Information),
              QStringList{"Označte nejprve kurzorem nějaký konkrétní účet."});
    EXPECT_EQ(views.calls.size(), 2);
}

TEST_F(IncomeWindow, AnotherGroupRebuildsItsLinesInTheSameMode) {
    open(split);
    // The type is stored in Volby and used when a later group change rebuilds the lines; Z3 has
    // only a cost turnover, so no revenue heading appears.
    window->ZmenitTypZobrazeni(3); // "jen základní součty"
    EXPECT_EQ(data.Volby.TypZobrazeni, 3);
    // Selecting card 2 moves mtSkupiny to Z3 and refreshes the labels.
    w<QListView>("cgrSkupiny")->setCurrentIndex(w<QListView>("cgrSkupiny")->model()->index(2, 0));
    EXPECT_EQ(current(), "Z3");
    EXPECT_EQ(w<QLabel>("lblZkratka")->text(), "Z3");
    EXPECT_EQ(lines(), (QStringList{"Náklady", "501xxx", "xxxxxx", "Hospodářský výsledek", ">>>"}));
}

TEST_F(IncomeWindow, BusyFlagBlocksRefilteringAndRebuilding) {
    open(split);
    const QStringList before = lines();
    data.Zaneprazdneno = true;
    window->ZmenitTypZobrazeni(2);
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(data.Volby.TypZobrazeni, 0);
    // While busy, moving mtSkupiny neither updates the group labels nor rebuilds the lines.
    data.mtSkupiny.last(); // a bulk walk moving the groups
    EXPECT_EQ(w<QLabel>("lblZkratka")->text(), "Z1");
    EXPECT_EQ(lines(), before);
    data.Zaneprazdneno = false;
    window->ZmenitTypZobrazeni(2);
    EXPECT_NE(lines(), before);
}

TEST_F(IncomeWindow, SearchFindsAGroupByItsNameIgnoringCase) {
    open(split);
    struct Case {
        const char* text;
        const char* group; // the current group afterwards
        bool found;
    };
    const Case cases[] = {
        {"praha", "Z2", true}, // only in the name
        {"z3", "Z3", true},
        {"nic takového", "Z3", false}, // the group before stays current
        {"z", "Z1", true},             // always from the first group
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        // The scripted prompt answers the search input with this text; the match ignores case and
        // looks at both Zkratka and Nazev, and messages are cleared so each case checks only its
        // own notice.
        prompts.inputs.push_back(QString::fromUtf8(c.text));
        window->Hledat();
        EXPECT_EQ(current(), c.group) << c.text;
        EXPECT_EQ(w<QLabel>("lblZkratka")->text(), c.group) << c.text;
        EXPECT_EQ(prompts.texts(app::MessageKind::Information),
                  c.found ? QStringList{} : QStringList{"Hledaný text nebyl nalezen"});
    }
    EXPECT_FALSE(data.Zaneprazdneno);
    // A cancelled input keeps the current group, Z1 from the last case.
    prompts.inputs.push_back(std::nullopt); // cancelled
    window->Hledat();
    EXPECT_EQ(current(), "Z1");
}

TEST_F(IncomeWindow, RemovingGroupsLowersTheTotalsButKeepsTheLastOne) {
    open(split);
    // Record 2 is Z2; the No answer keeps it and only the question is shown.
    data.mtSkupiny.setRecNo(2);
    prompts.answers = {app::Answer::No};
    window->Odstranit();
    EXPECT_EQ(data.mtSkupiny.recordCount(), 3);
    EXPECT_EQ(prompts.messages.back().text, "Opravdu chcete odstranit záznam Z2?");

    prompts.answers = {app::Answer::Yes};
    window->Odstranit();
    EXPECT_EQ(data.mtSkupiny.recordCount(), 2);
    // Removing Z2 takes its amounts off the totals: revenues 350 - 50 = 300 and result 180 - 50 =
    // 130.
    EXPECT_EQ(data.SoucetVynosyOB, kc("300"));
    EXPECT_EQ(data.SoucetHospVysl, kc("130"));
    EXPECT_EQ(current(), "Z3"); // the next group, with its lines
    EXPECT_EQ(lines().value(1), "501100");
    EXPECT_EQ(w<QLabel>("lblPocetZaznamu")->text(), "počet záznamů: 2");
    prompts.answers = {app::Answer::Yes};
    window->Odstranit();
    // Removing Z3 then lowers the costs to 170 - 70 = 100.
    EXPECT_EQ(data.SoucetNakladyOB, kc("100"));

    prompts.messages.clear();
    prompts.answers = {app::Answer::Yes};
    // With one group left, the removal is refused with a warning, the totals stay, and Detail
    // still reports the lowered cost total for Z1.
    window->Odstranit();
    EXPECT_EQ(data.mtSkupiny.recordCount(), 1);
    EXPECT_EQ(prompts.texts(app::MessageKind::Warning),
              QStringList{"Záznam nelze odstranit: v tabulce musí zůstat alespoň jeden záznam."});
    EXPECT_EQ(data.SoucetNakladyOB, kc("100"));
    window->Detail();
    EXPECT_EQ(views.calls, QStringList{"Detail Z1 100"});
}

TEST_F(IncomeWindow, PrintAsksTheScopeAndRestoresTheWindow) {
    open(split);
    data.mtSkupiny.setRecNo(2);
    const QStringList before = lines();
    // The question is put with the all choice preset; answering false leaves Volby.TisknoutVse
    // false and the job is logged as Tisk 1.
    scopeAnswer = false;
    window->Tisk();
    EXPECT_EQ(scopeAsked, QStringList{"Z2 - Oprava Praha all"});
    EXPECT_EQ(views.calls, QStringList{"Tisk 1"});
    EXPECT_FALSE(data.Volby.TisknoutVse);
    EXPECT_FALSE(data.Zaneprazdneno);
    EXPECT_EQ(current(), "Z2");
    EXPECT_EQ(data.mtSkupiny.recordCount(), 3);
    // After the job the window is back on Z2 with all three groups, the same lines and a visible
    // grid.
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(w<QTableView>("grSestava")->isVisible());

    scopeAnswer = std::nullopt; // cancelled: nothing exported
    window->Export();
    EXPECT_EQ(views.calls, QStringList{"Tisk 1"});
    EXPECT_EQ(current(), "Z2");
    EXPECT_EQ(lines(), before);
}

TEST_F(IncomeWindow, WindowModeShowsTheButtonStrips) {
    open(split);
    window->NastavitRezim(0);
    EXPECT_FALSE(w<QWidget>("panTlacitkaSkupin")->isVisible());
    EXPECT_FALSE(w<QWidget>("panTlacitkaSestavy")->isVisible());
    // In mode 0 the heading panels shrink to 21 pixels; mode 1 shows the strips and makes the
    // panels at least 49 high.
    EXPECT_EQ(w<QWidget>("panNadpisSkupin")->height(), 21);
    EXPECT_EQ(w<QWidget>("panNadpisSestavy")->height(), 21);
    window->NastavitRezim(1);
    EXPECT_TRUE(w<QWidget>("panTlacitkaSkupin")->isVisible());
    EXPECT_TRUE(w<QWidget>("panTlacitkaSestavy")->isVisible());
    EXPECT_GE(w<QWidget>("panNadpisSkupin")->height(), 49);
}

TEST_F(IncomeWindow, DoubleClicksAndEnterOpenTheDrillDowns) {
    open(split);
    auto* cards = w<QListView>("cgrSkupiny");
    emit cards->doubleClicked(cards->model()->index(0, 0));
    // A double-click on a card opens the group detail with the total costs 100 + 70 = 170,
    // formatted without decimals.
    EXPECT_EQ(views.calls, QStringList{"Detail Z1 170"});
    gotoLine("602100");
    auto* grid = w<QTableView>("grSestava");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter on the report grid does what Pohyby does for the current line.
    QCoreApplication::sendEvent(grid, &enter);
    EXPECT_EQ(views.calls.value(1), "Pohyby Z1|602100|Pohyby 602100 za Z1 - Stavba Brno|2");
}

TEST_F(IncomeWindow, ToolBarOptionsHelpAndExportTemplates) {
    open(split);
    auto* mode = w<QComboBox>("cbxRezimSestavy");
    EXPECT_EQ(mode->itemText(0), "standardní režim");
    EXPECT_EQ(mode->itemText(1), "pokročilý režim");
    // Activating item 1 stores it in Volby.RezimSestavy and shows the button strips.
    emit mode->activated(1);
    EXPECT_EQ(data.Volby.RezimSestavy, 1);
    EXPECT_TRUE(w<QWidget>("panTlacitkaSestavy")->isVisible());

    auto* excel = w<QToolButton>("btnExportExcel");
    ASSERT_EQ(excel->actions().size(), 2);
    EXPECT_EQ(excel->actions()[0]->text(), "Výběr šablony pro export");
    EXPECT_EQ(excel->actions()[1]->text(), "Nastavit standardní šablonu");
    excel->actions()[0]->trigger();
    excel->actions()[1]->trigger();
    // The first action asks for a template and the second sets the standard one; the bool reaches
    // VyberSablonyExportu as 0 and 1.
    EXPECT_EQ(views.calls, (QStringList{"Sablona 1 0", "Sablona 1 1"}));

    // "Nápověda" opens the page "pgMain.htm" of the help beside the program in
    // the program's own help window, not the installation page.
    QTemporaryDir dir;
    data.Kontext.AdresarProgramu = dir.path() + u'/';
    // An empty page file under napoveda in the program directory is enough for Napoveda to open it
    // in the help window.
    QDir(dir.path()).mkdir("napoveda");
    QFile page(dir.path() + "/napoveda/pgMain.htm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    window->Napoveda();
    EXPECT_EQ(prompts.helpPages, QStringList{dir.path() + "/napoveda/pgMain.htm"});
    EXPECT_TRUE(prompts.openedDocuments.empty());
    EXPECT_TRUE(prompts.texts(app::MessageKind::Error).isEmpty());
}

TEST(IncomeWindowPaint, ResultColoursAndLineSuffixes) {
    // A positive result, even 0.01, is green, zero is grey and a negative one is red.
    EXPECT_EQ(views::BarvaVysledku(kc("0.01")), QColor(0, 128, 0));
    EXPECT_EQ(views::BarvaVysledku(Currency()), QColor(128, 128, 128));
    EXPECT_EQ(views::BarvaVysledku(kc("-5")), QColor(255, 0, 0));
    // PriponaRadku keeps an account code, gives the words used in the captions for the xxxxxx line
    // with 2 and for an empty line with 3, and gives nothing for an empty line with 0.
    EXPECT_EQ(views::PriponaRadku("518300", 1), "518300");
    EXPECT_EQ(views::PriponaRadku("xxxxxx", 2), "výnosů");
    EXPECT_EQ(views::PriponaRadku("", 3), "HV");
    EXPECT_EQ(views::PriponaRadku("", 0), "");
}

TEST_F(IncomeWindow, ScopeQuestionPresetAndGroupClick) {
    for (bool all : {true, false}) {
        views::TfrmDotazTisku dotaz("Z1 - Stavba", all);
        EXPECT_EQ(dotaz.windowTitle(), "Dotaz");
        EXPECT_EQ(dotaz.Vse(), all);
    }
    views::TfrmDotazTisku dotaz("Z1 - Stavba", true);
    auto* text = dotaz.findChild<QLabel*>("lblSkupina");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Z1 - Stavba");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A press on the group label picks the single-group choice whatever the preset.
    QCoreApplication::sendEvent(text, &press);
    EXPECT_FALSE(dotaz.Vse());
}

// An export that cannot run says so without asking the scope question first.
TEST_F(IncomeWindow, UnavailableExportAsksNoScope) {
    open(split);
    views.exportDostupny = false;
    // With export unavailable, Export still reaches ExportSestavy, which is logged, but no scope
    // question is asked.
    window->Export();
    EXPECT_TRUE(scopeAsked.isEmpty());
    EXPECT_EQ(views.calls, QStringList{"Export 1"});
    views.exportDostupny = true;
    window->Export();
    EXPECT_EQ(scopeAsked.size(), 1);
}

// A split report of a period without lines says so; the group buttons are
// wide enough for the longest heading.
TEST_F(IncomeWindow, EmptyPeriodIsSaidAndDetailCaptionsFit) {
    data.Volby.RezimSestavy = 1;
    open(split);
    EXPECT_TRUE(w<QLabel>("lblPrazdnaSestava")->isHidden());
    data.mtSkupiny.emptyTable();
    data.mtObraty.emptyTable();
    // After both tables are emptied, each grouping kind in turn must show the empty-report label,
    // a zero count and a detail button at least as wide as its text needs.
    for (const int druh : {7, 8, 0}) {
        compute::TNastaveniBehu n = split;
        n.SeskupitDle = druh;
        data.Zaneprazdneno = false;
        window->Pripravit(n);
        window->resize(900, 600);
        window->show();
        QCoreApplication::processEvents();
        auto* detail = w<QPushButton>("btnDetail");
        EXPECT_GE(detail->width(), detail->sizeHint().width()) << detail->text().toStdString();
        EXPECT_FALSE(w<QLabel>("lblPrazdnaSestava")->isHidden());
        EXPECT_EQ(w<QLabel>("lblPocetZaznamu")->text(), "počet záznamů: 0");
    }
}

} // namespace
