#pragma once

#include "io/safe_file.h"
#include "report/model/sest_typy.h"

#include <QIODevice>
#include <QString>

namespace arvelo::report::writers {

// Writes one output file through the safe-write helper: zapis fills the device; the file
// replaces the old one only when zapis succeeded and every write reached the disk.
template <class Zapis> TSestError ZapisSoubor(const QString& soubor, Zapis&& zapis) {
    io::SafeFile f(soubor);
    if (!f.open())
        return TSestError::seWriteOutput;
    const TSestError r = zapis(*f.device());
    if (r != TSestError::seOK)
        return r;
    return f.commit() ? TSestError::seOK : TSestError::seWriteOutput;
}

} // namespace arvelo::report::writers
