#pragma once

#include "host/currency.h"

#include <QString>
#include <cmath>
#include <optional>

namespace arvelo::host {

// How values stored by other tools read, shared by the table cursor and the
// importer so that both accept the same things.

// A date written as text: an ISO date ("2025-03-01", optionally with a time
// after "T" or a blank), d.M.yyyy, or a day number ("45658", "45658.0"). Empty
// text and "0" are day 0 (no date). Nothing for any other text or a day out of
// dayInRange.
std::optional<double> parseDayText(const QString& text);

// A yes/no value written as text: 1/0, -1, true/false, ano/ne, y/n, yes/no in
// any letter case; empty is no. Nothing for any other text.
std::optional<bool> parseFlagText(const QString& text);

// 1.1.0100 to 31.12.9999: the days both QDate and the host hold.
inline bool dayInRange(double day) {
    return std::isfinite(day) && day >= -657434.0 && day < 2958466.0;
}

// An amount kept as a floating-point number of units (what other tools write):
// exact from its shortest decimal form, so 0.1 reads as 0.1000 and not as the
// nearest binary fraction. Nothing when it is not finite or beyond the range.
std::optional<Currency> amountFromUnits(double units);

} // namespace arvelo::host
