/*
 * Implements the checked arithmetic, rounding, parsing and text forms of Currency's 64-bit
 * ten-thousandths. Products and scaled values are formed in 128 bits, so they cannot wrap before
 * the range check. Every rounding division goes through divRoundHalfEven. Every narrowing back to
 * 64 bits goes through checked, which throws CurrencyOverflow instead of wrapping.
 */
#include "host/currency.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace arvelo {

CurrencyOverflow::CurrencyOverflow()
    : std::overflow_error("Částka nebo součet částek přesahuje rozsah, který program zpracuje "
                          "(nejvýše 922 337 203 685 477,5807).") {}

namespace {

// Narrows a 128-bit intermediate, throwing for any value outside the int64 range.
std::int64_t checked(__int128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() ||
        v < std::numeric_limits<std::int64_t>::min()) {
        throw CurrencyOverflow();
    }
    return static_cast<std::int64_t>(v);
}

// Divides with rounding half to even; d > 0.
std::int64_t divRoundHalfEven(__int128 n, __int128 d) {
    // Division truncates toward zero and the remainder carries n's sign, so the remainder's
    // magnitude decides the rounding. More than half of d moves q one step away from zero; exactly
    // half does so only when q is odd. 35/10 gives 4, 25/10 gives 2, and -35/10 gives -4.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && (q % 2 != 0))) {
        q += (n < 0) ? -1 : 1;
    }
    return checked(q);
}

} // namespace

Currency Currency::fromDouble(double value) {
    // nearbyint rounds in the current rounding mode, which is half to even by default; the double
    // product value * Scale may itself already be rounded.
    const double scaled = std::nearbyint(value * Scale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 ||
        scaled < -9223372036854775808.0) {
        throw CurrencyOverflow();
    }
    return Currency(static_cast<std::int64_t>(scaled));
}

std::optional<Currency> Currency::parse(const QString& input) {
    // Outer whitespace is trimmed first, so only blanks after a digit reach the loops.
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    __int128 units = 0;
    int intDigits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only ASCII digits count; any other character ends the integer part.
        if (c.isDigit() && c.unicode() < 128) {
            units = units * 10 + (c.unicode() - u'0');
            // The cap keeps units * Scale at or below 2^62, so the scaling below cannot overflow.
            if (units > (__int128(1) << 62) / Scale) {
                return std::nullopt;
            }
            ++intDigits;
        } else if (c == u' ' || c == QChar(0x00A0)) {
            if (intDigits == 0) {
                return std::nullopt;
            }
        } else {
            break;
        }
    }
    __int128 fraction = 0;
    int fracDigits = 0;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        ++i;
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!(c.isDigit() && c.unicode() < 128)) {
                break;
            }
            // Decimals past the eighteenth are consumed but take no part in the value or its
            // rounding.
            if (fracDigits < 18) {
                fraction = fraction * 10 + (c.unicode() - u'0');
                ++fracDigits;
            }
        }
    }
    // The whole text must be consumed and must hold at least one digit: ".5" and "5." parse, while
    // "-" and "1x" do not.
    if (i != text.size() || (intDigits == 0 && fracDigits == 0)) {
        return std::nullopt;
    }
    __int128 raw = units * Scale;
    // Up to four decimals are padded to ten-thousandths: "1,5" gives fraction 5, then 5000, so raw
    // is 15000.
    if (fracDigits <= 4) {
        __int128 f = fraction;
        for (int k = fracDigits; k < 4; ++k) {
            f *= 10;
        }
        raw += f;
    } else {
        // Extra decimals are divided down half to even: "0,12345" gives 12345 / 10, a tie, so
        // 1234, while "0,12355" gives 1236.
        __int128 div = 1;
        for (int k = 4; k < fracDigits; ++k) {
            div *= 10;
        }
        raw += divRoundHalfEven(fraction, div);
    }
    // The sign is applied last, so "-0" gives zero.
    return Currency(checked(negative ? -raw : raw));
}

