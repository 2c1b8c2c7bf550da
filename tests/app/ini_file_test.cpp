/*
 * Checks the ini reader against bytes written to disk. Section and key names match regardless of
 * letter case, typed values are written in the Czech formats and read back, and deletions keep
 * comments. OnUpdate mode holds changes until UpdateFile, and Windows-1250, UTF-8 and byte-order
 * marks come back unchanged after a rewrite. A failed write (read-only folder, full file system, a
 * FIFO) leaves the old file as it was and sets LastError. The second fixture checks TS3IniFile,
 * which uses a settings table named after the ini when that table file exists and otherwise reads
 * the text file.
 */
#include "app/file_io.h"
#include "app/ini_file.h"
#include "app/s3_ini_file.h"
#include "host/day_date.h"
#include "host/host_table.h"
#include "support/full_disk.h"
#include "support/permissions.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace arvelo;
using namespace arvelo::app;
using arvelo::test::readAll;
using arvelo::test::writeText;

namespace {

// Each test gets a fresh temporary folder, and path() joins a file name onto it, so tests never
// share files.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.path() + u'/' + name; }
};

TEST_F(IniFileTest, ReadsKeysWithoutRegardToCaseAndKeepsQuotes) {
    // Covers a leading comment, CRLF endings, a key padded with blanks and written with accented
    // capitals, a quoted list, a hex value with the $ prefix and a value that is not a number.
    writeText(path("a.ini"),
              "; comment\r\n[Global]\r\n Účetní rok = 2026 \r\nSeznam=\"501;518;\"\r\n"
              "Cislo=42\r\nHex=$1F\r\nSpatne=4x\r\nAno=1\r\n");
    TIniFile ini(path("a.ini"), TIniFile::Writes::Immediate, test::czech());
    // Section and key are both matched without regard to case, accented letters included, and the
    // blanks around key and value are trimmed, so the value reads as 2026.
    EXPECT_EQ(ini.ReadString("GLOBAL", "účetní ROK", "---"), "2026");
    // The quotes stay part of the value; removing them is left to the caller, as OdstranitUvozovky
    // does in the options tests.
    EXPECT_EQ(ini.ReadString("Global", "Seznam", ""), "\"501;518;\"");
    EXPECT_EQ(ini.ReadString("Global", "Chybi", "---"), "---");
    EXPECT_EQ(ini.ReadString("Jina", "Cislo", "x"), "x");
    EXPECT_EQ(ini.ReadInteger("Global", "Cislo", 0), 42);
    // $1F is read as hexadecimal: 1×16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("Global", "Hex", 0), 31);
    // "4x" does not convert as a whole, so the default 7 comes back rather than the leading 4.
    EXPECT_EQ(ini.ReadInteger("Global", "Spatne", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Global", "Ano", false));
    EXPECT_TRUE(ini.ReadBool("Global", "Chybi", true));
    EXPECT_EQ(ini.ReadSections(), QStringList{"Global"});
    // The comment line is not a key, so the section lists exactly the six key lines.
    EXPECT_EQ(ini.ReadSection("global").size(), 6);
    EXPECT_TRUE(ini.ReadSectionValues("Global").contains("Cislo=42"));
}

TEST_F(IniFileTest, WritesTypedValuesAndReadsThemBack) {
    const QDateTime when(QDate(2026, 12, 10), QTime(8, 30, 5));
    {
        // Immediate mode writes the file on each Write call, so the bytes are complete once this
        // block ends.
        TIniFile ini(path("b.ini"), TIniFile::Writes::Immediate, test::czech());
        EXPECT_TRUE(ini.WriteBool("S", "B", true));
        EXPECT_TRUE(ini.WriteInteger("S", "I", -12));
        EXPECT_TRUE(ini.WriteFloat("S", "F", 10.5));
        EXPECT_TRUE(ini.WriteDate("S", "D", when.date()));
        EXPECT_TRUE(ini.WriteDateTime("S", "DT", when));
        EXPECT_TRUE(ini.WriteTime("S", "T", when.time()));
        EXPECT_TRUE(ini.WriteBinaryStream("S", "Bin", QByteArray("\x01\xAB", 2)));
        EXPECT_TRUE(ini.WriteString("S", "Text", "řádek\r\ndruhý"));
    }
    const QByteArray bytes = readAll(path("b.ini"));
    // Booleans are written as 1, floats with the Czech decimal comma and dates as dd.MM.yyyy.
    EXPECT_TRUE(bytes.contains("B=1\r\n"));
    EXPECT_TRUE(bytes.contains("F=10,5\r\n"));
    EXPECT_TRUE(bytes.contains("D=10.12.2026\r\n"));

    TIniFile ini(path("b.ini"), TIniFile::Writes::Immediate, test::czech());
    EXPECT_TRUE(ini.ReadBool("s", "b", false));
    EXPECT_EQ(ini.ReadInteger("S", "I", 0), -12);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 10.5);
    EXPECT_EQ(ini.ReadDate("S", "D", {}), when.date());
    EXPECT_EQ(ini.ReadDateTime("S", "DT", {}), when);
    EXPECT_EQ(ini.ReadTime("S", "T", {}), when.time());
    QByteArray bin;
    EXPECT_EQ(ini.ReadBinaryStream("S", "Bin", bin), 2);
    EXPECT_EQ(bin, QByteArray("\x01\xAB", 2));
    // The CR LF pair inside the written text comes back as two blanks.
    EXPECT_EQ(ini.ReadString("S", "Text", ""), "řádek  druhý"); // one value stays one line
    // A value that does not parse as a date gives back the default.
    EXPECT_EQ(ini.ReadDate("S", "Text", QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

TEST_F(IniFileTest, DeletesKeysAndSectionsAndKeepsComments) {
    writeText(path("c.ini"), "; keep me\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    TIniFile ini(path("c.ini"));
    EXPECT_TRUE(ini.DeleteKey("a", "X"));
    EXPECT_TRUE(ini.EraseSection("b"));
    EXPECT_TRUE(ini.WriteString("A", "w", "4"));
    // The leading comment survives both deletions, w is appended after y at the end of section A,
    // and the blank line that ended A stays while B and its key are gone.
    EXPECT_EQ(readAll(path("c.ini")), "; keep me\r\n[A]\r\ny=2\r\nw=4\r\n\r\n");
}

TEST_F(IniFileTest, OnUpdateWritesOnlyWhenAsked) {
    // OnUpdate keeps changes in memory; the file does not exist until UpdateFile writes it.
    TIniFile ini(path("d.ini"), TIniFile::Writes::OnUpdate);
    ini.WriteString("S", "k", "v");
    EXPECT_FALSE(QFile::exists(path("d.ini")));
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(TIniFile(path("d.ini")).ReadString("S", "k", ""), "v");
}

TEST_F(IniFileTest, Windows1250FileIsReadAndWrittenBackInItsEncoding) {
    // The file starts out in Windows-1250 and must be written back in that encoding, byte for
    // byte, with the new key appended to its section.
    writeText(path("e.ini"),
              encodeWindows1250("[Údaje o firmě]\r\nNázev-obchodní=Žluťoučký kůň\r\n"));
    TIniFile ini(path("e.ini"));
    EXPECT_EQ(ini.ReadString("Údaje o firmě", "Název-obchodní", ""), "Žluťoučký kůň");
    // With no mode given the write reaches the file at once, as the bytes read straight afterwards
    // show.
    ini.WriteString("Údaje o firmě", "IČO", "12345678");
    const QByteArray bytes = readAll(path("e.ini"));
    EXPECT_EQ(bytes, encodeWindows1250("[Údaje o firmě]\r\nNázev-obchodní=Žluťoučký kůň\r\n"
                                       "IČO=12345678\r\n"));
}

// The byte-order mark is written back in both encodings. A Windows-1250 file whose first line,
// after its mark, reads "ď»ż" (the mark's bytes again) would otherwise lose that line's
// raw text to a second mark on the next reading, and a section hidden behind it would appear.
TEST_F(IniFileTest, ByteOrderMarkIsWrittenBack) {
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"utf8", mark + QByteArray("[Firma]\r\nNázev=Žluťoučký kůň\r\n")},
        {"cp1250", mark + encodeWindows1250("[Firma]\r\nNázev=Žluťoučký kůň\r\n")},
        {"mark twice", mark + mark + encodeWindows1250("[Skrytá]\r\n[Firma]\r\nNázev=kůň\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(path("b.ini"), c.bytes);
        QStringList sections;
        {
            TIniFile ini(path("b.ini"), TIniFile::Writes::OnUpdate);
            sections = ini.ReadSections();
            ASSERT_TRUE(ini.UpdateFile());
        }
        // In every case the rewritten bytes equal the input exactly, every mark included.
        EXPECT_EQ(readAll(path("b.ini")), c.bytes);
        TIniFile again(path("b.ini"));
        // A second reading of the rewritten file must list the same sections as the first, so no
        // section appears or vanishes.
        EXPECT_EQ(again.ReadSections(), sections);
    }
}

// A Windows-1250 file whose only bytes that are not UTF-8 are lost on writing (a no-break
// space trimmed from a value) would come back as UTF-8 and its other letters would change:
// it is written as UTF-8, so what was read is what is read again.
TEST_F(IniFileTest, WindowsTextThatWouldPassForUtf8IsWrittenAsUtf8) {
    // "\xC3\xA9" is "Ă©" in Windows-1250 and "é" in UTF-8; "\xA0" alone is no UTF-8.
    writeText(path("c.ini"), QByteArray("[Firma]\r\nNazev=\xC3\xA9\r\nPozn=x\xA0\r\n"));
    {
        TIniFile ini(path("c.ini"), TIniFile::Writes::OnUpdate);
        ASSERT_EQ(ini.ReadString("Firma", "Nazev", ""), QStringLiteral("Ă©"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    TIniFile again(path("c.ini"));
    EXPECT_EQ(again.ReadString("Firma", "Nazev", ""), QStringLiteral("Ă©"));
    // The trailing no-break space is trimmed like any blank around a value.
    EXPECT_EQ(again.ReadString("Firma", "Pozn", ""), QStringLiteral("x"));
}

TEST_F(IniFileTest, WriteFailureKeepsTheOldFile) {
    QDir(dir.path()).mkdir("ro");
    writeText(path("ro/f.ini"), "[S]\r\nk=old\r\n");
    // Removing write permission from the folder means the file cannot be replaced; the next line
    // skips the test where the folder still reports itself writable.
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(QFileInfo(path("ro")).isWritable());
    TIniFile ini(path("ro/f.ini"));
    // The write reports failure and sets a message, and the old content remains byte for byte.
    EXPECT_FALSE(ini.WriteString("S", "k", "new"));
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_EQ(readAll(path("ro/f.ini")), "[S]\r\nk=old\r\n");
    // Write permission is given back so the temporary folder can be removed afterwards.
    QFile::setPermissions(path("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(IniFileTest, FullFileSystemKeepsTheOldFileAndReportsTheFailure) {
    test::SmallFileSystem fs;
    // The test needs the small file system mounted, and fill() must succeed before the write is
    // tried.
    ARVELO_REQUIRE_MOUNT(fs);
    const QString setup = fs.file("setup.ini");
    writeText(setup, "[INSTALL]\r\nSIGN=6\r\n");
    ASSERT_TRUE(fs.fill());
    TIniFile ini(setup);
    EXPECT_FALSE(ini.WriteString("INSTALL", "SIGN", "7"));
    EXPECT_TRUE(ini.LastError().contains("setup.ini")) << ini.LastError().toStdString();
    EXPECT_EQ(readAll(setup), "[INSTALL]\r\nSIGN=6\r\n");
    // Only setup.ini is left on the file system, so the failed write leaves no temporary file
    // behind.
    EXPECT_EQ(fs.entries(), QStringList{"setup.ini"});
}

// Opening a FIFO for reading would wait for a writer for ever.
TEST_F(IniFileTest, FifoIsNeitherReadNorWritten) {
    // A named pipe stands in the place of the ini file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("f.ini")).constData(), 0600), 0);
    TIniFile ini(path("f.ini"));
    // Reading returns the default without waiting for a writer.
    EXPECT_EQ(ini.ReadString("S", "k", "vychozi"), "vychozi");
    EXPECT_FALSE(ini.WriteString("S", "k", "v"));
    // The write fails with the Czech message that the path is not a regular file, and the FIFO
    // itself is left in place.
    EXPECT_TRUE(ini.LastError().contains("není obyčejný soubor")) << ini.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(path("f.ini")).exists() && !QFileInfo(path("f.ini")).isFile());
}

// --- TS3IniFile -------------------------------------------------------------

class S3IniFileTest : public IniFileTest {
protected:
    // Creates the settings table ROK in the temporary folder, beside ROK.INI.
    void makeTable() { test::makeSettingsTable(path("ROK")); }
};

TEST_F(S3IniFileTest, TableBesideTheIniWinsOverTheText) {
    writeText(path("ROK.INI"), "[Global]\r\nÚčetní rok=z textu\r\nJen v textu=1\r\n");
    makeTable();
    test::addSetting(path("ROK"), "Global", "Účetní rok", QString("2026"));
    test::addSetting(path("ROK"), "Global", "Hospodářský rok od", 46022);
    test::addSetting(path("ROK"), "Global", "Podvojné", true);
    test::addSetting(path("ROK"), "Global", "Sazba", 21.5);
    // The fractional day .5 is kept: ReadDate gives the whole day and ReadDateTime shows the
    // fraction as 12:00.
    test::addSetting(path("ROK"), "Global", "Den", host::Variant::date(46022.5));

    TS3IniFile ini(path("rok.ini"), test::czech()); // any letter case
    ASSERT_TRUE(ini.IsTableMode());
    EXPECT_EQ(ini.ReadString("Global", "Účetní rok", "---"), "2026");
    EXPECT_EQ(ini.ReadString("global", "účetní rok", "---"), "2026"); // keys ignore case
    // A key found only in the text file gives the default, since table mode does not consult the
    // text.
    EXPECT_EQ(ini.ReadString("Global", "Jen v textu", "default"), "default");
    EXPECT_EQ(ini.ReadInteger("Global", "Hospodářský rok od", 0), 46022);
    EXPECT_TRUE(ini.ReadBool("Global", "Podvojné", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Global", "Sazba", 0), 21.5);
    EXPECT_EQ(ini.ReadDate("Global", "Den", {}), daydate::toDate(46022));
    EXPECT_EQ(ini.ReadDateTime("Global", "Den", {}).time(), QTime(12, 0));
    EXPECT_EQ(ini.ReadInteger("Global", "Chybi", -1), -1);
    // The section-wide operations do nothing in table mode.
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_TRUE(ini.ReadSection("Global").isEmpty());
    QByteArray data("x");
    // ReadBinaryStream reports 0 bytes read in table mode.
    EXPECT_EQ(ini.ReadBinaryStream("Global", "Účetní rok", data), 0);
}

TEST_F(S3IniFileTest, TableModeWritesUpdatesAndDeletes) {
    makeTable();
    {
        // In table mode writes go to the table: a second WriteString of the same key updates its
        // record, and DeleteKey removes the Číslo record.
        TS3IniFile ini(path("ROK.INI"));
        ini.WriteString("Global", "Nový", "a");
        ini.WriteString("Global", "Nový", "b"); // updates, no second record
        ini.WriteInteger("Global", "Číslo", 5);
        ini.DeleteKey("Global", "Číslo");
        ini.EraseSection("Global"); // nothing
    }
    EXPECT_FALSE(QFile::exists(path("ROK.INI"))); // the text file is never written
    TS3IniFile ini(path("ROK.INI"));
    EXPECT_EQ(ini.ReadString("Global", "Nový", ""), "b");
    EXPECT_EQ(ini.ReadInteger("Global", "Číslo", -1), -1);
    auto t = host::TBFTable::create();
    ASSERT_EQ(t->Open(path("ROK")), host::result::Ok);
    // One record remains, the one for Nový, and its TypeVar field reads empty.
    EXPECT_EQ(t->RecordCount(), 1);
    t->First();
    EXPECT_EQ(t->Value("TypeVar").toString(), "");
    t->Close();
}

TEST_F(S3IniFileTest, WithoutTableReadsTheTextFile) {
    writeText(path("ROK.INI"), "[Global]\r\nÚčetní rok=z textu\r\n");
    TS3IniFile ini(path("ROK.INI"));
    EXPECT_FALSE(ini.IsTableMode());
    EXPECT_EQ(ini.ReadString("Global", "Účetní rok", "---"), "z textu");
    EXPECT_EQ(ini.ReadSections(), QStringList{"Global"});
}

TEST_F(S3IniFileTest, TableThatDoesNotOpenGivesDefaults) {
    writeText(path("ROK.DAT"), "this is not a table");
    writeText(path("ROK.INI"), "[Global]\r\nÚčetní rok=z textu\r\n");
    TS3IniFile ini(path("ROK.INI"));
    // A ROK.DAT that is not a valid table still selects table mode. Reads give defaults, the text
    // in ROK.INI is ignored, and a write reports success while ROK.DAT stays unchanged.
    EXPECT_TRUE(ini.IsTableMode());
    EXPECT_EQ(ini.ReadString("Global", "Účetní rok", "---"), "---");
    EXPECT_EQ(ini.ReadInteger("Global", "x", 3), 3);
    EXPECT_TRUE(ini.WriteString("Global", "x", "y")); // ignored, no crash
    EXPECT_EQ(readAll(path("ROK.DAT")), "this is not a table");
}

} // namespace
