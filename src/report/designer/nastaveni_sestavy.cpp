/*
 * Builds two dialogs. TDlgFormatPapiru shows or edits one paper format. TSestDlg is a tabbed
 * editor of a report's parameters, with pages for the report, paper, grid, fixed sections and
 * groups. TSestDlg edits working copies: papir_ (the page setup), formaty_ (the format list read
 * from the profile) and skupinyE_ (one entry per group). Paper widgets feed papir_ through
 * ZmenaPapiru, and UkazPapir recomputes the size labels. Inserting and deleting groups acts on
 * prostredi_.skupiny at once. Every other edit reaches the TSestavaTyp only when Pouzij is called,
 * and Pouzij first flushes the selected group's editors.
 */
#include "report/designer/nastaveni_sestavy.h"

#include "report/model/sestava_typ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace arvelo::report {

namespace {

// The initial value is clamped into the range, so a stored PrintCopies of 0 shows as 1 in a
// 1..9999 box.
QSpinBox* Cislo(const char* jmeno, int od, int doHodnoty, int hodnota) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setRange(od, doHodnoty);
    s->setValue(std::clamp(hodnota, od, doHodnoty));
    return s;
}

QLineEdit* Text(const char* jmeno, const QString& text) {
    auto* e = new QLineEdit(text);
    e->setObjectName(QString::fromLatin1(jmeno));
    return e;
}

QCheckBox* Volba(const char* jmeno, const QString& text, bool hodnota) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setChecked(hodnota);
    return c;
}

// Whole units shown for a real step (8.333333 as 8).
QString Cele(double krok) {
    // The cast truncates toward zero, so 8.9 also shows as 8.
    return QString::number(static_cast<int>(krok));
}

} // namespace

