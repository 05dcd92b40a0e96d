#include "TileImage.h"

#include "ImageTile.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace
{

// Every pixel of an image, as TilesFromImage takes them, or why there are none.
struct Decoded {
    std::optional<Refusal> Refused;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint64_t> Pixels{}; // 0xAAAARRRRGGGGBBBB, row by row from the top
    std::vector<std::uint8_t> Indices{}; // of an indexed image, one a pixel; else none
};

Decoded Refused(Refusal::Code what)
{
    return {Refusal{what}};
}

// A BMP or GIF that does not decode, or whose pixels are not all there.
Decoded Damaged()
{
    return Refused(Refusal::Code::DamagedImage);
}

std::uint64_t Argb(std::uint64_t alpha, std::uint64_t red, std::uint64_t green, std::uint64_t blue)
{
    return alpha << 48 | red << 32 | green << 16 | blue;
}

// 8 bits to 16, as 0xAB becomes 0xABAB: white stays white.
std::uint64_t Wide(std::uint8_t level)
{
    return level * 0x101u;
}

std::uint8_t Byte(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(Byte(bytes, at)) << 24 | std::uint32_t(Byte(bytes, at + 1)) << 16 |
           std::uint32_t(Byte(bytes, at + 2)) << 8 | Byte(bytes, at + 3);
}

// `size` bytes, least significant first.
std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | Byte(bytes, at + i);
    return value;
}

// --- PNG -----------------------------------------------------------------------------------

