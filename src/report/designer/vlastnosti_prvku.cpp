/*
 * Builds the property dialog for one report element and writes its values back. The constructor
 * fills two tab pages from the element and the report: position, source, text flags and framing,
 * then the font. It keeps the first page out of the tabs when only the font is edited, and for a
 * bar code it replaces both pages with a bar code page that takes over the position edits. Once
 * filled, it snapshots the font as the widgets show it. Pouzij compares the widgets with that
 * snapshot and writes only what differs, so one dialog can be applied to several elements. Which
 * branch Pouzij takes depends on whether the bar code page was built.
 */
#include "report/designer/vlastnosti_prvku.h"

#include "report/barcode/carovy_kod.h"
#include "report/designer/konfigurace.h"
#include "report/model/palette.h"
#include "report/model/sestava_typ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace arvelo::report {

namespace {

// Field types of memo texts and of pictures shown by a field element.
bool JeMemo(int typ) {
    return typ == 16 || typ == 18;
}
bool JeGrafika(int typ) {
    return typ == 15 || typ == 17 || typ == 21;
}

// The object name lets the checkbox be looked up by name, as every control in the dialog can be.
QCheckBox* Volba(const char* jmeno, const QString& text, bool hodnota) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setChecked(hodnota);
    return c;
}

// Position values use plain line edits rather than spin boxes, so the text may not be a number;
// Pouzij parses it and keeps the element's value when parsing fails.
QLineEdit* Cislo(const char* jmeno, int hodnota) {
    auto* e = new QLineEdit(QString::number(hodnota));
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setMaximumWidth(80);
    return e;
}

// TBarva keeps red in the low byte, green in the next and blue in bits 16-23, so 0x0000FF becomes
// pure red and 0xFF0000 pure blue.
QColor Barva(TBarva b) {
    return QColor::fromRgb(qRgb(b & 0xFF, (b >> 8) & 0xFF, (b >> 16) & 0xFF));
}

} // namespace

