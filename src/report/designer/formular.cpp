/*
 * Shows and edits a report template in a designer window. TFormSestE builds the command bars, tool
 * palettes, element tree and a scrolled TPapir. The paper holds one TOddil band for each shown
 * section, and each band holds one TSesPrvek for each element. All template state lives in the
 * TNavrhSestavy model: the widgets read it to paint and turn mouse and key input into model calls.
 * After a change the window calls Obnov, which either repositions the existing widgets or rebuilds
 * them when section or element counts differ, then refills the tree and the command states.
 * Geometry is kept in template units and converted with the current zoom factor at every
 * placement.
 */
#include "report/designer/formular.h"

#include "report/designer/funkce.h"
#include "report/designer/konfigurace.h"
#include "report/designer/nastaveni_sestavy.h"
#include "report/designer/nova_predloha.h"
#include "report/designer/panely.h"
#include "report/designer/vlastnosti_prvku.h"
#include "report/expr/system_vars.h"
#include "report/model/palette.h"
#include "report/preview/operace.h"
#include "report/preview/tiskarny.h"
#include "report/template/sestava.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace arvelo::report {

namespace {

// Side in pixels of each of the eight resize handles; it does not scale with the zoom.
constexpr int kVelikostUchopu = 5;
// Colours of the band's paper, its caption strip and the selection outline.
const QColor kBarvaPapiru(255, 255, 255);
const QColor kBarvaPopisu(212, 208, 200);
const QColor kBarvaVyberu(0, 90, 200);

// Converts units to pixels with rounding; for example, 100 units at zoom 0.83 give 83 pixels.
int NaPixely(int jednotky, double zoom) {
    return static_cast<int>(std::lround(jednotky * zoom));
}

// Converts pixels back to units. For example, 10 pixels at zoom 0.32 give lround(31.25) = 31, so
// at small zooms one pixel is about 3 units.
int NaJednotky(int pixely, double zoom) {
    return static_cast<int>(std::lround(pixely / zoom));
}

} // namespace

// Labels for the zoom box. Their indexes must match FaktorZvetseni's table entry by entry.
const QStringList& SeznamZvetseni() {
    static const QStringList kSeznam = {"32 %",  "40 %",  "50 %",  "64 %",  "75 %", "83 %",
                                        "100 %", "120 %", "150 %", "200 %", "300 %"};
    return kSeznam;
}

// An index out of range gives 1.0, the same as index 6 (100 %).
double FaktorZvetseni(int index) {
    static constexpr double kFaktory[] = {0.32, 0.4, 0.5, 0.64, 0.75, 0.83,
                                          1.0,  1.2, 1.5, 2.0,  3.0};
    if (index < 0 || index >= static_cast<int>(std::size(kFaktory)))
        return 1.0;
    return kFaktory[index];
}

// --- element view --------------------------------------------------------------------------------

TSesPrvek::TSesPrvek(TFormSestE& form, TOddil& oddil, const TOdkazPrvku& odkaz)
    : QWidget(&oddil), form_(form), oddil_(oddil), odkaz_(odkaz) {
    setObjectName(QStringLiteral("TSesPrvek"));
    // No background is filled for the element, so the band's paper shows wherever the element
    // paints nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking is on so the cursor can change over the handles while no button is held.
    setMouseTracking(true);
    Umisti();
}

void TSesPrvek::Umisti() {
    // A reference that no longer resolves leaves the widget where it was.
    const TKolbraReportElement* e = form_.Model().Prvek(odkaz_);
    if (e == nullptr)
        return;
    const double z = form_.Zvetseni();
    // At least a few pixels, so that a thin line stays something to click on.
    setGeometry(NaPixely(e->Left, z), NaPixely(e->Top, z), std::max(4, NaPixely(e->Width, z)),
                std::max(4, NaPixely(e->Height, z)));
}

// Handles 1-8 map through the two tables to the corners and edge midpoints: 1 top-left, 2
// top-middle, 3 top-right, 4 left, 5 right, 6 bottom-left, 7 bottom-middle, 8 bottom-right.
QRect TSesPrvek::Uchop(int cislo) const {
    const int w = width(), h = height(), s = kVelikostUchopu;
    const int x[3] = {0, (w - s) / 2, w - s};
    const int y[3] = {0, (h - s) / 2, h - s};
    static constexpr int kSloupec[] = {0, 0, 1, 2, 0, 2, 0, 1, 2};
    static constexpr int kRadek[] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
    return QRect(x[kSloupec[cislo]], y[kRadek[cislo]], s, s);
}

// Handles are tested from 1 to 8, so on a small element where they overlap the lower number wins.
// A point on no handle means a move.
TUchop TSesPrvek::UchopNa(const QPoint& bod) const {
    for (int i = 1; i <= 8; ++i)
        if (Uchop(i).contains(bod))
            return static_cast<TUchop>(i);
    return TUchop::Posun;
}

void TSesPrvek::paintEvent(QPaintEvent*) {
    const TKolbraReportElement* e = form_.Model().Prvek(odkaz_);
    if (e == nullptr)
        return;
    QPainter p(this);
    const double z = form_.Zvetseni();
    // Shrunk by one pixel on the right and bottom so that outlines fall inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const auto zamereny = form_.Model().Zamereny();
    const bool jeZamereny = zamereny && *zamereny == odkaz_;
    const bool jeVybrany = form_.Model().Vybrane().count(odkaz_) > 0;

    // The other branch is reached only by graphic kinds other than detail, bar code, drawing area
    // and picture, and those are drawn as shapes.
    if (e->IsTextKind() || e->Kind == pkDetail || e->Kind == pkCarovyKod ||
        e->Kind == pkKresliciPlocha || e->Kind == pkObrazek || !e->IsGraphicKind()) {
        // A picture element with no image data takes the text path instead.
        if (e->Kind == pkObrazek && e->HasPicture()) {
            p.drawImage(r, e->Picture);
        } else {
            QFont f(e->Font.Name);
            // Points on a 100-units-per-inch paper, at the zoom.
            f.setPixelSize(
                std::max(1, static_cast<int>(std::lround(e->Font.Size * 100.0 / 72.0 * z))));
            // Style bits: 1 is bold, 2 italic, 4 underline and 8 strike-out.
            f.setBold((e->Font.Style & 1) != 0);
            f.setItalic((e->Font.Style & 2) != 0);
            f.setUnderline((e->Font.Style & 4) != 0);
            f.setStrikeOut((e->Font.Style & 8) != 0);
            p.setFont(f);
            // The colour keeps red in the low byte, so 0x0000FF is red. Kinds that are not text
            // are drawn in dark grey.
            p.setPen(e->IsTextKind()
                         ? QColor::fromRgb(qRgb(e->Font.Color & 0xFF, (e->Font.Color >> 8) & 0xFF,
                                                (e->Font.Color >> 16) & 0xFF))
                         : QColor(Qt::darkGray));
            Qt::Alignment a = Qt::AlignVCenter;
            // Alignment 1 is right, 2 is centre and any other value is left; the text is always
            // centred vertically.
            a |= e->Alignment == 1 ? Qt::AlignRight
                                   : (e->Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
            p.drawText(r.adjusted(1, 0, -1, 0), a, form_.ZobrazenyText(*e));
        }
        // Borders the element prints.
        p.setPen(QPen(Qt::black, 1));
        // Only text kinds draw their border flags. The dotted outline that follows marks the
        // extent of every element on this path.
        if (e->IsTextKind()) {
            if (e->Flags & pfLevyOkraj)
                p.drawLine(r.topLeft(), r.bottomLeft());
            if (e->Flags & pfHorniOkraj)
                p.drawLine(r.topLeft(), r.topRight());
            if (e->Flags & pfPravyOkraj)
                p.drawLine(r.topRight(), r.bottomRight());
            if (e->Flags & pfDolniOkraj)
                p.drawLine(r.bottomLeft(), r.bottomRight());
        }
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        p.drawRect(r);
    } else {
        auto barva = [](TBarva b) {
            return QColor::fromRgb(qRgb(b & 0xFF, (b >> 8) & 0xFF, (b >> 16) & 0xFF));
        };
        // The pen width scales with the zoom but is at least 1 pixel.
        QPen pero(barva(e->PenColor), std::max(1, NaPixely(e->PenWidth(), z)));
        p.setPen(pero);
        // Param 1 means no fill; any other value fills with FillColor.
        p.setBrush(e->Param == 1 ? Qt::NoBrush : QBrush(barva(e->FillColor)));
        switch (e->Kind) {
        case pkUsecka:
            // A line is horizontal when its box is at least as wide as it is high, and it is drawn
            // through the middle of the box.
            if (e->Width >= e->Height)
                p.drawLine(0, height() / 2, width(), height() / 2);
            else
                p.drawLine(width() / 2, 0, width() / 2, height());
            break;
        case pkRamecek:
            p.drawRect(r);
            break;
        case pkZaoblenyRamecek:
            // The corner radius is 8 units at the current zoom.
            p.drawRoundedRect(r, 8 * z, 8 * z);
            break;
        // Any other kind that reaches this switch is drawn as an ellipse.
        default:
            p.drawEllipse(r);
            break;
        }
    }

    if (jeVybrany || jeZamereny) {
        p.setBrush(Qt::NoBrush);
        // The focused element gets a solid outline; other selected elements get a dashed one.
        p.setPen(QPen(kBarvaVyberu, 1, jeZamereny ? Qt::SolidLine : Qt::DashLine));
        p.drawRect(r);
    }
    // Handles are drawn only when the focused element is the only one selected, so resizing is not
    // offered for a multi-selection.
    if (jeZamereny && !form_.Model().VyberVice()) {
        p.setPen(Qt::black);
        p.setBrush(kBarvaVyberu);
        for (int i = 1; i <= 8; ++i)
            p.drawRect(Uchop(i).adjusted(0, 0, -1, -1));
    }
}

void TSesPrvek::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    TNavrhSestavy& m = form_.Model();
    // The point is mapped into band coordinates, which is what TOddil::Stisk expects.
    const QPoint vOddilu = mapToParent(e->position().toPoint());
    // With a tool or in paste mode the click inserts into the section; Shift starts a band.
    if (m.Nastroj() != kNastrojVyber || m.RezimVkladani() || (e->modifiers() & Qt::ShiftModifier)) {
        oddil_.Stisk(vOddilu, e->modifiers());
        return;
    }
    // Ctrl toggles this element in the selection and starts no drag.
    if (e->modifiers() & Qt::ControlModifier) {
        m.PrepniVyber(odkaz_);
        form_.Obnov();
        return;
    }
    const std::vector<TOdkazPrvku> cile = m.Cile();
    // Pressing an element that is part of a multi-selection keeps the whole selection and drags it
    // together.
    const bool veVyberu =
        cile.size() > 1 && std::find(cile.begin(), cile.end(), odkaz_) != cile.end();
    const auto zamereny = m.Zamereny();
    // Handles count only on the focused element outside a multi-selection; a press anywhere else
    // moves the element.
    const TUchop uchop = zamereny && *zamereny == odkaz_ && !veVyberu
                             ? UchopNa(e->position().toPoint())
                             : TUchop::Posun;
    if (veVyberu)
        m.ZamerVeVyberu(odkaz_);
    else
        m.Zamer(odkaz_);
    m.ZacniTah(uchop);
    // Global positions are used because the widget itself moves during the drag, which would
    // distort local offsets.
    stisk_ = e->globalPosition().toPoint();
    tahne_ = true;
    form_.Obnov();
    // Focus goes to the paper so that the arrow keys reach KlavesaSipky afterwards.
    form_.papir->setFocus();
}