Currency Currency::mulDiv(std::int64_t numerator, std::int64_t denominator) const {
    if (denominator == 0) {
        return Currency();
    }
    // The product is formed in 128 bits, and a negative denominator flips both signs to meet
    // divRoundHalfEven's d > 0. For example, 10.0000 (raw 100000) times 1/3 gives 33333, that is
    // 3.3333.
    __int128 n = __int128(m_raw) * numerator;
    __int128 d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Currency(divRoundHalfEven(n, d));
}

Currency Currency::percentOf(Currency whole) const {
    if (whole.m_raw == 0) {
        return Currency();
    }
    // (this / whole) * 100, kept at four decimals.
    __int128 n = __int128(m_raw) * 100 * Scale;
    // The numerator is scaled by 100 * Scale, so the quotient lands in ten-thousandths of a
    // percent. For 25 of 200, 250000 * 1000000 / 2000000 = 125000, that is 12.5000 %.
    __int128 d = whole.m_raw;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Currency(divRoundHalfEven(n, d));
}

Currency Currency::rounded(int decimals) const {
    if (decimals >= 4) {
        return *this;
    }
    std::int64_t step = 1;
    // step is 10^(4 - decimals), with negative decimals counting as 0. For 1.2345 (raw 12345) at 2
    // decimals, dividing by 100 gives 123, so the result is 1.2300.
    for (int k = decimals < 0 ? 0 : decimals; k < 4; ++k) {
        step *= 10;
    }
    // Multiplying back can leave the range when a value near the limit rounds up; checked throws
    // then.
    return Currency(checked(__int128(divRoundHalfEven(m_raw, step)) * step));
}

QString Currency::toPlainString() const {
    // Written backwards into a buffer: the batch output and the exports format
    // hundreds of thousands of amounts, and this costs one allocation each.
    const std::uint64_t magnitude =
        m_raw < 0 ? std::uint64_t(0) - std::uint64_t(m_raw) : std::uint64_t(m_raw);
    // The magnitude is negated as unsigned, so the minimum int64 converts too. Its longest form (a
    // sign, 15 whole digits, the point and four decimals) fits the buffer.
    char16_t buffer[32];
    char16_t* end = buffer + std::size(buffer);
    char16_t* p = end;
    std::uint64_t frac = magnitude % Scale;
    // Exactly four decimals are always written.
    for (int i = 0; i < 4; ++i) {
        *--p = char16_t(u'0' + frac % 10);
        frac /= 10;
    }
    *--p = u'.';
    std::uint64_t whole = magnitude / Scale;
    // A do-while prints one digit even for a zero whole part: raw 5 gives "0.0005".
    do {
        *--p = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (m_raw < 0) {
        *--p = u'-';
    }
    return QString(reinterpret_cast<const QChar*>(p), qsizetype(end - p));
}

QString Currency::format(int decimals, const QLocale& locale) const {
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > 4) {
        decimals = 4;
    }
    // Rounding first makes the decimal cut below exact. A value that rounds to zero, such as
    // -0.004 at two decimals, then prints without a minus sign.
    const Currency r = rounded(decimals);
    const std::int64_t raw = r.m_raw;
    const std::uint64_t magnitude =
        raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    const QString digits = QString::number(magnitude / Scale);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 8);
    for (int i = 0; i < digits.size(); ++i) {
        // A blank goes before each digit whose remaining count is a multiple of three, so
        // "1234567" becomes "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += u' ';
        }
        grouped += digits[i];
    }
    if (decimals > 0) {
        std::uint64_t frac = magnitude % Scale;
        // Drops the unwanted trailing decimals, and the width and zero padding keep leading zeros:
        // 0.05 at two decimals leaves 5, printed "05".
        for (int k = decimals; k < 4; ++k) {
            frac /= 10;
        }
        // Only the decimal separator follows the locale; the group blank is fixed.
        grouped += locale.decimalPoint();
        grouped += QStringLiteral("%1").arg(frac, decimals, 10, QChar(u'0'));
    }
    return raw < 0 ? u'-' + grouped : grouped;
}

} // namespace arvelo