// The bytes a header's image data inflates to: every row, of each of the
// seven passes when interlaced, is a filter byte and its pixels. 0 when the
// header's depth and colour type do not go together.
std::size_t ImageDataSize(std::string_view header)
{
    const std::size_t width = BigEndian32(header, 0), height = BigEndian32(header, 4);
    const int depth = Byte(header, 8), colourType = Byte(header, 9);
    const bool interlaced = Byte(header, 12) == 1;
    // Channels and the depths allowed, by colour type.
    struct Type {
        int Type, Channels;
        std::initializer_list<int> Depths;
    };
    static const Type Types[] = {{0, 1, {1, 2, 4, 8, 16}},
                                 {2, 3, {8, 16}},
                                 {3, 1, {1, 2, 4, 8}},
                                 {4, 2, {8, 16}},
                                 {6, 4, {8, 16}}};
    const auto type = std::find_if(std::begin(Types), std::end(Types),
                                   [&](const Type &t) { return t.Type == colourType; });
    if (type == std::end(Types) ||
        std::find(type->Depths.begin(), type->Depths.end(), depth) == type->Depths.end())
        return 0;
    const std::size_t bits = static_cast<std::size_t>(depth * type->Channels);
    const auto rows = [bits](std::size_t w, std::size_t h) {
        return w == 0 ? 0 : h * (1 + (w * bits + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    struct Pass {
        std::size_t Left, Top, StepX, StepY;
    };
    static constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t size = 0;
    for (const Pass &p : Adam7)
        size += rows((width + p.StepX - 1 - p.Left) / p.StepX,
                     (height + p.StepY - 1 - p.Top) / p.StepY);
    return size;
}

// Whether the image data inflates to exactly what the header takes, with its
// checksum right. Inflated into a small buffer and thrown away, stopping as
// soon as there is more, so that a few bytes that inflate to a gigabyte cost
// no more than the image they claim to be. Asked once the header's size is
// known to be within limits.
bool ImageDataFitsHeader(std::string_view png)
{
    constexpr std::size_t HeaderAt = 8 + 8, HeaderSize = 13; // after the signature and IHDR's head
    if (png.size() < HeaderAt + HeaderSize || png.substr(12, 4) != "IHDR" ||
        BigEndian32(png, 8) != HeaderSize)
        return false;
    const std::size_t expected = ImageDataSize(png.substr(HeaderAt, HeaderSize));
    z_stream stream{};
    if (expected == 0 || inflateInit(&stream) != Z_OK)
        return false;
    std::size_t inflated = 0;
    int status = Z_OK;
    unsigned char out[16 * 1024];
    for (std::size_t at = 8; inflated <= expected && status == Z_OK && png.size() - at >= 12;) {
        const std::uint32_t length = BigEndian32(png, at);
        if (length > png.size() - at - 12)
            break;
        const std::string_view type = png.substr(at + 4, 4);
        if (type == "IEND")
            break;
        if (type == "IDAT") {
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(png.data() + at + 8));
            stream.avail_in = length;
            do {
                stream.next_out = out;
                stream.avail_out = sizeof out;
                status = inflate(&stream, Z_NO_FLUSH);
                inflated += sizeof out - stream.avail_out;
            } while (inflated <= expected && status == Z_OK && stream.avail_out == 0);
            // No progress: this chunk is used up, and the next one goes on.
            if (status == Z_BUF_ERROR)
                status = Z_OK;
        }
        at += 12 + std::size_t{length};
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && inflated == expected;
}

// libpng's errors end the read: the error callback jumps back to the setjmp
// of the step that made the call, through frames that own nothing.
[[noreturn]] void PngFailed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

struct PngInput {
    std::string_view Bytes;
    std::size_t At = 0;
};

// A file cut short ends the read: libpng never gets less than it asked for.
void ReadPngBytes(png_structp png, png_bytep out, std::size_t size)
{
    auto *input = static_cast<PngInput *>(png_get_io_ptr(png));
    if (input->Bytes.size() - input->At < size)
        png_error(png, "cut short");
    std::memcpy(out, input->Bytes.data() + input->At, size);
    input->At += size;
}

// One PNG read in two steps, the header, then the pixels, each ended by the
// first error; the read struct is destroyed however it ends.
class PngReader
{
public:
    explicit PngReader(std::string_view png) : m_input{png}
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_info)
            png_set_read_fn(m_png, &m_input, ReadPngBytes);
    }
    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    PngReader(const PngReader &) = delete;
    PngReader &operator=(const PngReader &) = delete;

    // Everything up to the image data; the rows are then RGBA, of 8 or 16
    // bits a channel, their pixels in their own places when interlaced.
    bool ReadHeader()
    {
        if (!m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_info(m_png, m_info);
        // An indexed image's colours, before they are expanded.
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_color_type(m_png, m_info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_PLTE(m_png, m_info, &entries, &count) != 0)
            m_palette.assign(entries, entries + count);
        png_set_expand(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_add_alpha(m_png, 0xFFFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        return png_get_channels(m_png, m_info) == 4;
    }
    int Width() const { return static_cast<int>(png_get_image_width(m_png, m_info)); }
    int Height() const { return static_cast<int>(png_get_image_height(m_png, m_info)); }
    int Depth() const { return png_get_bit_depth(m_png, m_info); }
    // An indexed image's colours, none for another.
    const std::vector<png_color> &Palette() const { return m_palette; }
    std::size_t RowBytes() const { return png_get_rowbytes(m_png, m_info); }

    // The image data into `rows`, then every chunk up to the end.
    bool ReadRows(png_bytepp rows)
    {
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_read_image(m_png, rows);
        png_read_end(m_png, nullptr);
        return true;
    }

private:
    PngInput m_input;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::vector<png_color> m_palette;
};

Decoded DecodePng(std::string_view png, int tiles)
{
    if (!HasPngSignature(png))
        return Refused(Refusal::Code::NotPng);
    PngReader reader(png);
    if (!reader.ReadHeader())
        return Refused(Refusal::Code::DamagedPng);
    const int width = reader.Width(), height = reader.Height();
    if (std::optional<Refusal> refusal = ImageOrSheetSizeRefusal(width, height, tiles))
        return {std::move(refusal)};
    const std::size_t rowBytes = reader.RowBytes();
    const int channelBytes = reader.Depth() / 8;
    if (rowBytes != static_cast<std::size_t>(width) * 4 * channelBytes || !ImageDataFitsHeader(png))
        return Refused(Refusal::Code::DamagedPng);
    std::vector<png_byte> data(rowBytes * static_cast<std::size_t>(height));
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(data.data() + static_cast<std::size_t>(y) * rowBytes);
    if (!reader.ReadRows(rows.data()))
        return Refused(Refusal::Code::DamagedPng);

    Decoded image{{}, width, height};
    image.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Each channel big-endian, widened to 16 bits when it has 8.
    const auto channel = [&](std::size_t at) -> std::uint64_t {
        return channelBytes == 2 ? std::uint64_t(data[at]) << 8 | data[at + 1] : Wide(data[at]);
    };
    for (std::size_t at = 0; at < data.size(); at += 4 * channelBytes)
        image.Pixels.push_back(Argb(channel(at + 3 * channelBytes), channel(at),
                                    channel(at + channelBytes), channel(at + 2 * channelBytes)));
    // Expanded to colours, an indexed image's pixels find their entries again:
    // the first of equal colours.
    const std::vector<png_color> &palette = reader.Palette();
    if (!palette.empty()) {
        image.Indices.reserve(image.Pixels.size());
        for (std::size_t at = 0; at < data.size(); at += 4) {
            const auto entry =
                std::find_if(palette.begin(), palette.end(), [&](const png_color &c) {
                    return c.red == data[at] && c.green == data[at + 1] && c.blue == data[at + 2];
                });
            image.Indices.push_back(static_cast<std::uint8_t>(entry - palette.begin()));
        }
    }
    return image;
}

// --- GIF -----------------------------------------------------------------------------------

struct GifInput {
    std::string_view Bytes;
    std::size_t At = 0;
};

// Fewer bytes than asked for, at the end of a file cut short, end giflib's read.
int ReadGifBytes(GifFileType *gif, GifByteType *out, int size)
{
    auto *input = static_cast<GifInput *>(gif->UserData);
    const std::size_t given =
        std::min(static_cast<std::size_t>(std::max(size, 0)), input->Bytes.size() - input->At);
    std::memcpy(out, input->Bytes.data() + input->At, given);
    input->At += given;
    return static_cast<int>(given);
}

struct GifClose {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The first frame, which must cover the logical screen exactly: the screen's
// other pixels, or a frame's pixels past it, are nowhere in the file.
Decoded DecodeGifFrame(GifFileType *gif, int transparent)
{
    const GifImageDesc &frame = gif->Image;
    if (frame.Left != 0 || frame.Top != 0 || frame.Width != gif->SWidth ||
        frame.Height != gif->SHeight)
        return Damaged();
    const ColorMapObject *colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colours)
        return Damaged();
    const int width = frame.Width, height = frame.Height;
    Decoded image{{}, width, height};
    image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    image.Indices.resize(image.Pixels.size());
    // An interlaced frame's rows come every eighth from the top, then every
    // eighth from the fifth, every fourth from the third, every second from
    // the second.
    struct Rows {
        int First, Step;
    };
    static constexpr Rows Interlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    static constexpr Rows InOrder[] = {{0, 1}};
    std::vector<int> order;
    for (const Rows &rows :
         frame.Interlace ? std::span<const Rows>(Interlaced) : std::span<const Rows>(InOrder))
        for (int y = rows.First; y < height; y += rows.Step)
            order.push_back(y);
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (const int y : order) {
        if (DGifGetLine(gif, line.data(), width) == GIF_ERROR)
            return Damaged();
        for (int x = 0; x < width; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index >= colours->ColorCount)
                return Damaged();
            const GifColorType &c = colours->Colors[index];
            image.Pixels[static_cast<std::size_t>(y * width + x)] =
                Argb(index == transparent ? 0 : 0xFFFF, Wide(c.Red), Wide(c.Green), Wide(c.Blue));
            image.Indices[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>(index);
        }
    }
    return image;
}

Decoded DecodeGif(std::string_view bytes, int tiles)
{
    GifInput input{bytes};
    int error = 0;
    const std::unique_ptr<GifFileType, GifClose> gif(DGifOpen(&input, ReadGifBytes, &error));
    if (!gif)
        return Damaged();
    if (std::optional<Refusal> refusal = ImageOrSheetSizeRefusal(gif->SWidth, gif->SHeight, tiles))
        return {std::move(refusal)};
    // Extensions up to the first frame: the last control block says which of
    // its colours is transparent.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return Damaged();
        if (record == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif.get()) == GIF_ERROR
                       ? Damaged()
                       : DecodeGifFrame(gif.get(), transparent);
        if (record != EXTENSION_RECORD_TYPE)
            return Damaged(); // the end, with no frame
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
            return Damaged();
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block &&
            DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block)
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                return Damaged();
    }
}

// --- BMP -----------------------------------------------------------------------------------

// The information headers a BMP may have, by their size, and how many of
// the colour masks (red, green, blue, alpha) each holds.
struct BmpInfo {
    std::uint32_t Size;
    int Masks;
};
constexpr BmpInfo BmpInfos[] = {
    {12, 0},  // OS/2 1.x: sides of 16 bits, colours of 3 bytes
    {40, 0},  // Windows 3: masks, when used, follow it
    {52, 3},  // with the colour masks
    {56, 4},  // and the alpha mask
    {64, 0},  // OS/2 2.x, whose compressions past RLE4 are its own
    {108, 4}, // Windows 95
    {124, 4}, // Windows 98
};

enum BmpCompression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6
};

// The depths each compression takes.
struct BmpDepths {
    BmpCompression Compression;
    std::initializer_list<int> Depths;
};
const BmpDepths BmpCompressions[] = {{Rgb, {1, 4, 8, 16, 24, 32}},
                                     {Rle8, {8}},
                                     {Rle4, {4}},
                                     {BitFields, {16, 32}},
                                     {AlphaBitFields, {16, 32}}};

// A mask's channel at 16 bits: the bits it selects, scaled so that all of
// them set is 0xFFFF. Set bits must be contiguous; none give 0.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;

    static std::optional<Channel> Of(std::uint32_t mask)
    {
        if (mask == 0)
            return Channel{};
        const int shift = std::countr_zero(mask);
        const std::uint32_t bits = mask >> shift;
        if ((bits & (bits + 1)) != 0)
            return std::nullopt;
        return Channel{mask, shift};
    }
    std::uint64_t operator()(std::uint32_t value) const
    {
        if (Mask == 0)
            return 0;
        return std::uint64_t((value & Mask) >> Shift) * 0xFFFF / (Mask >> Shift);
    }
};

