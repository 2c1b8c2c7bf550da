#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TGridSPatickou;
class TMemTable;
class TMemTableModel;
} // namespace arvelo::ui

namespace arvelo::views {

class TDalsiPohledy;
struct TDetailSkupiny;

// The entries of "Třídit dle sloupce": 0 "nesetříděno" (the order of filling),
// 1 "Zkratka" ... 6 "Marže v %".
inline constexpr int kPocetTrideni = 7;
QString TextTrideni(int index);
// The field sorted by an entry; empty for "nesetříděno" and out of range.
QString PoleTrideni(int index);

// Fills mtTabulkaData with one row per group of mtSkupiny, in the groups'
// order, the group without a code as "[ostatní]". mtSkupiny's current group
// and its grids stay as they were.
void NaplnitTabulkuSkupin(app::THlavniData& data);
// Sorts the group table by an entry of the sort choice, always descending;
// "nesetříděno" returns to the order of filling. False (order unchanged) for
// an index outside 0-6.
bool SetriditTabulkuSkupin(ui::TMemTable& tabulka, int index);
// The row of the table as the group detail takes it, with the report totals.
TDetailSkupiny DetailRadkuTabulky(const app::THlavniData& data);

// "Tabulka": every group side by side with its turnovers, result and margin,
// sortable, the report totals in the footer, printed and exported as job 3.
class TfrmTabulka final : public QDialog {
    Q_OBJECT
public:
    // rozdelena: the report is split (the detail button is offered);
    // nadpisSkupin: the heading of the result window's group column.
    TfrmTabulka(app::THlavniData& data, TDalsiPohledy& pohledy, bool rozdelena,
                const QString& nadpisSkupin, QWidget* parent = nullptr);
    ~TfrmTabulka() override;

    // The footer totals, the stored sort choice, the first row current.
    void Pripravit();

    // A sort entry chosen (nothing while busy).
    void Tridit(int index);
    int IndexTrideni() const;
    void Tisk();
    void Export();
    void Detail();

    ui::TGridSPatickou* Mrizka() const { return m_mrizka; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void nastavitTrideni(int index);

    app::THlavniData& m_data;
    TDalsiPohledy& m_pohledy;
    bool m_rozdelena;
    int m_index = 0;

    QPushButton* m_btnZavrit;
    QPushButton* m_btnTisk;
    QPushButton* m_btnExcel;
    QComboBox* m_cbxTrideni;
    QPushButton* m_btnDetail;
    ui::TGridSPatickou* m_mrizka;
    ui::TMemTableModel* m_model;
};

// Opening the table from the result window: busy flag and working notice
// while it is filled, then the window; afterwards the sort choice is kept in
// the options ("TabulkaIndexTrideni").
void OtevritTabulkuSkupin(app::THlavniData& data, TDalsiPohledy& pohledy, bool rozdelena,
                          const QString& nadpisSkupin);

} // namespace arvelo::views