// With upravit false, all three fields are read-only; Ukaz uses this to view a format. With
// upravit true, Pridej uses the dialog to edit a copy. Konec accepts and Zpět rejects.
TDlgFormatPapiru::TDlgFormatPapiru(const TFormatPapiru& format, bool upravit, QWidget* parent)
    : QDialog(parent), format_(format) {
    setObjectName(QStringLiteral("TDlgFormatPapiru"));
    setWindowTitle(QStringLiteral("Formát papíru"));
    auto* l = new QFormLayout(this);
    edtNazev = Text("edtNazev", format.nazev);
    // The name is capped here and again in Format(), so neither typing nor pasting can exceed
    // kMaxDelkaNazvuFormatu.
    edtNazev->setMaxLength(kMaxDelkaNazvuFormatu);
    edtSirka = Text("edtSirka", QString::number(format.sirka));
    edtVyska = Text("edtVyska", QString::number(format.vyska));
    for (QLineEdit* e : {edtNazev, edtSirka, edtVyska})
        e->setReadOnly(!upravit);
    l->addRow(QStringLiteral("Název formátu:"), edtNazev);
    l->addRow(QStringLiteral("Šířka papíru:"), edtSirka);
    l->addRow(QStringLiteral("Výška papíru:"), edtVyska);
    auto* tlacitka = new QHBoxLayout;
    btnKonec = new QPushButton(QStringLiteral("Konec"));
    btnKonec->setObjectName(QStringLiteral("btnKonec"));
    btnZpet = new QPushButton(QStringLiteral("Zpět"));
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    connect(btnKonec, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    tlacitka->addStretch();
    tlacitka->addWidget(btnKonec);
    tlacitka->addWidget(btnZpet);
    l->addRow(tlacitka);
}

// Starts from the format the dialog was opened with, so fields the dialog does not show are kept.
// Width and height are replaced only by positive integers: " 210" becomes 210, while "0", "-5" or
// "abc" keep the old value.
TFormatPapiru TDlgFormatPapiru::Format() const {
    TFormatPapiru f = format_;
    f.nazev = edtNazev->text().left(kMaxDelkaNazvuFormatu);
    bool ok = false;
    const int sirka = edtSirka->text().trimmed().toInt(&ok);
    if (ok && sirka > 0)
        f.sirka = sirka;
    const int vyska = edtVyska->text().trimmed().toInt(&ok);
    if (ok && vyska > 0)
        f.vyska = vyska;
    return f;
}

// formaty_ reads prostredi_.iniSoubor in its initializer. Members are initialized in declaration
// order, so this needs prostredi_ to be declared before formaty_.
TSestDlg::TSestDlg(const TSestavaTyp& s, const QString& soubor, const TRastr& rastr,
                   std::optional<TStranka> jenStranka, QWidget* parent, TProstrediSestDlg prostredi)
    : QDialog(parent), prostredi_(std::move(prostredi)), papir_(s.PageSetup()),
      formaty_(TListFormatu::ZIniSouboru(prostredi_.iniSoubor)), sestava_(s) {
    setObjectName(QStringLiteral("TSestDlg"));
    setWindowTitle(QStringLiteral("Nastavení parametrů sestavy"));
    auto* hlavni = new QVBoxLayout(this);
    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));
    hlavni->addWidget(pcStranky);

    // --- Sestava
    auto* sestava = new QWidget;
    auto* f = new QFormLayout(sestava);
    lblSoubor = new QLabel(soubor);
    lblSoubor->setObjectName(QStringLiteral("lblSoubor"));
    f->addRow(QStringLiteral("Soubor:"), lblSoubor);
    edtPopis = Text("edtPopis", s.Popis);
    f->addRow(QStringLiteral("Popis:"), edtPopis);
    edtKopie = Cislo("edtKopie", 1, 9999, s.PrintCopies);
    f->addRow(QStringLiteral("Počet tištěných kopií:"), edtKopie);
    auto* stranky = new QHBoxLayout;
    edtOdStranky = Cislo("edtOdStranky", 1, 9999, s.StartPage);
    edtDoStranky = Cislo("edtDoStranky", 1, 9999, s.EndPage);
    stranky->addWidget(edtOdStranky);
    stranky->addWidget(new QLabel(QStringLiteral("až")));
    stranky->addWidget(edtDoStranky);
    f->addRow(QStringLiteral("Tištěné stránky:"), stranky);
    // The lower bound is 0 here, whereas copies and page numbers start at 1.
    edtMaxZaznamu = Cislo("edtMaxZaznamu", 0, 99999999, s.MaxRecords);
    f->addRow(QStringLiteral("Maximální počet záznamů:"), edtMaxZaznamu);

    // --- Papír
    auto* papir = new QWidget;
    auto* pf = new QFormLayout(papir);
    auto* format = new QHBoxLayout;
    cbxFormat = new QComboBox;
    cbxFormat->setObjectName(QStringLiteral("cbxFormat"));
    format->addWidget(cbxFormat, 1);
    // Each button is appended to the format row after the combo box. The combo box was added with
    // stretch 1, so it takes the spare width.
    const auto tlacitko = [&](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(jmeno));
        format->addWidget(b);
        return b;
    };
    btnUkaz = tlacitko("btnUkaz", QStringLiteral("Ukaž"));
    btnPridej = tlacitko("btnPridej", QStringLiteral("Přidej"));
    btnVynech = tlacitko("btnVynech", QStringLiteral("Vynech"));
    pf->addRow(QStringLiteral("Formát papíru:"), format);
    rbNaVysku = new QRadioButton(QStringLiteral("na výšku"));
    rbNaVysku->setObjectName(QStringLiteral("rbNaVysku"));
    rbNaSirku = new QRadioButton(QStringLiteral("na šířku"));
    rbNaSirku->setObjectName(QStringLiteral("rbNaSirku"));
    (papir_.nasirko ? rbNaSirku : rbNaVysku)->setChecked(true);
    auto* orientace = new QHBoxLayout;
    orientace->addWidget(rbNaVysku);
    orientace->addWidget(rbNaSirku);
    chckZmenaOrientace = Volba("chckZmenaOrientace", QStringLiteral("Povolit změnu orientace"),
                               papir_.zmenitelnaOrientace);
    orientace->addWidget(chckZmenaOrientace);
    pf->addRow(QStringLiteral("Orientace:"), orientace);
    edtLevy = Cislo("edtLevy", 0, 5000, papir_.levyOkraj);
    edtPravy = Cislo("edtPravy", 0, 5000, papir_.pravyOkraj);
    edtHorni = Cislo("edtHorni", 0, 5000, papir_.horniOkraj);
    edtDolni = Cislo("edtDolni", 0, 5000, papir_.dolniOkraj);
    pf->addRow(QStringLiteral("Levý:"), edtLevy);
    pf->addRow(QStringLiteral("Pravý:"), edtPravy);
    pf->addRow(QStringLiteral("Horní:"), edtHorni);
    pf->addRow(QStringLiteral("Dolní:"), edtDolni);
    // A stored column count below 1 is shown as 1.
    edtSloupce = Cislo("edtSloupce", 1, 100, std::max(1, s.Columns));
    edtMezera = Cislo("edtMezera", 0, 5000, s.ColumnGap);
    pf->addRow(QStringLiteral("Počet sloupců tisku:"), edtSloupce);
    pf->addRow(QStringLiteral("Mezera mezi sloupci:"), edtMezera);
    lblPapir = new QLabel;
    lblPapir->setObjectName(QStringLiteral("lblPapir"));
    lblTisknutelna = new QLabel;
    lblTisknutelna->setObjectName(QStringLiteral("lblTisknutelna"));
    lblStitek = new QLabel;
    lblStitek->setObjectName(QStringLiteral("lblStitek"));
    pf->addRow(QStringLiteral("Rozměr papíru:"), lblPapir);
    pf->addRow(QStringLiteral("Tisknutelná plocha:"), lblTisknutelna);
    pf->addRow(QStringLiteral("Rozměr štítku:"), lblStitek);
    // The list is filled before its signals are connected, and the format whose size matches the
    // current paper is selected. This first fill therefore cannot call ZmenaPapiru.
    NaplnFormaty(formaty_.NajdiPodleRozmeru(papir_.sirkaPapiru, papir_.vyskaPapiru));
    connect(cbxFormat, &QComboBox::currentIndexChanged, this, &TSestDlg::ZmenaPapiru);
    // Only rbNaSirku is connected. Checking rbNaVysku unchecks rbNaSirku, so its toggled signal
    // fires in both directions.
    connect(rbNaSirku, &QRadioButton::toggled, this, &TSestDlg::ZmenaPapiru);
    connect(chckZmenaOrientace, &QCheckBox::toggled, this, &TSestDlg::ZmenaPapiru);
    // Column count and gap are not part of papir_. They are connected here only so that
    // ZmenaPapiru ends in UkazPapir and the label size is recomputed.
    for (QSpinBox* e : {edtLevy, edtPravy, edtHorni, edtDolni, edtSloupce, edtMezera})
        connect(e, &QSpinBox::valueChanged, this, &TSestDlg::ZmenaPapiru);
    connect(btnUkaz, &QPushButton::clicked, this, &TSestDlg::Ukaz);
    connect(btnPridej, &QPushButton::clicked, this, &TSestDlg::Pridej);
    connect(btnVynech, &QPushButton::clicked, this, &TSestDlg::Vynech);

    // --- Rastr
    auto* rastrStranka = new QWidget;
    auto* r = new QFormLayout(rastrStranka);
    rbGraficky = new QRadioButton(QStringLiteral("Grafický"));
    rbGraficky->setObjectName(QStringLiteral("rbGraficky"));
    rbZnakovy = new QRadioButton(QStringLiteral("Znakový"));
    rbZnakovy->setObjectName(QStringLiteral("rbZnakovy"));
    (s.IsCharacterGrid() ? rbZnakovy : rbGraficky)->setChecked(true);
    auto* typ = new QHBoxLayout;
    typ->addWidget(rbGraficky);
    typ->addWidget(rbZnakovy);
    r->addRow(QStringLiteral("Typ rastru:"), typ);
    chckZobrazovat = Volba("chckZobrazovat", QStringLiteral("Zobrazovat rastr"), rastr.zobrazit);
    chckZarovnavat =
        Volba("chckZarovnavat", QStringLiteral("Zarovnávat do rastru"), rastr.zarovnat);
    r->addRow(chckZobrazovat);
    r->addRow(chckZarovnavat);
    edtRastrX = Text("edtRastrX", Cele(rastr.krokX));
    edtRastrY = Text("edtRastrY", Cele(rastr.krokY));
    r->addRow(QStringLiteral("Rastr X:"), edtRastrX);
    r->addRow(QStringLiteral("Rastr Y:"), edtRastrY);
    cbxRoztec = new QComboBox;
    cbxRoztec->setObjectName(QStringLiteral("cbxRoztec"));
    cbxRoztec->addItems({QStringLiteral("10 znaků/palec"), QStringLiteral("12 znaků/palec"),
                         QStringLiteral("17 znaků/palec")});
    // A stored code outside 0..2 is clamped, so 5 selects index 2 (17 characters per inch) and -1
    // selects index 0.
    cbxRoztec->setCurrentIndex(std::clamp(s.Mrizka.roztec, 0, 2));
    r->addRow(QStringLiteral("Rozteč znaků"), cbxRoztec);
    // Line spacing codes 0-2: 6, 4 and 3 lines per inch.
    cbxRadkovani = new QComboBox;
    cbxRadkovani->setObjectName(QStringLiteral("cbxRadkovani"));
    cbxRadkovani->addItems({QStringLiteral("6 řádků/palec"), QStringLiteral("4 řádky/palec"),
                            QStringLiteral("3 řádky/palec")});
    cbxRadkovani->setCurrentIndex(std::clamp(s.Mrizka.radkovani, 0, 2));
    r->addRow(QStringLiteral("Řádkování"), cbxRadkovani);
    // Choosing a pitch or a spacing shows its step in whole units.
    connect(cbxRoztec, &QComboBox::currentIndexChanged, this,
            [this](int i) { edtRastrX->setText(Cele(KrokZnaku(i))); });
    connect(cbxRadkovani, &QComboBox::currentIndexChanged, this,
            [this](int i) { edtRastrY->setText(Cele(KrokRadku(i))); });
    // Only rbZnakovy is connected, and its toggled signal also fires when rbGraficky takes the
    // check.
    connect(rbZnakovy, &QRadioButton::toggled, this, &TSestDlg::ZmenaTypu);

    // --- Oddíly
    auto* oddily = new QWidget;
    auto* o = new QVBoxLayout(oddily);
    auto* mrizka = new QGridLayout;
    // The object names carry the section index (chckViditelny0, edtVyska0, …). The Latin-1
    // temporary lives until the end of the full statement, which is long enough for Volba and Text
    // to copy it.
    for (int k = 0; k < kPocetPevnychOddilu; ++k) {
        const TOddilSestavy& oddil = s.PevnyOddil(k);
        chckViditelny[static_cast<std::size_t>(k)] =
            Volba(QStringLiteral("chckViditelny%1").arg(k).toLatin1().constData(),
                  TOddilSestavy::NazevOddilu(k), oddil.Visible);
        edtVyska[static_cast<std::size_t>(k)] =
            Text(QStringLiteral("edtVyska%1").arg(k).toLatin1().constData(),
                 QString::number(oddil.Height));
        edtVyska[static_cast<std::size_t>(k)]->setMaximumWidth(80);
        mrizka->addWidget(chckViditelny[static_cast<std::size_t>(k)], k, 0);
        mrizka->addWidget(new QLabel(QStringLiteral("Výška:")), k, 1);
        mrizka->addWidget(edtVyska[static_cast<std::size_t>(k)], k, 2);
    }
    o->addLayout(mrizka);
    const TStrankovani& st = s.Strankovani;
    chckTeloNaNovou = Volba("chckTeloNaNovou", QStringLiteral("Nové tělo na novou stránku"),
                            st.teloNaNovouStranku);
    chckPoZacatku = Volba("chckPoZacatku", QStringLiteral("Odstránkovat po začátku sestavy"),
                          st.poZacatkuSestavy);
    chckPredKoncem = Volba("chckPredKoncem", QStringLiteral("Odstránkovat před koncem sestavy"),
                           st.predKoncemSestavy);
    chckBezHlavy = Volba("chckBezHlavy", QStringLiteral("Na první stránce netisknout hlavu"),
                         st.bezHlavyNaPrvni);
    chckBezPaty = Volba("chckBezPaty", QStringLiteral("Na poslední stránce netisknout patu"),
                        st.bezPatyNaPosledni);
    chckKonecKPate =
        Volba("chckKonecKPate", QStringLiteral("Konec sestavy zarovnat k patě"), st.konecKPate);
    for (QCheckBox* c : {chckTeloNaNovou, chckPoZacatku, chckPredKoncem, chckBezHlavy, chckBezPaty,
                         chckKonecKPate})
        o->addWidget(c);
    o->addStretch();

    // --- Skupiny
    auto* skupiny = new QWidget;
    auto* sk = new QHBoxLayout(skupiny);
    auto* seznam = new QVBoxLayout;
    lbSkupiny = new QListWidget;
    lbSkupiny->setObjectName(QStringLiteral("lbSkupiny"));
    seznam->addWidget(lbSkupiny);
    auto* insDel = new QHBoxLayout;
    btnIns = new QPushButton(QStringLiteral("Ins"));
    btnIns->setObjectName(QStringLiteral("btnIns"));
    btnDel = new QPushButton(QStringLiteral("Del"));
    btnDel->setObjectName(QStringLiteral("btnDel"));
    insDel->addWidget(btnIns);
    insDel->addWidget(btnDel);
    seznam->addLayout(insDel);
    sk->addLayout(seznam);
    auto* vlastnosti = new QFormLayout;
    cbxPoleSkupiny = new QComboBox;
    cbxPoleSkupiny->setObjectName(QStringLiteral("cbxPoleSkupiny"));
    for (int i = 0; i < s.FieldCount(); ++i)
        cbxPoleSkupiny->addItem(s.FieldName(i));
    vlastnosti->addRow(QStringLiteral("Skupinová položka:"), cbxPoleSkupiny);
    // The group editors start empty. UkazSkupinu fills them from the selected entry of skupinyE_.
    chckZacatek = Volba("chckZacatek", QStringLiteral("Začátek"), false);
    edtVyskaZacatku = Text("edtVyskaZacatku", QString());
    vlastnosti->addRow(chckZacatek);
    vlastnosti->addRow(QStringLiteral("Výška oddílu:"), edtVyskaZacatku);
    chckKonecSkupiny = Volba("chckKonecSkupiny", QStringLiteral("Konec"), false);
    edtVyskaKonce = Text("edtVyskaKonce", QString());
    vlastnosti->addRow(chckKonecSkupiny);
    vlastnosti->addRow(QStringLiteral("Výška oddílu:"), edtVyskaKonce);
    chckNovaStranka =
        Volba("chckNovaStranka", QStringLiteral("Novou skupinu na novou stránku"), false);
    chckPodleNazvuSkupiny =
        Volba("chckPodleNazvuSkupiny", QStringLiteral("Skupinová položka podle názvu"), false);
    vlastnosti->addRow(chckNovaStranka);
    vlastnosti->addRow(chckPodleNazvuSkupiny);
    sk->addLayout(vlastnosti, 1);
    // One edit entry per group in model order. podleNazvu is true when the group stores a field
    // name, which is what Pouzij writes back when it is set.
    for (int g = 0; g < s.Skupiny().Count(); ++g) {
        const TPolSkup& sg = s.Skupiny()[g];
        skupinyE_.push_back({sg.FieldIndex, !sg.FieldName.isEmpty(), sg.Header->Visible,
                             sg.Header->Height, sg.Footer->Visible, sg.Footer->Height, sg.NewPage});
        lbSkupiny->addItem(s.Skupiny().Strings(g));
    }
    // The order matters. UlozSkupinu still sees the previous row in aktualniSkupina_, so the edits
    // are saved into the group being left before UkazSkupinu switches to the new one.
    connect(lbSkupiny, &QListWidget::currentRowChanged, this, [this](int g) {
        UlozSkupinu();
        UkazSkupinu(g);
    });
    connect(btnIns, &QPushButton::clicked, this, &TSestDlg::VlozSkupinu);
    connect(btnDel, &QPushButton::clicked, this, &TSestDlg::ZrusSkupinu);
    // Inserting needs the group host. Deleting also needs at least one group.
    btnIns->setEnabled(prostredi_.skupiny != nullptr);
    btnDel->setEnabled(prostredi_.skupiny != nullptr && !skupinyE_.empty());
    // The requested group is clamped to the list, so 7 with three groups selects row 2. An empty
    // list selects nothing.
    lbSkupiny->setCurrentRow(
        skupinyE_.empty()
            ? -1
            : std::clamp(prostredi_.skupina, 0, static_cast<int>(skupinyE_.size()) - 1));
    // Called explicitly because setCurrentRow does not emit currentRowChanged when the row does
    // not change, as with -1 on an empty list.
    UkazSkupinu(lbSkupiny->currentRow());

    const std::pair<QWidget*, QString> seznamStranek[] = {{sestava, QStringLiteral("Sestava")},
                                                          {papir, QStringLiteral("Papír")},
                                                          {rastrStranka, QStringLiteral("Rastr")},
                                                          {oddily, QStringLiteral("Oddíly")},
                                                          {skupiny, QStringLiteral("Skupiny")}};
    // With jenStranka set, only that page becomes a tab. The enum's values must therefore follow
    // the order of seznamStranek. The other pages are still parented to the dialog and hidden, so
    // the widgets that Pouzij and UkazPapir read exist and are deleted with the dialog.
    for (int i = 0; i < 5; ++i) {
        if (!jenStranka || static_cast<int>(*jenStranka) == i) {
            pcStranky->addTab(seznamStranek[i].first, seznamStranek[i].second);
        } else {
            seznamStranek[i].first->setParent(this);
            seznamStranek[i].first->hide();
        }
    }

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    btnKonec = new QPushButton(QStringLiteral("&Konec"));
    btnKonec->setObjectName(QStringLiteral("btnKonec"));
    btnKonec->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("Storno"));
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    connect(btnKonec, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
    tlacitka->addWidget(btnKonec);
    tlacitka->addWidget(btnStorno);
    hlavni->addLayout(tlacitka);
    // The grid type was checked before its signal was connected, so the enabled states and the
    // character-grid steps are set here once.
    ZmenaTypu();
    // The fixed sections' heights are connected this late, after every label exists. A change to
    // the body height updates the label size.
    for (QLineEdit* e : edtVyska)
        connect(e, &QLineEdit::textChanged, this, &TSestDlg::UkazPapir);
    UkazPapir();
}

