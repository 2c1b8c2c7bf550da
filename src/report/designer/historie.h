#pragma once

#include "report/model/sest_typy.h"

#include <QString>
#include <vector>

namespace arvelo::report {

// The labels of the designer's changes, in the order of their codes 1-15.
enum class TZmena : int {
    VlozeniPrvku = 1,
    ZmenaPisma,
    ZruseniPrvku,
    NastaveniOddilu,
    ZmenaVyskyOddilu,
    ZmenaTextu,
    PosunPrvku,
    ZmenaZarovnavani,
    OpravaFunkce,
    PridaniFunkce,
    ZruseniFunkce,
    VystrizeniDoUschovy,
    VlozeniZUschovy,
    NastaveniPrvku,
    ZmenaDetailu,
};

QString PopisZmeny(TZmena zmena);

// The undo history of the designer: each entry is a label and a whole snapshot of the template
// lines; the current index points at the snapshot shown.
class TListVariant {
public:
    explicit TListVariant(int kapacita = 10);

    // One entry "Základní varianta" holding the template as loaded.
    void Zacni(const TPredloha& zaklad);

    // A new entry after the current one: the entries after it go, and when the list is full the
    // oldest goes too. The snapshot is filled in by the caller through AktualniSnimek().
    void Zaznamenej(const QString& popis);

    bool LzeZpet() const { return aktualni_ > 0; }
    bool LzeZnovu() const { return aktualni_ + 1 < Pocet(); }
    // Moves back or forward by one; false when no step is possible.
    bool Zpet();
    bool Znovu();

    // "Zrušit <label>" / "Zrušit změny", "Znovu <label>" / "Znovu změny".
    QString NapovedaZpet() const;
    QString NapovedaZnovu() const;

    // Keeps only the current entry, which becomes entry 0.
    void Prorezat();

    // Values of 0 or less become 1. The oldest entries go first while the current one is not
    // the oldest, then the newest after the current one.
    void NastavKapacitu(int kapacita);
    int Kapacita() const { return kapacita_; }

    int Pocet() const { return static_cast<int>(polozky_.size()); }
    int Aktualni() const { return aktualni_; }
    const QString& Popis(int i) const { return polozky_.at(static_cast<std::size_t>(i)).popis; }
    const TPredloha& Snimek(int i) const { return polozky_.at(static_cast<std::size_t>(i)).snimek; }
    TPredloha& AktualniSnimek() { return polozky_.at(static_cast<std::size_t>(aktualni_)).snimek; }
    const TPredloha& AktualniSnimek() const {
        return polozky_.at(static_cast<std::size_t>(aktualni_)).snimek;
    }

private:
    struct TVarianta {
        QString popis;
        TPredloha snimek;
    };
    std::vector<TVarianta> polozky_;
    int aktualni_ = 0;
    int kapacita_ = 10;
};

} // namespace arvelo::report
