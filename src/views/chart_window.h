#pragma once

#include "ui/mem_table.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QChart;
class QChartView;
class QBarSeries;
class QBarCategoryAxis;
class QValueAxis;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

namespace arvelo::app {
class THlavniData;
}

namespace arvelo::views {

// The chart "Graf": the groups' cost and revenue turnovers and results as
// bars, a page of groups at a time. mtData is its copy of mtSkupiny with
// Zobrazovat (the group is shown).
class TfrmGraf final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraf(app::THlavniData& data, QWidget* parent = nullptr);
    ~TfrmGraf() override;

    ui::TMemTable mtData;

    // Copies mtSkupiny into mtData (every group shown, "[ostatní]" for the
    // group without a code) without moving mtSkupiny, and sets the controls
    // from the options.
    void Naplnit();
    // Stores the four check boxes and the page size into the options.
    void UlozitVolby();

    // Series shown, legend, page size, then the page's bars and the paging
    // buttons.
    void PouzitNastaveni();
    void PredchoziStrana();
    void DalsiStrana();
    int Strana() const { return m_strana; }
    int PocetStran() const;
    // The group selection; closing it shows only the ticked groups.
    void VyberSkupin();
    void Tisk();
    void DoSchranky();

    // The value marks of the page's bars, as shown ("9 974,81").
    QStringList Znacky() const;

    // The chart as drawn, on a white background.
    QImage Obrazek() const;

    QChart* Graf() const { return m_graf; }
    // The page's bars: nullptr when no series is ticked or no group listed.
    QBarSeries* Sloupce() const { return m_sloupce; }

protected:
    void changeEvent(QEvent* event) override;
    // The wheel moves the chart up and down (no zoom, no sideways panning).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TZnacka {
        QGraphicsRectItem* ramecek;
        QGraphicsSimpleTextItem* popis;
        int sada;
        int kategorie;
        double hodnota;
    };

    void nakreslitStranu();
    void pridatZnacku(const QString& text, const QColor& pozadi, const QColor& barvaTextu, int sada,
                      int kategorie, double hodnota);
    void umistitZnacky();
    void aktualizovatTlacitka();

    app::THlavniData& m_data;
    int m_strana = 1;
    bool m_zaneprazdneno = false;

    QPushButton* m_btnZavrit;
    QPushButton* m_btnTisk;
    QPushButton* m_btnDoSchranky;
    QSpinBox* m_seMaxPocet;
    QPushButton* m_btnPredchozi;
    QPushButton* m_btnDalsi;
    QChartView* m_pohled;
    QChart* m_graf;
    QBarSeries* m_sloupce = nullptr;
    std::vector<TZnacka> m_znacky;
    QBarCategoryAxis* m_osaX;
    QValueAxis* m_osaY;
    QCheckBox* m_chckNaklady;
    QCheckBox* m_chckVynosy;
    QCheckBox* m_chckHospVysl;
    QCheckBox* m_chckLegenda;
};

// "Výběr skupin": a card per record of mtData with "zobrazovat v grafu".
class TfrmVyberGrafSkupin final : public QDialog {
    Q_OBJECT
public:
    TfrmVyberGrafSkupin(ui::TMemTable& data, QWidget* parent = nullptr);
};

// Opens the chart over mtSkupiny (the result window's "Graf") and keeps its
// settings in the options when it closes.
void ZobrazitGraf(app::THlavniData& data);

} // namespace arvelo::views