// Does nothing when no group is selected. An empty field choice (-1) is stored as field 0. A
// negative height is also rejected, so "-3" keeps the old value just as "abc" does.
void TSestDlg::UlozSkupinu() {
    if (aktualniSkupina_ < 0 || aktualniSkupina_ >= static_cast<int>(skupinyE_.size()))
        return;
    TPolSkupE& g = skupinyE_[static_cast<std::size_t>(aktualniSkupina_)];
    g.pole = std::max(0, cbxPoleSkupiny->currentIndex());
    g.podleNazvu = chckPodleNazvuSkupiny->isChecked();
    g.zacatek = chckZacatek->isChecked();
    g.konec = chckKonecSkupiny->isChecked();
    g.novaStranka = chckNovaStranka->isChecked();
    // A height that is not a number keeps the old one.
    bool ok = false;
    const int z = edtVyskaZacatku->text().trimmed().toInt(&ok);
    if (ok && z >= 0)
        g.vyskaZacatku = z;
    const int k = edtVyskaKonce->text().trimmed().toInt(&ok);
    if (ok && k >= 0)
        g.vyskaKonce = k;
}

// aktualniSkupina_ is set first, so the next UlozSkupinu writes into this group. With no valid
// group, the editors are disabled and keep whatever they last showed.
void TSestDlg::UkazSkupinu(int g) {
    aktualniSkupina_ = g;
    const bool je = g >= 0 && g < static_cast<int>(skupinyE_.size());
    for (QWidget* w : std::initializer_list<QWidget*>{cbxPoleSkupiny, chckZacatek, edtVyskaZacatku,
                                                      chckKonecSkupiny, edtVyskaKonce,
                                                      chckNovaStranka, chckPodleNazvuSkupiny})
        w->setEnabled(je);
    if (!je)
        return;
    const TPolSkupE& s = skupinyE_[static_cast<std::size_t>(g)];
    // A field index beyond the combo box's items, for example when the report has fewer fields,
    // shows no selection instead of a wrong field.
    cbxPoleSkupiny->setCurrentIndex(s.pole < cbxPoleSkupiny->count() ? s.pole : -1);
    chckPodleNazvuSkupiny->setChecked(s.podleNazvu);
    chckZacatek->setChecked(s.zacatek);
    edtVyskaZacatku->setText(QString::number(s.vyskaZacatku));
    chckKonecSkupiny->setChecked(s.konec);
    edtVyskaKonce->setText(QString::number(s.vyskaKonce));
    chckNovaStranka->setChecked(s.novaStranka);
}

