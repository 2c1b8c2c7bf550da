/*
 * Runs the report template designer (TFormSestE) end to end through TOperaceSestavy::Edit, on a
 * copy of the shipped income statement template in a temporary folder. The fixture routes every
 * window the operations open through the SpustitOkno seam. A designer window is shown and handed
 * to the test's script. Each other dialog kind goes to its own optional script, whose return value
 * stands for whether the dialog was accepted. Tests set the scripts before calling Edit, then
 * check the template file's bytes, the settings file, the counters and the questions and messages
 * recorded by the test dialogs. In-memory data sources stand in for the master's fields and the
 * detail's account lines.
 */
#include "report/designer/formular.h"
#include "report/designer/funkce.h"
#include "report/designer/konfigurace.h"
#include "report/designer/nastaveni_sestavy.h"
#include "report/designer/navrhar.h"
#include "report/designer/nova_predloha.h"
#include "report/designer/panely.h"
#include "report/designer/vlastnosti_prvku.h"
#include "report/model/test_sestava.h"
#include "report/preview/nahled.h"
#include "report/preview/tiskarny.h"
#include "report/run/beh.h"
#include "report/template/sestava.h"
#include "report/template/soubor_predlohy.h"
#include "support/test_application.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace arvelo::report;

namespace {

[[maybe_unused]] const auto* const kApp = arvelo::test::kTestApplication<QApplication>;

// With ARVELO_SCREENSHOTS=FOLDER the windows are pictured there for a person to look at.
void Obrazek(QWidget& okno, const char* jmeno) {
    // When the variable is unset or empty nothing is saved; otherwise each picture lands in that
    // folder as navrhar-<name>.png.
    const QString slozka = qEnvironmentVariable("ARVELO_SCREENSHOTS");
    if (!slozka.isEmpty())
        okno.grab().save(slozka + QStringLiteral("/navrhar-") + QString::fromLatin1(jmeno) +
                         QStringLiteral(".png"));
}

// No printers unless a test lists some.
class TZadneTiskarny final : public TTiskarny {
public:
    // Filled by a test that needs a printer; empty by default, so the seam reports no printers.
    QList<TInfoTiskarny> seznam;
    QList<TInfoTiskarny> Seznam() const override { return seznam; }
    // The default is the first printer, or -1 when the list is empty.
    int Vychozi() const override { return seznam.isEmpty() ? -1 : 0; }
    // Any index inside the list gets a fresh QPrinter with default settings, whichever entry it
    // names; an index outside the list gets null.
    std::unique_ptr<QPrinter> Tiskarna(int index) const override {
        if (index < 0 || index >= seznam.size())
            return nullptr;
        return std::make_unique<QPrinter>();
    }
};

// "Editovat" of the print dialog on the shipped income statement template: the designer opens
// through the operations' window seam, which runs the test's script instead of a modal loop.
class FormSestE : public ::testing::Test {
protected:
    // Holds the template copy, the settings file and, in some tests, extra files; everything is
    // removed with the fixture.
    QTemporaryDir dir;
    // Records each question in otazky and each message in zpravy as "caption|text", and answers
    // questions with odpoved, which tests set before a close.
    test::TTestDialogy dialogy;
    TSestava sestava;
    TSestDetail detail;
    TZadneTiskarny tiskarny;
    std::unique_ptr<TOperaceSestavy> operace;
    // Declared after operace, so it is destroyed first; the designer keeps a reference to operace,
    // which must outlive it.
    std::unique_ptr<TNavrharSestav> navrhar;
    // The master's data, read by the designer's record navigation and by the preview run.
    test::TPametovaData data;
    // The detail's account lines, used when the detail element's own designer is opened.
    test::TPametovaData ucty;
    std::function<void(TFormSestE&)> skript;
    std::function<void(TFormSestE&)> skriptDetailu; // a detail's designer opened inside
    std::function<void(TFormSestP&)> skriptNahledu;
    // Each dialog script returns whether its dialog counts as accepted; the seam treats an unset
    // script as a cancelled dialog.
    std::function<bool(TSestKonfigDlg&)> skriptNastaveni;
    std::function<bool(TDlgKonfPrvku&)> skriptVlastnosti;
    std::function<bool(TSestDlg&)> skriptSestavy;
    std::function<bool(TDlgFormatPapiru&)> skriptFormatu;
    std::function<void(TDlgNovaSestava&)> skriptPruvodce;
    std::function<bool(TDlgFunkce&)> skriptFunkce;
    std::function<bool(QFontDialog&)> skriptPisma;
    // Counts every window passed to the seam, dialogs and previews included, not only designers.
    int oken = 0;
    int tiskovychDialogu = 0;

