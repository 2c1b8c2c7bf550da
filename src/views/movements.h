#pragma once

#include "compute/run_settings.h"
#include "host/currency.h"

#include <QString>

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::views {

// The debit and credit totals of the movements behind a report line.
struct TSouctyPohybu {
    Currency md;
    Currency d;
};

// The account mask of a report line's account: "518xxx" gives "518*",
// "5xxxxx" "5*", "xxxxxx" and an empty account nothing, a full account itself.
QString MaskaUctu(const QString& ucet);

// Reads the journal lines behind one report line into mtDenik: the lines on
// the line's accounts in every year of the run, through the journal's account
// indexes, passing the group test and the filters exactly as the computation
// applied them, so that the totals equal the line's turnovers on each side.
// A line reached through two of the accounts is listed once (per year) and
// counts on every side it was reached through.
class TNacitaniPohybu {
public:
    TNacitaniPohybu(app::THlavniData& data, compute::TNastaveniBehu nastaveni);

    // skupina: the group's key; ucet: the report line's Ucet (an account, a
    // subtotal key, "xxxxxx" or empty); typUctu: 1 costs, 2 revenues, 3 the
    // result. Shows the working notice with "Přerušit" while it reads. False,
    // with the message shown, when a table could not be used, and silently
    // when interrupted; mtDenik is then incomplete and must not be shown.
    bool Nacist(const QString& skupina, const QString& ucet, int typUctu);

    const TSouctyPohybu& Soucty() const { return m_soucty; }

private:
    struct TBeh;
    bool nacist(const QString& skupina, const QString& ucet, int typUctu);

    app::THlavniData& m_data;
    compute::TNastaveniBehu m_n;
    TSouctyPohybu m_soucty;
};

} // namespace arvelo::views
