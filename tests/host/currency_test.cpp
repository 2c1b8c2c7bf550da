/*
 * Tests Currency, a fixed-point amount whose raw int64 counts ten-thousandths of a unit. The tests
 * cover parsing, locale formatting and plain text, half-to-even rounding and percentage shares.
 * Results outside the int64 range must throw CurrencyOverflow, and parse must return an empty
 * optional, rather than wrap around.
 */
#include "host/currency.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using arvelo::Currency;
using arvelo::CurrencyOverflow;

// Spaces between digit groups, a comma as the decimal separator, a leading plus sign and
// surrounding spaces are all accepted. A fifth decimal is rounded half to even: 0.00005 lies
// between raw 0 and raw 1 and goes to the even 0, while 0.00015 goes to 2.
TEST(Currency, ParsesExactDecimalsAndRejectsGarbage) {
    struct Case {
        const char* text;
        bool ok;
        long long raw;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"12.5", true, 125000},
        {"-1234,5", true, -12345000},
        {"1 234 567.89", true, 12345678900},
        {"0.00005", true, 0}, // half to even: down to 0
        {"0.00015", true, 2}, // half to even: up to 2
        {"0.000151", true, 2},
        {"+7", true, 70000},
        {"", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"12a", false, 0},
        {" 5 ", true, 50000},
    };
    for (const Case& c : cases) {
        const auto parsed = Currency::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        // The raw value is compared only when parsing succeeded.
        if (parsed && c.ok) {
            EXPECT_EQ(parsed->raw(), c.raw) << c.text;
        }
    }
}

TEST(Currency, FormatsWithGroupsAndLocaleSeparator) {
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const Currency v = *Currency::parse("-1234567.8951");
    // At two decimals, .8951 rounds to .90; at zero decimals, .8951 carries into the units, giving
    // 568.
    EXPECT_EQ(v.format(2, cs), QStringLiteral("-1 234 567,90"));
    EXPECT_EQ(v.format(0, cs), QStringLiteral("-1 234 568"));
    // Both locales group with spaces; only the decimal separator follows the locale.
    EXPECT_EQ(v.format(4, en), QStringLiteral("-1 234 567.8951"));
    EXPECT_EQ(v.format(1, en), QStringLiteral("-1 234 567.9"));
    EXPECT_EQ(Currency().format(2, cs), QStringLiteral("0,00"));
    // Raw -1 rounds to zero at two decimals and is printed without a minus sign.
    EXPECT_EQ(Currency::fromRaw(-1).format(2, cs), QStringLiteral("0,00"));
    EXPECT_EQ(v.toPlainString(), QStringLiteral("-1234567.8951"));
    // Plain text always shows four decimals and no grouping, so raw 5 prints as 0.0005.
    EXPECT_EQ(Currency::fromRaw(5).toPlainString(), QStringLiteral("0.0005"));
}

TEST(Currency, PlainTextAtTheEdgesOfTheRange) {
    struct Case {
        std::int64_t raw;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0000"},
        {-5, "-0.0005"},
        {-10000, "-1.0000"},
        {120000, "12.0000"},
        {1000001, "100.0001"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Currency::fromRaw(c.raw).toPlainString(), QString::fromLatin1(c.text)) << c.raw;
    }
}

TEST(Currency, SharesRoundHalfToEven) {
    // 1/8 of 100 % = 12.5 %, exactly representable.
    EXPECT_EQ(Currency::fromUnits(1).percentOf(Currency::fromUnits(8)).toPlainString(), "12.5000");
    // 1/3 = 33.3333 %; 2/3 = 66.6667 %.
    EXPECT_EQ(Currency::fromUnits(1).percentOf(Currency::fromUnits(3)).toPlainString(), "33.3333");
    EXPECT_EQ(Currency::fromUnits(2).percentOf(Currency::fromUnits(3)).toPlainString(), "66.6667");
    EXPECT_EQ(Currency::fromUnits(-2).percentOf(Currency::fromUnits(3)).toPlainString(),
              "-66.6667");
    // A zero divisor gives zero instead of failing.
    EXPECT_TRUE(Currency::fromUnits(5).percentOf(Currency()).isZero());
    // 0.00005 of a unit rounds to the even neighbour at four decimals.
    EXPECT_EQ(Currency::fromRaw(25).rounded(3).raw(), 20);
    EXPECT_EQ(Currency::fromRaw(35).rounded(3).raw(), 40);
    EXPECT_EQ(Currency::fromRaw(-35).rounded(3).raw(), -40);
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);
    // A double converts half to even at the fourth decimal, the same way parse rounds.
    EXPECT_EQ(Currency::fromDouble(-19.99).raw(), -199900);
}

TEST(Currency, SumsBeyondTheRangeThrowInsteadOfWrapping) {
    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Currency one = Currency::fromRaw(1);
    EXPECT_THROW(max + one, CurrencyOverflow);
    EXPECT_THROW(min - one, CurrencyOverflow);
    EXPECT_THROW(-min, CurrencyOverflow);
    Currency sum;
    EXPECT_THROW(
        {
            // Eleven lines of 90 000 000 000 000,00 as a journal could hold them.
            for (int i = 0; i < 11; ++i) {
                // Ten additions of 9e17 raw reach 9e18, which still fits; the eleventh would make
                // 9.9e18, beyond the int64 maximum of about 9.22e18, so it throws.
                sum += Currency::fromRaw(900000000000000000LL);
            }
        },
        CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(1.5e300), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), CurrencyOverflow);
    EXPECT_THROW(max.mulDiv(3, 2), CurrencyOverflow);
    // The maximum's last four digits are .5807, which round up to a whole unit one past the range.
    EXPECT_THROW(max.rounded(0), CurrencyOverflow);
    // What fits stays exact up to the last unit.
    EXPECT_EQ((max - one + one).raw(), max.raw());
    EXPECT_EQ((-max).raw(), -max.raw());
    // -922337203685.5 units becomes exactly -9223372036855000 raw.
    EXPECT_EQ(Currency::fromDouble(-922337203685.5).raw(), -9223372036855000LL);
    // Parsing a value that is too large reports failure with an empty optional instead of
    // throwing.
    EXPECT_FALSE(Currency::parse(QStringLiteral("99999999999999999999")).has_value());
}
