/*
 * Shows one source document, read-only: header, dates, partner, accounting boxes, a VAT recap by
 * rate and the document's lines. Nacist fills m_doklad and m_polozky through NactiZdrojDoklad,
 * then vyplnit copies the fields into the boxes. It also fills the VAT panel and applies the
 * register's entry in kPravidla, which sets the captions of the variable boxes, hides the pairs
 * the register does not use and chooses the line columns. Boxes and labels are found again with
 * findChild by the object names given in the constructor, so those names, the field tables and the
 * rules must match. ZobrazZdrojDoklad loads a document and runs the window modally.
 */
#include "documents/document_window.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "documents/texts_window.h"
#include "ui/mem_table_model.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace arvelo::documents {

namespace {

// The grid's columns in order; a column without a title shows its field name.
const ui::TMemColumn kSloupce[] = {
    {QStringLiteral("Poradi"), QStringLiteral("Poř.")},
    {QStringLiteral("Popis")},
    {QStringLiteral("Katalog")},
    {QStringLiteral("Sleva")},
    {QStringLiteral("CenaTypStr"), QStringLiteral("Typ ceny")},
    {QStringLiteral("SazbaDPH"), QStringLiteral("% DPH")},
    {QStringLiteral("Cena"), QStringLiteral("Cena MJ")},
    {QStringLiteral("ValutyCena"), QStringLiteral("Cena")},
    {QStringLiteral("PocetMJ"), QStringLiteral("Počet MJ")},
    {QStringLiteral("TextMJ"), QStringLiteral("MJ")},
    {QStringLiteral("UcMD"), QStringLiteral("Účet MD")},
    {QStringLiteral("UcD"), QStringLiteral("Účet D")},
    {QStringLiteral("Predkontace"), QStringLiteral("Předkontace")},
    {QStringLiteral("CleneniDPH"), QStringLiteral("Členění DPH")},
    {QStringLiteral("Stredisko"), QStringLiteral("Středisko")},
    {QStringLiteral("Zakazka"), QStringLiteral("Zakázka")},
    {QStringLiteral("Cinnost"), QStringLiteral("Činnost")},
};

// What each register shows in the general-purpose boxes, which label and box
// pairs it hides and how its line columns are chosen.
enum class Sloupce { Faktura, Navrh, Ucetni };

// The hodnota members point to TZDoklad's text fields and are read with .*. hodnota2 has no
// caption and no null check, so every entry must set it. A null popisek hides the label and box of
// that variable.
struct TPravidla {
    const char* zdroj;
    const char* popisek1; // nullptr: lblPromenna1 / edtPromenna1 hidden
    QString TZDoklad::*hodnota1;
    QString TZDoklad::*hodnota2; // edtPromenna2
    const char* popisek3;
    QString TZDoklad::*hodnota3;
    bool promenna3JenDodaciList; // shown only for a received delivery note
    const char* popisek4;
    QString TZDoklad::*hodnota4;
    std::array<const char*, 7> skryte; // X of lblX / edtX, nullptr-padded
    Sloupce sloupce;
};

// Looked up by the register code passed to Nacist. For any other code no rules run, and the
// variable boxes stay shown without captions. An empty skryte list, {}, hides no pair.
const TPravidla kPravidla[] = {
    {"FV",
     "Objedn. číslo",
     &TZDoklad::CObjednavky,
     &TZDoklad::ZpDopravy,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Splatnosti",
     &TZDoklad::Splatno,
     {},
     Sloupce::Faktura},
    {"FP",
     "Přijatý doklad",
     &TZDoklad::PrimDoklad,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Splatnosti",
     &TZDoklad::Splatno,
     {},
     Sloupce::Faktura},
    {"SK",
     "Faktura číslo",
     &TZDoklad::VyrizFaktu,
     &TZDoklad::Poznamka,
     "Doklad došlý",
     &TZDoklad::PrimDoklad,
     true,
     nullptr,
     nullptr,
     {"Ucet", "Predkontace", "CleneniDPH", "Uhrada", "DatUcPr", "PlnenoDPH", "Uhrazeno"},
     Sloupce::Navrh},
    {"BK",
     nullptr,
     nullptr,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Platby",
     &TZDoklad::Splatno,
     {"Uhrada", "DatSkPoh", "Uhrazeno"},
     Sloupce::Ucetni},
    {"PK",
     nullptr,
     nullptr,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Platby",
     &TZDoklad::Splatno,
     {"Uhrada", "DatSkPoh", "Uhrazeno"},
     Sloupce::Ucetni},
    {"ID",
     nullptr,
     nullptr,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     nullptr,
     nullptr,
     {"Uhrada", "DatSkPoh", "Uhrazeno", "Vystaveno", "Ucet"},
     Sloupce::Ucetni},
    {"KZ",
     "Přijatý doklad",
     &TZDoklad::PrimDoklad,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Splatnosti",
     &TZDoklad::Splatno,
     {"Uhrada", "DatSkPoh"},
     Sloupce::Ucetni},
    {"KP",
     "Č. objednávky",
     &TZDoklad::CObjednavky,
     &TZDoklad::Poznamka,
     "Var. symbol",
     &TZDoklad::VarSymbol,
     false,
     "Splatnosti",
     &TZDoklad::Splatno,
     {"Uhrada", "DatSkPoh"},
     Sloupce::Ucetni},
};

// Each group of boxes sits on its own sunken, styled panel.
QFrame* panel(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// A box shows the beginning of a text longer than itself.
void zobrazitText(QLineEdit* box, const QString& text) {
    box->setText(text);
    // The cursor at position 0 makes the box show the start of the text instead of its end.
    box->setCursorPosition(0);
}

// A rate as a plain decimal number: 21, 12,5.
QString textSazby(Currency sazba, const QLocale& locale) {
    // The rate is formatted with 4 decimals, then trailing zeros and a bare decimal point are cut
    // off. With a decimal comma, 21 gives "21,0000", "21," and then "21 %", and 12.5 gives "12,5
    // %".
    QString text = sazba.format(4, locale);
    const QString tecka = locale.decimalPoint();
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(tecka)) {
        text.chop(tecka.size());
    }
    return text + QStringLiteral(" %");
}

} // namespace