// Run-length data, of 8 or 4 bits a pixel, bottom row first, into `indices`,
// top row first. Every pixel must be given by the data: an end of line before
// the row is full, an end of the image before the last row is, a jump over
// pixels, a run past the end of its row or data that stops short leave
// pixels the file never gave.
bool DecodeRle(std::string_view data, int depth, int width, int height,
               std::vector<std::uint8_t> &indices)
{
    std::size_t at = 0;
    int x = 0, row = 0; // from the bottom
    const auto put = [&](unsigned both, unsigned i) {
        const unsigned index = depth == 8 ? both : i % 2 ? both & 0xF : both >> 4;
        indices[static_cast<std::size_t>((height - 1 - row) * width + x++)] =
            static_cast<std::uint8_t>(index);
    };
    while (row < height && !(row == height - 1 && x == width)) {
        if (data.size() - at < 2)
            return false;
        const unsigned count = Byte(data, at), value = Byte(data, at + 1);
        at += 2;
        if (count > 0) { // `count` pixels of one index, or of two in turn
            if (count > unsigned(width - x))
                return false;
            for (unsigned i = 0; i < count; ++i)
                put(value, i);
        } else if (value == 0) { // the end of a line
            if (x != width)
                return false;
            ++row;
            x = 0;
        } else if (value == 1 || value == 2) { // the end of the image, or a jump
            return false;
        } else { // `value` pixels as they are, in a whole number of 16-bit words
            const std::size_t bytes = depth == 8 ? value : (value + 1) / 2;
            if (value > unsigned(width - x) || data.size() - at < bytes)
                return false;
            for (unsigned i = 0; i < value; ++i)
                put(Byte(data, at + (depth == 8 ? i : i / 2)), i);
            at = std::min(data.size(), at + bytes + bytes % 2);
        }
    }
    return true;
}

