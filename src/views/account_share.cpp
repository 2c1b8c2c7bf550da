/*
 * Builds the texts and shares that show what part of its group's costs or revenues one report line
 * makes, and what part of the whole report's, then lays them out in a fixed-size dialog.
 * VstupPodiluUctu reads the current records of mtSestava and mtSkupiny into a TPodilUctuVstup.
 * SpocitatPodilUctu turns that input into captions, amounts, a sentence and the two shares s1 and
 * s2. TfrmDetailUctu lays these out once, in its constructor, as a summary grid and two TRarBar
 * gauges. A druh of -1 means the report is not split: the third summary row and the right gauge
 * are left out, and the sentence stops after the group share.
 */
#include "views/account_share.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/working_form.h"
#include "ui/rar_bar.h"
#include "views/group_detail.h"
#include "views/other_views.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace arvelo::views {

namespace {
// The grouping's noun in the genitive plural and singular; empty when not split.
std::pair<QString, QString> TvaryPodilu(int druh) {
    // Maps the grouping code to its two noun forms; any code outside 0..8, including -1, gives a
    // pair of empty strings, which slova then drops.
    switch (druh) {
    case 0:
        return {"zakázek", "zakázky"};
    case 1:
        return {"středisek", "střediska"};
    case 2:
        return {"činností", "činnosti"};
    case 3:
        return {"měsíců", "měsíce"};
    case 4:
        return {"čtvrtletí", "čtvrtletí"};
    case 5:
        return {"pololetí", "pololetí"};
    case 6:
        return {"roků", "roku"};
    case 7:
        return {"IČ", "IČ"};
    case 8:
        return {"firem", "firmy"};
    default:
        return {};
    }
}

// Words joined by single blanks, empty ones left out (the report that is not
// split has no grouping noun and no group label).
QString slova(std::initializer_list<QString> casti) {
    // Empty parts are skipped rather than joined, so a missing word leaves no double blank:
    // {"Náklady", "", "S1", "celkem"} gives "Náklady S1 celkem".
    QStringList s;
    for (const QString& c : casti) {
        if (!c.isEmpty()) {
            s << c;
        }
    }
    return s.join(u' ');
}

// Takes the font by value and returns a bold copy scaled by nasobek; the default of 1.0 keeps the
// size.
QFont tucne(QFont f, double nasobek = 1.0) {
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * nasobek);
    return f;
}
} // namespace

TPodilUctuTexty SpocitatPodilUctu(const TPodilUctuVstup& v, const QLocale& locale) {
    TPodilUctuTexty t;
    // Split means druh is 0 or more; this decides whether the third summary row and the second
    // half of the sentence are added.
    const bool rozdelena = v.druh >= 0;
    const auto [gPlural, gSingular] = TvaryPodilu(v.druh);
    // The group's label is its Zkratka when it has one, otherwise its name.
    const QString L = v.Zkratka.isEmpty() ? v.NazevSkupiny : v.Zkratka;
    // TypUctu 1 picks the cost wording and any other value the revenue wording, in both the
    // capitalised form and the genitive form.
    const bool naklady = v.TypUctu == 1;
    const QString N = naklady ? QStringLiteral("Náklady") : QStringLiteral("Výnosy");
    const QString n = naklady ? QStringLiteral("nákladů") : QStringLiteral("výnosů");
    // Amounts are formatted with two decimals in the given locale and trimmed of surrounding
    // whitespace before they go into captions or the sentence.
    const auto castka = [&](Currency c) { return c.format(2, locale).trimmed(); };

    t.titulek = QStringLiteral("Podíl v % účtu ") + v.Ucet + u' ' + v.Nazev;
    // Captions and amounts are appended in pairs, so popisky and castky always have the same
    // length, which the dialog's summary grid relies on. With druh 1, TypUctu 1 and Zkratka "S1",
    // the second caption is "Náklady střediska S1 celkem".
    t.popisky << QStringLiteral("Obrat účtu ") + v.Ucet
              << slova({N, gSingular, L, QStringLiteral("celkem")});
    t.castky << castka(v.Obrat) << castka(v.G);
    if (rozdelena) {
        t.popisky << N + QStringLiteral(" celkem (součet všech ") + gPlural + u')';
        t.castky << castka(v.T);
    }
    // Both shares are computed even when the report is not split; in that case the dialog only
    // hides the gauge for s2.
    t.s1 = Podil(v.Obrat, v.G);
    t.s2 = Podil(v.Obrat, v.T);
    t.veta = QStringLiteral("Částka ") + castka(v.Obrat) + QStringLiteral(" (obrat účtu ") +
             v.Ucet + QStringLiteral(") činí ") + TextPodilu(t.s1, locale) +
             QStringLiteral(" z celkových ") + slova({n, gSingular});
    if (rozdelena) {
        // In the sentence the group appears as "code - name" when it has a code, otherwise by its
        // name alone.
        const QString skupina = v.Zkratka.isEmpty()
                                    ? v.NazevSkupiny
                                    : v.Zkratka + QStringLiteral(" - ") + v.NazevSkupiny;
        t.veta += u' ' + skupina + QStringLiteral(" a ") + TextPodilu(t.s2, locale) +
                  QStringLiteral(" z celkových ") + n;
    }
    // The period is added last, after either the short sentence or the two-part one.
    t.veta += u'.';
    t.levyPopisek = slova({QStringLiteral("Podíl z ") + n, L});
    t.pravyPopisek = QStringLiteral("Podíl z celkových ") + n;
    return t;
}

