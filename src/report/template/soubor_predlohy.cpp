/*
 * Reads and writes template files as lists of lines. Reading decodes with DecodeFileText and
 * splits on LF after turning CR LF into LF; writing joins the lines with CR LF in Windows-1250.
 * Both find an existing file regardless of letter case, and UlozSeZalohou keeps the old file as a
 * .BAK.
 */
#include "report/template/soubor_predlohy.h"

#include "io/safe_file.h"
#include "report/model/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace arvelo::report {

namespace {

QByteArray Obsah(const TPredloha& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return EncodeWindows1250(text);
}

} // namespace

// Only the path's own folder is searched, in name order, and the first case-insensitive match
// wins. An existing or empty path is returned as given.
QString NajdiSouborPredlohy(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return path;
    const QDir slozka = info.dir();
    const QStringList jmena = slozka.entryList(QDir::Files, QDir::Name);
    for (const QString& jmeno : jmena)
        if (jmeno.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return slozka.filePath(jmeno);
    return path;
}

std::optional<TPredloha> CtiSouborPredlohy(const QString& cesta) {
    const QString path = NajdiSouborPredlohy(cesta);
    QFile f(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text = DecodeFileText(bytes).text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TPredloha lines;
    if (!text.isEmpty()) {
        // One trailing line end is dropped, so "a\r\nb\r\n" gives two lines, not a third empty
        // one; an empty file gives no lines.
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        lines = TPredloha(text.split(QLatin1Char('\n')));
    }
    return lines;
}

bool ZapisSouborPredlohy(const QString& path, const TPredloha& lines) {
    return io::writeFileAtomic(path, Obsah(lines));
}

QString JmenoZalohy(const QString& path) {
    const QFileInfo info(path);
    // A bare name gets no folder prefix, while "./x.pts" keeps "./"; "d/x.pts" gives "d/x.BAK".
    const QString folder = info.path() == QStringLiteral(".") && !path.startsWith(QLatin1Char('.'))
                               ? QString()
                               : info.path() + QLatin1Char('/');
    return folder + info.completeBaseName() + QStringLiteral(".BAK");
}

bool UlozSeZalohou(const QString& path, const TPredloha& lines) {
    io::SafeFile f(path);
    if (!f.open())
        return false;
    const QByteArray bytes = Obsah(lines);
    if (f.device()->write(bytes) != bytes.size())
        return false; // f is discarded: the template stays as it was
    const QString backup = JmenoZalohy(path);
    const bool hadOld = QFileInfo(path).isFile();
    // The old file is moved aside only after the new bytes are written. A stale backup is deleted
    // first so the rename can succeed.
    if (hadOld) {
        QFile::remove(backup);
        if (!QFile::rename(path, backup))
            return false;
    }
    if (f.commit())
        return true;
    if (hadOld)
        QFile::rename(backup, path); // put the old template back
    return false;
}

} // namespace arvelo::report
