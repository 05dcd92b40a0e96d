#include "TileQImage.h"

#include "ImageTile.h"

#include <algorithm>

QImage TileImage(const Tile &tile)
{
    return SpriteImage(SpriteBytes{{tile}}, 1);
}

QImage SpriteImage(const SpriteBytes &sprite, int tiles)
{
    QImage image(SpriteSide, SpriteSide * tiles, QImage::Format_Grayscale8);
    for (int tile = 0; tile < tiles; ++tile) {
        const auto levels = TileImageLevels(sprite.Tiles[static_cast<std::size_t>(tile)]);
        for (int row = 0; row < SpriteSide; ++row)
            std::copy_n(levels.begin() + row * SpriteSide, SpriteSide,
                        image.scanLine(tile * SpriteSide + row));
    }
    return image;
}

QByteArray TilePng(const Tile &tile)
{
    return SpritePngBytes(SpriteBytes{{tile}}, 1);
}

QByteArray SpritePngBytes(const SpriteBytes &sprite, int tiles)
{
    return QByteArray::fromStdString(SpritePng(sprite, tiles));
}