void TSesPrvek::mouseMoveEvent(QMouseEvent* e) {
    // When no drag is running, only the cursor is set. The table is indexed by TUchop: 0 is the
    // move arrow and 1-8 are the handles in Uchop's order.
    if (!tahne_) {
        const auto z = form_.Model().Zamereny();
        const TUchop u = z && *z == odkaz_ && !form_.Model().VyberVice()
                             ? UchopNa(e->position().toPoint())
                             : TUchop::Posun;
        static const Qt::CursorShape kKurzory[] = {
            Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeVerCursor,
            Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
            Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
        setCursor(kKurzory[static_cast<int>(u)]);
        return;
    }
    // The offset is always measured from the press point, so the model receives the total drag.
    // For example, 50 pixels right at zoom 2.0 gives Tah(25, 0).
    const QPoint d = e->globalPosition().toPoint() - stisk_;
    const double z = form_.Zvetseni();
    form_.Model().Tah(NaJednotky(d.x(), z), NaJednotky(d.y(), z));
    // During a drag only geometry is refreshed; the full Obnov runs on release.
    form_.ObnovGeometrii();
}

void TSesPrvek::mouseReleaseEvent(QMouseEvent* e) {
    // A release with no drag started here, such as after a Ctrl-click, does nothing.
    if (e->button() != Qt::LeftButton || !tahne_)
        return;
    tahne_ = false;
    form_.Model().DokonciTah();
    form_.Obnov();
}

void TSesPrvek::mouseDoubleClickEvent(QMouseEvent* e) {
    TNavrhSestavy& m = form_.Model();
    if (e->button() != Qt::LeftButton || m.Nastroj() != kNastrojVyber || m.RezimVkladani())
        return;
    // The element double-clicked is the one edited, also when its press did not focus it.
    const std::vector<TOdkazPrvku> cile = m.Cile();
    if (std::find(cile.begin(), cile.end(), odkaz_) == cile.end())
        m.Zamer(odkaz_);
    form_.VlastnostiPrvku();
}

// --- section band
// ---------------------------------------------------------------------------------

TOddil::TOddil(TFormSestE& form, int index, QWidget* parent)
    : QWidget(parent), form_(form), index_(index) {
    setObjectName(QStringLiteral("TOddil"));
    Sestav();
}

void TOddil::Sestav() {
    // Views are rebuilt from inside their own mouse handlers: they go when the handler is done.
    for (TSesPrvek* p : prvky_) {
        p->hide();
        p->deleteLater();
    }
    prvky_.clear();
    // index_ is the section's position in the template's section list, not its place on the paper.
    const TOddilSestavy& s = form_.Model().Sestava().Oddily()[index_];
    for (int i = 0; i < s.ElementCount(); ++i) {
        // Each element is referred to by its section index and its position within that section.
        auto* p = new TSesPrvek(form_, *this, {index_, i});
        p->show();
        prvky_.push_back(p);
    }
    Umisti();
}

int TOddil::VyskaPasu() const {
    // While a height drag runs, nahledVysky_ holds the previewed height. A value of -1 means no
    // preview, and the model's height is used.
    const int vyska = nahledVysky_ >= 0 ? nahledVysky_ : form_.Model().VyskaOddilu(index_);
    return NaPixely(vyska, form_.Zvetseni());
}

void TOddil::Umisti() {
    const double z = form_.Zvetseni();
    // The width gets one extra pixel, and the caption strip adds kVyskaPopisu below the paper
    // area.
    setFixedSize(NaPixely(form_.Model().SirkaOddilu(), z) + 1, VyskaPasu() + kVyskaPopisu);
    for (TSesPrvek* p : prvky_)
        p->Umisti();
    update();
}

void TOddil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int vyska = VyskaPasu();
    p.fillRect(0, 0, width(), vyska, kBarvaPapiru);
    const TRastr& r = form_.Model().Rastr();
    const double z = form_.Zvetseni();
    // Grid dots are drawn only when both steps are at least 3 pixels at this zoom. For example, a
    // step of 5 units at zoom 0.5 is 2.5 pixels, so the grid is hidden.
    if (r.zobrazit && r.krokX * z >= 3 && r.krokY * z >= 3) {
        p.setPen(QColor(150, 150, 150));
        for (double y = 0; y * z < vyska; y += r.krokY)
            for (double x = 0; x * z < width(); x += r.krokX)
                p.drawPoint(static_cast<int>(std::lround(x * z)),
                            static_cast<int>(std::lround(y * z)));
    }
    const QRect popis(0, vyska, width(), kVyskaPopisu);
    p.fillRect(popis, kBarvaPopisu);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(popis.topLeft(), popis.topRight());
    p.setPen(Qt::black);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    const int druh = form_.Model().Sestava().Oddily()[index_].SectionKind;
    QString nazev = TOddilSestavy::NazevOddilu(druh);
    // Group sections follow the fixed ones in header/footer pairs, so (kind - kPocetPevnychOddilu)
    // / 2 + 1 is the group number. Kinds kPocetPevnychOddilu and +1 belong to group 1; +2 and +3
    // belong to group 2.
    if (druh >= kPocetPevnychOddilu)
        nazev += QStringLiteral(" %1").arg((druh - kPocetPevnychOddilu) / 2 + 1);
    p.drawText(popis.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, nazev);
}

