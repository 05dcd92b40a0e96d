#include "RefusalText.h"

#include "Formats.h"
#include "ImageTile.h"
#include "PaletteFile.h"
#include "PasteText.h"

#include "Words.h"

#include <algorithm>

namespace
{

std::string Number(std::size_t n)
{
    return std::to_string(n);
}

std::string Quoted(const std::string &word)
{
    return QuotedWord(word);
}

// A file's name is shown whole: cut short, it would not say where to look.
std::string QuotedName(const std::string &name)
{
    return '"' + EscapedText(name) + '"';
}

std::string Dimensions(int width, int height)
{
    return Fill(_("%1 \u00D7 %2"), {std::to_string(width), std::to_string(height)});
}

// "no bytes", "1 byte", "7 bytes".
std::string Bytes(std::size_t n)
{
    return n == 0 ? _("no bytes") : Fill(P_("%1 byte", "%1 bytes", n), {Number(n)});
}

std::string GraphicsRows(std::size_t n)
{
    return n == 0 ? _("no graphics rows")
                  : Fill(P_("%1 graphics row", "%1 graphics rows", n), {Number(n)});
}

std::string Colours(std::size_t n)
{
    return n == 0 ? _("no colours") : Fill(P_("%1 colour", "%1 colours", n), {Number(n)});
}

std::string Cause(const Refusal &r)
{
    using enum Refusal::Code;
    constexpr std::size_t TileSize = 2 * SpriteSide;
    const std::string tile = Number(TileSize), side = Number(SpriteSide);
    switch (r.What) {
    case NoText:
        return _("the clipboard holds no text");
    case TextTooLong:
        return Fill(_("the text is over %1 KB, too long for a sprite"),
                    {Number(MostPastedText / 1024)});
    case NotANumber:
        return Fill(_("%1 is not a number"), {Quoted(r.Word)});
    case NotOctal:
        return Fill(_("%1 is not a number: in C a leading 0 means octal"), {Quoted(r.Word)});
    case TooBig:
        return Fill(_("%1 does not fit in a byte"), {Quoted(r.Word)});
    case NotGraphicsRow:
        return Fill(_("%1 is not a graphics row (digits 0 to %2)"),
                    {Quoted(r.Word), Number(PaletteSize - 1)});
    case GreyInGlyph:
        return Fill(_("%1 holds a grey; one bit per pixel has only the digits %2 and %3"),
                    {Quoted(r.Word), Number(GreyWhite), Number(GreyBlack)});
    case RowWidth:
        return Fill(_("graphics rows need %1 pixels, found %2"), {side, Number(r.Count)});
    case RowCount:
        return Fill(_("found %1; a tile needs %2"), {GraphicsRows(r.Count), side});
    case TileBytes:
        return Fill(_("found %1; select one tile (%2 bytes)"), {Bytes(r.Count), tile});
    case TileOrPlaneBytes:
        return Fill(_("found %1; select one tile (%2 bytes) or one plane (%3 bytes)"),
                    {Bytes(r.Count), tile, side});
    case MixesRowsAndBytes:
        return _("mixes graphics rows and bytes");
    case WordsNotBytes:
        return Fill(_("%1 holds 16-bit words, not bytes"), {Quoted(r.Word)});
    case ImageTooLarge:
        return Fill(_("the image is %1 pixels, larger than %2"),
                    {Dimensions(r.Width, r.Height), Dimensions(ImageSideLimit, ImageSideLimit)});
    case ImageNotTileSize:
        return Fill(_("the image is %1 pixels, not %2"),
                    {Dimensions(r.Width, r.Height), Dimensions(SpriteSide, SpriteSide)});
    case ImageNotSpriteSize:
        return Fill(_("the image is %1 pixels, not %2 or %3"),
                    {Dimensions(r.Width, r.Height), Dimensions(SpriteSide, SpriteSide),
                     Dimensions(SpriteSide, 2 * SpriteSide)});
    case ImageBlocks:
        return Fill(_("the image is %1 pixels, but its %2 blocks are not each one colour"),
                    {Dimensions(r.Width, r.Height),
                     Dimensions(static_cast<int>(r.Count), static_cast<int>(r.Count))});
    case ImageColours:
        return Fill(_("the image has %1 colours; a sprite has at most %2"),
                    {Number(r.Count), Number(PaletteSize)});
    case ImageFileTooLarge:
        return Fill(_("the image file is larger than %1 MB"), {Number(ImageByteLimit >> 20)});
    case NotPng:
        return _("the file is not a PNG image");
    case DamagedPng:
        return _("the PNG image is damaged or incomplete");
    case FileUnreadable:
        return _("the file could not be read");
    case FileGone:
        return _("the dropped file no longer exists");
    case NotPlainFile:
        return _("the dropped file is not a plain file");
    case NoAnswer:
        return _("the program holding the clipboard did not answer");
    case GlyphBytes: {
        const std::string found =
            Fill(_("found %1; a one-bit tile has %2"), {Bytes(r.Count), side});
        // Sixteen bytes may be a tall glyph: the item that reads them is named.
        if (r.Count != TileSize)
            return found;
        std::string item = TallSwitch.Caption;
        item.erase(std::remove(item.begin(), item.end(), '&'), item.end());
        return Fill(_("%1; for a tall glyph turn on %2"), {found, item});
    }
    case TallGlyphBytes:
        return Fill(_("found %1; select an 8 \u00D7 16 glyph (%2 bytes) or one tile (%3 bytes)"),
                    {Bytes(r.Count), tile, side});
    case TallTileBytes:
        return Fill(_("found %1; select the sprite (%2 bytes) or one tile (%3 bytes)"),
                    {Bytes(r.Count), Number(2 * TileSize), tile});
    case TallTileOrPlaneBytes:
        return Fill(_("found %1; select the sprite (%2 bytes), one tile (%3 bytes) or one plane "
                      "(%4 bytes)"),
                    {Bytes(r.Count), Number(2 * TileSize), tile, side});
    case TallRowCount:
        return Fill(_("found %1; a tile needs %2 and an 8 \u00D7 16 sprite %3"),
                    {GraphicsRows(r.Count), side, Number(2 * SpriteSide)});
    case TileFileLength:
        return Fill(_("found %1; raw tiles come in %2 bytes each"),
                    {Bytes(r.Count), Number(static_cast<std::size_t>(r.Width))});
    case TextTileLength:
        return Fill(_("found %1, not a whole number of %2-byte tiles"),
                    {Bytes(r.Count), Number(static_cast<std::size_t>(r.Width))});
    case UnpairedTiles:
        return Fill(P_("found %1 tile; an 8 \u00D7 16 sprite takes two",
                       "found %1 tiles; an 8 \u00D7 16 sprite takes two", r.Count),
                    {Number(r.Count)});
    case NoSuchTile:
        return r.Count == 1 ? Fill(_("there is no tile %1: there is one tile, tile 0"), {r.Word})
                            : Fill(_("there is no tile %1: there are %2 tiles, from 0"),
                                   {r.Word, Number(r.Count)});
    case DataInFile:
        return Fill(_("the data is in the file %1"), {QuotedName(r.Word)});
    case LossyImage:
        return _("the image is a JPEG, whose colours are not exact");
    case NotAnImage:
        return _("not an image Tilvarn can read");
    case DamagedImage:
        return _("the image is damaged or incomplete");
    case PaletteFileTooLarge:
        return Fill(_("the palette file is larger than %1 KB"),
                    {Number(PaletteFileByteLimit / 1024)});
    case PaletteHeader:
        return Fill(_("the JASC palette's header is damaged at line %1"), {Number(r.Count)});
    case PaletteNotRgb:
        return Fill(_("line %1, %2, is not a colour: three numbers from 0 to 255"),
                    {Number(r.Count), Quoted(r.Word)});
    case PaletteNotHex:
        return Fill(_("line %1, %2, is not a colour: RRGGBB or #RRGGBB in hex"),
                    {Number(r.Count), Quoted(r.Word)});
    case PaletteColours:
        return Fill(_("the palette has %1; it needs %2, one for each grey"),
                    {Colours(r.Count), Number(PaletteSize)});
    case PaletteCountMismatch:
        return Fill(_("the JASC palette says it has %1 but holds %2"),
                    {Colours(static_cast<std::size_t>(r.Width)), Number(r.Count)});
    case DroppedFolder:
        return _("a folder");
    case DroppedFiles:
        return r.Count == 2 ? _("two files") : Fill(_("%1 files"), {Number(r.Count)});
    case NotAFileRead:
        return _("not a file Tilvarn reads");
    case OffsetPastEnd:
        return Fill(_("offset %1 is past the end, at %2"), {r.Word, Bytes(r.Count)});
    case RangeShort: {
        const auto tiles = static_cast<std::size_t>(r.Height);
        const auto each = static_cast<std::size_t>(r.Width);
        return Fill(_("found %1 from offset %2; %3"),
                    {Bytes(r.Count), r.Word,
                     Fill(P_("%1 tile of %2 bytes needs %3", "%1 tiles of %2 bytes need %3", tiles),
                          {Number(tiles), Number(each), Bytes(tiles * each)})});
    }
    case FourPlanes:
        return Fill(_("found %1: a tile of four bit planes, as the SNES or Master System use; "
                      "Tilvarn draws two"),
                    {Bytes(r.Count)});
    }
    return {};
}

} // namespace

std::string PasteRefusalText(const Refusal &refusal)
{
    return _("Cannot paste: ") + Cause(refusal);
}

std::string PaletteRefusalText(const Refusal &refusal)
{
    return _("Cannot read the palette: ") + Cause(refusal);
}

std::string PrintRefusalText(const Refusal &refusal)
{
    return refusal.What == Refusal::Code::NoText ? _("standard input holds no text")
                                                 : Cause(refusal);
}