    // Runs before each test, so every test starts from the shipped template and a settings file
    // holding only ShowTree=1.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The copy's result is not checked here; Soubor reads the copy, and tests compare its
        // bytes.
        QFile::copy(QStringLiteral(ARVELO_SOURCE_DIR "/setup/SetupDat/PrintFrm/_VYSLED.PTS"),
                    dir.filePath("_VYSLED.PTS"));
        QFile ini(dir.filePath("SestDLL.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // ShowTree=1 opens the designer with the element tree showing, which several scripts check
        // or rely on when they use tvPrvky.
        ini.write("[EditorSestav]\r\nShowTree=1\r\n");
        ini.close();
        sestava.Dialogy = &dialogy;
        sestava.IniFileName = dir.filePath("SestDLL.ini");
        sestava.SetReportDir(dir.path());
        sestava.ReportDirIgnore = false;
        sestava.SetReportName("_VYSLED");
        // Links the detail to its master report; the detail element's designer and the master's
        // preview reach the detail through this link.
        detail.SetMasterSestava(&sestava);
        detail.Popis = "Ucty";
        data.sloupce = {{"Zkratka", "Zkratka", 1},
                        {"Nazev", "Název", 1},
                        {"NakladyOB", "Náklady", 6},
                        {"VynosyOB", "Výnosy", 6},
                        {"HospVysl", "Výsledek", 6}};
        // One record Z1: costs 100, revenues 250, result 150; the designer shows these values when
        // it steps through records.
        data.radky = {{"Z1", "Zakázka 1", 100.0, 250.0, 150.0}};
        sestava.DataSource = &data;
        // Same names in the same order as the data columns above.
        sestava.SetFieldNames({"Zkratka", "Nazev", "NakladyOB", "VynosyOB", "HospVysl"});
        ucty.sloupce = {{"Typ", "Typ", 3}, {"Ucet", "Účet", 1},   {"Nazev", "Název", 1},
                        {"PS", "PS", 6},   {"Obrat", "Obrat", 6}, {"KS", "KS", 6}};
        ucty.radky = {{1, "501100", "Spotřeba materiálu", 0.0, 100.0, 100.0}};
        detail.DataSource = &ucty;
        // The operations keep references to the report and the printer list, both fixture members
        // that outlive them.
        operace = std::make_unique<TOperaceSestavy>(sestava, tiskarny);
        navrhar = std::make_unique<TNavrharSestav>(*operace);
        operace->Navrhar = navrhar.get();
        // Each window the operations would run modally comes here instead; its return value stands
        // for whether the window was accepted.
        operace->SpustitOkno = [this](QDialog& okno) {
            ++oken;
            if (auto* f = dynamic_cast<TFormSestE*>(&okno)) {
                // Normal state and a fixed size, then the test waits until the window is exposed,
                // so that mouse and key events reach mapped widgets and screenshots have one size.
                f->setWindowState(Qt::WindowNoState);
                f->resize(1280, 900);
                f->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
                // A designer opened on a detail goes to skriptDetailu, the master's to skript;
                // with no script the designer is just closed.
                if (f->Model().JeDetail()) {
                    if (skriptDetailu)
                        skriptDetailu(*f);
                } else if (skript) {
                    skript(*f);
                }
                // Closes the window if the script left it open, which runs the designer's own
                // close handling, including its question about unsaved changes.
                f->close();
            } else if (auto* np = dynamic_cast<TDlgNovaSestava*>(&okno)) {
                if (skriptPruvodce)
                    skriptPruvodce(*np);
                // The wizard's own result decides, so a script that clicks Storno or a failed
                // "Navrhnout" reports false.
                return np->result() == QDialog::Accepted;
            } else if (auto* fp = dynamic_cast<TDlgFormatPapiru*>(&okno)) {
                return skriptFormatu ? skriptFormatu(*fp) : false;
            } else if (auto* sd = dynamic_cast<TSestDlg*>(&okno)) {
                return skriptSestavy ? skriptSestavy(*sd) : false;
            } else if (dynamic_cast<QPrintDialog*>(&okno) != nullptr) {
                ++tiskovychDialogu;
                return false;
            } else if (auto* pd = dynamic_cast<QFontDialog*>(&okno)) {
                return skriptPisma ? skriptPisma(*pd) : false;
            } else if (auto* fd = dynamic_cast<TDlgFunkce*>(&okno)) {
                return skriptFunkce ? skriptFunkce(*fd) : false;
            } else if (auto* v = dynamic_cast<TDlgKonfPrvku*>(&okno)) {
                return skriptVlastnosti ? skriptVlastnosti(*v) : false;
            } else if (auto* k = dynamic_cast<TSestKonfigDlg*>(&okno)) {
                return skriptNastaveni ? skriptNastaveni(*k) : false;
            } else if (auto* n = dynamic_cast<TFormSestP*>(&okno)) {
                if (skriptNahledu)
                    skriptNahledu(*n);
            }
            // Designer and preview windows, and any other kind, report false to the seam.
            return false;
        };
    }

    // Returns an empty array when the file cannot be opened.
    QByteArray Soubor() const {
        QFile f(dir.filePath("_VYSLED.PTS"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Maps each view widget of the section back to its model element through Odkaz and compares
    // that element's stored Text; returns the first match, or null when the section is absent or
    // nothing matches.
    static TSesPrvek* PrvekSTextem(TFormSestE& f, int oddil, const QString& text) {
        TOddil* o = f.papir->Oddil(oddil);
        if (o == nullptr)
            return nullptr;
        for (TSesPrvek* p : o->Prvky())
            if (f.Model().Prvek(p->Odkaz())->Text == text)
                return p;
        return nullptr;
    }
};

} // namespace

// Moves one element with the keyboard from the paper and from the tree, undoes part of it, saves,
// and checks that the file differs from the original only in that element's left position.
TEST_F(FormSestE, SelectMoveWithKeysUndoAndSave) {
    const QByteArray puvodni = Soubor();
    skript = [&](TFormSestE& f) {
        // The title joins the report's description with the template path, whose extension is
        // shown in lower case although the file on disk is _VYSLED.PTS.
        EXPECT_EQ(f.windowTitle(), "Oprava předlohy tiskové sestavy - Výsledovka (" +
                                       dir.filePath("_VYSLED.pts") + ")");
        EXPECT_TRUE(f.ZobrazitStrom());
        EXPECT_EQ(f.cbxZoom->currentText(), "100 %");
        TSesPrvek* obrat = PrvekSTextem(f, 1, "Obrat");
        ASSERT_NE(obrat, nullptr);
        // The widget's rectangle equals the element's stored numbers 493, 70, 120, 16 from the
        // file: at 100 % one unit is one pixel.
        EXPECT_EQ(obrat->geometry(), QRect(493, 70, 120, 16));
        QTest::mouseClick(obrat, Qt::LeftButton, {}, QPoint(60, 8));
        ASSERT_TRUE(f.Model().Zamereny().has_value());
        EXPECT_EQ(f.Model().Prvek(*f.Model().Zamereny())->Text, "Obrat");
        // Nothing has changed yet, so undo is off.
        EXPECT_FALSE(f.actZpet->isEnabled());

        // Ctrl+arrow moves by one unit and Ctrl+Shift+arrow by 8: two rights take Left 493 to 495,
        // the down takes Top 70 to 78.
        QTest::keyClick(f.papir, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.papir, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(f.papir, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        const TKolbraReportElement* e = f.Model().Prvek(*f.Model().Zamereny());
        EXPECT_EQ(e->Left, 495);
        EXPECT_EQ(e->Top, 78);
        EXPECT_EQ(f.edtLeft->text(), "495");
        EXPECT_TRUE(f.actZpet->isEnabled());
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit posun prvku");

        // The same keys act while the element tree has the focus.
        QTest::keyClick(f.tvPrvky, Qt::Key_Left, Qt::ControlModifier);
        // Ctrl+Left in the tree moves the same focused element: 495 to 494.
        EXPECT_EQ(f.Model().Prvek(*f.Model().Zamereny())->Left, 494);
        // Four moves were recorded (right, right, down, left); three undos take back the left, the
        // down and one right, leaving 494, 70, and redo offers the last move undone.
        f.actZpet->trigger();
        f.actZpet->trigger();
        f.actZpet->trigger();
        EXPECT_EQ(f.actZnovu->toolTip(), "Znovu posun prvku");
        obrat = PrvekSTextem(f, 1, "Obrat");
        ASSERT_NE(obrat, nullptr);
        EXPECT_EQ(obrat->geometry().topLeft(), QPoint(494, 70));

        // A picture of the designer with the element selected and the tree.
        QTest::mouseClick(obrat, Qt::LeftButton, {}, QPoint(60, 8));
        // Lets pending repaints run before the grab.
        QApplication::processEvents();
        Obrazek(f, "formsest");

        // Saving clears the changed flag, so the following Konec closes without a question.
        f.actUlozit->trigger();
        EXPECT_FALSE(f.Model().Zmeneno());
        f.actKonec->trigger();
        EXPECT_FALSE(f.isVisible());
    };
    // Edit reports cancellation when the designer ends with Konec, even after a save.
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    // One window: the designer, with no dialog opened.
    EXPECT_EQ(oken, 1);
    EXPECT_TRUE(dialogy.otazky.isEmpty());
    EXPECT_TRUE(dialogy.zpravy.isEmpty());
    QByteArray ocekavane = puvodni;
    // The saved file differs from the original only in the Obrat line's left position, 493 to 494.
    ocekavane.replace("H,1,0,493,70,120,16,Arial,9,0,1,1,0,238,\"Obrat\"",
                      "H,1,0,494,70,120,16,Arial,9,0,1,1,0,238,\"Obrat\"");
    EXPECT_EQ(Soubor(), ocekavane);
}

// The detail element of the statement's body opens the detail's own designer inside this one:
// no page header and footer, no "save as"; its save hands the lines back, and the master's
// designer records them as one step whose save touches only the detail's moved record.
TEST_F(FormSestE, DetailElementOpensTheDetailsDesignerWhoseSaveIsOneUndoStep) {
    // Opens the detail's designer twice, by double-click and by the properties command; the first
    // pass moves one detail element and saves it into the master, the second changes nothing.
    const QByteArray puvodni = Soubor();
    // The history survives the save, so the detail's change can be undone after it.
    QFile ini(dir.filePath("SestDLL.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[EditorSestav]\r\nShowTree=1\r\nUndoSave=1\r\n");
    ini.close();
    int detailu = 0;
    skriptDetailu = [&](TFormSestE& d) {
        ++detailu;
        EXPECT_EQ(d.windowTitle(),
                  "Oprava předlohy tiskové sestavy - Ucty (" + dir.filePath("_VYSLED.pts") + ")");
        // A detail's designer has only a body: the page header and footer sections do not exist.
        EXPECT_EQ(d.papir->Oddil(okHlava), nullptr);
        EXPECT_EQ(d.papir->Oddil(okPata), nullptr);
        EXPECT_TRUE(d.tvPrvky->findItems("Hlava stránky", Qt::MatchExactly).isEmpty());
        EXPECT_EQ(d.tvPrvky->findItems("Tělo sestavy", Qt::MatchExactly).size(), 1);
        ASSERT_NE(d.papir->Oddil(okTelo), nullptr);
        EXPECT_FALSE(d.actUlozitJako->isEnabled());
        // The detail body holds nine elements; the first, the line's account at Left 0, is the one
        // moved.
        ASSERT_EQ(d.papir->Oddil(okTelo)->Prvky().size(), 9U);
        TSesPrvek* ucet = d.papir->Oddil(okTelo)->Prvky().front();
        QTest::mouseClick(ucet, Qt::LeftButton, {}, QPoint(20, 8));
        ASSERT_TRUE(d.Model().Zamereny().has_value());
        EXPECT_EQ(d.Model().Prvek(*d.Model().Zamereny())->Left, 0);
        // One Ctrl+Right: Left 0 to 1.
        QTest::keyClick(d.papir, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(d.Model().Prvek(*d.Model().Zamereny())->Left, 1);
        EXPECT_EQ(d.actZpet->toolTip(), "Zrušit posun prvku");
        // A preview in between keeps the detail's lines as they are spelt.
        d.actNahled->trigger();
        // After the preview, the element's Left is still the 1 set above.
        EXPECT_EQ(d.Model().Prvek({okTelo, 0})->Left, 1);
        QApplication::processEvents();
        Obrazek(d, "detail");
        // Closing asks about the change; "Ano" saves, which hands the lines to the master's.
        dialogy.odpoved = TSestDialogy::TOdpoved::Ano;
        d.actKonec->trigger();
        EXPECT_FALSE(d.isVisible());
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    // The master's script looks for the body element of kind pkDetail; the last one found is
    // taken.
    skript = [&](TFormSestE& f) {
        TSesPrvek* prvek = nullptr;
        for (TSesPrvek* p : f.papir->Oddil(okTelo)->Prvky())
            if (f.Model().Prvek(p->Odkaz())->Kind == pkDetail)
                prvek = p;
        ASSERT_NE(prvek, nullptr);
        EXPECT_FALSE(f.Model().Zmeneno());
        // A double-click on the detail element opens its designer through the seam; the call
        // returns after that designer's script and close.
        QTest::mouseDClick(prvek, Qt::LeftButton, {}, QPoint(100, 0));
        EXPECT_EQ(detailu, 1);
        const TListVariant& h = f.Model().Historie();
        // Two history entries: the opening state and the single "změna detailu" step that holds
        // all of the detail's changes.
        ASSERT_EQ(h.Pocet(), 2);
        EXPECT_EQ(h.Popis(1), "změna detailu");
        EXPECT_TRUE(f.Model().Zmeneno());
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit změna detailu");

        f.actUlozit->trigger();
        QByteArray ocekavane = puvodni;
        // In the file, only the detail's UcetRadku line changes, its left 0 to 1; the ASSERT_NE
        // guards that the replaced text was found.
        ocekavane.replace("D0,T,6,UcetRadku,0,0,60,16,", "D0,T,6,UcetRadku,1,0,60,16,");
        ASSERT_NE(ocekavane, puvodni);
        EXPECT_EQ(Soubor(), ocekavane);

        // Undo then save restores the original bytes, which works only because UndoSave=1 kept the
        // history across the first save.
        f.actZpet->trigger();
        f.actUlozit->trigger();
        EXPECT_EQ(Soubor(), puvodni);

        // The properties command opens it too; closing it unchanged records nothing.
        prvek = nullptr;
        for (TSesPrvek* p : f.papir->Oddil(okTelo)->Prvky())
            if (f.Model().Prvek(p->Odkaz())->Kind == pkDetail)
                prvek = p;
        ASSERT_NE(prvek, nullptr);
        // Selecting through the model does not update the commands, so AktualizujPrikazy is called
        // before the properties command is checked.
        f.Model().Zamer(prvek->Odkaz());
        f.AktualizujPrikazy();
        ASSERT_TRUE(f.actVlastnosti->isEnabled());
        // Replaces the detail script for the second opening: close at once, with nothing changed.
        skriptDetailu = [&](TFormSestE& d) {
            ++detailu;
            d.actKonec->trigger();
        };
        f.actVlastnosti->trigger();
        EXPECT_EQ(detailu, 2);
        // Closing the detail unchanged adds no history entry: still two.
        EXPECT_EQ(f.Model().Historie().Pocet(), 2);
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    // One question only, asked when the changed detail was closed; the master's Konec found
    // nothing unsaved after the undo and save.
    EXPECT_EQ(dialogy.otazky,
              QStringList{"Potvrzení|V předloze sestavy byly provedeny změny. Uložit?"});
    EXPECT_TRUE(dialogy.zpravy.isEmpty());
    // The file ends as it started.
    EXPECT_EQ(Soubor(), puvodni);
}

// The preview of a detail's designer runs the master, with the detail as it stands there; a
// detail's designer closed without saving changes nothing in the master's.
TEST_F(FormSestE, DetailsPreviewRunsTheMasterWithTheDetailAsEditedAndNotSavingDropsIt) {
    // Opens the detail's designer through VlastnostiPrvku, moves its first element, previews, then
    // closes with "Ne".
    const QByteArray puvodni = Soubor();
    int nahledu = 0;
    int leftVBehu = -1;
    skriptNahledu = [&](TFormSestP&) {
        ++nahledu;
        // Reads the detail report's element while the preview runs, to see which left position the
        // run used.
        leftVBehu = detail.Oddily()[okTelo].Element(0).Left;
    };
    skriptDetailu = [&](TFormSestE& d) {
        // Focuses the detail body's first element directly in the model before the key press moves
        // it by one.
        d.Model().Zamer({okTelo, 0});
        QTest::keyClick(d.papir, Qt::Key_Right, Qt::ControlModifier);
        ASSERT_TRUE(d.actNahled->isEnabled());
        d.actNahled->trigger();
        EXPECT_TRUE(d.isVisible());
        // The preview leaves the designer open and its change pending.
        EXPECT_TRUE(d.Model().Zmeneno());
        EXPECT_EQ(d.Model().Prvek({okTelo, 0})->Left, 1);
        // Closing: "Ne" gives the change up.
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
        d.actKonec->trigger();
        EXPECT_FALSE(d.isVisible());
    };
    skript = [&](TFormSestE& f) {
        for (TSesPrvek* p : f.papir->Oddil(okTelo)->Prvky())
            if (f.Model().Prvek(p->Odkaz())->Kind == pkDetail)
                f.Model().Zamer(p->Odkaz());
        // Opens the focused detail element's designer without going through a command.
        f.VlastnostiPrvku();
        // After "Ne", the master's history still has only its opening entry and nothing is marked
        // as changed.
        EXPECT_EQ(f.Model().Historie().Pocet(), 1);
        EXPECT_FALSE(f.Model().Zmeneno());
        // The detail report is back to Left 0 after the preview ran it with 1.
        EXPECT_EQ(detail.Oddily()[okTelo].Element(0).Left, 0);
        // The master's lines are again those of the file.
        f.actUlozit->trigger();
        EXPECT_EQ(Soubor(), puvodni);
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    // One preview, and it ran the detail with the unsaved Left 1.
    EXPECT_EQ(nahledu, 1);
    EXPECT_EQ(leftVBehu, 1);
    EXPECT_EQ(Soubor(), puvodni);
}

// Escape on a changed designer asks to save; "Zrusit" keeps it open, then "Ne" on Konec closes it
// without saving.
TEST_F(FormSestE, ClosingWithChangesAsksAndCancelKeepsTheDesignerOpen) {
    const QByteArray puvodni = Soubor();
    skript = [&](TFormSestE& f) {
        // Element 3 of section 2 starts at Left 65; Ctrl+Left moves it to 64.
        f.Model().Zamer({2, 3});
        QTest::keyClick(f.papir, Qt::Key_Left, Qt::ControlModifier);
        ASSERT_TRUE(f.Model().Zmeneno());
        dialogy.odpoved = TSestDialogy::TOdpoved::Zrusit;
        // Escape closes the designer by its usual path, which asks the question first.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogy.otazky,
                  QStringList{"Potvrzení|V předloze sestavy byly provedeny změny. Uložit?"});
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
        f.actKonec->trigger();
        EXPECT_FALSE(f.isVisible());
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(Soubor(), puvodni);
    // Two questions: the cancelled one and the "Ne" one.
    EXPECT_EQ(dialogy.otazky.size(), 2);
    // The report went back to its template as saved.
    EXPECT_EQ(sestava.Oddily()[2].Element(3).Left, 65);
}

// The preview runs the report with the designer's unsaved change, then control returns to the
// designer.
TEST_F(FormSestE, PreviewRunsOnTheTemplateAsItStandsInTheDesigner) {
    int stran = 0;
    int leftVBehu = -1;
    skriptNahledu = [&](TFormSestP&) {
        // Read from the operations' output while the preview window is at the seam.
        stran = static_cast<int>(operace->Vystup().PocetStran());
        // The report object itself holds the designer's 66 during the run, not the file's 65.
        leftVBehu = sestava.Oddily()[2].Element(3).Left;
    };
    skript = [&](TFormSestE& f) {
        // Ctrl+Right moves element 3 of section 2 from 65 to 66.
        f.Model().Zamer({2, 3});
        QTest::keyClick(f.papir, Qt::Key_Right, Qt::ControlModifier);
        ASSERT_TRUE(f.actNahled->isEnabled());
        f.actNahled->trigger();
        // "Oprava předlohy..." (the preview's default here) came back to the designer.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Model().Zmeneno());
        EXPECT_EQ(f.Model().Prvek({2, 3})->Left, 66);
        // When the fixture closes the designer after the script, "Ne" drops the change.
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_TRUE(dialogy.zpravy.isEmpty()) << dialogy.zpravy.join("\n").toStdString();
    // Two windows: the designer and the preview.
    EXPECT_EQ(oken, 2);
    EXPECT_EQ(leftVBehu, 66);
    EXPECT_GE(stran, 1);
}

// With no template file and "Ne" to the question about creating one, Edit reports seNotDone and
// writes no file.
TEST_F(FormSestE, AMissingTemplateThatIsNotCreatedOpensNoDesigner) {
    sestava.SetReportName("chybi");
    dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    EXPECT_EQ(operace->Edit(), TSestError::seNotDone);
    EXPECT_EQ(oken, 0);
    ASSERT_EQ(dialogy.otazky.size(), 1);
    EXPECT_TRUE(dialogy.otazky[0].contains("Založit nový?"));
    EXPECT_FALSE(QFile::exists(dir.filePath("chybi.pts")));
}

// Runs the settings dialog twice in separate Edit calls on the same settings file: first closed
// with Storno, then with Konec. Because the Storno pass writes nothing, the second pass sees the
// same starting values as the first.
TEST_F(FormSestE, EditorSettingsAreWrittenAndAppliedOnlyOnKonec) {
    for (bool konec : {false, true}) {
        skriptNastaveni = [&](TSestKonfigDlg& d) {
            EXPECT_EQ(d.windowTitle(), "Prostředí editoru sestav");
            EXPECT_TRUE(d.chckShowTree->isChecked());
            // Values from the settings file, which holds only ShowTree=1, so the rest are the
            // designer's defaults.
            EXPECT_EQ(d.edtPocetUndo->value(), 10);
            EXPECT_EQ(d.edtRastrX->value(), 8);
            EXPECT_EQ(d.cbxImplSkriptFontu->currentText(), "default");
            EXPECT_EQ(d.cbxImplZarovnaniCi->currentText(), "Vpravo");
            // These four changes only take effect when the dialog ends with Konec.
            d.edtPocetUndo->setValue(3);
            d.chckShowTree->setChecked(false);
            d.edtRastrX->setValue(5);
            d.cbxImplSkriptFontu->setCurrentIndex(4);
            if (konec) {
                d.resize(460, 520);
                d.show();
                Obrazek(d, "konfig-1");
                // Page 1 is pictured as well, after its switch is painted.
                d.pcStranky->setCurrentIndex(1);
                QApplication::processEvents();
                Obrazek(d, "konfig-2");
                d.btnKonec->click();
            } else {
                d.btnStorno->click();
            }
            // Konec accepts the dialog and Storno rejects it, which the seam passes back to the
            // designer.
            return d.result() == QDialog::Accepted;
        };
        skript = [&](TFormSestE& f) {
            f.actNastaveniProstredi->trigger();
            // After Konec the tree is hidden and the undo capacity, grid step and default script
            // follow the dialog; after Storno the old values stay.
            EXPECT_EQ(f.ZobrazitStrom(), !konec);
            EXPECT_EQ(f.Model().Historie().Kapacita(), konec ? 3 : 10);
            EXPECT_DOUBLE_EQ(f.Model().Rastr().krokX, konec ? 5.0 : 8.0);
            EXPECT_EQ(f.Model().Nastaveni().ImplSkriptFontu, konec ? 238 : 1);
        };
        EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
        // The settings file must match what the open designer applied.
        const TNastaveniEditoru ulozene = TNastaveniEditoru::Nacti(sestava.IniFileName);
        EXPECT_EQ(ulozene.PocetUndo, konec ? 3 : 10) << konec;
        EXPECT_EQ(ulozene.ShowTree, !konec) << konec;
        EXPECT_EQ(ulozene.ImplSkriptFontu, konec ? 238 : 1) << konec;
    }
}

namespace {

// Builds a mouse event and delivers it synchronously to w, so geometry can be checked between a
// move and the release. The button that changed is Left, except for moves, which have none;
// tlacitka is the button state while the event happens.
void Mys(QWidget* w, QEvent::Type typ, const QPoint& bod, Qt::MouseButtons tlacitka,
         Qt::KeyboardModifiers mod = {}) {
    QMouseEvent e(typ, bod, w->mapToGlobal(bod),
                  typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tlacitka, mod);
    QApplication::sendEvent(w, &e);
}

// Returns the palette's tool button with exactly this text, or null if there is none.
QToolButton* Nastroj(TFormSestE& f, const QString& text) {
    for (QToolButton* b : f.tcPalety->findChildren<QToolButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Inserts a text with a palette tool, then drags it, resizes it, undoes both, selects two elements
// with a band, and drags the body's height, checking the grid rounding at each step.
TEST_F(FormSestE, InsertWithAToolDragWithTheMouseAndSelectWithABand) {
    skript = [&](TFormSestE& f) {
        QToolButton* text = Nastroj(f, "Grafický text");
        ASSERT_NE(text, nullptr);
        text->click();
        // The graphic text tool is number 1 in the model.
        EXPECT_EQ(f.Model().Nastroj(), 1);
        TOddil* telo = f.papir->Oddil(okTelo);
        ASSERT_NE(telo, nullptr);
        const std::size_t pred = telo->Prvky().size();
        // A click at (300, 58) in the body inserts there, rounded to the grid of 8: 300 → 304 and
        // 58 → 56, size 200 x 20.
        QTest::mouseClick(telo, Qt::LeftButton, {}, QPoint(300, 58));
        telo = f.papir->Oddil(okTelo);
        ASSERT_EQ(telo->Prvky().size(), pred + 1);
        // After one insert the tool goes back to selection.
        EXPECT_EQ(f.Model().Nastroj(), kNastrojVyber);
        const TOdkazPrvku novy{okTelo, static_cast<int>(pred)};
        EXPECT_EQ(f.Model().Zamereny(), novy);
        EXPECT_EQ(TNavrhSestavy::Obdelnik(*f.Model().Prvek(novy)), QRect(304, 56, 200, 20));

        // Dragged by (20, -9) pixels: on the grid (24, -8), held inside the 64 high body.
        TSesPrvek* p = telo->Prvky().back();
        Mys(p, QEvent::MouseButtonPress, QPoint(100, 10), Qt::LeftButton);
        Mys(p, QEvent::MouseMove, QPoint(120, 1), Qt::LeftButton);
        // The drag moves the view widget on every move: 304 + 24 = 328 across. Down, 56 − 8 = 48
        // would put the 20-high bottom at 68, past the body's 64, so Top is held at 44 = 64 − 20.
        EXPECT_EQ(p->geometry().topLeft(), QPoint(328, 44));
        Mys(p, QEvent::MouseButtonRelease, QPoint(120, 1), Qt::NoButton);
        EXPECT_EQ(TNavrhSestavy::Obdelnik(*f.Model().Prvek(novy)), QRect(328, 44, 200, 20));
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit posun prvku");

        // Resized by its right handle.
        p = f.papir->Oddil(okTelo)->Prvky().back();
        // Two pixels in from the right edge, at half height, is on the right resize handle.
        const QPoint vpravo(p->width() - 2, p->height() / 2);
        EXPECT_EQ(p->UchopNa(vpravo), TUchop::Vpravo);
        Mys(p, QEvent::MouseButtonPress, vpravo, Qt::LeftButton);
        Mys(p, QEvent::MouseMove, vpravo + QPoint(-50, 0), Qt::LeftButton);
        Mys(p, QEvent::MouseButtonRelease, vpravo + QPoint(-50, 0), Qt::NoButton);
        EXPECT_EQ(f.Model().Prvek(novy)->Width, 152);

        // Two undos take back the resize and the move, leaving the rectangle the insert produced.
        f.actZpet->trigger();
        f.actZpet->trigger();
        EXPECT_EQ(TNavrhSestavy::Obdelnik(*f.Model().Prvek(novy)), QRect(304, 56, 200, 20));

        // A band over the "Náklady:" label and its value selects both.
        telo = f.papir->Oddil(okTelo);
        // The band runs from (60, 60) up to (130, 40); its rectangle covers the label and its
        // value.
        Mys(telo, QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton);
        Mys(telo, QEvent::MouseMove, QPoint(130, 40), Qt::LeftButton);
        Mys(telo, QEvent::MouseButtonRelease, QPoint(130, 40), Qt::NoButton);
        QStringList vybrane;
        for (const TOdkazPrvku& o : f.Model().Cile())
            vybrane << f.TextPrvku(*f.Model().Prvek(o));
        // Cile lists the selected elements in this order, label first.
        EXPECT_EQ(vybrane, (QStringList{"Náklady:", "#NakladyOB"}));
        EXPECT_TRUE(f.actSmazat->isEnabled());

        // The section height follows a drag of its caption strip, snapped and recorded.
        const QPoint popis(300, telo->VyskaPasu() + 8);
        Mys(telo, QEvent::MouseButtonPress, popis, Qt::LeftButton);
        Mys(telo, QEvent::MouseMove, popis + QPoint(0, 21), Qt::LeftButton);
        Mys(telo, QEvent::MouseButtonRelease, popis + QPoint(0, 21), Qt::NoButton);
        // The height 64 + 21 = 85 rounds to the grid: 88.
        EXPECT_EQ(f.Model().VyskaOddilu(okTelo), 88);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit změna výšky oddílu");
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
}

// A double-click opens the full properties dialog for one item, then the command opens a font-only
// dialog for two labels; each dialog is accepted with OK.
TEST_F(FormSestE, ElementPropertiesByDoubleClickAndTheFontOfAMultiSelection) {
    int dialogu = 0;
    skriptVlastnosti = [&](TDlgKonfPrvku& d) {
        ++dialogu;
        EXPECT_EQ(d.windowTitle(), "Nastavení vlastností prvku");
        // With a multi-selection the dialog shows only the font page (JenPismo).
        if (!d.JenPismo()) {
            EXPECT_EQ(d.pcStranky->count(), 2);
            EXPECT_EQ(d.lblTypPrvku->text(), "Položka tabulky");
            EXPECT_EQ(d.edtLevy->text(), "125");
            EXPECT_TRUE(d.rbNazev->isChecked());
            EXPECT_EQ(d.cbxZdroj->currentText(), "NakladyOB");
            d.edtLevy->setText("130");
            // Text that is not a number leaves the width at 120.
            d.edtSirka->setText("široká"); // not a number: the width stays
            d.chckRamDolni->setChecked(true);
            d.cbxZdroj->setCurrentIndex(3); // VynosyOB
            d.resize(440, 640);
            d.show();
            Obrazek(d, "prvek-1");
            d.pcStranky->setCurrentIndex(1);
            // The bold checkbox is on the second page, which becomes element Font.Style 1.
            d.chckTucne->setChecked(true);
            QApplication::processEvents();
            Obrazek(d, "prvek-2");
        } else {
            EXPECT_EQ(d.pcStranky->count(), 1);
            EXPECT_EQ(d.pcStranky->tabText(0), "Písmo prvku");
            d.edtVelikost->setValue(12);
            d.cbxBarva->setCurrentIndex(9); // červená
        }
        d.btnOK->click();
        return d.result() == QDialog::Accepted;
    };
    skript = [&](TFormSestE& f) {
        TOddil* telo = f.papir->Oddil(okTelo);
        TSesPrvek* naklady = nullptr;
        for (TSesPrvek* p : telo->Prvky())
            if (f.TextPrvku(*f.Model().Prvek(p->Odkaz())) == "#NakladyOB")
                naklady = p;
        ASSERT_NE(naklady, nullptr);
        QTest::mouseDClick(naklady, Qt::LeftButton, {}, QPoint(30, 8));
        // The single OK produced one step with every page's changes: left 130, width unchanged,
        // the bottom border flag, bold, and the source VynosyOB.
        const TKolbraReportElement& e = *f.Model().Prvek(naklady->Odkaz());
        EXPECT_EQ(e.Left, 130);
        EXPECT_EQ(e.Width, 120);
        EXPECT_EQ(e.Flags, pfDolniOkraj);
        EXPECT_EQ(e.Font.Style, 1);
        EXPECT_EQ(e.SourceName(), "VynosyOB");
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit nastavení prvku");
        // The written template line for the element shows the new source and position; on failure
        // the lines mentioning VynosyOB are printed.
        EXPECT_TRUE(f.Model().AktualniPredloha().contains(
            "T,2,VynosyOB,130,38,120,16,Arial,9,0,1,1,8,238,\"\",0,0,0"))
            << f.Model().AktualniPredloha().filter("VynosyOB").join("\n").toStdString();

        // Two labels selected: only the font, for both.
        f.Model().Zamer({okTelo, 3});
        f.Model().PrepniVyber({okTelo, 5});
        f.actVlastnosti->trigger();
        for (int i : {3, 5}) {
            EXPECT_EQ(f.Model().Prvek({okTelo, i})->Font.Size, 12);
            EXPECT_EQ(f.Model().Prvek({okTelo, i})->Font.Color, IndexNaBarvu(9));
            // Positions are not touched by the font dialog: 65 and 260 as before.
            EXPECT_EQ(f.Model().Prvek({okTelo, i})->Left, i == 3 ? 65 : 260);
            // What was not changed stays: the template's font name (not the substitute the
            // system shows for it) and the style.
            EXPECT_EQ(f.Model().Prvek({okTelo, i})->Font.Name, "Arial");
            EXPECT_EQ(f.Model().Prvek({okTelo, i})->Font.Style, 1);
        }
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit změna písma");
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(dialogu, 2);
}

// The function dialog runs four times, numbered by krok: (1) adding a function, accepted; (2)
// adding, cancelled; (3) editing function 1, cancelled; (4) opened from an element's properties
// dialog and accepted.
TEST_F(FormSestE, UserFunctionsAreAddedAndEditedInTheFunctionDialog) {
    int krok = 0;
    skriptFunkce = [&](TDlgFunkce& d) {
        ++krok;
        EXPECT_EQ(d.windowTitle(), "Tvorba výrazu pro výpočet funkce");
        if (krok == 1) {
            // A new function numbered count + 1; the four before it can be referred to.
            EXPECT_EQ(d.edtNazev->text(), "Funkce5");
            EXPECT_EQ(d.edtPopis->text(), "Funkce5");
            EXPECT_EQ(d.edtPocatecni->text(), "0");
            EXPECT_EQ(d.cbxFunkce->count(), 4);
            // The functions list offers the four existing ones; the fourth is inserted as "@4".
            EXPECT_EQ(d.cbxFunkce->itemData(3).toString(), "@4");
            EXPECT_EQ(d.cbxPromenne->itemText(0), "Datum tisku");
            EXPECT_EQ(d.cbxPromenne->itemData(0).toString(), "%1");
            EXPECT_EQ(d.cbxPolozky->itemData(2).toString(), "#3");
            EXPECT_TRUE(d.cbxFormat->isEnabled());

            // The check: the message of the engine and the caret at the error.
            d.edtVyraz->setText("2*-3");
            d.btnKontrola->click();
            EXPECT_EQ(dialogy.zpravy.value(dialogy.zpravy.size() - 1),
                      "Chyba|Chyba : \"\" na pozici 3");
            EXPECT_EQ(d.edtVyraz->cursorPosition(), 2);

            // The lists insert at the caret; a built-in function leaves the caret inside.
            d.edtVyraz->clear();
            // Emitting activated stands for the user's pick; "ABS()" is inserted with the caret at
            // 4, between the brackets, and the combo is left with no current entry.
            emit d.cbxVestavene->activated(0);
            EXPECT_EQ(d.edtVyraz->text(), "ABS()");
            EXPECT_EQ(d.edtVyraz->cursorPosition(), 4);
            EXPECT_EQ(d.cbxVestavene->currentIndex(), -1);
            // Item 2 of the fields list inserts "#3" at the caret, inside the brackets.
            emit d.cbxPolozky->activated(2);
            EXPECT_EQ(d.edtVyraz->text(), "ABS(#3)");
            // Kontrola returns true and reports the expression as correct.
            EXPECT_TRUE(d.Kontrola());
            EXPECT_EQ(dialogy.zpravy.value(dialogy.zpravy.size() - 1),
                      "Informace|Výraz je v pořádku.");

            d.edtNazev->setText("Rozdil");
            d.edtPopis->setText("Rozdíl nákladů");
            d.cbxAgregace->setCurrentIndex(2); // Součet
            d.cbxNulovani->setCurrentIndex(1); // Stránky
            d.cbxFormat->setCurrentIndex(3);
            d.edtPresnost->setValue(10);
            d.edtDesetinna->setValue(0);
            d.cbxTypVysledku->setCurrentIndex(1);
            // Result type 1 turns the number format off; type 0 turns it back on before OK.
            EXPECT_FALSE(d.cbxFormat->isEnabled()); // a text has no number format
            d.cbxTypVysledku->setCurrentIndex(0);
            d.show();
            Obrazek(d, "funkce");
            d.btnOK->click();
        } else if (krok == 2 || krok == 3) {
            d.edtPopis->setText("zahozeno");
            d.btnStorno->click();
        } else {
            // "Funkce ..." of the element dialog edits the element's function.
            EXPECT_EQ(d.edtNazev->text(), "NazevSkupiny");
            EXPECT_EQ(d.cbxTypVysledku->currentIndex(), 1);
            EXPECT_EQ(d.cbxFunkce->count(), 0);
            d.edtPopis->setText("Skupina");
            d.btnOK->click();
        }
        return d.result() == QDialog::Accepted;
    };
    int vlastnosti = 0;
    // The element's properties dialog offers "Funkce ..." for a function element, keeps its source
    // after the function dialog, then is cancelled.
    skriptVlastnosti = [&](TDlgKonfPrvku& d) {
        ++vlastnosti;
        EXPECT_FALSE(d.btnFunkce->isHidden());
        EXPECT_EQ(d.cbxZdroj->currentText(), "NazevSkupiny");
        d.btnFunkce->click();
        EXPECT_EQ(d.cbxZdroj->currentText(), "NazevSkupiny");
        d.btnStorno->click();
        return false;
    };
    skript = [&](TFormSestE& f) {
        // Function 1's template lines before anything happens, to compare after the cancelled
        // edit.
        const QString puvodni = f.Model().AktualniPredloha().filter("F,1,").join("\n");
        for (int i = 0; i < f.tcPalety->count(); ++i)
            if (f.tcPalety->tabText(i) == "Funkce")
                f.tcPalety->setCurrentIndex(i);
        f.actPridatFunkci->trigger();
        // The accepted add makes five functions and records "přidání funkce".
        ASSERT_EQ(f.Model().Sestava().Funkce().Count(), 5);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit přidání funkce");
        // The fifth function is written as F,4 with its name, description, starting value,
        // expression and the chosen options.
        EXPECT_TRUE(f.Model().AktualniPredloha().contains(
            "F,4,Rozdil,\"Rozdíl nákladů\",0,\"0\",1,\"ABS(#3)\",2,10,0,3"))
            << f.Model().AktualniPredloha().filter("F,").join("\n").toStdString();
        EXPECT_EQ(f.cbxFunkce->currentText(), "Funkce Rozdil - Rozdíl nákladů");
        EXPECT_TRUE(f.actZrusitFunkci->isEnabled());

        // Cancelled: nothing added, nothing recorded.
        f.actPridatFunkci->trigger();
        EXPECT_EQ(f.Model().Sestava().Funkce().Count(), 5);
        EXPECT_EQ(f.Model().Historie().Pocet(), 2);

        // An edit is recorded whatever the answer; a cancelled one changes nothing.
        f.UpravitFunkci(1);
        // The cancelled edit still adds a step, but function 1's lines equal those captured at the
        // start.
        EXPECT_EQ(f.Model().Historie().Pocet(), 3);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit oprava funkce");
        EXPECT_EQ(f.Model().AktualniPredloha().filter("F,1,").join("\n"), puvodni);

        // The element dialog of a function element.
        std::optional<TOdkazPrvku> prvekFunkce;
        // Scans every section for the first function element whose Source is 0; the inner loop's
        // condition declares e and ends when Prvek returns null past the last element.
        for (int o = 0; o < f.Model().PocetOddilu() && !prvekFunkce; ++o)
            for (int i = 0; const TKolbraReportElement* e = f.Model().Prvek({o, i}); ++i)
                if (e->Kind == pkFunkce && e->Source == 0) {
                    prvekFunkce = TOdkazPrvku{o, i};
                    break;
                }
        ASSERT_TRUE(prvekFunkce);
        f.Model().Zamer(*prvekFunkce);
        // Obnov updates the commands after the selection was made in the model, so the properties
        // action works on it.
        f.Obnov();
        f.actVlastnosti->trigger();
        EXPECT_EQ(vlastnosti, 1);
        EXPECT_EQ(krok, 4);
        // Function 0, NazevSkupiny, now has the description "Skupina", and the palette's entry
        // shows it.
        EXPECT_EQ(f.Model().AktualniPredloha().filter("F,0,NazevSkupiny,\"Skupina\",1,").size(), 1);
        EXPECT_EQ(f.cbxFunkce->itemText(0), "Funkce NazevSkupiny - Skupina");
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit oprava funkce");

        // Undo takes back the function edit from step 4: "Skupina" is gone and the description is
        // "Název skupiny" again.
        f.Zpet();
        EXPECT_TRUE(f.Model().AktualniPredloha().filter("\"Skupina\"").isEmpty());
        EXPECT_EQ(f.cbxFunkce->itemText(0), "Funkce NazevSkupiny - Název skupiny");
        Obrazek(f, "funkce-paleta");
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    // The fourth opening, from the element dialog, was the last.
    EXPECT_EQ(krok, 4);
}

// Inserts lines, a rectangle, a picture and a drawing area into the footer and drives the property
// panel's page for each, including a multi-selection of two lines and a text.
TEST_F(FormSestE, PropertyPanelsOfLinesShapesPicturesAndDrawingAreas) {
    // An 8 x 8 picture in the report folder, so that the picture panel's file list offers it.
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    skript = [&](TFormSestE& f) {
        TNavrhSestavy& m = f.Model();
        TPanelPrvku& p = *f.pnlVlastnosti;
        // Sets the tool, inserts into the footer at x, rebuilds the paper and refreshes the panel,
        // then returns the inserted element, which the insert leaves focused.
        const auto vloz = [&](int nastroj, int x) -> TOdkazPrvku {
            m.NastavNastroj(nastroj);
            EXPECT_TRUE(m.VlozPrvek(okPata, x, 0));
            f.papir->Sestav();
            f.Obnov();
            return *m.Zamereny();
        };
        const TOdkazPrvku cara1 = vloz(2, 0); // Úsečka
        const TOdkazPrvku cara2 = vloz(2, 300);
        EXPECT_EQ(p.pages->currentWidget(), p.pnlUsecka);
        // Colour lists offer 16 colours.
        EXPECT_EQ(p.cbxBarvaCary->count(), 16);
        EXPECT_EQ(p.cbxBarvaCary->itemText(4), "ultramarínová");

        // A dashed line of width 2 becomes solid.
        emit p.cbxStylCary->activated(1);
        EXPECT_EQ(m.Prvek(cara2)->PenStyle(), 1);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit nastavení prvku");
        p.edtSirkaCary->setValue(2);
        EXPECT_EQ(m.Prvek(cara2)->PenWidth(), 2);
        EXPECT_EQ(m.Prvek(cara2)->PenStyle(), 0);
        EXPECT_EQ(p.cbxStylCary->currentIndex(), 0);
        EXPECT_FALSE(p.cbxStylCary->isEnabled());
        // The history count after the line edits, so the multi-selection changes can be counted.
        const int pocet = m.Historie().Pocet();

        // A multi-selection: both lines take the change, the text among them does not.
        TSesPrvek* pohledTextu = PrvekSTextem(f, okPata, "Vytištěno:");
        ASSERT_NE(pohledTextu, nullptr);
        const TOdkazPrvku text = pohledTextu->Odkaz();
        const int flagsCary = m.Prvek(cara1)->Flags;
        const int flagsTextu = m.Prvek(text)->Flags;
        const TBarva barvaTextu = m.Prvek(text)->Font.Color;
        // The label is selected first and the lines added after it; the last line added, cara1, is
        // focused, so the panel shows the line page.
        m.Zamer(text);
        m.PrepniVyber(cara2);
        m.PrepniVyber(cara1);
        f.Obnov();
        EXPECT_EQ(p.pages->currentWidget(), p.pnlUsecka);
        // The diagonal button sets bit 0x10 in the flags of both lines, and the colour pick sets
        // the pen colour of both.
        p.btnCara[4]->click(); // diagonal from bottom left
        emit p.cbxBarvaCary->activated(9);
        for (const TOdkazPrvku& c : {cara1, cara2}) {
            EXPECT_EQ(m.Prvek(c)->Flags, flagsCary | 0x10);
            EXPECT_EQ(m.Prvek(c)->PenColor, IndexNaBarvu(9));
        }
        EXPECT_EQ(m.Prvek(text)->Flags, flagsTextu);
        Obrazek(f, "panel-usecka");
        EXPECT_EQ(m.Prvek(text)->Font.Color, barvaTextu);
        // Two steps, one for the diagonal and one for the colour, each covering both lines.
        EXPECT_EQ(m.Historie().Pocet(), pocet + 2);
        // Width, colour index, style and flags as the template stores them.
        EXPECT_EQ(
            m.AktualniPredloha().filter(QStringLiteral(",,2,9,0,%1,").arg(flagsCary | 0x10)).size(),
            1)
            << m.AktualniPredloha().join("\n").toStdString();
        // Two undos remove the diagonal and the colour; width 2 came from an earlier step and
        // stays.
        f.Zpet();
        f.Zpet();
        EXPECT_EQ(m.Prvek(cara1)->Flags & 0x10, 0);
        EXPECT_EQ(m.Prvek(cara2)->PenWidth(), 2);
        EXPECT_NE(m.Prvek(cara2)->PenColor, IndexNaBarvu(9));

        // Rectangle: fill style by Param.
        const TOdkazPrvku ramecek = vloz(3, 100);
        EXPECT_EQ(p.pages->currentWidget(), p.pnlTvar);
        emit p.cbxVypln->activated(4);
        EXPECT_EQ(m.Prvek(ramecek)->Param, 4);
        emit p.cbxBarvaVyplne->activated(11);
        EXPECT_EQ(m.Prvek(ramecek)->FillColor, IndexNaBarvu(11));

        // Picture: the report folder's files; the flags bits 4-6.
        const TOdkazPrvku obrazek = vloz(6, 200);
        EXPECT_EQ(p.pages->currentWidget(), p.pnlObrazek);
        const int i = p.cbxSoubor->findText("logo.png");
        ASSERT_GE(i, 0);
        emit p.cbxSoubor->activated(i);
        EXPECT_EQ(m.Prvek(obrazek)->Text, "logo.png");
        EXPECT_TRUE(m.Prvek(obrazek)->HasPicture());
        p.chckPovolitZmenu->click();
        // The picture's options sit in flag bits 0x70; the checkbox sets pfPovolitZmenu there.
        EXPECT_EQ(m.Prvek(obrazek)->Flags & 0x70, pfPovolitZmenu);

        // Drawing area: either value marks it as set up.
        const TOdkazPrvku plocha = vloz(8, 400);
        EXPECT_EQ(p.pages->currentWidget(), p.pnlPlocha);
        EXPECT_EQ(m.Prvek(plocha)->Flags & pfPodleOkna, 0);
        p.edtIndex->setValue(3);
        EXPECT_EQ(m.Prvek(plocha)->Source, 3);
        EXPECT_EQ(m.Prvek(plocha)->Flags & pfPodleOkna, pfPodleOkna);
        Obrazek(f, "panel-plocha");
        // Focus goes back to the picture for a screenshot of its panel.
        m.Zamer(obrazek);
        f.Obnov();
        Obrazek(f, "panel-obrazek");
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
}

// Edits a footer label, then sets a border, alignment and font on a selection of two texts and a
// line, checking that each is one step, that the line is left alone and that five undos restore
// the template.
TEST_F(FormSestE, PropertyPanelOfTextKindsRecordsEachChangeAndWritesTheLine) {
    // A family with a bold face, so that the dialog keeps the bold style.
    QString rodina = QStringLiteral("Arial");
    // The first installed family with a "Bold" style is used, with Arial as the fallback, so the
    // font dialog can keep the bold face.
    for (const QString& r : QFontDatabase::families())
        if (QFontDatabase::styles(r).contains(QStringLiteral("Bold"))) {
            rodina = r;
            break;
        }
    int pismoOken = 0;
    int nabizenaVelikost = 0;
    // Records the size the dialog offers, then accepts with the chosen family at 14 points, bold.
    skriptPisma = [&](QFontDialog& d) {
        ++pismoOken;
        nabizenaVelikost = d.currentFont().pointSize();
        QFont f(rodina);
        f.setPointSize(14);
        f.setBold(true);
        d.setCurrentFont(f);
        d.accept();
        return true;
    };
    skript = [&](TFormSestE& f) {
        TNavrhSestavy& m = f.Model();
        TPanelPrvku& p = *f.pnlVlastnosti;
        // The template before the line is inserted and the template after it are both kept, for
        // comparison after the undos.
        const QStringList puvodni = m.AktualniPredloha();
        m.NastavNastroj(2); // Úsečka
        ASSERT_TRUE(m.VlozPrvek(okPata, 0, 0));
        const TOdkazPrvku cara = *m.Zamereny();
        const int flagsCary = m.Prvek(cara)->Flags;
        const QStringList sCarou = m.AktualniPredloha();

        TSesPrvek* pohled = PrvekSTextem(f, okPata, "Vytištěno:");
        ASSERT_NE(pohled, nullptr);
        const TOdkazPrvku popis = pohled->Odkaz();
        ASSERT_EQ(m.Prvek(popis)->Kind, pkGrafickyText);
        // Another text element of the footer that is not a label.
        std::optional<TOdkazPrvku> jiny;
        for (int i = 0; const TKolbraReportElement* e = m.Prvek({popis.oddil, i}); ++i)
            if (e->IsTextKind() && e->Kind != pkGrafickyText) {
                jiny = TOdkazPrvku{popis.oddil, i};
                break;
            }
        ASSERT_TRUE(jiny);
        const TBarva barva = m.Prvek(*jiny)->Font.Color;
        const QString textJineho = m.Prvek(*jiny)->Text;

        // A label alone: the text edit is there and records "změna textu".
        m.Zamer(popis);
        f.Obnov();
        EXPECT_EQ(p.pages->currentWidget(), p.pnlText);
        EXPECT_TRUE(p.edtText->isVisible());
        EXPECT_EQ(p.edtText->text(), "Vytištěno:");
        const int pocet = m.Historie().Pocet();
        // editingFinished with the text unchanged adds no step.
        emit p.edtText->editingFinished(); // unchanged: nothing recorded
        EXPECT_EQ(m.Historie().Pocet(), pocet);
        p.edtText->setText("Tisk:");
        emit p.edtText->editingFinished();
        EXPECT_EQ(m.Prvek(popis)->Text, "Tisk:");
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit změna textu");

        // The other text kind has no text edit.
        m.Zamer(*jiny);
        f.Obnov();
        EXPECT_EQ(p.pages->currentWidget(), p.pnlText);
        EXPECT_FALSE(p.edtText->isVisible());

        // A multi-selection of both texts and the line: the text changes go to the texts only.
        m.Zamer(cara);
        m.PrepniVyber(*jiny);
        m.PrepniVyber(popis); // the last one taken is focused
        f.Obnov();
        EXPECT_EQ(p.pages->currentWidget(), p.pnlText);
        const int flagsPopisu = m.Prvek(popis)->Flags;
        const int velikostPopisu = m.Prvek(popis)->Font.Size;
        const int flagsJineho = m.Prvek(*jiny)->Flags;
        // Pairs each panel action with the undo tooltip it should leave.
        struct TKrok {
            std::function<void()> akce;
            const char* napoveda;
        };
        // Border button 3 sets flag bit 8, the centre button sets alignment 2, and the font button
        // runs the font dialog; each must add exactly one step.
        const std::vector<TKrok> kroky = {
            {[&] { p.btnRamecek[3]->click(); }, "Zrušit nastavení prvku"},
            {[&] { p.btnUprostred->click(); }, "Zrušit změna zarovnávání"},
            {[&] { p.btnPismo->click(); }, "Zrušit změna písma"},
        };
        for (const TKrok& k : kroky) {
            const int pred = m.Historie().Pocet();
            k.akce();
            EXPECT_EQ(m.Historie().Pocet(), pred + 1) << k.napoveda;
            EXPECT_EQ(f.actZpet->toolTip(), k.napoveda);
        }
        EXPECT_EQ(pismoOken, 1);
        EXPECT_EQ(nabizenaVelikost, velikostPopisu); // the dialog offers the focused font
        for (const TOdkazPrvku& o : {popis, *jiny}) {
            const TKolbraReportElement& e = *m.Prvek(o);
            // Both texts took all three changes; the label's flags are its old flags with bit 8
            // added.
            EXPECT_EQ(e.Flags & 8, 8);
            EXPECT_EQ(e.Alignment, 2);
            EXPECT_EQ(e.Font.Name, rodina);
            EXPECT_EQ(e.Font.Size, 14);
            EXPECT_EQ(e.Font.Style, fsBold);
        }
        EXPECT_EQ(m.Prvek(popis)->Flags, flagsPopisu | 8);
        EXPECT_EQ(m.Prvek(*jiny)->Flags, flagsJineho | 8);
        EXPECT_EQ(m.Prvek(*jiny)->Font.Color, barva); // the dialog has no colour
        EXPECT_EQ(m.Prvek(*jiny)->Text, textJineho);
        // The line in the selection keeps its flags and alignment.
        EXPECT_EQ(m.Prvek(cara)->Flags, flagsCary);
        EXPECT_EQ(m.Prvek(cara)->Alignment, 0);
        // Font name, size, colour, style, alignment and flags as the template stores them.
        const QStringList radky = m.AktualniPredloha().filter(QStringLiteral("Tisk:"));
        ASSERT_EQ(radky.size(), 1);
        EXPECT_TRUE(
            radky[0].contains(QRegularExpression(QStringLiteral(",%1,14,\\d+,1,2,%2,")
                                                     .arg(QRegularExpression::escape(rodina))
                                                     .arg(flagsPopisu | 8))))
            << radky[0].toStdString();
        Obrazek(f, "panel-text");

        // A cancelled font dialog records nothing.
        skriptPisma = [](QFontDialog&) { return false; };
        const int pred = m.Historie().Pocet();
        p.btnPismo->click();
        EXPECT_EQ(m.Historie().Pocet(), pred);

        // Four undos take back the font, alignment, border and text change, giving the template
        // with the line; a fifth removes the line.
        for (int i = 0; i < 4; ++i)
            f.Zpet();
        EXPECT_EQ(m.AktualniPredloha(), sCarou);
        f.Zpet();
        EXPECT_EQ(m.AktualniPredloha(), puvodni);
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
}

// Inserts a bar code into the footer, sets it in its properties dialog, saves, and reads the saved
// file back into a separate report.
TEST_F(FormSestE, TheBarCodePageWritesTheBarCodeAsTheTemplateStoresIt) {
    int dialogu = 0;
    skriptVlastnosti = [&](TDlgKonfPrvku& d) {
        ++dialogu;
        EXPECT_EQ(d.pcStranky->count(), 1);
        EXPECT_EQ(d.pcStranky->tabText(0), "Čárový kód");
        // Twenty code types and thirteen zoom steps, from "0,50" to "2,00".
        EXPECT_EQ(d.cbxTypKodu->count(), 20);
        EXPECT_EQ(d.cbxZvetseni->count(), 13);
        EXPECT_EQ(d.cbxZvetseni->itemText(0), "0,50");
        EXPECT_EQ(d.cbxZvetseni->itemText(12), "2,00");
        d.cbxTypKodu->setCurrentIndex(d.cbxTypKodu->findText("Code 128B"));
        d.cbxZvetseni->setCurrentIndex(d.cbxZvetseni->findText("1,50"));
        d.chckKontrolniSoucet->setChecked(false);
        d.chckTisknoutText->setChecked(true);
        d.edtVyrazKodu->setText("#Zkratka");
        d.edtUhel->setValue(90);
        d.edtLevy->setText("40");
        d.resize(420, 520);
        d.show();
        Obrazek(d, "carovy-kod");
        d.btnOK->click();
        return d.result() == QDialog::Accepted;
    };
    skript = [&](TFormSestE& f) {
        TNavrhSestavy& m = f.Model();
        // Tool 7 inserts a bar code at (200, 0) in the footer.
        m.NastavNastroj(7); // Čárový kód
        ASSERT_TRUE(m.VlozPrvek(okPata, 200, 0));
        f.papir->Sestav();
        f.Obnov();
        const TOdkazPrvku kod = *m.Zamereny();
        EXPECT_TRUE(f.actVlastnosti->isEnabled());
        TOddil* pata = f.papir->Oddil(okPata);
        ASSERT_NE(pata, nullptr);
        // The footer's view widgets are indexed like its elements, so the inserted element's index
        // picks its widget.
        TSesPrvek* pohled = pata->Prvky()[static_cast<std::size_t>(kod.prvek)];
        QTest::mouseDClick(pohled, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(dialogu, 1);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit nastavení prvku");
        // The save is what the read-back below checks; Konec then ends Edit.
        f.actUlozit->trigger();
        EXPECT_FALSE(m.Zmeneno());
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(dialogu, 1);

    // Read back from the file into a report of its own.
    const std::optional<TPredloha> radky = CtiSouborPredlohy(dir.filePath("_VYSLED.PTS"));
    ASSERT_TRUE(radky);
    TSestava znovu;
    znovu.SetPredloha(*radky);
    const TKolbraReportElement* kod = nullptr;
    const TOddilSestavy& pata = znovu.PevnyOddil(okPata);
    for (int i = 0; i < pata.ElementCount(); ++i)
        if (pata.Element(i).Kind == pkCarovyKod)
            kod = &pata.Element(i);
    ASSERT_NE(kod, nullptr);
    // The chosen code type and zoom come back in the element's pen style and pen width fields.
    EXPECT_EQ(kod->PenStyle(), 6); // Code 128B
    EXPECT_EQ(kod->PenWidth(), 12);
    EXPECT_EQ(kod->Angle, 90);
    EXPECT_EQ(kod->Left, 40);
    EXPECT_EQ(kod->Text, "#Zkratka");
    // The aspect flag is set and pfPodleOkna is not.
    EXPECT_EQ(kod->Flags & (pfPodleOkna | pfZachovatPomer), pfZachovatPomer);
}

// Steps through three records with the navigation actions and checks the values shown; a second
// Edit with TiskJedenZaznam opens without a record shown.
TEST_F(FormSestE, RecordNavigationShowsTheValuesOfTheRecord) {
    data.radky = {{"Z1", "Zakázka 1", 100.0, 250.0, 150.0},
                  {"Z2", "Zakázka 2", 40.0, 10.0, -30.0},
                  {"Z3", "Zakázka 3", 7.0, 9.0, 2.0}};
    // Returns the shown text of the body element with this source name, or "(nenalezeno)" if no
    // body element has that source.
    const auto hodnota = [](TFormSestE& f, const QString& zdroj) {
        TOddil* telo = f.papir->Oddil(okTelo);
        for (TSesPrvek* p : telo->Prvky())
            if (f.Model().Prvek(p->Odkaz())->SourceName() == zdroj)
                return f.ZobrazenyText(*f.Model().Prvek(p->Odkaz()));
        return QStringLiteral("(nenalezeno)");
    };
    // Four digits, 1 for enabled: first, previous, next, last.
    const auto smery = [](TFormSestE& f) {
        return QString::fromLatin1("%1%2%3%4")
            .arg(f.actPrvniZaznam->isEnabled())
            .arg(f.actPredchoziZaznam->isEnabled())
            .arg(f.actDalsiZaznam->isEnabled())
            .arg(f.actPosledniZaznam->isEnabled());
    };
    skript = [&](TFormSestE& f) {
        // Opened on the first record: the elements show its values, the tree the captions.
        EXPECT_TRUE(f.Model().ZaznamZobrazen());
        // On the first record, first and previous are off: "0011".
        EXPECT_EQ(smery(f), "0011");
        EXPECT_EQ(hodnota(f, "HospVysl"), "150");
        EXPECT_EQ(hodnota(f, "NakladyOB"), "100");
        EXPECT_TRUE(
            f.tvPrvky
                ->findItems("Položka tabulky: #NakladyOB", Qt::MatchExactly | Qt::MatchRecursive)
                .size() == 1);
        // The functions are computed for the record shown.
        TOddil* telo = f.papir->Oddil(okTelo);
        // Every function element of the body shows its value for record Z1.
        for (TSesPrvek* p : telo->Prvky())
            if (f.Model().Prvek(p->Odkaz())->Kind == pkFunkce) {
                EXPECT_EQ(f.ZobrazenyText(*f.Model().Prvek(p->Odkaz())), "Z1 - Zakázka 1");
            }
        Obrazek(f, "zaznam");

        f.actDalsiZaznam->trigger();
        EXPECT_EQ(hodnota(f, "NakladyOB"), "40");
        // The middle record enables all four directions; the last one turns off next and last:
        // "1100".
        EXPECT_EQ(smery(f), "1111");
        f.actPosledniZaznam->trigger();
        EXPECT_EQ(hodnota(f, "HospVysl"), "2");
        EXPECT_EQ(smery(f), "1100");
        f.actPredchoziZaznam->trigger();
        EXPECT_EQ(hodnota(f, "HospVysl"), "-30");
        f.actPredchoziZaznam->trigger();
        f.actPredchoziZaznam->trigger(); // no record before the first: the beginning is reported
        EXPECT_EQ(hodnota(f, "HospVysl"), "150");
        EXPECT_EQ(smery(f), "0011");
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);

    // A report that prints one record is not stepped: the elements show their captions.
    sestava.TiskJedenZaznam = true;
    skript = [&](TFormSestE& f) {
        EXPECT_FALSE(f.Model().ZaznamZobrazen());
        EXPECT_EQ(hodnota(f, "NakladyOB"), "#NakladyOB");
        EXPECT_EQ(smery(f), "1111");
        f.actDalsiZaznam->trigger();
        EXPECT_EQ(hodnota(f, "NakladyOB"), "40");
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
}

// The waiting window of the opening must open, pump messages once and close before the designer
// shows.
TEST_F(FormSestE, TheWaitingWindowOfTheOpeningGoesThroughTheInformationSeam) {
    // Records each call as text; ZpracujZpravy returns false.
    class TZaznamInformaci final : public TInformace {
    public:
        QStringList udalosti;
        void Otevri(const QString& caption, const QString& text, const QString& tlacitko,
                    bool povoleno) override {
            udalosti.append(
                QStringLiteral("Otevri|%1|%2|%3|%4").arg(caption, text, tlacitko).arg(povoleno));
        }
        void Text(const QString& text) override { udalosti.append("Text|" + text); }
        void Zavri() override { udalosti.append("Zavri"); }
        bool ZpracujZpravy() override {
            udalosti.append("Zpravy");
            return false;
        }
    } informace;
    operace->Informace = &informace;
    // The window is opened with an empty button text and povoleno false (written as 0), then
    // messages are pumped once, then it is closed.
    const QStringList ocekavane = {
        "Otevri|Pracuji...|Čekejte prosím,\npřipravuji editační modul...||0", "Zpravy", "Zavri"};
    skript = [&](TFormSestE& f) {
        // Gone before the designer shows.
        EXPECT_EQ(informace.udalosti, ocekavane);
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(informace.udalosti, ocekavane);
}

// The settings dialog's printer button opens the print dialog through the seam, which declines it,
// so the chosen printer stays.
TEST_F(FormSestE, ThePrinterButtonOfTheSettingsOpensThePrinterSetupThroughTheWindowSeam) {
    // Without a printer to set up the button is off.
    TSestKonfigDlg bez(TNastaveniEditoru{}, {}, nullptr);
    EXPECT_FALSE(bez.btnTiskarna->isEnabled());
    EXPECT_EQ(bez.btnTiskarna->text(), "&Tiskárna..");

    // One printer in the list, chosen as the current one.
    tiskarny.seznam = {{"Kancelar", "PDF", "file:"}};
    operace->AktualniTiskarna = 0;
    skriptNastaveni = [&](TSestKonfigDlg& k) {
        EXPECT_TRUE(k.btnTiskarna->isEnabled());
        // The click reaches the fixture's seam as a QPrintDialog, which counts it and declines.
        k.btnTiskarna->click();
        EXPECT_EQ(tiskovychDialogu, 1);
        k.show();
        Obrazek(k, "konfigurace-tiskarna");
        k.btnStorno->click();
        return false;
    };
    skript = [&](TFormSestE& f) {
        f.actNastaveniProstredi->trigger();
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(tiskovychDialogu, 1);
    EXPECT_EQ(operace->AktualniTiskarna, 0); // cancelled: the printer stays
}

TEST_F(FormSestE, F1OpensTheDesignersHelpPageThroughTheHelpSeam) {
    QStringList temata;
    // The help seam receives the topic instead of opening the help.
    operace->Napoveda = [&](const QString& tema) { temata.append(tema); };
    skript = [&](TFormSestE& f) {
        EXPECT_TRUE(f.actNapoveda->isEnabled());
        QTest::keyClick(&f, Qt::Key_F1);
        f.actKonec->trigger();
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(temata, QStringList{"sestavy.htm"});

    // The page is one of the program's help pages, listed in the contents.
    QFile stranka(QStringLiteral(ARVELO_SOURCE_DIR "/setup/napoveda/sestavy.htm"));
    ASSERT_TRUE(stranka.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(stranka.readAll()).contains("<h1>Editor předloh tiskových sestav</h1>"));
    QFile obsah(QStringLiteral(ARVELO_SOURCE_DIR "/setup/napoveda/pgObsah.htm"));
    ASSERT_TRUE(obsah.open(QIODevice::ReadOnly));
    EXPECT_TRUE(obsah.readAll().contains("href=\"sestavy.htm\""));
}

// Runs the report settings dialog three times: all five pages from the command, the sections page
// from a double-click in the body, and the groups page from a double-click in a group header.
TEST_F(FormSestE, ReportSettingsChangeSectionsGridAndDescription) {
    int dialogu = 0;
    skriptSestavy = [&](TSestDlg& d) {
        ++dialogu;
        EXPECT_EQ(d.windowTitle(), "Nastavení parametrů sestavy");
        if (dialogu == 1) {
            EXPECT_EQ(d.pcStranky->count(), 5);
            // A group: "Ins" adds it to the report at once.
            EXPECT_EQ(d.lbSkupiny->count(), 0);
            EXPECT_FALSE(d.btnDel->isEnabled());
            // "Ins" adds a group to the report at once, with a default header height of 24.
            d.btnIns->click();
            EXPECT_EQ(sestava.Skupiny().Count(), 1);
            EXPECT_EQ(d.edtVyskaZacatku->text(), "24");
            d.cbxPoleSkupiny->setCurrentIndex(1);
            d.chckPodleNazvuSkupiny->setChecked(true);
            d.chckZacatek->setChecked(true);
            d.edtVyskaZacatku->setText("30");
            EXPECT_EQ(d.cbxFormat->currentText(), "A4 (210 x 297 mm)");
            // A4 is 826 x 1169 and its printable area 736 x 1069, the margins having taken 90
            // across and 100 down.
            EXPECT_EQ(d.lblPapir->text(), "826 x 1169");
            EXPECT_EQ(d.lblTisknutelna->text(), "736 x 1069");
            d.cbxFormat->setCurrentText("A5 (148.5 x 210 mm)");
            d.rbNaSirku->setChecked(true);
            d.edtSloupce->setValue(2);
            d.edtMezera->setValue(10);
            // A5 turned to landscape is 826 x 584, printable 736 x 484. Two columns with a gap of
            // 10 give labels (736 − 10) / 2 = 363 wide and 64 high.
            EXPECT_EQ(d.lblPapir->text(), "826 x 584");
            EXPECT_EQ(d.lblTisknutelna->text(), "736 x 484");
            EXPECT_EQ(d.lblStitek->text(), "363 x 64");
            // A user format through "Přidej": written to the settings file.
            skriptFormatu = [](TDlgFormatPapiru& f) {
                EXPECT_FALSE(f.edtNazev->isReadOnly());
                f.edtNazev->setText("Štítky, malé");
                f.edtSirka->setText("400");
                f.edtVyska->setText("300");
                f.btnKonec->click();
                return true;
            };
            d.btnPridej->click();
            EXPECT_EQ(d.cbxFormat->currentText(), "Štítky, malé");
            EXPECT_TRUE(d.btnVynech->isEnabled());
            // Landscape is still chosen, so the 400 x 300 format shows as 300 x 400.
            EXPECT_EQ(d.lblPapir->text(), "300 x 400");
            d.cbxFormat->setCurrentText("A5 (148.5 x 210 mm)");
            // A built-in format cannot be removed: "Vynech" is off for A5.
            EXPECT_FALSE(d.btnVynech->isEnabled());
            EXPECT_EQ(d.edtPopis->text(), "Výsledovka");
            EXPECT_FALSE(d.chckViditelny[0]->isChecked());
            EXPECT_EQ(d.edtVyska[2]->text(), "64");
            d.edtPopis->setText("Nová výsledovka");
            d.chckViditelny[0]->setChecked(true);
            d.edtVyska[0]->setText("40");
            // A height that is not a number leaves section 1 at 96, as the written line
            // I,3,1,1,96,0 shows.
            d.edtVyska[1]->setText("vysoká"); // not a number: the old height stays
            d.chckBezPaty->setChecked(true);
            d.rbZnakovy->setChecked(true);
            d.cbxRoztec->setCurrentIndex(2);
            // The character grid with spacing 2 gives an X step of 6.
            EXPECT_EQ(d.edtRastrX->text(), "6");
            d.resize(460, 480);
            d.show();
            d.pcStranky->setCurrentIndex(3);
            QApplication::processEvents();
            Obrazek(d, "sestava-oddily");
            d.pcStranky->setCurrentIndex(2);
            QApplication::processEvents();
            Obrazek(d, "sestava-rastr");
            d.pcStranky->setCurrentIndex(1);
            QApplication::processEvents();
            Obrazek(d, "sestava-papir");
            d.pcStranky->setCurrentIndex(4);
            QApplication::processEvents();
            Obrazek(d, "sestava-skupiny");
            d.btnKonec->click();
        } else if (dialogu == 2) {
            // From a double-click in a section: its page only.
            EXPECT_EQ(d.pcStranky->count(), 1);
            EXPECT_EQ(d.pcStranky->tabText(0), "Oddíly");
            d.btnStorno->click();
        } else {
            // From a double-click in a group's header: "Skupiny" with that group.
            EXPECT_EQ(d.pcStranky->count(), 1);
            EXPECT_EQ(d.pcStranky->tabText(0), "Skupiny");
            EXPECT_EQ(d.lbSkupiny->currentRow(), 0);
            EXPECT_EQ(d.cbxPoleSkupiny->currentText(), "Nazev");
            dialogy.odpoved = TSestDialogy::TOdpoved::Ano;
            d.btnDel->click();
            EXPECT_TRUE(dialogy.otazky.contains(
                "Potvrzení|Opravdu smazat vybranou skupinu včetně případných vložených prvků "
                "sestavy?"));
            EXPECT_EQ(sestava.Skupiny().Count(), 0);
            EXPECT_FALSE(d.btnDel->isEnabled());
            d.btnStorno->click();
        }
        return d.result() == QDialog::Accepted;
    };
    skript = [&](TFormSestE& f) {
        f.actNastaveniPredlohy->trigger();
        const TPredloha p = f.Model().AktualniPredloha();
        // The written template holds the new description, the section lines with their heights,
        // the grid, the paper (A5 landscape, two columns, gap 10) and the group on Nazev with its
        // header height 30.
        EXPECT_TRUE(p.contains("I,0,\"Nová výsledovka\""));
        EXPECT_TRUE(p.contains("I,3,0,1,40,0"));
        EXPECT_TRUE(p.contains("I,3,1,1,96,0"));
        EXPECT_TRUE(p.contains("I,3,4,1,30,1"));
        EXPECT_TRUE(p.contains("I,6,1,6,16,0,2,1,1"));
        EXPECT_TRUE(p.contains("I,2,1,584,826,50,40,50,50,2,10")) << p.join("\n").toStdString();
        EXPECT_TRUE(p.contains("I,4,0,Nazev,1,30,0,24,0")) << p.join("\n").toStdString();
        EXPECT_DOUBLE_EQ(f.Model().Rastr().krokX, 6.0);
        EXPECT_EQ(f.actZpet->toolTip(), "Zrušit nastavení oddílů a skupin");
        ASSERT_NE(f.papir->Oddil(okZacatek), nullptr);
        EXPECT_EQ(f.papir->Oddil(okZacatek)->VyskaPasu(), 40);
        // A double-click in the body's band opens only the "Oddíly" page; Storno there records
        // nothing.
        QTest::mouseDClick(f.papir->Oddil(okTelo), Qt::LeftButton, {}, QPoint(700, 4));
        EXPECT_EQ(dialogu, 2);
        // The group's header band: "Del" removes the group, recorded although Storno ended.
        ASSERT_NE(f.papir->Oddil(kPocetPevnychOddilu), nullptr);
        // The first group's header section comes right after the fixed sections, so its index is
        // kPocetPevnychOddilu.
        QTest::mouseDClick(f.papir->Oddil(kPocetPevnychOddilu), Qt::LeftButton, {}, QPoint(700, 4));
        EXPECT_EQ(dialogu, 3);
        // "Del" confirmed with "Ano" removed the group, and the designer recorded it although the
        // dialog ended with Storno.
        EXPECT_EQ(f.papir->Oddil(kPocetPevnychOddilu), nullptr);
        EXPECT_FALSE(f.Model().AktualniPredloha().contains("I,4,0,Nazev,1,30,0,24,0"));
        // The first undo brings the group back; the second takes back the whole first settings
        // step, so the report start section is gone again.
        f.actZpet->trigger();
        EXPECT_NE(f.papir->Oddil(kPocetPevnychOddilu), nullptr);
        f.actZpet->trigger();
        EXPECT_EQ(f.papir->Oddil(okZacatek), nullptr);
        dialogy.odpoved = TSestDialogy::TOdpoved::Ne;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    QFile ini(sestava.IniFileName);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // The user format was saved in the settings file, as the only one.
    EXPECT_TRUE(text.contains("PocetFormatu=1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Format1=")) << text.toStdString();
}

// A zero-length template opens the new-template wizard before the designer; Storno ends Edit,
// while a design opens the designer on the generated layout.
TEST_F(FormSestE, AnEmptyTemplateStartsWithTheWizard) {
    QFile prazdna(dir.filePath("prazdna.PTS"));
    ASSERT_TRUE(prazdna.open(QIODevice::WriteOnly));
    prazdna.close();
    sestava.SetReportName("prazdna");

    // Storno: no designer.
    skriptPruvodce = [&](TDlgNovaSestava& d) { d.btnStorno->click(); };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    EXPECT_EQ(oken, 1);

    // "&Navrhnout" without fields says so and stays; with fields the designer opens on the
    // generated layout, changed.
    oken = 0;
    skriptPruvodce = [&](TDlgNovaSestava& d) {
        EXPECT_EQ(d.windowTitle(), "Návrh nové předlohy");
        EXPECT_EQ(d.lbDostupne->count(), 5);
        // With nothing chosen, "Navrhnout" reports it and the wizard stays open, not accepted.
        d.btnNavrhnout->click();
        EXPECT_EQ(
            dialogy.zpravy,
            QStringList{"Informace|Nebyly vybrány žádné položky. Návrh nemůže být proveden!"});
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // All five fields are added and the first removed, leaving four.
        d.btnPridatVse->click();
        d.lbVybrane->item(0)->setSelected(true);
        d.btnOdebrat->click();
        EXPECT_EQ(d.lbVybrane->count(), 4);
        d.resize(520, 420);
        d.show();
        QApplication::processEvents();
        Obrazek(d, "pruvodce");
        d.btnNavrhnout->click();
    };
    skript = [&](TFormSestE& f) {
        // The designer opens on the generated layout, marked as changed, with only the opening
        // entry in its history.
        EXPECT_TRUE(f.Model().Zmeneno());
        EXPECT_EQ(f.Model().Historie().Pocet(), 1);
        ASSERT_NE(f.papir->Oddil(okHlava), nullptr);
        EXPECT_EQ(f.papir->Oddil(okHlava)->Prvky().size(), 5u); // four labels and the rule
        QApplication::processEvents();
        Obrazek(f, "nova");
        // "Ano" saves when the fixture closes the designer.
        dialogy.odpoved = TSestDialogy::TOdpoved::Ano;
    };
    EXPECT_EQ(operace->Edit(), TSestError::seCancelled);
    // Two windows: the wizard and the designer.
    EXPECT_EQ(oken, 2);
    const auto ulozena = CtiSouborPredlohy(dir.filePath("prazdna.PTS"));
    ASSERT_TRUE(ulozena.has_value());
    // The saved file holds four lines starting with "T,2,", one for each chosen field.
    EXPECT_EQ(ulozena->filter(QRegularExpression("^T,2,")).size(), 4);
}