Decoded DecodeBmp(std::string_view bmp, int tiles)
{
    // The file's header, then the information header's size.
    constexpr std::size_t InfoAt = 14;
    if (bmp.size() < InfoAt + 4 || !bmp.starts_with("BM") || LittleEndian(bmp, 2, 4) > bmp.size())
        return Damaged();
    const std::size_t pixelsAt = LittleEndian(bmp, 10, 4);
    const std::uint32_t infoSize = LittleEndian(bmp, InfoAt, 4);
    const auto info = std::find_if(std::begin(BmpInfos), std::end(BmpInfos),
                                   [infoSize](const BmpInfo &i) { return i.Size == infoSize; });
    if (info == std::end(BmpInfos) || bmp.size() < InfoAt + infoSize)
        return Damaged();
    const bool core = infoSize == 12;
    const auto field = [&](std::size_t at, std::size_t size) {
        return LittleEndian(bmp, InfoAt + at, size);
    };
    const int width = core ? int(field(4, 2)) : static_cast<std::int32_t>(field(4, 4));
    const std::int32_t rawHeight = core ? std::int32_t(field(6, 2)) : std::int32_t(field(8, 4));
    const int depth = int(core ? field(10, 2) : field(14, 2));
    const std::uint32_t compression = core ? Rgb : field(16, 4);
    const bool topDown = rawHeight < 0;
    if (rawHeight == INT32_MIN || width <= 0 || rawHeight == 0)
        return Damaged();
    const int height = topDown ? -rawHeight : rawHeight;
    const auto allowed =
        std::find_if(std::begin(BmpCompressions), std::end(BmpCompressions),
                     [compression](const BmpDepths &c) { return c.Compression == compression; });
    const bool rle = compression == Rle8 || compression == Rle4;
    if (allowed == std::end(BmpCompressions) ||
        std::find(allowed->Depths.begin(), allowed->Depths.end(), depth) == allowed->Depths.end() ||
        (infoSize == 64 && compression > Rle4) || (rle && topDown))
        return Damaged();
    if (std::optional<Refusal> refusal = ImageOrSheetSizeRefusal(width, height, tiles))
        return {std::move(refusal)};

    // The masks, in the header or after it, else each depth's own.
    std::array<std::uint32_t, 4> masks{};
    std::size_t paletteAt = InfoAt + infoSize;
    if (compression == BitFields || compression == AlphaBitFields) {
        const int count = info->Masks > 0 ? info->Masks : compression == BitFields ? 3 : 4;
        const std::size_t masksAt = info->Masks > 0 ? InfoAt + 40 : paletteAt;
        if (bmp.size() < masksAt + 4 * count)
            return Damaged();
        for (int i = 0; i < count; ++i)
            masks[std::size_t(i)] = LittleEndian(bmp, masksAt + 4 * std::size_t(i), 4);
        if (info->Masks == 0)
            paletteAt += 4 * std::size_t(count);
    } else if (depth == 16) {
        masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
        masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }
    std::array<Channel, 4> channels;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const std::optional<Channel> channel = Channel::Of(masks[i]);
        if (!channel)
            return Damaged();
        channels[i] = *channel;
    }

    // Blue, green and red, in 3 bytes or 4.
    std::vector<std::uint64_t> palette;
    if (depth <= 8) {
        const std::uint32_t used = core ? 0 : field(32, 4);
        const std::size_t count = used == 0 ? std::size_t{1} << depth : used;
        const std::size_t entry = core ? 3 : 4;
        if (count > 256 || bmp.size() < paletteAt || (bmp.size() - paletteAt) / entry < count)
            return Damaged();
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + i * entry;
            palette.push_back(Argb(0xFFFF, Wide(Byte(bmp, at + 2)), Wide(Byte(bmp, at + 1)),
                                   Wide(Byte(bmp, at))));
        }
    }
    if (pixelsAt > bmp.size())
        return Damaged();
    std::string_view data = bmp.substr(pixelsAt);

    Decoded image{{}, width, height};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.Pixels.reserve(count);
    const auto indexed = [&](unsigned index) {
        if (index >= palette.size())
            return false;
        image.Pixels.push_back(palette[index]);
        image.Indices.push_back(static_cast<std::uint8_t>(index));
        return true;
    };
    if (rle) {
        // Its size in the header is the data's own.
        const std::uint32_t size = field(20, 4);
        if (size > data.size())
            return Damaged();
        if (size > 0)
            data = data.substr(0, size);
        std::vector<std::uint8_t> indices(count);
        if (!DecodeRle(data, depth, width, height, indices))
            return Damaged();
        for (const std::uint8_t index : indices)
            if (!indexed(index))
                return Damaged();
        return image;
    }
    // Rows of whole 32-bit words, bottom row first unless the height is negative.
    const std::size_t stride = (static_cast<std::size_t>(width) * depth + 31) / 32 * 4;
    if (data.size() / stride < static_cast<std::size_t>(height))
        return Damaged();
    for (int y = 0; y < height; ++y) {
        const std::string_view row =
            data.substr(stride * std::size_t(topDown ? y : height - 1 - y));
        for (int x = 0; x < width; ++x) {
            if (depth <= 8) {
                const std::size_t bit = std::size_t(x) * depth;
                if (!indexed((Byte(row, bit / 8) >> (8 - depth - bit % 8)) & ((1u << depth) - 1)))
                    return Damaged();
                continue;
            }
            const std::size_t bytes = std::size_t(depth) / 8;
            const std::uint32_t value = LittleEndian(row, std::size_t(x) * bytes, bytes);
            image.Pixels.push_back(Argb(channels[3].Mask ? channels[3](value) : 0xFFFF,
                                        channels[0](value), channels[1](value),
                                        channels[2](value)));
        }
    }
    return image;
}

