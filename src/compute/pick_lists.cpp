/*
 * Reads the code lists of the current year's host tables into in-memory tables and lets the user
 * pick one code from such a list or edit a filter's item list of codes each ending with ";".
 * DruhSeznamu says which table and fields a list kind reads, and NacistSeznam fills a TMemTable
 * from them through the shared host cursor data.Tabulka. TfrmSeznam1 shows a filled list with
 * column sorting and a search line, and TfrmEditorPol keeps the items of one filter and asks its
 * TVyberySeznamu for every new code. TSeznamy joins the two as modal windows, and SpojitKurzor
 * keeps every grid's current row and its table's 1-based record number in step.
 */
#include "compute/pick_lists.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "ui/mem_table_model.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace arvelo::compute {

// The three list kinds other than accounts share the code field "Zkrat" and the name field
// "Nazev". Accounts read "Ucet" and set jenVysledkove, so NacistSeznam filters them by DruhUctu.
// Any other kind gives nullopt, which both NacistSeznam and VybratZeSeznamu treat as failure.
std::optional<TDruhSeznamu> DruhSeznamu(int druh) {
    const QString kod = QStringLiteral("Zkrat");
    const QString nazev = QStringLiteral("Nazev");
    switch (druh) {
    case rights::druh_seznamu::Cinnosti:
        return TDruhSeznamu{QStringLiteral("Seznam činností"), QStringLiteral("SZCINN"), kod,
                            nazev};
    case rights::druh_seznamu::Strediska:
        return TDruhSeznamu{QStringLiteral("Seznam středisek"), QStringLiteral("SZSTRED"), kod,
                            nazev};
    case rights::druh_seznamu::Zakazky:
        return TDruhSeznamu{QStringLiteral("Seznam zakázek"), QStringLiteral("ZAKAZKY"), kod,
                            nazev};
    case rights::druh_seznamu::Ucty:
        return TDruhSeznamu{QStringLiteral("Účetní osnova - výsledovkové účty"),
                            QStringLiteral("UCOSNOVA"), QStringLiteral("Ucet"), nazev, true};
    default:
        return std::nullopt;
    }
}

// split returns one more piece than there are separators, and removeLast drops that last piece.
// "A;B;" splits to "A", "B", "" and becomes "A", "B". "A;B" becomes only "A", and an empty text
// splits to one empty piece and becomes an empty list.
QStringList RozdelitSeznam(const QString& seznam) {
    QStringList polozky = seznam.split(u';');
    polozky.removeLast(); // the text after the last ";" (or the whole text)
    return polozky;
}

// The reverse of RozdelitSeznam: "A" and "B" give "A;B;", and no items give an empty text, so a
// split and a join give back the same text when no item holds ";".
QString SlozitSeznam(const QStringList& polozky) {
    QString s;
    for (const QString& p : polozky) {
        s += p + u';';
    }
    return s;
}

std::vector<ui::TMemField> PoleSeznamu() {
    return {{QStringLiteral("Zkratka"), host::FieldType::Text, 255},
            {QStringLiteral("Nazev"), host::FieldType::Text, 255}};
}

// The list is emptied before the kind is checked, so a failed call never leaves old records
// behind. A missing code or name field makes the loop skip and the call return true with an empty
// list.
bool NacistSeznam(app::THlavniData& data, int druh, ui::TMemTable& seznam) {
    const std::optional<TDruhSeznamu> d = DruhSeznamu(druh);
    seznam.emptyTable(false);
    if (!d) {
        return false;
    }
    host::TBFTable& t = *data.Tabulka;
    // The host table object is shared through data.Tabulka, so whatever it had open is closed
    // before the year folder's table is opened. It is also closed again on every exit after a
    // successful open.
    if (t.IsOpen()) {
        t.Close();
    }
    const QString cesta = data.Kontext.AdresarRoku + d->tabulka;
    if (t.Open(cesta) != host::result::Ok) {
        app::showError(data.Vyzvy(),
                       QStringLiteral("Nastala chyba při otevírání databáze ") + cesta + ".DAT");
        return false;
    }
    const int kod = t.FieldIndex(d->poleKod);
    const int nazev = t.FieldIndex(d->poleNazev);
    // Only the account kind reads DruhUctu; -1 marks that the field is not needed or not present.
    const int druhUctu = d->jenVysledkove ? t.FieldIndex(QStringLiteral("DruhUctu")) : -1;
    try {
        if (kod >= 0 && nazev >= 0 && t.RecordCount() > 0 && t.First() == host::result::Ok) {
            do {
                // In a do-while, continue still runs the Next() test, so a skipped record does not
                // stop the walk. Accounts are kept only when DruhUctu holds 2, and a table without
                // DruhUctu yields no accounts at all.
                if (d->jenVysledkove && (druhUctu < 0 || t.Value(druhUctu).toInt() != 2)) {
                    continue;
                }
                seznam.appendRecord({host::Variant(t.Value(kod).toString()),
                                     host::Variant(t.Value(nazev).toString())});
            } while (t.Next() == host::result::Ok);
        }
    } catch (const host::HostError& e) {
        // Half a list would look like a complete one.
        t.Close();
        // The partly filled list is cleared before the error text of the host exception is shown.
        seznam.emptyTable(false);
        app::showError(data.Vyzvy(), QString::fromUtf8(e.what()));
        return false;
    }
    t.Close();
    // The records are sorted by code and the cursor is put on the first one, which is the order
    // TfrmSeznam1 expects for its first column.
    seznam.sortBy(QStringLiteral("Zkratka"));
    seznam.first();
    return true;
}