void TOddil::Stisk(const QPoint& bod, Qt::KeyboardModifiers mod) {
    TNavrhSestavy& m = form_.Model();
    const double z = form_.Zvetseni();
    if (bod.y() >= VyskaPasu()) {
        // The caption strip: right of the name the height is dragged.
        rezim_ = TRezim::Vyska;
        stisk_ = bod;
        // The model's height is copied into the preview; the model itself changes only on release.
        puvodniVyska_ = m.VyskaOddilu(index_);
        nahledVysky_ = puvodniVyska_;
        return;
    }
    // Coordinates are converted to template units before any model call.
    const int x = NaJednotky(bod.x(), z), y = NaJednotky(bod.y(), z);
    // Paste mode takes precedence over the tool: the stored elements are inserted at the click
    // point.
    if (m.RezimVkladani()) {
        m.VlozZUschovy(index_, x, y);
        form_.Obnov();
        return;
    }
    if (m.Nastroj() != kNastrojVyber) {
        m.VlozPrvek(index_, x, y, (mod & Qt::ControlModifier) != 0);
        form_.Obnov();
        return;
    }
    // Without Shift or Ctrl, a band selection starts from an empty selection; with either key it
    // adds to the existing one.
    if (!(mod & (Qt::ShiftModifier | Qt::ControlModifier)))
        m.ZrusVyber();
    rezim_ = TRezim::Pas;
    stisk_ = bod;
    // The rubber band is created once per section and then reused.
    if (pas_ == nullptr)
        pas_ = new QRubberBand(QRubberBand::Rectangle, this);
    pas_->setGeometry(QRect(bod, QSize()));
    pas_->show();
    form_.Obnov();
}

void TOddil::Tah(const QPoint& bod) {
    if (rezim_ == TRezim::Pas && pas_ != nullptr) {
        pas_->setGeometry(QRect(stisk_, bod).normalized());
    } else if (rezim_ == TRezim::Vyska) {
        // Each move applies the model's rule to the original height plus the total drag. The paper
        // is then laid out again so the bands below move as well.
        nahledVysky_ = form_.Model().VyskaPoTahu(
            puvodniVyska_, NaJednotky(bod.y() - stisk_.y(), form_.Zvetseni()));
        Umisti();
        form_.papir->Umisti();
    }
}

void TOddil::Uvolneni(const QPoint& bod, Qt::KeyboardModifiers mod) {
    // The mode is cleared first, so a later release or move does nothing.
    const TRezim rezim = std::exchange(rezim_, TRezim::Nic);
    if (rezim == TRezim::Pas && pas_ != nullptr) {
        pas_->hide();
        const double z = form_.Zvetseni();
        const QRect r = QRect(stisk_, bod).normalized();
        // The band's rectangle is converted to template units corner by corner.
        form_.Model().VyberObdelnikem(
            index_,
            QRect(QPoint(NaJednotky(r.left(), z), NaJednotky(r.top(), z)),
                  QPoint(NaJednotky(r.right(), z), NaJednotky(r.bottom(), z))),
            (mod & Qt::ControlModifier) != 0);
        form_.Obnov();
    } else if (rezim == TRezim::Vyska) {
        const int vyska = nahledVysky_;
        // The preview is cleared before the model changes, so the layout that follows uses the
        // model's height.
        nahledVysky_ = -1;
        form_.Model().NastavVyskuOddilu(index_, vyska);
        form_.Obnov();
    }
}

void TOddil::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        Stisk(e->position().toPoint(), e->modifiers());
        form_.papir->setFocus();
    }
}

void TOddil::mouseMoveEvent(QMouseEvent* e) {
    Tah(e->position().toPoint());
}

void TOddil::mouseDoubleClickEvent(QMouseEvent* e) {
    const int druh = form_.Model().Sestava().Oddily()[index_].SectionKind;
    // A double click opens the template settings: the sections page for a fixed section, or the
    // groups page for a group section. In the groups case the group index comes from the kind; for
    // example, kind kPocetPevnychOddilu + 3 gives 1.
    if (e->button() == Qt::LeftButton && form_.Model().Nastroj() == kNastrojVyber &&
        !form_.Model().RezimVkladani())
        form_.NastaveniPredlohy(druh < kPocetPevnychOddilu ? TSestDlg::TStranka::Oddily
                                                           : TSestDlg::TStranka::Skupiny,
                                (druh - kPocetPevnychOddilu) / 2);
}

void TOddil::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        Uvolneni(e->position().toPoint(), e->modifiers());
}

// --- paper
// ------------------------------------------------------------------------------------------

TPapir::TPapir(TFormSestE& form) : form_(form) {
    setObjectName(QStringLiteral("TPapir"));
    // StrongFocus lets the paper take the arrow keys after a click.
    setFocusPolicy(Qt::StrongFocus);
}

void TPapir::Sestav() {
    for (TOddil* o : oddily_) {
        o->hide();
        o->deleteLater();
    }
    oddily_.clear();
    const TListOddilu& oddily = form_.Model().Sestava().Oddily();
    // Fixed sections in page order, each group's header before the body and its footer after.
    std::vector<int> poradi = {okZacatek, okHlava};
    // For example, with two groups the order is start, page header, group 1 header, group 2
    // header, body, group 2 footer, group 1 footer, end, page footer.
    const int skupin = form_.Model().Sestava().Skupiny().Count();
    for (int g = 0; g < skupin; ++g)
        poradi.push_back(kPocetPevnychOddilu + 2 * g);
    poradi.push_back(okTelo);
    for (int g = skupin - 1; g >= 0; --g)
        poradi.push_back(kPocetPevnychOddilu + 2 * g + 1);
    poradi.push_back(okKonec);
    poradi.push_back(okPata);
    // A detail prints inside its master's page, so it has no page header and footer.
    const bool detail = form_.Model().Sestava().IsDetail();
    for (int i : poradi) {
        // Indexes past the end of the list and hidden sections get no band.
        if (i >= oddily.Count() || !oddily[i].Visible || (detail && (i == okHlava || i == okPata)))
            continue;
        auto* o = new TOddil(form_, i, this);
        o->show();
        oddily_.push_back(o);
    }
    Umisti();
}

// A linear search by section index. It returns nullptr when the section has no band.
TOddil* TPapir::Oddil(int index) const {
    for (TOddil* o : oddily_)
        if (o->Index() == index)
            return o;
    return nullptr;
}

void TPapir::Umisti() {
    // Bands are stacked from y = 10 with a 2-pixel gap at x = 10. The paper's size is the widest
    // band plus 20 by the total height plus 8.
    int y = 10;
    int sirka = 0;
    for (TOddil* o : oddily_) {
        o->Umisti();
        o->move(10, y);
        y += o->height() + 2;
        sirka = std::max(sirka, o->width());
    }
    setFixedSize(sirka + 20, y + 8);
}

void TPapir::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
}

void TPapir::keyPressEvent(QKeyEvent* e) {
    // Keys that KlavesaSipky does not use go to the default handler.
    if (!form_.KlavesaSipky(e->key(), e->modifiers()))
        QWidget::keyPressEvent(e);
}

// --- the window
// ------------------------------------------------------------------------------------