// --- Writing -------------------------------------------------------------------------------

void WritePngBytes(png_structp png, png_bytep bytes, std::size_t size)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(bytes), size);
}

void FlushPng(png_structp) {}

// The write struct, destroyed however the write ends.
class PngWriter
{
public:
    explicit PngWriter(std::string &png)
    {
        m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, PngWarned);
        if (m_png)
            m_info = png_create_info_struct(m_png);
        if (m_info)
            png_set_write_fn(m_png, &png, WritePngBytes, FlushPng);
    }
    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;

    // Rows are then indices into these colours, 0xAARRGGBB.
    void SetPalette(const std::array<std::uint32_t, 4> &colours) { m_palette = colours; }

    // 8-bit greyscale rows of `width` pixels, or indices.
    bool Write(int width, png_bytepp rows, int height)
    {
        if (!m_info)
            return false;
        if (setjmp(png_jmpbuf(m_png)))
            return false;
        png_set_IHDR(m_png, m_info, static_cast<png_uint_32>(width),
                     static_cast<png_uint_32>(height), 8,
                     m_palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (m_palette) {
            std::array<png_color, 4> entries{};
            std::array<png_byte, 4> alpha{};
            bool opaque = true;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const std::uint32_t c = (*m_palette)[i];
                entries[i] = {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                              static_cast<png_byte>(c)};
                alpha[i] = static_cast<png_byte>(c >> 24);
                opaque = opaque && alpha[i] == 0xFF;
            }
            png_set_PLTE(m_png, m_info, entries.data(), static_cast<int>(entries.size()));
            if (!opaque)
                png_set_tRNS(m_png, m_info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        }
        png_write_info(m_png, m_info);
        png_write_image(m_png, rows);
        png_write_end(m_png, nullptr);
        return true;
    }

private:
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    std::optional<std::array<std::uint32_t, 4>> m_palette;
};

} // namespace

