/*
 * Tests writeFileAtomic and SafeFile, which replace a regular file by writing a temporary path
 * beside it that only commit moves over the target, so an unfinished, refused or failed write
 * leaves the old content and no extra directory entry. Targets that are not regular files (a FIFO,
 * a character device, or "-" for standard output) are written directly, and isDirect reports this.
 * After each case the tests check the content with fileBytes and the directory listing with
 * entriesOf. The full-disk and size-limit cases run a whole-buffer write and an unchecked
 * QTextStream from one table, so a failure must still surface at commit.
 */
#include "io/safe_file.h"
#include "support/full_disk.h"
#include "support/permissions.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace arvelo::io {
namespace {

using test::entriesOf;
using test::fileBytes;

// The earlier content that each replacement test writes first, so a refused or failed write shows
// up as this value left unchanged.
const QByteArray kOld = "stary obsah\n";

// The sizes passed in are chosen to exceed what the target can take: 200000 bytes for a pipe, and
// 100000 bytes for the filled file system and the 4096-byte limit.
QByteArray big(int size) {
    return QByteArray(size, 'n');
}

// A plain, non-atomic write used only to set up fixtures. It is true only when the open succeeds
// and every byte is written, so a short write counts as a failure.
bool writeTo(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(SafeFile, WritesNewFileAndReplacesOldKeepingItsPermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("volby.ini"));
    QString error;
    ASSERT_TRUE(writeFileAtomic(path, "prvni", &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), "prvni");

    // The mode is changed between the two writes, so the second replacement has to carry 0640 onto
    // the new file. The mask 07777 at the later check drops the file-type bits from st_mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomic(path, "druhy", &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), "druhy");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Only the target is listed, so the temporary used for the replacement did not stay behind.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("volby.ini")});
}

TEST(SafeFile, WritesThroughSymlinkKeepingTheLink) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("skutecny.txt"));
    const QString link = dir.filePath(QStringLiteral("odkaz.txt"));
    ASSERT_TRUE(writeTo(real, kOld));
    ASSERT_TRUE(QFile::link(real, link));
    // Writing through the link has to change the file it points to. isSymLink afterwards shows
    // that the link itself was not replaced by a regular file.
    ASSERT_TRUE(writeFileAtomic(link, "novy"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), "novy");
}

TEST(SafeFile, UncommittedStreamKeepsOldFileAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sestava.txt"));
    ASSERT_TRUE(writeTo(path, kOld));
    {
        // The scope ends without commit, so destroying the SafeFile has to drop the temporary and
        // leave kOld in place.
        SafeFile file(path);
        ASSERT_TRUE(file.open());
        // An existing regular file is written through a temporary, so isDirect is false and the
        // temporary path differs from the target. 9 is the byte count of the text written.
        EXPECT_FALSE(file.isDirect());
        EXPECT_NE(file.temporaryPath(), path);
        EXPECT_EQ(file.device()->write("rozepsano"), 9);
    }
    EXPECT_EQ(fileBytes(path), kOld);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("sestava.txt")});
}

TEST(SafeFile, LibraryWritingTheTemporaryPathItself) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sesit.xlsx"));
    ASSERT_TRUE(writeTo(path, kOld));
    SafeFile file(path);
    ASSERT_TRUE(file.open());
    // As libzip does: its own file beside ours, renamed over the path it was given.
    const QString own = file.temporaryPath() + QStringLiteral(".zip");
    ASSERT_TRUE(writeTo(own, "PK obsah"));
    // The rename replaces the file SafeFile opened at temporaryPath. commit must still move
    // whatever sits at that path now, as the final content and the single entry show.
    ASSERT_EQ(::rename(QFile::encodeName(own).constData(),
                       QFile::encodeName(file.temporaryPath()).constData()),
              0);
    QString error;
    ASSERT_TRUE(file.commit(&error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), "PK obsah");
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("sesit.xlsx")});
}

TEST(SafeFile, DirectoryIsRefused) {
    QTemporaryDir dir;
    QString error;
    // The target is the directory itself. The call must fail, the message must contain the checked
    // word, and no temporary may be left inside the directory.
    EXPECT_FALSE(writeFileAtomic(dir.path(), "x", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("adresář"))) << error.toStdString();
    EXPECT_TRUE(entriesOf(dir.path()).isEmpty());
}

