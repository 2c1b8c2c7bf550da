/*
 * Builds and shows a modal dialog for one group of a report: its totals, its percentage shares of
 * the report totals as three gauges and a sentence, and, for groupings that have a register table,
 * the group's record read from that table. TvaryDetailu picks the Czech word forms, the register
 * name and the register page for a grouping number, and SpocitatPodily derives the shares from the
 * group and report totals. The constructor lays out the panels and stacks all three register
 * pages. NacistStrankuRegistru then reads the record through NacistRegistr and fills the chosen
 * page. ZobrazitDetailSkupiny runs these in that order and shows the dialog only when the read
 * succeeds.
 */
#include "views/group_detail.h"

#include "app/main_data.h"
#include "app/prompts.h"
#include "app/working_form.h"
#include "host/day_date.h"
#include "host/host_paths.h"
#include "host/host_table.h"
#include "ui/rar_bar.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace arvelo::views {

namespace {
// The group table writes this same text into its code column, and DetailRadkuTabulky compares
// against it to turn the row back into an empty code, so the two texts must stay identical.
const QString kOstatni = QStringLiteral("[ostatní]");

// The label of a group in texts: its code, the group without one "[ostatní]".
QString Oznaceni(const QString& zkratka) {
    return zkratka.isEmpty() ? kOstatni : zkratka;
}

// Works on a copy, so the widget's own font is untouched until it is set back; e.g. a 9-point font
// with nasobek 1.3 becomes a bold 11.7-point font.
QFont tucne(QFont f, double nasobek = 1.0) {
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * nasobek);
    return f;
}
} // namespace

// Numbers 7 and 8 share the company forms, and any number outside 0-8 gives an empty struct: empty
// words, no register and the empty page. Only grouping 0 reads the order register onto the order
// page, 1 and 2 read their registers onto the note page, and 3-8 have no register, so
// NacistStrankuRegistru reads nothing for them.
TTvaryDetailu TvaryDetailu(int druh) {
    using S = TStrankaRegistru;
    switch (druh) {
    case 0:
        return {"zakázky", "zakázek", "zakázkám", "zakázku", "ZAKAZKY", S::Zakazka};
    case 1:
        return {"střediska", "středisek", "střediskům", "středisko", "SZSTRED", S::Poznamka};
    case 2:
        return {"činnosti", "činností", "činnostem", "činnost", "SZCINN", S::Poznamka};
    case 3:
        return {"měsíce", "měsíců", "měsícům", "měsíc", {}, S::Prazdna};
    case 4:
        return {"čtvrtletí", "čtvrtletí", "čtvrtletím", "čtvrtletí", {}, S::Prazdna};
    case 5:
        return {"pololetí", "pololetí", "pololetím", "pololetí", {}, S::Prazdna};
    case 6:
        return {"roku", "roků", "rokům", "rok", {}, S::Prazdna};
    case 7:
    case 8:
        return {"firmy", "firem", "firmám", "firmu", {}, S::Prazdna};
    default:
        return {};
    }
}

// A zero total gives a zero share instead of dividing by zero; e.g. costs of 250 against a report
// total of 1000 give 25.
Currency Podil(Currency castka, Currency celkem) {
    return celkem.isZero() ? Currency() : castka.percentOf(celkem);
}

QString TextPodilu(Currency podil, const QLocale& locale) {
    return podil.format(2, locale).trimmed() + u'%';
}

// Integer division of the fixed-point raw value drops the fraction, so a share of 37.99 fills the
// gauge to 37 while its label still reads 37.99%.
int ProgressPodilu(Currency podil) {
    return int(podil.raw() / Currency::Scale);
}

// Cost and revenue shares are always computed. The profit share is computed only when both the
// report's total profit and the group's profit are non-negative; otherwise zisk stays zero and
// sZiskem is false, which hides the profit gauge. E.g. a group loss of -50 against a total of 200
// gives no profit share.
TPodilySkupiny SpocitatPodily(const TDetailSkupiny& d) {
    TPodilySkupiny p;
    p.naklady = Podil(d.NakladyOB, d.SoucetNakladyOB);
    p.vynosy = Podil(d.VynosyOB, d.SoucetVynosyOB);
    p.sZiskem = d.SoucetHospVysl >= Currency() && d.HospVysl >= Currency();
    if (p.sZiskem) {
        p.zisk = Podil(d.HospVysl, d.SoucetHospVysl);
    }
    return p;
}

