/*
 * Shows the journal lines loaded into mtDenik in a grid, with the debit and credit totals in its
 * footer. A tool strip offers print, export, the source preview and the account card of either
 * side, and typing into the grid starts a search. Pripravit runs once mtDenik is filled: it sets
 * the footer and heading, restores the saved column layout, and applies the last sort field kept
 * in Volby. The column layout passes through mtGridPos to a tab-separated file for each
 * configuration and agenda. Clicking a header moves that column first and sorts by it. The search
 * looks in the sort column, or else in the first visible column.
 */
#include "views/movements_window.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/working_form.h"
#include "compute/pick_lists.h"
#include "io/safe_file.h"
#include "ui/footer_grid.h"
#include "ui/mem_table_model.h"
#include "views/account_card.h"
#include "views/other_views.h"
#include "views/tool_bar_controls.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

namespace arvelo::views {

namespace {
// The grid's columns in their first order: field, title.
struct TSloupec {
    const char16_t* pole;
    const char16_t* titulek;
    // Initial width in pixels; a saved layout width replaces it.
    int sirka;
};
// This order is the model's logical column order, which layouts and the footer refer to by field
// name or index.
constexpr TSloupec kSloupce[] = {
    {u"Datum", u"Datum ", 80},
    {u"UcMD", u"MD ", 110},
    {u"UcD", u"D ", 110},
    {u"Castka", u"Částka ", 110},
    {u"Doklad", u"Doklad", 90},
    {u"Adresa", u"Název firmy", 180},
    {u"Popis", u"Popis", 220},
    {u"Stred", u"Středisko", 80},
    {u"Zakazka", u"Zakázka", 80},
    {u"Cinnost", u"Činnost", 80},
    {u"Zdroj", u"Zdroj", 50},
    {u"ParICO", u"IČ", 90},
    {u"ParSym", u"Párovací symbol", 120},
    {u"Cislo", u"Číslo řádku", 90},
};
// Logical columns whose footer shows the debit and credit totals, matching the UcMD and UcD
// entries of kSloupce.
constexpr int kSloupecMD = 1;
constexpr int kSloupecD = 2;

} // namespace

// One file per settings folder, configuration name and agenda suffix. For example, configuration
// "A" with suffix "B" gives the folder followed by "GPAB.dat", so each configuration and agenda
// keeps its own layout.
QString SouborRozlozeni(const app::THlavniData& data) {
    return data.Kontext.AdresarNastaveni + QStringLiteral("GP") + data.Kontext.NazevKonfigurace +
           data.Kontext.PriponaAgendy + QStringLiteral(".dat");
}

TfrmPohyby::TfrmPohyby(app::THlavniData& data, TDalsiPohledy& pohledy, QWidget* parent)
    : QDialog(parent), m_data(data), m_pohledy(pohledy) {
    setObjectName(QStringLiteral("frmPohyby"));
    setWindowTitle(QStringLiteral("Pohyby"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* lista = new QWidget(this);
    auto* listaLayout = new QHBoxLayout(lista);
    listaLayout->setContentsMargins(4, 4, 4, 4);
    m_btnZavrit = tlacitkoListy(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít"), lista);
    m_btnTisk = tlacitkoListy(QStringLiteral("btnTisk"), QStringLiteral("Tisk"), lista);
    m_btnExcel = tlacitkoListy(QStringLiteral("btnExcel"), QStringLiteral("Do Excelu"), lista);
    m_btnNahled =
        tlacitkoListy(QStringLiteral("btnNahled"), QStringLiteral("Náhled na zdroj"), lista);
    m_btnDetailMD =
        tlacitkoListy(QStringLiteral("btnDetailMD"), QStringLiteral("Detail účtu MD"), lista);
    m_btnDetailD =
        tlacitkoListy(QStringLiteral("btnDetailD"), QStringLiteral("Detail účtu D"), lista);
    for (QPushButton* b :
         {m_btnZavrit, m_btnTisk, m_btnExcel, m_btnNahled, m_btnDetailMD, m_btnDetailD}) {
        listaLayout->addWidget(b);
    }
    listaLayout->addStretch(1);
    connect(m_btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnTisk, &QPushButton::clicked, this, &TfrmPohyby::Tisk);
    connect(m_btnExcel, &QPushButton::clicked, this, &TfrmPohyby::Export);
    connect(m_btnNahled, &QPushButton::clicked, this, &TfrmPohyby::NahledNaZdroj);
    // Both detail buttons share DetailUctu; the flag picks the debit or the credit account of the
    // current line.
    connect(m_btnDetailMD, &QPushButton::clicked, this, [this] { DetailUctu(true); });
    connect(m_btnDetailD, &QPushButton::clicked, this, [this] { DetailUctu(false); });

    m_lblNadpis = new QLabel(this);
    m_lblNadpis->setObjectName(QStringLiteral("lblNadpis"));
    QFont tucne = m_lblNadpis->font();
    tucne.setBold(true);
    tucne.setPointSizeF(tucne.pointSizeF() * 1.15);
    m_lblNadpis->setFont(tucne);
    m_lblNadpis->setContentsMargins(6, 2, 6, 2);

    // The search panel stays hidden until a printable key is typed in the grid.
    m_panHledat = new QWidget(this);
    m_panHledat->setObjectName(QStringLiteral("panHledat"));
    auto* hledatLayout = new QHBoxLayout(m_panHledat);
    hledatLayout->setContentsMargins(0, 0, 0, 0);
    hledatLayout->setSpacing(5);
    m_edtHledat = new QLineEdit(m_panHledat);
    m_edtHledat->setObjectName(QStringLiteral("edtHledat"));
    m_lblHledat =
        new QLabel(QStringLiteral("vyhledávací políčko zavřete klávesou Tab"), m_panHledat);
    m_lblHledat->setObjectName(QStringLiteral("lblHledat"));
    hledatLayout->addWidget(m_edtHledat);
    hledatLayout->addWidget(m_lblHledat);
    hledatLayout->addStretch(1);
    m_panHledat->hide();
    connect(m_edtHledat, &QLineEdit::textEdited, this, &TfrmPohyby::hledat);
    // The filter closes the search on Enter, Tab, Escape or loss of focus.
    m_edtHledat->installEventFilter(this);

    m_mrizka = new ui::TGridSPatickou(this);
    m_mrizka->setObjectName(QStringLiteral("grPohyby"));
    QTableView* grid = m_mrizka->grid();
    grid->setObjectName(QStringLiteral("grDenik"));
    // The model shows the shared mtDenik directly; the locale from Formaty makes dates and amounts
    // appear as elsewhere in the program.
    m_model = new ui::TMemTableModel(&m_data.mtDenik, this);
    m_model->setLocale(m_data.Formaty().locale());
    std::vector<ui::TMemColumn> sloupce;
    for (int i = 0; i < int(std::size(kSloupce)); ++i) {
        ui::TMemColumn c{QString::fromUtf16(kSloupce[i].pole),
                         QString::fromUtf16(kSloupce[i].titulek)};
        // Datum, MD and D are right-aligned.
        if (i < 3) {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        sloupce.push_back(c);
    }
    m_model->setColumns(std::move(sloupce));
    grid->setModel(m_model);
    for (int i = 0; i < int(std::size(kSloupce)); ++i) {
        grid->setColumnWidth(i, kSloupce[i].sirka);
    }
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSectionsClickable(true);
    // A click on a column without a field (fieldOfColumn below zero) is ignored.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int sloupec) {
        const int pole = m_model->fieldOfColumn(sloupec);
        if (pole >= 0) {
            SetriditDle(m_data.mtDenik.fields()[std::size_t(pole)].name);
        }
    });
    // A double click does what Enter does: it previews the source.
    connect(grid, &QTableView::doubleClicked, this, &TfrmPohyby::NahledNaZdroj);
    grid->installEventFilter(this);
    compute::SpojitKurzor(grid, m_model);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(lista);
    layout->addWidget(m_lblNadpis);
    layout->addWidget(m_panHledat);
    layout->addWidget(m_mrizka, 1);
    resize(1100, 600);
}

TfrmPohyby::~TfrmPohyby() = default;

void TfrmPohyby::Pripravit(const QString& nadpis, const TSouctyPohybu& soucty) {
    const QLocale& locale = m_data.Formaty().locale();
    // The trailing space matches the titles of the right-aligned columns.
    m_mrizka->setFooterText(kSloupecMD, soucty.md.format(2, locale) + u' ');
    m_mrizka->setFooterText(kSloupecD, soucty.d.format(2, locale) + u' ');
    m_lblNadpis->setText(nadpis);
    m_data.PohybyText = nadpis;
    // The layout is restored first, so the sort indicator and the first visual column below
    // reflect the saved order.
    nacistRozlozeni();
    // A remembered sort field that mtDenik lacks, or an empty one, keeps the loading order and
    // clears the indicator.
    if (m_data.mtDenik.fieldIndex(m_data.Volby.LastIndexPohyby) >= 0) {
        m_data.mtDenik.sortBy(m_data.Volby.LastIndexPohyby);
        // The name is taken from mtDenik's field list, so it has the table's spelling rather than
        // that of the saved option.
        m_poleRazeni =
            m_data.mtDenik
                .fields()[std::size_t(m_data.mtDenik.fieldIndex(m_data.Volby.LastIndexPohyby))]
                .name;
        m_mrizka->grid()->horizontalHeader()->setSortIndicator(sloupecPole(m_poleRazeni),
                                                               Qt::AscendingOrder);
    } else {
        m_mrizka->grid()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    m_data.mtDenik.first();
    // Preview and both detail buttons act on the current line, so they are disabled for an empty
    // list.
    const bool radky = m_data.mtDenik.recordCount() > 0;
    m_btnNahled->setEnabled(radky);
    m_btnDetailMD->setEnabled(radky);
    m_btnDetailD->setEnabled(radky);
    if (radky) {
        QHeaderView* h = m_mrizka->grid()->horizontalHeader();
        // Uses the logical index of visual position 0 because restored layouts may have moved
        // sections.
        m_mrizka->grid()->setCurrentIndex(m_model->index(0, h->logicalIndex(0)));
    }
}

int TfrmPohyby::sloupecPole(const QString& pole) const {
    // Maps a field name to the model column showing it, ignoring case; returns -1 when no column
    // shows that field.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const int f = m_model->fieldOfColumn(c);
        if (f >= 0 &&
            m_data.mtDenik.fields()[std::size_t(f)].name.compare(pole, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

void TfrmPohyby::nacistRozlozeni() {
    ui::TMemTable& t = m_data.mtGridPos;
    // Emptied first, so entries from an earlier file never apply.
    t.emptyTable(false);
    QFile f(SouborRozlozeni(m_data));
    if (!f.open(QIODevice::ReadOnly)) {
        return; // no layout saved yet, or unreadable: the first layout stays
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        // Each line holds the visual position, the field name, 1 for visible and the width,
        // separated by tabs, for example "3\tCastka\t1\t120". Lines without exactly four parts, or
        // with a non-numeric position or width, are skipped.
        const QStringList p = in.readLine().split(u'\t');
        bool okIndex = false, okSirka = false;
        if (p.size() != 4) {
            continue;
        }
        const int index = p[0].toInt(&okIndex);
        const int sirka = p[3].toInt(&okSirka);
        if (okIndex && okSirka) {
            t.appendRecord({host::Variant(std::int64_t(index)), host::Variant(p[1]),
                            host::Variant(p[2] == u"1"), host::Variant(std::int64_t(sirka))});
        }
    }
    QHeaderView* h = m_mrizka->grid()->horizontalHeader();
    const int fIndex = t.fieldIndex(u"Index");
    const int fPole = t.fieldIndex(u"FieldName");
    const int fViditelny = t.fieldIndex(u"Visible");
    const int fSirka = t.fieldIndex(u"Width");
    for (const ui::RecId id : t.viewIds()) {
        const int sloupec = sloupecPole(t.textAt(id, fPole));
        if (sloupec < 0) {
            continue; // a column this version no longer has
        }
        const int sirka = int(t.intAt(id, fSirka));
        // A stored width of zero or less keeps the current width.
        if (sirka > 0) {
            h->resizeSection(sloupec, sirka);
        }
        h->setSectionHidden(sloupec, !t.boolAt(id, fViditelny));
        const int cil = int(t.intAt(id, fIndex));
        // Applied in file order, which UlozitRozlozeni writes as ascending visual position. Each
        // move to position k therefore comes from k or beyond, leaving the columns already placed
        // at 0 to k-1 in place.
        if (cil >= 0 && cil < h->count()) {
            h->moveSection(h->visualIndex(sloupec), cil);
        }
    }
}

bool TfrmPohyby::UlozitRozlozeni() {
    ui::TMemTable& t = m_data.mtGridPos;
    t.emptyTable(false);
    QHeaderView* h = m_mrizka->grid()->horizontalHeader();
    QByteArray obsah;
    // Walks visual positions from 0, writing both mtGridPos and the file in the format
    // nacistRozlozeni reads.
    for (int v = 0; v < h->count(); ++v) {
        const int sloupec = h->logicalIndex(v);
        const QString pole =
            m_data.mtDenik.fields()[std::size_t(m_model->fieldOfColumn(sloupec))].name;
        const bool viditelny = !h->isSectionHidden(sloupec);
        // A hidden section reports size 0; keep the width it will come back with.
        const int sirka = viditelny ? h->sectionSize(sloupec) : h->defaultSectionSize();
        t.appendRecord({host::Variant(std::int64_t(v)), host::Variant(pole),
                        host::Variant(viditelny), host::Variant(std::int64_t(sirka))});
        obsah += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(v)
                     .arg(pole)
                     .arg(viditelny ? 1 : 0)
                     .arg(sirka)
                     .toUtf8();
    }
    QString chyba;
    // The result is that of writeFileAtomic: false when the layout file could not be written.
    return io::writeFileAtomic(SouborRozlozeni(m_data), obsah, &chyba);
}

void TfrmPohyby::SetriditDle(const QString& pole) {
    const int sloupec = sloupecPole(pole);
    // A field without a column is ignored.
    if (sloupec < 0) {
        return;
    }
    QHeaderView* h = m_mrizka->grid()->horizontalHeader();
    // The sort column becomes the first visual column, which the search also uses.
    h->moveSection(h->visualIndex(sloupec), 0);
    m_model->sort(sloupec, Qt::AscendingOrder); // keeps the current line
    m_poleRazeni = m_data.mtDenik.fields()[std::size_t(m_model->fieldOfColumn(sloupec))].name;
    h->setSortIndicator(sloupec, Qt::AscendingOrder);
    // Remembered in the options, so the next Pripravit sorts the same way.
    m_data.Volby.LastIndexPohyby = m_poleRazeni;
    // The cursor goes to the first visible column right of the sort column.
    kurzorZa(0);
}

// The cursor goes to the data column right of the given visual position.
void TfrmPohyby::kurzorZa(int pozice) {
    QHeaderView* h = m_mrizka->grid()->horizontalHeader();
    int v = pozice + 1;
    // Hidden sections are skipped. For example, with sections 1 and 2 hidden and pozice 0, v
    // becomes 3. With no visible column to the right, the cursor stays at pozice.
    while (v < h->count() && h->isSectionHidden(h->logicalIndex(v))) {
        ++v;
    }
    if (v >= h->count()) {
        v = pozice;
    }
    // Keeps the current row, or row 0 when there is none; nothing moves in an empty list.
    const int radek = std::max(0, m_model->currentRow());
    if (m_model->rowCount() > 0) {
        m_mrizka->grid()->setCurrentIndex(m_model->index(radek, h->logicalIndex(v)));
    }
}

void TfrmPohyby::otevritHledani(const QString& text) {
    QHeaderView* h = m_mrizka->grid()->horizontalHeader();
    const int prvni = h->logicalIndex(0);
    // The edit takes the width of the first visual column (at least 40). The margin below offsets
    // it by the row header and frame width, so it sits over that column.
    m_edtHledat->setFixedWidth(std::max(40, h->sectionSize(prvni)));
    m_panHledat->layout()->setContentsMargins(
        m_mrizka->grid()->verticalHeader()->width() + m_mrizka->grid()->frameWidth(), 0, 0, 0);
    m_panHledat->show();
    m_edtHledat->setText(text);
    m_edtHledat->setFocus();
    m_edtHledat->setCursorPosition(int(text.size()));
    // The typed key becomes the first search text and is sought at once.
    hledat(text);
}

void TfrmPohyby::zavritHledani() {
    m_panHledat->hide();
    m_edtHledat->clear();
    // Focus goes back to the grid so typing can open a new search.
    m_mrizka->grid()->setFocus();
}

void TfrmPohyby::hledat(const QString& text) {
    QString pole = m_poleRazeni;
    // Without a sort field, the search uses the field of the first visual column.
    if (pole.isEmpty()) {
        const int f = m_model->fieldOfColumn(m_mrizka->grid()->horizontalHeader()->logicalIndex(0));
        pole = m_data.mtDenik.fields()[std::size_t(f)].name;
    }
    // Dates and amounts are searched as the grid shows them.
    ui::TMemTable& t = m_data.mtDenik;
    const int f = t.fieldIndex(pole);
    const host::FieldType typ = t.fields()[std::size_t(f)].type;
    // Text and integer fields are matched by prefix through locatePrefix.
    if (typ == host::FieldType::Text || typ == host::FieldType::Integer) {
        t.locatePrefix(pole, text); // a failed locate leaves the line
        return;
    }
    // Other types, such as dates and amounts, are compared as displayed with two decimals, trimmed
    // and case-folded. The first match in view order becomes current; setRecNo counts from 1,
    // hence r + 1. When nothing matches, the line stays.
    const QString hledany = text.toCaseFolded();
    const auto& ids = t.viewIds();
    for (int r = 0; r < int(ids.size()); ++r) {
        const QString zobrazeny =
            m_model->displayText(t.valueAt(ids[std::size_t(r)], f), t.fields()[std::size_t(f)], 2);
        if (zobrazeny.trimmed().toCaseFolded().startsWith(hledany)) {
            t.setRecNo(r + 1);
            return;
        }
    }
}

void TfrmPohyby::Tisk() {
    // The guard on mtDenik's position spans the whole report call.
    ui::TKeepPosition pozice(m_data.mtDenik);
    m_pohledy.TiskSestavy(2);
}

void TfrmPohyby::Export() {
    ui::TKeepPosition pozice(m_data.mtDenik);
    m_pohledy.ExportSestavy(2);
}

void TfrmPohyby::NahledNaZdroj() {
    ui::TMemTable& t = m_data.mtDenik;
    // Does nothing for an empty list or when no preview callback is set. Otherwise it passes the
    // current line's year number, source and source line.
    if (t.recordCount() == 0 || !m_nahled) {
        return;
    }
    m_nahled(t.value(u"RokCislo").toString(), t.value(u"Zdroj").toString(),
             t.value(u"ZRadek").toInt());
}

void TfrmPohyby::DetailUctu(bool md) {
    ui::TMemTable& t = m_data.mtDenik;
    if (t.recordCount() == 0) {
        return;
    }
    // Opens the account card of the current line's debit or credit account in the year folder from
    // the context.
    TUcetniUcet ucet(t.value(md ? u"UcMD" : u"UcD").toString(), m_data.Kontext.AdresarRoku);
    ucet.Zobraz(m_data.Vyzvy(), this);
}

bool TfrmPohyby::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_mrizka->grid()) {
            // Keys handled here are consumed by returning true. Enter in the grid opens the source
            // preview.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                NahledNaZdroj();
                return true;
            }
            const QString text = key->text();
            // A printable key without Ctrl or Alt opens the search, with that character as its
            // text.
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                otevritHledani(text);
                return true;
            }
        } else if (watched == m_edtHledat) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                key->key() == Qt::Key_Tab || key->key() == Qt::Key_Escape) {
                zavritHledani();
                return true;
            }
        }
    }
    // Losing focus closes a visible search as well, so the panel never stays open without focus.
    if (watched == m_edtHledat && event->type() == QEvent::FocusOut && m_panHledat->isVisible()) {
        zavritHledani();
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPohyby::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Minimizing this dialog minimizes the whole application through MinimalizovatAplikaci.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

} // namespace arvelo::views
