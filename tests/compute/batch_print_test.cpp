/*
 * Runs the built program in batch mode on a fixture agenda and checks its printed output: a PDF
 * read back through pdftotext, the files written for each other engine format, and the exit codes
 * and messages of print failures. Each test gets a fresh agenda and temporary folder. spustit
 * waits for the process to finish before reading both streams, so every check sees the complete
 * output.
 */
#include "agenda_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arvelo;

namespace {

// kod is -1 both by default and when the process did not exit normally. out stays bytes and is
// searched with QByteArray::contains.
struct Vysledek {
    int kod = -1;
    QByteArray out;
    QString err;
};

// The batch mode's printed outputs, run as the real program on a fixture agenda.
class BatchTisk : public ::testing::Test {
protected:
    test::TestAgenda agenda;
    QTemporaryDir dir;

    // Z1's name holds <, > and &, so the HTML case can check their escaping. Costs are 1 000.00
    // for Z1 and 99.99 without order; revenue is 1 250.50 for Z1.
    void SetUp() override {
        agenda.standardYears();
        agenda.codes("002", "ZAKAZKY", {{"Z1", "Stavba <Most> & spol."}});
        agenda.journal("002", {{1, {2019, 3, 1}, "518300", "211000", "1000.00", "ID", "Z1"},
                               {2, {2019, 3, 2}, "211000", "602100", "1250.50", "ID", "Z1"},
                               {3, {2019, 4, 2}, "521000", "211000", "99.99", "ID", ""}});
    }

    // Unlike the other batch fixtures, this adds no --seskupit, so each test picks its own
    // grouping. The Czech locale is set through both LC_ALL and LANG.
    Vysledek spustit(QStringList volby) {
        QProcess p;
        QStringList args{QStringLiteral("--batch")};
        args << agenda.hostArguments("002", QString()) << volby;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "cs_CZ.UTF-8");
        env.insert("LANG", "cs_CZ.UTF-8");
        env.remove("QT_QPA_PLATFORM"); // the program must manage without a display by itself
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ARVELO_PROGRAM), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
    }

    // An unreadable file yields an empty string, so the contains check on it fails rather than
    // throwing.
    static QString text(const QString& soubor) {
        QFile f(soubor);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST_F(BatchTisk, PdfHasEveryGroupItsResultTheTotalsAndThePageNumbers) {
    const QString pdf = dir.filePath("vysledovka.pdf");
    // Expected from the fixture: Z1's result is 1 250.50 − 1 000.00 = 250.50 and the group without
    // order has −99.99. The totals are 1 099.99, 1 250.50 and 150.51, all on one page.
    const Vysledek r = spustit({"--seskupit", "zakazky", "--format", "pdf", "--vystup", pdf});
    ASSERT_EQ(r.kod, 0) << r.err.toStdString();
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    // A thousands separator that comes out as U+00A0 becomes a plain space, so strings such as "1
    // 099,99" match.
    t.replace(QChar(0xa0), u' ');
    for (const char* o :
         {"Z1 - Stavba <Most> & spol.", "[záznamy bez zakázky]", "Hospodářský výsledek:", "250,50",
          "-99,99", "Celkem za sestavu", "1 099,99", "1 250,50", "150,51", "Strana 1 z 1",
          "Nájemné", "od 01.01.2019 do 31.12.2019"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(o))) << o << "\n" << t.toStdString();
}

TEST_F(BatchTisk, EveryFormatOfTheEngine) {
    // For html, svg, emf and wmf, the file checked carries a 1 before the extension. A null
    // obsahuje checks only that the file is not empty.
    struct Pripad {
        const char* format;
        const char* vystup;
        const char* soubor; // what is written
        const char* obsahuje;
    };
    const Pripad pripady[] = {
        {"rtf", "s.rtf", "s.rtf", "{\\rtf1"},
        {"html", "s.html", "s1.html", "Stavba &lt;Most&gt; &amp; spol."},
        {"svg", "s.svg", "s1.svg", "<svg"},
        {"emf", "s.emf", "s1.emf", nullptr},
        {"wmf", "s.wmf", "s1.wmf", nullptr},
        {"txt", "s.txt", "s.txt", "Celkem za sestavu"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.format);
        const Vysledek r = spustit({"--seskupit", "zakazky", "--format", p.format, "--vystup",
                                    dir.filePath(QString::fromLatin1(p.vystup))});
        ASSERT_EQ(r.kod, 0) << r.err.toStdString();
        const QString soubor = dir.filePath(QString::fromLatin1(p.soubor));
        EXPECT_GT(QFileInfo(soubor).size(), 0);
        if (p.obsahuje != nullptr) {
            EXPECT_TRUE(text(soubor).contains(QString::fromUtf8(p.obsahuje)));
        }
    }
    // The character-grid text goes to the standard output as well.
    const Vysledek txt = spustit({"--format", "txt"});
    ASSERT_EQ(txt.kod, 0) << txt.err.toStdString();
    EXPECT_TRUE(txt.out.contains("Celkem za sestavu")) << txt.out.toStdString();
}

TEST_F(BatchTisk, ExitStatusOfPrintFailures) {
    // The codes follow one pattern: 2 for a wrong command line, 1 for something the run looks up
    // and does not find, 3 for output that cannot be written.
    struct Pripad {
        QStringList volby;
        int kod;
        const char* chyba;
    };
    const std::vector<Pripad> pripady = {
        {{"--format", "svg"}, 2, "zadejte --vystup"},
        {{"--format", "pdf", "--sablona", "NENI", "--vystup", dir.filePath("x.pdf")},
         1,
         "Nebyl nalezen formulářový soubor"},
        {{"--tiskarna", "fronta-ktera-neni"}, 1, "nebyla nalezena"},
        {{"--format", "pdf", "--vystup", dir.filePath("neni/x.pdf")}, 3, "Výstup nelze zapsat"},
        {{"--format", "docx"}, 2, "Neznámý formát výstupu"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.volby.join(u' ').toStdString());
        const Vysledek r = spustit(p.volby);
        EXPECT_EQ(r.kod, p.kod) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(p.chyba))) << r.err.toStdString();
    }
}
