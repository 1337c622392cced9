/*
 * Turns plain 24-bit BMP bytes into a kit bitmap and back by copying whole rows, with no
 * conversion of single pixels. Decoding checks the headers and the space for the rows before it
 * allocates, and encoding sends the headers and then each row to the sink. Both directions count
 * on the two layouts sharing row length and byte order, and both write row padding as zeros.
 */
#include "platform/kit/kit_bmp.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
// The resolution GraphicsMagick writes into a picture that has none of its own, in pixels
// per metre.
constexpr std::uint32_t kResolution = 2925;

std::uint32_t U32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t U16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Put32(BYTE* p, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(x >> (8 * i));
}
void Put16(BYTE* p, std::uint16_t x)
{
    p[0] = static_cast<BYTE>(x);
    p[1] = static_cast<BYTE>(x >> 8);
}

}  // namespace

bool BmpDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    if (!bytes || count < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const BYTE* h = bytes + kFileHeader;
    const std::uint32_t offset = U32(bytes + 10);
    const std::int32_t width = static_cast<std::int32_t>(U32(h + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(U32(h + 8));
    // The smallest 32-bit height is refused because its absolute value does not fit an int. An
    // offset inside the headers is refused too.
    if (U32(h) != kInfoHeader || U16(h + 12) != 1 || U16(h + 14) != 24 || U32(h + 16) != 0 || width <= 0 || rawHeight == 0
        || rawHeight == std::numeric_limits<std::int32_t>::min() || offset < kFileHeader + kInfoHeader)
        return false;
    const int height = std::abs(rawHeight);
    const int line = KitBytesPerLine(width, 24);
    // The offset is tested first, as the unsigned subtraction would otherwise wrap. Dividing
    // avoids a product that could overflow: 5 x 2 pixels need two 16-byte rows, so with offset 54
    // at least 86 bytes.
    if (line <= 0 || offset > count || (count - offset) / static_cast<std::size_t>(line) < static_cast<std::size_t>(height))
        return false;
    // Decoding into a separate bitmap keeps kit untouched on every false return.
    KITBITMAP out;
    if (!out.AllocateForOverwrite(width, height, 24))
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * 3;
    BYTE* bits = out.MutableBits();
    for (int y = 0; y < height; ++y) {
        // The kit keeps the bottom row first, as a bottom-up file does.
        const BYTE* from = bytes + offset + static_cast<std::size_t>(rawHeight > 0 ? y : height - 1 - y) * line;
        BYTE* to = bits + static_cast<std::size_t>(y) * line;
        std::memcpy(to, from, pixels);
        // The memory came uncleared, so the padding has to be written here.
        std::memset(to + pixels, 0, line - pixels);
    }
    kit = std::move(out);
    return true;
}

bool BmpEncode24(const KITBITMAP& kit, KitSink& sink)
{
    if (!kit.IsAllocated() || kit.BitsPerPixel != 24)
        return false;
    const std::size_t line = static_cast<std::size_t>(kit.BytesPerLine);
    const std::size_t image = line * kit.Height;
    const std::size_t total = kFileHeader + kInfoHeader + image;
    // The file's size field has 32 bits, so a larger total cannot be recorded.
    if (total > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Fields not set below stay 0, among them the compression and the colour counts.
    BYTE header[kFileHeader + kInfoHeader] = {};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header + 2, static_cast<std::uint32_t>(total));
    Put32(header + 10, static_cast<std::uint32_t>(kFileHeader + kInfoHeader));
    BYTE* h = header + kFileHeader;
    Put32(h, kInfoHeader);
    Put32(h + 4, static_cast<std::uint32_t>(kit.Width));
    // A positive height says that the bottom row comes first, which lets the loop below write kit
    // rows in their own order.
    Put32(h + 8, static_cast<std::uint32_t>(kit.Height));
    Put16(h + 12, 1);
    Put16(h + 14, 24);
    Put32(h + 20, static_cast<std::uint32_t>(image));
    Put32(h + 24, kResolution);
    Put32(h + 28, kResolution);
    if (!sink.Put(header, sizeof header))
        return false;
    const std::size_t pixels = static_cast<std::size_t>(kit.Width) * 3;
    for (int y = 0; y < kit.Height; ++y) {
        // A failure here comes after the header, and perhaps some rows, went to the sink, so the
        // caller must discard what it received.
        BYTE* to = sink.Space(line);
        if (!to)
            return false;
        std::memcpy(to, kit.Row(y), pixels);
        // A wrapped caller's padding may hold anything; the file's is cleared.
        std::memset(to + pixels, 0, line - pixels);
    }
    return true;
}
