/*
 * Keeps an INI file as its list of lines, so reading and changing keys leaves comments, blank
 * lines, key spelling and the order of everything else as they were. Nacti or NastavText split the
 * text and note its encoding, its line ending and whether it ended with a line break; Text and
 * Uloz put the same three back. Each lookup finds the section first (NajdiSekci), then the key
 * among that section's lines (NajdiKlic), ignoring case in both. Nastav and Smaz edit single lines
 * and set zmeneno_, which a new load clears.
 */
#include "report/paper/ini_soubor.h"

#include "io/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace arvelo::report {

namespace {

// A header is a trimmed line that starts with '[' and holds a ']'. Anything after the ']' is
// ignored, so "[Tisk] ; x" names the section "Tisk".
bool JeSekce(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return false;
    const auto close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name != nullptr)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Blank lines and lines starting with ';' or '#' are never keys. A line with no '=', or with '='
// in its first column, has no key either.
bool JeKlic(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    const auto eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    if (key != nullptr)
        *key = line.left(eq).trimmed();
    if (value != nullptr)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

bool TIniSoubor::Nacti(const QString& path) {
    QFile f(path);
    // A missing file loads as an empty one and counts as success, so the first Nastav and Uloz
    // create it.
    if (!f.exists()) {
        NastavText(QString());
        return true;
    }
    // Only a regular file: opening a FIFO would wait for a writer for ever.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const TDecodedText decoded = DecodeFileText(f.readAll());
    NastavText(decoded.text, decoded.kodovani);
    return true;
}

void TIniSoubor::NastavText(const QString& text, TKodovani kodovani) {
    kodovani_ = kodovani;
    // CRLF is kept when the text has any, and it is also chosen for a text with no line break at
    // all. Only a text whose breaks are all bare LF is written back with LF.
    konecRadku_ = text.contains(QStringLiteral("\r\n")) || !text.contains(QLatin1Char('\n'))
                      ? QStringLiteral("\r\n")
                      : QStringLiteral("\n");
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    koncovyRadek_ = body.isEmpty() || body.endsWith(QLatin1Char('\n'));
    // Dropping one final break stops split from adding an empty last line: "a\nb\n" gives
    // ["a","b"] with koncovyRadek_ set, and Text rebuilds it exactly.
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    radky_ = body.isEmpty() ? QStringList() : body.split(QLatin1Char('\n'));
    zmeneno_ = false;
}

QString TIniSoubor::Text() const {
    QString out = radky_.join(konecRadku_);
    if (koncovyRadek_ && !radky_.isEmpty())
        out += konecRadku_;
    return out;
}

bool TIniSoubor::Uloz(const QString& path) const {
    // The text is written in the encoding noted when the file was read.
    return io::writeFileAtomic(path, EncodeText(Text(), kodovani_));
}

int TIniSoubor::NajdiSekci(const QString& section) const {
    for (int i = 0; i < radky_.size(); ++i) {
        QString name;
        // The first header that matches regardless of case wins; later duplicates of the section
        // are never searched.
        if (JeSekce(radky_[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TIniSoubor::KonecSekce(int sectionLine) const {
    int end = sectionLine + 1;
    while (end < radky_.size() && !JeSekce(radky_[end], nullptr))
        ++end;
    // New keys go after the last non-blank line of the section.
    while (end > sectionLine + 1 && radky_[end - 1].trimmed().isEmpty())
        --end;
    return end;
}

int TIniSoubor::NajdiKlic(const QString& section, const QString& key) const {
    const int s = NajdiSekci(section);
    if (s < 0)
        return -1;
    for (int i = s + 1; i < radky_.size() && !JeSekce(radky_[i], nullptr); ++i) {
        QString k;
        if (JeKlic(radky_[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> TIniSoubor::Hodnota(const QString& section, const QString& key) const {
    const int i = NajdiKlic(section, key);
    if (i < 0)
        return std::nullopt;
    QString value;
    JeKlic(radky_[i], nullptr, &value);
    return value;
}

QString TIniSoubor::Hodnota(const QString& section, const QString& key,
                            const QString& deflt) const {
    return Hodnota(section, key).value_or(deflt);
}

int TIniSoubor::CeleCislo(const QString& section, const QString& key, int deflt) const {
    const auto v = Hodnota(section, key);
    // A missing key gives deflt, and so does a value toInt cannot read, such as "abc" or an empty
    // one.
    if (!v)
        return deflt;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : deflt;
}

void TIniSoubor::Nastav(const QString& section, const QString& key, const QString& value) {
    const int i = NajdiKlic(section, key);
    if (i >= 0) {
        QString current;
        JeKlic(radky_[i], nullptr, &current);
        // Setting the value a key already has leaves zmeneno_ as it was.
        if (current == value)
            return;
        const auto eq = radky_[i].indexOf(QLatin1Char('='));
        // Everything up to and including the '=' stays, so the key's spelling and spacing survive,
        // but the new value follows the '=' with no space: "Sirka = 10" set to 12 becomes "Sirka
        // =12".
        radky_[i] = radky_[i].left(eq + 1) + value;
        zmeneno_ = true;
        return;
    }
    const int s = NajdiSekci(section);
    if (s < 0) {
        // A new section goes at the end of the file. A blank separator line comes before it unless
        // the last line is already blank.
        if (!radky_.isEmpty() && !radky_.last().trimmed().isEmpty())
            radky_.append(QString());
        radky_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        radky_.append(key + QLatin1Char('=') + value);
    } else {
        radky_.insert(KonecSekce(s), key + QLatin1Char('=') + value);
    }
    // A file that gained a line is always written with a final line break.
    koncovyRadek_ = true;
    zmeneno_ = true;
}

void TIniSoubor::Smaz(const QString& section, const QString& key) {
    const int i = NajdiKlic(section, key);
    // Only the first matching key line is removed, and zmeneno_ is set only when one was found.
    if (i >= 0) {
        radky_.removeAt(i);
        zmeneno_ = true;
    }
}

} // namespace arvelo::report
