#pragma once

#include "report/designer/navrh.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace arvelo::report {

class TSestavaTyp;

// "Nastavení parametrů sestavy": the report's options, grid and fixed sections. This designer
// has the pages "Sestava", "Rastr" and "Oddíly"; paper and groups are not built yet.
class TSestDlg : public QDialog {
public:
    enum class TStranka { Sestava, Rastr, Oddily };

    // With a page given only that page is shown (a double-click in a section: "Oddíly").
    TSestDlg(const TSestavaTyp& sestava, const QString& soubor, const TRastr& rastr,
             std::optional<TStranka> jenStranka = std::nullopt, QWidget* parent = nullptr);

    // Writes the pages into the report (description, copies, pages, records, the template's
    // grid, sections and page-break flags); a height that is not a number keeps the old one.
    void Pouzij(TSestavaTyp& sestava) const;
    // The designer's grid as the "Rastr" page sets it.
    TRastr Rastr() const;

    QTabWidget* pcStranky = nullptr;
    // Sestava
    QLabel* lblSoubor = nullptr;
    QLineEdit* edtPopis = nullptr;
    QSpinBox* edtKopie = nullptr;
    QSpinBox* edtOdStranky = nullptr;
    QSpinBox* edtDoStranky = nullptr;
    QSpinBox* edtMaxZaznamu = nullptr;
    // Rastr
    QRadioButton* rbGraficky = nullptr;
    QRadioButton* rbZnakovy = nullptr;
    QCheckBox* chckZobrazovat = nullptr;
    QCheckBox* chckZarovnavat = nullptr;
    QLineEdit* edtRastrX = nullptr;
    QLineEdit* edtRastrY = nullptr;
    QComboBox* cbxRoztec = nullptr;
    QComboBox* cbxRadkovani = nullptr;
    // Oddíly: Z, H, T, K, P
    std::array<QCheckBox*, 5> chckViditelny{};
    std::array<QLineEdit*, 5> edtVyska{};
    QCheckBox* chckTeloNaNovou = nullptr;
    QCheckBox* chckPoZacatku = nullptr;
    QCheckBox* chckPredKoncem = nullptr;
    QCheckBox* chckBezHlavy = nullptr;
    QCheckBox* chckBezPaty = nullptr;
    QCheckBox* chckKonecKPate = nullptr;
    QPushButton* btnKonec = nullptr;
    QPushButton* btnStorno = nullptr;

private:
    void ZmenaTypu();
};

} // namespace arvelo::report
