#pragma once

// Two ways to make writes fail as on a full disk:
// - SmallFileSystem mounts a tiny tmpfs (needs the right to mount; tests skip without it),
// - FileSizeLimit lowers RLIMIT_FSIZE, so a write past the limit fails with EFBIG (works for
//   every user).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace arvelo::test {

class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* size = "64k") {
        if (!m_dir.isValid()) {
            m_why = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = QByteArray("size=") + size + ",mode=0777";
        if (::mount("arvelo-test", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV, options.constData()) == 0) {
            m_mounted = true;
        } else {
            m_why = QStringLiteral("cannot mount a tmpfs here: %1").arg(std::strerror(errno));
        }
    }
    ~SmallFileSystem() {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Takes every free block; true when the file system then refuses a write.
    bool fill() {
        const QByteArray name = QFile::encodeName(file(QStringLiteral("zaplneni.bin")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) {
            return false;
        }
        const QByteArray block(512, 'x');
        int err = 0;
        for (;;) {
            if (::write(fd, block.constData(), block.size()) < 0) {
                err = errno;
                break;
            }
        }
        ::close(fd);
        return err == ENOSPC;
    }

    // Names in the folder other than the filler: what a failed write must not leave behind.
    QStringList entries() const {
        QStringList names = QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                   QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("zaplneni.bin"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace arvelo::test

// The small file system needs the right to mount; say why a test did not run.
#define ARVELO_REQUIRE_MOUNT(fs)                                                                   \
    if (!(fs).mounted())                                                                           \
    GTEST_SKIP() << (fs).why().toStdString()
