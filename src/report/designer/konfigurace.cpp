/*
 * Builds the dialog for the report editor's settings on two tabs: grid, deletion, undo and display
 * options, and the defaults for inserted items. The constructor copies the settings into n_ and
 * fills the controls from it. Nastaveni() returns n_ with the control values written over it. The
 * default font's name, size and style are not shown in any control; ZvolPismo changes them in n_
 * directly, and they carry through to Nastaveni(). The window-running function passed in runs the
 * font dialog when it is set, and NastavTiskarnu connects the printer button.
 */
#include "report/designer/konfigurace.h"

#include "report/model/palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace arvelo::report {

// The sixteen positions are colour indexes. UkazVzorek turns the chosen one into a colour through
// IndexNaBarvu, and Nastaveni() stores the index itself.
const QStringList& NazvyBarev() {
    static const QStringList kNazvy = {"černá",         "kaštanová", "zelená",       "olivová",
                                       "ultramarínová", "purpurová", "šedozelená",   "šedá",
                                       "stříbrná",      "červená",   "žlutozelená",  "žlutá",
                                       "modrá",         "růžová",    "akvamarínová", "bílá"};
    return kNazvy;
}

// The eight positions are used as indexes into kZnakoveSady. The constructor falls back to
// position 7 when the stored character set is not found.
const QStringList& NazvySkriptu() {
    static const QStringList kNazvy = {"západní",        "řecký",    "turecký", "pobaltský",
                                       "středoevropský", "cyrilice", "symboly", "default"};
    return kNazvy;
}

namespace {

// QSpinBox clamps the value to the range. For example, a stored ImplSirka of 1 shows as 3 and is
// returned as 3.
QSpinBox* Cislo(const char* jmeno, int od, int doHodnoty, int hodnota) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setRange(od, doHodnoty);
    s->setValue(hodnota);
    return s;
}

QCheckBox* Volba(const char* jmeno, const QString& text, bool hodnota) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setChecked(hodnota);
    return c;
}

QComboBox* Seznam(const char* jmeno, const QStringList& polozky, int index) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(jmeno));
    c->addItems(polozky);
    // A stored index outside the list shows as the first or the last item, so a later Nastaveni()
    // returns that clamped index.
    c->setCurrentIndex(std::clamp(index, 0, static_cast<int>(polozky.size()) - 1));
    return c;
}

} // namespace

