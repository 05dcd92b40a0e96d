// Banks on disk: each form opened, edited and saved reads back with the edit
// and nothing else changed; what cannot be a bank is refused and left alone.
#include "BankFile.h"
#include "TileImage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

class BankFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "bank-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char *name) const { return (m_dir / name).string(); }
    std::string Write(const char *name, const std::string &bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir;
};

// Tiles whose every pixel differs from its neighbours', so a tile read in
// the wrong place or order shows.
std::vector<Tile> Pattern(int count)
{
    std::vector<Tile> tiles(static_cast<std::size_t>(count));
    for (std::size_t t = 0; t < tiles.size(); ++t)
        for (std::size_t r = 0; r < SpriteSide; ++r) {
            tiles[t].Light[r] = static_cast<std::uint8_t>(t * 29 + r * 3 + 1);
            tiles[t].Dark[r] = static_cast<std::uint8_t>(t * 17 + r * 11);
        }
    return tiles;
}

std::string RawOf(const std::vector<Tile> &tiles, const TileLayout &layout)
{
    std::string bytes;
    for (const Tile &tile : tiles) {
        const LaidOutTile laid = LaidOut(tile, layout);
        bytes.append(reinterpret_cast<const char *>(laid.data()), layout.TileBytes(SpriteSide));
    }
    return bytes;
}

struct RoundTrip {
    const char *Name;
    const char *File;
    TileKind Kind;
    std::function<std::string()> Bytes;
    Bank::Form Form;
};

class BankRoundTrip : public BankFiles, public testing::WithParamInterface<RoundTrip>
{
};

