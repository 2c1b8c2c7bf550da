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
// The bytes of a host text file that decodeHostText reads back as text: in UTF-8 or
// Windows-1250 as *utf8 says, with the mark when bom is set. Windows-1250 bytes that
// would pass for UTF-8 (after a write dropped the only bytes that did not) are written
// as UTF-8 instead, and *utf8 says so; a text beginning with the mark's bytes gets a mark.
QByteArray encodeHostText(const QString& text, bool* utf8, bool bom);

} // namespace arvelo::app