TSestKonfigDlg::TSestKonfigDlg(const TNastaveniEditoru& nastaveni,
                               std::function<bool(QDialog&)> spustOkno, QWidget* parent)
    : QDialog(parent), n_(nastaveni), spustOkno_(std::move(spustOkno)) {
    setObjectName(QStringLiteral("TSestKonfigDlg"));
    setWindowTitle(QStringLiteral("Prostředí editoru sestav"));
    auto* hlavni = new QVBoxLayout(this);
    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));
    hlavni->addWidget(pcStranky);

    auto* editor = new QWidget;
    auto* e = new QFormLayout(editor);
    edtRastrX = Cislo("edtRastrX", 1, 1000, n_.RastrX);
    edtRastrY = Cislo("edtRastrY", 1, 1000, n_.RastrY);
    e->addRow(QStringLiteral("Rastr X:"), edtRastrX);
    e->addRow(QStringLiteral("Rastr Y:"), edtRastrY);
    chckRastrZobrazovat =
        Volba("chckRastrZobrazovat", QStringLiteral("Zobrazovat rastr"), n_.RastrZobrazovat);
    chckRastrZarovnavat =
        Volba("chckRastrZarovnavat", QStringLiteral("Zarovnávat do rastru"), n_.RastrZarovnavat);
    chckMazaniJedne =
        Volba("chckMazaniJedne", QStringLiteral("Potvrdit mazání jednoho prvku"), n_.MazaniJedne);
    chckMazaniVice =
        Volba("chckMazaniVice", QStringLiteral("Potvrdit mazání více prvků"), n_.MazaniVice);
    chckPosunMimo =
        Volba("chckPosunMimo", QStringLiteral("Povolit přesun prvku mimo oddíl"), n_.PosunMimo);
    for (QCheckBox* c :
         {chckRastrZobrazovat, chckRastrZarovnavat, chckMazaniJedne, chckMazaniVice, chckPosunMimo})
        e->addRow(c);
    // A stored PocetUndo of 0 or less is shown, and later returned, as 1.
    edtPocetUndo = Cislo("edtPocetUndo", 1, 1000, std::max(1, n_.PocetUndo));
    e->addRow(QStringLiteral("Maximální počet kroků sledování změn:"), edtPocetUndo);
    chckUndoSave =
        Volba("chckUndoSave", QStringLiteral("Sledovat změny i po uložení na disk"), n_.UndoSave);
    chckShowTree =
        Volba("chckShowTree", QStringLiteral("Zobrazit strom prvků předlohy"), n_.ShowTree);
    chckSledPodle = Volba("chckSledPodle", QStringLiteral("Sledovat podle názvu"), n_.SledPodle);
    chckPopisyPol =
        Volba("chckPopisyPol", QStringLiteral("Místo názvů položek používat popisy"), n_.PopisyPol);
    chckPismaAbec =
        Volba("chckPismaAbec", QStringLiteral("Nabídku písem řadit podle abecedy"), n_.PismaAbec);
    for (QCheckBox* c : {chckUndoSave, chckShowTree, chckSledPodle, chckPopisyPol, chckPismaAbec})
        e->addRow(c);
    pcStranky->addTab(editor, QStringLiteral("Prostředí editoru"));

    auto* vychozi = new QWidget;
    auto* v = new QVBoxLayout(vychozi);
    auto* skupina = new QGroupBox(QStringLiteral("Počáteční vlastnosti vkládaných položek:"));
    auto* f = new QFormLayout(skupina);
    edtImplSirka = Cislo("edtImplSirka", 3, 10000, n_.ImplSirka);
    edtImplVyska = Cislo("edtImplVyska", 3, 10000, n_.ImplVyska);
    f->addRow(QStringLiteral("Šířka položky:"), edtImplSirka);
    f->addRow(QStringLiteral("Výška položky:"), edtImplVyska);
    const QStringList zarovnani = {QStringLiteral("Vlevo"), QStringLiteral("Vpravo"),
                                   QStringLiteral("Uprostřed")};
    cbxImplZarovnani = Seznam("cbxImplZarovnani", zarovnani, n_.ImplZarovnani);
    cbxImplZarovnaniCi = Seznam("cbxImplZarovnaniCi", zarovnani, n_.ImplZarovnaniCi);
    f->addRow(QStringLiteral("Zarovnání textu:"), cbxImplZarovnani);
    f->addRow(QStringLiteral("Zarovnání čísel:"), cbxImplZarovnaniCi);
    btnPismo = new QPushButton(QStringLiteral("Předvolené písmo ..."));
    btnPismo->setObjectName(QStringLiteral("btnPismo"));
    connect(btnPismo, &QPushButton::clicked, this, &TSestKonfigDlg::ZvolPismo);
    f->addRow(btnPismo);
    cbxImplBarvaFontu = Seznam("cbxImplBarvaFontu", NazvyBarev(), n_.ImplBarvaFontu);
    f->addRow(QStringLiteral("Barva:"), cbxImplBarvaFontu);
    // The stored character set is matched by value, and its position in kZnakoveSady becomes the
    // list index.
    const auto sada = std::find(kZnakoveSady.begin(), kZnakoveSady.end(), n_.ImplSkriptFontu);
    cbxImplSkriptFontu =
        Seznam("cbxImplSkriptFontu", NazvySkriptu(),
               sada != kZnakoveSady.end() ? static_cast<int>(sada - kZnakoveSady.begin()) : 7);
    f->addRow(QStringLiteral("Skript:"), cbxImplSkriptFontu);
    lblVzorek = new QLabel(QStringLiteral("ÁBČDábčd"));
    lblVzorek->setObjectName(QStringLiteral("lblVzorek"));
    lblVzorek->setMinimumHeight(48);
    lblVzorek->setFrameShape(QFrame::StyledPanel);
    lblVzorek->setAlignment(Qt::AlignCenter);
    f->addRow(lblVzorek);
    connect(cbxImplBarvaFontu, &QComboBox::currentIndexChanged, this, &TSestKonfigDlg::UkazVzorek);
    v->addWidget(skupina);
    v->addStretch();
    pcStranky->addTab(vychozi, QStringLiteral("Předvolené hodnoty"));

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    btnTiskarna = new QPushButton(QStringLiteral("&Tiskárna.."));
    btnTiskarna->setObjectName(QStringLiteral("btnTiskarna"));
    btnTiskarna->setAutoDefault(false);
    // The button stays disabled until NastavTiskarnu supplies a function.
    btnTiskarna->setEnabled(false);
    // Inserting at position 0 puts the button to the left of the stretch, away from Konec and
    // Storno.
    tlacitka->insertWidget(0, btnTiskarna);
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
    // This call shows the initial sample, because the colour signal fires only on a later change.
    UkazVzorek();
}