// The group is added to the host's model at once, not in Pouzij. The selected group's edits are
// saved before the new entry is appended.
void TSestDlg::VlozSkupinu() {
    if (prostredi_.skupiny == nullptr)
        return;
    UlozSkupinu();
    // On field 0, header and footer hidden and 24 high, no new page.
    const QString pole = prostredi_.sledPodle && sestava_.FieldCount() > 0 ? sestava_.FieldName(0)
                                                                           : QStringLiteral("0");
    // With sledPodle on and at least one field, the group keys on the first field's name.
    // Otherwise it uses the text "0".
    prostredi_.skupiny->AddGroup(pole, false, 24, false, 24, false);
    skupinyE_.push_back(
        {0, prostredi_.sledPodle && sestava_.FieldCount() > 0, false, 24, false, 24, false});
    // The list shows the host's own text for its newly added last group.
    lbSkupiny->addItem(
        prostredi_.skupiny->Skupiny().Strings(prostredi_.skupiny->Skupiny().Count() - 1));
    skupinyZmeneny_ = true;
    btnDel->setEnabled(true);
    // Selecting the new row goes through currentRowChanged, which shows the new entry in the
    // editors.
    lbSkupiny->setCurrentRow(lbSkupiny->count() - 1);
}

// Needs the group host, at least one group and a way to ask. The question defaults to No, and any
// answer other than Ano leaves everything as it was.
void TSestDlg::ZrusSkupinu() {
    if (prostredi_.skupiny == nullptr || skupinyE_.empty() || prostredi_.dialogy == nullptr)
        return;
    if (prostredi_.dialogy->Otazka(QStringLiteral("Potvrzení"),
                                   QStringLiteral("Opravdu smazat vybranou skupinu včetně "
                                                  "případných vložených prvků sestavy?"),
                                   false) != TSestDialogy::TOdpoved::Ano)
        return;
    // Only the last group goes: the sections of the others keep their places.
    const int posledni = static_cast<int>(skupinyE_.size()) - 1;
    prostredi_.skupiny->RemoveGroup(posledni);
    skupinyE_.pop_back();
    // Cleared before takeItem, so the row change that removing the item can cause saves nothing
    // into an entry.
    aktualniSkupina_ = -1;
    delete lbSkupiny->takeItem(posledni);
    skupinyZmeneny_ = true;
    // Delete stays off after one removal; only VlozSkupinu turns it on again.
    btnDel->setEnabled(false);
    UkazSkupinu(lbSkupiny->currentRow());
}

