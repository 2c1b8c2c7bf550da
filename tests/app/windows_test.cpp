/*
 * Checks the program's windows and the Qt prompt seam under a real QApplication: the working
 * notice and its interrupt link, the information window's save path, message box buttons and
 * owners, the file dialog's start folder, Qt's Czech texts and the help window. QtPrompts tests
 * start a zero-interval timer that finds the active modal widget and presses or rejects it, so
 * each blocking call returns without a person. ScriptedPrompts tests check what THlavniData asked
 * the seam to show. Setting ARVELO_SCREENSHOTS also saves grabs of the widgets.
 */
#include "app/free_text_form.h"
#include "app/help_window.h"
#include "app/main_data.h"
#include "app/qt_prompts.h"
#include "app/qt_translations.h"
#include "app/scripted_prompts.h"
#include "app/working_form.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::app;

namespace {

// With ARVELO_SCREENSHOTS set, widgets are also saved as pictures there.
void screenshot(QWidget& w, const char* name) {
    // qgetenv gives an empty array when the variable is unset, so nothing is saved.
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        w.grab().save(QString::fromLocal8Bit(dir) + u'/' + name + ".png");
    }
}

class Windows : public ::testing::Test {
protected:
    // Widgets need a QApplication, so each widget test calls this before building one.
    void SetUp() override { test::ensureApplication(); }
};

TEST_F(Windows, WorkingNoticeShowsTheMessageAndOffersInterrupt) {
    QtPrompts prompts;
    THlavniData data(prompts, test::czech());
    // The notice belongs to prompts, and the test keeps a reference to it.
    TfrmWorking& notice = prompts.working();
    EXPECT_EQ(notice.windowTitle(), "Pracuji...");
    EXPECT_TRUE(notice.windowFlags() & Qt::FramelessWindowHint);

    // Host-style \r line breaks appear as \n on the label.
    data.ZobrazitPracuji("Spouštění zásuvného modulu\rčekejte prosím...");
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.lblInfo()->text(), "Spouštění zásuvného modulu\nčekejte prosím...");
    // Without the second argument the interrupt link stays hidden.
    EXPECT_FALSE(notice.lblPrerusit()->isVisible());
    screenshot(notice, "working_notice");

    data.ZobrazitPracuji("Načítám účetní deník roku 2026...", true);
    EXPECT_TRUE(notice.lblPrerusit()->isVisible());
    EXPECT_TRUE(notice.lblPrerusit()->text().contains("Přerušit"));
    screenshot(notice, "working_notice_interrupt");
    EXPECT_FALSE(data.Preruseno);
    // Emitting the label's signal acts like clicking the link, and sets Preruseno.
    emit notice.lblPrerusit()->linkActivated("#");
    EXPECT_TRUE(data.Preruseno);

    data.SkrytPracuji();
    EXPECT_FALSE(notice.isVisible());
    // After hiding, the link no longer reaches the data.
    data.Preruseno = false;
    emit notice.lblPrerusit()->linkActivated("#");
    EXPECT_FALSE(data.Preruseno);
}

TEST_F(Windows, ScriptedNoticeRecordsAndInterrupts) {
    ScriptedPrompts prompts;
    THlavniData data(prompts, test::czech());
    // Passing true offers the interrupt; the scripted seam records that, and interrupt() acts like
    // the link.
    data.ZobrazitPracuji("a", true);
    ASSERT_TRUE(prompts.interruptOffered);
    prompts.interrupt();
    EXPECT_TRUE(data.Preruseno);
    data.SkrytPracuji();
    EXPECT_FALSE(prompts.workingVisible);
    EXPECT_EQ(prompts.workingMessages, QStringList{"a"});
}

