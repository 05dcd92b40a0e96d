// The command line's one reader: what each line asks for, written out here
// in full; and the UTF-16 text that --print decodes without Qt, against Qt's
// own decoder.
#include "CommandLine.h"
#include "Import.h"

#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

// A failure shows what was read.
void PrintTo(const CommandLine &line, std::ostream *out)
{
    const PrintRequest &p = line.Print;
    *out << "action " << static_cast<int>(line.What) << " problem '" << line.Problem << "' output "
         << p.Output << " layout " << static_cast<int>(p.Kind.Layout) << " tall " << p.Kind.Tall
         << " lsb " << p.Kind.LsbFirst << " input '" << p.Input.value_or("(none)") << "' -o '"
         << p.OutputFile << "' tile " << p.TileAt.value_or(-1) << " all " << p.AllTiles;
}

namespace
{

using Args = std::vector<std::string>;

CommandLine Read(const Args &args)
{
    std::vector<std::string> copies{"tilvarn"};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return ReadCommandLine(static_cast<int>(copies.size()), argv.data());
}

std::string Shown(const Args &args)
{
    std::string shown;
    for (const std::string &arg : args)
        shown += "'" + arg + "' ";
    return shown;
}

// A --print request from the defaults, changed as a row says.
struct Asked {
    int Output = 2; // c
    KindLayout Layout = KindLayout::Any;
    KindLayout Kind = KindLayout::Any;
    bool Tall = false, Lsb = false;
    std::optional<std::string> Input{};
    std::string OutputFile{};
    std::optional<long> TileAt{};
    bool All = false;
    bool Raw = false;
    std::size_t Offset = 0;
    std::optional<std::size_t> Count{};
    int Columns = 16;
    std::optional<std::string> Colours{};
    int Machine = -1;
    int PaletteFormat = 2;
};

CommandLine Printing(const Asked &a)
{
    CommandLine line;
    line.What = CommandLine::Action::Print;
    line.Print.Output = a.Output;
    line.Print.Layout = a.Layout;
    line.Print.Kind.Layout = a.Kind;
    line.Print.Kind.Tall = a.Tall;
    line.Print.Kind.LsbFirst = a.Lsb;
    line.Print.Input = a.Input;
    line.Print.OutputFile = a.OutputFile;
    line.Print.TileAt = a.TileAt;
    line.Print.AllTiles = a.All;
    line.Print.RawInput = a.Raw;
    line.Print.Offset = a.Offset;
    line.Print.Count = a.Count;
    line.Print.Columns = a.Columns;
    line.Print.Colours = a.Colours;
    line.Print.Machine = a.Machine;
    line.Print.PaletteFormat = a.PaletteFormat;
    return line;
}

CommandLine Misused(const std::string &problem)
{
    CommandLine line;
    line.What = CommandLine::Action::Misused;
    line.Problem = problem;
    return line;
}

const CommandLine Window{};
const CommandLine Help{CommandLine::Action::Help, {}, {}};
const CommandLine Version{CommandLine::Action::Version, {}, {}};

struct Case {
    Args Line;
    CommandLine Expected;
};

// The lines build scripts write, in every spelling and order.
TEST(ReadCommandLine, ReadsPrintLines)
{
    using enum KindLayout;
    const std::vector<Case> cases{
        {{"--print=c"}, Printing({})},
        {{"--print", "68k", "tile.s"}, Printing({.Output = 1, .Input = "tile.s"})},
        {{"--print", "z80"}, Printing({.Output = 0})},
        {{"--print", "png", "-o", "a.png"}, Printing({.Output = 3, .OutputFile = "a.png"})},
        {{"--print", "bin", "-o", "a.bin"}, Printing({.Output = 4, .OutputFile = "a.bin"})},
        {{"-print", "c"}, Printing({})},
        {{"--print", "c", "-"}, Printing({})},
        {{"tile.s", "--print", "z80"}, Printing({.Output = 0, .Input = "tile.s"})},
        {{"--layout", "planar", "--print", "c"},
         Printing({.Layout = Planar, .Kind = KindLayout::Planar})},
        {{"--print=c", "--layout=interleaved", "--height=16", "--bit-order=lsb"},
         Printing(
             {.Layout = Interleaved, .Kind = KindLayout::Interleaved, .Tall = true, .Lsb = true})},
        {{"--print", "c", "--layout", "1bpp", "--height", "8", "--bit-order", "msb"},
         Printing({.Layout = OneBit, .Kind = KindLayout::OneBit})},
        {{"--print", "c", "--layout", "any"}, Printing({})},
        {{"--print", "bin", "--all", "-o", "out.bin", "bank.chr"},
         Printing({.Output = 4, .Input = "bank.chr", .OutputFile = "out.bin", .All = true})},
        {{"--print", "c", "--tile", "37", "bank.chr"},
         Printing({.Input = "bank.chr", .TileAt = 37})},
        {{"--print", "c", "--tile=007"}, Printing({.TileAt = 7})},
        {{"--print", "c", "--tile", "9223372036854775807"},
         Printing({.TileAt = 9223372036854775807})},
        {{"--print", "z80", "--output", "out.s", "tile.s"},
         Printing({.Output = 0, .Input = "tile.s", .OutputFile = "out.s"})},
        {{"--print", "z80", "--output=out.s"}, Printing({.Output = 0, .OutputFile = "out.s"})},
        {{"--print", "c", "-o", "a", "--output", "b"}, Printing({.OutputFile = "b"})},
        {{"--print", "c", "--height", "8", "--height", "16"}, Printing({.Tall = true})},
        {{"--print", "c", "--print", "z80"}, Printing({.Output = 0})},
        {{"--print", "c", "--tile", "1", "--tile", "2"}, Printing({.TileAt = 2})},
        {{"--print", "c", "--all", "--all"}, Printing({.All = true})},
        {{"--print", "list"}, Printing({.Output = PrintList})},
        {{"--print", "c", "--input", "raw"}, Printing({.Raw = true})},
        {{"--print", "palette", "--machine", "gg", "--format", "z80"},
         Printing({.Output = PrintPalette, .Machine = 5, .PaletteFormat = 0})},
        {{"--print", "png", "--all", "--columns=4", "--colours", "my.pal"},
         Printing({.Output = PrintPng, .All = true, .Columns = 4, .Colours = "my.pal"})},
        {{"--print", "c", "--input=raw", "--input", "auto"}, Printing({})},
        {{"--print", "c", "--offset", "0x1A0"}, Printing({.Raw = true, .Offset = 416})},
        {{"--print", "c", "--offset=4096", "--count", "3"},
         Printing({.Raw = true, .Offset = 4096, .Count = 3})},
        {{"--print", "ca65"}, Printing({.Output = PrintDialect})},
        {{"--print", "basic", "--all"}, Printing({.Output = PrintDialect + 13, .All = true})},
        // A value is the argument after its option, whatever it looks like.
        {{"--print", "c", "-o", "--all"}, Printing({.OutputFile = "--all"})},
        {{"--print", "c", "--output=-x"}, Printing({.OutputFile = "-x"})},
        // "-" is standard output as it is standard input.
        {{"--print", "c", "-o", "-"}, Printing({})},
        // After "--", a name is a name.
        {{"--print", "c", "--", "-a.s"}, Printing({.Input = "-a.s"})},
        {{"--print", "c", "--"}, Printing({})},
        // An empty name names no file, and is not standard input.
        {{"--print", "c", ""}, Printing({.Input = ""})},
        {{"--print", "c", "file=x"}, Printing({.Input = "file=x"})},
        {{"--print", "c", "t\xE9\xFF.s", "-o", "\x1B[2J"},
         Printing({.Input = "t\xE9\xFF.s", .OutputFile = "\x1B[2J"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.Line), c.Expected) << Shown(c.Line) << Read(c.Line).Problem;
}

TEST(ReadCommandLine, ReadsTheWindowsLinesAndAnswers)
{
    const std::vector<Case> cases{
        {{}, Window},
        {{"-platform", "xcb"}, Window},
        {{"--platform", "offscreen", "-reverse", "--sync"}, Window},
        {{"-style=fusion", "-stylesheet=a.qss"}, Window},
        {{"-display", ":0", "-geometry", "100x100"}, Window},
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"--h"}, Help},
        {{"-help"}, Help},
        {{"--version"}, Version},
        {{"--print", "c", "--help"}, Help},
        {{"--frobnicate", "--help"}, Help},
        {{"--print", "asm", "--version"}, Version},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.Line), c.Expected) << Shown(c.Line) << Read(c.Line).Problem;
}