// plnim_ is raised while the list is cleared and refilled. The currentIndexChanged signals that
// clear and setCurrentIndex emit then return early from ZmenaPapiru, instead of copying a
// half-built selection into papir_.
void TSestDlg::NaplnFormaty(int vybrany) {
    plnim_ = true;
    cbxFormat->clear();
    for (int i = 0; i < formaty_.Count(); ++i)
        cbxFormat->addItem(formaty_[i].nazev);
    cbxFormat->setCurrentIndex(vybrany);
    plnim_ = false;
    // Vynech is offered only for user-defined formats.
    btnVynech->setEnabled(formaty_.JeUzivatelsky(cbxFormat->currentIndex()));
}

// The paper size changes only when a valid format with a positive width and height is selected. An
// index of -1 keeps the previous size while the orientation and margins are still taken.
void TSestDlg::ZmenaPapiru() {
    if (plnim_)
        return;
    const int i = cbxFormat->currentIndex();
    if (i >= 0 && i < formaty_.Count() && formaty_[i].sirka > 0 && formaty_[i].vyska > 0) {
        papir_.sirkaPapiru = formaty_[i].sirka;
        papir_.vyskaPapiru = formaty_[i].vyska;
    }
    papir_.nasirko = rbNaSirku->isChecked();
    papir_.zmenitelnaOrientace = chckZmenaOrientace->isChecked();
    papir_.levyOkraj = edtLevy->value();
    papir_.pravyOkraj = edtPravy->value();
    papir_.horniOkraj = edtHorni->value();
    papir_.dolniOkraj = edtDolni->value();
    btnVynech->setEnabled(formaty_.JeUzivatelsky(i));
    UkazPapir();
}

