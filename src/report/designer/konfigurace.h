#pragma once

#include "report/designer/nastaveni_editoru.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace arvelo::report {

// The 16 colour names of the designer's lists, in palette order.
const QStringList& NazvyBarev();
// The charset names of the designer's lists ("západní" … "default"), in the order of
// kZnakoveSady.
const QStringList& NazvySkriptu();

// "Prostředí editoru sestav": the designer's options and the defaults of new elements.
class TSestKonfigDlg : public QDialog {
public:
    // spustOkno runs the font dialog (the engine's window seam).
    TSestKonfigDlg(const TNastaveniEditoru& nastaveni, std::function<bool(QDialog&)> spustOkno,
                   QWidget* parent = nullptr);

    // "&Tiskárna..": the printer setup the designer supplies (off without one).
    void NastavTiskarnu(std::function<void()> tiskarna);

    // The values as the dialog shows them.
    TNastaveniEditoru Nastaveni() const;

    QTabWidget* pcStranky = nullptr;
    QSpinBox* edtRastrX = nullptr;
    QSpinBox* edtRastrY = nullptr;
    QCheckBox* chckRastrZobrazovat = nullptr;
    QCheckBox* chckRastrZarovnavat = nullptr;
    QCheckBox* chckMazaniJedne = nullptr;
    QCheckBox* chckMazaniVice = nullptr;
    QCheckBox* chckPosunMimo = nullptr;
    QSpinBox* edtPocetUndo = nullptr;
    QCheckBox* chckUndoSave = nullptr;
    QCheckBox* chckShowTree = nullptr;
    QCheckBox* chckSledPodle = nullptr;
    QCheckBox* chckPopisyPol = nullptr;
    QCheckBox* chckPismaAbec = nullptr;
    QSpinBox* edtImplSirka = nullptr;
    QSpinBox* edtImplVyska = nullptr;
    QComboBox* cbxImplZarovnani = nullptr;
    QComboBox* cbxImplZarovnaniCi = nullptr;
    QComboBox* cbxImplBarvaFontu = nullptr;
    QComboBox* cbxImplSkriptFontu = nullptr;
    QPushButton* btnPismo = nullptr;
    QLabel* lblVzorek = nullptr;
    QPushButton* btnTiskarna = nullptr;
    QPushButton* btnKonec = nullptr;
    QPushButton* btnStorno = nullptr;

private:
    void ZvolPismo();
    void UkazVzorek();

    TNastaveniEditoru n_;
    std::function<bool(QDialog&)> spustOkno_;
};

} // namespace arvelo::report
