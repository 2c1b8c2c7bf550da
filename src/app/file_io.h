#pragma once

#include <QByteArray>
#include <QString>

namespace arvelo::app {

// The program's own files go through the one safe-write helper (io::writeFileAtomic): a
// temporary file renamed over the old one, every write checked. On failure the old file is
// untouched and error (when given) says why.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Host text files are UTF-8 when their bytes are valid UTF-8, else Windows-1250. A leading
// byte-order mark is dropped (hadBom says so): a writer that puts the file back must put it back
// too, or text that follows it and happens to encode as those three bytes would be read as one.
QString decodeHostText(const QByteArray& bytes, bool* wasUtf8 = nullptr, bool* hadBom = nullptr);
QByteArray encodeWindows1250(const QString& text);

} // namespace arvelo::app
