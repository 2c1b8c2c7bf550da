#pragma once

#include <QCollator>
#include <QStringView>

namespace arvelo::ui {

// The order in which a Czech reader expects text that is shown or printed:
// Č after C, CH after H, Ř after R, Š after S, accents only where the letters
// are otherwise equal, letter case ignored, and runs of digits by their value
// (company numbers held as text, "ZAK2" before "ZAK10"). One comparison for the
// grids, the pick lists, print and the batch mode; host keys, seeks and the
// hashed finds keep the host's own comparison.
class TCeskeRazeni {
public:
    TCeskeRazeni();
    // <0, 0, >0. Texts that differ only in letter case compare equal.
    int compare(QStringView a, QStringView b) const;
    bool operator()(QStringView a, QStringView b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};

} // namespace arvelo::ui