TileImageRead ReadTileImage(std::string_view image, const char *format, int tiles,
                            const ColourSet *shown)
{
    struct Reader {
        std::string_view Format;
        Decoded (*Decode)(std::string_view, int);
    };
    static constexpr Reader Readers[] = {
        {"png", DecodePng}, {"bmp", DecodeBmp}, {"gif", DecodeGif}};
    const auto reader = std::find_if(std::begin(Readers), std::end(Readers),
                                     [format](const Reader &r) { return r.Format == format; });
    if (reader == std::end(Readers))
        return {{}, Refusal{Refusal::Code::NotAnImage}};
    if (image.size() > ImageByteLimit)
        return {{}, Refusal{Refusal::Code::ImageFileTooLarge}};
    Decoded decoded = reader->Decode(image, tiles);
    if (decoded.Refused)
        return {{}, std::move(decoded.Refused)};
    ImageTile read = shown ? TilesFromImage(decoded.Width, decoded.Height, decoded.Pixels, *shown,
                                            decoded.Indices, tiles)
                           : TilesFromImage(decoded.Width, decoded.Height, decoded.Pixels, tiles);
    return {read.Read, std::move(read.Refused), read.Lower, std::move(read.Sheet),
            read.SheetColumns};
}

std::string SpritePng(const SpriteBytes &sprite, int tiles)
{
    std::vector<png_byte> levels;
    for (int tile = 0; tile < tiles; ++tile) {
        const auto cells = TileImageLevels(sprite.Tiles[static_cast<std::size_t>(tile)]);
        levels.insert(levels.end(), cells.begin(), cells.end());
    }
    std::vector<png_bytep> rows;
    for (std::size_t at = 0; at < levels.size(); at += SpriteSide)
        rows.push_back(levels.data() + at);
    std::string png;
    if (!PngWriter(png).Write(SpriteSide, rows.data(), static_cast<int>(rows.size())))
        return {};
    return png;
}

