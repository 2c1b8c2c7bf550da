/*
 * Builds and runs the preview window for a finished run. A toolbar of zoom steps, paging buttons,
 * print, a save menu and the designer and close buttons sits above a scroll area that holds one
 * rendered page. Every change of page or zoom goes through ZobrazStranu or NastavZoom, and both
 * end in Prekresli, which paints ObrazStrany onto the page label. Printing and saving hand the
 * output to TOperaceSestavy and the writers, with file names taken from VyberSouboru and failed
 * saves reported through Zapis. The window ends with vysledek_ set to 1 by Zavrit, or to 0 by the
 * designer action or the close box.
 */
#include "report/preview/nahled.h"

#include "report/preview/tiskarny.h"
#include "report/preview/tiskovy_dialog.h"
#include "report/render/kolbra_canvas.h"
#include "report/template/sestava.h"
#include "report/writers/emf_vystup.h"
#include "report/writers/html_vystup.h"
#include "report/writers/pdf_svg.h"
#include "report/writers/rtf_vystup.h"
#include "report/writers/wmf_vystup.h"
#include "report/writers/znakove_pole.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace arvelo::report {

TFormSestP::TFormSestP(TOperaceSestavy& operace, TSestVystup& vystup, const TUmisteni& umisteni,
                       QWidget* parent)
    : QDialog(parent, Qt::Window), op_(operace), v_(vystup), umisteni_(umisteni) {
    setObjectName(QStringLiteral("FormSestP"));
    setWindowTitle(QStringLiteral("Prohlížení sestavy před tiskem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* lista = new QHBoxLayout;
    lista->setSpacing(2);
    layout->addLayout(lista);

    // Each zoom step gets one checkable button, and index i ties the button to kZoomy[i] so
    // NastavZoom can check the matching one.
    for (std::size_t i = 0; i < kZoomy.size(); ++i) {
        const int z = kZoomy[i];
        QToolButton* b = Tlacitko(QStringLiteral("btnZoom%1").arg(z), QStringLiteral("%1").arg(z),
                                  QStringLiteral("Zvětšení %1 %").arg(z));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, z] { NastavZoom(z); });
        zoomy_[i] = b;
        lista->addWidget(b);
    }
    lista->addSpacing(8);
    // Each row pairs a button with a member function, and the loop below connects them, so adding
    // a paging action means adding only a row.
    const struct {
        const char* nazev;
        const char* text;
        const char* napoveda;
        void (TFormSestP::*akce)();
    } strankovani[] = {
        {"btnPrvni", "|<", "První stránka", &TFormSestP::PrvniStrana},
        {"btnPredchozi", "<", "Předchozí stránka", &TFormSestP::PredchoziStrana},
        {"btnDalsi", ">", "Následující stránka", &TFormSestP::DalsiStrana},
        {"btnPosledni", ">|", "Poslední stránka", &TFormSestP::PosledniStrana},
        {"btnStranka", "Zobrazit stránku ...", "Zobrazit stránku ...", &TFormSestP::VyberStranky},
        {"btnTisk", "Tisk náhledu...", "Tisk náhledu...", &TFormSestP::TiskNahledu},
    };
    for (const auto& s : strankovani) {
        QToolButton* b = Tlacitko(QString::fromUtf8(s.nazev), QString::fromUtf8(s.text),
                                  QString::fromUtf8(s.napoveda));
        // The slots take no arguments, so the checked flag of clicked(bool) is dropped.
        connect(b, &QToolButton::clicked, this, s.akce);
        lista->addWidget(b);
    }

    QToolButton* ulozit = Tlacitko(QStringLiteral("btnUlozit"), QStringLiteral("Uložit do souboru"),
                                   QStringLiteral("Uložit do souboru"));
    auto* menu = new QMenu(ulozit);
    menu->setObjectName(QStringLiteral("mnuUlozit"));
    // The generic akce lets each lambda go straight to addAction with this as the context object,
    // which ties each action's connection to the window's lifetime.
    const auto polozka = [&](const QString& nazev, const QString& text, auto akce) {
        QAction* a = menu->addAction(text, this, akce);
        a->setObjectName(nazev);
    };
    polozka(QStringLiteral("actText"), QStringLiteral("Textový soubor..."), [this] { UlozText(); });
    polozka(QStringLiteral("actRtf"), QStringLiteral("Soubor ve formátu RTF..."),
            [this] { UlozRtf(); });
    polozka(QStringLiteral("actMetafile"), QStringLiteral("Aktuální stránku jako EMF/WMF..."),
            [this] { UlozMetafile(false); });
    polozka(QStringLiteral("actMetafileVse"), QStringLiteral("Všechny stránky jako EMF/WMF..."),
            [this] { UlozMetafile(true); });
    polozka(QStringLiteral("actHtml"), QStringLiteral("Aktuální stránku jako HTML..."),
            [this] { UlozHtml(false); });
    polozka(QStringLiteral("actHtmlVse"), QStringLiteral("Všechny stránky jako HTML..."),
            [this] { UlozHtml(true); });
    polozka(QStringLiteral("actPdf"), QStringLiteral("Dokument PDF..."), [this] { UlozPdf(); });
    polozka(QStringLiteral("actSvg"), QStringLiteral("Všechny stránky jako SVG..."),
            [this] { UlozSvg(); });
    ulozit->setMenu(menu);
    // With InstantPopup a click opens the save menu at once, because the button has no action of
    // its own.
    ulozit->setPopupMode(QToolButton::InstantPopup);
    lista->addWidget(ulozit);

    btnVlastni_ = Tlacitko(QStringLiteral("btnVlastni"), QString(), QString());
    btnVlastni_->hide(); // shown only when the report configures a caption for it
    // strana_ is read when the button is clicked, so the report's handler gets the page shown at
    // that moment (1-based).
    connect(btnVlastni_, &QToolButton::clicked, this,
            [this] { op_.Sestava().PreviewCustomButton(strana_); });
    lista->addWidget(btnVlastni_);
    btnOprava_ = Tlacitko(QStringLiteral("btnOprava"), QStringLiteral("Oprava předlohy..."),
                          QStringLiteral("Oprava předlohy..."));
    // The designer action works only when the preview was opened from the designer, and this
    // enabled state also decides what Esc and Ctrl+E do in keyPressEvent.
    btnOprava_->setEnabled(umisteni_.zNavrhare);
    connect(btnOprava_, &QToolButton::clicked, this, &TFormSestP::OpravaPredlohy);
    lista->addWidget(btnOprava_);
    btnZavrit_ = Tlacitko(QStringLiteral("btnZavrit"), QStringLiteral("Zavřít náhled"),
                          umisteni_.zNavrhare ? QStringLiteral("Ukončit opravu předlohy")
                                              : QStringLiteral("Zavřít náhled"));
    connect(btnZavrit_, &QToolButton::clicked, this, &TFormSestP::Zavrit);
    lista->addWidget(btnZavrit_);
    lista->addStretch();
    lblStrana_ = new QLabel(this);
    lblStrana_->setObjectName(QStringLiteral("lblStrana"));
    lblStrana_->setFrameShape(QFrame::Panel);
    lblStrana_->setFrameShadow(QFrame::Sunken);
    lblCelkem_ = new QLabel(this);
    lblCelkem_->setObjectName(QStringLiteral("lblCelkem"));
    lblCelkem_->setFrameShape(QFrame::Panel);
    lblCelkem_->setFrameShadow(QFrame::Sunken);
    lista->addWidget(lblStrana_);
    lista->addWidget(lblCelkem_);

    // AlignCenter keeps a page smaller than the viewport centred on the dark background.
    posuv_ = new QScrollArea(this);
    posuv_->setObjectName(QStringLiteral("sbStranka"));
    posuv_->setBackgroundRole(QPalette::Dark);
    posuv_->setAlignment(Qt::AlignCenter);
    stranka_ = new QLabel;
    stranka_->setObjectName(QStringLiteral("pbStranka"));
    posuv_->setWidget(stranka_);
    layout->addWidget(posuv_, 1);

    // A stored window rectangle wins; an empty one falls back to 900 x 700.
    if (!umisteni_.obdelnik.isEmpty())
        setGeometry(umisteni_.obdelnik);
    else
        resize(900, 700);
    if (umisteni_.maximalni)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Resetting zoom_ to 0 makes NastavZoom treat any step as a change, so zoom_ always ends on
    // the step nearest the stored zoom. For example, 90 becomes 83, since |83-90| = 7 and |100-90|
    // = 10.
    zoom_ = 0;
    NastavZoom(umisteni_.zoom);
    // The output's first page is shown first, but never below 1, and ZobrazStranu also caps it at
    // the page count.
    ZobrazStranu(std::max(1, v_.prvniStrana));
}