// The one-letter codes are compared exactly, so a lower-case "p" gives the empty text.
QString TextStavuZakazky(const QString& stav) {
    if (stav == u"P") {
        return QStringLiteral("plánovaná");
    }
    if (stav == u"S") {
        return QStringLiteral("zahájená");
    }
    if (stav == u"K") {
        return QStringLiteral("předaná");
    }
    if (stav == u"Z") {
        return QStringLiteral("uzavřená");
    }
    return QString();
}

// The record is reset first, so every early return leaves empty fields and nalezen false. The path
// is the year folder plus the register name; the error texts add ".DAT" only for display.
bool NacistRegistr(const QString& adresarRoku, const QString& registr, const QString& zkratka,
                   const app::SystemFormats& formaty, TRegistrSkupiny& zaznam, QString* chyba) {
    zaznam = TRegistrSkupiny();
    const QString cesta = host::paths::folder(adresarRoku) + registr;
    std::unique_ptr<host::TBFTable> tabulka = host::TBFTable::create();
    // Per the header's rule, this guard closes the table on every return, including the error
    // returns and the catch below.
    host::OpenTable zavrit(*tabulka);
    if (tabulka->Open(cesta) != host::result::Ok) {
        *chyba = QStringLiteral("Nastala chyba při otevírání databáze ") + cesta +
                 QStringLiteral(".DAT");
        return false;
    }
    if (tabulka->SetIndex(QStringLiteral("Zkrat")) != host::result::Ok) {
        *chyba = QStringLiteral("Nastala chyba při nastavení indexu v ") + cesta +
                 QStringLiteral(".DAT");
        return false;
    }
    // The group without a code has no record.
    if (zkratka.isEmpty() || tabulka->Seek(host::Variant(zkratka)) != host::result::Found) {
        return true;
    }
    // Seek can stop on a record whose code does not equal the searched one under TextEquals, so
    // the loop steps forward until one does.
    const int fZkrat = tabulka->FieldIndex(QStringLiteral("Zkrat"));
    // The record must carry exactly the code, letter case aside.
    while (!tabulka->TextEquals(fZkrat, zkratka)) {
        // Running off the end of the table counts as a missing code (true with nalezen false), not
        // as an error.
        if (tabulka->Next() == host::result::NoMore) {
            return true;
        }
    }
    // Only the field reads after a successful seek are guarded; a HostError from any of them
    // becomes a false return with the path and the exception text after "\r".
    try {
        const auto text = [&](const char* pole) {
            return tabulka->Value(QString::fromLatin1(pole)).toString();
        };
        // A stored day number of 0 means no date and yields empty text; any other number is
        // converted and written in the system date format.
        const auto datum = [&](const char* pole) {
            const double den = tabulka->Value(QString::fromLatin1(pole)).toDate();
            return den == 0.0 ? QString() : formaty.dateText(daydate::toDate(den));
        };
        zaznam.Pozn = text("Pozn");
        // The register name is compared without regard to case; the order fields are read only
        // from the order register, while the other registers fill only the note.
        if (registr.compare(u"ZAKAZKY", Qt::CaseInsensitive) == 0) {
            zaznam.CObjednavk = text("CObjednavk");
            zaznam.StavZak = TextStavuZakazky(text("StavZak"));
            zaznam.Hodnoceni = text("Hodnoceni");
            zaznam.DruhZak = text("DruhZak");
            zaznam.OdpOs = text("OdpOs");
            zaznam.DatPlZah = datum("DatPlZah");
            zaznam.DatZah = datum("DatZah");
            zaznam.DatPlPred = datum("DatPlPred");
            zaznam.DatPred = datum("DatPred");
            zaznam.Zaruka = tabulka->Value(QStringLiteral("Zaruka")).toBool()
                                ? QStringLiteral("ano")
                                : QStringLiteral("ne");
            zaznam.ZarukaDo = datum("ZarukaDo");
        }
    } catch (const host::HostError& e) {
        *chyba = QStringLiteral("Nastala chyba při čtení databáze ") + cesta +
                 QStringLiteral(".DAT\r") + QString::fromUtf8(e.what());
        return false;
    }
    // Set only after every field was read without an exception, so a partly read record is never
    // reported as found.
    zaznam.nalezen = true;
    return true;
}

