/*
 * Draws a column gauge as a flat-shaded 3D prism 30 pixels wide at the widget's left edge, with
 * the percentage optionally written beside the fill level. NaplneniRarBar turns min, max, progress
 * and control height into the usable height, the filled pixels and the percentage. The setters
 * store a value and schedule a repaint. Obraz paints the whole picture into an image in layers:
 * the prism, then either greyed faces or the filled part with its level surface, then the outline
 * again, then the text. paintEvent copies that image to the screen.
 */
#include "ui/rar_bar.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace arvelo::ui {

namespace {
constexpr int kSirka = 30;    // column width
constexpr int kPolovina = 15; // its centre line
constexpr int kHrot = 5;      // half the rhombus height
constexpr int kNahore = 5;    // the column starts this far below the top
constexpr int kTextX = 33;    // the percentage's left edge
} // namespace

// Example: height 180 gives vyska 160. With min 0, max 100 and progress 50, krok is 100/160 =
// 0.625, f is round(50 / 0.625) = 80, and procent is round(80 / 1.6) = 50. A progress of 150 gives
// f = 240, which is clamped to 160, or 100 %.
TRarBarNaplneni NaplneniRarBar(int min, int max, int progress, int vyskaOvladace) {
    TRarBarNaplneni n;
    n.vyska = vyskaOvladace - 20;
    // Equal min and max would make krok zero and the division below meaningless. Controls under 20
    // pixels get vyska 0. In both cases plnych and procent stay 0.
    if (max == min || n.vyska <= 0) {
        n.vyska = std::max(0, n.vyska);
        return n;
    }
    const double krok = (double(max) - double(min)) / double(n.vyska);
    const double f = std::round((double(progress) - double(min)) / krok);
    n.plnych = int(std::clamp(f, 0.0, double(n.vyska)));
    // The percentage comes from the rounded pixel count, not from progress, so the text matches
    // the drawn level. Example: vyska 160 and progress 33 give plnych round(52.8) = 53 and procent
    // round(33.125) = 33.
    n.procent = int(std::round(double(n.plnych) / (double(n.vyska) / 100.0)));
    return n;
}

TRarBar::TRarBar(QWidget* parent) : QWidget(parent) {
    // Font is a bold copy of the widget font taken at construction; changing the widget font later
    // does not affect it.
    Font = font();
    Font.setBold(true);
    resize(60, 180);
}

void TRarBar::SetMin(int v) {
    m_min = v;
    update();
}

void TRarBar::SetMax(int v) {
    m_max = v;
    update();
}

void TRarBar::SetProgress(int v) {
    m_progress = v;
    update();
}

void TRarBar::SetShowPercentage(bool v) {
    m_showPercentage = v;
    update();
}

// One colour serves the base frame, base, level frame and level; only the two filled side faces
// get their own colours.
void TRarBar::NastavitBarvyNaplne(const QColor& naplne, const QColor& strana1,
                                  const QColor& strana2) {
    BottomFrameColor = BottomColor = FilledFrameColor = FilledColor = naplne;
    FilledSideColor1 = strana1;
    FilledSideColor2 = strana2;
    update();
}

TRarBarNaplneni TRarBar::Naplneni() const {
    return NaplneniRarBar(m_min, m_max, m_progress, height());
}