TfrmZdrojDoklad::TfrmZdrojDoklad(app::THlavniData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_polozky(PolePolozek()) {
    setObjectName(QStringLiteral("frmZdrojDoklad"));
    auto* hlavni = new QVBoxLayout(this);

    // Button bar.
    auto* lista = new QHBoxLayout;
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    m_oddelovacTexty = new QFrame(this);
    m_oddelovacTexty->setObjectName(QStringLiteral("bvlTexty"));
    m_oddelovacTexty->setFrameShape(QFrame::VLine);
    m_oddelovacTexty->setFrameShadow(QFrame::Sunken);
    m_texty = new QPushButton(QStringLiteral("Texty"), this);
    m_texty->setObjectName(QStringLiteral("btnTexty"));
    // Neither button may become the default, so Enter in a box does not close the window or open
    // the texts.
    m_texty->setAutoDefault(false);
    zavrit->setAutoDefault(false);
    connect(m_texty, &QPushButton::clicked, this, &TfrmZdrojDoklad::Texty);
    lista->addWidget(zavrit);
    lista->addWidget(m_oddelovacTexty);
    lista->addWidget(m_texty);
    lista->addStretch();
    hlavni->addLayout(lista);

    auto* horni = new QGridLayout;
    hlavni->addLayout(horni);

    // Header, left.
    QFrame* doklad = panel(this);
    auto* g = new QGridLayout(doklad);
    // Each call adds a label and box on the grid's next free row, and the label's buddy lets its
    // shortcut focus the box.
    auto radek = [&](QGridLayout* grid, QLabel* l, QWidget* w) {
        const int r = grid->rowCount();
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1);
        l->setBuddy(w);
    };
    radek(g, label("lblDoklad", QStringLiteral("Doklad číslo")), edit("edtDoklad"));
    radek(g, label("lblPopis", QStringLiteral("Popis dokladu")), edit("edtPopis"));
    // The variable labels get their captions, or are hidden, in pravidlaRegistru.
    radek(g, label("lblPromenna1"), edit("edtPromenna1"));
    radek(g, label("lblPromenna3"), edit("edtPromenna3"));
    radek(g, label("lblParSymbol", QStringLiteral("Pár. symbol")), edit("edtParSymbol"));
    radek(g, label("lblUhrada", QStringLiteral("Zp. platby")), edit("edtUhrada"));
    g->setRowStretch(g->rowCount(), 1);
    horni->addWidget(doklad, 0, 0);

    // Dates.
    QFrame* data_ = panel(this);
    g = new QGridLayout(data_);
    radek(g, label("lblDatUcPr", QStringLiteral("Úč. případu")), edit("edtDatUcPr"));
    radek(g, label("lblPlnenoDPH", QStringLiteral("Plnění DPH")), edit("edtPlnenoDPH"));
    radek(g, label("lblDatSkPoh", QStringLiteral("Skl. pohybu")), edit("edtDatSkPoh"));
    radek(g, label("lblVystaveno", QStringLiteral("Vystavení")), edit("edtVystaveno"));
    radek(g, label("lblPromenna4"), edit("edtPromenna4"));
    radek(g, label("lblUhrazeno", QStringLiteral("Uhrazení")), edit("edtUhrazeno"));
    radek(g, label("lblVystavil", QStringLiteral("Vystavil")), edit("edtVystavil"));
    g->setRowStretch(g->rowCount(), 1);
    horni->addWidget(data_, 0, 1);

    // Partner.
    QFrame* partner = panel(this);
    g = new QGridLayout(partner);
    g->addWidget(edit("edtFirma"), 0, 0, 1, 4);
    g->addWidget(edit("edtJmeno"), 1, 0, 1, 4);
    g->addWidget(edit("edtUlice"), 2, 0, 1, 4);
    QLineEdit* psc = edit("edtPSC");
    psc->setMaximumWidth(80);
    g->addWidget(psc, 3, 0);
    g->addWidget(edit("edtMisto"), 3, 1, 1, 3);
    g->addWidget(edit("edtStat"), 4, 0, 1, 4);
    QLabel* ico = label("lblICO", QStringLiteral("IČO"));
    g->addWidget(ico, 5, 0);
    g->addWidget(edit("edtICO"), 5, 1);
    // The box was passed straight to addWidget, so it is found again by name to become the label's
    // buddy.
    ico->setBuddy(findChild<QLineEdit*>(QStringLiteral("edtICO")));
    QLabel* dic = label("lblDIC", QStringLiteral("DIČ"));
    g->addWidget(dic, 5, 2);
    g->addWidget(edit("edtDIC"), 5, 3);
    dic->setBuddy(findChild<QLineEdit*>(QStringLiteral("edtDIC")));
    g->setRowStretch(6, 1);
    horni->addWidget(partner, 0, 2);

    // Accounting.
    QFrame* ucetni = panel(this);
    g = new QGridLayout(ucetni);
    radek(g, label("lblUcet", QStringLiteral("Účet/Pokladna")), edit("edtUcet"));
    radek(g, label("lblPredkontace", QStringLiteral("Předkontace")), edit("edtPredkontace"));
    radek(g, label("lblCleneniDPH", QStringLiteral("Členění DPH")), edit("edtCleneniDPH"));
    radek(g, label("lblStredisko", QStringLiteral("Středisko")), edit("edtStredisko"));
    radek(g, label("lblZakazka", QStringLiteral("Zakázka")), edit("edtZakazka"));
    radek(g, label("lblCinnost", QStringLiteral("Činnost")), edit("edtCinnost"));
    g->setRowStretch(g->rowCount(), 1);
    horni->addWidget(ucetni, 1, 0);

    m_promenna2 = new QPlainTextEdit(this);
    m_promenna2->setObjectName(QStringLiteral("edtPromenna2"));
    // Variable 2 is the multi-line box; pravidlaRegistru fills it for every known register.
    m_promenna2->setReadOnly(true);
    horni->addWidget(m_promenna2, 1, 1);

    // VAT panel.
    QFrame* dph = panel(this);
    g = new QGridLayout(dph);
    g->addWidget(label("lblMena"), 0, 0);
    const char* hlavicky[] = {"Základ", "DPH", "Včetně DPH"};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QLabel(QString::fromUtf8(hlavicky[i]), dph);
        h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        g->addWidget(h, 0, i + 1);
    }
    // Rows 1 to 7 hold rates 0 to 6, under the heading row 0, with names like lblZaklad3 for rate
    // 3 that panelDPH uses.
    for (int n = 0; n <= 6; ++n) {
        const QByteArray c = QByteArray::number(n);
        int sloupec = 0;
        for (const char* jmeno : {"lblSazbaDPH", "lblZaklad", "lblDPH", "lblCelkem"}) {
            QLabel* l = label(QByteArray(jmeno + c).constData());
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(l, n + 1, sloupec++);
        }
    }
    auto* celkem = new QLabel(QStringLiteral("Celkem"), dph);
    QFont tucne = celkem->font();
    tucne.setBold(true);
    celkem->setFont(tucne);
    // Row 8 comes right after the seven rate rows.
    g->addWidget(celkem, 8, 0);
    int sloupec = 1;
    for (const char* jmeno : {"lblZakladSuma", "lblDPHSuma", "lblCelkemSuma"}) {
        QLabel* l = label(jmeno);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(tucne);
        g->addWidget(l, 8, sloupec++);
    }
    g->setColumnMinimumWidth(1, 90);
    g->setColumnMinimumWidth(2, 80);
    g->setColumnMinimumWidth(3, 90);
    g->setRowStretch(9, 1);
    horni->addWidget(dph, 1, 2);
    // The three columns of panels share the width 3:3:4.
    horni->setColumnStretch(0, 3);
    horni->setColumnStretch(1, 3);
    horni->setColumnStretch(2, 4);

    // Lines.
    m_panItems = new QFrame(this);
    m_panItems->setObjectName(QStringLiteral("panItems"));
    auto* polozky = new QVBoxLayout(m_panItems);
    polozky->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableView(m_panItems);
    m_grid->setObjectName(QStringLiteral("grPolozky"));
    m_model = new ui::TMemTableModel(&m_polozky, this);
    // The grid's numbers are formatted with the same locale as the VAT panel.
    m_model->setLocale(m_data.Formaty().locale());
    m_model->setColumns(std::vector<ui::TMemColumn>(std::begin(kSloupce), std::end(kSloupce)));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Only the grid moves the table's cursor here, one way, from the 0-based grid row to the
    // 1-based record number.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { m_polozky.setRecNo(current.row() + 1); });
    polozky->addWidget(m_grid);
    hlavni->addWidget(m_panItems, 1);

    resize(980, 700);
}

