/*
 * Shows the dialog in which the user decides how a report page of one size is printed on printer
 * sheets of another size: cut off, scaled down or spread over several sheets, with the sheet
 * optionally turned. The dialog holds the paper, printer and margin values. Every change of
 * option, turn or printer goes through Prepocitej, which asks SpoctiListy for the zoom and sheet
 * grid, stores them in listy_, updates the labels and repaints the sketch. The sketch widget reads
 * those results back through the dialog it is given. VyberMoznostiTisku builds the dialog with the
 * margins of the report's page setup and lets the printer button change the printer. On acceptance
 * it flips the printer's orientation if a turn was chosen and returns the computed sheets.
 */
#include "report/preview/moznosti_tisku.h"

#include "report/preview/operace.h"
#include "report/template/sestava.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arvelo::report {

namespace {

QString Rozmer(int sirka, int vyska) {
    return QStringLiteral("%1 x %2").arg(sirka).arg(vyska);
}

// The sketch: the report's page with the printer sheets laid over it.
class TNacrtListu final : public QWidget {
public:
    // The dialog must outlive the sketch. Here the dialog is also the sketch's parent, so the
    // sketch is destroyed with it.
    explicit TNacrtListu(const TFormKolbraReportZoom& okno, int papirSirka, int papirVyska,
                         QWidget* parent)
        : QWidget(parent), okno_(okno), papirSirka_(papirSirka), papirVyska_(papirVyska) {
        setMinimumSize(160, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const TListyTisku l = okno_.Listy();
        // l.zoom is a percentage, so 80 becomes 0.8.
        const double zoom = l.zoom / 100.0;
        // Everything in 1/100 in, fitted into the widget.
        const double krokX = okno_.KrokSirka();
        const double krokY = okno_.KrokVyska();
        // The drawing is as wide as whichever reaches further: the scaled report page, or the
        // sheet grid, whose last column starts (napric-1) steps in. The floor of 1.0 keeps the
        // division below from dividing by zero.
        const double sirka = std::max<double>(
            {papirSirka_ * zoom, krokX * (l.napric - 1) + okno_.TiskarnaSirka(), 1.0});
        const double vyska = std::max<double>(
            {papirVyska_ * zoom, krokY * (l.dolu - 1) + okno_.TiskarnaVyska(), 1.0});
        // m fits both extents into the widget with a 5-pixel border on each side. For an 850 by
        // 1100 drawing in a 170 by 170 widget, m is min(160/850, 160/1100), about 0.145.
        const double m = std::min((width() - 10) / sirka, (height() - 10) / vyska);
        p.translate(5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0, 0, papirSirka_ * zoom * m, papirVyska_ * zoom * m));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        // Each sheet is drawn at its grid step as a dashed outline with no fill, so overlapping
        // sheets stay visible over the white page.
        for (int r = 0; r < l.dolu; ++r)
            for (int c = 0; c < l.napric; ++c)
                p.drawRect(QRectF(c * krokX * m, r * krokY * m, okno_.TiskarnaSirka() * m,
                                  okno_.TiskarnaVyska() * m));
        // The page outline is drawn last so it stays above the sheet rectangles.
        p.setPen(Qt::black);
        p.drawRect(QRectF(0, 0, papirSirka_ * zoom * m, papirVyska_ * zoom * m));
    }

private:
    const TFormKolbraReportZoom& okno_;
    int papirSirka_, papirVyska_;
};

} // namespace

