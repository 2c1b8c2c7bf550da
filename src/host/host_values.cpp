/*
 * Turns text and floating-point values written by other tools into the host's day numbers, yes/no
 * flags and Currency amounts. parseDayText first tries a plain number. Otherwise it splits off an
 * optional time and reads the date through QDate as ISO or d.M.yyyy. It then adds the time as a
 * fraction of a day and checks the sum with dayInRange. amountFromUnits goes through the shortest
 * decimal text, so Currency::parse sees the digits a person would have written.
 */
#include "host/host_values.h"

#include "host/day_date.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace arvelo::host {

namespace {
constexpr double MsecsPerDay = 86400000.0;

std::optional<QTime> parseTime(const QString& text) {
    // Formats run from longest to shortest, so "08:30:15.250" keeps its milliseconds and "08:30"
    // still reads; text that matches none gives nothing.
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QString::fromLatin1(format));
        if (time.isValid()) {
            return time;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<double> parseDayText(const QString& input) {
    const QString t = input.trimmed();
    if (t.isEmpty()) {
        return 0.0;
    }
    bool isNumber = false;
    const double number = t.toDouble(&isNumber);
    if (isNumber) {
        return dayInRange(number) ? std::optional<double>(number) : std::nullopt;
    }
    QString datePart = t;
    QString timePart;
    // A "T" wins over a blank. Only text after a blank is trimmed, so "1.3.2025  08:00" still
    // reads.
    if (const qsizetype sep = t.indexOf(u'T'); sep >= 0) {
        datePart = t.left(sep);
        timePart = t.mid(sep + 1);
    } else if (const qsizetype blank = t.indexOf(u' '); blank >= 0) {
        datePart = t.left(blank);
        timePart = t.mid(blank + 1).trimmed();
    }
    QDate date = QDate::fromString(datePart, Qt::ISODate);
    if (!date.isValid()) {
        date = QDate::fromString(datePart, QStringLiteral("d.M.yyyy"));
    }
    if (!date.isValid()) {
        return std::nullopt;
    }
    double fraction = 0.0;
    if (!timePart.isEmpty()) {
        const std::optional<QTime> time = parseTime(timePart);
        if (!time) {
            return std::nullopt;
        }
        // Example: 12:00 is 43 200 000 ms, which gives a fraction of 0.5.
        fraction = double(time->msecsSinceStartOfDay()) / MsecsPerDay;
    }
    const double day = daydate::fromDate(date);
    // Before the epoch the time is a positive fraction too, away from zero.
    const double value = day < 0 ? day - fraction : day + fraction;
    return dayInRange(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> parseFlagText(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"0" || t == u"false" || t == u"ne" || t == u"n" || t == u"no") {
        return false;
    }
    if (t == u"1" || t == u"true" || t == u"ano" || t == u"y" || t == u"yes" || t == u"-1") {
        return true;
    }
    return std::nullopt;
}

std::optional<Currency> amountFromUnits(double units) {
    // The bound is checked before formatting, so infinite or huge values never reach
    // Currency::parse; a CurrencyOverflow thrown by parse also gives nothing.
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e14) {
        return std::nullopt;
    }
    try {
        return Currency::parse(QString::number(units, 'f', QLocale::FloatingPointShortest));
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

} // namespace arvelo::host