std::string SheetPng(std::span<const Tile> tiles, int columns,
                     const std::optional<std::array<std::uint32_t, 4>> &colours)
{
    const std::size_t across = std::min(static_cast<std::size_t>(std::max(columns, 1)),
                                        std::max<std::size_t>(tiles.size(), 1));
    const std::size_t down = (tiles.size() + across - 1) / across;
    if (down == 0)
        return {};
    const std::size_t width = across * SpriteSide;
    // White where a last row of tiles is short; each pixel its level, or its
    // grey's index in the colours.
    const auto value = [&colours](std::uint8_t level) {
        return colours ? static_cast<png_byte>(
                             std::find(ImageLevels.begin(), ImageLevels.end(), level) -
                             ImageLevels.begin())
                       : level;
    };
    std::vector<png_byte> pixels(width * down * SpriteSide, value(ImageLevels[GreyWhite]));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto cells = TileImageLevels(tiles[i]);
        const std::size_t left = i % across * SpriteSide, top = i / across * SpriteSide;
        for (std::size_t cell = 0; cell < cells.size(); ++cell)
            pixels[(top + cell / SpriteSide) * width + left + cell % SpriteSide] =
                value(cells[cell]);
    }
    std::vector<png_bytep> rows;
    for (std::size_t at = 0; at < pixels.size(); at += width)
        rows.push_back(pixels.data() + at);
    std::string png;
    PngWriter writer(png);
    if (colours)
        writer.SetPalette(*colours);
    if (!writer.Write(static_cast<int>(width), rows.data(), static_cast<int>(rows.size())))
        return {};
    return png;
}

std::array<std::uint32_t, 4> SheetColoursOf(std::string_view image, const char *format,
                                            const std::vector<Tile> &tiles, int columns)
{
    std::array<std::uint32_t, 4> colours{};
    std::array<bool, 4> seen{};
    for (std::size_t grey = 0; grey < colours.size(); ++grey)
        colours[grey] = 0xFF000000u | ImageLevels[grey] * 0x010101u;
    const auto decode = std::string_view(format) == "png"   ? DecodePng
                        : std::string_view(format) == "gif" ? DecodeGif
                                                            : DecodeBmp;
    const Decoded decoded = decode(image, 1);
    const std::size_t across = static_cast<std::size_t>(std::max(columns, 1));
    const auto width = static_cast<std::size_t>(decoded.Width);
    if (decoded.Refused || width < across * SpriteSide)
        return colours;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (int cell = 0; cell < CellCount; ++cell) {
            const auto grey = static_cast<std::size_t>(GreyOf(tiles[i], cell));
            const std::size_t x =
                i % across * SpriteSide + static_cast<std::size_t>(cell) % SpriteSide;
            const std::size_t y =
                i / across * SpriteSide + static_cast<std::size_t>(cell) / SpriteSide;
            if (seen[grey] || y * width + x >= decoded.Pixels.size())
                continue;
            // Each 16-bit channel's high byte.
            const std::uint64_t p = decoded.Pixels[y * width + x];
            colours[grey] =
                static_cast<std::uint32_t>((p >> 56 & 0xFF) << 24 | (p >> 40 & 0xFF) << 16 |
                                           (p >> 24 & 0xFF) << 8 | (p >> 8 & 0xFF));
            seen[grey] = true;
        }
    return colours;
}