// The label width is the printable width less the gaps between columns, split evenly. For example,
// a printable width of 2000 with 3 columns and a gap of 100 gives (2000 - 2*100)/3 = 600, with
// integer division. The height is the body section's height edit, or 0 when that is not a number.
void TSestDlg::UkazPapir() {
    const auto x = [](int a, int b) { return QStringLiteral("%1 x %2").arg(a).arg(b); };
    lblPapir->setText(x(papir_.SirkaStranky(), papir_.VyskaStranky()));
    lblTisknutelna->setText(x(papir_.TisknutelnaSirka(), papir_.TisknutelnaVyska()));
    // A column count of 0 or less counts as 1.
    const int sloupce = std::max(1, edtSloupce->value());
    bool ok = false;
    const int telo = edtVyska[okTelo]->text().trimmed().toInt(&ok);
    lblStitek->setText(x((papir_.TisknutelnaSirka() - (sloupce - 1) * edtMezera->value()) / sloupce,
                         ok ? telo : 0));
}

// Shows the selected format read-only. prostredi_.spust, when set, runs the dialog in place of
// exec, and its result is ignored.
void TSestDlg::Ukaz() {
    const int i = cbxFormat->currentIndex();
    if (i < 0 || i >= formaty_.Count())
        return;
    TDlgFormatPapiru dlg(formaty_[i], false, this);
    if (prostredi_.spust)
        prostredi_.spust(dlg);
    else
        dlg.exec();
}

