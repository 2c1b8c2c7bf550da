/*
 * Shows each group's cost turnover, revenue turnover and result as grouped bars, one page of
 * groups at a time, with an upright value mark on each bar. TfrmGraf keeps its own table, mtData:
 * Naplnit copies the visible records of mtSkupiny into it with an extra Zobrazovat field,
 * TfrmVyberGrafSkupin writes that field group by group, and VyberSkupin then filters on it.
 * PouzitNastaveni and the paging slots keep m_strana in range and call nakreslitStranu, which
 * rebuilds the series and the marks for that page. umistitZnacky moves the marks again whenever
 * the plot area or the value range changes. ZobrazitGraf fixes the call order: Naplnit,
 * PouzitNastaveni, the modal run, then UlozitVolby after closing.
 */
#include "views/chart_window.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/working_form.h"
#include "views/comparison.h"
#include "views/tool_bar_controls.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>

namespace arvelo::views {

namespace {

// One bar series: its legend title, the mtData field it reads, its bar colour and the colour of
// its marks' text.
struct TRada {
    const char16_t* titulek;
    const char16_t* pole;
    QColor barva;
    QColor text; // of the value marks, which sit on the series' colour
};
// The order matches the zobrazit array in nakreslitStranu: cost turnover, revenue turnover,
// result.
const TRada kRady[3] = {
    {u"Náklady (obrat)", u"NakladyOB", QColor(255, 164, 164), QColor(Qt::black)},
    {u"Výnosy (obrat)", u"VynosyOB", QColor(0, 223, 112), QColor(Qt::black)},
    {u"Hosp. výsledek", u"HospVysl", QColor(0, 0, 160), QColor(Qt::white)},
};
// The gap between a bar's end and its mark.
constexpr qreal kOdstupZnacky = 6;

// mtData gets mtSkupiny's fields in the same order plus Zobrazovat at the end, so Naplnit can copy
// by field index and put Zobrazovat at index fieldCount().
std::vector<ui::TMemField> poleDat(const ui::TMemTable& skupiny) {
    std::vector<ui::TMemField> pole = skupiny.fields();
    for (ui::TMemField& f : pole) {
        f.autoIncrement = false; // the copy keeps the groups' own IDs
    }
    pole.push_back({QStringLiteral("Zobrazovat"), host::FieldType::Boolean, 0});
    return pole;
}

} // namespace

TfrmGraf::TfrmGraf(app::THlavniData& data, QWidget* parent)
    : QDialog(parent), mtData(poleDat(data.mtSkupiny)), m_data(data) {
    setObjectName(QStringLiteral("frmGraf"));
    setWindowTitle(QStringLiteral("Graf"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* lista = new QWidget(this);
    auto* listaLayout = new QHBoxLayout(lista);
    listaLayout->setContentsMargins(4, 4, 4, 4);
    m_btnZavrit = tlacitkoListy(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít"), lista);
    m_btnTisk = tlacitkoListy(QStringLiteral("btnTisk"), QStringLiteral("Tisk"), lista);
    m_btnDoSchranky =
        tlacitkoListy(QStringLiteral("btnDoSchranky"), QStringLiteral("Do schránky"), lista);
    auto* lblMax = new QLabel(QStringLiteral("Max. počet skupin na straně"), lista);
    lblMax->setObjectName(QStringLiteral("lblMaxPocetSkupin"));
    m_seMaxPocet = new QSpinBox(lista);
    m_seMaxPocet->setObjectName(QStringLiteral("seMaxPocetSkupin"));
    // Naplnit clamps the stored option to this same range.
    m_seMaxPocet->setRange(1, 999999);
    m_btnPredchozi =
        tlacitkoListy(QStringLiteral("btnPredchozi"), QStringLiteral("<< Předchozí strana"), lista);
    m_btnDalsi =
        tlacitkoListy(QStringLiteral("btnDalsi"), QStringLiteral("Další strana >>"), lista);
    listaLayout->addWidget(m_btnZavrit);
    listaLayout->addWidget(m_btnTisk);
    listaLayout->addWidget(m_btnDoSchranky);
    listaLayout->addSpacing(16);
    listaLayout->addWidget(lblMax);
    listaLayout->addWidget(m_seMaxPocet);
    listaLayout->addSpacing(16);
    listaLayout->addWidget(m_btnPredchozi);
    listaLayout->addWidget(m_btnDalsi);
    listaLayout->addStretch(1);
    connect(m_btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnTisk, &QPushButton::clicked, this, &TfrmGraf::Tisk);
    connect(m_btnDoSchranky, &QPushButton::clicked, this, &TfrmGraf::DoSchranky);
    // A push button acts when the mouse is released over it.
    connect(m_btnPredchozi, &QPushButton::clicked, this, &TfrmGraf::PredchoziStrana);
    connect(m_btnDalsi, &QPushButton::clicked, this, &TfrmGraf::DalsiStrana);

    m_graf = new QChart();
    m_graf->setTitle(QStringLiteral("Výsledovka"));
    QFont titulek(QStringLiteral("Arial"));
    titulek.setPointSize(12);
    titulek.setBold(true);
    m_graf->setTitleFont(titulek);
    m_graf->setTitleBrush(Qt::black);
    m_graf->setBackgroundBrush(Qt::white);
    m_graf->setAnimationOptions(QChart::NoAnimation);
    // The chart formats its axis numbers with the application's locale.
    m_graf->setLocale(m_data.Formaty().locale());
    m_graf->setLocalizeNumbers(true);
    m_graf->legend()->setAlignment(Qt::AlignBottom);
    // The axes stay; each page gives them its groups and range.
    m_osaX = new QBarCategoryAxis();
    m_graf->addAxis(m_osaX, Qt::AlignBottom);
    m_osaY = new QValueAxis();
    m_osaY->setLabelFormat(QStringLiteral("%.0f"));
    m_graf->addAxis(m_osaY, Qt::AlignLeft);
    // Marks are placed in chart coordinates, so they are moved again whenever the plot area
    // changes, for example on resize.
    connect(m_graf, &QChart::plotAreaChanged, this, &TfrmGraf::umistitZnacky);
    m_pohled = new QChartView(m_graf, this);
    m_pohled->setObjectName(QStringLiteral("chGraf"));
    m_pohled->setRenderHint(QPainter::Antialiasing);
    m_pohled->setRubberBand(QChartView::NoRubberBand);
    m_pohled->setBackgroundBrush(Qt::white);
    // Wheel events on the viewport go through eventFilter.
    m_pohled->viewport()->installEventFilter(this);
    // A new value range, from paging or from wheel scrolling, moves the bars, so the marks are
    // moved after them.
    connect(m_osaY, &QValueAxis::rangeChanged, this, &TfrmGraf::umistitZnacky);

    auto* spodek = new QWidget(this);
    auto* spodekLayout = new QHBoxLayout(spodek);
    spodekLayout->setContentsMargins(6, 2, 6, 4);
    auto* lblZobrazovat = new QLabel(QStringLiteral("Zobrazovat"), spodek);
    lblZobrazovat->setObjectName(QStringLiteral("lblZobrazovat"));
    m_chckNaklady =
        zaskrtavatkoListy(QStringLiteral("chckNaklady"), QStringLiteral("Náklady (obrat)"), spodek);
    m_chckVynosy =
        zaskrtavatkoListy(QStringLiteral("chckVynosy"), QStringLiteral("Výnosy (obrat)"), spodek);
    m_chckHospVysl =
        zaskrtavatkoListy(QStringLiteral("chckHospVysl"), QStringLiteral("Hosp. výsledek"), spodek);
    m_chckLegenda =
        zaskrtavatkoListy(QStringLiteral("chckLegenda"), QStringLiteral("Legendu"), spodek);
    auto* lblVyber =
        new QLabel(QStringLiteral("Chcete-li v grafu zobrazovat pouze některé skupiny,"), spodek);
    lblVyber->setObjectName(QStringLiteral("lblVyberSkupin"));
    auto* lblKlepnete = new QLabel(
        QStringLiteral("<a href=\"#\" style=\"color:#0000ff\">klepněte zde</a>"), spodek);
    lblKlepnete->setObjectName(QStringLiteral("lblKlepneteZde"));
    lblKlepnete->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(lblKlepnete, &QLabel::linkActivated, this, &TfrmGraf::VyberSkupin);
    spodekLayout->addWidget(lblZobrazovat);
    for (QCheckBox* c : {m_chckNaklady, m_chckVynosy, m_chckHospVysl, m_chckLegenda}) {
        spodekLayout->addWidget(c);
        // Toggles are ignored while the form fills itself or the main data is busy, so setting the
        // boxes from the options does not redraw once per box; ZobrazitGraf draws once afterwards.
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!m_zaneprazdneno && !m_data.Zaneprazdneno) {
                PouzitNastaveni();
            }
        });
    }
    spodekLayout->addSpacing(24);
    spodekLayout->addWidget(lblVyber);
    spodekLayout->addWidget(lblKlepnete);
    spodekLayout->addStretch(1);
    // The page size follows the same busy rule as the check boxes.
    connect(m_seMaxPocet, &QSpinBox::valueChanged, this, [this] {
        if (!m_zaneprazdneno && !m_data.Zaneprazdneno) {
            PouzitNastaveni();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lista);
    layout->addWidget(m_pohled, 1);
    layout->addWidget(spodek);
    resize(1100, 650);
}

TfrmGraf::~TfrmGraf() = default;

void TfrmGraf::Naplnit() {
    // Set for the whole fill so the control signals below do not reach PouzitNastaveni.
    m_zaneprazdneno = true;
    const app::TVolby& v = m_data.Volby;
    m_chckNaklady->setChecked(v.GrafNaklady);
    m_chckVynosy->setChecked(v.GrafVynosy);
    m_chckHospVysl->setChecked(v.GrafHospVysl);
    m_chckLegenda->setChecked(v.GrafLegenda);
    // Keeps the stored option inside the spin box's range of 1 to 999999.
    m_seMaxPocet->setValue(std::clamp(v.GrafMaxPocetSkupin, 1, 999999));

    // The old copy, and any selection filter left by VyberSkupin, are dropped before the groups
    // are copied again.
    mtData.emptyTable(false);
    mtData.setFiltered(false);
    const ui::TMemTable& skupiny = m_data.mtSkupiny;
    const int n = skupiny.fieldCount();
    const int fZkratka = mtData.fieldIndex(u"Zkratka");
    // One slot per mtSkupiny field, plus one for Zobrazovat.
    std::vector<host::Variant> zaznam(std::size_t(n) + 1);
    {
        ui::TControlsDisabled bezZobrazeni(mtData);
        // Reading by record ID over viewIds copies the groups in their visible order without
        // moving mtSkupiny's current record.
        for (const ui::RecId g : skupiny.viewIds()) {
            for (int f = 0; f < n; ++f) {
                zaznam[std::size_t(f)] = skupiny.valueAt(g, f);
            }
            // The code is stored after passing through ZkratkaPorovnani, so the axis labels and
            // the selection cards show that text.
            zaznam[std::size_t(fZkratka)] =
                host::Variant(ZkratkaPorovnani(zaznam[std::size_t(fZkratka)].toString()));
            // Every group starts out shown.
            zaznam[std::size_t(n)] = host::Variant(true);
            mtData.appendRecord(zaznam);
        }
    }
    mtData.first();
    // A fresh fill always starts on the first page.
    m_strana = 1;
    m_zaneprazdneno = false;
}

void TfrmGraf::UlozitVolby() {
    app::TVolby& v = m_data.Volby;
    v.GrafNaklady = m_chckNaklady->isChecked();
    v.GrafVynosy = m_chckVynosy->isChecked();
    v.GrafHospVysl = m_chckHospVysl->isChecked();
    v.GrafLegenda = m_chckLegenda->isChecked();
    v.GrafMaxPocetSkupin = m_seMaxPocet->value();
}

// Ceiling division, with at least one page: 25 groups at 10 per page give (25 + 9) / 10 = 3 pages,
// and an empty or fully filtered table still gives 1.
int TfrmGraf::PocetStran() const {
    const int naStrane = std::max(1, m_seMaxPocet->value());
    return std::max(1, (mtData.recordCount() + naStrane - 1) / naStrane);
}

void TfrmGraf::PouzitNastaveni() {
    m_graf->legend()->setVisible(m_chckLegenda->isChecked());
    // A smaller page size may leave the current page past the last one.
    m_strana = std::clamp(m_strana, 1, PocetStran());
    // On page 3 of 25 groups, raising the page size from 10 to 20 leaves 2 pages, so page 2 is
    // drawn.
    nakreslitStranu();
    aktualizovatTlacitka();
}

void TfrmGraf::aktualizovatTlacitka() {
    m_btnDalsi->setEnabled(m_strana < PocetStran());
    m_btnPredchozi->setEnabled(m_strana > 1);
}

// At the first page nothing is redrawn, but the buttons are still refreshed from the page number.
void TfrmGraf::PredchoziStrana() {
    if (m_strana > 1) {
        --m_strana;
        nakreslitStranu();
    }
    aktualizovatTlacitka();
}

void TfrmGraf::DalsiStrana() {
    if (m_strana < PocetStran()) {
        ++m_strana;
        nakreslitStranu();
    }
    aktualizovatTlacitka();
}

// Only the current page's groups become bars, so that paging through
// thousands of groups costs one page each time.
void TfrmGraf::nakreslitStranu() {
    // Each mark's text item is a child of its frame, so deleting the frame removes both.
    for (const TZnacka& z : m_znacky) {
        delete z.ramecek;
    }
    m_znacky.clear();
    m_graf->removeAllSeries();
    // Cleared before anything is rebuilt, so umistitZnacky, which the plot-area and range signals
    // can call at any time, does nothing until the new series is in place.
    m_sloupce = nullptr;
    m_osaX->clear();

    const bool zobrazit[3] = {m_chckNaklady->isChecked(), m_chckVynosy->isChecked(),
                              m_chckHospVysl->isChecked()};
    const int naStrane = std::max(1, m_seMaxPocet->value());
    const std::vector<ui::RecId>& ids = mtData.viewIds();
    // Page 2 at 10 per page covers view positions 10 to 19; page 3 over 25 ids gives od 20 and po
    // 25.
    const std::size_t od = std::size_t(m_strana - 1) * std::size_t(naStrane);
    const std::size_t po = std::min(ids.size(), od + std::size_t(naStrane));
    // Nothing is drawn when the page has no groups or no series is ticked; the axes are then
    // hidden and m_sloupce stays null.
    const bool nic = od >= po || !(zobrazit[0] || zobrazit[1] || zobrazit[2]);
    m_osaX->setVisible(!nic);
    m_osaY->setVisible(!nic);
    if (nic) {
        return;
    }
    auto* sloupce = new QBarSeries();
    const int fZkratka = mtData.fieldIndex(u"Zkratka");
    QStringList kategorie;
    for (std::size_t i = od; i < po; ++i) {
        kategorie << mtData.textAt(ids[i], fZkratka);
    }
    // Both limits start at 0, so the value range always includes zero.
    double nejmensi = 0;
    double nejvetsi = 0;
    for (int r = 0; r < 3; ++r) {
        if (!zobrazit[r]) {
            continue;
        }
        auto* sada = new QBarSet(QString::fromUtf16(kRady[r].titulek));
        sada->setColor(kRady[r].barva);
        sada->setBorderColor(kRady[r].barva);
        sada->setPen(Qt::NoPen);
        const int f = mtData.fieldIndex(kRady[r].pole);
        // The set's index counts only the ticked series: with costs unticked, the revenue set is 0
        // and the result set is 1. umistitZnacky uses this index to find the bar's horizontal
        // place.
        const int poradiSady = int(sloupce->count());
        for (std::size_t i = od; i < po; ++i) {
            const Currency castka = mtData.currencyAt(ids[i], f);
            // The bar height uses the amount rounded to two decimals; the mark shows the Currency
            // itself, formatted with two decimals.
            const double hodnota = castka.rounded(2).toDouble();
            sada->append(hodnota);
            // The category index is relative to the page, matching the axis categories that count
            // from 0.
            pridatZnacku(castka.format(2, m_data.Formaty().locale()), kRady[r].barva, kRady[r].text,
                         poradiSady, int(i - od), hodnota);
            nejmensi = std::min(nejmensi, hodnota);
            nejvetsi = std::max(nejvetsi, hodnota);
        }
        sloupce->append(sada);
    }
    m_graf->addSeries(sloupce);
    m_osaX->append(kategorie);
    sloupce->attachAxis(m_osaX);
    // Room above and below the bars for the upright value marks.
    const double rozpeti = std::max(1.0, nejvetsi - nejmensi);
    m_osaY->setRange(nejmensi < 0 ? nejmensi - rozpeti * 0.3 : 0,
                     nejvetsi > 0 ? nejvetsi + rozpeti * 0.3 : 0);
    m_osaY->applyNiceNumbers();
    sloupce->attachAxis(m_osaY);
    m_sloupce = sloupce;
    // Called directly because the signals need not fire when the range and the plot area are
    // unchanged.
    umistitZnacky();
}

// A value mark: the amount with two decimals, upright, on the series' colour.
void TfrmGraf::pridatZnacku(const QString& text, const QColor& pozadi, const QColor& barvaTextu,
                            int sada, int kategorie, double hodnota) {
    // The frame is a child item of the chart, so it is drawn in the chart's scene; its text is in
    // turn a child of the frame.
    auto* ramecek = new QGraphicsRectItem(m_graf);
    ramecek->setBrush(pozadi);
    ramecek->setPen(Qt::NoPen);
    auto* popis = new QGraphicsSimpleTextItem(text, ramecek);
    popis->setBrush(barvaTextu);
    QFont f = popis->font();
    f.setPointSizeF(8);
    popis->setFont(f);
    const QRectF r = popis->boundingRect();
    // The frame is 4 wider than the text, which sits 2 in from the frame's left, leaving 2 on each
    // side.
    ramecek->setRect(QRectF(0, 0, r.width() + 4, r.height()));
    popis->setPos(2, 0);
    // A rotation of -90 degrees turns the mark upright, reading from bottom to top; the z value
    // keeps it above the bars.
    ramecek->setRotation(-90);
    ramecek->setZValue(10);
    m_znacky.push_back({ramecek, popis, sada, kategorie, hodnota});
}

void TfrmGraf::umistitZnacky() {
    if (m_sloupce == nullptr) {
        return;
    }
    const int sad = int(m_sloupce->count());
    // barWidth is treated as a fraction of one category, shared evenly between the sets. With
    // barWidth 0.5 and two ticked sets, set 1 in category 3 sits at 3 - 0.25 + 0.25 * 1.5 = 3.125.
    const qreal sirka = m_sloupce->barWidth();
    for (const TZnacka& z : m_znacky) {
        // The bar's centre on the category axis, where category i sits at i.
        const qreal x = z.kategorie - sirka / 2 + sirka / sad * (z.sada + 0.5);
        // Maps the bar's end, at the amount's value, to the chart's coordinates, in which the mark
        // is positioned.
        const QPointF konec = m_graf->mapToPosition(QPointF(x, z.hodnota), m_sloupce);
        const QRectF r = z.ramecek->rect();
        // Rotated upright, the mark spans x 0..height and y -width..0 from its position.
        const qreal y =
            z.hodnota >= 0 ? konec.y() - kOdstupZnacky : konec.y() + kOdstupZnacky + r.width();
        // Subtracting half the height centres the upright mark over the bar.
        z.ramecek->setPos(konec.x() - r.height() / 2, y);
    }
}

// The texts come in creation order: set by set, and within each set by category.
QStringList TfrmGraf::Znacky() const {
    QStringList out;
    for (const TZnacka& z : m_znacky) {
        out << z.popis->text();
    }
    return out;
}

void TfrmGraf::VyberSkupin() {
    // The busy flag stops control signals from redrawing while the table is unfiltered and being
    // edited.
    m_zaneprazdneno = true;
    // The filter is turned off first so the dialog lists every group, including groups hidden by
    // an earlier selection.
    mtData.setFiltered(false);
    {
        // The dialog's toggles write into mtData through a reference, so it is destroyed at the
        // end of this block, before the filter is set again.
        TfrmVyberGrafSkupin vyber(mtData, this);
        m_data.Vyzvy().runDialog(vyber);
    }
    // Only ticked groups stay visible; PouzitNastaveni then clamps the page, since there may now
    // be fewer pages.
    mtData.setFilter(QStringLiteral("Zobrazovat = True"));
    mtData.setFiltered(true);
    mtData.first();
    m_zaneprazdneno = false;
    PouzitNastaveni();
}

void TfrmGraf::Tisk() {
    QPrinter tiskarna(QPrinter::HighResolution);
    tiskarna.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&tiskarna, this);
    dialog.setObjectName(QStringLiteral("dlgTisk"));
    // A cancelled print dialog prints nothing.
    if (!m_data.Vyzvy().runDialog(dialog)) {
        return;
    }
    QPainter p;
    // If the painter cannot start on the printer, an error is shown and nothing is printed.
    if (!p.begin(&tiskarna)) {
        app::showError(m_data.Vyzvy(), QStringLiteral("Tisk grafu se nepodařil."));
        return;
    }
    // The chart as seen, scaled to the page keeping its proportions.
    const QImage obrazek = Obrazek();
    const QRect strana = p.viewport();
    QSize velikost = obrazek.size();
    // An image of 1000 by 600 on a page viewport of 4000 by 3000 is drawn at 4000 by 2400 from the
    // page's top-left corner. Setting the window to the image's rectangle maps image coordinates
    // onto that area.
    velikost.scale(strana.size(), Qt::KeepAspectRatio);
    p.setViewport(strana.x(), strana.y(), velikost.width(), velikost.height());
    p.setWindow(obrazek.rect());
    p.drawImage(0, 0, obrazek);
    p.end();
}

QImage TfrmGraf::Obrazek() const {
    // Falls back to 1000 by 600 when the view has no usable size yet, for example before it has
    // been shown.
    const QSize velikost = m_pohled->size().isValid() && !m_pohled->size().isEmpty()
                               ? m_pohled->size()
                               : QSize(1000, 600);
    QImage obrazek(velikost, QImage::Format_RGB32);
    obrazek.fill(Qt::white);
    QPainter p(&obrazek);
    p.setRenderHint(QPainter::Antialiasing);
    m_pohled->render(&p);
    return obrazek;
}

void TfrmGraf::DoSchranky() {
    QApplication::clipboard()->setImage(Obrazek());
    app::showInfo(m_data.Vyzvy(),
                  QStringLiteral("Graf byl zkopírován do schránky. V aplikaci podporující "
                                 "přilepení obrázku ze schránky (např. Word, Excel, apod.) je "
                                 "možné graf vložit kombinací Ctrl+V"));
}

bool TfrmGraf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pohled->viewport() && event->type() == QEvent::Wheel) {
        // Only the vertical wheel delta is used; a delta of 120 scrolls the chart by 30.
        const int krok = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (krok != 0 && m_sloupce != nullptr) {
            m_graf->scroll(0, krok / 4.0);
        }
        // Every wheel event on the viewport is consumed, even when there are no bars, so the chart
        // view never handles it itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGraf::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // After the base handler, minimising this window calls app::MinimalizovatAplikaci.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

TfrmVyberGrafSkupin::TfrmVyberGrafSkupin(ui::TMemTable& data, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVyberGrafSkupin"));
    setWindowTitle(QStringLiteral("Výběr skupin"));
    auto* zavrit = tlacitkoListy(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít"), this);
    // Zavřít accepts; the ticks are already written, so there is nothing to confirm or undo.
    connect(zavrit, &QPushButton::clicked, this, &QDialog::accept);

    // The list widget has no parent until the scroll area takes it through setWidget.
    auto* seznam = new QWidget();
    auto* seznamLayout = new QVBoxLayout(seznam);
    seznamLayout->setContentsMargins(4, 4, 4, 4);
    seznamLayout->setSpacing(4);
    const int fZkratka = data.fieldIndex(u"Zkratka");
    const int fNazev = data.fieldIndex(u"Nazev");
    const int fZobrazovat = data.fieldIndex(u"Zobrazovat");
    QFont tucne = font();
    tucne.setBold(true);
    // One card per visible record of the table passed in, in view order.
    for (const ui::RecId id : data.viewIds()) {
        auto* karta = new QFrame(seznam);
        karta->setObjectName(QStringLiteral("karta"));
        karta->setFrameShape(QFrame::StyledPanel);
        auto* k = new QVBoxLayout(karta);
        k->setContentsMargins(6, 4, 6, 4);
        k->setSpacing(1);
        auto* zkratka = new QLabel(data.textAt(id, fZkratka), karta);
        zkratka->setFont(tucne);
        auto* nazev = new QLabel(data.textAt(id, fNazev), karta);
        auto* zobrazovat = new QCheckBox(QStringLiteral("zobrazovat v grafu"), karta);
        zobrazovat->setObjectName(QStringLiteral("chckZobrazovat"));
        zobrazovat->setChecked(data.boolAt(id, fZobrazovat));
        // The card writes its tick straight into its record.
        connect(zobrazovat, &QCheckBox::toggled, this, [&data, id, fZobrazovat](bool ano) {
            // The record is found by its ID, so the table's current record does not matter, but
            // the dialog must not outlive the table it was given.
            data.setValueAt(id, fZobrazovat, host::Variant(ano));
        });
        k->addWidget(zkratka);
        k->addWidget(nazev);
        k->addWidget(zobrazovat);
        seznamLayout->addWidget(karta);
    }
    seznamLayout->addStretch(1);
    auto* posuv = new QScrollArea(this);
    posuv->setObjectName(QStringLiteral("sbSkupiny"));
    posuv->setWidget(seznam);
    posuv->setWidgetResizable(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zavrit, 0, Qt::AlignLeft);
    layout->addWidget(posuv, 1);
    setFixedSize(360, 480);
}

void ZobrazitGraf(app::THlavniData& data) {
    data.ZobrazitPracuji(QStringLiteral("Inicializace grafu\rčekejte prosím..."), false);
    // Busy while filling, so the control signals set off in Naplnit do nothing; the first page is
    // drawn once by PouzitNastaveni after the flag is cleared.
    data.Zaneprazdneno = true;
    TfrmGraf okno(data);
    okno.Naplnit();
    data.SkrytPracuji();
    data.Zaneprazdneno = false;
    okno.PouzitNastaveni();
    // Shown maximised and run modally; the settings are stored only after the window closes.
    okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    data.Vyzvy().runDialog(okno);
    okno.UlozitVolby();
}

} // namespace arvelo::views
