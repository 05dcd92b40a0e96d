// Checks the pictures rendered from the SVG, which the theme installs and the
// program embeds, and the icons the program makes of them: see-through
// corners for launchers, the window and the Back button, navy corners for the
// About window, and sharp pictures at scales 1.5 and 2.
#include "Artwork.h"
#include "Palette.h"
#include "Sp8About.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

const QRgb Navy = qRgb(0x00, 0x00, 0x80);

QImage Rendered(int size)
{
    const QString path = QStringLiteral(TILVARN_ICON_PNG_DIR "/tilvarn-%1.png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QList<int> InstalledSizes()
{
    QList<int> sizes;
    for (const QString &s : QStringLiteral(TILVARN_ICON_SIZES).split(u','))
        sizes.append(s.toInt());
    return sizes;
}

QSet<QRgb> Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// Outside the frame's cut corners: at most 2 of 32 units from two edges.
bool InCorner(int x, int y, int size)
{
    const int band = (2 * size + 31) / 32;
    auto edge = [&](int v) { return v < band || v >= size - band; };
    return edge(x) && edge(y);
}

class ThemeIcon : public testing::TestWithParam<int>
{
};

TEST_P(ThemeIcon, CornersAloneSeeThroughWithoutHalo)
{
    const int size = GetParam();
    const QImage icon = Rendered(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // The cut corners are 2 of 32 units deep; at 16 px that is one pixel,
    // which the frame rounds over.
    if (2 * size > 32) {
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            if (InCorner(x, y, size))
                ASSERT_TRUE(alpha == 0 || alpha == 255) << "blended corner at " << x << "," << y;
            else
                ASSERT_EQ(alpha, 255) << "see-through at " << x << "," << y;
        }
    }
}

TEST_P(ThemeIcon, FlatColoursOfThe32PxPicture)
{
    // Smoothed edges would blend neighbours into in-between shades.
    const int size = GetParam();
    const QImage icon = Rendered(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    const QSet<QRgb> drawn = Colours(Rendered(32));
    for (const QRgb c : Colours(icon))
        if (qAlpha(c) != 0) {
            EXPECT_TRUE(drawn.contains(c))
                << "shade " << std::hex << c << " at " << std::dec << size;
        }
    EXPECT_FALSE(Colours(icon).contains(Navy));
}

INSTANTIATE_TEST_SUITE_P(EverySize, ThemeIcon, testing::ValuesIn(InstalledSizes()),
                         [](const auto &info) { return std::to_string(info.param) + "px"; });

TEST(Artwork32, SpriteIsWholeCellsInTheFourGreys)
{
    constexpr int Cell = 3;
    constexpr int SpriteOrigin = 4; // (32 - 8 * 3) / 2
    const QImage icon = Rendered(32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> greys;
    for (const PaletteEntry &entry : Palette)
        greys.insert(
            qRgb(entry.Color & 0xFF, (entry.Color >> 8) & 0xFF, (entry.Color >> 16) & 0xFF));

    QSet<QRgb> used;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const int left = SpriteOrigin + col * Cell;
            const int top = SpriteOrigin + row * Cell;
            const QRgb cell = icon.pixel(left, top);
            EXPECT_TRUE(greys.contains(cell)) << "cell " << col << "," << row;
            for (int dy = 0; dy < Cell; ++dy)
                for (int dx = 0; dx < Cell; ++dx)
                    EXPECT_EQ(icon.pixel(left + dx, top + dy), cell)
                        << "cell " << col << "," << row << " is not one flat colour";
            used.insert(cell);
        }
    }
    EXPECT_EQ(used, greys) << "the motif should show all four greys";
    EXPECT_LE(Colours(icon).size(), 12);
}

// The icons the program shows, at a 32 x 32 logical size on screens of
// scale 1, 1.5 and 2: each must be the picture rendered for that many device
// pixels, not a smaller one scaled up.
struct Shown {
    const char *name;
    QIcon (*icon)(const TAboutForm &);
    bool navyCorners;
};

const Shown ShownIcons[] = {
    {"WindowIcon", [](const TAboutForm &) { return ArtworkIcon(); }, false},
    {"BackButton",
     [](const TAboutForm &about) {
         return about.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->icon();
     },
     false},
    {"AboutWindowIcon", [](const TAboutForm &about) { return about.windowIcon(); }, true},
};

void PrintTo(const Shown &shown, std::ostream *os)
{
    *os << shown.name;
}

class ShownIcon : public testing::TestWithParam<std::tuple<Shown, double>>
{
};

TEST_P(ShownIcon, IsThePictureRenderedForTheScale)
{
    const auto &[shown, scale] = GetParam();
    const TAboutForm about;
    const QPixmap pixmap = shown.icon(about).pixmap(QSize(32, 32), scale);
    const int size = qRound(32 * scale);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(size, size)) << "no picture for scale " << scale;

    const QImage drawn = Rendered(size);
    ASSERT_EQ(drawn.size(), image.size());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb want =
                shown.navyCorners && qAlpha(drawn.pixel(x, y)) == 0 ? Navy : drawn.pixel(x, y);
            ASSERT_EQ(image.pixel(x, y), want) << x << "," << y << " at scale " << scale;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ShownIcon,
                         testing::Combine(testing::ValuesIn(ShownIcons),
                                          testing::Values(1.0, 1.5, 2.0)),
                         [](const auto &info) {
                             const double scale = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_x" +
                                    std::to_string(int(scale * 10));
                         });

} // namespace

int main(int argc, char *argv[])
{
    // Pixmaps and widgets need an application, but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
