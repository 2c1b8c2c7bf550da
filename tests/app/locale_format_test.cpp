/*
 * Checks the date-separator helpers and the Czech SystemFormats. It covers how a multi-character
 * date separator is reduced to one character, where the separator is found in a format, and how
 * Czech dates, two-digit years, decimal commas and date-times convert in both directions.
 */
#include "app/locale_format.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace arvelo::app;

namespace {

TEST(DateSeparator, ReducesToOneCharacter) {
    struct Case {
        QString format;
        QString separator;
        QString expectedFormat;
        QString expectedSeparator;
    };
    // The separator is trimmed and its first remaining character replaces every separator in the
    // format. A separator made only of blanks keeps one blank, so "  " becomes " ".
    const Case cases[] = {
        {"d. M. yyyy", ". ", "d.M.yyyy", "."},  // dot and blank become one dot
        {"dd.MM.yyyy", ".", "dd.MM.yyyy", "."}, // one character: unchanged
        {"yyyy-MM-dd", "-", "yyyy-MM-dd", "-"},
        {"d / M / yyyy", " / ", "d/M/yyyy", "/"}, // trimmed first, then first character
        {"d  M  yyyy", "  ", "d M yyyy", " "},    // only blanks: one blank stays
    };
    for (const Case& c : cases) {
        const auto r = reduceDateSeparator(c.format, c.separator);
        EXPECT_EQ(r.format, c.expectedFormat) << c.format.toStdString();
        EXPECT_EQ(r.separator, c.expectedSeparator) << c.format.toStdString();
    }
}

TEST(DateSeparator, FoundBetweenTheFirstTwoFields) {
    // The separator is the text between the first two fields; a format with a single field gives
    // an empty separator.
    EXPECT_EQ(dateSeparatorOf("d. M. yyyy"), ". ");
    EXPECT_EQ(dateSeparatorOf("dd.MM.yy"), ".");
    EXPECT_EQ(dateSeparatorOf("M/d/yy"), "/");
    EXPECT_EQ(dateSeparatorOf("yyyy"), "");
}

TEST(SystemFormats, CzechDatesAndNumbers) {
    const SystemFormats cs = arvelo::test::czech();
    EXPECT_EQ(cs.shortDateFormat(), "dd.MM.yyyy");
    EXPECT_EQ(cs.dateText(QDate(2026, 3, 5)), "05.03.2026");
    EXPECT_EQ(cs.parseDate("5.3.2026"), QDate(2026, 3, 5));
    // ISO dates are refused; only the Czech day.month.year order parses.
    EXPECT_FALSE(cs.parseDate("2026-03-05").isValid());
    // Two-digit years as the Czech short date reads them.
    const struct {
        const char* text;
        QDate date;
    } kratke[] = {{"1.1.25", QDate(2025, 1, 1)},
                  {"31.12.29", QDate(2029, 12, 31)},
                  {"1.1.30", QDate(1930, 1, 1)},
                  {"15.06.99", QDate(1999, 6, 15)},
                  {"5.3.0", QDate()},
                  {"32.1.25", QDate()}};
    for (const auto& k : kratke) {
        EXPECT_EQ(cs.parseDate(QString::fromLatin1(k.text)), k.date) << k.text;
    }
    EXPECT_EQ(cs.numberText(10.5), "10,5");
    bool ok = false;
    EXPECT_DOUBLE_EQ(cs.parseNumber("11,06", &ok), 11.06);
    EXPECT_TRUE(ok);
    // A dot is not the Czech decimal separator, so the parse sets ok to false.
    cs.parseNumber("11.06", &ok);
    EXPECT_FALSE(ok);
    const QDateTime dt(QDate(2026, 3, 5), QTime(14, 7, 9));
    // dateTimeText followed by parseDateTime returns the same date and time to the second.
    EXPECT_EQ(cs.parseDateTime(cs.dateTimeText(dt)), dt);
}

} // namespace
