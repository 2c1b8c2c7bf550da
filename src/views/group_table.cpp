/*
 * Copies the report's groups into a separate memory table, shows them in a grid dialog with a
 * footer of report totals and a sort combo box, and opens the group detail for the current row.
 * OtevritTabulkuSkupin sets the order: it raises the busy flag and the working notice, fills
 * mtTabulkaData from mtSkupiny, builds the dialog, and has Pripravit write the totals and apply
 * the saved sort. It then clears the flag, runs the dialog modally and stores the chosen sort
 * index back into the options. While Zaneprazdneno is set, the combo box refuses to re-sort.
 * DetailRadkuTabulky turns the current row back into a TDetailSkupiny, mapping "[ostatní]" back to
 * an empty code.
 */
#include "views/group_table.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/working_form.h"
#include "compute/pick_lists.h"
#include "ui/footer_grid.h"
#include "ui/mem_table_model.h"
#include "views/other_views.h"
#include "views/tool_bar_controls.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace arvelo::views {

namespace {
// Must match the text in the group detail, which compares against it when turning a row back into
// a group.
const QString kOstatni = QStringLiteral("[ostatní]");

struct TTrideni {
    const char16_t* text;
    const char16_t* pole;
};
// The combo box lists these in this order, and the sort index saved in the options refers to it;
// entry 0 has no field and means the fill order.
constexpr TTrideni kTrideni[kPocetTrideni] = {
    {u"nesetříděno", u""},
    {u"Zkratka", u"Zkratka"},
    {u"Název", u"Nazev"},
    {u"Náklady (obrat)", u"NakladyOB"},
    {u"Výnosy (obrat)", u"VynosyOB"},
    {u"Hosp. výsl. (zisk)", u"HospVysl"},
    {u"Marže v %", u"ProcentZisk"},
};

// The grid's columns: field, title, width.
struct TSloupec {
    const char16_t* pole;
    const char16_t* titulek;
    int sirka;
};
// The grid's column index is the index here: columns 2-4 (costs, revenues, profit) are the ones
// that get footer totals, and every column from 2 on is right-aligned.
constexpr TSloupec kSloupce[] = {
    {u"Zkratka", u"Zkratka", 110},
    {u"Nazev", u"Název", 260},
    {u"NakladyOB", u"Náklady (obrat) ", 140},
    {u"VynosyOB", u"Výnosy (obrat) ", 140},
    {u"HospVysl", u"Hosp. výsl. (zisk) ", 140},
    {u"ProcentZisk", u"Marže v % ", 100},
};

} // namespace

// Any index outside the table gives empty text rather than reading past the array.
QString TextTrideni(int index) {
    return index >= 0 && index < kPocetTrideni ? QString::fromUtf16(kTrideni[index].text)
                                               : QString();
}

// Index 0 also gives an empty field, so callers that must tell the fill order apart from an
// invalid index check the range themselves.
QString PoleTrideni(int index) {
    return index >= 0 && index < kPocetTrideni ? QString::fromUtf16(kTrideni[index].pole)
                                               : QString();
}

// Rebuilds mtTabulkaData from scratch in mtSkupiny's view order, which is the order that
// "nesetříděno" shows. The field indexes are looked up once, outside the loop, and an empty code
// is stored as "[ostatní]" so that the row has a visible code.
void NaplnitTabulkuSkupin(app::THlavniData& data) {
    ui::TMemTable& tabulka = data.mtTabulkaData;
    const ui::TMemTable& skupiny = data.mtSkupiny;
    // The walk reads the groups by their ids: mtSkupiny's cursor, and with it
    // the result window's current group and lines, never moves.
    ui::TControlsDisabled bezZobrazeni(tabulka);
    tabulka.emptyTable(false);
    const int sZkratka = skupiny.fieldIndex(u"Zkratka");
    const int sNazev = skupiny.fieldIndex(u"Nazev");
    const int sNaklady = skupiny.fieldIndex(u"NakladyOB");
    const int sVynosy = skupiny.fieldIndex(u"VynosyOB");
    const int sHospVysl = skupiny.fieldIndex(u"HospVysl");
    const int sProcent = skupiny.fieldIndex(u"ProcentZisk");
    for (const ui::RecId id : skupiny.viewIds()) {
        const QString zkratka = skupiny.textAt(id, sZkratka);
        tabulka.appendRecord({host::Variant(zkratka.isEmpty() ? kOstatni : zkratka),
                              skupiny.valueAt(id, sNazev), skupiny.valueAt(id, sNaklady),
                              skupiny.valueAt(id, sVynosy), skupiny.valueAt(id, sHospVysl),
                              skupiny.valueAt(id, sProcent)});
    }
    // Leaves the cursor on the first row for the grid.
    tabulka.first();
}

