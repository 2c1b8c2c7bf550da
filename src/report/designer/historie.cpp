/*
 * Provides the labels of the designer's changes and its undo list. TListVariant keeps a vector of
 * label and snapshot pairs plus the index of the entry shown. Recording drops every entry after
 * the current one and, when the list is full, the oldest one too. Zpet and Znovu only move the
 * index. The caller fills the new entry's snapshot after Zaznamenej.
 */
#include "report/designer/historie.h"

#include <algorithm>

namespace arvelo::report {

QString PopisZmeny(TZmena zmena) {
    static const char* const kPopisy[] = {
        "vložení prvku",      "změna písma",     "zrušení prvku",  "nastavení oddílů a skupin",
        "změna výšky oddílu", "změna textu",     "posun prvku",    "změna zarovnávání",
        "oprava funkce",      "přidání funkce",  "zrušení funkce", "vystřižení do úschovy",
        "vložení z úschovy",  "nastavení prvku", "změna detailu",
    };
    // Codes start at 1, so code 1 reads kPopisy[0], "vložení prvku". Codes outside 1-15 give an
    // empty label.
    const int i = static_cast<int>(zmena) - 1;
    if (i < 0 || i >= static_cast<int>(std::size(kPopisy)))
        return QString();
    return QString::fromUtf8(kPopisy[i]);
}

TListVariant::TListVariant(int kapacita) : kapacita_(std::max(1, kapacita)) {
    Zacni(TPredloha());
}

void TListVariant::Zacni(const TPredloha& zaklad) {
    polozky_.clear();
    polozky_.push_back({QStringLiteral("Základní varianta"), zaklad});
    aktualni_ = 0;
}

void TListVariant::Zaznamenej(const QString& popis) {
    polozky_.erase(polozky_.begin() + aktualni_ + 1, polozky_.end());
    // At capacity 10, with ten entries and the current one at 9, the oldest entry goes and the
    // current index drops to 8. The push then leaves ten entries with the current one at 9.
    if (aktualni_ >= kapacita_ - 1 && !polozky_.empty()) {
        polozky_.erase(polozky_.begin());
        --aktualni_;
    }
    polozky_.push_back({popis, TPredloha()});
    aktualni_ = Pocet() - 1;
}

bool TListVariant::Zpet() {
    if (!LzeZpet())
        return false;
    --aktualni_;
    return true;
}

bool TListVariant::Znovu() {
    if (!LzeZnovu())
        return false;
    ++aktualni_;
    return true;
}

QString TListVariant::NapovedaZpet() const {
    if (!LzeZpet())
        return QStringLiteral("Zrušit změny");
    return QStringLiteral("Zrušit ") + Popis(aktualni_);
}

QString TListVariant::NapovedaZnovu() const {
    if (!LzeZnovu())
        return QStringLiteral("Znovu změny");
    return QStringLiteral("Znovu ") + Popis(aktualni_ + 1);
}

void TListVariant::Prorezat() {
    // The current entry is moved out before clear, so its snapshot survives as the only entry.
    TVarianta zustava = std::move(polozky_.at(static_cast<std::size_t>(aktualni_)));
    polozky_.clear();
    polozky_.push_back(std::move(zustava));
    aktualni_ = 0;
}

void TListVariant::NastavKapacitu(int kapacita) {
    kapacita_ = std::max(1, kapacita);
    while (Pocet() > kapacita_ && aktualni_ > 0) {
        polozky_.erase(polozky_.begin());
        --aktualni_;
    }
    // This runs only when the current entry is the oldest. It then trims entries from the newest
    // end.
    while (Pocet() > kapacita_ && aktualni_ + 1 < Pocet())
        polozky_.pop_back();
}

} // namespace arvelo::report
