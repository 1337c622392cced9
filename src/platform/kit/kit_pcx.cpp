/*
 * Decodes and encodes 24-bit PCX data, in which each row is stored as a red, a green and a blue
 * plane, run-length coded one after the other. Both directions gather a row in a buffer of three
 * planes and convert between that and the kit's bottom-up B, G, R rows. The decoder is strict: it
 * turns down whatever does not match the one layout it handles and changes the caller's bitmap
 * only after the last row. The encoder writes header, rows and a closing palette block to the sink
 * in that order.
 */
#include "platform/kit/kit_pcx.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr std::size_t kHeader = 128;
// A marker byte and 256 palette entries of three bytes.
constexpr std::size_t kPaletteTail = 1 + 768;
// The two top bits mark a count byte; the six below hold the count, hence at most 63.
constexpr BYTE kRun = 0xC0;
constexpr int kLongestRun = 63;

std::uint16_t U16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void Put16(BYTE* p, std::uint32_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// One plane of one row, run-length coded as GraphicsMagick codes it; returns the end of out,
// which has room for twice the plane.
BYTE* EncodePlane(const BYTE* plane, int length, BYTE* out)
{
    // Needs a length of at least 1. The bytes 5, 5, 5, 200 become C3 05 C1 C8 in hex: a run of
    // three, then a single 200 that still needs a count.
    BYTE previous = plane[0];
    int count = 1;
    for (int x = 1; x < length; ++x) {
        const BYTE packet = plane[x];
        if (packet == previous && count < kLongestRun) {
            ++count;
            continue;
        }
        // A lone byte from 0xC0 up would be read as a count, so it is written as a run of one.
        if (count > 1 || (previous & kRun) == kRun)
            *out++ = static_cast<BYTE>(count | kRun);
        *out++ = previous;
        previous = packet;
        count = 1;
    }
    if (count > 1 || (previous & kRun) == kRun)
        *out++ = static_cast<BYTE>(count | kRun);
    *out++ = previous;
    return out;
}

}  // namespace

// The header stores the width itself in 16 bits, so 65536 would be written as 0.
bool PcxEncodes(const KITBITMAP& kit)
{
    return kit.IsAllocated() && kit.BitsPerPixel == 24 && kit.Width <= std::numeric_limits<std::uint16_t>::max()
           && kit.Height <= std::numeric_limits<std::uint16_t>::max();
}

bool PcxDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    if (!bytes || count < kHeader || bytes[0] != 0x0A || bytes[1] != 5 || bytes[2] != 1 || bytes[3] != 8 || bytes[65] != 3)
        return false;
    if (U16(bytes + 4) != 0 || U16(bytes + 6) != 0)
        return false;
    // The header holds the last column and row, counted from 0: 639 means a width of 640.
    const int width = U16(bytes + 8) + 1;
    const int height = U16(bytes + 10) + 1;
    // Planes with padding bytes at the row's end are turned down, as the loop below expects
    // exactly width bytes a plane.
    if (U16(bytes + 66) != width)
        return false;
    KITBITMAP out;
    if (!out.AllocateForOverwrite(width, height, 24))
        return false;
    std::vector<BYTE> planes(static_cast<std::size_t>(width) * 3);
    const BYTE* p = bytes + kHeader;
    const BYTE* end = bytes + count;
    BYTE* bits = out.MutableBits();
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            BYTE* q = planes.data() + static_cast<std::size_t>(plane) * width;
            BYTE* const stop = q + width;
            while (q < stop) {
                if (p >= end)
                    return false;
                BYTE value = *p++;
                int run = 1;
                if ((value & kRun) == kRun) {
                    if (p >= end)
                        return false;
                    // A count of 0 is accepted: it uses up its value byte and writes nothing.
                    run = value & 0x3F;
                    value = *p++;
                }
                // A run across the plane's end is read differently by different readers.
                if (run > stop - q)
                    return false;
                std::memset(q, value, static_cast<std::size_t>(run));
                q += run;
            }
        }
        // Planes R, G and B of a top-down row into the kit's B, G, R of a bottom-up one.
        const BYTE* r = planes.data();
        const BYTE* g = r + width;
        const BYTE* b = g + width;
        BYTE* to = bits + static_cast<std::size_t>(height - 1 - y) * out.BytesPerLine;
        for (int x = 0; x < width; ++x, to += 3) {
            to[0] = b[x];
            to[1] = g[x];
            to[2] = r[x];
        }
        std::memset(to, 0, out.BytesPerLine - static_cast<std::size_t>(width) * 3);
    }
    // Bytes after the last row, such as a palette block, are not looked at.
    kit = std::move(out);
    return true;
}

// If the sink fails after the first check, the parts already put stay in it; the caller has to
// discard them.
bool PcxEncode24(const KITBITMAP& kit, KitSink& sink)
{
    if (!PcxEncodes(kit))
        return false;
    BYTE header[kHeader] = {};
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    Put16(header + 8, static_cast<std::uint32_t>(kit.Width - 1));
    Put16(header + 10, static_cast<std::uint32_t>(kit.Height - 1));
    header[65] = 3;
    Put16(header + 66, static_cast<std::uint32_t>(kit.Width));
    Put16(header + 68, 1);
    if (!sink.Put(header, sizeof header))
        return false;
    const int width = kit.Width;
    std::vector<BYTE> planes(static_cast<std::size_t>(width) * 3);
    // The kit's last row is the top of the picture, and PCX starts there.
    for (int y = kit.Height - 1; y >= 0; --y) {
        const BYTE* from = kit.Row(y);
        BYTE* r = planes.data();
        BYTE* g = r + width;
        BYTE* b = g + width;
        for (int x = 0; x < width; ++x, from += 3) {
            b[x] = from[0];
            g[x] = from[1];
            r[x] = from[2];
        }
        // At worst every byte takes two.
        BYTE* room = sink.Space(planes.size() * 2);
        if (!room)
            return false;
        // A row 100 pixels wide reserves 600 bytes; if its planes take 240, the other 360 go back,
        // so the next row follows without a gap.
        BYTE* end = room;
        for (int plane = 0; plane < 3; ++plane)
            end = EncodePlane(planes.data() + static_cast<std::size_t>(plane) * width, width, end);
        // Gives back the room the row did not take.
        sink.Unspend(static_cast<std::size_t>(room + planes.size() * 2 - end));
    }
    // The palette block is written although the pixels do not use it: the marker, then zeros.
    BYTE tail[kPaletteTail] = {};
    tail[0] = 0x0C;
    return sink.Put(tail, sizeof tail);
}