// Returns false for an index outside the table, otherwise the result of the sort call; e.g. index
// 3 sorts by NakladyOB descending.
bool SetriditTabulkuSkupin(ui::TMemTable& tabulka, int index) {
    if (index < 0 || index >= kPocetTrideni) {
        return false;
    }
    const QString pole = PoleTrideni(index);
    // "nesetříděno" is the order of filling; every other entry sorts descending.
    return pole.isEmpty() ? tabulka.setSort({}) : tabulka.sortBy(pole, true);
}

// Reads the memory table's current record, so the result follows whatever row the cursor is on.
// The report totals come from the main data, because the table rows do not carry them.
TDetailSkupiny DetailRadkuTabulky(const app::THlavniData& data) {
    const ui::TMemTable& t = data.mtTabulkaData;
    TDetailSkupiny d;
    d.Zkratka = t.value(u"Zkratka").toString();
    // The row of the group without a code is that group again.
    if (d.Zkratka == kOstatni) {
        d.Zkratka.clear();
    }
    d.Nazev = t.value(u"Nazev").toString();
    d.ProcentZisk = t.value(u"ProcentZisk").toCurrency();
    d.HospVysl = t.value(u"HospVysl").toCurrency();
    d.VynosyOB = t.value(u"VynosyOB").toCurrency();
    d.NakladyOB = t.value(u"NakladyOB").toCurrency();
    d.SoucetNakladyOB = data.SoucetNakladyOB;
    d.SoucetVynosyOB = data.SoucetVynosyOB;
    d.SoucetHospVysl = data.SoucetHospVysl;
    return d;
}

