/*
 * Builds the dialog that edits one user function: its name and description, the expression and
 * what can be inserted into it, the result type, the initial value, the reset level, the
 * aggregation and the number format. The constructor fills every control from the given function
 * row. Funkce() writes the control values onto a copy of that row, so any field the dialog does
 * not show stays as it was. The five insertion lists each pair a caption with a reference text
 * held as item data; choosing an item passes that text to Vloz. Kontrola checks the expression
 * against the report, and TypZmenen enables the number-format controls only for a numeric result.
 */
#include "report/designer/funkce.h"

#include "report/expr/evaluator.h"
#include "report/expr/system_vars.h"
#include "report/model/sestava_typ.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace arvelo::report {

namespace {

// A list whose choice is inserted into the expression; it shows its caption until used.
QComboBox* SeznamVlozeni(const char* jmeno, const QString& napis) {
    // The placeholder shows only while the current index is -1. The constructor sets -1 after
    // filling the list and again after each insertion, so the caption returns every time.
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(jmeno));
    c->setPlaceholderText(napis);
    c->setMinimumWidth(150);
    return c;
}

QSpinBox* Pocet(const char* jmeno, int od, int po, int hodnota) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(jmeno));
    s->setRange(od, po);
    s->setValue(std::clamp(hodnota, od, po));
    return s;
}

} // namespace