// Each kind gets its own three fill colours; the scale is fixed to 0-100 and the gauge's own
// percentage is off because the dialog prints the share in a separate label under it.
void NastavitBarvySloupce(ui::TRarBar& sloupec, TDruhSloupce druh) {
    switch (druh) {
    case TDruhSloupce::Naklady:
        sloupec.NastavitBarvyNaplne({172, 117, 118}, {204, 123, 125}, {185, 70, 73});
        break;
    case TDruhSloupce::Vynosy:
        sloupec.NastavitBarvyNaplne({138, 172, 117}, {170, 204, 123}, {136, 185, 70});
        break;
    case TDruhSloupce::Zisk:
        sloupec.NastavitBarvyNaplne({124, 117, 172}, {123, 130, 204}, {70, 79, 185});
        break;
    }
    sloupec.SetMin(0);
    sloupec.SetMax(100);
    sloupec.SetShowPercentage(false);
}

// The object name is what NacistStrankuRegistru later looks labels up by with findChild, so value
// labels must be created through this helper with their fixed names.
QLabel* TfrmDetailTabulky::popisek(const QString& jmeno, QWidget* rodic, const QString& text) {
    auto* l = new QLabel(text, rodic);
    l->setObjectName(jmeno);
    return l;
}

// m_tvary and m_podily are computed in the initializer list, before the body uses their words and
// shares. The body builds the close bar, the heading, and the summary, share and register panels
// left to right; the register page stays blank until NacistStrankuRegistru is called.
TfrmDetailTabulky::TfrmDetailTabulky(app::THlavniData& data, const TDetailSkupiny& detail, int druh,
                                     QWidget* parent)
    : QDialog(parent), m_data(data), m_detail(detail), m_tvary(TvaryDetailu(druh)),
      m_podily(SpocitatPodily(detail)) {
    setObjectName(QStringLiteral("frmDetailTabulky"));
    setWindowTitle(QStringLiteral("Detail"));
    const QLocale& locale = data.Formaty().locale();
    const QString kod = Oznaceni(detail.Zkratka);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(8, 6, 8, 8);
    auto* lista = new QHBoxLayout;
    auto* zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
    zavrit->setObjectName(QStringLiteral("btnZavrit"));
    // Keeps the button from becoming the dialog's default button, which the Enter key would press.
    zavrit->setAutoDefault(false);
    // Closing rejects the dialog; nothing in the dialog accepts it.
    connect(zavrit, &QPushButton::clicked, this, &QDialog::reject);
    lista->addWidget(zavrit);
    lista->addStretch(1);
    hlavni->addLayout(lista);

    // Heading: the code and name, the title.
    auto* hlavicka = new QFrame(this);
    hlavicka->setObjectName(QStringLiteral("panHlavicka"));
    hlavicka->setFrameShape(QFrame::StyledPanel);
    auto* hl = new QGridLayout(hlavicka);
    auto* lblDetail =
        popisek(QStringLiteral("lblDetail"), hlavicka, QStringLiteral("Detail ") + m_tvary.A);
    lblDetail->setFont(tucne(lblDetail->font(), 1.3));
    // Shows "[ostatní]" rather than an empty field for the group without a code.
    auto* edtZkratka = new QLineEdit(kod, hlavicka);
    edtZkratka->setObjectName(QStringLiteral("edtZkratka"));
    edtZkratka->setReadOnly(true);
    edtZkratka->setFixedWidth(120);
    auto* edtNazev = new QLineEdit(detail.Nazev, hlavicka);
    edtNazev->setObjectName(QStringLiteral("edtNazev"));
    edtNazev->setReadOnly(true);
    // Puts the cursor at the start so a long name shows its beginning.
    edtNazev->setCursorPosition(0);
    hl->addWidget(lblDetail, 0, 0, 1, 4);
    hl->addWidget(new QLabel(QStringLiteral("Zkratka"), hlavicka), 1, 0);
    hl->addWidget(edtZkratka, 1, 1);
    hl->addWidget(new QLabel(QStringLiteral("Název"), hlavicka), 1, 2);
    hl->addWidget(edtNazev, 1, 3);
    hl->setColumnStretch(3, 1);
    hlavni->addWidget(hlavicka);

    auto* telo = new QHBoxLayout;
    telo->setSpacing(10);
    hlavni->addLayout(telo, 1);

    // Left: the summary.
    auto* souhrn = new QFrame(this);
    souhrn->setObjectName(QStringLiteral("panSouhrn"));
    souhrn->setFrameShape(QFrame::StyledPanel);
    auto* sl = new QGridLayout(souhrn);
    auto* lblSouhrn = popisek(QStringLiteral("lblSouhrn"), souhrn,
                              QStringLiteral("Souhrn za ") + m_tvary.D + u' ' + kod);
    lblSouhrn->setFont(tucne(lblSouhrn->font()));
    lblSouhrn->setWordWrap(true);
    sl->addWidget(lblSouhrn, 0, 0, 1, 2);
    const struct {
        const char16_t* jmeno;
        const char16_t* titulek;
        QString hodnota;
    } kSouhrn[] = {
        {u"lblNakladyOB", u"Náklady (obrat)", detail.NakladyOB.format(2, locale)},
        {u"lblVynosyOB", u"Výnosy (obrat)", detail.VynosyOB.format(2, locale)},
        {u"lblHospVysl", u"Hosp. výsl. (zisk)", detail.HospVysl.format(2, locale)},
        {u"lblProcentZisk", u"Marže v %",
         detail.ProcentZisk.format(2, locale) + QStringLiteral(" %")},
    };
    // Row 0 holds the heading, so the values take rows 1-4 and the stretch goes on row 5, pushing
    // them to the top.
    int r = 1;
    for (const auto& s : kSouhrn) {
        sl->addWidget(new QLabel(QString::fromUtf16(s.titulek), souhrn), r, 0);
        auto* hodnota = popisek(QString::fromUtf16(s.jmeno), souhrn, s.hodnota);
        hodnota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hodnota->setFont(tucne(hodnota->font()));
        sl->addWidget(hodnota, r++, 1);
    }
    sl->setRowStretch(r, 1);
    souhrn->setFixedWidth(250);
    telo->addWidget(souhrn);

    // Centre: the three gauges and the sentence.
    auto* podily = new QFrame(this);
    podily->setObjectName(QStringLiteral("panPodily"));
    podily->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QGridLayout(podily);
    auto* lblPodil = popisek(QStringLiteral("lblPodil"), podily,
                             QStringLiteral("Podíl v % ve vztahu k ostatním ") + m_tvary.C);
    lblPodil->setFont(tucne(lblPodil->font()));
    pl->addWidget(lblPodil, 0, 0, 1, 3, Qt::AlignHCenter);
    const struct {
        const char16_t* nazev;
        const char16_t* titulek;
        TDruhSloupce druh;
        Currency podil;
        bool viditelny;
    } kSloupce[] = {
        {u"Naklady", u"Podíl nákladů", TDruhSloupce::Naklady, m_podily.naklady, true},
        {u"Vynosy", u"Podíl výnosů", TDruhSloupce::Vynosy, m_podily.vynosy, true},
        {u"Zisk", u"Podíl zisku", TDruhSloupce::Zisk, m_podily.zisk, m_podily.sZiskem},
    };
    // Each gauge gets its own grid column; its object names end in the entry's name, e.g. "rbZisk"
    // and "lblPodilProcentZisk".
    int c = 0;
    for (const auto& s : kSloupce) {
        const QString n = QString::fromUtf16(s.nazev);
        auto* titulek =
            popisek(QStringLiteral("lblPodil") + n, podily, QString::fromUtf16(s.titulek));
        auto* sloupec = new ui::TRarBar(podily);
        sloupec->setObjectName(QStringLiteral("rb") + n);
        sloupec->setFixedSize(60, 180);
        NastavitBarvySloupce(*sloupec, s.druh);
        // The gauge shows whole percents, the label below it two decimals.
        sloupec->SetProgress(ProgressPodilu(s.podil));
        auto* procent =
            popisek(QStringLiteral("lblPodilProcent") + n, podily, TextPodilu(s.podil, locale));
        procent->setFont(tucne(procent->font()));
        pl->addWidget(titulek, 1, c, Qt::AlignHCenter);
        // The column is drawn at the gauge's left edge: the gauge sits a
        // little right of the centre so that the column is centred.
        auto* obal = new QWidget(podily);
        auto* ol = new QHBoxLayout(obal);
        ol->setContentsMargins(30, 0, 0, 0);
        ol->addWidget(sloupec);
        pl->addWidget(obal, 2, c, Qt::AlignHCenter);
        pl->addWidget(procent, 3, c, Qt::AlignHCenter);
        // Visibility is set on the three visible widgets, not on the wrapper, so a hidden profit
        // gauge still keeps its column in the grid.
        for (QWidget* w : {static_cast<QWidget*>(titulek), static_cast<QWidget*>(sloupec),
                           static_cast<QWidget*>(procent)}) {
            w->setVisible(s.viditelny);
        }
        ++c;
    }
    // Uses the genitive singular and plural forms; for grouping 0 this reads "Náklady zakázky X
    // činí 25,00% a výnosy 30,00% ze všech zobrazených zakázek." The profit share is never part of
    // the sentence.
    const QString veta = QStringLiteral("Náklady ") + m_tvary.A + u' ' + kod +
                         QStringLiteral(" činí ") + TextPodilu(m_podily.naklady, locale) +
                         QStringLiteral(" a výnosy ") + TextPodilu(m_podily.vynosy, locale) +
                         QStringLiteral(" ze všech zobrazených ") + m_tvary.B + u'.';
    auto* lblVeta = popisek(QStringLiteral("lblVeta"), podily, veta);
    lblVeta->setWordWrap(true);
    pl->addWidget(lblVeta, 4, 0, 1, 3);
    pl->setRowStretch(5, 1);
    podily->setFixedWidth(330);
    telo->addWidget(podily);

    // Right: the register page.
    m_stranky = new QStackedWidget(this);
    m_stranky->setObjectName(QStringLiteral("pcRegistr"));
    // Pages are added in the order of TStrankaRegistru's values (Prazdna, Zakazka, Poznamka),
    // because setCurrentIndex below uses the enum's value as the page index; reordering either
    // side shows the wrong page.
    auto* prazdna = new QFrame(m_stranky);
    prazdna->setObjectName(QStringLiteral("tsPrazdna"));
    prazdna->setFrameShape(QFrame::StyledPanel);
    m_stranky->addWidget(prazdna);
    // Both pages are always built, since their builders set m_memPoznamkaZakazky and
    // m_memPoznamka, which NacistStrankuRegistru writes to.
    m_stranky->addWidget(vytvoritStrankuZakazky());
    m_stranky->addWidget(vytvoritStrankuPoznamky());
    m_stranky->setCurrentIndex(int(m_tvary.stranka));
    m_stranky->setFixedWidth(300);
    telo->addWidget(m_stranky);

    // The size is fixed to the layout's hint, but never smaller than 920 by 420.
    setFixedSize(sizeHint().expandedTo(QSize(920, 420)));
}