TFormSestE::TFormSestE(TNavrhSestavy& model, TOperaceSestavy* operace, QWidget* parent)
    : QDialog(parent), model_(model), operace_(operace) {
    setObjectName(QStringLiteral("TFormSestE"));
    setWindowTitle(model_.Titulek());
    resize(1100, 760);

    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(2);

    tbPrikazy = new QToolBar(this);
    tbPrikazy->setObjectName(QStringLiteral("tbPrikazy"));
    tbPrikazy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each command is a window action, so its shortcut works anywhere in the dialog, and it also
    // gets a button on the command bar. Some actions are moved to other bars further down.
    auto prikaz = [this](const char* jmeno, const QString& text, const QString& napoveda,
                         QList<QKeySequence> klavesy, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setToolTip(napoveda);
        a->setStatusTip(napoveda);
        a->setShortcuts(klavesy);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        tbPrikazy->addAction(a);
        return a;
    };
    actNova = prikaz("actNova", QStringLiteral("Nová předloha..."),
                     QStringLiteral("Vytvořit novou předlohu"), {}, &TFormSestE::NovaPredloha);
    actUlozit = prikaz("actUlozit", QStringLiteral("Uložit"), QStringLiteral("Uložit předlohu"), {},
                       &TFormSestE::Ulozit);
    actUlozitJako = prikaz("actUlozitJako", QStringLiteral("Uložit jako..."),
                           QStringLiteral("Uložit předlohu jako..."), {}, &TFormSestE::UlozitJako);
    tbPrikazy->addSeparator();
    actZpet =
        prikaz("actZpet", QStringLiteral("Zpět"), QStringLiteral("Zrušit změny"),
               {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
               &TFormSestE::Zpet);
    actZnovu = prikaz("actZnovu", QStringLiteral("Znovu"), QStringLiteral("Znovu provést změny"),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                       QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)},
                      &TFormSestE::Znovu);
    tbPrikazy->addSeparator();
    actSmazat =
        prikaz("actSmazat", QStringLiteral("Smazat prvek"), QStringLiteral("Smazat vybraný prvek"),
               {QKeySequence(Qt::Key_Delete)}, &TFormSestE::Smazat);
    actVystrihnout = prikaz(
        "actVystrihnout", QStringLiteral("Vystřihnout"), QStringLiteral("Vystřihnout do úschovy"),
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        &TFormSestE::Vystrihnout);
    actKopirovat =
        prikaz("actKopirovat", QStringLiteral("Kopírovat"), QStringLiteral("Kopírovat do úschovy"),
               {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
               &TFormSestE::Kopirovat);
    actVlozit =
        prikaz("actVlozit", QStringLiteral("Vložit"), QStringLiteral("Vložit z úschovy"),
               {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
               &TFormSestE::Vlozit);
    actVlastnosti =
        prikaz("actVlastnosti", QStringLiteral("Vlastnosti prvku"),
               QStringLiteral("Opravit vlastnosti prvku"), {}, &TFormSestE::VlastnostiPrvku);
    tbPrikazy->addSeparator();
    actVyrovnatVse = prikaz("actVyrovnatVse", QStringLiteral("Vyrovnat vše do rastru"),
                            QStringLiteral("Vyrovnat vše do rastru"), {}, &TFormSestE::VyrovnatVse);
    actVyrovnatVybrane =
        prikaz("actVyrovnatVybrane", QStringLiteral("Vyrovnat vybrané"),
               QStringLiteral("Vyrovnat vybrané"), {}, &TFormSestE::VyrovnatVybrane);
    tbPrikazy->addSeparator();
    actNahled = prikaz("actNahled", QStringLiteral("Náhled"), QStringLiteral("Náhled sestavy"), {},
                       &TFormSestE::Nahled);
    actTisk = prikaz("actTisk", QStringLiteral("Tisk"), QStringLiteral("Tisk sestavy"), {},
                     &TFormSestE::Tisk);
    actNastaveniPredlohy =
        prikaz("actNastaveniPredlohy", QStringLiteral("Nastavení předlohy..."),
               QStringLiteral("Nastavit vlastnosti sestavy"), {}, [this] { NastaveniPredlohy(); });
    actNastaveniProstredi =
        prikaz("actNastaveniProstredi", QStringLiteral("Nastavení prostředí..."),
               QStringLiteral("Nastavit prostředí editoru"), {}, &TFormSestE::NastaveniProstredi);
    tbPrikazy->addSeparator();
    cbxZoom = new QComboBox(this);
    cbxZoom->setObjectName(QStringLiteral("cbxZoom"));
    cbxZoom->addItems(SeznamZvetseni());
    cbxZoom->setCurrentIndex(zoom_);
    // Every index change goes through NastavZvetseni, including changes made from code.
    connect(cbxZoom, &QComboBox::currentIndexChanged, this, &TFormSestE::NastavZvetseni);
    // F1: the designer's page of the program's help.
    actNapoveda = prikaz("actNapoveda", QStringLiteral("Nápověda"),
                         QStringLiteral("Nápověda k editoru předloh"), {QKeySequence(Qt::Key_F1)},
                         &TFormSestE::Napoveda);
    // F1 remains a window shortcut but has no toolbar button. It is enabled only when the
    // operations provide a help callback.
    tbPrikazy->removeAction(actNapoveda);
    actNapoveda->setEnabled(operace_ != nullptr && static_cast<bool>(operace_->Napoveda));
    actKonec = prikaz("actKonec", QStringLiteral("Konec oprav"),
                      QStringLiteral("Ukončit práci v editoru předloh"), {}, &TFormSestE::Konec);
    hlavni->addWidget(tbPrikazy);

    // The settings, the zoom and the end of designing on a bar of their own under the palettes,
    // beside the position edits, so that the commands fit a screen's width.
    auto* tbNastaveni = new QToolBar(this);
    tbNastaveni->setObjectName(QStringLiteral("tbNastaveni"));
    tbNastaveni->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {actNastaveniPredlohy, actNastaveniProstredi}) {
        // Each action is removed from the command bar before being added here, so it appears only
        // once.
        tbPrikazy->removeAction(a);
        tbNastaveni->addAction(a);
    }
    tbNastaveni->addWidget(cbxZoom);
    tbPrikazy->removeAction(actKonec);
    tbNastaveni->addAction(actKonec);

    auto* palety = new QHBoxLayout;
    palety->setContentsMargins(4, 0, 4, 0);
    palety->addWidget(VytvorPalety(), 1);
    // Record navigation beside the palettes: the elements show the record's values.
    auto* tbZaznamy = new QToolBar(this);
    tbZaznamy->setObjectName(QStringLiteral("tbZaznamy"));
    tbZaznamy->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto zaznam = [this, tbZaznamy](const char* jmeno, const QString& text,
                                          const QString& napoveda, TStepDir smer) {
        auto* a = tbZaznamy->addAction(text);
        a->setObjectName(QString::fromLatin1(jmeno));
        a->setToolTip(napoveda);
        // Each button steps the model's record through Krok, which then rebuilds the paper.
        connect(a, &QAction::triggered, this, [this, smer] { Krok(smer); });
        return a;
    };
    actPrvniZaznam = zaznam("actPrvniZaznam", QStringLiteral("|◀"), QStringLiteral("První záznam"),
                            TStepDir::sdFirst);
    actPredchoziZaznam = zaznam("actPredchoziZaznam", QStringLiteral("◀"),
                                QStringLiteral("Předchozí záznam"), TStepDir::sdPrior);
    actDalsiZaznam = zaznam("actDalsiZaznam", QStringLiteral("▶"), QStringLiteral("Další záznam"),
                            TStepDir::sdNext);
    actPosledniZaznam = zaznam("actPosledniZaznam", QStringLiteral("▶|"),
                               QStringLiteral("Poslední záznam"), TStepDir::sdLast);
    // These minimum widths stop the bar from being squeezed until its buttons disappear.
    tbZaznamy->setMinimumWidth(tbZaznamy->sizeHint().width());
    palety->addWidget(tbZaznamy, 0, Qt::AlignTop);
    hlavni->addLayout(palety);
    auto* radek = new QHBoxLayout;
    radek->setContentsMargins(4, 0, 4, 0);
    // The panels take the room left: the settings bar keeps all its commands in view.
    tbNastaveni->setMinimumWidth(tbNastaveni->sizeHint().width());
    radek->addWidget(tbNastaveni);
    // The panel applies its edits through NastavPrvky and rebuilds the paper only when the model
    // reports a change. Its dialogs run through SpustOkno.
    pnlVlastnosti = new TPanelPrvku(
        [this](TZmena popis, const TPatriPrvek& patri, const TZmenaPrvku& zmena) {
            if (model_.NastavPrvky(patri, zmena, popis)) {
                papir->Sestav();
                Obnov();
            }
        },
        [this](QDialog& d) { return SpustOkno(d); }, this);
    radek->addWidget(pnlVlastnosti, 1);
    radek->addWidget(VytvorPolohu());
    hlavni->addLayout(radek);

    auto* splitter = new QSplitter(this);
    tvPrvky = new QTreeWidget(splitter);
    tvPrvky->setObjectName(QStringLiteral("tvPrvky"));
    tvPrvky->setHeaderHidden(true);
    tvPrvky->setMinimumWidth(220);
    connect(tvPrvky, &QTreeWidget::itemSelectionChanged, this, &TFormSestE::StromZvolen);
    // The tree's key presses are filtered so that Ctrl or Shift with an arrow moves or resizes an
    // element there, as on the paper.
    tvPrvky->installEventFilter(this);
    sbPapir = new QScrollArea(splitter);
    sbPapir->setObjectName(QStringLiteral("sbPapir"));
    sbPapir->setBackgroundRole(QPalette::Dark);
    papir = new TPapir(*this);
    sbPapir->setWidget(papir);
    splitter->setStretchFactor(1, 1);
    hlavni->addWidget(splitter, 1);

    // The popup menu of the paper holds the editing commands.
    papir->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a : {actVlastnosti, actZpet, actZnovu, actSmazat, actVystrihnout, actKopirovat,
                       actVlozit, actVyrovnatVybrane, actVyrovnatVse})
        papir->addAction(a);

    // papir is built before Obnov because Obnov compares the model against the paper's existing
    // bands.
    NastavZobrazitStrom(model_.Nastaveni().ShowTree);
    papir->Sestav();
    Obnov();
}

