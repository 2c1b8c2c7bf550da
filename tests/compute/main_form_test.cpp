/*
 * Drives the wizard form TfrmMain with scripted prompts and Czech system formats. The tests check
 * the welcome page's texts and buttons, and that closing writes the options file named in the
 * data's context. They check that minimising the wizard also minimises another top-level window.
 * They also check that the help button reports the right topic for each of the four wizard pages,
 * and that every shipped help page and its local targets exist. Prompts record messages and help
 * pages instead of showing them, so tests finish by checking that no message was reported.
 */
#include "app/main_data.h"
#include "app/scripted_prompts.h"
#include "compute/main_form.h"
#include "support/test_application.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace arvelo;

namespace {

// Instantiates the shared test application template for QApplication; the pointer itself is never
// read, hence the attribute.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

class MainForm : public ::testing::Test {
protected:
    // The scripted prompts collect messages, help pages and dialog runs, which the tests read back
    // afterwards.
    app::ScriptedPrompts prompts;
    const app::SystemFormats cs{QLocale(QLocale::Czech, QLocale::Czechia)};

    // Returns a placeholder naming the label when no QLabel of that object name exists, so a
    // failed comparison shows which label is missing instead of an empty string.
    static QString text(QWidget& w, const char* name) {
        auto* l = w.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }
};

TEST_F(MainForm, ShowsTheWelcomePage) {
    compute::TfrmMain form(prompts, cs);
    EXPECT_EQ(form.windowTitle(), "Průvodce sestavy \"Arvelo\"");
    EXPECT_EQ(form.AktualniStranka(), 0);
    ASSERT_NE(form.findChild<QWidget*>("tsVitejte"), nullptr);
    EXPECT_EQ(text(form, "lblNazevProgramu"), "Arvelo");
    EXPECT_EQ(text(form, "lblPodtitul"), "(zásuvný modul pro Money S3)");
    EXPECT_TRUE(text(form, "lblPopis").startsWith("Pomocí tohoto externího modulu Money"));
    EXPECT_TRUE(text(form, "lblPopis").endsWith("k určitému datu."));
    EXPECT_EQ(text(form, "lblPokracovat"),
              "Chcete-li pokračovat, klepněte myší na tlačítko [Další]");
    EXPECT_EQ(text(form, "lblVerzeModulu"), "Verze modulu");
    EXPECT_EQ(text(form, "lblVerze"), "2.13");
    EXPECT_EQ(text(form, "lblPristupovaPrava"), "Přístupová práva");
    EXPECT_EQ(text(form, "lblPristupNastavite"), "přístup k tomuto doplňku nastavíte");
    EXPECT_TRUE(text(form, "lblKlepnutimZde").contains(">klepnutím zde</a>"));

    auto* back = form.findChild<QPushButton*>("btnZpet");
    auto* next = form.findChild<QPushButton*>("btnDalsi");
    auto* close = form.findChild<QPushButton*>("btnZavrit");
    auto* interrupt = form.findChild<QPushButton*>("btnPrerusit");
    ASSERT_TRUE(back && next && close && interrupt);
    EXPECT_FALSE(back->isEnabled()); // never on the first page
    EXPECT_EQ(next->text(), "Další >");
    EXPECT_EQ(close->text(), "Zavřít");
    // Visibility only means something once the form is shown; before show every child reports
    // isVisible() false, so the interrupt button's hidden state could not be told apart.
    form.show();
    EXPECT_FALSE(interrupt->isVisible());

    form.ZobrazitStranku(7); // outside the pages: ignored
    EXPECT_EQ(form.AktualniStranka(), 0);

    // Screenshots are optional: with the variable unset or empty, nothing is written.
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        form.grab().save(QString::fromLocal8Bit(dir) + "/welcome_page.png");
    }
}

TEST_F(MainForm, ClosingSavesTheOptions) {
    QTemporaryDir dir;
    compute::TfrmMain form(prompts, cs);
    app::THlavniData& data = form.Data();
    // Points the options file into the temporary folder, so closing writes there and the file goes
    // away with the folder.
    data.Kontext.SouborVoleb = dir.path() + "/Jan.ini";
    data.Kontext.PriponaAgendy = "001";
    data.Volby.UctyText = "501;";
    data.Volby.SeskupitDle = 3;
    form.show();
    form.findChild<QPushButton*>("btnZavrit")->click();
    EXPECT_FALSE(form.isVisible());
    QFile file(dir.path() + "/Jan.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The section name joins MAIN with the agenda suffix set above, so 001 gives [MAIN001]; the
    // account text is written quoted and the grouping number bare.
    EXPECT_TRUE(bytes.contains("[MAIN001]"));
    EXPECT_TRUE(bytes.contains("UctyText=\"501;\""));
    EXPECT_TRUE(bytes.contains("SeskupitDle=3"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainForm, MinimisingTheWizardMinimisesTheWholeApplication) {
    compute::TfrmMain form(prompts, cs);
    QWidget other;
    other.setWindowTitle("Informace");
    form.show();
    other.show();
    form.showMinimized();
    // Lets the window-state change go through the event loop before either window's state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(other.isMinimized());
}

// "Nápověda" opens the page of the wizard page shown; every window's page is
// shipped beside the program, and every picture and link in the pages exists.
TEST_F(MainForm, HelpPagesOfEveryWindowAreShipped) {
    // The help folder sits beside the built program, whose path comes from the ARVELO_PROGRAM
    // definition.
    const QString napoveda =
        QFileInfo(QStringLiteral(ARVELO_PROGRAM)).absolutePath() + QStringLiteral("/napoveda/");
    compute::TfrmMain form(prompts, cs);
    form.Data().Kontext.AdresarProgramu = QFileInfo(napoveda + "..").canonicalFilePath() + u'/';
    auto* help = form.findChild<QPushButton*>("btnNapoveda");
    ASSERT_NE(help, nullptr);
    const char* const temata[] = {"pgVitejte.htm", "pgDatumFiltr.htm", "pgFiltr.htm",
                                  "pgFinal.htm"};
    // Each click must add exactly one entry to helpPages, so after page n the list holds n + 1
    // entries, and its last one must name that page's topic.
    for (int page = 0; page < 4; ++page) {
        form.ZobrazitStranku(page);
        help->click();
        ASSERT_EQ(prompts.helpPages.size(), page + 1);
        EXPECT_EQ(QFileInfo(prompts.helpPages.back()).fileName(), temata[page]);
    }
    EXPECT_TRUE(prompts.messages.empty()) << "a wizard page's help is missing";

    // Nine pages in all are checked: five belonging to other windows plus the four wizard topics
    // appended below.
    QStringList pages = {"pgMain.htm", "pgSeznam1.htm", "pgEditorPol.htm", "pgPristupovaPrava.htm",
                         "pgUzivatel.htm"};
    for (const char* t : temata) {
        pages << QString::fromLatin1(t);
    }
    // Captures src and href values with no quote, hash or colon. Relative targets like pgMain.htm
    // are checked for existence, while targets with a scheme such as http: or with a fragment such
    // as #top never match and are skipped.
    const QRegularExpression odkaz(QStringLiteral("(?:src|href)=\"([^\"#:]+)\""));
    for (const QString& page : pages) {
        QFile f(napoveda + page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QStringLiteral(".png\"")))
            << "no picture in " << page.toStdString();
        for (auto it = odkaz.globalMatch(html); it.hasNext();) {
            const QString cil = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(napoveda + cil))
                << page.toStdString() << " -> " << cil.toStdString();
        }
    }
}

} // namespace