// The value labels start empty. Their object names are the keys NacistStrankuRegistru looks up; a
// renamed label is not found there and simply stays blank.
QWidget* TfrmDetailTabulky::vytvoritStrankuZakazky() {
    auto* stranka = new QFrame(m_stranky);
    stranka->setObjectName(QStringLiteral("tsZakazka"));
    stranka->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(stranka);
    form->setVerticalSpacing(3);
    const struct {
        const char16_t* jmeno;
        const char16_t* titulek;
    } kPole[] = {
        {u"lblObjednCislo", u"Objedn. číslo"},
        {u"lblStavZakazky", u"Stav zakázky"},
        {u"lblDruhZakazky", u"Druh zakázky"},
        {u"lblZodpovida", u"Zodpovídá"},
        {u"lblPlanZahajeni", u"Plán. zahájení"},
        {u"lblZahajeni", u"Zahájení"},
        {u"lblPlanPredani", u"Plán. předání"},
        {u"lblPredani", u"Předání"},
        {u"lblZaruka", u"Záruka"},
        {u"lblDoDne", u"Do dne"},
        {u"lblHodnoceni", u"Hodnocení"},
    };
    for (const auto& p : kPole) {
        auto* hodnota = popisek(QString::fromUtf16(p.jmeno), stranka);
        hodnota->setFont(tucne(hodnota->font()));
        form->addRow(QString::fromUtf16(p.titulek), hodnota);
    }
    m_memPoznamkaZakazky = new QPlainTextEdit(stranka);
    m_memPoznamkaZakazky->setObjectName(QStringLiteral("memPoznamkaZakazky"));
    m_memPoznamkaZakazky->setReadOnly(true);
    form->addRow(new QLabel(QStringLiteral("Poznámka"), stranka));
    form->addRow(m_memPoznamkaZakazky);
    return stranka;
}

