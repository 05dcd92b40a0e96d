#include "RefusalText.h"

#include "Formats.h"
#include "ImageTile.h"
#include "PaletteFile.h"
#include "PasteText.h"

#include <QCoreApplication>

// The translation context of every refusal.
class Refusals
{
    Q_DECLARE_TR_FUNCTIONS(Refusals)

public:
    static QString Cause(const Refusal &r);
    static QString Prefixed(const Refusal &r) { return tr("Cannot paste: ") + Cause(r); }
    static QString ForPalette(const Refusal &r)
    {
        return tr("Cannot read the palette: ") + Cause(r);
    }
    static QString ForStandardInput(const Refusal &r)
    {
        return r.What == Refusal::Code::NoText ? tr("standard input holds no text") : Cause(r);
    }

private:
    static QString Dimensions(int width, int height);
    static QString Bytes(std::size_t n);
    static QString GraphicsRows(std::size_t n);
    static QString Colours(std::size_t n);
};

namespace
{

QString Number(std::size_t n)
{
    return QString::number(n);
}

QString Quoted(const std::string &word)
{
    return QString::fromStdString(QuotedWord(word));
}

// A file's name is shown whole: cut short, it would not say where to look.
QString QuotedName(const std::string &name)
{
    return QString::fromStdString('"' + EscapedText(name) + '"');
}

} // namespace

QString Refusals::Dimensions(int width, int height)
{
    return tr("%1 \u00D7 %2").arg(width).arg(height);
}

// "no bytes", "1 byte", "7 bytes".
QString Refusals::Bytes(std::size_t n)
{
    return n == 0 ? tr("no bytes") : n == 1 ? tr("1 byte") : tr("%1 bytes").arg(n);
}

QString Refusals::GraphicsRows(std::size_t n)
{
    return n == 0   ? tr("no graphics rows")
           : n == 1 ? tr("1 graphics row")
                    : tr("%1 graphics rows").arg(n);
}

QString Refusals::Colours(std::size_t n)
{
    return n == 0 ? tr("no colours") : n == 1 ? tr("1 colour") : tr("%1 colours").arg(n);
}

