/*
 * Drives the report operations object and its two windows, the print preview and the print-options
 * window, against a ten-record in-memory report, scripted dialogs and fake printers that write
 * into a temporary folder. Each fixture test builds a TOperaceSestavy over the shared report and
 * printers, then checks printing, export, the designer hook or the preview. The preview tests
 * replace SpustitOkno, so a lambda drives each opened dialog where a user would. The last test
 * checks the options window's sheet and zoom arithmetic on its own.
 */
#include "output/print_support.h"
#include "report/model/test_sestava.h"
#include "report/preview/moznosti_tisku.h"
#include "report/preview/nahled.h"
#include "report/preview/operace.h"
#include "report/preview/tiskovy_dialog.h"
#include "report/template/sestava.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::report;

namespace {

// The pointer is only held so that the application object exists before any widget in these tests
// is created.
[[maybe_unused]] const auto* const kApp = arvelo::test::kTestApplication<QApplication>;

// Scripted dialog service: each prompt takes the next queued answer, so a test fixes in advance
// what the user types and which file names they pick.
class TDialogyNahledu final : public report::test::TTestDialogy {
public:
    // Answers for Vstup, in order; a nullopt entry gives the same result as an empty queue.
    std::deque<std::optional<QString>> vstupy;
    // File names for UlozitJako; once they are used up, an empty string is returned.
    std::deque<QString> soubory;
    std::optional<QString> Vstup(const QString&, const QString&, const QString&) override {
        if (vstupy.empty())
            return std::nullopt;
        auto v = vstupy.front();
        vstupy.pop_front();
        return v;
    }
    QString UlozitJako(const QString&, const QString&, const QString&) override {
        if (soubory.empty())
            return QString();
        QString s = soubory.front();
        soubory.pop_front();
        return s;
    }
};

class TNavrharTest final : public TNavrhar {
public:
    int volani = 0;
    TSestError Edit(TSestava&, const TUmisteni&) override {
        ++volani;
        return TSestError::seCancelled;
    }
};

// A report of ten records whose bodies are 300 units high: three to an A4 page, four pages.
class Operace : public ::testing::Test {
protected:
    // Holds the printer outputs and exported files, and is removed with the fixture.
    QTemporaryDir dir;
    report::test::TPametovaData data;
    TDialogyNahledu dialogy;
    TSestava sestava;
    arvelo::test::TTestTiskarny tiskarny;

    void SetUp() override {
        // Fixes the default locale so that the preview's number text and parsing do not follow the
        // machine's settings.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        data.sloupce = {{QStringLiteral("Nazev"), QStringLiteral("Název"), fieldtype::String}};
        // Ten records at three per page give pages of 3, 3, 3 and 1, which are the four pages the
        // tests expect.
        for (int i = 1; i <= 10; ++i)
            data.radky.push_back({QStringLiteral("Záznam %1").arg(i)});
        sestava.DataSource = &data;
        sestava.Dialogy = &dialogy;
        sestava.IsStored = true;
        sestava.SetPredloha(TPredloha(
            {QStringLiteral("I,1,6,40,27"), QStringLiteral("I,2,0,826,1169,50,50,50,50,1,0,0"),
             QStringLiteral("I,3,2,1,300,0"), QStringLiteral("I,3,4,1,30,0"),
             QStringLiteral("T,2,0,0,0,400,20,Arial,12,0,1,0,0,238,\"\""),
             QStringLiteral("P,5,3,0,0,200,20,Arial,9,0,0,0,0,238,"
                            "\"Strana %d\"")}));
        // The fake printers write each job as a file in the temporary folder, found again through
        // Soubor.
        tiskarny.slozka = dir.path();
    }
    QString soubor(const QString& jmeno) const { return dir.filePath(jmeno); }
};

} // namespace

// No printer names are set, so both print calls fail and each shows one warning, hence two equal
// messages.
TEST_F(Operace, NoPrinterIsAMessageAndCodeTwo) {
    TOperaceSestavy op(sestava, tiskarny);
    EXPECT_EQ(op.PrintDefault(), TSestError::seNoPrinter);
    EXPECT_EQ(op.Print(0), TSestError::seNoPrinter);
    EXPECT_EQ(
        dialogy.zpravy,
        QStringList(2, QStringLiteral("Varování|V systému není nainstalovaná žádná tiskárna.")));
}