// Reads whatever records mtSestava and mtSkupiny are currently on, so the caller must have
// positioned both on the line and on its group first.
TPodilUctuVstup VstupPodiluUctu(const app::THlavniData& data, int druh) {
    const ui::TMemTable& r = data.mtSestava;
    const ui::TMemTable& s = data.mtSkupiny;
    TPodilUctuVstup v;
    v.Ucet = r.value(u"Ucet").toString();
    v.Nazev = r.value(u"Nazev").toString();
    v.TypUctu = int(r.value(u"TypUctu").toInt());
    v.Obrat = r.value(u"Obrat").toCurrency();
    v.Zkratka = s.value(u"Zkratka").toString();
    v.NazevSkupiny = s.value(u"Nazev").toString();
    const bool naklady = v.TypUctu == 1;
    // G comes from the group record's NakladyOB or VynosyOB field and T from the matching report
    // total, both chosen by the same TypUctu test as the texts.
    v.G = s.value(naklady ? u"NakladyOB" : u"VynosyOB").toCurrency();
    v.T = naklady ? data.SoucetNakladyOB : data.SoucetVynosyOB;
    v.druh = druh;
    return v;
}

TfrmDetailUctu::TfrmDetailUctu(app::THlavniData& data, TDalsiPohledy& pohledy,
                               const TPodilUctuVstup& vstup, QWidget* parent)
    : QDialog(parent), m_data(data), m_pohledy(pohledy), m_vstup(vstup) {
    setObjectName(QStringLiteral("frmDetailUctu"));
    setWindowTitle(QStringLiteral("Podíl v %"));
    const QLocale& locale = data.Formaty().locale();
    // The texts are computed once here; nothing later refreshes them if the data changes while the
    // dialog is open.
    const TPodilUctuTexty t = SpocitatPodilUctu(vstup, locale);
    const bool rozdelena = vstup.druh >= 0;

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(8, 6, 8, 8);
    auto* lista = new QHBoxLayout;
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    // Auto-default is off so neither button becomes the dialog's default button when it gets
    // focus.
    zavrit->setAutoDefault(false);
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    auto* detail = new QPushButton(QStringLiteral("Detail účtu"), this);
    detail->setObjectName(QStringLiteral("btnDetailUctu"));
    detail->setAutoDefault(false);
    // The button is hidden for account numbers that contain 'x'; DetailUctu repeats the test, so a
    // direct call does nothing for them either.
    detail->setVisible(!vstup.Ucet.contains(u'x'));
    connect(detail, &QPushButton::clicked, this, &TfrmDetailUctu::DetailUctu);
    lista->addWidget(zavrit);
    lista->addWidget(detail);
    lista->addStretch(1);
    hlavni->addLayout(lista);

    auto* lblTitulek = new QLabel(t.titulek, this);
    lblTitulek->setObjectName(QStringLiteral("lblTitulek"));
    lblTitulek->setFont(tucne(lblTitulek->font(), 1.3));
    hlavni->addWidget(lblTitulek);

    auto* souhrn = new QFrame(this);
    souhrn->setObjectName(QStringLiteral("panSouhrn"));
    souhrn->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QGridLayout(souhrn);
    // One grid row per caption: two rows when the report is not split, three when it is. Object
    // names count from 1 (lblSouhrn1, lblCastka1).
    for (int i = 0; i < t.popisky.size(); ++i) {
        auto* popisek = new QLabel(t.popisky[i], souhrn);
        popisek->setObjectName(QStringLiteral("lblSouhrn%1").arg(i + 1));
        auto* castka = new QLabel(t.castky[i], souhrn);
        castka->setObjectName(QStringLiteral("lblCastka%1").arg(i + 1));
        castka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        castka->setFont(tucne(castka->font()));
        sl->addWidget(popisek, i, 0);
        sl->addWidget(castka, i, 1);
    }
    // Only the caption column stretches, so the amounts stay packed against the right edge.
    sl->setColumnStretch(0, 1);
    hlavni->addWidget(souhrn);

    auto* lblVeta = new QLabel(t.veta, this);
    lblVeta->setObjectName(QStringLiteral("lblVeta"));
    lblVeta->setWordWrap(true);
    hlavni->addWidget(lblVeta);

    // The two gauges: the share within the group on the left, of all groups on the right.
    auto* sloupce = new QHBoxLayout;
    const TDruhSloupce druh = vstup.TypUctu == 1 ? TDruhSloupce::Naklady : TDruhSloupce::Vynosy;
    // The left gauge uses s1 and the group caption, the right gauge s2 and the all-groups caption.
    // The side name also builds the object names, such as panLevy and rbPravy.
    const struct {
        const char16_t* strana;
        QString popisek;
        Currency podil;
    } kSloupce[] = {{u"Levy", t.levyPopisek, t.s1}, {u"Pravy", t.pravyPopisek, t.s2}};
    for (const auto& s : kSloupce) {
        const QString n = QString::fromUtf16(s.strana);
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("pan") + n);
        panel->setFrameShape(QFrame::StyledPanel);
        auto* pl = new QVBoxLayout(panel);
        auto* popisek = new QLabel(s.popisek, panel);
        popisek->setObjectName(QStringLiteral("lblPodil") + n);
        popisek->setAlignment(Qt::AlignHCenter);
        popisek->setWordWrap(true);
        auto* sloupec = new ui::TRarBar(panel);
        sloupec->setObjectName(QStringLiteral("rb") + n);
        sloupec->setFixedSize(60, 180);
        NastavitBarvySloupce(*sloupec, druh);
        sloupec->SetProgress(ProgressPodilu(s.podil));
        auto* procent = new QLabel(TextPodilu(s.podil, locale), panel);
        procent->setObjectName(QStringLiteral("lblProcent") + n);
        procent->setFont(tucne(procent->font()));
        procent->setAlignment(Qt::AlignHCenter);
        pl->addWidget(popisek);
        auto* obal = new QHBoxLayout;
        // The column is drawn at the gauge's left edge: shifted to sit centred.
        obal->addStretch(1);
        // 30 is half the gauge's fixed width of 60.
        obal->addSpacing(30);
        obal->addWidget(sloupec);
        obal->addStretch(1);
        pl->addLayout(obal);
        pl->addWidget(procent);
        sloupce->addWidget(panel, 1);
        // The right panel is still built and then hidden, and an empty frame with the same stretch
        // takes its place, so the left panel keeps half the width instead of filling the row.
        if (n == u"Pravy" && !rozdelena) {
            // Not split: there is no "all groups" to compare with.
            panel->hide();
            auto* prazdny = new QFrame(this);
            prazdny->setObjectName(QStringLiteral("panPrazdny"));
            prazdny->setFrameShape(QFrame::StyledPanel);
            sloupce->addWidget(prazdny, 1);
        }
    }
    hlavni->addLayout(sloupce, 1);
    // The size is fixed at the layout's preferred size, but never less than 560 by 470 in either
    // direction.
    setFixedSize(sizeHint().expandedTo(QSize(560, 470)));
}

void TfrmDetailUctu::DetailUctu() {
    // Returns without opening anything for an empty account number or one that contains 'x'.
    if (m_vstup.Ucet.isEmpty() || m_vstup.Ucet.contains(u'x')) {
        return;
    }
    // The card is opened through the shared TDalsiPohledy, with the year directory taken from the
    // main data's context.
    m_pohledy.KartaUctu(m_vstup.Ucet, m_data.Kontext.AdresarRoku);
}

void TfrmDetailUctu::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The base handler runs first; minimising this dialog then calls app::MinimalizovatAplikaci.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

} // namespace arvelo::views
