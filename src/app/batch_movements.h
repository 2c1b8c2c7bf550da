#pragma once

#include "compute/run_settings.h"

#include <QString>
#include <optional>

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::app::batch {

// "--pohyby UCET [--skupina KLIC] [--typ naklady|vynosy]": the movements
// behind one statement line of one group, after a successful run.
struct TPohybyDavky {
    QString ucet;                   // an account, a subtotal key, "xxxxxx" or "vysledek"
    std::optional<QString> skupina; // the group's key; may be left out with one group
    int typUctu = 0;                // 1 costs, 2 revenues; 0: taken from the line's accounts
};

// "naklady" 1, "vynosy" 2, anything else 0.
int TypZTextu(const QString& text);

enum class FormatPohybu { Text, Csv, Json };

// Loads the movements and gives them as text, CSV or JSON with the line's
// totals; nothing, with the reason in *chyba, when the line does not exist or
// cannot be told apart, or when loading failed (message shown).
std::optional<QString> VypisPohybu(THlavniData& data, const compute::TNastaveniBehu& nastaveni,
                                   const TPohybyDavky& volby, FormatPohybu format, QString* chyba);

} // namespace arvelo::app::batch