// The report is held by reference because Kontrola checks against it and reports through it later,
// so the report must outlive the dialog. The row is copied into puvodni_ as the base for Funkce().
TDlgFunkce::TDlgFunkce(const TRadekFunkce& funkce, int index, const TSestavaTyp& sestava,
                       QWidget* parent)
    : QDialog(parent), puvodni_(funkce), sestava_(sestava) {
    setObjectName(QStringLiteral("TDlgFunkce"));
    setWindowTitle(QStringLiteral("Tvorba výrazu pro výpočet funkce"));
    auto* hlavni = new QVBoxLayout(this);

    auto* nazev = new QFormLayout;
    edtNazev = new QLineEdit(funkce.Nazev);
    edtNazev->setObjectName(QStringLiteral("edtNazev"));
    edtPopis = new QLineEdit(funkce.Popis);
    edtPopis->setObjectName(QStringLiteral("edtPopis"));
    nazev->addRow(QStringLiteral("Název:"), edtNazev);
    nazev->addRow(QStringLiteral("Popis:"), edtPopis);
    hlavni->addLayout(nazev);

    // --- the expression with what can be inserted into it
    auto* vyraz = new QGroupBox(QStringLiteral("Výraz:"));
    auto* v = new QVBoxLayout(vyraz);
    edtVyraz = new QLineEdit(funkce.Vyraz);
    edtVyraz->setObjectName(QStringLiteral("edtVyraz"));
    edtVyraz->setMinimumWidth(520);
    v->addWidget(edtVyraz);
    auto* seznamy = new QHBoxLayout;
    cbxVestavene = SeznamVlozeni("cbxVestavene", QStringLiteral("Funkce"));
    int vestavenych = 0;
    // The built-ins come back as an array and a count. Each item shows "group - template" and
    // inserts the template alone.
    const TVestavenaFunkce* vestavene = VestaveneFunkce(&vestavenych);
    for (int i = 0; i < vestavenych; ++i)
        cbxVestavene->addItem(
            QStringLiteral("%1 - %2").arg(QString::fromUtf8(vestavene[i].Skupina),
                                          QString::fromLatin1(vestavene[i].Sablona)),
            QString::fromLatin1(vestavene[i].Sablona));
    // References by number: a number reads for every name, whatever characters it holds.
    cbxPolozky = SeznamVlozeni("cbxPolozky", QStringLiteral("Položky"));
    // References are 1-based and capped at 999 items, so field 0 inserts "#1" while its caption
    // also shows the field name.
    for (int i = 0; i < std::min(sestava.FieldCount(), 999); ++i)
        cbxPolozky->addItem(QStringLiteral("#%1 %2").arg(i + 1).arg(sestava.FieldName(i)),
                            QStringLiteral("#%1").arg(i + 1));
    cbxParametry = SeznamVlozeni("cbxParametry", QStringLiteral("Parametry"));
    // Parameters are referenced as "&n", for example "&2" for the second one, and are capped at
    // 999 like the fields.
    for (int i = 0; i < std::min(static_cast<int>(sestava.Parametry.size()), 999); ++i)
        cbxParametry->addItem(sestava.ParameterCaption(i), QStringLiteral("&%1").arg(i + 1));
    cbxFunkce = SeznamVlozeni("cbxFunkce", QStringLiteral("Uživatelské funkce"));
    // Only positions below index are offered. For index 3 these are @1, @2 and @3. A new function
    // passes the count, so every existing function is offered.
    for (int i = 0; i < std::min(index, sestava.Funkce().Count()); ++i)
        cbxFunkce->addItem(sestava.Funkce().CaptionAt(i), QStringLiteral("@%1").arg(i + 1));
    cbxPromenne = SeznamVlozeni("cbxPromenne", QStringLiteral("Proměnné"));
    // How many system variables exist depends on the number of groups. Each one is referenced as
    // "%n", starting at 1.
    for (int i = 0; i < PocetSystemovychPromennych(sestava.Skupiny().Count()); ++i)
        cbxPromenne->addItem(NazevSystemovePromenne(i), QStringLiteral("%%1").arg(i + 1));
    // A list with no items is disabled. Every list starts at -1 so that its placeholder caption is
    // shown.
    for (QComboBox* c : {cbxVestavene, cbxPolozky, cbxParametry, cbxFunkce, cbxPromenne}) {
        c->setEnabled(c->count() > 0);
        c->setCurrentIndex(-1);
        seznamy->addWidget(c);
        // The item's data, not its caption, is inserted. Resetting to -1 afterwards shows the
        // caption again and lets the same item be chosen twice in a row.
        connect(c, &QComboBox::activated, this, [this, c](int i) {
            Vloz(c->itemData(i).toString());
            c->setCurrentIndex(-1);
        });
    }
    v->addLayout(seznamy);
    auto* kontrola = new QHBoxLayout;
    kontrola->addStretch();
    btnKontrola = new QPushButton(QStringLiteral("Kontrola"));
    btnKontrola->setObjectName(QStringLiteral("btnKontrola"));
    // With auto-default off, focusing Kontrola does not make it the default button. OK stays the
    // button that Enter presses.
    btnKontrola->setAutoDefault(false);
    connect(btnKontrola, &QPushButton::clicked, this, [this] { Kontrola(); });
    kontrola->addWidget(btnKontrola);
    v->addLayout(kontrola);
    hlavni->addWidget(vyraz);

    // --- result and aggregation
    auto* vysledek = new QGroupBox(QStringLiteral("Výsledek:"));
    auto* r = new QFormLayout(vysledek);
    cbxTypVysledku = new QComboBox;
    cbxTypVysledku->setObjectName(QStringLiteral("cbxTypVysledku"));
    cbxTypVysledku->addItems({QStringLiteral("Číselná"), QStringLiteral("Řetězcová")});
    // Index 0 is a number result and index 1 is a text result. Any stored type other than
    // kVysledekText shows as a number.
    cbxTypVysledku->setCurrentIndex(funkce.TypVysledku == kVysledekText ? 1 : 0);
    r->addRow(QStringLiteral("Typ výsledku:"), cbxTypVysledku);
    edtPocatecni = new QLineEdit(funkce.PocatecniHodnota);
    edtPocatecni->setObjectName(QStringLiteral("edtPocatecni"));
    r->addRow(QStringLiteral("Počáteční hodnota:"), edtPocatecni);
    cbxNulovani = new QComboBox;
    cbxNulovani->setObjectName(QStringLiteral("cbxNulovani"));
    // Each item's data is the reset-level code. Group g is stored as kNulovatSkupina0 + g, so the
    // first group gets kNulovatSkupina0 and is captioned "Skupiny 1".
    cbxNulovani->addItem(QStringLiteral("Sestavy"), kNulovatSestava);
    cbxNulovani->addItem(QStringLiteral("Stránky"), kNulovatStranka);
    for (int g = 0; g < sestava.Skupiny().Count(); ++g)
        cbxNulovani->addItem(QStringLiteral("Skupiny %1").arg(g + 1), kNulovatSkupina0 + g);
    // A level beyond the groups (a group removed since) stays as it is until another is chosen.
    if (funkce.UrovenNulovani >= kNulovatSkupina0 &&
        cbxNulovani->findData(funkce.UrovenNulovani) < 0)
        cbxNulovani->addItem(
            QStringLiteral("Skupiny %1").arg(funkce.UrovenNulovani - kNulovatSkupina0 + 1),
            funkce.UrovenNulovani);
    // A stored level that matches no item makes findData return -1, and max turns that into item
    // 0, "Sestavy".
    cbxNulovani->setCurrentIndex(std::max(0, cbxNulovani->findData(funkce.UrovenNulovani)));
    r->addRow(QStringLiteral("Nulovat:"), cbxNulovani);
    cbxAgregace = new QComboBox;
    cbxAgregace->setObjectName(QStringLiteral("cbxAgregace"));
    cbxAgregace->addItems({QStringLiteral("(Žádné)"), QStringLiteral("Počet"),
                           QStringLiteral("Součet"), QStringLiteral("Průměr"),
                           QStringLiteral("Minimum"), QStringLiteral("Maximum"),
                           QStringLiteral("Směrodat.odch."), QStringLiteral("Relat.sm.odch.")});
    // The eight captions are in code order, so the list index is the aggregation code itself.
    // Codes outside 0..kAgrRelSmerOdch are clamped to the nearest end.
    cbxAgregace->setCurrentIndex(std::clamp(funkce.Agregace, 0, static_cast<int>(kAgrRelSmerOdch)));
    r->addRow(QStringLiteral("Agregace:"), cbxAgregace);
    hlavni->addWidget(vysledek);

    // --- the number text
    auto* cislo = new QGroupBox(QStringLiteral("Formát čísla:"));
    auto* c = new QFormLayout(cislo);
    cbxFormat = new QComboBox;
    cbxFormat->setObjectName(QStringLiteral("cbxFormat"));
    cbxFormat->addItems({QStringLiteral("Obecný"), QStringLiteral("Exponenciální"),
                         QStringLiteral("Pevný"), QStringLiteral("Číselný"),
                         QStringLiteral("Měnový")});
    // The row's effective format code is used directly as the index into the five captions above.
    cbxFormat->setCurrentIndex(funkce.PlatnyFormatCisla());
    c->addRow(QStringLiteral("Formát:"), cbxFormat);
    edtPresnost = Pocet("edtPresnost", 1, 15, funkce.Presnost);
    c->addRow(QStringLiteral("Celkový počet znaků:"), edtPresnost);
    edtDesetinna = Pocet("edtDesetinna", 0, 18, funkce.DesetinnaMista);
    c->addRow(QStringLiteral("Počet desetinných míst:"), edtDesetinna);
    hlavni->addWidget(cislo);
    // The connection is made only after the format controls exist. The direct call then sets their
    // first enabled state from the loaded result type.
    connect(cbxTypVysledku, &QComboBox::currentIndexChanged, this, &TDlgFunkce::TypZmenen);
    TypZmenen();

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
}

