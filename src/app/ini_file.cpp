/*
 * Keeps an ini file in memory as sections of lines, so that rewriting it preserves comments, blank
 * lines and order. The constructor runs load once to fill m_sections, whose first, unnamed entry
 * collects the lines before any section. Reads look up keys with case-insensitive names and
 * convert the text through m_formats. Every write edits the lines and then calls changed, which
 * rewrites the whole file unless writes wait for UpdateFile. UpdateFile writes CRLF lines through
 * encodeHostText and writeFileAtomic, keeping the encoding and mark that load found.
 */
#include "app/ini_file.h"

#include "app/file_io.h"
#include "host/host_paths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>

namespace arvelo::app {

TIniFile::TIniFile(const QString& fileName, Writes writes, const SystemFormats& formats)
    : m_fileName(host::paths::resolve(fileName)), m_writes(writes), m_formats(formats) {
    load();
}

void TIniFile::load() {
    m_sections.clear();
    // The unnamed first section always exists, even for a missing file, so m_sections.back() is
    // always valid.
    m_sections.push_back({});
    QFile file(m_fileName);
    // Only a regular file: opening a FIFO would wait for a writer for ever.
    if (!QFileInfo(m_fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QString text = decodeHostText(file.readAll(), &m_utf8, &m_bom);
    // Lines are split at '\n' and a trailing '\r' is chopped, so both CRLF and LF files read the
    // same.
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(u'\r')) {
            raw.chop(1);
        }
        // Splitting text that ends in a line break leaves one empty last element; it is dropped so
        // that a rewrite does not add a blank line.
        if (i == lines.size() - 1 && raw.isEmpty()) {
            break; // the final line break
        }
        const QString t = raw.trimmed();
        // A section header has its brackets and surrounding blanks removed, so "[ Name ]" becomes
        // "Name".
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            m_sections.push_back({t.mid(1, t.size() - 2).trimmed(), {}});
            continue;
        }
        const int eq = raw.indexOf(u'=');
        // A key line needs an '=' after a non-blank key and must not start with ';'. The value is
        // everything after the first '=', trimmed, so "a = b=c" gives key "a" and value "b=c".
        if (eq > 0 && !t.startsWith(u';') && !raw.left(eq).trimmed().isEmpty()) {
            m_sections.back().lines.push_back(
                {raw.left(eq).trimmed(), raw.mid(eq + 1).trimmed(), QString()});
        } else {
            // Comments, blank lines and lines such as "=x" keep their raw text and are written
            // back verbatim.
            m_sections.back().lines.push_back({QString(), QString(), raw});
        }
    }
}

TIniFile::Section* TIniFile::findSection(const QString& name) {
    // The search starts at 1, so the unnamed first section is never found by name. With duplicate
    // names, the first one wins.
    for (size_t i = 1; i < m_sections.size(); ++i) {
        if (m_sections[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            return &m_sections[i];
        }
    }
    return nullptr;
}

TIniFile::Line* TIniFile::findKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s) {
        return nullptr;
    }
    for (Line& l : s->lines) {
        // Lines without a key are skipped, and the first of any duplicate keys is the one
        // returned.
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            return &l;
        }
    }
    return nullptr;
}

bool TIniFile::changed() {
    // With OnUpdate nothing is written and the result is true; otherwise the result is whether
    // UpdateFile succeeded.
    return m_writes == Writes::OnUpdate || UpdateFile();
}

bool TIniFile::UpdateFile() {
    QString text;
    bool first = true;
    for (const Section& s : m_sections) {
        // The unnamed first section gets no header line.
        if (!first) {
            text += u'[' + s.name + QStringLiteral("]\r\n");
        }
        first = false;
        for (const Line& l : s.lines) {
            text += (l.key.isEmpty() ? l.raw : l.key + u'=' + l.value) + QStringLiteral("\r\n");
        }
    }
    // encodeHostText may switch m_utf8 to true, and later writes then stay in UTF-8.
    const QByteArray bytes = encodeHostText(text, &m_utf8, m_bom);
    m_lastError.clear();
    // A FIFO or device in the place of an ini file is not ours to feed: it would block or
    // swallow the settings.
    const QFileInfo info(m_fileName);
    if (info.exists() && !info.isFile()) {
        m_lastError = QStringLiteral("„%1“ není obyčejný soubor.").arg(m_fileName);
        return false;
    }
    // On failure m_lastError holds the reason from writeFileAtomic.
    if (!writeFileAtomic(m_fileName, bytes, &m_lastError)) {
        return false;
    }
    return true;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) {
    const Line* l = findKey(section, key);
    return l ? l->value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) {
    // "$1F" and "0x1F" both read as hex 31, and "12" reads as decimal. An empty or unparsable
    // value gives def.
    QString t = ReadString(section, key, QString()).trimmed();
    if (t.isEmpty()) {
        return def;
    }
    bool ok = false;
    int v = 0;
    if (t.startsWith(u'$')) {
        v = t.mid(1).toInt(&ok, 16);
    } else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        v = t.mid(2).toInt(&ok, 16);
    } else {
        v = t.toInt(&ok, 10);
    }
    return ok ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) {
    // Any nonzero integer is true; text that is not a number falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) {
    const QString t = ReadString(section, key, QString());
    bool ok = false;
    // The number is parsed in the system notation held by m_formats, the same notation WriteFloat
    // writes.
    const double v = m_formats.parseNumber(t, &ok);
    return ok ? v : def;
}