QWidget* TFormSestE::VytvorPalety() {
    tcPalety = new QTabWidget(this);
    tcPalety->setObjectName(QStringLiteral("tcPalety"));
    grNastroje = new QButtonGroup(this);
    grNastroje->setExclusive(true);
    const TSestavaTyp& s = model_.Sestava();

    auto stranka = [this](const QString& nazev) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        tcPalety->addTab(w, nazev);
        return l;
    };
    // Each tool button stores its base code in the "kod" property, which AktualizujPrikazy reads
    // back. The first selection button created is the one checked at the start.
    auto tlacitko = [this](QHBoxLayout* l, int kod, const QString& napoveda, bool povoleno) {
        auto* b = new QToolButton;
        b->setText(napoveda);
        b->setToolTip(napoveda);
        b->setCheckable(true);
        b->setEnabled(povoleno);
        b->setProperty("kod", kod);
        grNastroje->addButton(b);
        l->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, kod] { ZvolNastroj(kod); });
        if (kod == kNastrojVyber && grNastroje->checkedButton() == nullptr)
            b->setChecked(true);
        return b;
    };
    auto seznam = [](QHBoxLayout* l, const char* jmeno, const QStringList& polozky) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(jmeno));
        c->addItems(polozky);
        c->setEnabled(!polozky.isEmpty());
        c->setMinimumWidth(140);
        l->addWidget(c);
        return c;
    };

    // The field tools are enabled only when the template has fields. Every page repeats a
    // selection button, and all of them share one exclusive group.
    const bool polozky = s.FieldCount() > 0;
    QHBoxLayout* data = stranka(QStringLiteral("Datové prvky"));
    tlacitko(data, kNastrojVyber, QStringLiteral("Výběr prvku"), true);
    cbxPolozky = seznam(data, "cbxPolozky", {});
    // Filled after creation because NaplnPolozky reads the box's current index.
    NaplnPolozky();
    tlacitko(data, kNastrojPolozka, QStringLiteral("Prvek databáze"), polozky);
    tlacitko(data, kNastrojPopisPolozky, QStringLiteral("Popis prvku databáze"), polozky);
    QStringList parametry;
    for (int i = 0; i < s.Parametry.size(); ++i)
        parametry.append(s.ParameterCaption(i));
    cbxParametry = seznam(data, "cbxParametry", parametry);
    tlacitko(data, kNastrojParametr, QStringLiteral("Parametr sestavy"), !parametry.isEmpty());
    data->addStretch();

    QHBoxLayout* promenne = stranka(QStringLiteral("Proměnné"));
    tlacitko(promenne, kNastrojVyber, QStringLiteral("Výběr prvku"), true);
    const QString kPromenne[] = {"Datum tisku", "Čas tisku", "Pořadové číslo řádku",
                                 "Pořadové číslo strany", "Celkový počet stran"};
    // The five system variables take consecutive codes starting at kNastrojPromenna.
    for (int i = 0; i < 5; ++i)
        tlacitko(promenne, kNastrojPromenna + i, kPromenne[i], true);
    QStringList skupiny;
    for (int g = 0; g < s.Skupiny().Count(); ++g)
        skupiny.append(s.Skupiny().Strings(g));
    cbxSkupiny = seznam(promenne, "cbxSkupiny", skupiny);
    // Both group tools need at least one group.
    tlacitko(promenne, kNastrojRadekVeSkupine, QStringLiteral("Číslo řádku ve skupině"),
             !skupiny.isEmpty());
    tlacitko(promenne, kNastrojCisloSkupiny, QStringLiteral("Pořadové číslo skupiny"),
             !skupiny.isEmpty());
    promenne->addStretch();

    QHBoxLayout* funkce = stranka(QStringLiteral("Funkce"));
    tlacitko(funkce, kNastrojVyber, QStringLiteral("Výběr prvku"), true);
    cbxFunkce = seznam(funkce, "cbxFunkce", {});
    tlacitko(funkce, kNastrojFunkce, QStringLiteral("Uživatelská funkce"), true);
    const auto prikaz = [this, funkce](QAction*& akce, const char* jmeno, const QString& text) {
        akce = new QAction(text, this);
        akce->setObjectName(QString::fromLatin1(jmeno));
        auto* b = new QToolButton;
        b->setDefaultAction(akce);
        funkce->addWidget(b);
    };
    prikaz(actPridatFunkci, "actPridatFunkci", QStringLiteral("Přidat uživatelskou funkci"));
    connect(actPridatFunkci, &QAction::triggered, this, &TFormSestE::PridatFunkci);
    prikaz(actUpravitFunkci, "actUpravitFunkci", QStringLiteral("Upravit uživatelskou funkci"));
    connect(actUpravitFunkci, &QAction::triggered, this,
            [this] { UpravitFunkci(cbxFunkce->currentIndex()); });
    auto* zrusit = new QToolButton;
    actZrusitFunkci = new QAction(QStringLiteral("Zrušit uživatelskou funkci"), this);
    actZrusitFunkci->setObjectName(QStringLiteral("actZrusitFunkci"));
    connect(actZrusitFunkci, &QAction::triggered, this, &TFormSestE::ZrusitFunkci);
    zrusit->setDefaultAction(actZrusitFunkci);
    funkce->addWidget(zrusit);
    // Choosing a different function updates which function commands are enabled.
    connect(cbxFunkce, &QComboBox::currentIndexChanged, this, &TFormSestE::AktualizujPrikazy);
    funkce->addStretch();

    QHBoxLayout* graficke = stranka(QStringLiteral("Grafické prvky"));
    tlacitko(graficke, kNastrojVyber, QStringLiteral("Výběr prvku"), true);
    const QString kGraficke[] = {"Grafický text", "Úsečka",  "Obdélník",   "Zaoblený obdélník",
                                 "Elipsa",        "Obrázek", "Čárový kód", "Kreslicí plocha"};
    // The graphic tools use codes 1-8 in the order of this list.
    for (int i = 0; i < 8; ++i)
        tlacitko(graficke, i + 1, kGraficke[i], true);
    graficke->addStretch();

    // The details page exists only when the template has details.
    if (!s.Detaily().empty()) {
        QHBoxLayout* detaily = stranka(QStringLiteral("Detaily"));
        tlacitko(detaily, kNastrojVyber, QStringLiteral("Výběr prvku"), true);
        QStringList seznamDetailu;
        for (std::size_t i = 0; i < s.Detaily().size(); ++i)
            seznamDetailu.append(
                QStringLiteral("Detail %1: %2").arg(i + 1).arg(s.Detaily()[i]->Popis));
        cbxDetaily = seznam(detaily, "cbxDetaily", seznamDetailu);
        tlacitko(detaily, kNastrojDetail, QStringLiteral("Detail sestavy"), true);
        detaily->addStretch();
    }
    // The palettes are capped at their natural height so the paper gets the remaining space.
    tcPalety->setMaximumHeight(tcPalety->sizeHint().height());
    return tcPalety;
}

void TFormSestE::NaplnPolozky() {
    // Field names, or their labels with "Místo názvů položek používat popisy".
    const TSestavaTyp& s = model_.Sestava();
    const int zvolena = cbxPolozky->currentIndex();
    cbxPolozky->clear();
    for (int i = 0; i < s.FieldCount(); ++i)
        cbxPolozky->addItem(model_.Nastaveni().PopisyPol ? s.FieldLabel(i) : s.FieldName(i));
    // The chosen index survives a refill; with nothing chosen (-1), the first item is chosen.
    cbxPolozky->setCurrentIndex(std::max(0, zvolena));
    cbxPolozky->setEnabled(s.FieldCount() > 0);
}

bool TFormSestE::SpustOkno(QDialog& okno) {
    // Dialogs run through the operations' runner when there is one, and modally otherwise. In both
    // cases true means the dialog was accepted.
    return operace_ != nullptr ? operace_->Spust(okno) : okno.exec() == QDialog::Accepted;
}

void TFormSestE::NastaveniProstredi() {
    TSestKonfigDlg dlg(
        model_.Nastaveni(), [this](QDialog& d) { return SpustOkno(d); }, this);
    // Printer setup is offered only when there are printers. This also makes operace_ non-null
    // whenever NastaveniTiskarny runs.
    if (operace_ != nullptr && operace_->Tiskarny().Pocet() > 0)
        dlg.NastavTiskarnu([this] { NastaveniTiskarny(); });
    if (!SpustOkno(dlg))
        return;
    const TNastaveniEditoru n = dlg.Nastaveni();
    TSestavaTyp& s = model_.Sestava();
    // A failed save is reported, but the new settings still apply for this session.
    if (!n.Uloz(s.IniFileName))
        s.Zprava(TSestDialogy::TDruh::Chyba, QStringLiteral("Chyba"),
                 QStringLiteral("Nastavení editoru se nepodařilo uložit do souboru \"%1\".")
                     .arg(s.IniFileName));
    model_.NastavNastaveni(n);
    NastavZobrazitStrom(n.ShowTree);
    NaplnPolozky();
    papir->Sestav();
    Obnov();
}

void TFormSestE::Napoveda() {
    if (operace_ != nullptr && operace_->Napoveda)
        operace_->Napoveda(QStringLiteral("sestavy.htm"));
}