TEST(SafeFile, MissingFolderIsReported) {
    QTemporaryDir dir;
    QString error;
    // The parent folder does not exist; the test requires only that some error text is set.
    EXPECT_FALSE(writeFileAtomic(dir.filePath(QStringLiteral("neni/soubor.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SafeFile, ReadOnlyFileIsNotReplaced) {
    // Skipped when the effective user id is 0, because the permission bits would not stop that
    // user from writing.
    ARVELO_SKIP_IF_PERMISSIONS_IGNORED(::geteuid() == 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jen_ke_cteni.txt"));
    ASSERT_TRUE(writeTo(path, kOld));
    // With mode 0444 the replacement must be refused. A rename inside the writable directory could
    // otherwise replace the file, so the old content and the single entry are checked as well.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QString error;
    EXPECT_FALSE(writeFileAtomic(path, "novy", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), kOld);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("jen_ke_cteni.txt")});
}

TEST(SafeFile, FifoIsWrittenDirectly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roura"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QByteArray received;
    // Opening a FIFO for writing blocks until a reader opens it. A reader thread is therefore
    // started first, and it has to drain the 200000 bytes, more than the pipe buffers, before the
    // write can finish. The thread is joined before any check.
    std::thread reader([&] { received = fileBytes(path); });
    const QByteArray payload = big(200000); // more than a pipe holds
    QString error;
    const bool ok = writeFileAtomic(path, payload, &error);
    reader.join();
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(received, payload);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The path is still a FIFO, so no temporary file was renamed over it.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("roura")});
}

TEST(SafeFile, CharacterDevicesAreWrittenDirectlyAndTheirFailureReported) {
    QString error;
    EXPECT_TRUE(writeFileAtomic(QStringLiteral("/dev/null"), "cokoli", &error))
        << error.toStdString();
    // Every write to /dev/full fails for lack of space. The text goes through a QTextStream whose
    // result is never checked, so commit has to report the failure and name the path.
    SafeFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(&error)) << error.toStdString();
    EXPECT_TRUE(full.isDirect());
    QTextStream out(full.device());
    out << "nikdy se nevejde";
    out.flush();
    EXPECT_FALSE(full.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("/dev/full"))) << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(SafeFile, DashIsStandardOutput) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Standard output is saved with dup, pointed at the pipe's write end, and that end is closed
    // so that only descriptor 1 holds it. The original is restored right after the write. The
    // payload is small enough to sit in the pipe buffer while no one is reading.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[1]);
    const bool ok = writeFileAtomic(QStringLiteral("-"), "na vystup");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    char buffer[64] = {};
    // A single read is enough for the short payload. A result of 0 or -1 gives an empty array
    // instead of a negative length.
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    ::close(fds[0]);
    EXPECT_TRUE(ok);
    EXPECT_EQ(QByteArray(buffer, n > 0 ? int(n) : 0), "na vystup");
}

// Both ways of making the disk full, and both ways of writing: whole buffer, and a stream
// whose writer never checks a result (as QTextStream users do).
struct FullCase {
    const char* name;
    // Returns whether the write succeeded and puts the message into the QString it is given.
    std::function<bool(const QString&, QString*)> write;
};

const FullCase kFullCases[] = {
    {"whole buffer",
     [](const QString& p, QString* e) { return writeFileAtomic(p, big(100000), e); }},
    {"unchecked stream",
     [](const QString& p, QString* e) {
         SafeFile file(p);
         if (!file.open(e)) {
             return false;
         }
         QTextStream out(file.device());
         for (int i = 0; i < 5000; ++i) {
             // 5000 lines come to 93 890 bytes (13-character words plus a space, 1 to 4 digits and
             // a newline each). That is far beyond both the limit and the space left.
             out << "radek sestavy " << i << '\n';
         }
         out.flush();
         return file.commit(e);
     }},
};

TEST(SafeFile, FullFileSystemKeepsOldFileAndReportsFailure) {
    // The old file is written before fill, so it exists with kOld on a file system that then has
    // no room.
    test::SmallFileSystem fs;
    ARVELO_REQUIRE_MOUNT(fs);
    const QString path = fs.file(QStringLiteral("setup.ini"));
    ASSERT_TRUE(writeTo(path, kOld));
    ASSERT_TRUE(fs.fill());
    for (const FullCase& c : kFullCases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(c.write(path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("setup.ini"))) << error.toStdString();
        EXPECT_EQ(fileBytes(path), kOld);
        // Both cases use the same path in turn, so the first one must leave kOld and a single
        // entry for the second to be tested fairly.
        EXPECT_EQ(fs.entries(), QStringList{QStringLiteral("setup.ini")});
    }
}

TEST(SafeFile, FileSizeLimitKeepsOldFileAndReportsFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ORBPRA.TLD"));
    ASSERT_TRUE(writeTo(path, kOld));
    for (const FullCase& c : kFullCases) {
        SCOPED_TRACE(c.name);
        QString error;
        bool ok = true;
        {
            // The limit lives only inside this block, so it is lifted before fileBytes and
            // entriesOf read the results.
            test::FileSizeLimit limit(4096);
            ok = c.write(path, &error);
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(path), kOld);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("ORBPRA.TLD")});
    }
}

} // namespace
} // namespace arvelo::io