void TSestKonfigDlg::NastavTiskarnu(std::function<void()> tiskarna) {
    // Dropping the button's earlier connections to this dialog keeps repeated calls from stacking
    // handlers. An empty function leaves the button disabled.
    btnTiskarna->disconnect(this);
    btnTiskarna->setEnabled(static_cast<bool>(tiskarna));
    if (tiskarna)
        connect(btnTiskarna, &QPushButton::clicked, this, std::move(tiskarna));
}

void TSestKonfigDlg::UkazVzorek() {
    QFont pismo(n_.ImplNazevFontu);
    pismo.setPointSize(std::max(1, n_.VelikostPismaBodu()));
    // The style is a bit set: 1 bold, 2 italic, 4 underline, 8 strikeout. For example, 5 is bold
    // and underlined.
    pismo.setBold((n_.ImplStylFontu & 1) != 0);
    pismo.setItalic((n_.ImplStylFontu & 2) != 0);
    pismo.setUnderline((n_.ImplStylFontu & 4) != 0);
    pismo.setStrikeOut((n_.ImplStylFontu & 8) != 0);
    lblVzorek->setFont(pismo);
    const TBarva b = IndexNaBarvu(cbxImplBarvaFontu->currentIndex());
    lblVzorek->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(QColor::fromRgb(qRgb(b & 0xFF, (b >> 8) & 0xFF, (b >> 16) & 0xFF)).name()));
    lblVzorek->setToolTip(
        QStringLiteral("%1, %2 b.").arg(n_.ImplNazevFontu).arg(n_.VelikostPismaBodu()));
}

void TSestKonfigDlg::ZvolPismo() {
    QFont pismo(n_.ImplNazevFontu);
    pismo.setPointSize(std::max(1, n_.VelikostPismaBodu()));
    pismo.setBold((n_.ImplStylFontu & 1) != 0);
    pismo.setItalic((n_.ImplStylFontu & 2) != 0);
    QFontDialog dlg(pismo, this);
    dlg.setWindowTitle(QStringLiteral("Předvolené písmo"));
    // The injected runner decides acceptance when it is set; otherwise the dialog runs modally
    // with exec.
    const bool ok = spustOkno_ ? spustOkno_(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    const QFont zvolene = dlg.selectedFont();
    // The family name is cut to 31 characters. The size is kept only when the chosen font reports
    // a point size, because pointSize() is -1 for a pixel-sized font.
    n_.ImplNazevFontu = zvolene.family().left(31);
    if (zvolene.pointSize() > 0)
        n_.ImplVyskaFontu = zvolene.pointSize();
    // The style bits are rebuilt from the chosen font in the same 1/2/4/8 layout that UkazVzorek
    // reads.
    n_.ImplStylFontu = (zvolene.bold() ? 1 : 0) | (zvolene.italic() ? 2 : 0) |
                       (zvolene.underline() ? 4 : 0) | (zvolene.strikeOut() ? 8 : 0);
    UkazVzorek();
}

TNastaveniEditoru TSestKonfigDlg::Nastaveni() const {
    // Starting from n_ carries over the font name, size and style chosen through ZvolPismo, which
    // no control holds.
    TNastaveniEditoru n = n_;
    n.RastrX = edtRastrX->value();
    n.RastrY = edtRastrY->value();
    n.RastrZobrazovat = chckRastrZobrazovat->isChecked();
    n.RastrZarovnavat = chckRastrZarovnavat->isChecked();
    n.MazaniJedne = chckMazaniJedne->isChecked();
    n.MazaniVice = chckMazaniVice->isChecked();
    n.PosunMimo = chckPosunMimo->isChecked();
    n.PocetUndo = edtPocetUndo->value();
    n.UndoSave = chckUndoSave->isChecked();
    n.ShowTree = chckShowTree->isChecked();
    n.SledPodle = chckSledPodle->isChecked();
    n.PopisyPol = chckPopisyPol->isChecked();
    n.PismaAbec = chckPismaAbec->isChecked();
    n.ImplSirka = edtImplSirka->value();
    n.ImplVyska = edtImplVyska->value();
    n.ImplZarovnani = cbxImplZarovnani->currentIndex();
    n.ImplZarovnaniCi = cbxImplZarovnaniCi->currentIndex();
    n.ImplBarvaFontu = cbxImplBarvaFontu->currentIndex();
    // The index is clamped to 0..7 before it reads kZnakoveSady, matching the eight script names.
    n.ImplSkriptFontu = kZnakoveSady[static_cast<std::size_t>(
        std::clamp(cbxImplSkriptFontu->currentIndex(), 0, 7))];
    return n;
}

} // namespace arvelo::report