TEST_F(Operace, PrintGoesToTheChosenPrinterOrTheCurrentOne) {
    tiskarny.nazvy = {QStringLiteral("A"), QStringLiteral("B")};
    TOperaceSestavy op(sestava, tiskarny);
    // Printing on position 1 must produce only the second printer's file; the first printer's file
    // stays absent.
    ASSERT_EQ(op.Print(1), TSestError::seOK);
    EXPECT_GT(QFileInfo(tiskarny.Soubor(1)).size(), 1000);
    EXPECT_FALSE(QFileInfo::exists(tiskarny.Soubor(0)));
    // A position outside the list prints on the current printer; the file of PrintToFile
    // replaces the queue.
    op.AktualniTiskarna = 0;
    ASSERT_EQ(op.PrintToFile(9, soubor(QStringLiteral("port.pdf"))), TSestError::seOK);
    EXPECT_GT(QFileInfo(soubor(QStringLiteral("port.pdf"))).size(), 1000);
    // With position 0 made current above, PrintDefault writes printer 0's file and leaves the
    // current printer unchanged.
    ASSERT_EQ(op.PrintDefault(), TSestError::seOK);
    EXPECT_GT(QFileInfo(tiskarny.Soubor(0)).size(), 1000);
    EXPECT_EQ(op.AktualniTiskarna, 0);
}