// Sprite 3's top-left pixel painted, saved to the file itself, read again.
TEST_P(BankRoundTrip, SavesTheEditAndEveryOtherSpriteAsItWas)
{
    const RoundTrip &c = GetParam();
    const std::string path = Write(c.File, c.Bytes());
    BankRead first = ReadBankFile(path, c.Kind);
    ASSERT_TRUE(first.Opened) << first.Error;
    EXPECT_EQ(first.Opened->From(), c.Form);
    Bank bank = *first.Opened;
    const int count = bank.SpriteCount(c.Kind);
    ASSERT_GE(count, 4);
    std::vector<SpriteBytes> before;
    for (int i = 0; i < count; ++i)
        before.push_back(bank.Sprite(i, c.Kind));
    SpriteBytes edited = before[3];
    SetGrey(edited.Tiles[0], 0, before[3].Tiles[0].Light[0] & 0x80 ? GreyWhite : GreyBlack);
    bank.Put(3, edited, c.Kind);

    ASSERT_EQ(WriteBankFile(path, bank, c.Kind, FormatZ80), 0);
    const BankRead again = ReadBankFile(path, c.Kind);
    ASSERT_TRUE(again.Opened);
    ASSERT_EQ(again.Opened->SpriteCount(c.Kind), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(again.Opened->Sprite(i, c.Kind),
                  i == 3 ? edited : before[static_cast<std::size_t>(i)])
            << "sprite " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BankRoundTrip,
    testing::Values(
        RoundTrip{"InterleavedFile",
                  "tiles.2bpp",
                  {},
                  [] { return RawOf(Pattern(8), InterleavedLayout); },
                  Bank::Form::Raw},
        RoundTrip{"OneBitFile",
                  "font.1bpp",
                  {KindLayout::OneBit, false, false},
                  [] { return RawOf(Pattern(6), LayoutRow(KindLayout::OneBit)); },
                  Bank::Form::Raw},
        RoundTrip{"TallPlanarFile",
                  "sprites.chr",
                  {KindLayout::Any, true, false},
                  [] { return RawOf(Pattern(10), PlanarLayout); },
                  Bank::Form::Raw},
        RoundTrip{
            "Sheet", "sheet.png", {}, [] { return SheetPng(Pattern(12), 4); }, Bank::Form::Sheet},
        RoundTrip{"TallSheet",
                  "tall.png",
                  {KindLayout::Any, true, false},
                  [] { return SheetPng(Pattern(8), 2); },
                  Bank::Form::Sheet}),
    [](const auto &info) { return std::string(info.param.Name); });

// A sheet in a console's four greens is saved in them, indexed: the greys
// come back from it as they went, and the colours stay its own.
TEST_F(BankFiles, SavesASheetInItsOwnColours)
{
    // The Game Boy's green screen, lightest first.
    const Bank::SheetColours greens{0xFF9BBC0F, 0xFF8BAC0F, 0xFF306230, 0xFF0F380F};
    const std::string path = Write("greens.png", SheetPng(Pattern(8), 4, greens));
    BankRead read = ReadBankFile(path, {});
    ASSERT_TRUE(read.Opened);
    ASSERT_TRUE(read.Opened->Colours());
    EXPECT_EQ(*read.Opened->Colours(), greens);
    SpriteBytes edited = read.Opened->Sprite(5, {});
    SetGrey(edited.Tiles[0], 10, GreyLightGray);
    read.Opened->Put(5, edited, {});
    ASSERT_EQ(WriteBankFile(path, *read.Opened, {}, FormatZ80), 0);

    // An indexed PNG: its PLTE chunk holds the greens in grey order.
    const std::string saved = Read(path);
    const std::size_t plte = saved.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    EXPECT_EQ(saved.substr(plte + 4, 12),
              std::string("\x9B\xBC\x0F\x8B\xAC\x0F\x30\x62\x30\x0F\x38\x0F", 12));
    const BankRead again = ReadBankFile(path, {});
    ASSERT_TRUE(again.Opened);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(again.Opened->Sprite(i, {}).Tiles[0],
                  i == 5 ? edited.Tiles[0] : Pattern(8)[static_cast<std::size_t>(i)]);
}

TEST_F(BankFiles, KeepsEveryByteButTheEditedSpritesAfterAHeader)
{
    // A ROM dump: 5 bytes of header, 4 planar tiles, 3 bytes of tail.
    const std::string original = "HEAD!" + RawOf(Pattern(4), PlanarLayout) + "end";
    const std::string path = Write("rom.dump", original);
    BankRead read = ReadBankFile(path, {});
    EXPECT_TRUE(read.NeedsLayout);
    read = ReadBankFile(path, KindLayout::Planar, 5);
    ASSERT_TRUE(read.Opened);
    EXPECT_EQ(read.Opened->Sprite(1, {}).Tiles[0], Pattern(4)[1]);
    SpriteBytes blank{};
    read.Opened->Put(2, blank, {});
    ASSERT_EQ(WriteBankFile(path, *read.Opened, {}, FormatZ80), 0);
    std::string expected = original;
    expected.replace(5 + 32, 16, std::string(16, '\0'));
    EXPECT_EQ(Read(path), expected);
}

TEST_F(BankFiles, WritesATextOfTilesAsSourceOrAsRawTiles)
{
    // Two tiles as a z80 source keeps them, light line then dark line.
    const std::string text = ".db $01,$02,$03,$04,$05,$06,$07,$08\n"
                             ".db $10,$20,$30,$40,$50,$60,$70,$80\n"
                             ".db $FF,$00,$FF,$00,$FF,$00,$FF,$00\n"
                             ".db $00,$FF,$00,$FF,$00,$FF,$00,$FF\n";
    const BankRead read = ReadBankFile(Write("two.s", text), {});
    ASSERT_TRUE(read.Opened) << read.Error;
    ASSERT_EQ(read.Opened->SpriteCount({}), 2);
    EXPECT_EQ(read.Opened->Sprite(1, {}).Tiles[0].Dark[1], 0xFF);

    EXPECT_TRUE(SavedAsText(*read.Opened, "out.s", {}));
    ASSERT_EQ(WriteBankFile(Path("out.s"), *read.Opened, {}, FormatZ80), 0);
    EXPECT_EQ(Read(Path("out.s")), ".db $01, $02, $03, $04, $05, $06, $07, $08\n"
                                   ".db $10, $20, $30, $40, $50, $60, $70, $80\n"
                                   "\n"
                                   ".db $FF, $00, $FF, $00, $FF, $00, $FF, $00\n"
                                   ".db $00, $FF, $00, $FF, $00, $FF, $00, $FF\n");
    EXPECT_FALSE(SavedAsText(*read.Opened, "out.chr", {}));
    ASSERT_EQ(WriteBankFile(Path("out.chr"), *read.Opened, {}, FormatZ80), 0);
    EXPECT_EQ(Read(Path("out.chr")).substr(16, 4), std::string("\xFF\x00\xFF\x00", 4));
}

TEST_F(BankFiles, RefusesWhatIsNoPlainFileAndLeavesItAlone)
{
    const std::string fifo = Path("pipe.chr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadBankFile(fifo, {}).Error, NotAPlainFile);
    EXPECT_EQ(ReadBankFile(m_dir.string(), {}).Error, EISDIR);
    EXPECT_EQ(ReadBankFile(Path("gone.chr"), {}).Error, ENOENT);
    const std::string locked = Write("locked.chr", std::string(32, 'x'));
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadBankFile(locked, {}).Error, EACCES);
    }

    const Bank bank(std::string(32, '\x11'), KindLayout::Planar);
    EXPECT_EQ(WriteBankFile(fifo, bank, {}, FormatZ80), NotAPlainFile);
    struct stat st {
    };
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(WriteBankFile(m_dir.string(), bank, {}, FormatZ80), EISDIR);
    // Bytes that are no tile file are refused, not read as a bank.
    EXPECT_TRUE(ReadBankFile(Write("short.chr", "abc"), {}).Refused);
}

} // namespace
