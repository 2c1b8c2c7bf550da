/*
 * Writes a file so that readers see either the old contents or the complete new ones: bytes go to
 * a hidden temporary beside the target, and commit() syncs it and renames it over the target,
 * while "-", FIFOs and character devices are written in place. SafeFile::open chooses the mode and
 * opens the descriptor, device() hands out an unbuffered FdDevice over it, and commit() checks
 * that device's sticky error before closing, syncing and renaming. Until commit succeeds, the
 * destructor and every failure path discard the temporary. writeFileAtomic runs the whole sequence
 * for one byte buffer.
 */
#include "io/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvelo::io {

namespace {

// Qt's text for an errno value, used in every error message below.
QString reason(int err) {
    return qt_error_string(err);
}

QString writeFailed(const QString& path, int err) {
    return QStringLiteral("Soubor „%1“ nelze zapsat: %2").arg(path, reason(err));
}

// Writes go straight to the descriptor: no buffer whose failed flush could go unnoticed,
// and the first failure sticks so that commit() sees it whatever the writer above did.
class FdDevice final : public QIODevice {
public:
    // sequential is true in direct mode (stdout, FIFOs, devices), where seek and size fall back to
    // QIODevice's own bookkeeping.
    FdDevice(int fd, bool sequential) : m_fd(fd), m_sequential(sequential) {}

    bool isSequential() const override { return m_sequential; }
    int failure() const { return m_errno; }

    // The descriptor is moved before QIODevice records the position; an lseek failure becomes the
    // sticky error.
    bool seek(qint64 pos) override {
        if (m_sequential) {
            return QIODevice::seek(pos);
        }
        if (::lseek(m_fd, pos, SEEK_SET) < 0) {
            fail(errno);
            return false;
        }
        return QIODevice::seek(pos);
    }

    // For the temporary file the size comes from fstat, so it counts bytes already written; if
    // fstat fails, QIODevice's own figure is used.
    qint64 size() const override {
        struct stat st {};
        if (m_sequential || ::fstat(m_fd, &st) != 0) {
            return QIODevice::size();
        }
        return st.st_size;
    }

protected:
    // The device is write-only, so every read fails.
    qint64 readData(char*, qint64) override { return -1; }

    // Loops until all len bytes are written, continuing after a short write and retrying on EINTR.
    // Once a failure is recorded, every later write returns -1 without touching the descriptor. A
    // write of 0 bytes counts as EIO, so the loop cannot spin forever.
    qint64 writeData(const char* data, qint64 len) override {
        if (m_errno != 0) {
            return -1;
        }
        qint64 done = 0;
        while (done < len) {
            const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(len - done));
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail(errno);
                return -1;
            }
            if (n == 0) {
                fail(EIO);
                return -1;
            }
            done += n;
        }
        return done;
    }

private:
    // Only the first error is kept, so later failures cannot hide the one that caused them.
    void fail(int err) {
        if (m_errno == 0) {
            m_errno = err;
            setErrorString(reason(err));
        }
    }

    int m_fd;
    bool m_sequential;
    int m_errno = 0;
};

// Returns 0 for an already-closed descriptor. fd becomes -1 before the result is checked, so a
// second call does nothing.
int closeChecked(int& fd) {
    if (fd < 0) {
        return 0;
    }
    const int rc = ::close(fd);
    fd = -1;
    // Linux releases the descriptor even when close() reports EINTR.
    return rc == 0 || errno == EINTR ? 0 : errno;
}

// Syncs a file or folder by name, since it is not held open; returns the errno of open or fsync,
// or 0.
int fsyncPath(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

// target is the name as given; finalPath is the resolved path that the rename replaces; in direct
// mode tempPath holds the target or "/dev/stdout" only for temporaryPath(), and it is never
// unlinked.
class SafeFile::Impl {
public:
    explicit Impl(const QString& p) : target(p) {}

    // Each error leaves no open descriptor and no temporary file behind.
    bool fail(const QString& message, QString* error) {
        if (error) {
            *error = message;
        }
        discard();
        return false;
    }

    void discard() {
        if (device) {
            device->close();
        }
        closeChecked(fd);
        if (!direct && !tempPath.isEmpty()) {
            ::unlink(QFile::encodeName(tempPath).constData());
            tempPath.clear();
        }
    }

    // No O_CREAT or O_TRUNC: this is reached only for an existing FIFO or character device.
    bool openDirect(const QByteArray& native, QString* error) {
        fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            return fail(writeFailed(target, errno), error);
        }
        direct = true;
        tempPath = target;
        return true;
    }

    // The name is the target's name with a leading dot, ".tmp" and a random base-36 number, in
    // finalPath's folder, so the rename stays within one file system. O_EXCL turns a name clash
    // into EEXIST and another try; any other error stops at once.
    bool openTemporary(mode_t mode, bool keepMode, QString* error) {
        const QFileInfo info(finalPath);
        const QString stem =
            info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".tmp");
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString candidate =
                stem + QString::number(QRandomGenerator::global()->generate(), 36);
            fd = ::open(QFile::encodeName(candidate).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                tempPath = candidate;
                break;
            }
            if (errno != EEXIST) {
                return fail(
                    QStringLiteral("Soubor „%1“ nelze vytvořit: %2").arg(target, reason(errno)),
                    error);
            }
        }
        // All 100 tries clashed.
        if (fd < 0) {
            return fail(writeFailed(target, EEXIST), error);
        }
        // The replacement keeps the permissions of the file it replaces.
        if (keepMode && ::fchmod(fd, mode) != 0) {
            return fail(writeFailed(target, errno), error);
        }
        return true;
    }

    QString target;
    QString finalPath;
    QString tempPath;
    int fd = -1;
    bool direct = false;
    bool opened = false;
    bool committed = false;
    std::unique_ptr<FdDevice> device;
};