// rozdelena both shows the Detail button and gates Detail itself. nadpisSkupin is appended to the
// button's text.
TfrmTabulka::TfrmTabulka(app::THlavniData& data, TDalsiPohledy& pohledy, bool rozdelena,
                         const QString& nadpisSkupin, QWidget* parent)
    : QDialog(parent), m_data(data), m_pohledy(pohledy), m_rozdelena(rozdelena) {
    setObjectName(QStringLiteral("frmTabulka"));
    setWindowTitle(QStringLiteral("Tabulka"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* lista = new QWidget(this);
    auto* listaLayout = new QHBoxLayout(lista);
    listaLayout->setContentsMargins(4, 4, 4, 4);
    m_btnZavrit = tlacitkoListy(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít"), lista);
    m_btnTisk = tlacitkoListy(QStringLiteral("btnTisk"), QStringLiteral("Tisk"), lista);
    m_btnExcel =
        tlacitkoListy(QStringLiteral("btnExportExcel"), QStringLiteral("Do Excelu"), lista);
    auto* lblTridit = new QLabel(QStringLiteral("Třídit dle sloupce"), lista);
    lblTridit->setObjectName(QStringLiteral("lblTridit"));
    m_cbxTrideni = new QComboBox(lista);
    m_cbxTrideni->setObjectName(QStringLiteral("cbxTrideni"));
    for (int i = 0; i < kPocetTrideni; ++i) {
        m_cbxTrideni->addItem(TextTrideni(i));
    }
    m_btnDetail =
        tlacitkoListy(QStringLiteral("btnDetail"), QStringLiteral("Detail ") + nadpisSkupin, lista);
    m_btnDetail->setVisible(rozdelena);
    listaLayout->addWidget(m_btnZavrit);
    listaLayout->addWidget(m_btnTisk);
    listaLayout->addWidget(m_btnExcel);
    listaLayout->addSpacing(12);
    listaLayout->addWidget(lblTridit);
    listaLayout->addWidget(m_cbxTrideni);
    listaLayout->addSpacing(12);
    listaLayout->addWidget(m_btnDetail);
    listaLayout->addStretch(1);
    connect(m_btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnTisk, &QPushButton::clicked, this, &TfrmTabulka::Tisk);
    connect(m_btnExcel, &QPushButton::clicked, this, &TfrmTabulka::Export);
    connect(m_btnDetail, &QPushButton::clicked, this, &TfrmTabulka::Detail);
    // Changes made in code block the box's signals, so only the user's choice reaches Tridit.
    connect(m_cbxTrideni, &QComboBox::currentIndexChanged, this, &TfrmTabulka::Tridit);

    m_mrizka = new ui::TGridSPatickou(this);
    m_mrizka->setObjectName(QStringLiteral("grTabulka"));
    QTableView* grid = m_mrizka->grid();
    grid->setObjectName(QStringLiteral("grSkupiny"));
    m_model = new ui::TMemTableModel(&m_data.mtTabulkaData, this);
    m_model->setLocale(m_data.Formaty().locale());
    std::vector<ui::TMemColumn> sloupce;
    for (int i = 0; i < int(std::size(kSloupce)); ++i) {
        ui::TMemColumn c{QString::fromUtf16(kSloupce[i].pole),
                         QString::fromUtf16(kSloupce[i].titulek)};
        c.alignment = i >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        sloupce.push_back(c);
    }
    m_model->setColumns(std::move(sloupce));
    grid->setModel(m_model);
    for (int i = 0; i < int(std::size(kSloupce)); ++i) {
        grid->setColumnWidth(i, kSloupce[i].sirka);
    }
    // Sorting is the combo box's; the column titles only name the columns.
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setSectionsMovable(false);
    // A double click goes through the same Detail slot, so it is ignored for a table that is not
    // split.
    connect(grid, &QTableView::doubleClicked, this, &TfrmTabulka::Detail);
    compute::SpojitKurzor(grid, m_model);

    const QColor bila(Qt::white);
    // Footer columns 0 and 2-4 are styled here; Pripravit writes their texts.
    m_mrizka->setFooterStyle(0, bila, QColor(128, 128, 128), Qt::AlignLeft);
    m_mrizka->setFooterStyle(2, bila, QColor(128, 0, 0));
    m_mrizka->setFooterStyle(3, bila, QColor(0, 128, 0));
    m_mrizka->setFooterStyle(4, bila, QColor(0, 0, 128));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(lista);
    layout->addWidget(m_mrizka, 1);
    resize(1000, 600);
}

TfrmTabulka::~TfrmTabulka() = default;

// Expects the table to be filled already and the busy flag to be set. A saved index outside the
// table falls back to 0, the fill order.
void TfrmTabulka::Pripravit() {
    const QLocale& locale = m_data.Formaty().locale();
    m_mrizka->setFooterText(0, QStringLiteral("Celkové součty:"));
    m_mrizka->setFooterText(2, m_data.SoucetNakladyOB.format(2, locale));
    m_mrizka->setFooterText(3, m_data.SoucetVynosyOB.format(2, locale));
    m_mrizka->setFooterText(4, m_data.SoucetHospVysl.format(2, locale));
    const int ulozene = m_data.Volby.TabulkaIndexTrideni;
    // Applied while the table is being opened (busy): not through the box's handler.
    nastavitTrideni(ulozene >= 0 && ulozene < kPocetTrideni ? ulozene : 0);
    m_data.mtTabulkaData.first();
    if (m_model->rowCount() > 0) {
        m_mrizka->grid()->setCurrentIndex(m_model->index(0, 0));
    }
}

// While the data is busy the request is refused and the box quietly returns to m_index, the order
// the table actually has.
void TfrmTabulka::Tridit(int index) {
    if (m_data.Zaneprazdneno) {
        // The box goes back to the order the table has.
        const QSignalBlocker ticho(m_cbxTrideni);
        m_cbxTrideni->setCurrentIndex(m_index);
        return;
    }
    nastavitTrideni(index);
}

// m_index changes only when the sort succeeds; the box is then set with its signals blocked so
// that Tridit is not entered again.
void TfrmTabulka::nastavitTrideni(int index) {
    if (!SetriditTabulkuSkupin(m_data.mtTabulkaData, index)) {
        return;
    }
    m_index = index;
    const QSignalBlocker ticho(m_cbxTrideni);
    m_cbxTrideni->setCurrentIndex(index);
}

int TfrmTabulka::IndexTrideni() const {
    return m_cbxTrideni->currentIndex();
}

// The position guard keeps the grid's current row across printing.
void TfrmTabulka::Tisk() {
    ui::TKeepPosition pozice(m_data.mtTabulkaData);
    m_pohledy.TiskSestavy(3);
}

void TfrmTabulka::Export() {
    ui::TKeepPosition pozice(m_data.mtTabulkaData);
    m_pohledy.ExportSestavy(3);
}

// Does nothing for a table that is not split or has no rows, so DetailRadkuTabulky never reads
// from an empty table.
void TfrmTabulka::Detail() {
    if (!m_rozdelena || m_data.mtTabulkaData.recordCount() == 0) {
        return;
    }
    m_pohledy.DetailSkupiny(DetailRadkuTabulky(m_data));
}

void TfrmTabulka::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

void OtevritTabulkuSkupin(app::THlavniData& data, TDalsiPohledy& pohledy, bool rozdelena,
                          const QString& nadpisSkupin) {
    // The busy flag covers the fill and Pripravit, so a sort request arriving meanwhile is
    // refused.
    data.Zaneprazdneno = true;
    data.ZobrazitPracuji(QStringLiteral("Inicializace tabulky\rčekejte prosím..."));
    NaplnitTabulkuSkupin(data);
    TfrmTabulka okno(data, pohledy, rozdelena, nadpisSkupin);
    okno.Pripravit();
    data.SkrytPracuji();
    okno.setWindowState(okno.windowState() | Qt::WindowMaximized);
    // Cleared before the dialog runs, so the user can sort while it is open.
    data.Zaneprazdneno = false;
    data.Vyzvy().runDialog(okno);
    // Read after the dialog has closed; Pripravit restores it the next time the table is opened.
    data.Volby.TabulkaIndexTrideni = okno.IndexTrideni();
}

} // namespace arvelo::views
