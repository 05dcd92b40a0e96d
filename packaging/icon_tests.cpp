// Checks the rendered 32 px icon that the program embeds: the program keys
// transparency on the bottom-left pixel, so navy must mark the corners only,
// and the sprite inside must be made of whole cells in the four greys.
#include "Palette.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

const QRgb Navy = qRgb(0x00, 0x00, 0x80);
constexpr int Size = 32;
constexpr int Cell = 3;
constexpr int SpriteOrigin = 4; // (32 - 8 * 3) / 2

QImage Icon()
{
    QImage image(QStringLiteral(TILVARN_ICON_PNG32));
    return image.convertToFormat(QImage::Format_ARGB32);
}

QRgb ScreenColor(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool InCorner(int x, int y)
{
    auto edge = [](int v) { return v <= 1 || v >= Size - 2; };
    return edge(x) && edge(y);
}

TEST(Icon, IsOpaque32By32)
{
    const QImage icon = Icon();
    ASSERT_EQ(icon.size(), QSize(Size, Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            ASSERT_EQ(qAlpha(icon.pixel(x, y)), 255) << x << "," << y;
}

TEST(Icon, NavyMarksTheCornersAndNothingElse)
{
    const QImage icon = Icon();
    ASSERT_EQ(icon.size(), QSize(Size, Size));
    EXPECT_EQ(icon.pixel(0, Size - 1), Navy) << "bottom-left pixel";
    for (const QPoint corner : {QPoint(0, 0), QPoint(Size - 1, 0), QPoint(Size - 1, Size - 1)})
        EXPECT_EQ(icon.pixel(corner), Navy) << corner.x() << "," << corner.y();
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            if (icon.pixel(x, y) == Navy) {
                EXPECT_TRUE(InCorner(x, y)) << "navy at " << x << "," << y;
            }
}

TEST(Icon, SpriteIsWholeCellsInTheFourGreys)
{
    const QImage icon = Icon();
    ASSERT_EQ(icon.size(), QSize(Size, Size));
    QSet<QRgb> greys;
    for (const PaletteEntry &entry : Palette)
        greys.insert(ScreenColor(entry.Color));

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
}

TEST(Icon, UsesFewFlatColours)
{
    // Smoothed edges would blend neighbours into dozens of in-between shades.
    const QImage icon = Icon();
    ASSERT_EQ(icon.size(), QSize(Size, Size));
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 12);
}

} // namespace
