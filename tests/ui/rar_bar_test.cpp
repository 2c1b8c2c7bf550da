/*
 * Checks the bar widget from both ends. First the pure fill calculation is checked against a table
 * of ranges, progress values and heights. Then the widget's defaults are checked, and its rendered
 * image is sampled at fixed pixels. The percentage label's position is found by scanning for any
 * pixel that differs from the background. When the ARVELO_SCREENSHOTS variable names a directory,
 * sample images are also saved there.
 */
#include "support/test_application.h"
#include "ui/rar_bar.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace arvelo;

namespace {

// The pointer is never read; referencing the shared test application ties these widget tests to
// it, and [[maybe_unused]] only silences the warning.
[[maybe_unused]] const auto* const kApp = test::kTestApplication<QApplication>;

TEST(RarBar, FilledHeightAndPercentage) {
    // Inputs first, then the expected vyska, plnych and procent; the usable height runs 20 pixels
    // below the widget height, so 180 gives 160.
    struct Case {
        const char* name;
        int min, max, progress, height;
        int h, f, percent;
    };
    const Case cases[] = {
        {"empty", 0, 100, 0, 180, 160, 0, 0},
        {"a quarter", 0, 100, 25, 180, 160, 40, 25},
        {"full", 0, 100, 100, 180, 160, 160, 100},
        {"above Max is held at the top", 0, 100, 150, 180, 160, 160, 100},
        {"below Min is held at the bottom", 0, 100, -10, 180, 160, 0, 0},
        {"Max equal to Min draws nothing", 50, 50, 50, 180, 160, 0, 0},
        {"no height", 0, 100, 50, 0, 0, 0, 0},
        {"no usable height", 0, 100, 50, 20, 0, 0, 0},
        {"a range not from 0", 50, 150, 100, 180, 160, 80, 50},
        {"a reversed range", 100, 0, 25, 180, 160, 120, 75},
        // 33 pixels: 20 % is 6.6 pixels, rounded to 7, shown as 21 %.
        {"the percentage follows the pixels", 0, 100, 20, 53, 33, 7, 21},
    };
    for (const Case& c : cases) {
        // Worked cases: a quarter of 160 is 40; range 50..150 at 100 is half, 80; the reversed
        // range 100..0 at 25 counts down to 75 %, so 120 pixels.
        const ui::TRarBarNaplneni n = ui::NaplneniRarBar(c.min, c.max, c.progress, c.height);
        EXPECT_EQ(n.vyska, c.h) << c.name;
        EXPECT_EQ(n.plnych, c.f) << c.name;
        EXPECT_EQ(n.procent, c.percent) << c.name;
    }
}

TEST(RarBar, DefaultsAndRedrawOnChange) {
    ui::TRarBar bar;
    // The default 60 by 180 size gives the usable height 160 from the table above.
    EXPECT_EQ(bar.size(), QSize(60, 180));
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Progress(), 0);
    EXPECT_TRUE(bar.ShowPercentage());
    EXPECT_TRUE(bar.Font.bold());
    EXPECT_EQ(bar.FontColor, QColor(128, 0, 128));
    bar.SetProgress(25);
    // 25 % of the default 160-pixel column matches the "a quarter" row, 40 filled pixels.
    EXPECT_EQ(bar.Naplneni().plnych, 40);
}

// Pixels of the picture: the faces below the level are filled, above it the
// sides keep their colours, an empty gauge is greyed.
TEST(RarBar, DrawsThePrismAndItsFill) {
    ui::TRarBar bar;
    bar.SetShowPercentage(false);
    bar.NastavitBarvyNaplne({172, 117, 118}, {204, 123, 125}, {185, 70, 73});
    // Height 180: the column runs from y 10 (top rhombus centre) to y 170,
    // a quarter fills it up to y 130. The left face at x 5 lies 1-2 pixels
    // below those lines, the right face at x 25 the same.
    bar.SetProgress(25);
    QImage img = bar.Obraz();
    EXPECT_EQ(img.pixelColor(5, 150), bar.FilledSideColor1);
    EXPECT_EQ(img.pixelColor(25, 150), bar.FilledSideColor2);
    EXPECT_EQ(img.pixelColor(5, 100), bar.SideColor1);
    EXPECT_EQ(img.pixelColor(25, 100), bar.SideColor2);
    EXPECT_EQ(img.pixelColor(15, 130), bar.FilledColor); // the level's rhombus
    EXPECT_EQ(img.pixelColor(15, 10), bar.TopColor);
    // With the percentage off, a point right of the column must show only the palette background.
    EXPECT_EQ(img.pixelColor(45, 100), bar.palette().color(bar.backgroundRole()));

    bar.SetProgress(100);
    img = bar.Obraz();
    EXPECT_EQ(img.pixelColor(5, 40), bar.FilledSideColor1);
    EXPECT_EQ(img.pixelColor(15, 10), bar.FilledColor); // the level reaches the top

    // A zero progress and a range with Max equal to Min must both draw the greyed empty colours,
    // and the top face keeps its colour.
    for (const auto& [min, max, progress] : {std::tuple{0, 100, 0}, std::tuple{7, 7, 7}}) {
        bar.SetMin(min);
        bar.SetMax(max);
        bar.SetProgress(progress);
        img = bar.Obraz();
        EXPECT_EQ(img.pixelColor(5, 150), bar.EmptyColor1) << min << max;
        EXPECT_EQ(img.pixelColor(25, 150), bar.EmptyColor2) << min << max;
        EXPECT_EQ(img.pixelColor(15, 10), bar.TopColor) << min << max;
    }
}

TEST(RarBar, PercentageIsWrittenRightOfTheColumnAtTheLevel) {
    ui::TRarBar bar;
    bar.SetProgress(25);
    const QColor pozadi = bar.palette().color(bar.backgroundRole());
    // Reports whether any pixel in rows odY up to doY (clamped to the image) from x 33 rightwards
    // differs from the background; x 33 keeps the column itself out of the scan.
    const auto textVPasu = [&](const QImage& img, int odY, int doY) {
        for (int y = std::max(0, odY); y < std::min(img.height(), doY); ++y) {
            for (int x = 33; x < img.width(); ++x) {
                if (img.pixelColor(x, y) != pozadi) {
                    return true;
                }
            }
        }
        return false;
    };
    const QImage s = bar.Obraz();
    // The text's bottom is at the level (y 130): ink just above it, none below.
    EXPECT_TRUE(textVPasu(s, 110, 131));
    // Rows 131 to 133 are left unchecked between the two bands.
    EXPECT_FALSE(textVPasu(s, 134, 180));
    bar.SetShowPercentage(false);
    EXPECT_FALSE(textVPasu(bar.Obraz(), 0, 180));

    // Saved images are scaled four times, from 60 by 180 to 240 by 720, so they are easier to
    // inspect.
    const QByteArray dir = qgetenv("ARVELO_SCREENSHOTS");
    if (!dir.isEmpty()) {
        bar.SetShowPercentage(true);
        const std::tuple<int, int, int, const char*> obrazky[] = {
            {0, 100, 0, "rarbar_0.png"},
            {0, 100, 25, "rarbar_25.png"},
            {0, 100, 100, "rarbar_100.png"},
            {50, 50, 50, "rarbar_min_max.png"}};
        for (const auto& [min, max, progress, jmeno] : obrazky) {
            bar.SetMin(min);
            bar.SetMax(max);
            bar.SetProgress(progress);
            bar.Obraz().scaled(240, 720).save(QString::fromLocal8Bit(dir) + u'/' +
                                              QString::fromLatin1(jmeno));
        }
    }
}

} // namespace
