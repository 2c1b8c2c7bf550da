/*
 * Tests KopirovatInstalaci, which copies the folders listed in the COPY section of InsMon.ini from
 * the program's SetupDat into destinations under the data root, then writes the program's SIGN
 * mark into the user folder's setup.ini. SetUp builds a program folder with SIGN=2, two report
 * files, a subfolder and a help file. Equal marks copy nothing, while a missing or lower mark
 * copies. Files are copied one level deep, read-only targets are replaced, and a Source without
 * its Dest ends the list. On failure the function returns the message, removes what it had copied
 * and writes no mark.
 */
#include "app/ini_file.h"
#include "app/install_copy.h"
#include "app/startup.h"
#include "test_support.h"
#include "support/permissions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace arvelo;
using namespace arvelo::app;
using test::readAll;
using test::writeText;

namespace {

class InstallCopyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString program() const { return dir.path() + "/program/"; }
    QString data() const { return dir.path() + "/data/"; }
    // The user folder lies under the data root, so destinations written as the marker followed by
    // Nvk\\Arvelo end up in it.
    QString user() const { return data() + "Nvk/Arvelo/"; }

    void SetUp() override {
        QDir().mkpath(user());
        writeText(program() + "SetupDat/setup.ini", "[INSTALL]\r\nSIGN=2\r\n");
        writeText(program() + "SetupDat/PrintFrm/_VYSLED.PTS", "report");
        writeText(program() + "SetupDat/PrintFrm/_SKUPTAB.XL", "workbook");
        writeText(program() + "SetupDat/PrintFrm/Sub/inner.txt", "not copied");
        writeText(program() + "SetupDat/Help/a.html", "help");
    }
    // Writes the COPY section of InsMon.ini from the given Source/Dest lines.
    void list(const QByteArray& entries) {
        writeText(program() + "InsMon.ini", "[COPY]\r\n" + entries);
    }
    QString userMark() {
        return TIniFile(user() + "setup.ini").ReadString("INSTALL", "SIGN", "<none>");
    }
};

