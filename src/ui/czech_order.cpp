/*
 * Sets up one Czech collator that ignores letter case, compares digit runs by their value and
 * keeps punctuation significant.
 */
#include "ui/czech_order.h"

#include <QLocale>

namespace arvelo::ui {

TCeskeRazeni::TCeskeRazeni() : m_collator(QLocale(QLocale::Czech, QLocale::Czechia)) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
    m_collator.setIgnorePunctuation(false);
}

int TCeskeRazeni::compare(QStringView a, QStringView b) const {
    return m_collator.compare(a, b);
}

} // namespace arvelo::ui
