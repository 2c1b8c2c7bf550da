/*
 * Shows the card of one account from a year's chart of accounts. TUcetniUcet looks the account up
 * by its number in the UCOSNOVA table of the year folder and copies the card's fields.
 * TfrmUcetniUcet builds a read-only dialog from those fields. Zobraz ties the two together: it
 * runs Nacti first, shows the error box on failure, and otherwise opens the card. The meaning of
 * the dialog's two property rows depends on the account kind.
 */
#include "views/account_card.h"

#include "app/prompts.h"
#include "app/working_form.h"
#include "host/host_paths.h"
#include "host/host_table.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arvelo::views {

// Nacti appends the table name to m_slozka with no separator of its own.
TUcetniUcet::TUcetniUcet(QString ucet, QString adresarRoku)
    : Ucet(std::move(ucet)), m_slozka(host::paths::folder(adresarRoku)) {}

bool TUcetniUcet::Nacti() {
    const QString cesta = m_slozka + QStringLiteral("UCOSNOVA");
    std::unique_ptr<host::TBFTable> osnova = host::TBFTable::create();
    host::OpenTable zavrit(*osnova);
    if (osnova->Open(cesta) != host::result::Ok) {
        m_chyba = QStringLiteral("Nastala chyba při otevírání databáze %1.DAT").arg(cesta);
        return false;
    }
    if (osnova->SetIndex(QStringLiteral("Ucet")) != host::result::Ok) {
        m_chyba = QStringLiteral("Nastala chyba při nastavení indexu databáze %1.DAT").arg(cesta);
        return false;
    }
    // Only a Found result counts; any other result from Seek is reported as a missing account.
    if (osnova->Seek(host::Variant(Ucet)) != host::result::Found) {
        m_chyba = QStringLiteral("Účet %1 nebyl nalezen v účtové osnově.").arg(Ucet);
        return false;
    }
    try {
        // Ucet is overwritten with the stored value, so the card shows the number as the table
        // keeps it. Value can throw host::HostError, whose message becomes m_chyba. The three kind
        // fields are narrowed to quint8.
        Ucet = osnova->Value(QStringLiteral("Ucet")).toString();
        Nazev = osnova->Value(QStringLiteral("Nazev")).toString();
        Pozn = osnova->Value(QStringLiteral("Pozn")).toString();
        DruhUctu = quint8(osnova->Value(QStringLiteral("DruhUctu")).toInt());
        UcetTyp = quint8(osnova->Value(QStringLiteral("UcetTyp")).toInt());
        UcetPodTyp = quint8(osnova->Value(QStringLiteral("UcetPodTyp")).toInt());
    } catch (const host::HostError& e) {
        m_chyba = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The result only tells whether the card was shown; how the dialog closed is not returned.
bool TUcetniUcet::Zobraz(app::Prompts& prompts, QWidget* parent) {
    if (!Nacti()) {
        app::showError(prompts, m_chyba);
        return false;
    }
    TfrmUcetniUcet karta(*this, parent);
    prompts.runDialog(karta);
    return true;
}

namespace {
// Creates an empty label with an object name; the constructor sets its text after the whole layout
// is built.
QLabel* popisek(const QString& jmeno, QWidget* rodic) {
    auto* l = new QLabel(rodic);
    l->setObjectName(jmeno);
    return l;
}
} // namespace

TfrmUcetniUcet::TfrmUcetniUcet(const TUcetniUcet& ucet, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUcetniUcet"));
    setWindowTitle(QStringLiteral("Karta účtu"));

    // Layout from top to bottom: the close button bar, the enlarged bold number and name, then the
    // framed form, which takes the remaining height.
    auto* hlavni = new QVBoxLayout(this);
    auto* lista = new QHBoxLayout;
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    lista->addWidget(zavrit);
    lista->addStretch(1);
    hlavni->addLayout(lista);

    m_lblUcetNazev = popisek(QStringLiteral("lblUcetNazev"), this);
    QFont tucne = m_lblUcetNazev->font();
    tucne.setBold(true);
    tucne.setPointSizeF(tucne.pointSizeF() * 1.2);
    m_lblUcetNazev->setFont(tucne);
    hlavni->addWidget(m_lblUcetNazev);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(panel);
    m_lblDruhUctu = popisek(QStringLiteral("lblDruhUctu"), panel);
    m_lblUcetText1Caption = popisek(QStringLiteral("lblUcetText1Caption"), panel);
    m_lblUcetText1 = popisek(QStringLiteral("lblUcetText1"), panel);
    m_lblUcetText2Caption = popisek(QStringLiteral("lblUcetText2Caption"), panel);
    m_lblUcetText2 = popisek(QStringLiteral("lblUcetText2"), panel);
    m_memPoznamka = new QPlainTextEdit(panel);
    m_memPoznamka->setObjectName(QStringLiteral("memPoznamka"));
    m_memPoznamka->setReadOnly(true);
    m_memPoznamka->setMaximumHeight(90);
    form->addRow(new QLabel(QStringLiteral("Druh účtu"), panel), m_lblDruhUctu);
    form->addRow(m_lblUcetText1Caption, m_lblUcetText1);
    form->addRow(m_lblUcetText2Caption, m_lblUcetText2);
    form->addRow(new QLabel(QStringLiteral("Poznámka"), panel), m_memPoznamka);
    hlavni->addWidget(panel, 1);

    m_lblUcetNazev->setText(QStringLiteral("%1 - %2").arg(ucet.Ucet, ucet.Nazev));
    // Index 0 is an empty name and 1 to 4 are the defined kinds; the <= 4 check keeps the index
    // inside the table.
    static const char16_t* const kDruhy[] = {u"", u"rozvahový", u"výsledovkový", u"závěrkový",
                                             u"podrozvahový"};
    // A kind the host does not define shows nothing.
    m_lblDruhUctu->setText(ucet.DruhUctu <= 4 ? QString::fromUtf16(kDruhy[ucet.DruhUctu])
                                              : QString());
    const auto anoNe = [](bool ano) { return ano ? QStringLiteral("ano") : QStringLiteral("ne"); };
    // Kind 1: UcetTyp 1 shows active, any other value passive, and UcetPodTyp 1 means the balance
    // is tracked. Kind 2: UcetTyp 3 shows cost, any other value revenue, and UcetPodTyp 3 means
    // the account affects income tax.
    if (ucet.DruhUctu == 1 || ucet.DruhUctu == 2) {
        m_lblUcetText1Caption->setText(QStringLiteral("Typ účtu"));
        if (ucet.DruhUctu == 1) {
            m_lblUcetText1->setText(ucet.UcetTyp == 1 ? QStringLiteral("aktivní")
                                                      : QStringLiteral("pasivní"));
            m_lblUcetText2Caption->setText(QStringLiteral("Sledovat saldo"));
            m_lblUcetText2->setText(anoNe(ucet.UcetPodTyp == 1));
        } else {
            m_lblUcetText1->setText(ucet.UcetTyp == 3 ? QStringLiteral("nákladový")
                                                      : QStringLiteral("výnosový"));
            m_lblUcetText2Caption->setText(QStringLiteral("Ovlivňující daň z příjmů"));
            m_lblUcetText2->setText(anoNe(ucet.UcetPodTyp == 3));
        }
    } else {
        // Every other kind (0, 3, 4 or undefined) fills one row, showing the side of the balance:
        // UcetPodTyp 5 gives MD and anything else gives D. The second row stays empty.
        m_lblUcetText1Caption->setText(QStringLiteral("Zůstatek sledovat na straně"));
        m_lblUcetText1->setText(ucet.UcetPodTyp == 5 ? QStringLiteral("MD") : QStringLiteral("D"));
    }
    m_memPoznamka->setPlainText(ucet.Pozn);
    resize(420, 260);
}

void TfrmUcetniUcet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The base handler runs first; minimizing the card then minimizes the whole application.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

} // namespace arvelo::views
