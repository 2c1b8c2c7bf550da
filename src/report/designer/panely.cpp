/*
 * Builds the property strip for the element selected on the report paper: a stack of pages, one
 * per element kind, each holding the controls for that kind. Nacti picks the page from the
 * element's kind and fills its controls while their signals are blocked and plnim_ is set. When
 * the user changes a control, it calls Zmen with a predicate that says which elements the change
 * fits and a function that edits one element. Zmen hands both, with a TZmena description, to the
 * zmen_ callback given to the constructor. Nacti also stores the report and the font that the
 * picture handler and the font dialog later start from.
 */
#include "report/designer/panely.h"

#include "report/designer/konfigurace.h"
#include "report/model/palette.h"
#include "report/model/prvek.h"
#include "report/model/sestava_typ.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

namespace arvelo::report {

namespace {

// Creates an empty page on the stack and returns its row layout through l for the caller to fill.
// Margins are zero so the page lines up with the strip.
QWidget* Stranka(QStackedWidget* stranky, const char* jmeno, QHBoxLayout** l) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(jmeno));
    *l = new QHBoxLayout(w);
    (*l)->setContentsMargins(0, 0, 0, 0);
    stranky->addWidget(w);
    return w;
}

// An empty popis adds no label, as for the fill-pattern list.
QComboBox* Seznam(QHBoxLayout* l, const char* jmeno, const QString& popis,
                  const QStringList& polozky) {
    if (!popis.isEmpty())
        l->addWidget(new QLabel(popis));
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(jmeno));
    c->addItems(polozky);
    c->setFocusPolicy(Qt::NoFocus); // the arrow keys stay with the paper
    l->addWidget(c);
    return c;
}

// The spin box accepts only values from od to po, so Nacti clamps loaded values where the two
// could differ.
QSpinBox* Cislo(QHBoxLayout* l, const char* jmeno, const QString& popis, int od, int po) {
    l->addWidget(new QLabel(popis));
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setRange(od, po);
    l->addWidget(s);
    return s;
}

// Makes a checkable tool button. Its toggled signal carries the new state to the handlers below.
QToolButton* Prepinac(QHBoxLayout* l, const QString& jmeno, const QString& text,
                      const QString& napoveda) {
    auto* b = new QToolButton;
    b->setObjectName(jmeno);
    b->setText(text);
    b->setToolTip(napoveda);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    l->addWidget(b);
    return b;
}

QCheckBox* Volba(QHBoxLayout* l, const char* jmeno, const QString& text) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setFocusPolicy(Qt::NoFocus);
    l->addWidget(c);
    return c;
}

// Sets or clears the bits of bit in bity. Bit(5, 2, true) gives 7 and Bit(7, 2, false) gives 5.
int Bit(int bity, int bit, bool nastavit) {
    return nastavit ? (bity | bit) : (bity & ~bit);
}

} // namespace

bool TPanelPrvku::JeText(const TKolbraReportElement& e) {
    return e.IsTextKind();
}
bool TPanelPrvku::JePopis(const TKolbraReportElement& e) {
    return e.Kind == pkGrafickyText;
}
bool TPanelPrvku::JeUsecka(const TKolbraReportElement& e) {
    return e.Kind == pkUsecka;
}
// Relies on the kinds from pkRamecek to pkElipsa being consecutive; both ends count.
bool TPanelPrvku::JeTvar(const TKolbraReportElement& e) {
    return e.Kind >= pkRamecek && e.Kind <= pkElipsa;
}
bool TPanelPrvku::JeObrazek(const TKolbraReportElement& e) {
    return e.Kind == pkObrazek;
}
bool TPanelPrvku::JeMemo(const TKolbraReportElement& e) {
    // Only a field element attached to a report can be a memo. Its field type is looked up by
    // Source.
    if (e.Kind != pkPolozka || e.Report() == nullptr)
        return false;
    const int typ = e.Report()->FieldType(e.Source);
    return typ == 16 || typ == 18; // memo, formatted memo
}
bool TPanelPrvku::JePlocha(const TKolbraReportElement& e) {
    return e.Kind == pkKresliciPlocha;
}