// A file that is there is the window's bank, among Qt's options too; the
// options around it are still checked.
TEST(ReadCommandLine, TakesOneFileForTheWindow)
{
    char dir[] = "/tmp/bank-operand-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string bank = std::string(dir) + "/bank.chr";
    std::fclose(std::fopen(bank.c_str(), "w"));
    const std::string other = std::string(dir) + "/other.chr";
    std::fclose(std::fopen(other.c_str(), "w"));
    const std::vector<Case> cases{
        {{bank}, Window},
        {{"-platform", "offscreen", bank}, Window},
        {{bank, other}, Misused("unknown argument '" + other + "'")},
        {{bank, "--frobnicate"}, Misused("unknown argument '--frobnicate'")},
        {{"--tile", "3", bank}, Misused("--tile needs --print")},
        {{std::string(dir) + "/gone.chr"},
         Misused("unknown argument '" + std::string(dir) + "/gone.chr'")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.Line), c.Expected) << Shown(c.Line) << Read(c.Line).Problem;
    std::remove(bank.c_str());
    std::remove(other.c_str());
    ::rmdir(dir);
}

TEST(ReadCommandLine, SaysWhatIsWrong)
{
    const std::vector<Case> cases{
        {{"--frobnicate"}, Misused("unknown argument '--frobnicate'")},
        {{"tile.s"}, Misused("unknown argument 'tile.s'")},
        {{"-"}, Misused("unknown argument '-'")},
        {{"-platform", "offscreen", "-x"}, Misused("unknown argument '-x'")},
        {{"-platform"}, Misused("option '-platform' needs a value")},
        {{"--print"}, Misused("option '--print' needs a value")},
        {{"-platform=offscreen"},
         Misused("unknown argument '-platform=offscreen' (Qt takes '-platform offscreen')")},
        {{"--print", "asm"},
         Misused("unknown format 'asm' for --print ('tilvarn --print list' names them)")},
        {{"--print", "C"},
         Misused("unknown format 'C' for --print ('tilvarn --print list' names them)")},
        {{"--print="},
         Misused("unknown format '' for --print ('tilvarn --print list' names them)")},
        {{"--Print", "c"}, Misused("unknown argument '--Print'")},
        // No abbreviation, though getopt would take one.
        {{"--pri", "c"}, Misused("unknown argument '--pri'")},
        {{"--ver"}, Misused("unknown argument '--ver'")},
        {{"--print", "c", "--al"}, Misused("unknown argument '--al'")},
        {{"--print", "c", "--o", "out"}, Printing({.OutputFile = "out"})},
        {{"--print", "c", "-oout"}, Misused("unknown argument '-oout'")},
        {{"--print", "c", "-o=out"}, Printing({.OutputFile = "out"})},
        {{"--print", "c", "--all=1"}, Misused("unknown argument '--all=1'")},
        {{"--print", "c", "--tile", "1", "--all"}, Misused("--tile and --all cannot go together")},
        {{"--print", "c", "--tile", "-1"}, Misused("--tile takes a tile number from 0, not '-1'")},
        {{"--print", "c", "--tile=-1"}, Misused("--tile takes a tile number from 0, not '-1'")},
        {{"--print", "c", "--tile", "+1"}, Misused("--tile takes a tile number from 0, not '+1'")},
        {{"--print", "c", "--tile", "1x"}, Misused("--tile takes a tile number from 0, not '1x'")},
        {{"--print", "c", "--tile", " 1"}, Misused("--tile takes a tile number from 0, not ' 1'")},
        {{"--print", "c", "--tile", ""}, Misused("--tile takes a tile number from 0, not ''")},
        {{"--print", "c", "--tile", "99999999999999999999"},
         Misused("--tile takes a tile number from 0, not '99999999999999999999'")},
        {{"--print", "c", "--tile", "\xD9\xA3"},
         Misused("--tile takes a tile number from 0, not '\xD9\xA3'")},
        {{"--print", "c", "-o", ""}, Misused("option '-o' needs a file name")},
        {{"--print", "c", "--output="}, Misused("option '--output' needs a file name")},
        {{"--print", "c", "a.s", "b.s"}, Misused("unknown argument 'b.s'")},
        {{"--print", "c", "-", "-"}, Misused("unknown argument '-'")},
        {{"--print", "c", "-x"}, Misused("unknown argument '-x'")},
        {{"--print", "c", "--layout", "gb"},
         Misused("unknown layout 'gb' for --layout (any, interleaved, planar or 1bpp)")},
        {{"--print", "c", "--layout", "Planar"},
         Misused("unknown layout 'Planar' for --layout (any, interleaved, planar or 1bpp)")},
        {{"--print", "c", "--layout", "--all"},
         Misused("unknown layout '--all' for --layout (any, interleaved, planar or 1bpp)")},
        {{"--print", "c", "--height", "12"}, Misused("unknown value '12' for --height (8 or 16)")},
        {{"--print", "c", "--bit-order", "le"},
         Misused("unknown value 'le' for --bit-order (msb or lsb)")},
        // Printing opens no display: Qt's options mean nothing to it.
        {{"--print", "c", "-platform", "xcb"}, Misused("unknown argument '-platform'")},
        {{"--print", "c", "--style=fusion"}, Misused("unknown argument '--style=fusion'")},
        {{"--print", "c", "-reverse"}, Misused("unknown argument '-reverse'")},
        {{"--layout", "planar"}, Misused("--layout needs --print")},
        {{"--tile", "3"}, Misused("--tile needs --print")},
        {{"-o", "out"}, Misused("-o needs --print")},
        {{"--output=out"}, Misused("--output needs --print")},
        {{"--all"}, Misused("--all needs --print")},
        {{"-o", "out", "tile.s"}, Misused("unknown argument 'tile.s'")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.Line), c.Expected) << Shown(c.Line) << " said: " << Read(c.Line).Problem;
}

