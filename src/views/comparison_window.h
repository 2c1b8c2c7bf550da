#pragma once

#include "views/comparison.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TGridSPatickou;
class TMemTableModel;
} // namespace arvelo::ui

namespace arvelo::views {

class TDalsiPohledy;

// The comparison "Porovnání" over mtPorovSkupiny: one report line across the
// groups with ranks, the highest, the lowest and the average; print and
// export as job 4.
class TfrmPorovnani final : public QDialog {
    Q_OBJECT
public:
    TfrmPorovnani(app::THlavniData& data, TDalsiPohledy& pohledy, const TPorovnavanyRadek& radek,
                  const TTextyPorovnani& texty, QWidget* parent = nullptr);
    ~TfrmPorovnani() override;

    // Ranks, footer and statistics over the listed rows; the current row stays.
    void Statistika();
    // "jen nenulové": the rows with a non-zero amount only.
    void JenNenulove(bool zapnuto);
    // "najít" of the highest (or the lowest) row.
    void Najit(bool nejvyssi);
    // Makes the row of a group code current; false when it is not listed.
    bool NastavitSkupinu(const QString& zkratka);
    void Tisk();
    void Export();
    void DetailUctu();

    const TStatistikaPorovnani& PosledniStatistika() const { return m_statistika; }
    ui::TGridSPatickou* Mrizka() const { return m_mrizka; }

protected:
    void changeEvent(QEvent* event) override;

private:
    app::THlavniData& m_data;
    TDalsiPohledy& m_pohledy;
    TPorovnavanyRadek m_radek;
    TStatistikaPorovnani m_statistika;

    QPushButton* m_btnZavrit;
    QPushButton* m_btnTisk;
    QPushButton* m_btnExcel;
    QCheckBox* m_chckJenNenulove;
    QPushButton* m_btnDetailUctu;
    QLabel* m_lblTitulek;
    QLabel* m_lblLegenda;
    ui::TGridSPatickou* m_mrizka;
    ui::TMemTableModel* m_model;
    QLabel* m_lblNejvyssiZkratka;
    QLabel* m_lblNejvyssiCastka;
    QLabel* m_lblNejnizsiZkratka;
    QLabel* m_lblNejnizsiCastka;
    QLabel* m_lblPrumerCastka;
};

} // namespace arvelo::views
