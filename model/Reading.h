// How something that came in was read: the status bar says it after a paste.
#pragma once

enum class Reading {
    OnePlane,        // 8 bytes
    PlanarTile,      // 16 bytes: light plane, then dark plane
    InterleavedTile, // 16 bytes: light and dark byte of each row
    PixelRows,       // 8 graphics rows of 8 grey digits
    Image,           // an image's pixels
    // Only for the kinds of tile that read them:
    Glyph,             // 8 bytes of one bit per pixel, both planes alike
    TallGlyph,         // 16 bytes of one bit per pixel: an 8 x 16 glyph
    PlanarSprite,      // 32 bytes: each tile's light plane, then its dark plane
    InterleavedSprite, // 32 bytes: each tile's light and dark byte of each row
    SpritePixelRows,   // 16 graphics rows: an 8 x 16 sprite
    SpriteImage,       // an 8 x 16 image's pixels
};

// The same reading of a whole 8 x 16 sprite, for tiles read two at a time.
constexpr Reading TwoTileReading(Reading one)
{
    switch (one) {
    case Reading::Glyph:
        return Reading::TallGlyph;
    case Reading::PlanarTile:
        return Reading::PlanarSprite;
    case Reading::InterleavedTile:
        return Reading::InterleavedSprite;
    case Reading::PixelRows:
        return Reading::SpritePixelRows;
    case Reading::Image:
        return Reading::SpriteImage;
    default:
        return one;
    }
}
