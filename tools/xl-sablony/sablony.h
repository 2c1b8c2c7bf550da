#pragma once

#include "xl-sablony/xlsx_builder.h"

#include <QString>
#include <utility>
#include <vector>

namespace arvelo::nastroje {

// The program's four conversion templates: file name (without ".XL") and content.
std::vector<std::pair<QString, TSesitSablony>> SablonyProgramu();

// Writes them into a folder as NAME.XL; throws ui::TChybaPrevodu on failure.
void ZapsatSablonyProgramu(const QString& slozka);

} // namespace arvelo::nastroje
