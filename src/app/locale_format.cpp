/*
 * Derives the program's date, time and number formats from a QLocale and parses user text against
 * them. dateSeparatorOf finds the separator between the first two date fields, and
 * reduceDateSeparator shrinks it to one character. SystemFormats stores that date format with
 * two-digit years widened to four, and a time format without zone names. Its parse methods fall
 * back through looser formats. programLocale uses the system locale, or Czech when the system
 * gives only the C locale.
 */
#include "app/locale_format.h"

namespace arvelo::app {

namespace {
bool isFieldChar(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}
} // namespace

// Skips any leading non-field characters, then the first run of one field letter, and returns the
// characters up to the next field letter: "d. M. yyyy" gives ". ". When no second field follows,
// as in "yyyy", the result is empty.
QString dateSeparatorOf(const QString& shortFormat) {
    int i = 0;
    const int n = shortFormat.size();
    while (i < n && !isFieldChar(shortFormat[i])) {
        ++i;
    }
    if (i < n) {
        const QChar field = shortFormat[i];
        while (i < n && shortFormat[i] == field) {
            ++i;
        }
    }
    const int start = i;
    while (i < n && !isFieldChar(shortFormat[i])) {
        ++i;
    }
    if (i >= n) {
        return {};
    }
    return shortFormat.mid(start, i - start);
}

DateSeparatorRule reduceDateSeparator(const QString& shortFormat, const QString& separator) {
    // Longer separators are replaced everywhere by their first non-blank character, or by a blank
    // when they are all whitespace: ". " turns "d. M. yyyy" into "d.M.yyyy".
    if (separator.isEmpty() || separator.size() == 1) {
        return {shortFormat, separator};
    }
    const QString trimmed = separator.trimmed();
    const QString single = trimmed.isEmpty() ? QStringLiteral(" ") : trimmed.left(1);
    QString format = shortFormat;
    format.replace(separator, single);
    return {format, single};
}

SystemFormats::SystemFormats(const QLocale& locale) : m_locale(locale) {
    const QString localeFormat = locale.dateFormat(QLocale::ShortFormat);
    QString format = reduceDateSeparator(localeFormat, dateSeparatorOf(localeFormat)).format;
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a format that already holds "yyyy" is left as it is.
    if (!format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"))) {
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    }
    m_date = format;
    m_time = locale.timeFormat(QLocale::LongFormat);
    // Time zone names do not belong in stored or shown times.
    m_time.remove(QStringLiteral(" t")).remove(u't');
    m_time = m_time.trimmed();
}

QChar SystemFormats::decimalPoint() const {
    const QString p = m_locale.decimalPoint();
    // An empty locale decimal point falls back to '.'.
    return p.isEmpty() ? QChar(u'.') : p.front();
}

QString SystemFormats::dateText(const QDate& date) const {
    return date.isValid() ? m_locale.toString(date, m_date) : QString();
}

QString SystemFormats::dateTimeText(const QDateTime& dateTime) const {
    return dateTime.isValid() ? m_locale.toString(dateTime, dateTimeFormat()) : QString();
}

QString SystemFormats::timeText(const QTime& time) const {
    return time.isValid() ? m_locale.toString(time, m_time) : QString();
}

namespace {
// Days and months typed without their leading zero ("5.3.2026") are dates too.
QString relaxed(QString format) {
    format.replace(QStringLiteral("dd"), QStringLiteral("d"));
    format.replace(QStringLiteral("MM"), QStringLiteral("M"));
    return format;
}
} // namespace

QDate SystemFormats::parseDate(const QString& text) const {
    const QString t = text.trimmed();
    // Tries the exact date format first, then the same format without leading zeros, then the date
    // part of a date-and-time text, then a two-digit year.
    QDate d = m_locale.toDate(t, m_date);
    if (!d.isValid()) {
        d = m_locale.toDate(t, relaxed(m_date));
    }
    if (!d.isValid()) {
        // The date part of a date-and-time text.
        d = m_locale.toDateTime(t, dateTimeFormat()).date();
    }
    if (!d.isValid() && m_date.contains(QStringLiteral("yyyy"))) {
        // A two-digit year ("1.1.25") as the Czech short date format reads
        // it: 30-99 in the 1900s, 00-29 in the 2000s.
        QString kratky = relaxed(m_date);
        kratky.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
        d = m_locale.toDate(t, kratky);
        // Qt reads "yy" into the 1900s: "1.1.25" gives 1925 and moves to 2025, while "1.1.45"
        // stays 1945.
        if (d.isValid() && d.year() < 1930) {
            d = d.addYears(100);
        }
    }
    return d;
}

QDateTime SystemFormats::parseDateTime(const QString& text) const {
    const QString t = text.trimmed();
    QDateTime dt = m_locale.toDateTime(t, dateTimeFormat());
    if (!dt.isValid()) {
        // The fallback pairs the relaxed date and the time format, joined by one blank.
        dt = m_locale.toDateTime(t, relaxed(m_date) + u' ' + m_time);
    }
    if (!dt.isValid()) {
        // A date alone yields that day at midnight.
        const QDate d = parseDate(t);
        if (d.isValid()) {
            dt = QDateTime(d, QTime(0, 0));
        }
    }
    return dt;
}

QTime SystemFormats::parseTime(const QString& text) const {
    return m_locale.toTime(text.trimmed(), m_time);
}

QString SystemFormats::numberText(double value) const {
    QLocale l = m_locale;
    // Up to 15 significant digits, no grouping: in a Czech locale 1234567.5 gives "1234567,5".
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'g', 15);
}

double SystemFormats::parseNumber(const QString& text, bool* ok) const {
    QLocale l = m_locale;
    // Text with group separators is rejected, so "1 234,5" fails and sets *ok to false.
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l.toDouble(text.trimmed(), ok);
}

QLocale programLocale() {
    const QLocale system = QLocale::system();
    // An environment that names no language yields the C locale, and the program then uses Czech.
    if (system.language() == QLocale::C) {
        return QLocale(QLocale::Czech, QLocale::Czechia);
    }
    return system;
}

} // namespace arvelo::app
