/*
 * Shows the comparison table in a dialog: a toolbar, a caption and legend taken from
 * TTextyPorovnani, a grid over mtPorovSkupiny with a sum footer, and a statistics box. Statistika
 * recomputes ranks and figures through SpocitatStatistiku and must run again whenever the table's
 * rows or filter change, as JenNenulove does. The "najít" links then move the current row to the
 * stored highest or lowest code. Printing, export and the account card are handed to
 * TDalsiPohledy.
 */
#include "views/comparison_window.h"

#include "app/main_data.h"
#include "app/working_form.h"
#include "compute/pick_lists.h"
#include "ui/footer_grid.h"
#include "ui/mem_table_model.h"
#include "views/other_views.h"
#include "views/tool_bar_controls.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace arvelo::views {

namespace {
// Column positions follow the order given to setColumns: 0 Zkratka, 1 Nazev, 2 Castka, 3 Poradi.
constexpr int kSloupecNazev = 1;
constexpr int kSloupecCastka = 2;

// The code and amount columns are shaded, as the key figures of the table.
class TStinovanySloupec final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The brush is set after the base call so it replaces any background the model supplied.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = QColor(0xEC, 0xEC, 0xE4);
    }
};

QLabel* popisek(const QString& jmeno, const QString& text, QWidget* rodic) {
    auto* l = new QLabel(text, rodic);
    l->setObjectName(jmeno);
    return l;
}

// The handler connected to linkActivated does not read the href. The link reacts to the mouse
// only.
QLabel* odkaz(const QString& jmeno, QWidget* rodic) {
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">najít</a>"), rodic);
    l->setObjectName(jmeno);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return l;
}
} // namespace

