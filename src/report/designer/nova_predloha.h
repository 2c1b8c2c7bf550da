#pragma once

#include "report/designer/nastaveni_editoru.h"
#include "report/model/sest_typy.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace arvelo::report {

class TSestavaTyp;
class TSestDialogy;

// What the new-template wizard generates from.
struct TNavrhPredlohy {
    QList<int> polozky;        // selected fields, in order
    bool radkovy = false;      // row style (one field per line) instead of columns
    bool popisy = true;        // "Popisy položek"
    bool popisyTextem = false; // labels as fixed texts
    bool podleNazvu = false;   // fields referred to by name
};

// The template lines of a first layout for a main report: title, print date, the fields in
// columns (wrapping onto further rows) or one per line, the page number. W is the printable
// width, the defaults (font, size, height) come from the editor settings.
TPredloha NavrhniPredlohu(const TSestavaTyp& sestava, const TNastaveniEditoru& nastaveni,
                          const TNavrhPredlohy& navrh);

// "Návrh nové předlohy".
class TDlgNovaSestava : public QDialog {
public:
    enum class TVysledek { Navrhnout, Rucne, Storno };

    TDlgNovaSestava(const TSestavaTyp& sestava, const TNastaveniEditoru& nastaveni,
                    TSestDialogy* dialogy, QWidget* parent = nullptr);

    TVysledek Vysledek() const { return vysledek_; }
    TNavrhPredlohy Navrh() const;
    // The generated lines after "&Navrhnout".
    const TPredloha& Predloha() const { return predloha_; }

    QListWidget* lbDostupne = nullptr;
    QListWidget* lbVybrane = nullptr;
    QPushButton* btnPridat = nullptr;
    QPushButton* btnPridatVse = nullptr;
    QPushButton* btnOdebrat = nullptr;
    QPushButton* btnOdebratVse = nullptr;
    QRadioButton* rbSloupce = nullptr;
    QRadioButton* rbRadky = nullptr;
    QCheckBox* chckPopisy = nullptr;
    QCheckBox* chckPopisyTextem = nullptr;
    QCheckBox* chckPodleNazvu = nullptr;
    QPushButton* btnNavrhnout = nullptr;
    QPushButton* btnRucne = nullptr;
    QPushButton* btnStorno = nullptr;

private:
    void Presun(QListWidget* z, QListWidget* kam, bool vse);
    void Navrhnout();

    const TSestavaTyp& sestava_;
    TNastaveniEditoru nastaveni_;
    TSestDialogy* dialogy_;
    TVysledek vysledek_ = TVysledek::Storno;
    TPredloha predloha_;
};

} // namespace arvelo::report
