#pragma once

#include "compute/run_settings.h"
#include "views/comparison.h"

#include <QString>
#include <optional>

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::app::batch {

// "--porovnani RADEK [--typ naklady|vynosy]": one statement line across the
// groups (job 4), after a successful run.
struct TPorovnaniDavky {
    QString radek;   // an account, a subtotal key (518xxx), "xxxxxx" or "vysledek"
    int typUctu = 0; // 1 costs, 2 revenues; needed with "xxxxxx"
};

enum class FormatPorovnani { Text, Csv, Json };

// Fills mtPorovSkupiny (ranked), PorovnaniText and the window's texts for the
// line; false with the reason in *chyba when the line cannot be compared.
bool PripravitPorovnani(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                        const TPorovnaniDavky& volby, views::TTextyPorovnani* texty,
                        QString* chyba);

// The prepared comparison as text, CSV or JSON: the rows with their rank, the
// highest, the lowest, the sum and the average.
QString VypisPorovnani(THlavniData& data, const views::TTextyPorovnani& texty,
                       FormatPorovnani format);

} // namespace arvelo::app::batch