TfrmZdrojDoklad::~TfrmZdrojDoklad() = default;

QLineEdit* TfrmZdrojDoklad::edit(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    // Every box is read-only; it only shows the loaded document.
    e->setReadOnly(true);
    return e;
}

QLabel* TfrmZdrojDoklad::label(const char* name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A field's position in kSloupce is its model column, as given to setColumns; -1 means the grid
// has no column for that field.
int TfrmZdrojDoklad::SloupecPole(const QString& pole) const {
    for (int i = 0; i < int(std::size(kSloupce)); ++i) {
        if (kSloupce[i].field == pole) {
            return i;
        }
    }
    return -1;
}

void TfrmZdrojDoklad::sloupec(const char* pole, bool viditelny) {
    const int i = SloupecPole(QString::fromLatin1(pole));
    if (i >= 0) {
        // A field without a column is ignored.
        m_grid->setColumnHidden(i, !viditelny);
    }
}

// "Ucet" hides both lblUcet and edtUcet; a name with no widget is skipped.
void TfrmZdrojDoklad::skryt(const char* x) {
    for (const char* prefix : {"lbl", "edt"}) {
        if (auto* w = findChild<QWidget*>(QLatin1String(prefix) + QLatin1String(x))) {
            w->setVisible(false);
        }
    }
}

int TfrmZdrojDoklad::Nacist(const QString& rokCislo, const QString& zdroj, int zRadek) {
    // The document is reset, so nothing from an earlier load remains in its fields.
    m_doklad = TZDoklad{};
    const int vysledek = NactiZdrojDoklad(m_data, rokCislo, zdroj, m_polozky, m_doklad, zRadek);
    // A non-zero result from the loader is passed back as it is, and the window is left unfilled.
    if (vysledek != 0) {
        return vysledek;
    }
    setWindowTitle(m_doklad.NazevDruhu + QStringLiteral(" - náhled"));
    vyplnit(zdroj);
    return 0;
}

void TfrmZdrojDoklad::vyplnit(const QString& zdroj) {
    const std::pair<const char*, QString TZDoklad::*> pevne[] = {
        {"edtDoklad", &TZDoklad::Doklad},
        {"edtPopis", &TZDoklad::Popis},
        {"edtParSymbol", &TZDoklad::ParSymbol},
        {"edtUhrada", &TZDoklad::Uhrada},
        {"edtDatUcPr", &TZDoklad::DatUcPr},
        {"edtPlnenoDPH", &TZDoklad::PlnenoDPH},
        {"edtDatSkPoh", &TZDoklad::DatSkPoh},
        {"edtVystaveno", &TZDoklad::Vystaveno},
        {"edtUhrazeno", &TZDoklad::Uhrazeno},
        {"edtFirma", &TZDoklad::Firma},
        {"edtJmeno", &TZDoklad::Jmeno},
        {"edtUlice", &TZDoklad::Ulice},
        {"edtPSC", &TZDoklad::PSC},
        {"edtMisto", &TZDoklad::Misto},
        {"edtStat", &TZDoklad::Stat},
        {"edtICO", &TZDoklad::ICO},
        {"edtDIC", &TZDoklad::DIC},
        {"edtUcet", &TZDoklad::Ucet},
        {"edtPredkontace", &TZDoklad::Predkontace},
        {"edtCleneniDPH", &TZDoklad::CleneniDPH},
        {"edtStredisko", &TZDoklad::Stredisko},
        {"edtZakazka", &TZDoklad::Zakazka},
        {"edtCinnost", &TZDoklad::Cinnost},
        {"edtVystavil", &TZDoklad::Vystavil},
    };
    for (const auto& [jmeno, pole] : pevne) {
        // findChild's result is used without a check, so every name in the table must be a box
        // made in the constructor.
        zobrazitText(findChild<QLineEdit*>(QLatin1String(jmeno)), m_doklad.*pole);
    }
    findChild<QLabel*>(QStringLiteral("lblMena"))->setText(m_doklad.Mena);
    panelDPH();

    // The "Texty" button and its separator are shown only when the document has texts.
    m_texty->setVisible(m_doklad.MaTexty);
    m_oddelovacTexty->setVisible(m_doklad.MaTexty);

    const bool maRadky = m_polozky.totalCount() > 0;
    m_panItems->setVisible(maRadky);
    // With lines present they are shown in Poradi order, and the grid's first row becomes current,
    // which puts the table's cursor on record 1.
    if (maRadky) {
        m_polozky.sortBy(QStringLiteral("Poradi"));
        m_polozky.first();
        m_grid->setCurrentIndex(m_model->index(0, 0));
    }
    // A foreign-currency document shows ValutyCena and hides Cena; any other shows Cena.
    sloupec("Cena", !m_doklad.JeValuta);
    sloupec("ValutyCena", m_doklad.JeValuta);
    // The register's rules run after the price columns are chosen, and the columns are sized last,
    // to what is shown.
    pravidlaRegistru(zdroj);
    m_grid->resizeColumnsToContents();
}

void TfrmZdrojDoklad::panelDPH() {
    const QLocale& locale = m_data.Formaty().locale();
    // A non-empty currency text selects the foreign-currency amounts for every row and total.
    const bool valuty = !m_doklad.Mena.isEmpty();
    const auto& zaklad = valuty ? m_doklad.ValutyZaklad : m_doklad.Zaklad;
    const auto& dph = valuty ? m_doklad.ValutyDPH : m_doklad.DPH;
    const auto& celkem = valuty ? m_doklad.ValutyCelkem : m_doklad.Celkem;
    auto nastavit = [this](const QString& jmeno, const QString& text, bool viditelny) {
        auto* l = findChild<QLabel*>(jmeno);
        l->setText(text);
        l->setVisible(viditelny);
    };
    for (int n = 0; n <= 6; ++n) {
        // Row 0 is always shown; rows 1 to 6 only when their rate is not zero.
        const bool viditelny = n == 0 || !m_doklad.SazbaDPH[n].isZero();
        const QString c = QString::number(n);
        nastavit(QStringLiteral("lblSazbaDPH") + c,
                 n == 0 ? QStringLiteral("0 %") : textSazby(m_doklad.SazbaDPH[n], locale),
                 viditelny);
        nastavit(QStringLiteral("lblZaklad") + c, zaklad[n].format(2, locale), viditelny);
        nastavit(QStringLiteral("lblDPH") + c, (n == 0 ? Currency() : dph[n]).format(2, locale),
                 viditelny);
        nastavit(QStringLiteral("lblCelkem") + c, celkem[n].format(2, locale), viditelny);
    }
    // The three totals are always shown.
    nastavit(QStringLiteral("lblZakladSuma"),
             (valuty ? m_doklad.ValutyZakladCelkem : m_doklad.ZakladCelkem).format(2, locale),
             true);
    nastavit(QStringLiteral("lblDPHSuma"),
             (valuty ? m_doklad.ValutyDPHCelkem : m_doklad.DPHCelkem).format(2, locale), true);
    nastavit(QStringLiteral("lblCelkemSuma"),
             (valuty ? m_doklad.ValutyCelkemSDPH : m_doklad.CelkemSDPH).format(2, locale), true);
}

void TfrmZdrojDoklad::pravidlaRegistru(const QString& zdroj) {
    const TPravidla* p = nullptr;
    // The comparison is exact and the loop does not stop at a match, so with two equal codes the
    // last one would win.
    for (const TPravidla& r : kPravidla) {
        if (zdroj == QLatin1String(r.zdroj)) {
            p = &r;
        }
    }
    if (!p) {
        return;
    }
    // The lambda only hides; a label and box with a caption and allowed visibility keep their
    // earlier visibility and get the caption and value.
    auto promenna = [this](int i, const char* popisek, QString TZDoklad::*hodnota, bool viditelny) {
        const QString c = QString::number(i);
        auto* l = findChild<QLabel*>(QStringLiteral("lblPromenna") + c);
        auto* e = findChild<QLineEdit*>(QStringLiteral("edtPromenna") + c);
        if (!popisek || !viditelny) {
            l->setVisible(false);
            e->setVisible(false);
            return;
        }
        l->setText(QString::fromUtf8(popisek));
        zobrazitText(e, m_doklad.*hodnota);
    };
    promenna(1, p->popisek1, p->hodnota1, true);
    m_promenna2->setPlainText(m_doklad.*(p->hodnota2));
    // When promenna3JenDodaciList is set, variable 3 shows only for document kind 6. For other
    // registers it always shows.
    promenna(3, p->popisek3, p->hodnota3, !p->promenna3JenDodaciList || m_doklad.Druh == 6);
    promenna(4, p->popisek4, p->hodnota4, true);
    for (const char* x : p->skryte) {
        if (x) {
            skryt(x);
        }
    }
    // Invoices hide both account columns, and the proposal register keeps all columns. The
    // accounting registers hide discount and catalogue, then show the account columns only for a
    // split posting, while predkontace, VAT split and the unit columns show only without one.
    switch (p->sloupce) {
    case Sloupce::Faktura:
        sloupec("UcMD", false);
        sloupec("UcD", false);
        break;
    case Sloupce::Navrh:
        break;
    case Sloupce::Ucetni: {
        const bool rozpis = m_doklad.JeRozpis;
        sloupec("Sleva", false);
        sloupec("Katalog", false);
        sloupec("UcMD", rozpis);
        sloupec("UcD", rozpis);
        for (const char* pole : {"Predkontace", "CleneniDPH", "PocetMJ", "TextMJ"}) {
            sloupec(pole, !rozpis);
        }
        // The header's predkontace pair follows the same rule, but only when the document has
        // lines.
        if (m_polozky.totalCount() > 0) {
            findChild<QLabel*>(QStringLiteral("lblPredkontace"))->setVisible(!rozpis);
            findChild<QLineEdit*>(QStringLiteral("edtPredkontace"))->setVisible(!rozpis);
        }
        break;
    }
    }
}

void TfrmZdrojDoklad::Texty() {
    // The texts before and after the lines are shown in their own window, run through the prompts'
    // runDialog.
    TfrmTexty okno(m_doklad.TextPred, m_doklad.TextZa, this);
    m_data.Vyzvy().runDialog(okno);
}

void TfrmZdrojDoklad::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Minimising a view minimises the whole application.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Every ancestor's window is minimised in turn, up the whole parent chain.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            w->window()->showMinimized();
        }
    }
}

int ZobrazZdrojDoklad(app::THlavniData& data, QWidget* parent, const QString& rokCislo,
                      const QString& zdroj, int zRadek) {
    TfrmZdrojDoklad okno(data, parent);
    // Any non-zero load result comes back as -1 and the window is not shown; otherwise it runs
    // through the prompts' runDialog and 0 is returned.
    if (okno.Nacist(rokCislo, zdroj, zRadek) != 0) {
        return -1;
    }
    data.Vyzvy().runDialog(okno);
    return 0;
}

} // namespace arvelo::documents
