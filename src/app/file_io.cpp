/*
 * Converts host text files between bytes and QString, and passes safe writes on to
 * io::writeFileAtomic. decodeHostText strips a UTF-8 byte-order mark, tries strict UTF-8 and falls
 * back to Windows-1250, reporting both choices. encodeHostText takes those two choices back, so a
 * file that is read and rewritten keeps its encoding and its mark.
 */
#include "app/file_io.h"

#include "io/safe_file.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace arvelo::app {

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
    return io::writeFileAtomic(path, bytes, error);
}

QString decodeHostText(const QByteArray& bytes, bool* wasUtf8, bool* hadBom) {
    QByteArray data = bytes;
    // These three bytes are the UTF-8 byte-order mark.
    const bool bom = data.startsWith("\xEF\xBB\xBF");
    if (bom) {
        data.remove(0, 3);
    }
    if (hadBom) {
        *hadBom = bom;
    }
    // The decoder is stateless, so hasError reflects only this one buffer and not a partial
    // sequence carried over.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) {
        if (wasUtf8) {
            *wasUtf8 = true;
        }
        return text;
    }
    if (wasUtf8) {
        *wasUtf8 = false;
    }
    QStringDecoder cp1250("windows-1250");
    return cp1250.decode(data);
}

QByteArray encodeWindows1250(const QString& text) {
    QStringEncoder cp1250("windows-1250");
    return cp1250.encode(text);
}

QByteArray encodeHostText(const QString& text, bool* utf8, bool bom) {
    static const QByteArray mark("\xEF\xBB\xBF");
    QByteArray bytes;
    if (!*utf8) {
        bytes = encodeWindows1250(text);
        // All-ASCII bytes are identical in both encodings and keep the Windows-1250 choice.
        // Non-ASCII Windows-1250 bytes that also decode as valid UTF-8 would be read back as
        // UTF-8, so the text is written as UTF-8 instead.
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() is lazy: the conversion to a string is what sets hasError().
        [[maybe_unused]] const QString asUtf8 = check.decode(bytes);
        if (!ascii && !check.hasError()) {
            *utf8 = true;
        }
    }
    if (*utf8) {
        bytes = text.toUtf8();
    }
    // Bytes that already begin with the mark also get one. On reading, decodeHostText then drops
    // only the added mark and keeps the text's own leading bytes.
    if (bom || bytes.startsWith(mark)) {
        bytes.prepend(mark);
    }
    return bytes;
}

} // namespace arvelo::app
