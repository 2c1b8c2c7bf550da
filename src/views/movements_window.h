#pragma once

#include "views/movements.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace arvelo::app {
class THlavniData;
}
namespace arvelo::ui {
class TGridSPatickou;
class TMemTableModel;
} // namespace arvelo::ui

namespace arvelo::views {

class TDalsiPohledy;

// The column layout file of the movements grid: "GP" + configuration name +
// agenda extension + ".dat" in the settings folder.
QString SouborRozlozeni(const app::THlavniData& data);

// The movements window "Pohyby" over mtDenik: the lines with their debit and
// credit totals, sorting by a column title, the quick search, print and
// export (job 2), the source document and the account cards of a line.
class TfrmPohyby final : public QDialog {
    Q_OBJECT
public:
    // The source document view of a journal line (year folder number, source
    // register, record number in it).
    using TNahledZdroje =
        std::function<void(const QString& rokCislo, const QString& zdroj, qint64 zRadek)>;

    TfrmPohyby(app::THlavniData& data, TDalsiPohledy& pohledy, QWidget* parent = nullptr);
    ~TfrmPohyby() override;

    void NastavitNahledZdroje(TNahledZdroje nahled) { m_nahled = std::move(nahled); }

    // Heading, footer totals, the saved layout, the sort of "LastIndexPohyby",
    // the first line current, the buttons enabled when there are lines.
    void Pripravit(const QString& nadpis, const TSouctyPohybu& soucty);
    // Writes the grid's present column layout over the layout file.
    bool UlozitRozlozeni();

    // Sorting by a column title (by the column's field name).
    void SetriditDle(const QString& pole);
    QString PoleRazeni() const { return m_poleRazeni; }

    void Tisk();
    void Export();
    void NahledNaZdroj();
    void DetailUctu(bool md);

    ui::TGridSPatickou* Mrizka() const { return m_mrizka; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void nacistRozlozeni();
    int sloupecPole(const QString& pole) const;
    void otevritHledani(const QString& text);
    void zavritHledani();
    void hledat(const QString& text);
    void kurzorZa(int sloupec);

    app::THlavniData& m_data;
    TDalsiPohledy& m_pohledy;
    TNahledZdroje m_nahled;
    QString m_poleRazeni;

    QPushButton* m_btnZavrit;
    QPushButton* m_btnTisk;
    QPushButton* m_btnExcel;
    QPushButton* m_btnNahled;
    QPushButton* m_btnDetailMD;
    QPushButton* m_btnDetailD;
    QLabel* m_lblNadpis;
    QWidget* m_panHledat;
    QLineEdit* m_edtHledat;
    QLabel* m_lblHledat;
    ui::TGridSPatickou* m_mrizka;
    ui::TMemTableModel* m_model;
};

} // namespace arvelo::views