void TFormSestE::NastaveniTiskarny() {
    // The system's printer setup on the printer the preview prints on; the printer chosen there
    // becomes that printer.
    const TTiskarny& tiskarny = operace_->Tiskarny();
    std::unique_ptr<QPrinter> tiskarna =
        tiskarny.Tiskarna(operace_->PlatnaTiskarna(operace_->AktualniTiskarna));
    // When no printer can be created, no dialog is shown.
    if (tiskarna == nullptr)
        return;
    QPrintDialog dlg(tiskarna.get(), this);
    dlg.setObjectName(QStringLiteral("dlgTiskarna"));
    if (!SpustOkno(dlg))
        return;
    // A printer that is not in the list leaves the current printer unchanged.
    if (const int zvolena = tiskarny.Najdi(tiskarna->printerName()); zvolena >= 0)
        operace_->AktualniTiskarna = zvolena;
}

void TFormSestE::NovaPredloha() {
    TSestavaTyp& s = model_.Sestava();
    if (model_.PocetPrvku() > 0) {
        TSestDialogy* d = s.PlatneDialogy();
        // The question is asked only when there are elements. If no dialogs are available, nothing
        // is cleared.
        if (d == nullptr ||
            d->Otazka(QStringLiteral("Potvrzení"),
                      QStringLiteral("Zrušit všechny prvky a začít s návrhem nové předlohy?"),
                      false) != TSestDialogy::TOdpoved::Ano)
            return;
    }
    // The template is cleared before the wizard runs, so cancelling the wizard still leaves an
    // empty template.
    model_.NovaPredloha(TPredloha(), true);
    TDlgNovaSestava dlg(s, model_.Nastaveni(), s.PlatneDialogy(), this);
    SpustOkno(dlg);
    if (dlg.Vysledek() == TDlgNovaSestava::TVysledek::Navrhnout)
        model_.NovaPredloha(dlg.Predloha(), true);
    papir->Sestav();
    Obnov();
}

void TFormSestE::NastaveniPredlohy(std::optional<TSestDlg::TStranka> stranka, int skupina) {
    TSestavaTyp& s = model_.Sestava();
    TProstrediSestDlg prostredi;
    prostredi.iniSoubor = s.IniFileName;
    prostredi.skupiny = &s;
    prostredi.sledPodle = model_.Nastaveni().SledPodle;
    prostredi.skupina = skupina;
    prostredi.dialogy = s.PlatneDialogy();
    prostredi.spust = [this](QDialog& d) { return SpustOkno(d); };
    // The margins are checked against the printers the operations print on; without any the
    // check passes.
    const bool tiskarny = operace_ != nullptr && operace_->Tiskarny().Pocet() > 0;
    prostredi.metriky = [tiskarny](const TPageSetup& p) {
        return tiskarny ? MetrikyVychoziTiskarny(p) : MetrikyBezTiskarny(p);
    };
    TSestDlg dlg(s, model_.CestaPredlohy(), model_.Rastr(), stranka, this, prostredi);
    if (!SpustOkno(dlg)) {
        // "Ins" and "Del" changed the groups at once.
        if (dlg.SkupinyZmeneny()) {
            // No edit is applied, because the dialog has already changed the groups; the model
            // still records the change and the paper is rebuilt.
            model_.ZmenSestavu(TZmena::NastaveniOddilu, [](TSestavaTyp&) {});
            papir->Sestav();
            Obnov();
        }
        return;
    }
    // The dialog's values are applied through the model first, and the grid is applied after them.
    model_.ZmenSestavu(TZmena::NastaveniOddilu, [&dlg](TSestavaTyp& r) { dlg.Pouzij(r); });
    model_.NastavRastr(dlg.Rastr());
    papir->Sestav();
    Obnov();
}

void TFormSestE::OtevritDetail(int index) {
    TSestavaTyp& s = model_.Sestava();
    // An index out of range is ignored.
    if (index < 0 || index >= static_cast<int>(s.Detaily().size()))
        return;
    TSestavaTyp& detail = *s.Detaily()[static_cast<std::size_t>(index)];
    // The template as it was before editing goes to PrevzmiDetail afterwards.
    const TPredloha puvodni = detail.Predloha();
    TNavrhSestavy vnitrni(detail, model_);
    vnitrni.Otevri();
    {
        TFormSestE okno(vnitrni, operace_, this);
        SpustOkno(okno);
    }
    // The detail keeps what its designer saved; anything else is given up.
    vnitrni.Zavri();
    // The master's paper is rebuilt only when the model reports that it took something from the
    // detail.
    if (model_.PrevzmiDetail(index, puvodni)) {
        papir->Sestav();
        Obnov();
    }
}

void TFormSestE::VlastnostiPrvku() {
    const auto z = model_.Zamereny();
    const TKolbraReportElement* e = z ? model_.Prvek(*z) : nullptr;
    // Text kinds and bar codes; a bar code's page is for that one element.
    const bool vice = model_.VyberVice();
    // A detail element opens its own designer, but only when it is the only element selected.
    if (e != nullptr && e->Kind == pkDetail && !vice) {
        OtevritDetail(e->Source);
        return;
    }
    if (e == nullptr || !(e->IsTextKind() || (e->Kind == pkCarovyKod && !vice)))
        return;
    TDlgKonfPrvku dlg(*e, model_.Sestava(), vice, this);
    dlg.NastavUpravuFunkce([this](int index) { UpravitFunkci(index); });
    if (!SpustOkno(dlg))
        return;
    // With a multi-selection the font goes to every selected text element.
    const bool kod = e->Kind == pkCarovyKod;
    // With a bar code only bar-code elements receive the dialog's values; otherwise every text
    // element among the targets does.
    model_.ZmenPrvky(vice ? TZmena::ZmenaPisma : TZmena::NastaveniPrvku,
                     [&dlg, kod](TKolbraReportElement& p) {
                         if (kod ? p.Kind == pkCarovyKod : p.IsTextKind())
                             dlg.Pouzij(p);
                     });
    Obnov();
}

QWidget* TFormSestE::VytvorPolohu() {
    auto* w = new QWidget(this);
    auto* l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Labels go in even columns and edits in odd ones. Return in any edit sends all four values
    // through PolohaZadana.
    auto edit = [&](const char* jmeno, const QString& popis, const QString& napoveda, int sloupec) {
        auto* e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(jmeno));
        e->setToolTip(napoveda);
        e->setMaximumWidth(56);
        l->addWidget(new QLabel(popis, w), 0, sloupec * 2);
        l->addWidget(e, 0, sloupec * 2 + 1);
        connect(e, &QLineEdit::returnPressed, this, &TFormSestE::PolohaZadana);
        return e;
    };
    edtLeft = edit("edtLeft", QStringLiteral("L:"), QStringLiteral("Levý okraj"), 0);
    edtTop = edit("edtTop", QStringLiteral("H:"), QStringLiteral("Horní okraj"), 1);
    edtSirka = edit("edtSirka", QStringLiteral("Š:"), QStringLiteral("Šířka"), 2);
    edtVyska = edit("edtVyska", QStringLiteral("V:"), QStringLiteral("Výška"), 3);
    return w;
}

double TFormSestE::Zvetseni() const {
    return FaktorZvetseni(zoom_);
}

void TFormSestE::NastavZvetseni(int index) {
    // Out-of-range indexes are ignored, so zoom_ always stays valid for FaktorZvetseni.
    if (index < 0 || index >= SeznamZvetseni().size())
        return;
    zoom_ = index;
    // Setting the box enters this method once more through the signal. That second call finds the
    // index already equal and stops.
    if (cbxZoom->currentIndex() != index)
        cbxZoom->setCurrentIndex(index);
    papir->Umisti();
}

bool TFormSestE::ZobrazitStrom() const {
    // isHidden is used rather than isVisible so the answer holds while the window itself is not
    // shown.
    return !tvPrvky->isHidden();
}

void TFormSestE::NastavZobrazitStrom(bool zobrazit) {
    tvPrvky->setVisible(zobrazit);
}

void TFormSestE::ZvolNastroj(int zakladniKod) {
    int kod = zakladniKod;
    int skupina = 0;
    const auto volba = [](QComboBox* c) {
        return c != nullptr ? std::max(0, c->currentIndex()) : 0;
    };
    // Tools chosen through a list add the list's current index to the base code. For example, the
    // third field gives kNastrojPolozka + 2. The group tools keep their base code and pass the
    // group separately. An empty list counts as index 0.
    if (zakladniKod == kNastrojPolozka || zakladniKod == kNastrojPopisPolozky)
        kod += volba(cbxPolozky);
    else if (zakladniKod == kNastrojParametr)
        kod += volba(cbxParametry);
    else if (zakladniKod == kNastrojFunkce)
        kod += volba(cbxFunkce);
    else if (zakladniKod == kNastrojDetail)
        kod += volba(cbxDetaily);
    else if (zakladniKod == kNastrojRadekVeSkupine || zakladniKod == kNastrojCisloSkupiny)
        skupina = volba(cbxSkupiny);
    model_.NastavNastroj(kod, skupina);
}