// spust_, when set, runs the font dialog instead of exec(), and zmen_ receives every change. Both
// are stored before any control is built.
TPanelPrvku::TPanelPrvku(TZmen zmen, std::function<bool(QDialog&)> spust, QWidget* parent)
    : QWidget(parent), zmen_(std::move(zmen)), spust_(std::move(spust)) {
    setObjectName(QStringLiteral("TPanelPrvku"));
    auto* hlavni = new QHBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("pages"));
    hlavni->addWidget(pages);
    QHBoxLayout* l = nullptr;
    // pnlPrazdny stays empty. It is shown when nothing is loaded or when the element is of no kind
    // handled below.
    pnlPrazdny = Stranka(pages, "pnlPrazdny", &l);

    // --- text kinds: font, borders, alignment and a label's text
    pnlText = Stranka(pages, "pnlText", &l);
    // The chosen font goes to every element that passes JeText.
    btnPismo = new QPushButton(QStringLiteral("Písmo..."));
    btnPismo->setObjectName(QStringLiteral("btnPismo"));
    btnPismo->setFocusPolicy(Qt::NoFocus);
    l->addWidget(btnPismo);
    connect(btnPismo, &QPushButton::clicked, this, &TPanelPrvku::ZvolPismo);
    const QString kRamecky[4][2] = {
        {"|←", "Levý okraj"}, {"‾", "Horní okraj"}, {"→|", "Pravý okraj"}, {"_", "Dolní okraj"}};
    // Button i toggles bit 1 << i of Flags, so left, top, right and bottom are 1, 2, 4 and 8, in
    // the order of kRamecky.
    for (int i = 0; i < 4; ++i) {
        btnRamecek[static_cast<std::size_t>(i)] =
            Prepinac(l, QStringLiteral("btnRamecek%1").arg(i), kRamecky[i][0], kRamecky[i][1]);
        connect(btnRamecek[static_cast<std::size_t>(i)], &QToolButton::toggled, this,
                [this, i](bool zapnuto) {
                    Zmen(JeText, [i, zapnuto](TKolbraReportElement& e) {
                        e.Flags = Bit(e.Flags, 1 << i, zapnuto);
                    });
                });
    }
    // A QButtonGroup is exclusive by default, so only one alignment stays checked. idClicked
    // reports the button's id, which Zarovnej writes unchanged into Alignment.
    auto* zarovnani = new QButtonGroup(this);
    btnVlevo = Prepinac(l, QStringLiteral("btnVlevo"), QStringLiteral("Vlevo"), QString());
    btnVpravo = Prepinac(l, QStringLiteral("btnVpravo"), QStringLiteral("Vpravo"), QString());
    btnUprostred =
        Prepinac(l, QStringLiteral("btnUprostred"), QStringLiteral("Uprostřed"), QString());
    // The values of Alignment: 0 left, 1 right, 2 centre.
    zarovnani->addButton(btnVlevo, 0);
    zarovnani->addButton(btnVpravo, 1);
    zarovnani->addButton(btnUprostred, 2);
    connect(zarovnani, &QButtonGroup::idClicked, this, &TPanelPrvku::Zarovnej);
    // The edit takes the remaining width of the row (stretch 1).
    edtText = new QLineEdit;
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setMinimumWidth(160);
    l->addWidget(edtText, 1);
    // Enter or leaving the edit applies the text; an unchanged text records nothing.
    connect(edtText, &QLineEdit::editingFinished, this, [this] {
        // An edit that Nacti hid for a non-label text applies nothing. text_ is updated before the
        // change, so the next editingFinished compares against the applied value.
        if (!edtText->isVisible() || edtText->text() == text_)
            return;
        text_ = edtText->text();
        const QString t = text_;
        Zmen(
            JePopis, [t](TKolbraReportElement& e) { e.Text = t; }, TZmena::ZmenaTextu);
    });
    l->addStretch();

    // --- line: the edges, the diagonals and the ellipse it draws
    pnlUsecka = Stranka(pages, "pnlUsecka", &l);
    const QString kCary[7][2] = {{"|←", "Levá strana"},      {"‾", "Horní strana"},
                                 {"→|", "Pravá strana"},     {"_", "Dolní strana"},
                                 {"/", "Úhlopříčka zdola"},  {"\\", "Úhlopříčka shora"},
                                 {"○", "Elipsa v obdélníku"}};
    // Seven toggles on bits 1 to 64 of Flags, in the order of kCary: four sides, two diagonals and
    // the ellipse.
    for (int i = 0; i < 7; ++i) {
        btnCara[static_cast<std::size_t>(i)] =
            Prepinac(l, QStringLiteral("btnCara%1").arg(i), kCary[i][0], kCary[i][1]);
        connect(btnCara[static_cast<std::size_t>(i)], &QToolButton::toggled, this,
                [this, i](bool zapnuto) {
                    Zmen(JeUsecka, [i, zapnuto](TKolbraReportElement& e) {
                        e.Flags = Bit(e.Flags, 1 << i, zapnuto);
                    });
                });
    }
    cbxBarvaCary = Seznam(l, "cbxBarvaCary", QStringLiteral("Barva:"), NazvyBarev());
    // activated fires only on a user choice, not on setCurrentIndex, so loading does not feed
    // back. IndexNaBarvu turns the list index into the stored colour.
    connect(cbxBarvaCary, &QComboBox::activated, this, [this](int i) {
        Zmen(JeUsecka, [i](TKolbraReportElement& e) { e.PenColor = IndexNaBarvu(i); });
    });
    // Unlike activated, valueChanged also fires on setValue. That is why Nacti blocks signals
    // while filling.
    edtSirkaCary = Cislo(l, "edtSirkaCary", QStringLiteral("Šířka:"), 1, 50);
    // A wider line cannot be styled: the element makes it solid.
    connect(edtSirkaCary, &QSpinBox::valueChanged, this,
            [this](int v) { Zmen(JeUsecka, [v](TKolbraReportElement& e) { e.SetPenWidth(v); }); });
    // The four styles go by index to SetPenStyle. Nacti clamps the stored style to 0..3 to fit
    // this list.
    cbxStylCary = Seznam(l, "cbxStylCary", QStringLiteral("Styl:"),
                         {QStringLiteral("plná"), QStringLiteral("čárkovaná"),
                          QStringLiteral("tečkovaná"), QStringLiteral("čerchovaná")});
    connect(cbxStylCary, &QComboBox::activated, this,
            [this](int i) { Zmen(JeUsecka, [i](TKolbraReportElement& e) { e.SetPenStyle(i); }); });
    l->addStretch();

    // --- rectangles and ellipses
    pnlTvar = Stranka(pages, "pnlTvar", &l);
    // The fill and border lists both use the colour names, and IndexNaBarvu turns each chosen
    // index into the stored value.
    cbxBarvaVyplne = Seznam(l, "cbxBarvaVyplne", QStringLiteral("Výplň:"), NazvyBarev());
    connect(cbxBarvaVyplne, &QComboBox::activated, this, [this](int i) {
        Zmen(JeTvar, [i](TKolbraReportElement& e) { e.FillColor = IndexNaBarvu(i); });
    });
    // The eight patterns are written by index into Param. Nacti clamps Param to 0..7 for the same
    // list.
    cbxVypln =
        Seznam(l, "cbxVypln", QString(),
               {QStringLiteral("plné"), QStringLiteral("prázdné"), QStringLiteral("vodorovné"),
                QStringLiteral("svislé"), QStringLiteral("šikmé F"), QStringLiteral("šikmé B"),
                QStringLiteral("svis/vod"), QStringLiteral("šikmé")});
    connect(cbxVypln, &QComboBox::activated, this,
            [this](int i) { Zmen(JeTvar, [i](TKolbraReportElement& e) { e.Param = i; }); });
    cbxBarvaOkraje = Seznam(l, "cbxBarvaOkraje", QStringLiteral("Okraj:"), NazvyBarev());
    connect(cbxBarvaOkraje, &QComboBox::activated, this, [this](int i) {
        Zmen(JeTvar, [i](TKolbraReportElement& e) { e.PenColor = IndexNaBarvu(i); });
    });
    // Unlike a line, a shape's border may be 0 wide.
    edtSirkaOkraje = Cislo(l, "edtSirkaOkraje", QStringLiteral("Šířka:"), 0, 50);
    connect(edtSirkaOkraje, &QSpinBox::valueChanged, this,
            [this](int v) { Zmen(JeTvar, [v](TKolbraReportElement& e) { e.SetPenWidth(v); }); });
    l->addStretch();

    // --- picture
    pnlObrazek = Stranka(pages, "pnlObrazek", &l);
    // Starts empty. Nacti refills it from the report's picture list each time a picture is loaded.
    cbxSoubor = Seznam(l, "cbxSoubor", QStringLiteral("Soubor:"), {});
    cbxSoubor->setMinimumWidth(180);
    connect(cbxSoubor, &QComboBox::activated, this, [this](int i) {
        const QString soubor = cbxSoubor->itemText(i);
        // sestava_ is copied into the lambda. It is null until Nacti has run, and then only the
        // file name changes.
        const TSestavaTyp* s = sestava_;
        Zmen(JeObrazek, [soubor, s](TKolbraReportElement& e) {
            e.Text = soubor;
            if (s != nullptr)
                s->NajdiObrazek(e); // the view shows the new picture at once
        });
    });
    // Connects a check box to setting or clearing one bit of Flags on the elements that pass
    // patri.
    const auto priznak = [this](QCheckBox* c, int bit, const TPatriPrvek& patri) {
        connect(c, &QCheckBox::toggled, this, [this, bit, patri](bool zapnuto) {
            Zmen(patri,
                 [bit, zapnuto](TKolbraReportElement& e) { e.Flags = Bit(e.Flags, bit, zapnuto); });
        });
    };
    // Each of the three picture options is one bit of Flags: pfPodleOkna, pfZachovatPomer and
    // pfPovolitZmenu.
    chckPodleOkna = Volba(l, "chckPodleOkna", QStringLiteral("Podle okna"));
    priznak(chckPodleOkna, pfPodleOkna, JeObrazek);
    chckZachovatPomer = Volba(l, "chckZachovatPomer", QStringLiteral("Zachovat poměr stran"));
    priznak(chckZachovatPomer, pfZachovatPomer, JeObrazek);
    chckPovolitZmenu = Volba(l, "chckPovolitZmenu", QStringLiteral("Povolit změnu"));
    priznak(chckPovolitZmenu, pfPovolitZmenu, JeObrazek);
    l->addStretch();

    // --- memo fields
    pnlMemo = Stranka(pages, "pnlMemo", &l);
    const QString kOkraje[4][2] = {
        {"|←", "Levý okraj"}, {"‾", "Horní okraj"}, {"→|", "Pravý okraj"}, {"_", "Dolní okraj"}};
    // Memo edges use the same bits 1, 2, 4 and 8 of Flags as text frames, but apply only to
    // elements that pass JeMemo.
    for (int i = 0; i < 4; ++i) {
        btnOkraj[static_cast<std::size_t>(i)] =
            Prepinac(l, QStringLiteral("btnOkraj%1").arg(i), kOkraje[i][0], kOkraje[i][1]);
        connect(btnOkraj[static_cast<std::size_t>(i)], &QToolButton::toggled, this,
                [this, i](bool zapnuto) {
                    Zmen(JeMemo, [i, zapnuto](TKolbraReportElement& e) {
                        e.Flags = Bit(e.Flags, 1 << i, zapnuto);
                    });
                });
    }
    // These two options work on TextFlags, not Flags.
    chckDoBloku = Volba(l, "chckDoBloku", QStringLiteral("Zarovnávat do bloku"));
    connect(chckDoBloku, &QCheckBox::toggled, this, [this](bool zapnuto) {
        Zmen(JeMemo, [zapnuto](TKolbraReportElement& e) {
            e.TextFlags = Bit(e.TextFlags, tfDoBloku, zapnuto);
        });
    });
    chckPromennaVyska = Volba(l, "chckPromennaVyska", QStringLiteral("Proměnná výška"));
    connect(chckPromennaVyska, &QCheckBox::toggled, this, [this](bool zapnuto) {
        Zmen(JeMemo, [zapnuto](TKolbraReportElement& e) {
            e.TextFlags = Bit(e.TextFlags, tfPromennaVyska, zapnuto);
        });
    });
    l->addStretch();

    // --- drawing area: either value marks the area as set up
    pnlPlocha = Stranka(pages, "pnlPlocha", &l);
    edtIndex = Cislo(l, "edtIndex", QStringLiteral("Index:"), 0, 9999);
    connect(edtIndex, &QSpinBox::valueChanged, this, [this](int v) {
        Zmen(JePlocha, [v](TKolbraReportElement& e) {
            e.Source = v;
            e.Flags |= pfPodleOkna;
        });
    });
    // The zoom, from 1 to 1000, goes into Param.
    edtZoom = Cislo(l, "edtZoom", QStringLiteral("Zoom:"), 1, 1000);
    connect(edtZoom, &QSpinBox::valueChanged, this, [this](int v) {
        Zmen(JePlocha, [v](TKolbraReportElement& e) {
            e.Param = v;
            e.Flags |= pfPodleOkna;
        });
    });
    l->addStretch();
    // The empty page is shown until the first Nacti.
    pages->setCurrentWidget(pnlPrazdny);
}

