#pragma once

#include "app/prompts.h"
#include "host/host_table.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace arvelo::compute {

// Looks up the positions of the fields a walk reads; a table without one of
// them is reported by name and the walk does not start.
inline bool NajitPole(app::Prompts& vyzvy, host::TBFTable& t,
                      std::initializer_list<std::pair<int*, const char16_t*>> seznam) {
    for (const auto& [cil, nazev] : seznam) {
        *cil = t.FieldIndex(QString::fromUtf16(nazev));
        if (*cil < 0) {
            app::showError(vyzvy, QStringLiteral("Tabulka %1.DAT nemá pole %2")
                                      .arg(t.Path(), QString::fromUtf16(nazev)));
            return false;
        }
    }
    return true;
}

} // namespace arvelo::compute