TEST_F(Windows, InformationWindowSavesThroughTheSeam) {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // The window asks prompts for the save file name and reports write errors through it.
    TfrmFreeText window(prompts);
    EXPECT_EQ(window.windowTitle(), "Informace");
    ASSERT_NE(window.findChild<QPushButton*>("btnUlozit"), nullptr);
    EXPECT_EQ(window.findChild<QPushButton*>("btnUlozit")->text(), "Uložit");
    EXPECT_EQ(window.findChild<QPushButton*>("btnZavrit")->text(), "Zavřít");
    window.NastavitText({"Během zpracování sestavy došlo k těmto chybovým stavům:", "",
                         "Účet 518300 není v účtové osnově roku 2026 (doklad ID0042)."});
    window.NastavitAdresarUlozeni(dir.path() + u'/');
    window.show();
    screenshot(window, "information_window");

    // Cancelled: nothing written.
    EXPECT_FALSE(window.Ulozit());
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const FileRequest& r = prompts.fileRequests[0];
    EXPECT_EQ(r.title, "Uložit do souboru");
    // The filter is in description|pattern pairs; qtFilter converts that form for Qt.
    EXPECT_EQ(r.filter, "Textové soubory (*.txt)|*.txt|Všechny soubory (*.*)|*.*");
    EXPECT_EQ(r.folder, dir.path() + u'/');
    EXPECT_EQ(r.fileName, "");
    EXPECT_EQ(r.defaultExtension, "TXT");

    // The user edits the text; the saved file has the lines as they stand.
    window.memInfo()->appendPlainText("poznámka");
    // The name has no extension, so "TXT" is added in lower case and chyby.txt is written.
    prompts.fileNames = {dir.path() + "/chyby"};
    EXPECT_TRUE(window.Ulozit());
    // Each line, including the empty one, ends with \n in the file.
    EXPECT_EQ(QString::fromUtf8(test::readAll(dir.path() + "/chyby.txt")),
              "Během zpracování sestavy došlo k těmto chybovým stavům:\n\nÚčet 518300 není v "
              "účtové osnově roku 2026 (doklad ID0042).\npoznámka\n");
    EXPECT_TRUE(window.isVisible()); // the window stays open

    // The folder does not exist, so the write fails and one error naming the file is shown.
    prompts.fileNames = {dir.path() + "/no/such/folder/x.txt"};
    EXPECT_FALSE(window.Ulozit());
    ASSERT_EQ(prompts.texts(MessageKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(MessageKind::Error)[0].startsWith("Soubor " + dir.path() +
                                                                "/no/such/folder/x.txt"));
    window.findChild<QPushButton*>("btnZavrit")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Windows, DataObjectOffersItsLinesInTheInformationWindow) {
    ScriptedPrompts prompts;
    THlavniData data(prompts, test::czech());
    data.Informace = {"a", "b"};
    data.Volby.ExportInitialDir = "/m/Print";
    // ZobrazitInformace passes Informace and, as the save folder, Volby.ExportInitialDir.
    data.ZobrazitInformace();
    EXPECT_EQ(prompts.informationShown, 1);
    EXPECT_EQ(prompts.informationLines, (QStringList{"a", "b"}));
    EXPECT_EQ(prompts.informationFolder, "/m/Print");
}

TEST(PromptHelpers, FiltersAndExtensions) {
    // Descriptions are kept and joined with ";;". In the second case the parenthesised part is
    // rebuilt from the pattern, so "(*.emf)" becomes "(*.EMF)".
    EXPECT_EQ(qtFilter("Textové soubory (*.txt)|*.txt|Všechny soubory (*.*)|*.*"),
              "Textové soubory (*.txt);;Všechny soubory (*.*)");
    EXPECT_EQ(qtFilter("Enhanced meta file (*.emf)|*.EMF|Windows meta file (*.wmf)|*.WMF"),
              "Enhanced meta file (*.EMF);;Windows meta file (*.WMF)");
    // The extension is added in lower case without a doubled dot, and only when the name has none.
    EXPECT_EQ(withDefaultExtension("/a/b", "TXT"), "/a/b.txt");
    EXPECT_EQ(withDefaultExtension("/a/b.log", "TXT"), "/a/b.log");
    EXPECT_EQ(withDefaultExtension("/a/b", ".rtf"), "/a/b.rtf");
    // "\r\n" and a lone "\r" both become "\n".
    EXPECT_EQ(displayText("a\r\rb\r\nc"), "a\n\nb\nc");
}

// The Qt message box itself: the test presses a button as soon as the box is
// up, so nothing waits for a person.
TEST_F(Windows, QtMessageBoxMapsItsButtons) {
    QtPrompts prompts;
    struct Case {
        Buttons buttons;
        QString press; // empty: close with Esc
        Answer answer;
    };
    // Esc gives No on a YesNo box and Cancel on a YesNoCancel one; "&" is the mnemonic marker in
    // the Czech button texts.
    const Case cases[] = {{Buttons::YesNo, "&Ano", Answer::Yes},
                          {Buttons::YesNo, "&Ne", Answer::No},
                          {Buttons::YesNo, "", Answer::No},
                          {Buttons::Ok, "OK", Answer::Ok},
                          {Buttons::YesNoCancel, "", Answer::Cancel}};
    for (const Case& c : cases) {
        QString shownText;
        QString shownTitle;
        bool noticeWhileBox = true;
        // The timer fires while message() runs its event loop, keeps polling until a box is up,
        // then stops.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            press.stop();
            shownText = box->text();
            shownTitle = box->windowTitle();
            // Recorded while the box is up, to check that the notice steps aside.
            noticeWhileBox = prompts.working().isVisible();
            for (QAbstractButton* b : box->buttons()) {
                if (!c.press.isEmpty() && b->text() == c.press) {
                    b->click();
                    return;
                }
            }
            // No button matched, which includes the empty case, so the box is closed as with Esc.
            box->reject();
        });
        press.start(0);
        // The notice is shown first, so that hiding it and bringing it back can be checked.
        prompts.showWorking("a", {});
        EXPECT_EQ(static_cast<Prompts&>(prompts).message(MessageKind::Error, "a\rb", c.buttons),
                  c.answer)
            << c.press.toStdString();
        EXPECT_EQ(shownText, "a\nb");
        // The Error kind gives the title "Chyba".
        EXPECT_EQ(shownTitle, "Chyba");
        // The notice stepped aside while the box was up and is back afterwards.
        EXPECT_FALSE(noticeWhileBox);
        EXPECT_TRUE(prompts.working().isVisible());
    }
}