SafeFile::SafeFile(const QString& path) : d(std::make_unique<Impl>(path)) {}

// An abandoned write leaves the target as it was.
SafeFile::~SafeFile() {
    if (!d->committed) {
        d->discard();
    }
}

bool SafeFile::open(QString* error) {
    if (d->opened) {
        return d->fail(QStringLiteral("Soubor „%1“ je již otevřen.").arg(d->target), error);
    }
    if (d->target.isEmpty()) {
        return d->fail(QStringLiteral("Není zadán název souboru."), error);
    }
    if (d->target == QLatin1String("-")) {
        // Earlier stdio output to stdout must reach the descriptor before our bytes do.
        std::fflush(stdout);
        // A duplicate, so closing ours in commit() leaves stdout itself open.
        d->fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (d->fd < 0) {
            return d->fail(writeFailed(QStringLiteral("-"), errno), error);
        }
        d->direct = true;
        d->tempPath = QStringLiteral("/dev/stdout");
    } else {
        const QByteArray native = QFile::encodeName(d->target);
        struct stat st {};
        bool keepMode = false;
        // stat follows symbolic links; ENOENT means a new file is created.
        if (::stat(native.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                return d->fail(
                    QStringLiteral("„%1“ je adresář, soubor do něj nelze zapsat.").arg(d->target),
                    error);
            }
            if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
                if (!d->openDirect(native, error)) {
                    return false;
                }
            } else if (!S_ISREG(st.st_mode)) {
                return d->fail(QStringLiteral("„%1“ není obyčejný soubor, nelze do něj zapsat.")
                                   .arg(d->target),
                               error);
            } else {
                // Renaming would replace a file the user may not write; refuse as writing would.
                if (::access(native.constData(), W_OK) != 0) {
                    return d->fail(writeFailed(d->target, errno), error);
                }
                // The rename then replaces the link's destination, not the link itself.
                d->finalPath = QFileInfo(d->target).canonicalFilePath();
                keepMode = true;
            }
        } else if (errno != ENOENT) {
            return d->fail(writeFailed(d->target, errno), error);
        }
        if (!d->direct) {
            if (d->finalPath.isEmpty()) {
                d->finalPath = QFileInfo(d->target).absoluteFilePath();
            }
            // For a new file st is all zero, but keepMode is false, so the mode is not applied and
            // the file gets 0666 under the umask.
            if (!d->openTemporary(st.st_mode & 07777, keepMode, error)) {
                return false;
            }
        }
    }
    d->device = std::make_unique<FdDevice>(d->fd, d->direct);
    // Unbuffered, so each write reaches writeData at once and a failure is recorded at the call
    // that caused it.
    d->device->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    d->opened = true;
    return true;
}

QIODevice* SafeFile::device() {
    return d->device.get();
}

QString SafeFile::temporaryPath() const {
    return d->tempPath;
}

bool SafeFile::isDirect() const {
    return d->direct;
}

// A second call after success returns true and does nothing.
bool SafeFile::commit(QString* error) {
    if (d->committed) {
        return true;
    }
    if (!d->opened || !d->device) {
        return d->fail(QStringLiteral("Soubor „%1“ není otevřen.").arg(d->target), error);
    }
    // Catches any write failure that the caller of device() ignored.
    if (const int err = d->device->failure(); err != 0) {
        return d->fail(writeFailed(d->target, err), error);
    }
    d->device->close();
    if (d->direct) {
        if (const int err = closeChecked(d->fd); err != 0) {
            return d->fail(writeFailed(d->target, err), error);
        }
        d->committed = true;
        return true;
    }
    // Delayed allocation and network file systems report a full disk only here.
    if (::fsync(d->fd) != 0) {
        return d->fail(writeFailed(d->target, errno), error);
    }
    // The inode of our temporary, compared below with what the name now points to.
    struct stat ours {};
    ::fstat(d->fd, &ours);
    if (const int err = closeChecked(d->fd); err != 0) {
        return d->fail(writeFailed(d->target, err), error);
    }
    const QByteArray temp = QFile::encodeName(d->tempPath);
    struct stat now {};
    if (::stat(temp.constData(), &now) != 0) {
        return d->fail(writeFailed(d->target, errno), error);
    }
    // A library that wrote the path itself may have replaced our file by its own.
    if (now.st_ino != ours.st_ino || now.st_dev != ours.st_dev) {
        if (const int err = fsyncPath(temp); err != 0) {
            return d->fail(writeFailed(d->target, err), error);
        }
    }
    // rename replaces finalPath in one step, so no reader sees a partial file.
    if (::rename(temp.constData(), QFile::encodeName(d->finalPath).constData()) != 0) {
        return d->fail(writeFailed(d->target, errno), error);
    }
    // Nothing is left to unlink, and temporaryPath() now returns empty.
    d->tempPath.clear();
    d->committed = true;
    // The rename itself reaches the disk with the folder; a failure here loses no data.
    fsyncPath(QFile::encodeName(QFileInfo(d->finalPath).absolutePath()));
    return true;
}

// The result of write is not checked here, since commit() reads the device's sticky failure.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    SafeFile file(path);
    if (!file.open(error)) {
        return false;
    }
    file.device()->write(bytes);
    return file.commit(error);
}

} // namespace arvelo::io