// Three links are made. A change of the model's current row moves the grid, a model reset moves
// the grid to the model's current row, and a change of the grid's current row moves the table. The
// table counts records from 1, so grid row 0 is record 1. Each side changes only when the other
// differs, so the links do not feed each other in a loop.
void SpojitKurzor(QTableView* mrizka, ui::TMemTableModel* model) {
    auto nastavit = [mrizka, model](int row) {
        if (row >= 0 && mrizka->currentIndex().row() != row) {
            // With no current index the column is -1, so the grid falls back to column 0 and
            // otherwise keeps the column the user was in.
            const int column = std::max(0, mrizka->currentIndex().column());
            mrizka->setCurrentIndex(model->index(row, column));
        }
    };
    QObject::connect(model, &ui::TMemTableModel::currentRowChanged, mrizka, nastavit);
    QObject::connect(model, &QAbstractItemModel::modelReset, mrizka,
                     [model, nastavit] { nastavit(model->currentRow()); });
    QObject::connect(mrizka->selectionModel(), &QItemSelectionModel::currentRowChanged, mrizka,
                     [model](const QModelIndex& current) {
                         ui::TMemTable* t = model->table();
                         if (t && current.isValid() && t->recNo() != current.row() + 1) {
                             t->setRecNo(current.row() + 1);
                         }
                     });
    // The grid starts on the record the table's cursor is on now.
    nastavit(model->currentRow());
}

// --- TfrmSeznam1 ------------------------------------------------------------