// Boxes belong to the window the user works in: a modal view opened over the
// wizard owns the box, not the wizard; the problem list is modal over it too.
TEST_F(Windows, BoxesAndTheProblemListBelongToTheWindowInUse) {
    QtPrompts prompts;
    QWidget wizard;
    prompts.setParentWindow(&wizard);
    wizard.show();
    QDialog view(&wizard);
    view.setWindowModality(Qt::ApplicationModal);
    view.show();
    // With a modal dialog shown over the wizard, parentWindow() reports the dialog, not the window
    // that was set.
    EXPECT_EQ(prompts.parentWindow(), &view);

    QWidget* boxParent = nullptr;
    bool listModal = false;
    QWidget* listParent = nullptr;
    QTimer close;
    // One unstopped timer serves both blocking calls: it rejects the box first, then the
    // information list.
    QObject::connect(&close, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            boxParent = box->parentWidget();
            box->reject();
        } else if (top == &prompts.information()) {
            listModal = top->isModal();
            listParent = top->parentWidget();
            prompts.information().reject();
        }
    });
    close.start(0);
    showInfo(prompts, "x");
    EXPECT_EQ(boxParent, &view);
    prompts.showInformation({"a"}, QString());
    EXPECT_TRUE(listModal);
    EXPECT_EQ(listParent, &view);
    // Afterwards the list is a window of its own again and outlives the view.
    EXPECT_EQ(prompts.information().parentWidget(), nullptr);

    view.hide();
    // Once the view is hidden, the reported parent is a top-level window again.
    EXPECT_EQ(prompts.parentWindow()->window(), prompts.parentWindow());
}

// A save dialog asked to start in a folder that does not exist starts in its
// nearest existing parent, with no file name made of the missing folder.
TEST_F(Windows, FileDialogStartsInAnExistingFolder) {
    QtPrompts prompts;
    QTemporaryDir dir;
    QString shownFolder;
    QStringList shownNames;
    QTimer cancel;
    // Records the folder and preselected names, then rejects, so saveFileName returns false.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shownFolder = d->directory().absolutePath();
            shownNames = d->selectedFiles();
            d->reject();
        }
    });
    cancel.start(0);
    // Fields are title, filter, folder, file name and default extension; the Print folder does not
    // exist in the temporary folder.
    FileRequest r{"Uložit do souboru", "Textové soubory (*.txt)|*.txt", dir.path() + "/Print",
                  QString(), "TXT"};
    EXPECT_FALSE(prompts.saveFileName(r));
    EXPECT_EQ(shownFolder, QDir(dir.path()).absolutePath());
    for (const QString& n : shownNames) {
        // The missing folder's name must not show up as a preselected file.
        EXPECT_FALSE(QFileInfo(n).fileName() == "Print") << n.toStdString();
    }
}

// Qt's own texts are Czech whatever the locale.
TEST(QtTranslations, StandardTextsAreCzech) {
    test::ensureApplication();
    QTranslator translator;
    // Fails when Qt's Czech translation files cannot be found.
    ASSERT_TRUE(NacistCeskePrekladyQt(translator)) << "qt6-translations-l10n is not installed";
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Zrušit");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Hledat v:");
    // Removed so that later tests in the same process see Qt's untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

// Help pages open in the program's own window; a missing page is said so.
TEST_F(Windows, HelpOpensThePageOrSaysItIsMissing) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("napoveda");
    QFile page(dir.path() + "/napoveda/pgMain.htm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    // The page title is used in the help window's title, after "Nápověda - ".
    page.write("<html><head><title>Okno výsledovky</title></head><body>Řádky</body></html>");
    page.close();

    ScriptedPrompts scripted;
    THlavniData data(scripted, test::czech());
    // Help pages are looked up under the program folder's napoveda folder.
    data.Kontext.AdresarProgramu = dir.path() + u'/';
    data.Napoveda("pgMain.htm");
    data.Napoveda("pgChybi.htm");
    // Both requests are recorded, including the missing page, which also raises one error naming
    // it.
    EXPECT_EQ(scripted.helpPages, (QStringList{dir.path() + "/napoveda/pgMain.htm",
                                               dir.path() + "/napoveda/pgChybi.htm"}));
    ASSERT_EQ(scripted.texts(MessageKind::Error).size(), 1);
    EXPECT_TRUE(scripted.texts(MessageKind::Error)[0].contains("pgChybi.htm"));

    TfrmNapoveda okno;
    // Otevrit returns false for a file that does not exist.
    EXPECT_FALSE(okno.Otevrit(dir.path() + "/napoveda/pgChybi.htm"));
    ASSERT_TRUE(okno.Otevrit(dir.path() + "/napoveda/pgMain.htm"));
    EXPECT_TRUE(okno.prohlizec()->toPlainText().contains("Řádky"));
    EXPECT_EQ(okno.windowTitle(), "Nápověda - Okno výsledovky");
}

} // namespace