// NoFocus keeps a click from moving keyboard focus onto the button, and auto-raise draws the
// buttons flat like a toolbar.
QToolButton* TFormSestP::Tlacitko(const QString& nazev, const QString& text,
                                  const QString& napoveda) {
    auto* b = new QToolButton(this);
    b->setObjectName(nazev);
    b->setText(text);
    b->setToolTip(napoveda);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The comparison is strict, so on a tie the earlier, smaller step wins: 36 is 4 away from both 32
// and 40 and gives 32. The checked states are set even when the step is unchanged, because
// clicking a checked button unchecks it and this checks it again. Only a real change repaints.
void TFormSestP::NastavZoom(int zoom) {
    int nejblizsi = kZoomy[0];
    for (int z : kZoomy)
        if (std::abs(z - zoom) < std::abs(nejblizsi - zoom))
            nejblizsi = z;
    for (std::size_t i = 0; i < kZoomy.size(); ++i)
        zoomy_[i]->setChecked(kZoomy[i] == nejblizsi);
    if (nejblizsi == zoom_)
        return;
    zoom_ = nejblizsi;
    Prekresli();
}

// The upper bound is max(1, count), so an output with no pages still shows page 1. Otherwise 0
// becomes 1 and count+1 becomes count, and both labels are refreshed before the repaint.
void TFormSestP::ZobrazStranu(int strana) {
    strana_ = std::clamp(strana, 1, std::max(1, PocetStran()));
    lblStrana_->setText(QStringLiteral(" Strana: %1 ").arg(strana_));
    lblCelkem_->setText(QStringLiteral(" Celkem stran: %1 ").arg(PocetStran()));
    Prekresli();
}

// The image is the page size times zoom/100, at least 1 pixel each way; for example, a width of
// 850 at zoom 64 gives int(544.0) = 544. The page index passed to KresliStranu is 0-based, and the
// same scale is used for both axes along with the page setup's left and top margins.
QImage TFormSestP::ObrazStrany() const {
    const TPageSetup& ps = op_.Sestava().PageSetup();
    const double m = zoom_ / 100.0;
    QImage obraz(std::max(1, int(ps.SirkaStranky() * m)), std::max(1, int(ps.VyskaStranky() * m)),
                 QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter painter(&obraz);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    TQtCanvas canvas(painter, 100);
    v_.KresliStranu(canvas, strana_ - 1, m, m, ps.levyOkraj, ps.horniOkraj);
    return obraz;
}

void TFormSestP::Prekresli() {
    // Prekresli is skipped before the label exists or while zoom_ is still 0 during construction.
    if (stranka_ == nullptr || zoom_ == 0)
        return;
    stranka_->setPixmap(QPixmap::fromImage(ObrazStrany()));
    // The label is resized to the pixmap because the scroll area sizes its scroll bars from the
    // widget's size, not from its content.
    stranka_->resize(stranka_->pixmap().size());
}

// The prompt is pre-filled with the output's first page. Without a dialog object, or on cancel,
// nothing changes. Text that is not a number, such as "x", shows the first page, while " 7 " shows
// page 7 after trimming, and ZobrazStranu clamps values out of range.
void TFormSestP::VyberStranky() {
    const int prvni = std::max(1, v_.prvniStrana);
    TSestDialogy* d = op_.Sestava().PlatneDialogy();
    const std::optional<QString> zadano =
        d != nullptr ? d->Vstup(QStringLiteral("Výběr stránky"), QStringLiteral("Stránka číslo:"),
                                QString::number(prvni))
                     : std::nullopt;
    if (!zadano)
        return;
    bool ok = false;
    const int strana = zadano->trimmed().toInt(&ok);
    ZobrazStranu(ok ? strana : prvni);
}

// The print range defaults to the output's first page up to the lower of its last page and the
// page count. "Current page" overrides both ends with strana_. The background is offered and
// printed only when the output has one.
void TFormSestP::TiskNahledu() {
    const TTiskarny& tiskarny = op_.Tiskarny();
    if (tiskarny.Pocet() == 0) {
        op_.Varovani(QStringLiteral("V systému není nainstalovaná žádná tiskárna."));
        return;
    }
    TPrintDialogTyp dialog(tiskarny);
    dialog.Tiskarna = op_.PlatnaTiskarna(op_.AktualniTiskarna);
    dialog.OdStranky = std::max(1, v_.prvniStrana);
    dialog.DoStranky = std::min(v_.posledniStrana, PocetStran());
    dialog.Kopie = op_.Sestava().PrintCopies;
    dialog.NabidnoutPozadi = !v_.pozadi.isNull();
    dialog.TisknoutPozadi = v_.tisknoutPozadi;
    dialog.ZobrazitPredlohy = false;
    dialog.ZobrazitNahled = false;
    // Any answer other than kTisk leaves without changing the current printer or the output.
    if (dialog.Execute([this](QDialog& d) { return op_.Spust(d); }) != TPrintDialogTyp::kTisk)
        return;
    // The chosen printer becomes current before the printer object is created, so it stays current
    // even if creating it fails.
    op_.AktualniTiskarna = dialog.Tiskarna;
    std::unique_ptr<QPrinter> printer = tiskarny.Tiskarna(dialog.Tiskarna);
    if (printer == nullptr)
        return;
    int od = dialog.OdStranky;
    int po = dialog.DoStranky;
    if (dialog.AktualniStranka)
        od = po = strana_;
    // This is written into the output itself, so the choice carries over to later prints of the
    // same output.
    v_.tisknoutPozadi = dialog.TisknoutPozadi && !v_.pozadi.isNull();
    if (dialog.DoSouboru) {
        // The port "FILE:" asks where the printer's data go.
        const QString soubor = VyberSouboru(QStringLiteral("Všechny soubory (*.*)|*.*"));
        if (soubor.isEmpty())
            return;
        printer->setOutputFileName(soubor);
    }
    // The report's print callbacks of the preview (BeforePrintPreview, AfterPrintPreview).
    TSestava& s = op_.Sestava();
    // The report's preview callbacks bracket the print, and PreviewClosed runs whatever
    // TiskniVystup returns.
    s.PreviewOpened();
    op_.TiskniVystup(v_, *printer, od, po, dialog.Kopie);
    s.PreviewClosed();
}

// The current directory is saved and restored around the dialog, so picking a folder does not
// change relative paths for the rest of the program. With no dialog object, or on cancel, the
// result is empty. For example, "/Data/Zprava.PDF" becomes "/Data/zprava.pdf".
QString TFormSestP::VyberSouboru(const QString& filtr) {
    TSestDialogy* d = op_.Sestava().PlatneDialogy();
    if (d == nullptr)
        return QString();
    const QString cesta = QDir::currentPath();
    QString soubor = d->UlozitJako(QStringLiteral("Výběr souboru"), filtr, QString());
    QDir::setCurrent(cesta);
    if (soubor.isEmpty())
        return soubor;
    // The name is lower-cased as the host's dialogs did; the folder keeps its spelling, as a
    // case-sensitive file system would otherwise point elsewhere.
    const QFileInfo f(soubor);
    return f.dir().filePath(f.fileName().toLower());
}

// Success and cancellation stay silent; every other error shows the same generic message.
void TFormSestP::Zapis(TSestError vysledek) {
    if (vysledek == TSestError::seOK || vysledek == TSestError::seCancelled)
        return;
    op_.Sestava().Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
                         QStringLiteral("Výstupní soubor se nepodařilo uložit."));
}

// .txt is added only when the name has no suffix: "report" becomes "report.txt", while
// "report.csv" stays as it is.
void TFormSestP::UlozText() {
    const QString soubor =
        VyberSouboru(QStringLiteral("Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*"));
    if (!soubor.isEmpty())
        Zapis(writers::ExportText(
            v_, writers::NastaveniExportu(op_.Sestava()),
            QFileInfo(soubor).suffix().isEmpty() ? soubor + QStringLiteral(".txt") : soubor));
}

void TFormSestP::UlozRtf() {
    const QString soubor =
        VyberSouboru(QStringLiteral("Soubor RTF (*.rtf)|*.RTF|Všechny soubory (*.*)|*.*"));
    if (!soubor.isEmpty())
        Zapis(writers::ExportRtf(
            v_, writers::NastaveniExportu(op_.Sestava()),
            QFileInfo(soubor).suffix().isEmpty() ? soubor + QStringLiteral(".rtf") : soubor));
}

// The format is decided before any suffix is added, so a name without a suffix gets ".emf" and is
// written as EMF. "a.WMF" is written as WMF because the check ignores case. All pages use the
// report's export settings; the current page is passed 0-based as strana_ - 1.
void TFormSestP::UlozMetafile(bool vse) {
    QString soubor = VyberSouboru(
        QStringLiteral("Enhanced meta file (*.emf)|*.EMF|Windows meta file (*.wmf)|*.WMF"));
    if (soubor.isEmpty())
        return;
    // The dialog's filter is seen here through the name it gave: .wmf is the older format.
    const bool wmf = QFileInfo(soubor).suffix().compare(u"wmf", Qt::CaseInsensitive) == 0;
    if (QFileInfo(soubor).suffix().isEmpty())
        soubor += QStringLiteral(".emf");
    const writers::TNastaveniExportu n = writers::NastaveniExportu(op_.Sestava());
    if (vse)
        Zapis(wmf ? writers::ExportWmf(v_, soubor, n) : writers::ExportEmf(v_, soubor, n));
    else
        Zapis(wmf ? writers::ExportWmfFile(v_, strana_ - 1, soubor)
                  : writers::ExportEmfFile(v_, strana_ - 1, soubor));
}

// This follows the same suffix rule as the other saves; "all pages" takes the export settings, and
// the current page is passed 0-based.
void TFormSestP::UlozHtml(bool vse) {
    QString soubor =
        VyberSouboru(QStringLiteral("Soubor HTML (*.html)|*.HTML|Všechny soubory (*.*)|*.*"));
    if (soubor.isEmpty())
        return;
    if (QFileInfo(soubor).suffix().isEmpty())
        soubor += QStringLiteral(".html");
    Zapis(vse ? writers::ExportHtml(v_, soubor, writers::NastaveniExportu(op_.Sestava()))
              : writers::ExportHtmlFile(v_, strana_ - 1, soubor));
}

// Adds ".pdf" only when the name has no suffix, and exports every page with the report's settings.
void TFormSestP::UlozPdf() {
    QString soubor =
        VyberSouboru(QStringLiteral("Dokument PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*"));
    if (soubor.isEmpty())
        return;
    if (QFileInfo(soubor).suffix().isEmpty())
        soubor += QStringLiteral(".pdf");
    Zapis(writers::ExportPdf(v_, writers::NastaveniExportu(op_.Sestava()), soubor));
}

// Adds ".svg" only when the name has no suffix, and exports every page with the report's settings.
void TFormSestP::UlozSvg() {
    QString soubor =
        VyberSouboru(QStringLiteral("Obrázek SVG (*.svg)|*.SVG|Všechny soubory (*.*)|*.*"));
    if (soubor.isEmpty())
        return;
    if (QFileInfo(soubor).suffix().isEmpty())
        soubor += QStringLiteral(".svg");
    Zapis(writers::ExportSvg(v_, writers::NastaveniExportu(op_.Sestava()), soubor));
}

void TFormSestP::OpravaPredlohy() {
    // Preview reads this 0 after the window ends and treats it as "back to the designer".
    vysledek_ = 0;
    done(QDialog::Rejected);
}

void TFormSestP::Zavrit() {
    vysledek_ = 1;
    done(QDialog::Accepted);
}

// Overriding closeEvent lets the close box give the same result as the designer action.
void TFormSestP::closeEvent(QCloseEvent* event) {
    // The window's close box leaves with the designer's result.
    vysledek_ = 0;
    QDialog::closeEvent(event);
}

// Esc follows the designer button: it goes back to the designer when that is enabled, and closes
// otherwise. Returning early keeps QDialog's own Esc handling from rejecting the window.
// Ctrl+PageUp and Ctrl+PageDown jump to the first and last page, and the arrow keys scroll one
// step. Ctrl+E opens the designer only when allowed, Ctrl+P and Ctrl+T print, and every other key,
// including E, P and T without Ctrl, goes to QDialog.
void TFormSestP::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        if (btnOprava_->isEnabled())
            OpravaPredlohy();
        else
            Zavrit();
        return;
    case Qt::Key_PageUp:
        ctrl ? PrvniStrana() : PredchoziStrana();
        return;
    case Qt::Key_PageDown:
        ctrl ? PosledniStrana() : DalsiStrana();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QScrollBar* s = posuv_->verticalScrollBar();
        s->setValue(s->value() + (event->key() == Qt::Key_Up ? -1 : 1) * s->singleStep());
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QScrollBar* s = posuv_->horizontalScrollBar();
        s->setValue(s->value() + (event->key() == Qt::Key_Left ? -1 : 1) * s->singleStep());
        return;
    }
    case Qt::Key_E:
        if (ctrl && btnOprava_->isEnabled()) {
            OpravaPredlohy();
            return;
        }
        break;
    case Qt::Key_P:
    case Qt::Key_T:
        if (ctrl) {
            TiskNahledu();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace arvelo::report