QDate TIniFile::ReadDate(const QString& section, const QString& key, const QDate& def) {
    const QDate d = m_formats.parseDate(ReadString(section, key, QString()));
    return d.isValid() ? d : def;
}

QDateTime TIniFile::ReadDateTime(const QString& section, const QString& key, const QDateTime& def) {
    const QDateTime d = m_formats.parseDateTime(ReadString(section, key, QString()));
    return d.isValid() ? d : def;
}

QTime TIniFile::ReadTime(const QString& section, const QString& key, const QTime& def) {
    const QTime t = m_formats.parseTime(ReadString(section, key, QString()));
    return t.isValid() ? t : def;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break inside a value would split it into two lines of the file.
    QString v = value;
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    // An existing key keeps its place in the file; only its value changes.
    if (Line* l = findKey(section, key)) {
        l->value = v;
        return changed();
    }
    Section* s = findSection(section);
    if (!s) {
        // A new section is appended at the end of the file.
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // New keys go after the section's last key, before trailing blank lines.
    auto pos = s->lines.end();
    // Example: with the lines [a=1, "", "  "] the position walks back past both blank lines, so
    // the new key lands right after a=1. Comments are not skipped.
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() &&
           std::prev(pos)->raw.trimmed().isEmpty()) {
        --pos;
    }
    s->lines.insert(pos, {key, v, QString()});
    return changed();
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    return WriteString(section, key, m_formats.numberText(value));
}

bool TIniFile::WriteDate(const QString& section, const QString& key, const QDate& value) {
    return WriteString(section, key, m_formats.dateText(value));
}

bool TIniFile::WriteDateTime(const QString& section, const QString& key, const QDateTime& value) {
    return WriteString(section, key, m_formats.dateTimeText(value));
}

bool TIniFile::WriteTime(const QString& section, const QString& key, const QTime& value) {
    return WriteString(section, key, m_formats.timeText(value));
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s) {
        return true;
    }
    const auto before = s->lines.size();
    // Every line with this key is removed, including duplicates.
    std::erase_if(s->lines, [&](const Line& l) {
        return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0;
    });
    // When nothing was removed, the result is true and the file is not rewritten.
    return s->lines.size() == before || changed();
}

QStringList TIniFile::ReadSection(const QString& section) {
    QStringList keys;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (!l.key.isEmpty()) {
                keys << l.key;
            }
        }
    }
    return keys;
}

QStringList TIniFile::ReadSections() {
    QStringList names;
    for (size_t i = 1; i < m_sections.size(); ++i) {
        names << m_sections[i].name;
    }
    return names;
}

QStringList TIniFile::ReadSectionValues(const QString& section) {
    QStringList values;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines) {
            if (!l.key.isEmpty()) {
                values << l.key + u'=' + l.value;
            }
        }
    }
    return values;
}

bool TIniFile::EraseSection(const QString& section) {
    const auto before = m_sections.size();
    // The first entry holds the lines before any section and is never erased.
    m_sections.erase(std::remove_if(m_sections.begin() + 1, m_sections.end(),
                                    [&](const Section& s) {
                                        return s.name.compare(section, Qt::CaseInsensitive) == 0;
                                    }),
                     m_sections.end());
    return m_sections.size() == before || changed();
}

qint64 TIniFile::ReadBinaryStream(const QString& section, const QString& key, QByteArray& data) {
    const QString t = ReadString(section, key, QString()).trimmed();
    const QByteArray hex = t.toLatin1();
    // An odd length or any non-hex character clears data and returns 0. An empty value passes the
    // check and yields 0 bytes.
    if (t.size() % 2 != 0 ||
        !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); })) {
        data.clear();
        return 0;
    }
    data = QByteArray::fromHex(hex);
    return data.size();
}

bool TIniFile::WriteBinaryStream(const QString& section, const QString& key,
                                 const QByteArray& data) {
    // Each byte is written as two upper-case hex digits, so {0x0A, 0xFF} becomes "0AFF".
    return WriteString(section, key, QString::fromLatin1(data.toHex().toUpper()));
}

bool TIniFile::SectionExists(const QString& section) {
    return findSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) {
    return findKey(section, key) != nullptr;
}

} // namespace arvelo::app