TFormKolbraReportZoom::TFormKolbraReportZoom(int papirSirka, int papirVyska, int tiskarnaSirka,
                                             int tiskarnaVyska, int levy, int pravy, int horni,
                                             int dolni, QWidget* parent)
    : QDialog(parent), papirSirka_(papirSirka), papirVyska_(papirVyska),
      tiskarnaSirka_(tiskarnaSirka), tiskarnaVyska_(tiskarnaVyska), levy_(levy), pravy_(pravy),
      horni_(horni), dolni_(dolni) {
    setObjectName(QStringLiteral("FormKolbraReportZoom"));
    setWindowTitle(QStringLiteral("Kolbra - možnosti tisku"));
    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    auto* formaty = new QGridLayout;
    formaty->addWidget(new QLabel(QStringLiteral("Formát tiskové sestavy:"), this), 0, 0);
    lblPapir_ = new QLabel(Rozmer(papirSirka, papirVyska), this);
    lblPapir_->setObjectName(QStringLiteral("lblFormatSestavy"));
    formaty->addWidget(lblPapir_, 0, 1);
    formaty->addWidget(new QLabel(QStringLiteral("Formát média v tiskárně:"), this), 1, 0);
    lblTiskarna_ = new QLabel(this);
    lblTiskarna_->setObjectName(QStringLiteral("lblFormatTiskarny"));
    formaty->addWidget(lblTiskarna_, 1, 1);
    vlevo->addLayout(formaty);

    auto* volby = new QGroupBox(this);
    auto* volbyLayout = new QVBoxLayout(volby);
    rbOriznout_ = new QRadioButton(QStringLiteral("Oříznout tiskovou sestavu"), volby);
    rbOriznout_->setObjectName(QStringLiteral("rbOriznout"));
    rbZmensit_ = new QRadioButton(QStringLiteral("Zmenšit měřítko tisku"), volby);
    rbZmensit_->setObjectName(QStringLiteral("rbZmensit"));
    rbViceListu_ = new QRadioButton(QStringLiteral("Tisknout na více listů"), volby);
    rbViceListu_->setObjectName(QStringLiteral("rbViceListu"));
    chckOtocit_ = new QCheckBox(QStringLiteral("Otočit médium v tiskárně"), volby);
    chckOtocit_->setObjectName(QStringLiteral("chckOtocit"));
    for (QWidget* w : {static_cast<QWidget*>(rbOriznout_), static_cast<QWidget*>(rbZmensit_),
                       static_cast<QWidget*>(rbViceListu_), static_cast<QWidget*>(chckOtocit_)})
        volbyLayout->addWidget(w);
    // This button is checked before the toggled connections exist, so it triggers no computation;
    // the Prepocitej at the end of the constructor does the first one.
    rbZmensit_->setChecked(true);
    vlevo->addWidget(volby);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(new QLabel(QStringLiteral("Měřítko:"), this));
    lblZoom_ = new QLabel(this);
    lblZoom_->setObjectName(QStringLiteral("lblZoom"));
    zoom->addWidget(lblZoom_);
    lblListy_ = new QLabel(this);
    lblListy_->setObjectName(QStringLiteral("lblListy"));
    zoom->addWidget(lblListy_);
    zoom->addStretch();
    vlevo->addLayout(zoom);
    hlavni->addLayout(vlevo);

    // The sketch must exist before the first Prepocitej, which repaints it.
    nacrt_ = new TNacrtListu(*this, papirSirka, papirVyska, this);
    hlavni->addWidget(nacrt_, 1);

    auto* tlacitka = new QVBoxLayout;
    auto* tiskarna = new QPushButton(QStringLiteral("Tiskárna..."), this);
    tiskarna->setObjectName(QStringLiteral("btnTiskarna"));
    auto* tisknout = new QPushButton(QStringLiteral("Tisknout"), this);
    tisknout->setObjectName(QStringLiteral("btnTisknout"));
    tisknout->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("btnStorno"));
    tlacitka->addWidget(tiskarna);
    tlacitka->addWidget(tisknout);
    tlacitka->addWidget(storno);
    tlacitka->addStretch();
    hlavni->addLayout(tlacitka);

    connect(tisknout, &QPushButton::clicked, this, &QDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    // OnTiskarna may be unassigned, in which case the button does nothing.
    connect(tiskarna, &QPushButton::clicked, this, [this] {
        if (OnTiskarna)
            OnTiskarna();
    });
    for (QRadioButton* rb : {rbOriznout_, rbZmensit_, rbViceListu_})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Prepocitej();
        });
    connect(chckOtocit_, &QCheckBox::toggled, this, &TFormKolbraReportZoom::Otocit);
    Prepocitej();
}