QString Refusals::Cause(const Refusal &r)
{
    using enum Refusal::Code;
    constexpr std::size_t TileSize = 2 * SpriteSide;
    switch (r.What) {
    case NoText:
        return tr("the clipboard holds no text");
    case TextTooLong:
        return tr("the text is over %1 KB, too long for a sprite").arg(MostPastedText / 1024);
    case NotANumber:
        return tr("%1 is not a number").arg(Quoted(r.Word));
    case NotOctal:
        return tr("%1 is not a number: in C a leading 0 means octal").arg(Quoted(r.Word));
    case TooBig:
        return tr("%1 does not fit in a byte").arg(Quoted(r.Word));
    case NotGraphicsRow:
        // In one pass: the quoted word may itself hold "%1".
        return tr("%1 is not a graphics row (digits 0 to %2)")
            .arg(Quoted(r.Word), QString::number(PaletteSize - 1));
    case GreyInGlyph:
        return tr("%1 holds a grey; one bit per pixel has only the digits %2 and %3")
            .arg(Quoted(r.Word), QString::number(GreyWhite), QString::number(GreyBlack));
    case RowWidth:
        return tr("graphics rows need %1 pixels, found %2").arg(SpriteSide).arg(Number(r.Count));
    case RowCount:
        return tr("found %1; a tile needs %2").arg(GraphicsRows(r.Count)).arg(SpriteSide);
    case TileBytes:
        return tr("found %1; select one tile (%2 bytes)").arg(Bytes(r.Count)).arg(TileSize);
    case TileOrPlaneBytes:
        return tr("found %1; select one tile (%2 bytes) or one plane (%3 bytes)")
            .arg(Bytes(r.Count))
            .arg(TileSize)
            .arg(SpriteSide);
    case MixesRowsAndBytes:
        return tr("mixes graphics rows and bytes");
    case WordsNotBytes:
        return tr("%1 holds 16-bit words, not bytes").arg(Quoted(r.Word));
    case ImageTooLarge:
        return tr("the image is %1 pixels, larger than %2")
            .arg(Dimensions(r.Width, r.Height), Dimensions(ImageSideLimit, ImageSideLimit));
    case ImageNotTileSize:
        return tr("the image is %1 pixels, not %2")
            .arg(Dimensions(r.Width, r.Height), Dimensions(SpriteSide, SpriteSide));
    case ImageNotSpriteSize:
        return tr("the image is %1 pixels, not %2 or %3")
            .arg(Dimensions(r.Width, r.Height), Dimensions(SpriteSide, SpriteSide),
                 Dimensions(SpriteSide, 2 * SpriteSide));
    case ImageBlocks:
        return tr("the image is %1 pixels, but its %2 blocks are not each one colour")
            .arg(Dimensions(r.Width, r.Height),
                 Dimensions(static_cast<int>(r.Count), static_cast<int>(r.Count)));
    case ImageColours:
        return tr("the image has %1 colours; a sprite has at most %2")
            .arg(Number(r.Count))
            .arg(PaletteSize);
    case ImageFileTooLarge:
        return tr("the image file is larger than %1 MB").arg(ImageByteLimit >> 20);
    case NotPng:
        return tr("the file is not a PNG image");
    case DamagedPng:
        return tr("the PNG image is damaged or incomplete");
    case FileUnreadable:
        return tr("the file could not be read");
    case FileGone:
        return tr("the dropped file no longer exists");
    case NotPlainFile:
        return tr("the dropped file is not a plain file");
    case NoAnswer:
        return tr("the program holding the clipboard did not answer");
    case GlyphBytes: {
        const QString found =
            tr("found %1; a one-bit tile has %2").arg(Bytes(r.Count)).arg(SpriteSide);
        // Sixteen bytes may be a tall glyph: the item that reads them is named.
        if (r.Count != TileSize)
            return found;
        return tr("%1; for a tall glyph turn on %2")
            .arg(found, QString::fromUtf8(TallSwitch.Caption).remove(u'&'));
    }
    case TallGlyphBytes:
        return tr("found %1; select an 8 \u00D7 16 glyph (%2 bytes) or one tile (%3 bytes)")
            .arg(Bytes(r.Count))
            .arg(TileSize)
            .arg(SpriteSide);
    case TallTileBytes:
        return tr("found %1; select the sprite (%2 bytes) or one tile (%3 bytes)")
            .arg(Bytes(r.Count))
            .arg(2 * TileSize)
            .arg(TileSize);
    case TallTileOrPlaneBytes:
        return tr("found %1; select the sprite (%2 bytes), one tile (%3 bytes) or one plane (%4 "
                  "bytes)")
            .arg(Bytes(r.Count))
            .arg(2 * TileSize)
            .arg(TileSize)
            .arg(SpriteSide);
    case TallRowCount:
        return tr("found %1; a tile needs %2 and an 8 \u00D7 16 sprite %3")
            .arg(GraphicsRows(r.Count))
            .arg(SpriteSide)
            .arg(2 * SpriteSide);
    case TileFileLength:
        return tr("found %1; raw tiles come in %2 bytes each").arg(Bytes(r.Count)).arg(r.Width);
    case TextTileLength:
        return tr("found %1, not a whole number of %2-byte tiles").arg(Bytes(r.Count)).arg(r.Width);
    case UnpairedTiles:
        return tr("found %1 tiles; an 8 × 16 sprite takes two").arg(Number(r.Count));
    case NoSuchTile:
        return r.Count == 1 ? tr("there is no tile %1: there is one tile, tile 0")
                                  .arg(QString::fromStdString(r.Word))
                            : tr("there is no tile %1: there are %2 tiles, from 0")
                                  .arg(QString::fromStdString(r.Word), Number(r.Count));
    case DataInFile:
        return tr("the data is in the file %1").arg(QuotedName(r.Word));
    case LossyImage:
        return tr("the image is a JPEG, whose colours are not exact");
    case NotAnImage:
        return tr("not an image Tilvarn can read");
    case DamagedImage:
        return tr("the image is damaged or incomplete");
    case PaletteFileTooLarge:
        return tr("the palette file is larger than %1 KB").arg(PaletteFileByteLimit / 1024);
    case PaletteHeader:
        return tr("the JASC palette's header is damaged at line %1").arg(Number(r.Count));
    case PaletteNotRgb:
        return tr("line %1, %2, is not a colour: three numbers from 0 to 255")
            .arg(Number(r.Count), Quoted(r.Word));
    case PaletteNotHex:
        return tr("line %1, %2, is not a colour: RRGGBB or #RRGGBB in hex")
            .arg(Number(r.Count), Quoted(r.Word));
    case PaletteColours:
        return tr("the palette has %1; it needs %2, one for each grey")
            .arg(Colours(r.Count))
            .arg(PaletteSize);
    case PaletteCountMismatch:
        return tr("the JASC palette says it has %1 but holds %2")
            .arg(Colours(static_cast<std::size_t>(r.Width)), Number(r.Count));
    case DroppedFolder:
        return tr("a folder");
    case DroppedFiles:
        return r.Count == 2 ? tr("two files") : tr("%1 files").arg(Number(r.Count));
    case NotAFileRead:
        return tr("not a file Tilvarn reads");
    }
    return {};
}

QString RefusalText(const Refusal &refusal)
{
    return Refusals::Prefixed(refusal);
}

QString PrintRefusalText(const Refusal &refusal)
{
    return Refusals::ForStandardInput(refusal);
}

QString PaletteRefusalText(const Refusal &refusal)
{
    return Refusals::ForPalette(refusal);
}
