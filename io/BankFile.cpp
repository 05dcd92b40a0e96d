#include "BankFile.h"

#include "Import.h"
#include "OutputFile.h"
#include "PlaneText.h"
#include "TileImage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string BaseName(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

BankRead Refused(Refusal refusal)
{
    BankRead read;
    read.Refused = std::move(refusal);
    return read;
}

std::optional<KindLayout> RawLayoutOf(const Bank &bank, std::string_view name, const TileKind &kind)
{
    const KindLayout chosen =
        kind.Layout == KindLayout::Any ? KindLayout::Interleaved : kind.Layout;
    if (std::optional<KindLayout> raw = TileFileLayout(name, chosen))
        return raw;
    if (bank.From() == Bank::Form::Raw)
        return bank.Layout();
    return std::nullopt;
}

bool EndsWithPng(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string end(name.substr(name.size() - 4));
    for (char &c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

} // namespace

BankRead BankOf(std::string bytes, std::string_view name, const TileKind &kind)
{
    const Content what = Classify(bytes, name, kind);
    switch (what.What) {
    case Content::Is::RawTiles: {
        Bank bank(std::move(bytes), what.Layout);
        if (bank.TileCount() == 0)
            return Refused({Refusal::Code::TileFileLength,
                            {},
                            bank.Bytes().size(),
                            static_cast<int>(LayoutRow(what.Layout).TileBytes(SpriteSide))});
        BankRead read;
        read.Opened = std::move(bank);
        return read;
    }
    case Content::Is::Unknown: {
        BankRead read;
        read.NeedsLayout = true;
        return read;
    }
    case Content::Is::Refused:
        return Refused(*what.Refused);
    case Content::Is::Image:
    case Content::Is::Text:
        break;
    }
    // A sheet's or a text's tiles one at a time; the kind's height is the
    // bank's to apply.
    TileKind single = kind;
    single.Tall = false;
    const Intake in = TakeIn(bytes, what, kind.Layout, single, BankByteLimit);
    if (in.Refused)
        return Refused(*in.Refused);
    std::vector<Tile> tiles;
    for (const SpriteBytes &sprite : in.Sprites)
        tiles.push_back(sprite.Tiles[0]);
    if (in.OneTile)
        tiles.push_back(*in.OneTile);
    if (tiles.empty())
        return Refused({Refusal::Code::TileBytes, {}, SpriteSide});
    const bool image = what.What == Content::Is::Image;
    const int columns = image ? (in.Columns > 0 ? in.Columns : 1) : 0;
    BankRead read;
    read.Opened = Bank(tiles, image ? Bank::Form::Sheet : Bank::Form::Text, columns);
    if (image)
        read.Opened->SetColours(SheetColoursOf(bytes, what.Format, tiles, columns));
    return read;
}

BankRead ReadBankFile(const std::string &path, const TileKind &kind)
{
    BankRead read;
    std::optional<std::string> bytes = ReadPlainFile(path, BankByteLimit, read.Error);
    if (!bytes)
        return read;
    return BankOf(std::move(*bytes), BaseName(path), kind);
}

BankRead ReadBankFile(const std::string &path, KindLayout layout, std::size_t offset)
{
    BankRead read;
    std::optional<std::string> bytes = ReadPlainFile(path, BankByteLimit, read.Error);
    if (!bytes)
        return read;
    Bank bank(std::move(*bytes), layout, offset);
    if (bank.TileCount() == 0)
        return Refused({Refusal::Code::TileFileLength,
                        {},
                        bank.Bytes().size() - bank.Offset(),
                        static_cast<int>(LayoutRow(bank.Layout()).TileBytes(SpriteSide))});
    read.Opened = std::move(bank);
    return read;
}

bool SavedAsText(const Bank &bank, std::string_view name, const TileKind &kind)
{
    return bank.From() == Bank::Form::Text && !RawLayoutOf(bank, name, kind);
}

std::string BankFileBytes(const Bank &bank, std::string_view name, const TileKind &kind, int format)
{
    if (bank.From() == Bank::Form::Raw)
        return bank.Bytes();
    const std::vector<Tile> tiles = bank.Tiles(kind);
    if (bank.From() == Bank::Form::Sheet && (EndsWithPng(name) || !RawLayoutOf(bank, name, kind)))
        return SheetPng(tiles, bank.Columns(), bank.Colours());
    if (const std::optional<KindLayout> layout = RawLayoutOf(bank, name, kind)) {
        // Written through a bank of the layout, as an edit would be.
        const KindLayoutRow &row = LayoutRow(*layout);
        const TileKind single{*layout, false, kind.LsbFirst};
        Bank out(std::string(tiles.size() * row.TileBytes(SpriteSide), '\0'), *layout);
        for (std::size_t i = 0; i < tiles.size(); ++i)
            out.Put(static_cast<int>(i), {{tiles[i]}}, single);
        return out.Bytes();
    }
    // Source: as the command line's --all writes it, a sprite at a time.
    std::string out;
    const auto each = static_cast<std::size_t>(kind.Tiles());
    for (std::size_t at = 0; at + each <= tiles.size(); at += each) {
        SpriteBytes sprite;
        for (std::size_t t = 0; t < each; ++t)
            sprite.Tiles[t] = tiles[at + t];
        if (!out.empty())
            out += '\n';
        out += (kind.OneBit() ? BuildGlyphLines(sprite, format, kind)
                              : BuildSpriteLines(sprite, format, kind)) +
               '\n';
    }
    return out;
}

int WriteBankFile(const std::string &path, const Bank &bank, const TileKind &kind, int format)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : NotAPlainFile;
    const std::string bytes = BankFileBytes(bank, BaseName(path), kind, format);
    if (bytes.empty())
        return EIO;
    return WriteOutputFile(path, bytes);
}