void TFormKolbraReportZoom::NastavVolbu(TVolbaTisku volba) {
    (volba == TVolbaTisku::Oriznout  ? rbOriznout_
     : volba == TVolbaTisku::Zmensit ? rbZmensit_
                                     : rbViceListu_)
        ->setChecked(true);
    // Checking a button that is already checked emits no toggled, so the computation is called
    // here as well.
    Prepocitej();
}

TVolbaTisku TFormKolbraReportZoom::Volba() const {
    if (rbOriznout_->isChecked())
        return TVolbaTisku::Oriznout;
    // When neither of the other two buttons is checked, the choice reads as Zmensit.
    return rbViceListu_->isChecked() ? TVolbaTisku::VicListu : TVolbaTisku::Zmensit;
}

void TFormKolbraReportZoom::Otocit(bool otocit) {
    // Swapping only on a change of state keeps repeated calls from swapping the size back. When
    // the checkbox is set below, its toggled signal re-enters here with the same value and swaps
    // nothing.
    if (otocit != otoceno_) {
        otoceno_ = otocit;
        std::swap(tiskarnaSirka_, tiskarnaVyska_);
    }
    if (chckOtocit_->isChecked() != otocit)
        chckOtocit_->setChecked(otocit);
    Prepocitej();
}

void TFormKolbraReportZoom::NastavTiskarnu(int sirka, int vyska) {
    // The size comes in unturned, and a turned dialog stores it swapped, so a printer change keeps
    // the turn: 827 by 1169 while turned is stored as 1169 by 827.
    tiskarnaSirka_ = otoceno_ ? vyska : sirka;
    tiskarnaVyska_ = otoceno_ ? sirka : vyska;
    Prepocitej();
}

void TFormKolbraReportZoom::Prepocitej() {
    // The margin raising rule runs on every computation, so a turned page whose size no longer
    // exceeds the margins still leaves a printable width and the sheet count stays finite.
    listy_ = SpoctiListy(Volba(), tiskarnaSirka_, tiskarnaVyska_, papirSirka_, papirVyska_, levy_,
                         pravy_, horni_, dolni_);
    lblTiskarna_->setText(Rozmer(tiskarnaSirka_, tiskarnaVyska_));
    lblZoom_->setText(QStringLiteral("%1 %").arg(listy_.zoom));
    lblListy_->setText(QStringLiteral("(%1 x %2 listů)").arg(listy_.napric).arg(listy_.dolu));
    nacrt_->update();
}

std::optional<TListyTisku> VyberMoznostiTisku(TOperaceSestavy& operace, QPrinter& printer,
                                              int papirSirka, int papirVyska, int tiskarnaSirka,
                                              int tiskarnaVyska) {
    const TPageSetup& ps = operace.Sestava().PageSetup();
    // The margins come from the report's page setup.
    TFormKolbraReportZoom okno(papirSirka, papirVyska, tiskarnaSirka, tiskarnaVyska, ps.levyOkraj,
                               ps.pravyOkraj, ps.horniOkraj, ps.dolniOkraj);
    okno.OnTiskarna = [&] {
        QPageSetupDialog nastaveni(&printer, &okno);
        // When Spust reports false, the printer size is left unchanged.
        if (!operace.Spust(nastaveni))
            return;
        const QRectF cela = printer.pageLayout().fullRect(QPageLayout::Inch);
        // The full page rectangle in inches times 100, truncated, gives the dialog's 1/100 in
        // units: a sheet 8.27 in wide becomes 827.
        okno.NastavTiskarnu(static_cast<int>(cela.width() * 100),
                            static_cast<int>(cela.height() * 100));
    };
    // A cancelled dialog returns nothing and leaves the printer's orientation untouched.
    if (!operace.Spust(okno))
        return std::nullopt;
    // The turn chosen in the dialog reaches the printer only after acceptance, by flipping its
    // current orientation.
    if (okno.Otoceno())
        printer.setPageOrientation(printer.pageLayout().orientation() == QPageLayout::Portrait
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
    return okno.Listy();
}

} // namespace arvelo::report