TDlgKonfPrvku::TDlgKonfPrvku(const TKolbraReportElement& prvek, const TSestavaTyp& sestava,
                             bool jenPismo, QWidget* parent)
    : QDialog(parent), prvek_(prvek), sestava_(sestava), jenPismo_(jenPismo) {
    setObjectName(QStringLiteral("TDlgKonfPrvku"));
    setWindowTitle(QStringLiteral("Nastavení vlastností prvku"));
    auto* hlavni = new QVBoxLayout(this);
    pcStranky = new QTabWidget(this);
    pcStranky->setObjectName(QStringLiteral("pcStranky"));
    hlavni->addWidget(pcStranky);
    const TKolbraReportElement& e = prvek;

    // --- Základní vlastnosti
    auto* zakladni = new QWidget;
    auto* z = new QVBoxLayout(zakladni);
    auto* poloha = new QFormLayout;
    edtLevy = Cislo("edtLevy", e.Left);
    edtHorni = Cislo("edtHorni", e.Top);
    edtSirka = Cislo("edtSirka", e.Width);
    edtVyska = Cislo("edtVyska", e.Height);
    poloha->addRow(QStringLiteral("Levý:"), edtLevy);
    poloha->addRow(QStringLiteral("Horní:"), edtHorni);
    poloha->addRow(QStringLiteral("Šířka:"), edtSirka);
    poloha->addRow(QStringLiteral("Výška:"), edtVyska);
    cbxZarovnani = new QComboBox;
    cbxZarovnani->setObjectName(QStringLiteral("cbxZarovnani"));
    cbxZarovnani->addItems(
        {QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Uprostřed")});
    // Stored alignments outside 0-2 are shown as the nearest of the three entries.
    cbxZarovnani->setCurrentIndex(std::clamp(e.Alignment, 0, 2));
    poloha->addRow(QStringLiteral("Zarovnání:"), cbxZarovnani);
    edtRoztec = new QSpinBox;
    edtRoztec->setObjectName(QStringLiteral("edtRoztec"));
    edtRoztec->setRange(0, 1000);
    edtRoztec->setValue(e.CharPitch);
    poloha->addRow(QStringLiteral("Rozteč znaků:"), edtRoztec);
    edtSklon = new QSpinBox;
    edtSklon->setObjectName(QStringLiteral("edtSklon"));
    edtSklon->setRange(-360, 360);
    edtSklon->setValue(e.Angle);
    poloha->addRow(QStringLiteral("Sklon textu:"), edtSklon);
    lblTypPrvku = new QLabel(TKolbraReportElement::NazevDruhu(e.Kind));
    lblTypPrvku->setObjectName(QStringLiteral("lblTypPrvku"));
    poloha->addRow(QStringLiteral("Typ prvku:"), lblTypPrvku);
    z->addLayout(poloha);

    // The source of a field, label or function element, by position or by name.
    const bool maZdroj = e.Kind == pkPolozka || e.Kind == pkPopisPolozky || e.Kind == pkFunkce;
    auto* sledovat = new QGroupBox(QStringLiteral("Sledovat podle:"));
    auto* s = new QVBoxLayout(sledovat);
    rbPoradi = new QRadioButton(QStringLiteral("Pořadového čísla"));
    rbPoradi->setObjectName(QStringLiteral("rbPoradi"));
    rbNazev = new QRadioButton(QStringLiteral("Názvu položky"));
    rbNazev->setObjectName(QStringLiteral("rbNazev"));
    (e.SourceName().isEmpty() ? rbPoradi : rbNazev)->setChecked(true);
    cbxZdroj = new QComboBox;
    cbxZdroj->setObjectName(QStringLiteral("cbxZdroj"));
    // For a function element the list holds the report's function names, so Source indexes the
    // function list; for field and label elements it indexes the field names; any other kind gets
    // an empty list.
    if (e.Kind == pkFunkce) {
        for (int i = 0; i < sestava.Funkce().Count(); ++i)
            cbxZdroj->addItem(sestava.Funkce().Get(i)->Nazev);
    } else if (maZdroj) {
        cbxZdroj->addItems(sestava.FieldNames());
    }
    // A Source at or past the list's end selects nothing, and Pouzij then leaves Source and the
    // name untouched.
    cbxZdroj->setCurrentIndex(e.Source < cbxZdroj->count() ? e.Source : -1);
    s->addWidget(rbPoradi);
    s->addWidget(rbNazev);
    s->addWidget(cbxZdroj);
    // Kinds without a source still get the group, disabled, so its widgets exist for every
    // element.
    sledovat->setEnabled(maZdroj);
    z->addWidget(sledovat);

    auto* dalsi = new QGroupBox(QStringLiteral("Další vlastnosti:"));
    auto* d = new QVBoxLayout(dalsi);
    // Only a field element has a field type; every other kind gets 0, which is neither memo nor
    // graphic, so its text flags show and its picture flags stay hidden.
    const int typPole = e.Kind == pkPolozka ? sestava.FieldType(e.Source) : 0;
    chckViceradkovy =
        Volba("chckViceradkovy", QStringLiteral("Víceřádkový text"), e.TextFlags & tfViceRadku);
    chckPromennaVyska =
        Volba("chckPromennaVyska", QStringLiteral("Proměnná výška"), e.TextFlags & tfPromennaVyska);
    chckDoBloku =
        Volba("chckDoBloku", QStringLiteral("Zarovnat do bloku"), e.TextFlags & tfDoBloku);
    chckRtf = Volba("chckRtf", QStringLiteral("RTF formát textu"), e.TextFlags & tfRtf);
    chckPodleOkna =
        Volba("chckPodleOkna", QStringLiteral("Velikost podle okna"), e.Flags & pfPodleOkna);
    chckZachovatPomer = Volba("chckZachovatPomer", QStringLiteral("Zachovat poměr stran"),
                              e.Flags & pfZachovatPomer);
    // Which of them a kind has: memo fields are always multi-line, pictures have no text.
    const bool grafika = JeGrafika(typPole);
    const bool memo = JeMemo(typPole);
    chckViceradkovy->setVisible(!grafika && !memo);
    chckPromennaVyska->setVisible(!grafika);
    chckDoBloku->setVisible(!grafika);
    chckRtf->setVisible(memo);
    chckPodleOkna->setVisible(grafika);
    chckZachovatPomer->setVisible(grafika);
    btnFunkce = new QPushButton(QStringLiteral("Funkce ..."));
    btnFunkce->setObjectName(QStringLiteral("btnFunkce"));
    // Without this, the Funkce button could become the default button when it has focus and take
    // the Enter key from OK.
    btnFunkce->setAutoDefault(false);
    btnFunkce->setVisible(e.Kind == pkFunkce);
    connect(btnFunkce, &QPushButton::clicked, this, &TDlgKonfPrvku::UpravFunkci);
    d->addWidget(btnFunkce, 0, Qt::AlignLeft);
    for (QCheckBox* c : {chckViceradkovy, chckDoBloku, chckPromennaVyska, chckRtf, chckPodleOkna,
                         chckZachovatPomer})
        d->addWidget(c);
    z->addWidget(dalsi);

    auto* ramovani = new QGroupBox(QStringLiteral("Rámování:"));
    auto* r = new QHBoxLayout(ramovani);
    chckRamLevy = Volba("chckRamLevy", QStringLiteral("Vlevo"), e.Flags & pfLevyOkraj);
    chckRamHorni = Volba("chckRamHorni", QStringLiteral("Nahoře"), e.Flags & pfHorniOkraj);
    chckRamPravy = Volba("chckRamPravy", QStringLiteral("Vpravo"), e.Flags & pfPravyOkraj);
    chckRamDolni = Volba("chckRamDolni", QStringLiteral("Dole"), e.Flags & pfDolniOkraj);
    for (QCheckBox* c : {chckRamLevy, chckRamHorni, chckRamPravy, chckRamDolni})
        r->addWidget(c);
    z->addWidget(ramovani);
    z->addStretch();
    // In font-only mode the basic page is still built. It is parented to the dialog so Qt deletes
    // it with the dialog and it never appears as a window of its own.
    if (!jenPismo) {
        pcStranky->addTab(zakladni, QStringLiteral("Základní vlastnosti"));
    } else {
        zakladni->setParent(this);
        zakladni->hide();
    }

    // --- Písmo prvku
    auto* pismo = new QWidget;
    auto* p = new QFormLayout(pismo);
    cbxTypPisma = new QFontComboBox;
    cbxTypPisma->setObjectName(QStringLiteral("cbxTypPisma"));
    // The font page's sample is built from currentFont.
    cbxTypPisma->setCurrentFont(QFont(e.Font.Name));
    // The template's own name, not the font the system substitutes for it.
    cbxTypPisma->setEditable(true);
    cbxTypPisma->setEditText(e.Font.Name);
    p->addRow(QStringLiteral("Typ písma:"), cbxTypPisma);
    edtVelikost = new QSpinBox;
    edtVelikost->setObjectName(QStringLiteral("edtVelikost"));
    edtVelikost->setRange(1, 500);
    // Stored size 0 is shown as 1, the spin box minimum.
    edtVelikost->setValue(std::max(1, e.Font.Size));
    p->addRow(QStringLiteral("Velikost:"), edtVelikost);
    cbxBarva = new QComboBox;
    cbxBarva->setObjectName(QStringLiteral("cbxBarva"));
    cbxBarva->addItems(NazvyBarev());
    cbxBarva->setCurrentIndex(BarvaNaIndex(e.Font.Color));
    p->addRow(QStringLiteral("Barva:"), cbxBarva);
    cbxSkript = new QComboBox;
    cbxSkript->setObjectName(QStringLiteral("cbxSkript"));
    cbxSkript->addItems(NazvySkriptu());
    const auto sada = std::find(kZnakoveSady.begin(), kZnakoveSady.end(), e.Font.Charset);
    cbxSkript->setCurrentIndex(
        sada != kZnakoveSady.end() ? static_cast<int>(sada - kZnakoveSady.begin()) : 7);
    p->addRow(QStringLiteral("Skript:"), cbxSkript);
    chckTucne = Volba("chckTucne", QStringLiteral("Tučné"), e.Font.Style & 1);
    chckKurziva = Volba("chckKurziva", QStringLiteral("Kurzíva"), e.Font.Style & 2);
    chckPodtrzeni = Volba("chckPodtrzeni", QStringLiteral("Podtržení"), e.Font.Style & 4);
    chckPreskrtnuti = Volba("chckPreskrtnuti", QStringLiteral("Přeškrtnutí"), e.Font.Style & 8);
    for (QCheckBox* c : {chckTucne, chckKurziva, chckPodtrzeni, chckPreskrtnuti}) {
        p->addRow(c);
        connect(c, &QCheckBox::toggled, this, &TDlgKonfPrvku::UkazVzorek);
    }
    // The sample label shows accented capitals and lower case in the chosen font. UkazVzorek is
    // connected to every font control so the sample follows each change.
    lblVzorek = new QLabel(QStringLiteral("ÁBČĎábčď"));
    lblVzorek->setObjectName(QStringLiteral("lblVzorek"));
    lblVzorek->setMinimumHeight(56);
    lblVzorek->setAlignment(Qt::AlignCenter);
    lblVzorek->setFrameShape(QFrame::StyledPanel);
    p->addRow(lblVzorek);
    connect(cbxTypPisma, &QFontComboBox::currentFontChanged, this, &TDlgKonfPrvku::UkazVzorek);
    connect(edtVelikost, &QSpinBox::valueChanged, this, &TDlgKonfPrvku::UkazVzorek);
    connect(cbxBarva, &QComboBox::currentIndexChanged, this, &TDlgKonfPrvku::UkazVzorek);
    pcStranky->addTab(pismo, QStringLiteral("Písmo prvku"));

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnStorno = new QPushButton(QStringLiteral("Storno"));
    btnStorno->setObjectName(QStringLiteral("btnStorno"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnStorno, &QPushButton::clicked, this, &QDialog::reject);
    tlacitka->addWidget(btnOK);
    tlacitka->addWidget(btnStorno);
    hlavni->addLayout(tlacitka);
    // This runs after the basic page exists, because StrankaKodu moves its four position edits. In
    // font-only mode a bar code keeps the font page and Pouzij takes the font branch.
    if (e.Kind == pkCarovyKod && !jenPismo)
        StrankaKodu(e);
    // The snapshot is taken from the widgets, not the element, so a value the widgets cannot show
    // exactly counts as unchanged. An element of size 0 is shown as 1, the snapshot holds 1, and
    // leaving the spin box alone keeps the size at 0.
    puvodniRodina_ = cbxTypPisma->currentText();
    puvodniPismo_ = e.Font;
    puvodniPismo_.Size = edtVelikost->value();
    puvodniPismo_.Color = IndexNaBarvu(cbxBarva->currentIndex());
    puvodniPismo_.Style = Styl();
    puvodniPismo_.Charset =
        kZnakoveSady[static_cast<std::size_t>(std::clamp(cbxSkript->currentIndex(), 0, 7))];
    UkazVzorek();
}

void TDlgKonfPrvku::StrankaKodu(const TKolbraReportElement& e) {
    // A bar code has no font and no text flags: its page replaces the other two.
    while (pcStranky->count() > 0) {
        QWidget* w = pcStranky->widget(0);
        pcStranky->removeTab(0);
        w->setParent(this);
        w->hide();
    }
    auto* kod = new QWidget;
    kod->setObjectName(QStringLiteral("tsKod"));
    auto* k = new QVBoxLayout(kod);
    auto* poloha = new QFormLayout;
    // Adding the existing edits to the new layout moves them onto the bar code page, so Pouzij
    // reads the same four edits on either path.
    poloha->addRow(QStringLiteral("Levý:"), edtLevy);
    poloha->addRow(QStringLiteral("Horní:"), edtHorni);
    poloha->addRow(QStringLiteral("Šířka:"), edtSirka);
    poloha->addRow(QStringLiteral("Výška:"), edtVyska);
    k->addLayout(poloha);

    auto* typ = new QGroupBox(QStringLiteral("Typ a velikost:"));
    auto* t = new QFormLayout(typ);
    cbxTypKodu = new QComboBox;
    cbxTypKodu->setObjectName(QStringLiteral("cbxTypKodu"));
    cbxTypKodu->addItems(barcode::NazvySymbologii());
    // An index outside the list is drawn as EAN 13 and shown so.
    cbxTypKodu->setCurrentIndex(e.PenStyle() >= 0 && e.PenStyle() < cbxTypKodu->count()
                                    ? e.PenStyle()
                                    : cbxTypKodu->findText(QStringLiteral("EAN 13")));
    t->addRow(QStringLiteral("Typ kódu:"), cbxTypKodu);
    cbxZvetseni = new QComboBox;
    cbxZvetseni->setObjectName(QStringLiteral("cbxZvetseni"));
    // Magnification codes 4-16 in eighths of the normal module.
    for (int kodZvetseni = 4; kodZvetseni <= 16; ++kodZvetseni)
        cbxZvetseni->addItem(QString::number(kodZvetseni / 8.0, 'f', 2).replace('.', ','));
    // A stored width outside 4-16 selects index 4, which is code 8 (1,00).
    cbxZvetseni->setCurrentIndex(e.PenWidth() >= 4 && e.PenWidth() <= 16 ? e.PenWidth() - 4 : 4);
    t->addRow(QStringLiteral("Zvětšení:"), cbxZvetseni);
    chckKontrolniSoucet = Volba("chckKontrolniSoucet", QStringLiteral("Vytvářet kontrolní součet"),
                                e.Flags & pfPodleOkna);
    t->addRow(chckKontrolniSoucet);
    k->addWidget(typ);

    auto* obsah = new QGroupBox(QStringLiteral("Obsah:"));
    auto* o = new QFormLayout(obsah);
    edtVyrazKodu = new QLineEdit(e.Text);
    edtVyrazKodu->setObjectName(QStringLiteral("edtVyrazKodu"));
    o->addRow(QStringLiteral("Funkční výraz:"), edtVyrazKodu);
    chckTisknoutText =
        Volba("chckTisknoutText", QStringLiteral("Tisknout text"), e.Flags & pfZachovatPomer);
    o->addRow(chckTisknoutText);
    k->addWidget(obsah);

    auto* dalsi = new QGroupBox(QStringLiteral("Další:"));
    auto* d = new QFormLayout(dalsi);
    edtUhel = new QSpinBox;
    edtUhel->setObjectName(QStringLiteral("edtUhel"));
    edtUhel->setRange(-360, 360);
    edtUhel->setValue(e.Angle);
    d->addRow(QStringLiteral("Úhel:"), edtUhel);
    k->addWidget(dalsi);
    k->addStretch();
    pcStranky->addTab(kod, QStringLiteral("Čárový kód"));
}

// Builds the style bitmask in the same layout as TPismoPrvku::Style: bold 1, italic 2, underline
// 4, strike-out 8.
int TDlgKonfPrvku::Styl() const {
    return (chckTucne->isChecked() ? 1 : 0) | (chckKurziva->isChecked() ? 2 : 0) |
           (chckPodtrzeni->isChecked() ? 4 : 0) | (chckPreskrtnuti->isChecked() ? 8 : 0);
}

void TDlgKonfPrvku::UkazVzorek() {
    QFont f = cbxTypPisma->currentFont();
    f.setPointSize(edtVelikost->value());
    f.setBold(chckTucne->isChecked());
    f.setItalic(chckKurziva->isChecked());
    f.setUnderline(chckPodtrzeni->isChecked());
    f.setStrikeOut(chckPreskrtnuti->isChecked());
    lblVzorek->setFont(f);
    // A label's font carries no color, so the sample gets its color from a style sheet with the
    // palette color's name.
    lblVzorek->setStyleSheet(
        QStringLiteral("color: %1;").arg(Barva(IndexNaBarvu(cbxBarva->currentIndex())).name()));
}

void TDlgKonfPrvku::UpravFunkci() {
    const int index = cbxZdroj->currentIndex();
    // Nothing happens without a callback or without a chosen entry.
    if (!upravaFunkce_ || index < 0)
        return;
    upravaFunkce_(index);
    // The callback may rename the function, so every entry is re-read from the report. Indices for
    // which Get returns null keep their text.
    for (int i = 0; i < cbxZdroj->count(); ++i)
        if (const TRadekFunkce* f = sestava_.Funkce().Get(i))
            cbxZdroj->setItemText(i, f->Nazev);
}

void TDlgKonfPrvku::Pouzij(TKolbraReportElement& e) const {
    // cbxTypKodu exists only when the bar code page was built, which makes this the bar code
    // branch. Its values are written only to bar code elements of a selection.
    if (cbxTypKodu != nullptr) {
        if (e.Kind != pkCarovyKod)
            return;
        const auto cislo = [](QLineEdit* edit, int& hodnota) {
            bool ok = false;
            const int v = edit->text().trimmed().toInt(&ok);
            if (ok)
                hodnota = v;
        };
        cislo(edtLevy, e.Left);
        cislo(edtHorni, e.Top);
        cislo(edtSirka, e.Width);
        cislo(edtVyska, e.Height);
        // Width and height are kept at least 3 even when the user types less.
        e.Width = std::max(3, e.Width);
        e.Height = std::max(3, e.Height);
        e.SetPenStyle(cbxTypKodu->currentIndex());
        // Index 0 stores magnification code 4.
        e.SetPenWidth(cbxZvetseni->currentIndex() + 4);
        e.Flags =
            chckKontrolniSoucet->isChecked() ? (e.Flags | pfPodleOkna) : (e.Flags & ~pfPodleOkna);
        e.Flags = chckTisknoutText->isChecked() ? (e.Flags | pfZachovatPomer)
                                                : (e.Flags & ~pfZachovatPomer);
        e.Text = edtVyrazKodu->text();
        e.Angle = edtUhel->value();
        return;
    }
    // The comparison uses the text first shown, so a family the system substituted is never
    // written back. An emptied field also changes nothing, and names are cut to 31 characters.
    if (cbxTypPisma->currentText() != puvodniRodina_ && !cbxTypPisma->currentText().isEmpty())
        e.Font.Name = cbxTypPisma->currentText().left(31);
    if (edtVelikost->value() != puvodniPismo_.Size)
        e.Font.Size = edtVelikost->value();
    if (IndexNaBarvu(cbxBarva->currentIndex()) != puvodniPismo_.Color)
        e.Font.Color = IndexNaBarvu(cbxBarva->currentIndex());
    // Style bits one by one: making two elements bold leaves the italics of each as it was.
    const int zmeneneBity = Styl() ^ puvodniPismo_.Style;
    // Snapshot bold (1) changed to bold and italic (3) gives changed bits 2. An element with
    // underline (4) then becomes 4 with bit 2 set, which is 6.
    e.Font.Style = (e.Font.Style & ~zmeneneBity) | (Styl() & zmeneneBity);
    const int sada =
        kZnakoveSady[static_cast<std::size_t>(std::clamp(cbxSkript->currentIndex(), 0, 7))];
    if (sada != puvodniPismo_.Charset)
        e.Font.Charset = sada;
    // In font-only mode the hidden basic page is never read.
    if (jenPismo_)
        return;
    const auto cislo = [](QLineEdit* edit, int& hodnota) {
        bool ok = false;
        const int v = edit->text().trimmed().toInt(&ok);
        if (ok)
            hodnota = v;
    };
    cislo(edtLevy, e.Left);
    cislo(edtHorni, e.Top);
    cislo(edtSirka, e.Width);
    cislo(edtVyska, e.Height);
    e.Width = std::max(3, e.Width);
    e.Height = std::max(3, e.Height);
    // Alignment, pitch and slant are written unconditionally, unlike the font fields.
    e.Alignment = cbxZarovnani->currentIndex();
    e.CharPitch = edtRoztec->value();
    e.Angle = edtSklon->value();
    const auto priznak = [](int& bity, int bit, const QCheckBox* c) {
        if (c->isHidden() && !c->isChecked())
            return; // a property the kind does not show keeps its value
        bity = c->isChecked() ? (bity | bit) : (bity & ~bit);
    };
    priznak(e.TextFlags, tfViceRadku, chckViceradkovy);
    priznak(e.TextFlags, tfPromennaVyska, chckPromennaVyska);
    priznak(e.TextFlags, tfDoBloku, chckDoBloku);
    priznak(e.TextFlags, tfRtf, chckRtf);
    priznak(e.Flags, pfPodleOkna, chckPodleOkna);
    priznak(e.Flags, pfZachovatPomer, chckZachovatPomer);
    priznak(e.Flags, pfLevyOkraj, chckRamLevy);
    priznak(e.Flags, pfHorniOkraj, chckRamHorni);
    priznak(e.Flags, pfPravyOkraj, chckRamPravy);
    priznak(e.Flags, pfDolniOkraj, chckRamDolni);
    const bool maZdroj = e.Kind == pkPolozka || e.Kind == pkPopisPolozky || e.Kind == pkFunkce;
    // With no source chosen, Source and its name keep their values. Choosing by position clears
    // the name, which the constructor then reads as by position again.
    if (maZdroj && cbxZdroj->currentIndex() >= 0) {
        e.Source = cbxZdroj->currentIndex();
        e.SetSourceName(rbNazev->isChecked() ? cbxZdroj->currentText() : QString());
    }
}

} // namespace arvelo::report
