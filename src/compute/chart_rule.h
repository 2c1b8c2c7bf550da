#pragma once

#include "compute/run_settings.h"

#include <QSet>
#include <QString>

namespace arvelo::compute {

// What a run does with one account of a year's chart of accounts.
enum class TPrijetiUctu {
    Prijat,    // its journal lines are read
    Vynechan,  // left out by a filter, its kind or a tax switch
    Opakovany, // listed again in the same chart: read once only
    BezTypu,   // neither a cost nor a revenue account: a data problem
};

// The rule that picks the accounts of one year's chart. The computation and
// the movements both use it, so that the movements behind a line are read from
// exactly the accounts whose turnovers the line holds.
class TVyberUctu {
public:
    explicit TVyberUctu(const TNastaveniBehu& nastaveni) : m_n(nastaveni) {}

    // Called for the chart's records in their stored order; a new year starts
    // with a new object.
    TPrijetiUctu posoudit(const QString& ucet, int druhUctu, int typ, int podTyp);

private:
    const TNastaveniBehu& m_n;
    QSet<QString> m_videne; // case-folded: the chart's index ignores case
};

} // namespace arvelo::compute