QString TFormSestE::ZobrazenyText(const TKolbraReportElement& e) const {
    // Shows the current record's value when the model has one, and the element's placeholder text
    // otherwise.
    return model_.Hodnota(e).value_or(TextPrvku(e));
}

void TFormSestE::Krok(TStepDir smer) {
    model_.Krok(smer);
    papir->Sestav();
    Obnov();
}

QString TFormSestE::TextPrvku(const TKolbraReportElement& e) const {
    const TSestavaTyp& s = model_.Sestava();
    // A stored source name is preferred over the field at the element's index.
    const auto jmenoPolozky = [&] {
        if (!e.SourceName().isEmpty())
            return e.SourceName();
        return model_.Nastaveni().PopisyPol ? s.FieldLabel(e.Source) : s.FieldName(e.Source);
    };
    switch (e.Kind) {
    case pkGrafickyText:
        return e.Text;
    case pkPolozka:
        // The prefixes "#" for fields, "&" for parameters and "@" for functions tell the kinds
        // apart on the paper.
        return QStringLiteral("#") + jmenoPolozky();
    case pkPopisPolozky:
        return s.FieldLabel(e.Source).isEmpty() ? jmenoPolozky() : s.FieldLabel(e.Source);
    case pkParametr:
        return QStringLiteral("&") + s.ParameterCaption(e.Source);
    case pkPromenna:
        return NazevSystemovePromenne(e.Source);
    case pkFunkce:
        // A function that is no longer in the list is shown by its number.
        return QStringLiteral("@") +
               (e.SourceName().isEmpty()
                    ? (s.Funkce().Get(e.Source) != nullptr ? s.Funkce().Get(e.Source)->Nazev
                                                           : QString::number(e.Source))
                    : e.SourceName());
    case pkDetail:
        return s.NazevDetailu(e.Source);
    default:
        return TKolbraReportElement::NazevDruhu(e.Kind);
    }
}

void TFormSestE::Obnov() {
    setWindowTitle(model_.Titulek());
    // The sections may have changed (undo, a height, a group): rebuild the bands when they did.
    bool stejne = true;
    const TListOddilu& oddily = model_.Sestava().Oddily();
    std::size_t viditelne = 0;
    for (int i = 0; i < oddily.Count(); ++i)
        if (oddily[i].Visible)
            ++viditelne;
    // For example, when an element is added, the counts differ and every band is rebuilt. When an
    // element only moves, the counts match and only positions and painting are refreshed.
    stejne = viditelne == papir->Oddily().size();
    for (TOddil* o : papir->Oddily())
        if (stejne &&
            o->Prvky().size() != static_cast<std::size_t>(oddily[o->Index()].ElementCount()))
            stejne = false;
    if (stejne) {
        papir->Umisti();
        for (TOddil* o : papir->Oddily())
            for (TSesPrvek* p : o->Prvky())
                p->update();
    } else {
        papir->Sestav();
    }
    NaplnStrom();
    AktualizujPrikazy();
}

// This light refresh runs during drags: it updates positions and the four position edits, but not
// the tree or the commands.
void TFormSestE::ObnovGeometrii() {
    for (TOddil* o : papir->Oddily())
        for (TSesPrvek* p : o->Prvky())
            p->Umisti();
    const auto z = model_.Zamereny();
    if (z)
        if (const TKolbraReportElement* e = model_.Prvek(*z)) {
            edtLeft->setText(QString::number(e->Left));
            edtTop->setText(QString::number(e->Top));
            edtSirka->setText(QString::number(e->Width));
            edtVyska->setText(QString::number(e->Height));
        }
}

void TFormSestE::NaplnStrom() {
    // plnimStrom_ stops StromZvolen from treating the selection made here as the user's choice.
    plnimStrom_ = true;
    tvPrvky->clear();
    const TListOddilu& oddily = model_.Sestava().Oddily();
    const auto z = model_.Zamereny();
    const bool detail = model_.Sestava().IsDetail();
    for (int i = 0; i < oddily.Count(); ++i) {
        const TOddilSestavy& s = oddily[i];
        if (detail && (s.SectionKind == okHlava || s.SectionKind == okPata))
            continue; // a detail has no page header and footer
        QString nazev = TOddilSestavy::NazevOddilu(s.SectionKind);
        if (s.SectionKind >= kPocetPevnychOddilu)
            nazev += QStringLiteral(" %1").arg((s.SectionKind - kPocetPevnychOddilu) / 2 + 1);
        auto* uzel = new QTreeWidgetItem(tvPrvky, {nazev});
        // Section nodes store -1, which StromZvolen ignores. Element items store their section and
        // element index.
        uzel->setData(0, Qt::UserRole, -1);
        for (int j = 0; j < s.ElementCount(); ++j) {
            const TKolbraReportElement& e = s.Element(j);
            // The tree shows an unknown kind without diacritics, as the original did.
            const QString druh =
                e.Kind == pkDetail ? QStringLiteral("Detail")
                : TKolbraReportElement::NazevDruhu(e.Kind) == QStringLiteral("Neznámý")
                    ? QStringLiteral("Neznamy")
                    : TKolbraReportElement::NazevDruhu(e.Kind);
            auto* polozka = new QTreeWidgetItem(uzel, {druh + QStringLiteral(": ") + TextPrvku(e)});
            polozka->setData(0, Qt::UserRole, i);
            polozka->setData(0, Qt::UserRole + 1, j);
            if (z && z->oddil == i && z->prvek == j)
                polozka->setSelected(true);
        }
        // A section node is expanded when the section is visible or has elements.
        uzel->setExpanded(s.Visible || s.ElementCount() > 0);
    }
    plnimStrom_ = false;
}

void TFormSestE::StromZvolen() {
    if (plnimStrom_)
        return;
    const auto vybrane = tvPrvky->selectedItems();
    if (vybrane.isEmpty() || vybrane.first()->data(0, Qt::UserRole).toInt() < 0)
        return;
    // The chosen tree item becomes the model's focus, and the paper scrolls to show its widget
    // when that widget exists.
    model_.Zamer({vybrane.first()->data(0, Qt::UserRole).toInt(),
                  vybrane.first()->data(0, Qt::UserRole + 1).toInt()});
    for (TOddil* o : papir->Oddily())
        for (TSesPrvek* p : o->Prvky())
            p->update();
    if (const auto z = model_.Zamereny())
        if (TOddil* o = papir->Oddil(z->oddil);
            o != nullptr && z->prvek < static_cast<int>(o->Prvky().size()))
            sbPapir->ensureWidgetVisible(o->Prvky()[static_cast<std::size_t>(z->prvek)]);
    AktualizujPrikazy();
}