std::string QtUtf16(const std::string &bytes, bool littleEndian)
{
    QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return QString(decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        .toStdString();
}

std::string Units(const std::vector<char16_t> &units, bool littleEndian)
{
    std::string bytes;
    for (const char16_t u : units) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(Utf16AsUtf8, DecodesAsQtDoes)
{
    const std::vector<std::vector<char16_t>> texts{
        {},
        {u'A'},
        {u'1', u',', 0x00E9, 0x20AC, 0x0000},
        {0xD83D, 0xDE00},         // a pair
        {0xD83D},                 // a high half at the end
        {0xD83D, u'A'},           // a high half alone
        {0xDE00, u'A'},           // a low half alone
        {0xD83D, 0xD83D, 0xDE00}, // a half, then a pair
        {0xFEFF, u'A'},           // a second mark
        {0xFEFF, 0xFEFF, u'A'},   // and a third
        {u'A', 0xFEFF},           // a mark within
        {0xFFFE, u'A'},           // the mark the other way round
        {0xDBFF, 0xDFFF, 0xD800, 0xDC00},
    };
    for (const bool littleEndian : {true, false})
        for (const std::vector<char16_t> &text : texts)
            for (const std::string &odd : {std::string(), std::string("\x41")}) {
                const std::string bytes = Units(text, littleEndian) + odd;
                EXPECT_EQ(Utf16AsUtf8(bytes, littleEndian), QtUtf16(bytes, littleEndian))
                    << "little-endian " << littleEndian << ", " << bytes.size() << " bytes";
            }

    // Random texts of the units where decoders go wrong.
    const char16_t tricky[] = {u'A',   0x0000, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xD800,
                               0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFEFF, 0xFFFE, 0xFFFF};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<char16_t> text(random() % 12);
        for (char16_t &u : text)
            u = tricky[random() % std::size(tricky)];
        const bool littleEndian = random() % 2 == 0;
        std::string bytes = Units(text, littleEndian);
        if (random() % 4 == 0)
            bytes += '\xD8';
        ASSERT_EQ(Utf16AsUtf8(bytes, littleEndian), QtUtf16(bytes, littleEndian))
            << "round " << round;
    }
}

} // namespace
