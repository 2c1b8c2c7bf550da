#pragma once

#include "report/model/prvek.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QPushButton;

namespace arvelo::report {

class TSestavaTyp;

// "Nastavení vlastností prvku": every property of one text element (kinds 1-6) on two pages;
// with jenPismo (a multi-selection) only the font page. A bar code has the one page "Čárový
// kód" instead.
class TDlgKonfPrvku : public QDialog {
public:
    TDlgKonfPrvku(const TKolbraReportElement& prvek, const TSestavaTyp& sestava, bool jenPismo,
                  QWidget* parent = nullptr);

    // Writes the dialog's values into an element: the font always, the rest unless jenPismo.
    // A number that cannot be read keeps the element's value.
    void Pouzij(TKolbraReportElement& prvek) const;
    bool JenPismo() const { return jenPismo_; }
    // "Funkce ..." of a function element: the designer edits the function chosen in the source
    // list (its own dialog, recorded there); the list shows the names afterwards.
    void NastavUpravuFunkce(std::function<void(int)> uprava) { upravaFunkce_ = std::move(uprava); }

    QTabWidget* pcStranky = nullptr;
    // "Základní vlastnosti"
    QLineEdit* edtLevy = nullptr;
    QLineEdit* edtHorni = nullptr;
    QLineEdit* edtSirka = nullptr;
    QLineEdit* edtVyska = nullptr;
    QComboBox* cbxZarovnani = nullptr;
    QSpinBox* edtRoztec = nullptr;
    QSpinBox* edtSklon = nullptr;
    QLabel* lblTypPrvku = nullptr;
    QRadioButton* rbPoradi = nullptr;
    QRadioButton* rbNazev = nullptr;
    QComboBox* cbxZdroj = nullptr;
    QCheckBox* chckViceradkovy = nullptr;
    QCheckBox* chckPromennaVyska = nullptr;
    QCheckBox* chckDoBloku = nullptr;
    QCheckBox* chckRtf = nullptr;
    QCheckBox* chckPodleOkna = nullptr;
    QCheckBox* chckZachovatPomer = nullptr;
    QPushButton* btnFunkce = nullptr;
    QCheckBox* chckRamLevy = nullptr;
    QCheckBox* chckRamHorni = nullptr;
    QCheckBox* chckRamPravy = nullptr;
    QCheckBox* chckRamDolni = nullptr;
    // "Písmo prvku"
    QFontComboBox* cbxTypPisma = nullptr;
    QSpinBox* edtVelikost = nullptr;
    QComboBox* cbxBarva = nullptr;
    QComboBox* cbxSkript = nullptr;
    QCheckBox* chckTucne = nullptr;
    QCheckBox* chckKurziva = nullptr;
    QCheckBox* chckPodtrzeni = nullptr;
    QCheckBox* chckPreskrtnuti = nullptr;
    QLabel* lblVzorek = nullptr;
    // "Čárový kód" (the position edits above move onto it)
    QComboBox* cbxTypKodu = nullptr;
    QComboBox* cbxZvetseni = nullptr;
    QCheckBox* chckKontrolniSoucet = nullptr;
    QLineEdit* edtVyrazKodu = nullptr;
    QCheckBox* chckTisknoutText = nullptr;
    QSpinBox* edtUhel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnStorno = nullptr;

private:
    void UkazVzorek();
    void UpravFunkci();
    void StrankaKodu(const TKolbraReportElement& e);

    int Styl() const;

    // What the font page showed at first: only what the user changed is applied, so that a
    // font the system substitutes (Arial shown as Liberation Sans) keeps its template name and
    // the other elements of a multi-selection keep their own values.
    QString puvodniRodina_;
    TPismoPrvku puvodniPismo_;
    const TKolbraReportElement& prvek_;
    const TSestavaTyp& sestava_;
    bool jenPismo_;
    std::function<void(int)> upravaFunkce_;
};

} // namespace arvelo::report