TfrmSeznam1::TfrmSeznam1(ui::TMemTable& seznam, const QString& titulek, const QString& pocatecniKod,
                         QWidget* parent)
    : QDialog(parent), m_seznam(seznam) {
    setObjectName(QStringLiteral("frmSeznam1"));
    setWindowTitle(titulek);
    // The model and the dialog only refer to the caller's table, so the table must outlive the
    // dialog.
    m_model = new ui::TMemTableModel(&m_seznam, this);
    m_model->setColumns({{QStringLiteral("Zkratka"), QStringLiteral("Zkratka")},
                         {QStringLiteral("Nazev"), QStringLiteral("Název")}});
    m_mrizka = new QTableView(this);
    m_mrizka->setObjectName(QStringLiteral("grSeznam"));
    m_mrizka->setModel(m_model);
    m_mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mrizka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mrizka->verticalHeader()->hide();
    m_mrizka->verticalHeader()->setDefaultSectionSize(m_mrizka->fontMetrics().height() + 6);
    m_mrizka->horizontalHeader()->setStretchLastSection(true);
    m_mrizka->horizontalHeader()->setSectionsClickable(true);
    m_mrizka->horizontalHeader()->setSortIndicatorShown(true);
    // Column 0 is the code column, matching m_sloupecTrideni's start value and the code order that
    // NacistSeznam leaves.
    m_mrizka->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_mrizka->setColumnWidth(0, 110);
    // The filter turns Enter on the grid into acceptance and a printable key into the search line
    // (see eventFilter).
    m_mrizka->installEventFilter(this);
    connect(m_mrizka->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmSeznam1::tridit);
    // A double click on an empty list does nothing, so the dialog is never accepted without a
    // record.
    connect(m_mrizka, &QTableView::doubleClicked, this, [this] {
        if (m_seznam.recordCount() > 0) {
            accept();
        }
    });

    // The search line lies over the grid's top, above the first rows.
    m_hledani = new QLineEdit(this);
    m_hledani->setObjectName(QStringLiteral("edtHledani"));
    m_hledani->hide();
    // The search line gets the filter too, so that Enter closes the search instead of pressing the
    // default OK button.
    m_hledani->installEventFilter(this);
    m_napoveda = new QLabel(QStringLiteral("vyhledávací políčko zavřete klávesou Tab"), this);
    m_napoveda->setObjectName(QStringLiteral("lblHledani"));
    m_napoveda->hide();
    connect(m_hledani, &QLineEdit::textChanged, this, &TfrmSeznam1::hledat);
    // editingFinished also comes with Tab or loss of focus, so leaving the line in any of these
    // ways hides it.
    connect(m_hledani, &QLineEdit::editingFinished, this, &TfrmSeznam1::zavritHledani);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    // OK is enabled once here, since the dialog itself never adds or removes records.
    m_ok->setEnabled(m_seznam.recordCount() > 0);

    m_btnNapoveda = new QPushButton(QStringLiteral("Nápověda"), this);
    m_btnNapoveda->setObjectName(QStringLiteral("btnNapoveda"));
    m_btnNapoveda->setAutoDefault(false);
    m_btnNapoveda->hide();
    connect(m_btnNapoveda, &QPushButton::clicked, this, [this] {
        if (m_pomoc) {
            m_pomoc();
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnNapoveda);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(zavrit);
    auto* layout = new QVBoxLayout(this);
    // The search line is not in the layout; this space above the grid is where umistitHledani
    // places it.
    layout->addSpacing(m_hledani->sizeHint().height() + 2);
    layout->addWidget(m_mrizka, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    // The cursor starts on the record whose code equals pocatecniKod, or on the first record when
    // no record has that code. An empty list is left as it is.
    if (m_seznam.recordCount() > 0 &&
        !m_seznam.locate(QStringLiteral("Zkratka"), host::Variant(pocatecniKod))) {
        m_seznam.first();
    }
    // The link is made after the cursor is placed, so the grid opens on that record.
    SpojitKurzor(m_mrizka, m_model);
}

TfrmSeznam1::~TfrmSeznam1() = default;

// An empty function hides the help button again.
void TfrmSeznam1::NastavitNapovedu(std::function<void()> pomoc) {
    m_pomoc = std::move(pomoc);
    m_btnNapoveda->setVisible(bool(m_pomoc));
}

QString TfrmSeznam1::AktualniKod() const {
    return m_seznam.recordCount() > 0 ? m_seznam.value(u"Zkratka").toString() : QString();
}

// moveSection only changes where the column is drawn, so m_sloupecTrideni keeps the model's column
// and hledat searches the field that was clicked. The width is the contents' width kept between
// 110 and the larger of 110 and two thirds of the grid. In a grid 600 wide a column 50 wide
// becomes 110, and one 700 wide becomes 400.
void TfrmSeznam1::tridit(int sloupec) {
    m_sloupecTrideni = sloupec;
    m_model->sort(sloupec);
    // The clicked column moves to the first position.
    QHeaderView* h = m_mrizka->horizontalHeader();
    h->moveSection(h->visualIndex(sloupec), 0);
    h->setSortIndicator(sloupec, Qt::AscendingOrder);
    // The first column is sized to its texts; the other one takes the rest.
    m_mrizka->resizeColumnToContents(sloupec);
    m_mrizka->setColumnWidth(sloupec, std::clamp(m_mrizka->columnWidth(sloupec), 110,
                                                 std::max(110, m_mrizka->width() * 2 / 3)));
}

// The text is set after the line is shown and focused, so textChanged runs hledat at once and the
// first typed character already moves the cursor.
void TfrmSeznam1::ZacitHledani(const QString& text) {
    umistitHledani();
    m_hledani->show();
    m_napoveda->show();
    m_hledani->setFocus();
    m_hledani->setText(text);
}

// The line sits in the space reserved above the grid, exactly as high as that space less 2 pixels.
// It is as wide as the sorted column but at least 60, and the hint label stands 5 pixels to its
// right, centred on its height.
void TfrmSeznam1::umistitHledani() {
    const QPoint p = m_mrizka->mapTo(this, QPoint(0, 0));
    const int sirka = std::max(60, m_mrizka->columnWidth(m_sloupecTrideni));
    const int vyska = m_hledani->sizeHint().height();
    m_hledani->setGeometry(p.x(), p.y() - vyska - 2, sirka, vyska);
    m_napoveda->adjustSize();
    m_napoveda->move(p.x() + sirka + 5, p.y() - vyska - 2 + (vyska - m_napoveda->height()) / 2);
}

void TfrmSeznam1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The line is moved only while it is shown; ZacitHledani places it again each time it opens.
    if (m_hledani->isVisible()) {
        umistitHledani();
    }
}

// An empty text leaves the cursor where it is, and a column without a field does nothing.
void TfrmSeznam1::hledat(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    const int pole = m_model->fieldOfColumn(m_sloupecTrideni);
    if (pole < 0) {
        return;
    }
    const ui::TMemField& f = m_seznam.fields()[std::size_t(pole)];
    // A Boolean column is searched only by the whole words "ANO" or "NE", in any case; any other
    // text leaves the cursor unchanged.
    if (f.type == host::FieldType::Boolean) {
        const QString t = text.toUpper();
        if (t == QStringLiteral("ANO") || t == QStringLiteral("NE")) {
            m_seznam.locate(f.name, host::Variant(t == QStringLiteral("ANO")));
        }
        return;
    }
    // Every other field type is searched by the typed text as a prefix of the field's value.
    m_seznam.locatePrefix(f.name, text);
}

// The check stops a second run when the line was already hidden.
void TfrmSeznam1::zavritHledani() {
    if (!m_hledani->isVisible()) {
        return;
    }
    m_hledani->hide();
    m_napoveda->hide();
    // Signals are blocked around clear(), so emptying the line does not send textChanged.
    m_hledani->blockSignals(true);
    m_hledani->clear();
    m_hledani->blockSignals(false);
    m_mrizka->setFocus();
}

// Enter on the grid is always consumed and accepts only when the list has records. A printable key
// without Ctrl opens the search line with that character as its text. Enter on the search line
// only closes the search. Every other event goes on to QDialog.
bool TfrmSeznam1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_mrizka) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (m_seznam.recordCount() > 0) {
                    accept();
                }
                return true;
            }
            const QString t = key->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                ZacitHledani(t);
                return true;
            }
        } else if (watched == m_hledani &&
                   (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            zavritHledani();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- TfrmEditorPol ------------------------------------------------------------

TfrmEditorPol::TfrmEditorPol(const QString& seznam, int druh, rights::TVyberySeznamu& vybery,
                             app::Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_polozky({{QStringLiteral("Zkratka"), host::FieldType::Text, 255}}),
      m_druh(druh), m_vybery(vybery), m_prompts(prompts) {
    // m_polozky has the single field "Zkratka", created in the initialiser list.
    setObjectName(QStringLiteral("frmEditorPol"));
    setWindowTitle(QStringLiteral("Seznam položek"));
    // The items are loaded in the order they stand in the text, and the text after its last ";" is
    // dropped.
    for (const QString& p : RozdelitSeznam(seznam)) {
        m_polozky.appendRecord({host::Variant(p)});
    }
    m_polozky.first();

    m_model = new ui::TMemTableModel(&m_polozky, this);
    m_model->setColumns({{QStringLiteral("Zkratka"), QStringLiteral("Zkratka")}});
    m_mrizka = new QTableView(this);
    m_mrizka->setObjectName(QStringLiteral("grPolozky"));
    m_mrizka->setModel(m_model);
    m_mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mrizka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mrizka->verticalHeader()->hide();
    m_mrizka->verticalHeader()->setDefaultSectionSize(m_mrizka->fontMetrics().height() + 6);
    m_mrizka->horizontalHeader()->setStretchLastSection(true);
    SpojitKurzor(m_mrizka, m_model);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* zpet = new QPushButton(QStringLiteral("Zpět"), this);
    zpet->setObjectName(QStringLiteral("btnZpet"));
    auto* pridat = new QPushButton(QStringLiteral("Přidat"), this);
    pridat->setObjectName(QStringLiteral("btnPridat"));
    m_vyjmout = new QPushButton(QStringLiteral("Vyjmout"), this);
    m_vyjmout->setObjectName(QStringLiteral("btnVyjmout"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(zpet, &QPushButton::clicked, this, &QDialog::reject);
    connect(pridat, &QPushButton::clicked, this, &TfrmEditorPol::Pridat);
    connect(m_vyjmout, &QPushButton::clicked, this, &TfrmEditorPol::Vyjmout);

    m_btnNapoveda = new QPushButton(QStringLiteral("Nápověda"), this);
    m_btnNapoveda->setObjectName(QStringLiteral("btnNapoveda"));
    m_btnNapoveda->setAutoDefault(false);
    m_btnNapoveda->hide();
    connect(m_btnNapoveda, &QPushButton::clicked, this, [this] {
        if (m_pomoc) {
            m_pomoc();
        }
    });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(pridat);
    buttons->addWidget(m_vyjmout);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(zpet);
    buttons->addSpacing(8);
    buttons->addWidget(m_btnNapoveda);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_mrizka, 1);
    layout->addLayout(buttons);
    resize(360, 320);
    // Vyjmout starts disabled when the item list is empty.
    nastavitTlacitka();
}

TfrmEditorPol::~TfrmEditorPol() = default;

void TfrmEditorPol::NastavitNapovedu(std::function<void()> pomoc) {
    m_pomoc = std::move(pomoc);
    m_btnNapoveda->setVisible(bool(m_pomoc));
}

void TfrmEditorPol::nastavitTlacitka() {
    m_vyjmout->setEnabled(m_polozky.recordCount() > 0);
}

// The records are read in the table's view order, and the result is ";"-terminated by
// SlozitSeznam.
QString TfrmEditorPol::Seznam() const {
    QStringList polozky;
    const int pole = m_polozky.fieldIndex(u"Zkratka");
    for (ui::RecId id : m_polozky.viewIds()) {
        polozky << m_polozky.textAt(id, pole);
    }
    return SlozitSeznam(polozky);
}

// The current item's code is offered as the pick list's starting record. An empty result, from a
// cancelled or failed pick, changes nothing.
void TfrmEditorPol::Pridat() {
    const QString aktualni =
        m_polozky.recordCount() > 0 ? m_polozky.value(u"Zkratka").toString() : QString();
    const QString kod = m_vybery.VybratZeSeznamu(m_druh, aktualni);
    if (kod.isEmpty()) {
        return;
    }
    const int pole = m_polozky.fieldIndex(u"Zkratka");
    for (ui::RecId id : m_polozky.viewIds()) {
        // Codes are compared without regard to case, so "abc" is refused when "ABC" is already in
        // the list, and the user is told so.
        if (m_polozky.textAt(id, pole).compare(kod, Qt::CaseInsensitive) == 0) {
            app::showInfo(m_prompts, QStringLiteral("Zkratka \"") + kod +
                                         QStringLiteral("\" již v seznamu existuje."));
            return;
        }
    }
    m_polozky.append();
    m_polozky.setValue(pole, host::Variant(kod));
    m_polozky.post();
    nastavitTlacitka();
}

// The current record is removed, and the button state is updated even when there was nothing to
// delete.
void TfrmEditorPol::Vyjmout() {
    if (m_polozky.recordCount() > 0) {
        m_polozky.deleteRecord();
    }
    nastavitTlacitka();
}

// --- TSeznamy ---------------------------------------------------------------

QWidget* TSeznamy::rodic() const {
    // Over the window that asked (the wizard, the user window of the rights),
    // so that the list does not raise another window above it.
    if (QWidget* modalni = QApplication::activeModalWidget()) {
        // A modal window open now is used as the parent before the fixed parent.
        return modalni;
    }
    return m_parent;
}

QString TSeznamy::UpravitSeznam(const QString& seznam, int druh) {
    // The editor gets this object as its source of picks, so its "Přidat" opens this object's pick
    // list.
    TfrmEditorPol editor(seznam, druh, *this, m_data.Vyzvy(), rodic());
    editor.NastavitNapovedu([this] { m_data.Napoveda(QStringLiteral("pgEditorPol.htm")); });
    // A rejected editor returns the list it was given, unchanged.
    return editor.exec() == QDialog::Accepted ? editor.Seznam() : seznam;
}

QString TSeznamy::VybratZeSeznamu(int druh, const QString& pocatecniKod) {
    const std::optional<TDruhSeznamu> d = DruhSeznamu(druh);
    if (!d) {
        return QString();
    }
    ui::TMemTable seznam(PoleSeznamu());
    // The busy notice is hidden whether or not the load succeeded. On failure NacistSeznam has
    // already shown its message, so only an empty code is returned.
    m_data.ZobrazitPracuji(QStringLiteral("Načtení seznamu\rčekejte prosím..."));
    const bool nacteno = NacistSeznam(m_data, druh, seznam);
    m_data.SkrytPracuji();
    if (!nacteno) {
        return QString();
    }
    TfrmSeznam1 okno(seznam, d->titulek, pocatecniKod, rodic());
    okno.NastavitNapovedu([this] { m_data.Napoveda(QStringLiteral("pgSeznam1.htm")); });
    // The dialog accepts only with records present, so an accepted pick always reads a record's
    // code.
    return okno.exec() == QDialog::Accepted ? okno.AktualniKod() : QString();
}

} // namespace arvelo::compute