QImage TRarBar::Obraz() const {
    QImage obraz(size(), QImage::Format_RGB32);
    // The background fill makes the pixels outside the prism match the widget. The RGB32 image has
    // no transparency.
    obraz.fill(palette().color(backgroundRole()));
    const TRarBarNaplneni n = Naplneni();
    const int h = n.vyska;
    const int f = n.plnych;
    // The rhombus of the top face lies on the line y = horni, the bottom one on y = dolni.
    const int horni = kNahore + kHrot;
    // Example: height 180 gives horni 10 and dolni 170. The bottom rhombus's lowest point is at
    // 175, still inside the control.
    const int dolni = horni + h;
    const auto kosoctverec = [](int stred) {
        // A rhombus 30 wide and 2 * kHrot tall, centred vertically on stred.
        return QPolygon({QPoint(0, stred), QPoint(kPolovina, stred - kHrot), QPoint(kSirka, stred),
                         QPoint(kPolovina, stred + kHrot)});
    };
    // The front faces between two levels of the column.
    const auto levaStena = [](int odshora, int dolu) {
        // Runs from the left edge to the centre line; its top and bottom edges drop by kHrot
        // toward the centre to follow the rhombus edges. pravaStena mirrors it on the right.
        return QPolygon({QPoint(0, odshora), QPoint(kPolovina, odshora + kHrot),
                         QPoint(kPolovina, dolu + kHrot), QPoint(0, dolu)});
    };
    const auto pravaStena = [](int odshora, int dolu) {
        return QPolygon({QPoint(kPolovina, odshora + kHrot), QPoint(kSirka, odshora),
                         QPoint(kSirka, dolu), QPoint(kPolovina, dolu + kHrot)});
    };
    // The outline is redrawn after each fill layer so the fills never cover the edges.
    const auto obrys = [&](QPainter& p) {
        p.setPen(QPen(LineColor, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(kosoctverec(horni));
        p.drawLine(0, horni, 0, dolni);
        p.drawLine(kSirka, horni, kSirka, dolni);
        p.drawPolyline(
            QPolygon({QPoint(0, dolni), QPoint(kPolovina, dolni + kHrot), QPoint(kSirka, dolni)}));
    };

    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing, false);
    // With no usable height no prism is drawn; only the percentage may appear.
    if (h > 0) {
        // The prism: top face and the two side faces.
        p.setPen(Qt::NoPen);
        p.setBrush(SideColor1);
        p.drawPolygon(levaStena(horni, dolni));
        p.setBrush(SideColor2);
        p.drawPolygon(pravaStena(horni, dolni));
        p.setPen(QPen(LineColor, 1));
        p.setBrush(TopColor);
        p.drawPolygon(kosoctverec(horni));
        obrys(p);

        // Below one filled pixel the faces are repainted in the empty colours over the base prism.
        if (f < 1) {
            // Empty: the faces greyed, the bottom edges in the frame colours.
            p.setPen(Qt::NoPen);
            p.setBrush(EmptyColor1);
            p.drawPolygon(levaStena(horni, dolni));
            p.setBrush(EmptyColor2);
            p.drawPolygon(pravaStena(horni, dolni));
            obrys(p);
            p.setPen(QPen(EmptyFrameColor1, 1));
            p.drawLine(0, dolni, kPolovina, dolni + kHrot);
            p.setPen(QPen(EmptyFrameColor2, 1));
            p.drawLine(kPolovina, dolni + kHrot, kSirka, dolni);
        } else {
            // The liquid's surface line. When f equals h it lies on horni, level with the top
            // face.
            const int hladina = dolni - f;
            // The base under the liquid, then the filled faces and the level on top.
            p.setPen(QPen(BottomFrameColor, 1));
            p.setBrush(BottomColor);
            p.drawPolygon(kosoctverec(dolni));
            p.setPen(Qt::NoPen);
            p.setBrush(FilledSideColor1);
            p.drawPolygon(levaStena(hladina, dolni));
            p.setBrush(FilledSideColor2);
            p.drawPolygon(pravaStena(hladina, dolni));
            p.setPen(QPen(FilledFrameColor, 1));
            p.setBrush(FilledColor);
            p.drawPolygon(kosoctverec(hladina));
            obrys(p);
            // The two lower edges are redrawn in the base frame colour after the grey outline has
            // covered them.
            p.setPen(QPen(BottomFrameColor, 1));
            p.drawLine(0, dolni, kPolovina, dolni + kHrot);
            p.drawLine(kPolovina, dolni + kHrot, kSirka, dolni);
        }
    }
    if (m_showPercentage) {
        p.setFont(Font);
        p.setPen(FontColor);
        const QString text = QString::number(n.procent) + QStringLiteral(" %");
        // The text sits with its bottom on the level line, so it rises with the fill. TextDontClip
        // lets it extend past the rectangle, whose width is kept at 0 or more.
        const int hladina = dolni - f;
        const QFontMetrics m(Font);
        p.drawText(QRect(kTextX, hladina - m.height(), std::max(0, width() - kTextX), m.height()),
                   Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, text);
    }
    return obraz;
}

void TRarBar::paintEvent(QPaintEvent*) {
    // Drawn whole off screen, then copied in one step: the column never flickers.
    QPainter p(this);
    p.drawImage(0, 0, Obraz());
}

} // namespace arvelo::ui
