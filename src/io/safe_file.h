#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace arvelo::io {

// Whole buffer: temporary file beside the target, checked writes, fsync, rename over the old.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Streaming: open() -> write through device() (any QIODevice user: QTextStream, QPdfWriter,
// QXmlStreamWriter, libzip via a temp path ...) -> commit(). Not committed = discarded, old file
// kept. A FIFO, character device or "-" is written directly (no temporary); a directory is refused.
//
// Every write through device() goes straight to the file descriptor and the first failure
// sticks, so commit() fails even when the writer above never looked at a result.
class SafeFile {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile(); // discards the temporary when not committed
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool open(QString* error = nullptr);
    QIODevice* device();
    // For libraries that must write a path themselves (then commit() checks and renames that
    // file). For a target written directly it is the target itself.
    QString temporaryPath() const;
    bool commit(QString* error = nullptr);

    // True when the target is written in place (FIFO, character device, standard output).
    bool isDirect() const;

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace arvelo::io
