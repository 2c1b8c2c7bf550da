#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

namespace arvelo::ui {

// What the 3D column gauge draws for a value: the filled height in pixels and
// the percentage written beside it.
struct TRarBarNaplneni {
    int vyska = 0;  // usable height h of the column
    int plnych = 0; // filled height f, 0 ... h
    int procent = 0;
};

// The column of a gauge of the given control height (usable height = height
// - 20): f = (progress - min) / ((max - min) / h), rounded and held within
// 0 ... h; nothing filled when max equals min or there is no height.
TRarBarNaplneni NaplneniRarBar(int min, int max, int progress, int vyskaOvladace);

// "TRarBar": a 3D column gauge of its own drawing. The column is a prism 30
// pixels wide at the control's left edge; its fill level follows Progress
// between Min and Max, and the percentage may be written right of it.
class TRarBar final : public QWidget {
    Q_OBJECT
public:
    explicit TRarBar(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Progress() const { return m_progress; }
    bool ShowPercentage() const { return m_showPercentage; }
    // Setting any of these redraws the gauge.
    void SetMin(int v);
    void SetMax(int v);
    void SetProgress(int v);
    void SetShowPercentage(bool v);

    QFont Font;
    QColor FontColor{128, 0, 128};
    QColor LineColor{242, 242, 242};
    QColor TopColor{224, 224, 224};
    QColor SideColor1{240, 240, 240};
    QColor SideColor2{224, 224, 224};
    QColor EmptyFrameColor1{242, 242, 242};
    QColor EmptyFrameColor2{214, 214, 214};
    QColor EmptyColor1{240, 240, 240};
    QColor EmptyColor2{214, 214, 214};
    // The fill colours default to those of the profit gauge; every gauge of
    // the program sets its own.
    QColor BottomFrameColor{124, 117, 172};
    QColor BottomColor{124, 117, 172};
    QColor FilledFrameColor{124, 117, 172};
    QColor FilledColor{124, 117, 172};
    QColor FilledSideColor1{123, 130, 204};
    QColor FilledSideColor2{70, 79, 185};

    // The fill colours of one kind of gauge at once: the frame and level colour,
    // and the two filled faces.
    void NastavitBarvyNaplne(const QColor& naplne, const QColor& strana1, const QColor& strana2);

    TRarBarNaplneni Naplneni() const;
    // The picture of the gauge at its present size, as it is copied to the screen.
    QImage Obraz() const;

    QSize sizeHint() const override { return {60, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_progress = 0;
    bool m_showPercentage = true;
};

} // namespace arvelo::ui
