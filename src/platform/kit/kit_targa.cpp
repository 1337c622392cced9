/*
 * Converts between 24-bit Targa files and kit bitmaps. Both keep three bytes per pixel in the same
 * order, so whole rows are copied and just the padding differs. The decoder checks header and
 * length before it allocates; the encoder sends header and rows to the sink and leaves Finish to
 * its caller.
 */
#include "platform/kit/kit_targa.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kHeader = 18;
constexpr BYTE kTrueColour = 2;
constexpr BYTE kTopDown = 0x20;

std::uint16_t U16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool TgaDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    if (!bytes || count < kHeader)
        return false;
    const BYTE idLength = bytes[0];
    const BYTE descriptor = bytes[17];
    const int width = U16(bytes + 12);
    const int height = U16(bytes + 14);
    // No colour map at all, true colour, 24 bits, no alpha bits, no interleaving, rows stored
    // from the left.
    static const BYTE kNoMap[5] = {};
    if (bytes[1] != 0 || bytes[2] != kTrueColour || std::memcmp(bytes + 3, kNoMap, 5) != 0 || bytes[16] != 24
        || (descriptor & ~kTopDown) != 0 || width == 0 || height == 0)
        return false;
    const std::size_t line = static_cast<std::size_t>(width) * 3;
    // The pixels start after the fixed header and an identification text of up to 255 bytes, which
    // is skipped.
    const std::size_t offset = kHeader + idLength;
    // Dividing the remaining bytes by the row length avoids a product that could overflow. A 2 x 2
    // picture has 6-byte rows, so 11 remaining bytes give one row and are refused.
    if (offset > count || (count - offset) / line < static_cast<std::size_t>(height))
        return false;
    KITBITMAP out;
    if (!out.AllocateForOverwrite(width, height, 24))
        return false;
    const bool topDown = (descriptor & kTopDown) != 0;
    BYTE* bits = out.MutableBits();
    for (int y = 0; y < height; ++y) {
        // Kit rows run bottom-up, so a top-down file is read from its end: with height 3, kit row
        // 0 comes from file row 2.
        const BYTE* from = bytes + offset + static_cast<std::size_t>(topDown ? height - 1 - y : y) * line;
        BYTE* to = bits + static_cast<std::size_t>(y) * out.BytesPerLine;
        std::memcpy(to, from, line);
        // The bitmap was allocated without clearing, so the row padding has to be zeroed here.
        std::memset(to + line, 0, out.BytesPerLine - line);
    }
    kit = std::move(out);
    return true;
}

bool TgaEncodes(const KITBITMAP& kit)
{
    return kit.IsAllocated() && kit.BitsPerPixel == 24 && kit.Width <= std::numeric_limits<std::uint16_t>::max()
           && kit.Height <= std::numeric_limits<std::uint16_t>::max();
}

bool TgaEncode24(const KITBITMAP& kit, KitSink& sink)
{
    if (!TgaEncodes(kit))
        return false;
    BYTE header[kHeader] = {};
    header[2] = kTrueColour;
    header[12] = static_cast<BYTE>(kit.Width);
    header[13] = static_cast<BYTE>(kit.Width >> 8);
    header[14] = static_cast<BYTE>(kit.Height);
    header[15] = static_cast<BYTE>(kit.Height >> 8);
    header[16] = 24;
    if (!sink.Put(header, sizeof header))
        return false;
    // Bottom row first, as the kit keeps them.
    const std::size_t line = static_cast<std::size_t>(kit.Width) * 3;
    for (int y = 0; y < kit.Height; ++y)
        if (!sink.Put(kit.Row(y), line))
            return false;
    return true;
}
