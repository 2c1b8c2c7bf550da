#pragma once

#include "compute/run_settings.h"

#include <QString>

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::app::batch {

struct TDavka;

// "--tabulka [--tridit 0-6]": the group table (print job 3) instead of the
// statement, sorted by an entry of "Třídit dle sloupce" (always descending;
// 0, the default, keeps the groups' own order).
struct TTabulkaDavky {
    int trideni = 0;
};

// The sort entry from its number 0-6; -1 otherwise.
int TrideniZTextu(const QString& text);

// Fills and sorts the group table after a successful run and writes it as
// text, CSV or JSON, through its print template or its conversion template;
// returns the exit status.
int VystupTabulky(THlavniData& data, const TDavka& davka, const compute::TNastaveniBehu& n);

} // namespace arvelo::app::batch
