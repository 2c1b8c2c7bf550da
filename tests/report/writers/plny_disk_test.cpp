// Every writer on a full disk: the old output stays byte-identical, the failure is reported
// and nothing half-written is left beside it.

#include "report/writers/emf_vystup.h"
#include "report/writers/html_vystup.h"
#include "report/writers/pdf_svg.h"
#include "report/writers/rtf_vystup.h"
#include "report/writers/wmf_vystup.h"
#include "report/writers/znakove_pole.h"
#include "support/full_disk.h"
#include "ukazka.h"

#include <functional>

using namespace arvelo::report;
using namespace arvelo::report::writers;
using namespace arvelo::report::test;

namespace {

// Pairs an output file name with a call that writes the shared sample report to a given path in
// one format.
struct TZapisovac {
    const char* nazev;
    std::function<TSestError(const TUkazka&, const QString&)> zapis;
};

// Both tests run every entry, so a new writer needs only a row here to get the same checks.
const TZapisovac kZapisovace[] = {
    {"sestava.txt",
     [](const TUkazka& s, const QString& f) { return ExportText(s.vystup, s.Nastaveni(), f); }},
    {"sestava.rtf",
     [](const TUkazka& s, const QString& f) { return ExportRtf(s.vystup, s.Nastaveni(), f); }},
    {"sestava.html",
     [](const TUkazka& s, const QString& f) { return ExportHtmlFile(s.vystup, 0, f); }},
    {"sestava.pdf",
     [](const TUkazka& s, const QString& f) { return ExportPdf(s.vystup, s.Nastaveni(), f); }},
    {"sestava.svg", [](const TUkazka& s,
                       const QString& f) { return ExportSvgFile(s.vystup, 0, s.Nastaveni(), f); }},
    {"sestava.emf",
     [](const TUkazka& s, const QString& f) { return ExportEmfFile(s.vystup, 0, f); }},
    {"sestava.wmf",
     [](const TUkazka& s, const QString& f) { return ExportWmfFile(s.vystup, 0, f); }},
};

// Old content is planted in every output file so that a failed write can be detected byte for
// byte.
const QByteArray kStary = "stary vystup";

// Fails the test if the file cannot be opened or if fewer bytes are written than given.
void Zapis(const QString& soubor, const QByteArray& data) {
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// The files are created before the disk is filled, so each writer has an old file to replace and
// no free space to replace it with.
TEST(PlnyDiskTest, EveryWriterKeepsTheOldFileOnAFullFileSystem) {
    arvelo::test::SmallFileSystem fs("256k");
    ARVELO_REQUIRE_MOUNT(fs);
    TUkazka s;
    for (const TZapisovac& z : kZapisovace)
        Zapis(fs.file(QString::fromLatin1(z.nazev)), kStary);
    // A listing taken before filling; any partial or temporary file left behind would change it.
    const QStringList predtim = fs.entries();
    ASSERT_TRUE(fs.fill());
    for (const TZapisovac& z : kZapisovace) {
        SCOPED_TRACE(z.nazev);
        const QString soubor = fs.file(QString::fromLatin1(z.nazev));
        EXPECT_NE(z.zapis(s, soubor), TSestError::seOK);
        EXPECT_EQ(Obsah(soubor), kStary);
        EXPECT_EQ(fs.entries(), predtim);
    }
}

// A per-file size limit of 64 bytes makes each write fail early without filling the disk.
TEST(PlnyDiskTest, EveryWriterKeepsTheOldFileAtTheFileSizeLimit) {
    QTemporaryDir dir;
    TUkazka s;
    for (const TZapisovac& z : kZapisovace) {
        SCOPED_TRACE(z.nazev);
        const QString soubor = dir.filePath(QString::fromLatin1(z.nazev));
        // The writer works, and its output is larger than the limit below.
        ASSERT_EQ(z.zapis(s, soubor), TSestError::seOK);
        // The unlimited output must exceed the 64-byte limit, or the limited write could succeed
        // and prove nothing.
        ASSERT_GT(QFile(soubor).size(), 64);
        Zapis(soubor, kStary);
        const QStringList predtim = arvelo::test::entriesOf(dir.path());
        TSestError r = TSestError::seOK;
        {
            // The braces end the limit's lifetime before the file is read back and the folder is
            // listed.
            arvelo::test::FileSizeLimit limit(64);
            r = z.zapis(s, soubor);
        }
        EXPECT_NE(r, TSestError::seOK);
        EXPECT_EQ(Obsah(soubor), kStary);
        EXPECT_EQ(arvelo::test::entriesOf(dir.path()), predtim);
    }
}

} // namespace