TEST_F(Operace, ExportsRunTheReportAndWriteEveryFormat) {
    TOperaceSestavy op(sestava, tiskarny);
    struct Pripad {
        const char* nazev;
        std::function<TSestError(const QString&)> zapis;
        QStringList soubory;
    };
    // Multi-page formats write one file per page, numbered from 1 after the base name, and only
    // the first and fourth of the four pages are checked. The ...File variants take a zero-based
    // page, so 1 is the second page, written to exactly the given name.
    const std::vector<Pripad> pripady = {
        {"s.pdf", [&](const QString& f) { return op.ExportPdf(f); }, {"s.pdf"}},
        {"s.rtf", [&](const QString& f) { return op.ExportRtf(f); }, {"s.rtf"}},
        {"s.txt", [&](const QString& f) { return op.ExportText(f); }, {"s.txt"}},
        {"s.html", [&](const QString& f) { return op.ExportHtml(f); }, {"s1.html", "s4.html"}},
        {"s.svg", [&](const QString& f) { return op.ExportSvg(f); }, {"s1.svg", "s4.svg"}},
        {"s.emf", [&](const QString& f) { return op.ExportEmf(f); }, {"s1.emf", "s4.emf"}},
        {"s.wmf", [&](const QString& f) { return op.ExportWmf(f); }, {"s1.wmf", "s4.wmf"}},
        {"p2.emf", [&](const QString& f) { return op.ExportEmfFile(1, f); }, {"p2.emf"}},
        {"p2.wmf", [&](const QString& f) { return op.ExportWmfFile(1, f); }, {"p2.wmf"}},
        {"p2.html", [&](const QString& f) { return op.ExportHtmlFile(1, f); }, {"p2.html"}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        EXPECT_EQ(p.zapis(soubor(QString::fromLatin1(p.nazev))), TSestError::seOK);
        for (const QString& s : p.soubory)
            EXPECT_GT(QFileInfo(soubor(s)).size(), 0) << s.toStdString();
    }
    // After the exports, the operations object's output holds the four pages.
    EXPECT_EQ(op.Vystup().PocetStran(), 4);
    QFile text(soubor(QStringLiteral("s.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray t = text.readAll();
    // The page footer's number reaches the last page, so the text export contains "Strana 4".
    EXPECT_TRUE(t.contains("Strana 4"));
    // An output that cannot be written is code 6.
    EXPECT_EQ(op.ExportPdf(soubor(QStringLiteral("neni/s.pdf"))), TSestError::seWriteOutput);
}

TEST_F(Operace, EditCallsTheDesignerOrSaysThereIsNone) {
    TOperaceSestavy op(sestava, tiskarny);
    // With no designer set, Edit shows one message and reports seNotDone.
    EXPECT_EQ(op.Edit(), TSestError::seNotDone);
    ASSERT_EQ(dialogy.zpravy.size(), 1);
    EXPECT_TRUE(dialogy.zpravy[0].contains(QStringLiteral("není v této verzi k dispozici")));
    TNavrharTest navrhar;
    op.Navrhar = &navrhar;
    // Once a designer is attached, Edit passes on the designer's result and calls it exactly once.
    EXPECT_EQ(op.Edit(), TSestError::seCancelled);
    EXPECT_EQ(navrhar.volani, 1);
}

TEST_F(Operace, PreviewPagesZoomsAndClampsTheEnteredPage) {
    tiskarny.nazvy = {QStringLiteral("A")};
    TOperaceSestavy op(sestava, tiskarny);
    // Answers for the five VyberStranky calls below, used in order.
    dialogy.vstupy = {QStringLiteral("0"), QStringLiteral("99"), QStringLiteral("abc"),
                      QStringLiteral("3"), std::nullopt};
    // The first name goes to UlozPdf, the second to UlozMetafile.
    dialogy.soubory = {soubor(QStringLiteral("Nahled.PDF")), soubor(QStringLiteral("str.wmf"))};
    int okna = 0;
    int predTiskem = 0, poTisku = 0;
    sestava.BeforePrintPreview = [&](TSestava&) { ++predTiskem; };
    sestava.AfterPrintPreview = [&](TSestava&) { ++poTisku; };
    // Two dialogs open here: the preview, and from its TiskNahledu the print dialog.
    op.SpustitOkno = [&](QDialog& d) {
        ++okna;
        if (auto* dlg = qobject_cast<TSestPrintDlg*>(&d)) {
            // "Tisk náhledu...": the range of the output and the current printer are offered.
            EXPECT_EQ(dlg->edtOd->value(), 1);
            EXPECT_EQ(dlg->edtDo->value(), 4);
            EXPECT_EQ(dlg->cbxTiskarna->Index(), 0);
            // With only the current page ticked, a single page reaches the printer, which the page
            // count in its PDF checks below.
            dlg->chckAktualniStranka->setChecked(true);
            dlg->btnTisk->click();
            return true;
        }
        auto* n = qobject_cast<TFormSestP*>(&d);
        EXPECT_NE(n, nullptr);
        if (n == nullptr)
            return false;
        n->resize(700, 600);
        EXPECT_EQ(n->PocetStran(), 4);
        EXPECT_EQ(n->Zoom(), 100);
        EXPECT_EQ(n->ObrazStrany().size(), QSize(826, 1169));
        arvelo::test::UlozSnimek(*n, QStringLiteral("nahled-100"));
        n->NastavZoom(64);
        // Zoom 64 scales the 826 x 1169 page image to 528 x 748; 826 * 0.64 = 528.64 and 1169 *
        // 0.64 = 748.16 lose their fractions.
        EXPECT_EQ(n->ObrazStrany().size(), QSize(528, 748));
        arvelo::test::UlozSnimek(*n, QStringLiteral("nahled-64"));
        n->NastavZoom(32);
        arvelo::test::UlozSnimek(*n, QStringLiteral("nahled-32"));
        n->NastavZoom(90); // not a step: the nearest one
        EXPECT_EQ(n->Zoom(), 83);
        QKeyEvent dolu(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        // PageDown moves on by one page and with Control jumps to the last; DalsiStrana on the
        // last page stays on 4.
        QApplication::sendEvent(n, &dolu);
        EXPECT_EQ(n->Strana(), 2);
        QKeyEvent konec(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
        QApplication::sendEvent(n, &konec);
        EXPECT_EQ(n->Strana(), 4);
        n->DalsiStrana();
        EXPECT_EQ(n->Strana(), 4);
        // Each VyberStranky takes the next queued answer: "0" lands on page 1, "99" on the last
        // page 4, "abc" on page 1, "3" on page 3, and the cancelled prompt leaves page 3.
        const int ocekavane[] = {1, 4, 1, 3, 3};
        for (int o : ocekavane) {
            n->VyberStranky();
            EXPECT_EQ(n->Strana(), o);
        }
        EXPECT_EQ(n->findChild<QLabel*>(QStringLiteral("lblCelkem"))->text().trimmed(),
                  QStringLiteral("Celkem stran: 4"));
        n->TiskNahledu();
        n->UlozPdf();
        n->UlozMetafile(false);
        // Without the designer Esc closes the preview.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(n, &esc);
        return true;
    };
    EXPECT_EQ(op.Preview(), TSestError::seOK);
    EXPECT_EQ(okna, 2);
    // VysledekNahledu is 1 here, where Esc closed the preview outside the designer; the designer
    // test below expects 0.
    EXPECT_EQ(op.VysledekNahledu(), 1);
    // The report's print callbacks run around the print from the preview only.
    EXPECT_EQ(predTiskem, 1);
    EXPECT_EQ(poTisku, 1);
    // The current page went to the printer; the saved names are lower-cased.
    QFile pdf(tiskarny.Soubor(0));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Each page in the printed PDF has one "/Type /Page" entry, so a count of 1 means only the
    // current page was printed.
    EXPECT_EQ(pdf.readAll().count("/Type /Page\n"), 1);
    EXPECT_GT(QFileInfo(soubor(QStringLiteral("nahled.pdf"))).size(), 1000);
    EXPECT_GT(QFileInfo(soubor(QStringLiteral("str.wmf"))).size(), 0);
}

TEST_F(Operace, PreviewFromTheDesignerReturnsToItOnEsc) {
    TOperaceSestavy op(sestava, tiskarny);
    op.SpustitOkno = [&](QDialog& d) {
        auto* n = qobject_cast<TFormSestP*>(&d);
        if (n == nullptr)
            return false;
        // When the preview is opened with zNavrhare set, its btnOprava button is enabled.
        EXPECT_TRUE(n->findChild<QWidget*>(QStringLiteral("btnOprava"))->isEnabled());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(n, &esc);
        return false;
    };
    TUmisteni u;
    u.zNavrhare = true;
    u.zoom = 150;
    EXPECT_EQ(op.Preview(u), TSestError::seOK);
    EXPECT_EQ(op.VysledekNahledu(), 0);
}

// Sheets and zoom of a page larger than the printer's, sizes in 1/100 in.
TEST(MoznostiTisku, ShrinkSheetsAndTurning) {
    // The paper and printable sizes, one margin used on all four sides, whether to turn the sheet,
    // and the expected sheets across, sheets down and zoom.
    struct Pripad {
        const char* nazev;
        TVolbaTisku volba;
        int papirS, papirV, tiskS, tiskV, okraj;
        bool otocit;
        int napric, dolu, zoom;
    };
    const Pripad pripady[] = {
        {"A3 on A4 scaled", TVolbaTisku::Zmensit, 1169, 1652, 826, 1169, 0, false, 1, 1, 70},
        {"A3 on A4 sheets", TVolbaTisku::VicListu, 1169, 1652, 826, 1169, 50, false, 2, 2, 100},
        {"A3 on A4 cut", TVolbaTisku::Oriznout, 1169, 1652, 826, 1169, 50, false, 1, 1, 100},
        {"landscape A3 on a turned A4", TVolbaTisku::VicListu, 1652, 1169, 826, 1169, 50, true, 2,
         2, 100},
        // A turned page no larger than its margins: raised again, a finite count.
        {"turned tiny page", TVolbaTisku::VicListu, 1169, 1652, 120, 90, 50, true, 1000, 1000, 100},
    };
    // Scaling A3 (1169 x 1652) onto A4 (826 x 1169) gives ratios of about 0.707 and 0.708, both 70
    // %. Over several sheets it needs 2 x 2 at 100 %, and cutting keeps one sheet at 100 %.
    // Landscape A3 on an A4 turned to 1169 x 826 is again 2 x 2.
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        TFormKolbraReportZoom okno(p.papirS, p.papirV, p.tiskS, p.tiskV, p.okraj, p.okraj, p.okraj,
                                   p.okraj);
        okno.NastavVolbu(p.volba);
        okno.Otocit(p.otocit);
        const TListyTisku l = okno.Listy();
        EXPECT_EQ(l.zoom, p.zoom);
        // Rows marked 1000 expect only an upper bound, not exact counts.
        if (p.napric < 1000) {
            EXPECT_EQ(l.napric, p.napric);
            EXPECT_EQ(l.dolu, p.dolu);
        } else {
            EXPECT_LE(l.napric, 1000);
            EXPECT_LE(l.dolu, 1000);
        }
    }
    // A3 paper, an A4 printable area and margins of 50, checked for its title and labels.
    TFormKolbraReportZoom okno(1169, 1652, 826, 1169, 50, 50, 50, 50);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Kolbra - možnosti tisku"));
    okno.NastavVolbu(TVolbaTisku::Zmensit);
    // The label shows the 70 % of the scaling row above.
    EXPECT_EQ(okno.findChild<QLabel*>(QStringLiteral("lblZoom"))->text(), QStringLiteral("70 %"));
    okno.resize(560, 260);
    arvelo::test::UlozSnimek(okno, QStringLiteral("moznosti-zmensit"));
    okno.NastavVolbu(TVolbaTisku::VicListu);
    arvelo::test::UlozSnimek(okno, QStringLiteral("moznosti-vice-listu"));
    EXPECT_EQ(okno.findChild<QLabel*>(QStringLiteral("lblListy"))->text(),
              QStringLiteral("(2 x 2 listů)"));
}