// The selected format, or the first when none is selected, is the template the user edits.
// Cancelling adds nothing.
void TSestDlg::Pridej() {
    const int i = std::max(0, cbxFormat->currentIndex());
    TDlgFormatPapiru dlg(formaty_[i], true, this);
    const bool ok = prostredi_.spust ? prostredi_.spust(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    formaty_.Pridej(dlg.Format());
    // The list is written back to the profile only when the dialog was given one. Otherwise the
    // new format lives only in this dialog.
    if (!prostredi_.iniSoubor.isEmpty())
        formaty_.UlozDoIni(prostredi_.iniSoubor);
    // The refill selects the new last format with ZmenaPapiru suppressed, so ZmenaPapiru is called
    // afterwards to apply its size to papir_.
    NaplnFormaty(formaty_.Count() - 1);
    ZmenaPapiru();
}

// Acts only on a user-defined format, and only after the user confirms; the question defaults to
// No.
void TSestDlg::Vynech() {
    const int i = cbxFormat->currentIndex();
    if (!formaty_.JeUzivatelsky(i) || prostredi_.dialogy == nullptr)
        return;
    if (prostredi_.dialogy->Otazka(QStringLiteral("Potvrzení"),
                                   QStringLiteral("Zrušit vybraný uživatelský formát?"),
                                   false) != TSestDialogy::TOdpoved::Ano)
        return;
    formaty_.Odeber(i);
    if (!prostredi_.iniSoubor.isEmpty())
        formaty_.UlozDoIni(prostredi_.iniSoubor);
    // After removal, the format matching the current paper size is selected again. papir_ itself
    // is not changed.
    NaplnFormaty(formaty_.NajdiPodleRozmeru(papir_.sirkaPapiru, papir_.vyskaPapiru));
}

void TSestDlg::accept() {
    // With the graphic grid the margins must fit the printer: Cancel keeps the dialog open.
    if (!rbZnakovy->isChecked() && prostredi_.dialogy != nullptr) {
        // The printer metrics come from prostredi_.metriky when set, otherwise from the default
        // printer for this paper.
        const TMetrikyTiskarny m =
            prostredi_.metriky ? prostredi_.metriky(papir_) : MetrikyVychoziTiskarny(papir_);
        if (ZkontrolujOkraje(papir_, m, *prostredi_.dialogy) == TVysledekOkraju::NechatOtevreno)
            return;
        // ZkontrolujOkraje may adjust papir_'s margins. Without the blockers, each setValue would
        // run ZmenaPapiru, which would read the three boxes not yet updated and overwrite the
        // adjusted margins with the old ones.
        const QSignalBlocker b1(edtLevy), b2(edtPravy), b3(edtHorni), b4(edtDolni);
        edtLevy->setValue(papir_.levyOkraj);
        edtPravy->setValue(papir_.pravyOkraj);
        edtHorni->setValue(papir_.horniOkraj);
        edtDolni->setValue(papir_.dolniOkraj);
    }
    QDialog::accept();
}

// The character grid enables pitch and line spacing, and disables the step edits, which are
// refilled from those codes. The graphic grid does the reverse and keeps whatever steps the edits
// show.
void TSestDlg::ZmenaTypu() {
    const bool znakovy = rbZnakovy->isChecked();
    cbxRoztec->setEnabled(znakovy);
    cbxRadkovani->setEnabled(znakovy);
    edtRastrX->setEnabled(!znakovy);
    edtRastrY->setEnabled(!znakovy);
    if (znakovy) {
        edtRastrX->setText(Cele(KrokZnaku(cbxRoztec->currentIndex())));
        edtRastrY->setText(Cele(KrokRadku(cbxRadkovani->currentIndex())));
    }
}

// For a character grid the steps come from the pitch and spacing codes, not from the edits, so the
// whole-unit text shown there plays no part.
TRastr TSestDlg::Rastr() const {
    TRastr r;
    r.znakovy = rbZnakovy->isChecked();
    r.zobrazit = chckZobrazovat->isChecked();
    r.zarovnat = chckZarovnavat->isChecked();
    if (r.znakovy) {
        r.krokX = KrokZnaku(cbxRoztec->currentIndex());
        r.krokY = KrokRadku(cbxRadkovani->currentIndex());
    } else {
        // Steps that are not whole numbers of at least 1 become 8.
        const auto krok = [](const QLineEdit* e) {
            bool ok = false;
            const int v = e->text().trimmed().toInt(&ok);
            return ok && v >= 1 ? v : 8;
        };
        r.krokX = krok(edtRastrX);
        r.krokY = krok(edtRastrY);
    }
    return r;
}

// Copies the dialog's values into s and is meant to follow acceptance. The report page, paper,
// grid, fixed sections, groups and pagination are written in that order.
void TSestDlg::Pouzij(TSestavaTyp& s) const {
    s.Popis = edtPopis->text();
    s.PrintCopies = edtKopie->value();
    s.StartPage = edtOdStranky->value();
    s.EndPage = edtDoStranky->value();
    s.MaxRecords = edtMaxZaznamu->value();

    TPageSetup& p = s.PageSetup();
    const bool zobrazit = p.zobrazitMrizku, pritahovat = p.pritahovatKMrizce;
    // The whole page setup is replaced by the edited copy, including the size, orientation and
    // margins adjusted in accept.
    p = papir_;
    p.zobrazitMrizku = zobrazit;
    p.pritahovatKMrizce = pritahovat;
    s.Columns = edtSloupce->value();
    s.ColumnGap = edtMezera->value();

    const TRastr r = Rastr();
    s.Mrizka.typ = r.znakovy ? 1 : 0;
    s.Mrizka.roztec = cbxRoztec->currentIndex();
    s.Mrizka.radkovani = cbxRadkovani->currentIndex();
    // The cast truncates a fractional step, so 8.33 is stored as 8.
    s.Mrizka.x = static_cast<int>(r.krokX);
    s.Mrizka.y = static_cast<int>(r.krokY);
    s.PageSetup().zobrazitMrizku = r.zobrazit;
    s.PageSetup().pritahovatKMrizce = r.zarovnat;

    for (int k = 0; k < kPocetPevnychOddilu; ++k) {
        TOddilSestavy& oddil = s.PevnyOddil(k);
        oddil.Visible = chckViditelny[static_cast<std::size_t>(k)]->isChecked();
        bool ok = false;
        const int vyska = edtVyska[static_cast<std::size_t>(k)]->text().trimmed().toInt(&ok);
        // A fixed section's height changes only for a non-negative integer; any other text keeps
        // the stored height.
        if (ok && vyska >= 0)
            oddil.Height = vyska;
    }
    // Flushes the selected group's editors into skupinyE_ first. Otherwise edits made since the
    // last row change would be lost.
    const_cast<TSestDlg*>(this)->UlozSkupinu();
    // Runs over whichever is shorter, the model's groups or the edit entries.
    for (int g = 0; g < s.Skupiny().Count() && g < static_cast<int>(skupinyE_.size()); ++g) {
        TPolSkup& sg = s.Skupiny()[g];
        const TPolSkupE& e = skupinyE_[static_cast<std::size_t>(g)];
        sg.FieldIndex = e.pole;
        // The name is stored only for a by-name group and is otherwise cleared. The constructor
        // reads an empty name back as podleNazvu false.
        sg.FieldName = e.podleNazvu ? s.FieldName(e.pole) : QString();
        sg.Header->Visible = e.zacatek;
        sg.Header->Height = e.vyskaZacatku;
        sg.Footer->Visible = e.konec;
        sg.Footer->Height = e.vyskaKonce;
        sg.NewPage = e.novaStranka;
    }
    TStrankovani& st = s.Strankovani;
    st.teloNaNovouStranku = chckTeloNaNovou->isChecked();
    st.poZacatkuSestavy = chckPoZacatku->isChecked();
    st.predKoncemSestavy = chckPredKoncem->isChecked();
    st.bezHlavyNaPrvni = chckBezHlavy->isChecked();
    st.bezPatyNaPosledni = chckBezPaty->isChecked();
    st.konecKPate = chckKonecKPate->isChecked();
}

} // namespace arvelo::report