QWidget* TfrmDetailTabulky::vytvoritStrankuPoznamky() {
    auto* stranka = new QFrame(m_stranky);
    stranka->setObjectName(QStringLiteral("tsPoznamka"));
    stranka->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(stranka);
    l->addWidget(new QLabel(QStringLiteral("Poznámka"), stranka));
    m_memPoznamka = new QPlainTextEdit(stranka);
    m_memPoznamka->setObjectName(QStringLiteral("memPoznamka"));
    m_memPoznamka->setReadOnly(true);
    l->addWidget(m_memPoznamka, 1);
    return stranka;
}

// Must run after construction, because it fills the pages the constructor built. A grouping
// without a register needs no read and counts as success. A failed read shows the message and
// returns false, which makes ZobrazitDetailSkupiny skip the dialog.
bool TfrmDetailTabulky::NacistStrankuRegistru() {
    if (m_tvary.registr.isEmpty()) {
        return true;
    }
    TRegistrSkupiny z;
    QString chyba;
    if (!NacistRegistr(m_data.Kontext.AdresarRoku, m_tvary.registr, m_detail.Zkratka,
                       m_data.Formaty(), z, &chyba)) {
        app::showError(m_data.Vyzvy(), chyba);
        return false;
    }
    if (!z.nalezen) {
        // The fields stay empty; the note says why, so that an empty page is
        // not taken for a record without data.
        const QString zprava = m_detail.Zkratka.isEmpty()
                                   ? QStringLiteral("Skupina bez zkratky nemá záznam v seznamu.")
                                   : QStringLiteral("Zkratka ") + m_detail.Zkratka +
                                         QStringLiteral(" v seznamu není.");
        (m_tvary.stranka == TStrankaRegistru::Zakazka ? m_memPoznamkaZakazky : m_memPoznamka)
            ->setPlaceholderText(zprava);
        return true;
    }
    if (m_tvary.stranka == TStrankaRegistru::Zakazka) {
        const std::pair<const char16_t*, const QString*> kHodnoty[] = {
            {u"lblObjednCislo", &z.CObjednavk}, {u"lblStavZakazky", &z.StavZak},
            {u"lblDruhZakazky", &z.DruhZak},    {u"lblZodpovida", &z.OdpOs},
            {u"lblPlanZahajeni", &z.DatPlZah},  {u"lblZahajeni", &z.DatZah},
            {u"lblPlanPredani", &z.DatPlPred},  {u"lblPredani", &z.DatPred},
            {u"lblZaruka", &z.Zaruka},          {u"lblDoDne", &z.ZarukaDo},
            {u"lblHodnoceni", &z.Hodnoceni},
        };
        // findChild searches all descendants of the dialog; a name with no label is skipped.
        for (const auto& [jmeno, hodnota] : kHodnoty) {
            if (auto* l = findChild<QLabel*>(QString::fromUtf16(jmeno))) {
                l->setText(*hodnota);
            }
        }
        m_memPoznamkaZakazky->setPlainText(z.Pozn);
    } else {
        m_memPoznamka->setPlainText(z.Pozn);
    }
    return true;
}

void TfrmDetailTabulky::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The base handler runs first, and only a state change that ends with the dialog minimized
    // passes the call on.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        app::MinimalizovatAplikaci();
    }
}

void ZobrazitDetailSkupiny(app::THlavniData& data, const TDetailSkupiny& detail, int druh,
                           QWidget* parent) {
    // The dialog lives on the stack for the whole call and the register is read before it is
    // shown, so a failed read leaves only the error message.
    TfrmDetailTabulky okno(data, detail, druh, parent);
    if (!okno.NacistStrankuRegistru()) {
        return;
    }
    data.Vyzvy().runDialog(okno);
}

} // namespace arvelo::views