void TDlgFunkce::TypZmenen() {
    // The number text is formatted only for a number result.
    const bool cislo = cbxTypVysledku->currentIndex() == 0;
    for (QWidget* w : {static_cast<QWidget*>(cbxFormat), static_cast<QWidget*>(edtPresnost),
                       static_cast<QWidget*>(edtDesetinna)})
        w->setEnabled(cislo);
}

// Inserts at the caret, replacing any selection. When the text contains '(', the caret moves back
// to just after it. For example, inserting "F(x)" at position 2 leaves the caret at 6; 6 - 4 + 1 +
// 1 = 4, which is just after "(". A reference such as "#3" leaves the caret after it.
void TDlgFunkce::Vloz(const QString& text) {
    edtVyraz->insert(text);
    // Into the brackets of a built-in function: its first argument is typed next.
    const int zavorka = text.indexOf(QLatin1Char('('));
    if (zavorka >= 0)
        edtVyraz->setCursorPosition(edtVyraz->cursorPosition() - text.size() + zavorka + 1);
    edtVyraz->setFocus();
}

bool TDlgFunkce::Kontrola() {
    // The check sees the report, so references to its fields, parameters and functions can be
    // resolved.
    const TKontrolaVyrazu k = KontrolaVyrazu(edtVyraz->text(), &sestava_);
    // Success is shown as information and failure as an error. The title and text come from the
    // check result.
    sestava_.Zprava(k.Ok ? TSestDialogy::TDruh::Informace : TSestDialogy::TDruh::Chyba, k.Titulek,
                    k.Zprava);
    if (!k.Ok) {
        edtVyraz->setFocus();
        // On failure the caret goes to the position reported by the check, so the user lands at
        // the fault.
        edtVyraz->setCursorPosition(k.PoziceKurzoru);
    }
    return k.Ok;
}

TRadekFunkce TDlgFunkce::Funkce() const {
    TRadekFunkce f = puvodni_;
    // A function is found by its name in references: an empty one keeps the name it had.
    const QString nazev = edtNazev->text().trimmed();
    if (!nazev.isEmpty())
        f.Nazev = nazev;
    f.Popis = edtPopis->text();
    f.Vyraz = edtVyraz->text();
    // Index 1 maps back to kVysledekText and anything else to kVysledekCislo, mirroring the
    // constructor.
    f.TypVysledku = cbxTypVysledku->currentIndex() == 1 ? kVysledekText : kVysledekCislo;
    f.PocatecniHodnota = edtPocatecni->text();
    // The item data, not the index, is stored. This keeps a kept out-of-range group level
    // unchanged unless another level is chosen.
    f.UrovenNulovani = cbxNulovani->currentData().toInt();
    f.Agregace = cbxAgregace->currentIndex();
    // Indexes are stored as codes, matching the order of the captions that were loaded.
    f.FormatCisla = cbxFormat->currentIndex();
    f.Presnost = edtPresnost->value();
    f.DesetinnaMista = edtDesetinna->value();
    return f;
}

} // namespace arvelo::report