TfrmPorovnani::TfrmPorovnani(app::THlavniData& data, TDalsiPohledy& pohledy,
                             const TPorovnavanyRadek& radek, const TTextyPorovnani& texty,
                             QWidget* parent)
    : QDialog(parent), m_data(data), m_pohledy(pohledy), m_radek(radek) {
    setObjectName(QStringLiteral("frmPorovnani"));
    setWindowTitle(QStringLiteral("Porovnání"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* lista = new QWidget(this);
    auto* listaLayout = new QHBoxLayout(lista);
    listaLayout->setContentsMargins(4, 4, 4, 4);
    m_btnZavrit = tlacitkoListy(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít"), lista);
    m_btnTisk = tlacitkoListy(QStringLiteral("btnTisk"), QStringLiteral("Tisk"), lista);
    m_btnExcel = tlacitkoListy(QStringLiteral("btnExcel"), QStringLiteral("Do Excelu"), lista);
    m_chckJenNenulove =
        zaskrtavatkoListy(QStringLiteral("chckJenNenulove"), QStringLiteral("jen nenulové"), lista);
    m_btnDetailUctu =
        tlacitkoListy(QStringLiteral("btnDetailUctu"), QStringLiteral("Detail účtu"), lista);
    listaLayout->addWidget(m_btnZavrit);
    listaLayout->addWidget(m_btnTisk);
    listaLayout->addWidget(m_btnExcel);
    listaLayout->addSpacing(12);
    listaLayout->addWidget(m_chckJenNenulove);
    listaLayout->addSpacing(12);
    listaLayout->addWidget(m_btnDetailUctu);
    listaLayout->addStretch(1);
    // The account card needs a concrete account, so lines without Ucet and keys containing a
    // lower-case "x" hide the button.
    m_btnDetailUctu->setVisible(!radek.ucet.isEmpty() && !radek.ucet.contains(u'x'));
    connect(m_btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnTisk, &QPushButton::clicked, this, &TfrmPorovnani::Tisk);
    connect(m_btnExcel, &QPushButton::clicked, this, &TfrmPorovnani::Export);
    connect(m_btnDetailUctu, &QPushButton::clicked, this, &TfrmPorovnani::DetailUctu);
    connect(m_chckJenNenulove, &QCheckBox::toggled, this, &TfrmPorovnani::JenNenulove);

    m_lblTitulek = popisek(QStringLiteral("lblTitulek"), texty.titulek, this);
    QFont tucne = m_lblTitulek->font();
    tucne.setBold(true);
    tucne.setPointSizeF(tucne.pointSizeF() * 1.2);
    m_lblTitulek->setFont(tucne);
    m_lblTitulek->setContentsMargins(6, 2, 6, 0);
    m_lblLegenda = popisek(QStringLiteral("lblLegenda"), texty.legenda, this);
    m_lblLegenda->setWordWrap(true);
    m_lblLegenda->setContentsMargins(6, 0, 6, 2);

    m_mrizka = new ui::TGridSPatickou(this);
    m_mrizka->setObjectName(QStringLiteral("grPorovnani"));
    QTableView* grid = m_mrizka->grid();
    grid->setObjectName(QStringLiteral("grPorovSkupiny"));
    // The model reads mtPorovSkupiny itself and formats with the application's locale.
    m_model = new ui::TMemTableModel(&m_data.mtPorovSkupiny, this);
    m_model->setLocale(m_data.Formaty().locale());
    m_model->setColumns(
        {{QStringLiteral("Zkratka"), QStringLiteral("Zkratka")},
         {QStringLiteral("Nazev"), QStringLiteral("Název")},
         {QStringLiteral("Castka"), texty.sloupec, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Poradi"), QStringLiteral("Pořadí "), Qt::AlignRight | Qt::AlignVCenter}});
    grid->setModel(m_model);
    // One delegate, owned by the grid, serves both the code column and the amount column.
    auto* stin = new TStinovanySloupec(grid);
    grid->setItemDelegateForColumn(0, stin);
    grid->setItemDelegateForColumn(kSloupecCastka, stin);
    grid->setColumnWidth(0, 110);
    grid->setColumnWidth(kSloupecNazev, 330);
    grid->setColumnWidth(kSloupecCastka, 150);
    grid->setColumnWidth(3, 80);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The footer shows a label under Nazev; Statistika fills the sum under Castka.
    m_mrizka->setFooterText(kSloupecNazev, QStringLiteral("Celkový součet:"));
    compute::SpojitKurzor(grid, m_model);

    auto* statistika = new QGroupBox(QStringLiteral("Statistika"), this);
    statistika->setObjectName(QStringLiteral("gbStatistika"));
    auto* sl = new QGridLayout(statistika);
    sl->addWidget(popisek(QStringLiteral("lblNejvyssi"), texty.nejvyssi, statistika), 0, 0);
    m_lblNejvyssiZkratka = popisek(QStringLiteral("lblNejvyssiZkratka"), QString(), statistika);
    m_lblNejvyssiCastka = popisek(QStringLiteral("lblNejvyssiCastka"), QString(), statistika);
    // Each row's code and amount labels start empty and are filled by Statistika.
    QLabel* najitNejvyssi = odkaz(QStringLiteral("lblNajitNejvyssi"), statistika);
    sl->addWidget(m_lblNejvyssiZkratka, 0, 1);
    sl->addWidget(m_lblNejvyssiCastka, 0, 2, Qt::AlignRight);
    sl->addWidget(najitNejvyssi, 0, 3);
    sl->addWidget(popisek(QStringLiteral("lblNejnizsi"), texty.nejnizsi, statistika), 1, 0);
    m_lblNejnizsiZkratka = popisek(QStringLiteral("lblNejnizsiZkratka"), QString(), statistika);
    m_lblNejnizsiCastka = popisek(QStringLiteral("lblNejnizsiCastka"), QString(), statistika);
    QLabel* najitNejnizsi = odkaz(QStringLiteral("lblNajitNejnizsi"), statistika);
    sl->addWidget(m_lblNejnizsiZkratka, 1, 1);
    sl->addWidget(m_lblNejnizsiCastka, 1, 2, Qt::AlignRight);
    sl->addWidget(najitNejnizsi, 1, 3);
    sl->addWidget(popisek(QStringLiteral("lblPrumer"), texty.prumer, statistika), 2, 0);
    m_lblPrumerCastka = popisek(QStringLiteral("lblPrumerCastka"), QString(), statistika);
    sl->addWidget(m_lblPrumerCastka, 2, 2, Qt::AlignRight);
    sl->setColumnMinimumWidth(1, 110);
    sl->setColumnMinimumWidth(2, 150);
    sl->setColumnStretch(4, 1);
    QFont tucneCastky = m_lblNejvyssiCastka->font();
    tucneCastky.setBold(true);
    for (QLabel* l : {m_lblNejvyssiZkratka, m_lblNejvyssiCastka, m_lblNejnizsiZkratka,
                      m_lblNejnizsiCastka, m_lblPrumerCastka}) {
        l->setFont(tucneCastky);
    }
    // The links use the statistics stored at the last Statistika call.
    connect(najitNejvyssi, &QLabel::linkActivated, this, [this] { Najit(true); });
    connect(najitNejnizsi, &QLabel::linkActivated, this, [this] { Najit(false); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(lista);
    layout->addWidget(m_lblTitulek);
    layout->addWidget(m_lblLegenda);
    layout->addWidget(m_mrizka, 1);
    layout->addWidget(statistika);
    resize(760, 560);
}

TfrmPorovnani::~TfrmPorovnani() = default;

void TfrmPorovnani::Statistika() {
    // SpocitatStatistiku also re-sorts and renumbers the table. The average and the footer sum are
    // shown even with no rows, as zero then.
    m_statistika = SpocitatStatistiku(m_data.mtPorovSkupiny);
    const QLocale& locale = m_data.Formaty().locale();
    // With no row listed the highest and the lowest are left empty rather
    // than showing a stale group.
    const bool radky = m_statistika.pocet > 0;
    m_lblNejvyssiZkratka->setText(radky ? m_statistika.nejvyssiZkratka : QString());
    m_lblNejvyssiCastka->setText(radky ? m_statistika.nejvyssi.format(2, locale) : QString());
    m_lblNejnizsiZkratka->setText(radky ? m_statistika.nejnizsiZkratka : QString());
    m_lblNejnizsiCastka->setText(radky ? m_statistika.nejnizsi.format(2, locale) : QString());
    m_lblPrumerCastka->setText(m_statistika.prumer.format(2, locale));
    m_mrizka->setFooterText(kSloupecCastka, m_statistika.soucet.format(2, locale) + u' ');
}

void TfrmPorovnani::JenNenulove(bool zapnuto) {
    // Does nothing while the data are marked busy.
    if (m_data.Zaneprazdneno) {
        return;
    }
    ui::TMemTable& t = m_data.mtPorovSkupiny;
    const ui::RecId aktualni = t.currentId();
    if (zapnuto) {
        t.setFilter(QStringLiteral("Castka <> 0"));
        t.setFiltered(true);
    } else {
        t.setFiltered(false);
    }
    // If the current row was filtered out, the first listed row becomes current. Statistika then
    // renumbers the ranks over the rows still listed.
    if (aktualni == ui::NoRecord || !t.gotoRecord(aktualni)) {
        t.first();
    }
    Statistika();
}

bool TfrmPorovnani::NastavitSkupinu(const QString& zkratka) {
    // An empty code is looked up as "[ostatní]", the text NaplnitPorovnani stores for the group
    // without a code.
    return m_data.mtPorovSkupiny.locate(QStringLiteral("Zkratka"),
                                        host::Variant(ZkratkaPorovnani(zkratka)));
}

void TfrmPorovnani::Najit(bool nejvyssi) {
    // With no rows listed there is no highest or lowest code to look up.
    if (m_statistika.pocet == 0) {
        return;
    }
    NastavitSkupinu(nejvyssi ? m_statistika.nejvyssiZkratka : m_statistika.nejnizsiZkratka);
}

void TfrmPorovnani::Tisk() {
    // The position guard on mtPorovSkupiny lives for the whole print call.
    ui::TKeepPosition pozice(m_data.mtPorovSkupiny);
    m_pohledy.TiskSestavy(4);
}

void TfrmPorovnani::Export() {
    // The position guard lives for the whole export call.
    ui::TKeepPosition pozice(m_data.mtPorovSkupiny);
    m_pohledy.ExportSestavy(4);
}

void TfrmPorovnani::DetailUctu() {
    // Repeats the button's visibility test, so a call by another path for a subtotal, a section or
    // the result does nothing.
    if (m_radek.ucet.isEmpty() || m_radek.ucet.contains(u'x')) {
        return;
    }
    m_pohledy.KartaUctu(m_radek.ucet, m_data.Kontext.AdresarRoku);
}

void TfrmPorovnani::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Minimizing the dialog minimizes the whole application. The base handler runs first.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

} // namespace arvelo::views
