/*
 * Text helpers behind the Prompts seam: line-break conversion for display, removal of control
 * characters from host texts, conversion of host file-dialog filters to Qt's notation, and adding
 * a default file extension.
 */
#include "app/prompts.h"

#include <QFileInfo>
#include <algorithm>

namespace arvelo::app {

QString displayText(const QString& text) {
    QString t = text;
    // "\r\n" must be replaced before a lone "\r", or one break would become two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString withoutControlCharacters(const QString& text, bool keepLineBreaks) {
    const auto nahradit = [keepLineBreaks](QChar c) {
        const char16_t u = c.unicode();
        const bool bidi = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (c.category() != QChar::Other_Control && !bidi && u != 0x2028 && u != 0x2029) {
            return false;
        }
        // A flagged line feed is kept only with keepLineBreaks; every other flagged character is
        // replaced, so "A\r\nB" with keepLineBreaks becomes "A \nB".
        return u != u'\n' || !keepLineBreaks;
    };
    // Most texts are clean: they are returned shared, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), nahradit)) {
        return text;
    }
    QString t = text;
    for (QChar& c : t) {
        if (!nahradit(c)) {
            continue;
        }
        const char16_t u = c.unicode();
        const bool blank = u == u'\t' || u == u'\n' || u == u'\r' || u == 0x0B || u == 0x0C ||
                           u == 0x2028 || u == 0x2029;
        c = blank ? QChar(u' ') : QChar(0xFFFD);
    }
    return t;
}

QString qtFilter(const QString& hostFilter) {
    const QStringList parts = hostFilter.split(u'|');
    QStringList filters;
    // Parts come in description|patterns pairs: "Text (*.txt)|*.txt;*.csv" becomes "Text (*.txt
    // *.csv)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // The description usually repeats the patterns; Qt reads the patterns
        // from the last parentheses, so give it exactly the host's patterns.
        QString description = parts[i];
        const int open = description.lastIndexOf(u'(');
        // open > 0 keeps a description that is nothing but parentheses.
        if (open > 0 && description.endsWith(u')')) {
            description = description.left(open).trimmed();
        }
        filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    // An odd, non-empty last part without patterns is passed on as it stands.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        filters << parts.last();
    }
    return filters.join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& fileName, const QString& extension) {
    // The name stays unchanged when it is empty, when no extension is given, or when it already
    // has a suffix; otherwise "report" with ".TXT" gives "report.txt".
    if (fileName.isEmpty() || extension.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) {
        return fileName;
    }
    QString ext = extension;
    if (ext.startsWith(u'.')) {
        ext.remove(0, 1);
    }
    return fileName + u'.' + ext.toLower();
}

} // namespace arvelo::app