TEST_F(InstallCopyTest, FirstStartCopiesFilesAndWritesTheMark) {
    list("Source1=PrintFrm\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\PrintFrm\r\n");
    // std::nullopt means the copy succeeded.
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_EQ(readAll(user() + "PrintFrm/_VYSLED.PTS"), "report");
    EXPECT_EQ(readAll(user() + "PrintFrm/_SKUPTAB.XL"), "workbook");
    EXPECT_FALSE(QFileInfo::exists(user() + "PrintFrm/Sub")); // folders are not copied
    EXPECT_EQ(userMark(), "2");
    // No temporary file is left beside the copies.
    EXPECT_EQ(QDir(user() + "PrintFrm").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(InstallCopyTest, EqualMarksCopyNothing) {
    list("Source1=PrintFrm\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\PrintFrm\r\n");
    writeText(user() + "setup.ini", "[INSTALL]\r\nSIGN=2\r\n");
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(user() + "PrintFrm"));
}

TEST_F(InstallCopyTest, NewerSetOverwritesReadOnlyFiles) {
    list("Source1=PrintFrm\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\PrintFrm\r\n");
    writeText(user() + "setup.ini", "[INSTALL]\r\nSIGN=1\r\n");
    writeText(user() + "PrintFrm/_VYSLED.PTS", "old");
    // The old report is made read-only, yet the copy must replace it and leave it writable, while
    // mine.PTS, which is not part of the set, stays as it was.
    QFile::setPermissions(user() + "PrintFrm/_VYSLED.PTS", QFileDevice::ReadOwner);
    writeText(user() + "PrintFrm/mine.PTS", "user's own");
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_EQ(readAll(user() + "PrintFrm/_VYSLED.PTS"), "report");
    EXPECT_TRUE(QFileInfo(user() + "PrintFrm/_VYSLED.PTS").isWritable());
    EXPECT_EQ(readAll(user() + "PrintFrm/mine.PTS"), "user's own");
    EXPECT_EQ(userMark(), "2");
}

TEST_F(InstallCopyTest, SourceWithoutDestEndsTheList) {
    // Dest1 uses the lower-case marker and forward slashes. Source2 has no Dest2, so Source3 is
    // never reached and Later is not created.
    list("Source1=Help\r\nDest1=%moneydata%/Nvk/Arvelo/Help\r\n"
         "Source2=PrintFrm\r\n"
         "Source3=PrintFrm\r\nDest3=%MONEYDATA%\\Later\r\n");
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_EQ(readAll(user() + "Help/a.html"), "help");
    EXPECT_FALSE(QFileInfo::exists(data() + "Later"));
    EXPECT_EQ(userMark(), "2");
}

TEST_F(InstallCopyTest, LowerCaseMarkerWithSubfolderResolvesUnderTheDataRoot) {
    // The marker followed directly by Sablony, with no separator, still resolves to Sablony inside
    // the data root.
    list("Source1=PrintFrm\r\nDest1=%moneydata%Sablony\r\n");
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_EQ(readAll(data() + "Sablony/_VYSLED.PTS"), "report");
}

TEST_F(InstallCopyTest, MissingSourceFolderCopiesNothingButCounts) {
    // A missing source folder is not an error: the destination folder is still created and the
    // mark is written.
    list("Source1=Chybi\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\Chybi\r\n");
    EXPECT_EQ(KopirovatInstalaci(program(), user(), data()), std::nullopt);
    EXPECT_TRUE(QFileInfo(user() + "Chybi").isDir());
    EXPECT_EQ(userMark(), "2");
}

TEST_F(InstallCopyTest, UncreatableDestinationFailsAndLeavesNothing) {
    // A file named blocker stands where Dest2 needs a folder, so creating blocker/PrintFrm fails
    // after Help has already been copied.
    writeText(data() + "blocker", "a file where a folder should be");
    list("Source1=Help\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\Help\r\n"
         "Source2=PrintFrm\r\nDest2=%MONEYDATA%\\blocker\\PrintFrm\r\n");
    const auto error = KopirovatInstalaci(program(), user(), data());
    ASSERT_TRUE(error.has_value());
    // The message gives the resolved path with forward slashes and a trailing slash.
    EXPECT_EQ(*error, "Nelze vytvořit adresář " + data() + "blocker/PrintFrm/");
    EXPECT_EQ(userMark(), "<none>");
    // The first entry's folder and staged file are gone again.
    EXPECT_FALSE(QFileInfo::exists(user() + "Help"));
}

TEST_F(InstallCopyTest, UnreadableSourceFileFailsWithTheCopyMessage) {
    list("Source1=PrintFrm\r\nDest1=%MONEYDATA%\\Nvk\\Arvelo\\PrintFrm\r\n");
    // Write-only permission makes the source unreadable; the test is skipped where the file still
    // reports itself readable.
    QFile::setPermissions(program() + "SetupDat/PrintFrm/_VYSLED.PTS", QFileDevice::WriteOwner);
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(
        QFileInfo(program() + "SetupDat/PrintFrm/_VYSLED.PTS").isReadable());
    const auto error = KopirovatInstalaci(program(), user(), data());
    ASSERT_TRUE(error.has_value());
    // The message names the source by its absolute path and the destination by the full target
    // file path.
    EXPECT_EQ(*error,
              QString("Při kopírování souboru %1 do %2 došlo k chybě.")
                  .arg(QFileInfo(program() + "SetupDat/PrintFrm/_VYSLED.PTS").absoluteFilePath(),
                       user() + "PrintFrm/_VYSLED.PTS"));
    EXPECT_EQ(userMark(), "<none>");
    EXPECT_FALSE(QFileInfo::exists(user() + "PrintFrm"));
}

// The files the build ships next to the program form a working installation.
TEST(ShippedFiles, LieNextToTheProgramAndInstall) {
    // The shipped files lie in the folder of the built program.
    const QString program = QFileInfo(ARVELO_PROGRAM).absolutePath() + u'/';
    // insmon.html must contain the HTML-escaped ?MAIN=<Main>?MAIN text.
    EXPECT_TRUE(test::readAll(program + "insmon.html").contains("?MAIN=&lt;Main&gt;?MAIN"));
    const QString shipped =
        TIniFile(program + "SetupDat/setup.ini").ReadString("INSTALL", "SIGN", "");
    ASSERT_FALSE(shipped.isEmpty());
    ASSERT_FALSE(TIniFile(program + "InsMon.ini").ReadString("COPY", "Dest1", "").isEmpty());

    QTemporaryDir dir;
    const QString data = dir.path() + "/data/";
    const QString user = data + "Nvk/Arvelo/";
    // A fresh data root has no mark, so the shipped list is copied and the shipped SIGN ends up in
    // the user folder.
    EXPECT_EQ(KopirovatInstalaci(program, user, data), std::nullopt);
    EXPECT_EQ(TIniFile(user + "setup.ini").ReadString("INSTALL", "SIGN", ""), shipped);
    EXPECT_TRUE(QFileInfo(user + "PrintFrm").isDir());
}

} // namespace