void TFormSestE::AktualizujPrikazy() {
    const TListVariant& h = model_.Historie();
    // The undo and redo tooltips come from the model's history.
    actZpet->setEnabled(h.LzeZpet());
    actZpet->setToolTip(h.NapovedaZpet());
    actZnovu->setEnabled(h.LzeZnovu());
    actZnovu->setToolTip(h.NapovedaZnovu());
    const bool vybrano = !model_.Cile().empty();
    actSmazat->setEnabled(vybrano);
    actVystrihnout->setEnabled(vybrano);
    actKopirovat->setEnabled(vybrano);
    actVyrovnatVybrane->setEnabled(vybrano);
    const auto zam = model_.Zamereny();
    const TKolbraReportElement* zp = zam ? model_.Prvek(*zam) : nullptr;
    // This follows the same rule that VlastnostiPrvku applies: text kinds always, bar codes and
    // details only when selected alone.
    actVlastnosti->setEnabled(
        zp != nullptr && (zp->IsTextKind() || ((zp->Kind == pkCarovyKod || zp->Kind == pkDetail) &&
                                               !model_.VyberVice())));
    // A detail's lines live in its master's file: there is no other name to save them under.
    actUlozitJako->setEnabled(!model_.JeDetail());
    const QClipboard* schranka = QGuiApplication::clipboard();
    // Paste is offered only when the clipboard text starts with the designer's "KolbraEditor"
    // prefix.
    actVlozit->setEnabled(schranka != nullptr &&
                          schranka->text().startsWith(QStringLiteral("KolbraEditor")));
    // Before any step (a report printing one record) every direction is open.
    const bool zacatek = model_.ZaznamZobrazen() && !model_.LzeKZacatku();
    const bool konec = model_.ZaznamZobrazen() && !model_.LzeKKonci();
    actPrvniZaznam->setEnabled(!zacatek);
    actPredchoziZaznam->setEnabled(!zacatek);
    actDalsiZaznam->setEnabled(!konec);
    actPosledniZaznam->setEnabled(!konec);
    // Preview and print stay disabled while a run is in progress (bezi_).
    actNahled->setEnabled(operace_ != nullptr && !bezi_);
    actTisk->setEnabled(operace_ != nullptr && !bezi_);

    const int funkci = model_.Sestava().Funkce().Count();
    QStringList popisy;
    for (int i = 0; i < funkci; ++i)
        popisy.append(model_.Sestava().Funkce().ListCaption(i));
    // Rebuilt when a function came, went or was renamed; a new one is chosen at once.
    if (cbxFunkce->count() != funkci) {
        // The signal is blocked so the refill does not call back into this method.
        const QSignalBlocker blok(cbxFunkce);
        cbxFunkce->clear();
        cbxFunkce->addItems(popisy);
        // For example, after a third function is added the index becomes 2; with no functions it
        // is -1.
        cbxFunkce->setCurrentIndex(funkci - 1);
    } else {
        for (int i = 0; i < funkci; ++i)
            cbxFunkce->setItemText(i, popisy[i]);
    }
    cbxFunkce->setEnabled(funkci > 0);
    actUpravitFunkci->setEnabled(cbxFunkce->currentIndex() >= 0);
    for (QAbstractButton* b : grNastroje->buttons()) {
        const int kod = b->property("kod").toInt();
        if (kod == kNastrojFunkce)
            b->setEnabled(funkci > 0);
        // The selection buttons follow the model's tool. A button for another tool stays checked
        // only while the model still holds a non-selection tool, so a model back on selection
        // unchecks it.
        b->setChecked(kod == kNastrojVyber ? model_.Nastroj() == kNastrojVyber
                                           : b->isChecked() && model_.Nastroj() != kNastrojVyber);
    }
    actZrusitFunkci->setEnabled(model_.LzeZrusitFunkci(cbxFunkce->currentIndex()));

    const auto z = model_.Zamereny();
    const TKolbraReportElement* e = z ? model_.Prvek(*z) : nullptr;
    // The position edits are enabled only while an element is focused.
    for (QLineEdit* edit : {edtLeft, edtTop, edtSirka, edtVyska})
        edit->setEnabled(e != nullptr);
    edtLeft->setText(e ? QString::number(e->Left) : QString());
    edtTop->setText(e ? QString::number(e->Top) : QString());
    edtSirka->setText(e ? QString::number(e->Width) : QString());
    edtVyska->setText(e ? QString::number(e->Height) : QString());
    pnlVlastnosti->Nacti(e, model_.Sestava());
}

void TFormSestE::PolohaZadana() {
    // Text that is not a number leaves its value as it was.
    const auto cislo = [](QLineEdit* e) -> std::optional<int> {
        bool ok = false;
        const int v = e->text().trimmed().toInt(&ok);
        return ok ? std::optional<int>(v) : std::nullopt;
    };
    // Each edit is parsed on its own. For example, "12", "x", "40" and "" pass 12, no value, 40
    // and no value.
    model_.NastavPolohu(cislo(edtLeft), cislo(edtTop), cislo(edtSirka), cislo(edtVyska));
    Obnov();
}

bool TFormSestE::KlavesaSipky(int key, Qt::KeyboardModifiers mod) {
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    const bool ctrl = mod & Qt::ControlModifier;
    const bool shift = mod & Qt::ShiftModifier;
    // Ctrl moves the element, with Shift passed along to the model; Shift alone resizes. For
    // example, Ctrl+Left calls PosunKlavesou(-1, 0, false). A plain arrow returns false and gets
    // the default handling.
    if (ctrl)
        model_.PosunKlavesou(dx, dy, shift);
    else if (shift)
        model_.ZmenVelikostKlavesou(dx, dy);
    else
        return false;
    Obnov();
    return true;
}

void TFormSestE::Ulozit() {
    model_.Uloz();
    Obnov();
}

void TFormSestE::UlozitJako() {
    model_.UlozJako();
    Obnov();
}

void TFormSestE::Smazat() {
    model_.Smaz();
    Obnov();
}

void TFormSestE::Zpet() {
    model_.Zpet();
    // Undo can change sections as well as elements, so the paper is rebuilt completely; redo below
    // does the same.
    papir->Sestav();
    Obnov();
}

void TFormSestE::Znovu() {
    model_.Znovu();
    papir->Sestav();
    Obnov();
}

void TFormSestE::Vystrihnout() {
    QString text;
    // The clipboard is set only when the model reports a successful cut.
    if (model_.Vystrihni(&text))
        QGuiApplication::clipboard()->setText(text);
    Obnov();
}

void TFormSestE::Kopirovat() {
    const QString text = model_.Kopiruj();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
    // The template is unchanged, so only the commands are refreshed; this enables paste.
    AktualizujPrikazy();
}

void TFormSestE::Vlozit() {
    // The clipboard text goes to the model's store. The insert itself happens on a later click in
    // a section, in paste mode (see TOddil::Stisk).
    model_.NastavUschovu(QGuiApplication::clipboard()->text());
    AktualizujPrikazy();
}

void TFormSestE::Nahled() {
    if (operace_ == nullptr || bezi_)
        return;
    // bezi_ blocks a second run and disables preview and print until this one returns.
    bezi_ = true;
    AktualizujPrikazy();
    TUmisteni u;
    // The preview opens at the designer's zoom in percent; for example, index 6 gives 100.
    u.zoom = static_cast<int>(std::lround(Zvetseni() * 100));
    u.zNavrhare = true;
    const TSestError vysledek =
        model_.SpustNaAktualniPredloze([&] { return operace_->Preview(u); });
    bezi_ = false;
    papir->Sestav();
    Obnov();
    // "Zavřít náhled" ends the designing too; "Oprava předlohy..." comes back here. A run that
    // failed showed no preview and leaves the designer open.
    if (vysledek == TSestError::seOK && operace_->VysledekNahledu() == 1)
        Konec();
}

void TFormSestE::Tisk() {
    if (operace_ == nullptr || bezi_)
        return;
    bezi_ = true;
    AktualizujPrikazy();
    model_.SpustNaAktualniPredloze([&] { return operace_->PrintDefault(); });
    bezi_ = false;
    papir->Sestav();
    Obnov();
}

void TFormSestE::VyrovnatVse() {
    model_.VyrovnejVse();
    Obnov();
}

void TFormSestE::VyrovnatVybrane() {
    model_.VyrovnejVybrane();
    Obnov();
}

void TFormSestE::PridatFunkci() {
    // The new function's index equals the current count. It is chosen after Obnov has refilled the
    // list.
    const int index = model_.Sestava().Funkce().Count();
    TDlgFunkce dlg(model_.NovaFunkce(), index, model_.Sestava(), this);
    if (!SpustOkno(dlg))
        return;
    model_.PridejFunkci(dlg.Funkce());
    Obnov();
    cbxFunkce->setCurrentIndex(index);
}

void TFormSestE::UpravitFunkci(int index) {
    const TRadekFunkce* f = model_.Sestava().Funkce().Get(index);
    if (f == nullptr)
        return;
    TDlgFunkce dlg(*f, index, model_.Sestava(), this);
    const bool ok = SpustOkno(dlg);
    // OpravFunkci is also called when the dialog is cancelled, with no value.
    model_.OpravFunkci(index, ok ? std::optional<TRadekFunkce>(dlg.Funkce()) : std::nullopt);
    // Function elements show the name.
    papir->Sestav();
    Obnov();
}

void TFormSestE::ZrusitFunkci() {
    model_.ZrusFunkci(cbxFunkce->currentIndex());
    papir->Sestav();
    Obnov();
}

bool TFormSestE::Zavrit() {
    // Once closing has been allowed, later calls pass without asking the model again.
    if (zavira_)
        return true;
    if (!model_.MuzeZavrit())
        return false;
    zavira_ = true;
    return true;
}

void TFormSestE::Konec() {
    if (Zavrit())
        QDialog::reject();
}

bool TFormSestE::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == tvPrvky && udalost->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(udalost);
        // Only with Ctrl or Shift; plain arrows keep moving through the tree.
        if ((k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
            KlavesaSipky(k->key(), k->modifiers()))
            return true;
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TFormSestE::reject() {
    // Escape and any other reject go through Konec, so the model can refuse to close.
    Konec();
}

void TFormSestE::closeEvent(QCloseEvent* e) {
    // Closing the window is refused when the model refuses.
    if (Zavrit())
        e->accept();
    else
        e->ignore();
}

} // namespace arvelo::report
