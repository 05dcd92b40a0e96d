// The plain --print lines that the program reads without Qt, against the full
// reader, which must give the very same request for each of them; and the
// UTF-16 text that --print decodes without Qt, against Qt's own decoder.
#include "CommandLine.h"
#include "Import.h"

#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using Args = std::vector<std::string>;

struct Read {
    std::optional<PrintRequest> Plain;
    CommandLine Full;
};

Read ReadBoth(const Args &args)
{
    std::vector<std::string> copies{"tilvarn"};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(copies.size());
    return {PlainPrintRequest(argc, argv.data()), ReadCommandLine(argc, argv.data())};
}

std::string Shown(const Args &args)
{
    std::string shown;
    for (const std::string &arg : args)
        shown += QuotedArgument(arg) + ' ';
    return shown;
}

// Whatever the quick reader takes, the full one reads the same way.
void ExpectSameWhenTaken(const Args &args, const Read &read)
{
    if (!read.Plain)
        return;
    ASSERT_EQ(read.Full.What, CommandLine::Action::Print) << Shown(args) << read.Full.Problem;
    const PrintRequest &plain = *read.Plain;
    const PrintRequest &full = read.Full.Print;
    EXPECT_EQ(plain.Output, full.Output) << Shown(args);
    EXPECT_EQ(plain.Layout, full.Layout) << Shown(args);
    EXPECT_EQ(plain.Kind, full.Kind) << Shown(args);
    EXPECT_EQ(plain.Input, full.Input) << Shown(args);
    EXPECT_EQ(plain.OutputFile, full.OutputFile) << Shown(args);
    EXPECT_EQ(plain.TileAt, full.TileAt) << Shown(args);
    EXPECT_EQ(plain.AllTiles, full.AllTiles) << Shown(args);
    EXPECT_TRUE(plain == full) << Shown(args);
}

// The lines build scripts write: every output, layout and switch value by the
// names the tables give them, and the options in either spelling and order.
std::vector<Args> PlainLines()
{
    std::vector<Args> lines{
        {"--print=c"},
        {"--print", "68k", "tile.s"},
        {"--print", "c", "-"},
        {"tile.s", "--print", "z80"},
        {"--layout", "planar", "--print", "c"},
        {"--print=c", "--layout=interleaved", "--height=16", "--bit-order=lsb"},
        {"--print", "bin", "--all", "-o", "out.bin", "bank.chr"},
        {"--print", "c", "--tile", "37", "bank.chr"},
        {"--print", "c", "--tile=007", "bank.chr"},
        {"--print", "c", "--tile", "0"},
        {"--print", "z80", "--output", "out.s", "tile.s"},
        {"--print", "z80", "--output=out.s"},
        {"--print", "c", "--all", "three.txt", "--layout", "1bpp"},
        {"--print", "c", "file=x"},
        {"--print", "c", "t\xE9\xFF.s", "-o", "\x1B[2J"},
    };
    for (int output = 0; output <= PrintBinary; ++output)
        lines.push_back({"--print", std::string(OutputName(output)), "in", "-o", "out"});
    for (const KindLayoutRow &layout : KindLayouts)
        lines.push_back({"--print", "c", "--layout", layout.Name});
    for (const KindSwitch *kindSwitch : {&TallSwitch, &LsbSwitch})
        for (const char *value : kindSwitch->Values)
            lines.push_back({"--print", "c", std::string("--") + kindSwitch->Option, value});
    return lines;
}

TEST(PlainPrintRequest, TakesThePlainLinesAsTheFullReaderDoes)
{
    for (const Args &args : PlainLines()) {
        const Read read = ReadBoth(args);
        EXPECT_TRUE(read.Plain) << Shown(args);
        ExpectSameWhenTaken(args, read);
    }
}

// Lines that are wrong, or right in ways the quick reader leaves to the full
// one: taken or not, never read otherwise than the full reader reads them.
TEST(PlainPrintRequest, NeverDiffersFromTheFullReader)
{
    const std::vector<Args> lines{
        {},
        {"--help"},
        {"-h"},
        {"--version"},
        {"--print", "c", "--help"},
        {"--print"},
        {"--print="},
        {"--print", "asm"},
        {"--print", "C"},
        {"--print", "c", "--print", "z80"},
        {"--print=c", "--print", "c"},
        {"-print", "c"},
        {"--Print", "c"},
        {"--print", "c", "--tile", "1", "--all"},
        {"--print", "c", "--tile", "-1"},
        {"--print", "c", "--tile=-1"},
        {"--print", "c", "--tile", "+1"},
        {"--print", "c", "--tile", "1x"},
        {"--print", "c", "--tile", " 1"},
        {"--print", "c", "--tile", "99999999999999999999"},
        {"--print", "c", "--tile", "9223372036854775807"},
        {"--print", "c", "--tile", ""},
        {"--print", "c", "--tile="},
        {"--print", "c", "--tile", "\xD9\xA3"},
        {"--print", "c", "--tile", "1", "--tile", "2"},
        {"--print", "c", "-o", ""},
        {"--print", "c", "-o=out"},
        {"--print", "c", "--o", "out"},
        {"--print", "c", "-oout"},
        {"--print", "c", "-o", "a", "--output", "b"},
        {"--print", "c", "-o", "-"},
        {"--print", "c", "-o", "--all"},
        {"--print", "c", "--output=-x"},
        {"--print", "c", "--output="},
        {"--print", "c", "a.s", "b.s"},
        {"--print", "c", "-", "-"},
        {"--print", "c", "--", "a.s"},
        {"--print", "c", "--"},
        {"--print", "c", ""},
        {"--print", "c", "-x"},
        {"--print", "c", "--al"},
        {"--print", "c", "--all=1"},
        {"--print", "c", "--all", "--all"},
        {"--print", "c", "--layout", "gb"},
        {"--print", "c", "--layout", "--all"},
        {"--print", "c", "--layout", "Planar"},
        {"--print", "c", "--height", "12"},
        {"--print", "c", "--bit-order", "le"},
        {"--print", "c", "--height", "8", "--height", "16"},
        {"--print", "c", "-platform", "xcb"},
        {"--print", "c", "-display", ":0"},
        {"--print", "c", "--style=fusion"},
        {"--print", "c", "-reverse"},
        {"--layout", "planar"},
        {"--tile", "3"},
        {"-o", "out", "tile.s"},
        {"tile.s"},
        {"-"},
    };
    for (const Args &args : lines)
        ExpectSameWhenTaken(args, ReadBoth(args));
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
