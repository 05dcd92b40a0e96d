// Why a text, an image or a file could not be read, as a value: what went
// wrong and what it is about. The words a user reads are made from it in one
// place (RefusalText), so that they can be translated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct Refusal {
    enum class Code : std::uint8_t {
        NoText,               // nothing but blanks
        TextTooLong,          // over MostPastedText
        NotANumber,           // Word
        NotOctal,             // Word: a leading 0 inside braces
        TooBig,               // Word: past a byte
        NotGraphicsRow,       // Word: a digit past the palette
        RowWidth,             // a graphics row of Count pixels
        RowCount,             // Count graphics rows
        TileBytes,            // Count bytes where a tile was asked for
        TileOrPlaneBytes,     // Count bytes, neither a tile nor a plane
        MixesRowsAndBytes,    //
        WordsNotBytes,        // Word: a directive of 16-bit words
        ImageTooLarge,        // Width x Height past ImageSideLimit
        ImageNotTileSize,     // Width x Height, no enlargement of a tile
        ImageBlocks,          // Width x Height in blocks of Count x Count, not each one colour
        ImageColours,         // Count colours
        ImageFileTooLarge,    // over ImageByteLimit
        NotPng,               //
        DamagedPng,           // does not decode, or lacks pixels
        FileUnreadable,       //
        FileGone,             // a dropped file no longer there
        NotPlainFile,         // a dropped file swapped for a FIFO, a device, ...
        NoAnswer,             // the clipboard's owner did not answer in time
        GlyphBytes,           // Count bytes where a one-bit tile was asked for
        TallGlyphBytes,       // Count bytes, neither an 8 x 16 glyph nor one tile of it
        TallTileBytes,        // Count bytes, neither an 8 x 16 sprite nor one tile
        TallTileOrPlaneBytes, // Count bytes, neither an 8 x 16 sprite, a tile nor a plane
        TallRowCount,         // Count graphics rows, neither an 8 x 16 sprite nor a tile
        ImageNotSpriteSize,   // Width x Height, no enlargement of a tile or of an 8 x 16 sprite
        TileFileLength,       // Count bytes of raw tiles, not a whole number of Width-byte tiles
        NoSuchTile,           // tile Word asked for of Count
        DataInFile,           // Word: the file an incbin line takes its bytes from
        LossyImage,           // a JPEG, whose colours are not exact
        NotAnImage,           // bytes that are neither text nor an image read here
        DamagedImage,         // a BMP or GIF image that does not decode, or lacks pixels
        TextTileLength,       // Count bytes of a text of tiles, not whole Width-byte tiles
        UnpairedTiles,        // Count tiles, an odd number, where 8 x 16 sprites take two each
        GreyInGlyph,          // Word: a graphics row with a grey one bit per pixel has not
        PaletteFileTooLarge,  // a palette file over PaletteFileByteLimit
        PaletteHeader,        // a JASC palette's header, damaged at line Count
        PaletteNotRgb,        // Word: line Count, not three numbers 0 to 255
        PaletteNotHex,        // Word: line Count, not a hex colour
        PaletteColours,       // Count colours in a palette file, fewer than the four greys
        PaletteCountMismatch, // a JASC palette that says Width colours and holds Count
        DroppedFolder,        // a folder dragged onto the window
        DroppedFiles,         // Count files dragged at once
        NotAFileRead,         // a drag of no local file, or of a type not read here
        FourPlanes,           // Count bytes in rows of four planes' bytes each: a 4-bit tile
        OffsetPastEnd,        // offset Word, past the end of Count bytes
        RangeShort,           // Count bytes from offset Word, fewer than Height tiles of Width
    };

    Code What;
    std::string Word{}; // as it was written
    std::size_t Count = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const Refusal &) const = default;
};
