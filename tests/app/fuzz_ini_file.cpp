// libFuzzer entry for the ini file reader: the raw bytes as an ini file, every value read in
// every type, then written back and read again: the same sections, keys and values.
#include "app/ini_file.h"
#include "app/locale_format.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& scratchFile() {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/arvelo-fuzz-%1.ini").arg(qlonglong(getpid()));
    return path;
}

// Everything the file says, in reading order.
QStringList everything(arvelo::app::TIniFile& ini) {
    QStringList all;
    for (const QString& section : ini.ReadSections()) {
        all << QStringLiteral("[%1]").arg(section) << ini.ReadSectionValues(section);
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using arvelo::app::TIniFile;
    static const arvelo::app::SystemFormats formats{QLocale(QLocale::Czech, QLocale::Czechia)};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(scratchFile());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
            return 0;
        }
    }
    QStringList before;
    {
        TIniFile ini(scratchFile(), TIniFile::Writes::OnUpdate, formats);
        for (const QString& section : ini.ReadSections()) {
            for (const QString& key : ini.ReadSection(section)) {
                (void)ini.ReadString(section, key, QString());
                (void)ini.ReadInteger(section, key, 0);
                (void)ini.ReadBool(section, key, false);
                (void)ini.ReadFloat(section, key, 0.0);
                (void)ini.ReadDate(section, key, QDate());
                (void)ini.ReadDateTime(section, key, QDateTime());
                (void)ini.ReadTime(section, key, QTime());
                QByteArray binary;
                (void)ini.ReadBinaryStream(section, key, binary);
            }
        }
        before = everything(ini);
        if (!ini.UpdateFile()) {
            std::abort(); // a file it could read, it must write back
        }
    }
    TIniFile again(scratchFile(), TIniFile::Writes::OnUpdate, formats);
    const QStringList after = everything(again);
    // Windows-1250 has five unassigned bytes that cannot survive a round trip; the structure
    // (sections and keys) always does, and UTF-8 text survives whole.
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: the conversion to a string is what sets hasError().
    [[maybe_unused]] const QString decoded = utf8.decode(body);
    if (after.size() != before.size() || (!utf8.hasError() && after != before)) {
        std::abort();
    }
    return 0;
}