// Nothing is passed on while Nacti fills the controls, or when no callback was given.
void TPanelPrvku::Zmen(const TPatriPrvek& patri, const TZmenaPrvku& zmena, TZmena popis) {
    if (!plnim_ && zmen_)
        zmen_(popis, patri, zmena);
}

// Called with the id of the clicked button: 0, 1 or 2.
void TPanelPrvku::Zarovnej(int zarovnani) {
    Zmen(
        JeText, [zarovnani](TKolbraReportElement& e) { e.Alignment = zarovnani; },
        TZmena::ZmenaZarovnavani);
}

// Starts the dialog from the font last loaded by Nacti. A stored size below 1 is raised to 1 for
// QFont.
void TPanelPrvku::ZvolPismo() {
    QFont f(pismo_.Name);
    f.setPointSize(std::max(1, pismo_.Size));
    f.setBold((pismo_.Style & fsBold) != 0);
    f.setItalic((pismo_.Style & fsItalic) != 0);
    f.setUnderline((pismo_.Style & fsUnderline) != 0);
    f.setStrikeOut((pismo_.Style & fsStrikeOut) != 0);
    QFontDialog dlg(f, this);
    dlg.setObjectName(QStringLiteral("dlgPismo"));
    dlg.setWindowTitle(QStringLiteral("Písmo"));
    // spust_ lets the host run the dialog itself and report whether it was accepted. Without it
    // the dialog runs modally with exec().
    const bool ok = spust_ ? spust_(dlg) : dlg.exec() == QDialog::Accepted;
    if (!ok)
        return;
    const QFont zvolene = dlg.selectedFont();
    // The colour and the script are not in the dialog: each element keeps its own.
    const QString jmeno = zvolene.family().left(31);
    // pointSize() is -1 for a font set in pixels, and then the loaded size is kept.
    const int velikost = zvolene.pointSize() > 0 ? zvolene.pointSize() : pismo_.Size;
    // Only bold, italic, underline and strike-out are rebuilt. The element's whole Style is
    // replaced by this value.
    const int styl = (zvolene.bold() ? fsBold : 0) | (zvolene.italic() ? fsItalic : 0) |
                     (zvolene.underline() ? fsUnderline : 0) |
                     (zvolene.strikeOut() ? fsStrikeOut : 0);
    Zmen(
        JeText,
        [jmeno, velikost, styl](TKolbraReportElement& e) {
            e.Font.Name = jmeno;
            e.Font.Size = velikost;
            e.Font.Style = styl;
        },
        TZmena::ZmenaPisma);
}

