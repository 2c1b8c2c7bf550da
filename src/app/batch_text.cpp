/*
 * Shared JSON string escaping and CSV field quoting for the batch listings. pridatJsonText copies
 * each run of ordinary characters as one slice and escapes only the quote, the backslash and
 * characters below 0x20. jsonText wraps that into a new string sized for the text plus its two
 * quotes. csvPole first strips control characters through cisty and quotes the field only when it
 * holds ';' or '"'.
 */
#include "app/batch_text.h"

#include "app/prompts.h"

namespace arvelo::app::batch {

void pridatJsonText(QString& out, QStringView s) {
    out += u'"';
    qsizetype kus = 0; // start of the run of characters that need no escape
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\') {
            continue;
        }
        out += s.sliced(kus, i - kus);
        kus = i + 1;
        switch (c) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QChar(u'0'));
        }
    }
    out += s.sliced(kus);
    out += u'"';
}

QString jsonText(const QString& s) {
    QString out;
    out.reserve(s.size() + 2);
    pridatJsonText(out, s);
    return out;
}

QString cisty(const QString& s) {
    return withoutControlCharacters(s);
}

QString csvPole(const QString& s) {
    QString q = cisty(s);
    if (!q.contains(u';') && !q.contains(u'"')) {
        return q;
    }
    // Inner quotes are doubled and the whole field is quoted, so a"b becomes "a""b".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace arvelo::app::batch