// Shows the page for e and fills its controls; a null e shows the empty page. The report is
// remembered for the picture handler.
void TPanelPrvku::Nacti(const TKolbraReportElement* e, const TSestavaTyp& sestava) {
    sestava_ = &sestava;
    plnim_ = true;
    // findChildren is recursive, so every control on every page is blocked. The blockers live in
    // the vector until the function returns, after plnim_ is reset.
    const QList<QWidget*> prvky = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> bloky;
    for (QWidget* w : prvky)
        bloky.push_back(std::make_unique<QSignalBlocker>(w));
    if (e == nullptr) {
        pages->setCurrentWidget(pnlPrazdny);
    } else if (JeUsecka(*e)) {
        for (std::size_t i = 0; i < btnCara.size(); ++i)
            btnCara[i]->setChecked(e->Flags & (1 << i));
        cbxBarvaCary->setCurrentIndex(BarvaNaIndex(e->PenColor));
        // The width is raised to the spin box minimum of 1.
        edtSirkaCary->setValue(std::max(1, e->PenWidth()));
        cbxStylCary->setCurrentIndex(std::clamp(e->PenStyle(), 0, 3));
        // Only a line of width 1 has a style.
        cbxStylCary->setEnabled(e->PenWidth() <= 1);
        pages->setCurrentWidget(pnlUsecka);
    } else if (JeTvar(*e)) {
        cbxBarvaVyplne->setCurrentIndex(BarvaNaIndex(e->FillColor));
        cbxVypln->setCurrentIndex(std::clamp(e->Param, 0, 7));
        cbxBarvaOkraje->setCurrentIndex(BarvaNaIndex(e->PenColor));
        edtSirkaOkraje->setValue(e->PenWidth());
        pages->setCurrentWidget(pnlTvar);
    } else if (JeObrazek(*e)) {
        cbxSoubor->clear();
        cbxSoubor->addItems(sestava.PictureList());
        // A file outside the list (a reference, another folder) is shown as it is written.
        if (cbxSoubor->findText(e->Text) < 0 && !e->Text.isEmpty())
            cbxSoubor->insertItem(0, e->Text);
        // An empty name that is not in the list finds nothing and leaves no entry selected.
        cbxSoubor->setCurrentIndex(cbxSoubor->findText(e->Text));
        chckPodleOkna->setChecked(e->Flags & pfPodleOkna);
        chckZachovatPomer->setChecked(e->Flags & pfZachovatPomer);
        chckPovolitZmenu->setChecked(e->Flags & pfPovolitZmenu);
        pages->setCurrentWidget(pnlObrazek);
    } else if (JeMemo(*e)) {
        for (std::size_t i = 0; i < btnOkraj.size(); ++i)
            btnOkraj[i]->setChecked(e->Flags & (1 << i));
        chckDoBloku->setChecked(e->TextFlags & tfDoBloku);
        chckPromennaVyska->setChecked(e->TextFlags & tfPromennaVyska);
        pages->setCurrentWidget(pnlMemo);
    } else if (JeText(*e)) {
        // pismo_ is the font ZvolPismo starts from. The tooltip shows its name and size.
        pismo_ = e->Font;
        btnPismo->setToolTip(QStringLiteral("%1, %2 b.").arg(e->Font.Name).arg(e->Font.Size));
        for (std::size_t i = 0; i < btnRamecek.size(); ++i)
            btnRamecek[i]->setChecked(e->Flags & (1 << i));
        btnVlevo->setChecked(e->Alignment == 0);
        btnVpravo->setChecked(e->Alignment == 1);
        btnUprostred->setChecked(e->Alignment == 2);
        // text_ is set together with the edit, so an editingFinished without typing records
        // nothing.
        text_ = e->Text;
        edtText->setText(e->Text);
        // Only a label (pkGrafickyText) shows the text edit. Other text kinds keep it hidden, and
        // the edit handler then ignores them.
        edtText->setVisible(JePopis(*e));
        pages->setCurrentWidget(pnlText);
    } else if (JePlocha(*e)) {
        edtIndex->setValue(e->Source);
        // The zoom is raised to its spin box minimum of 1, while Source is shown as it is.
        edtZoom->setValue(std::max(1, e->Param));
        pages->setCurrentWidget(pnlPlocha);
    } else {
        pages->setCurrentWidget(pnlPrazdny);
    }
    plnim_ = false;
}

} // namespace arvelo::report
