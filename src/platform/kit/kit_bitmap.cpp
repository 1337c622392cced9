/*
 * Holds the pixel storage of bitmaps that either own their rows or borrow a caller's, and converts
 * pixels between depths and layouts. A borrowed bitmap gets its own copy at the first request for
 * writable bytes. KitReadPixel decodes single pixels of the supported depths, KitRowToBgra widens
 * a whole row with shortcuts for plain 24 and 32 bits, and KitChangeDepth works from such widened
 * rows for 16 bits and up, leaving lower depths to KitQuantize. Geometry fields and pixel pointer
 * must agree, since row addresses are computed from BytesPerLine without a range check.
 */
#include "platform/kit/kit_bitmap.h"

#include "platform/kit/kit_magick.h"

#include "platform/core/bit_fields.h"

#include <algorithm>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <bit>
#include <cstring>
#include <limits>

namespace {

std::uint32_t ReadU32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }
std::uint16_t ReadU16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void PutU32(std::vector<BYTE>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void PutU16(std::vector<BYTE>& v, std::uint16_t x)
{
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

// The channel's bits moved to the top of a byte (its low bits left 0, as the 5-bit fields
// of the pictures read back as value << 3).
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    return ReadBitField(pixel, BitFieldOf(mask));
}

// Stored masks count only when bit fields are declared and at least one mask is non-zero.
// Otherwise 16-bit pixels read as 5-5-5 and other depths as 8 bits a channel, red highest.
std::array<std::uint32_t, 3> MasksOf(const KITBITMAP& kit)
{
    if (kit.Compression == KIT_BI_BITFIELDS && (kit.Masks[0] | kit.Masks[1] | kit.Masks[2]))
        return kit.Masks;
    if (kit.BitsPerPixel == 16)
        return {0x7C00, 0x3E0, 0x1F};
    return {0xFF0000, 0xFF00, 0xFF};
}

bool SupportedDepth(int bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

}  // namespace

// Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) /
// 32 gives 4 words, so 16 bytes. The sum is done in 64 bits so that it cannot wrap before the test
// against int.
int KitBytesPerLine(int width, int bitsPerPixel)
{
    if (width < 0 || bitsPerPixel <= 0)
        return 0;
    const std::uint64_t bytes = ((static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32) * 4;
    return bytes > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(bytes);
}

BYTE* KITBITMAP::MutableBits()
{
    // A pointer that is not m_owned's marks borrowed pixels. They are copied once and the pointer
    // moved to the copy, so later calls skip this. BytesPerLine and Height must be set by then, as
    // ImageSize decides how much is read.
    if (m_pBits && m_pBits != m_owned.data()) {
        m_owned.assign(m_pBits, m_pBits + ImageSize());
        m_pBits = m_owned.data();
    }
    return m_pBits;
}

BYTE* KITBITMAP::MutableRow(int kitRow)
{
    return MutableBits() + static_cast<std::size_t>(kitRow) * BytesPerLine;
}

bool KITBITMAP::Allocate(int width, int height, int bitsPerPixel) { return Make(width, height, bitsPerPixel, true); }

bool KITBITMAP::AllocateForOverwrite(int width, int height, int bitsPerPixel) { return Make(width, height, bitsPerPixel, false); }

bool KITBITMAP::Make(int width, int height, int bitsPerPixel, bool clear)
{
    // The old pixels go first, so a refused geometry or a failed allocation leaves an empty
    // bitmap, not the previous picture.
    Reset();
    const int line = KitBytesPerLine(width, bitsPerPixel);
    if (width <= 0 || height <= 0 || line <= 0 || !SupportedDepth(bitsPerPixel))
        return false;
    try {
        const std::size_t size = static_cast<std::size_t>(line) * height;
        if (clear)
            m_owned.assign(size, 0);
        else
            m_owned.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Geometry is filled in only once the memory is held, so a failure cannot leave sizes without
    // pixels.
    m_pBits = m_owned.data();
    Width = width;
    Height = height;
    BitsPerPixel = bitsPerPixel;
    BytesPerLine = line;
    return true;
}

void KITBITMAP::Reset()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    Storage().swap(m_owned);
    m_pBits = nullptr;
    Width = Height = BitsPerPixel = BytesPerLine = ColorCount = 0;
    Palette.fill(0);
    Compression = KIT_BI_RGB;
    Masks.fill(0);
}

int KitFree(KITBITMAP& kit)
{
    kit.Reset();
    return KIT_SUCCESS;
}

int KitWrapDib(KITBITMAP& kit, const void* bitmapInfo, const void* bits)
{
    kit.Reset();
    if (!bitmapInfo || !bits)
        return KIT_FAILURE;
    const BYTE* h = static_cast<const BYTE*>(bitmapInfo);
    const std::uint32_t size = ReadU32(h);
    const int width = static_cast<int>(ReadU32(h + 4));
    const int height = static_cast<int>(ReadU32(h + 8));
    const int bpp = ReadU16(h + 14);
    const std::uint32_t compression = ReadU32(h + 16);
    const std::uint32_t used = ReadU32(h + 32);
    // Only bottom-up, uncompressed rows (or bit fields) are wrapped.
    if (size < 40 || width <= 0 || height <= 0 || !SupportedDepth(bpp)
        || (compression != KIT_BI_RGB && compression != KIT_BI_BITFIELDS))
        return KIT_FAILURE;
    kit.Width = width;
    kit.Height = height;
    kit.BitsPerPixel = bpp;
    kit.BytesPerLine = KitBytesPerLine(width, bpp);
    if (!kit.BytesPerLine)
        return KIT_FAILURE;
    // The table starts where the header's own size field ends it, which may be beyond 40 bytes.
    const BYTE* table = h + size;
    if (bpp <= 8) {
        // A count of 0, or one larger than the depth can index, means the full table: at 4 bits, 0
        // or 20 gives 16 entries, while 10 gives 10. This also keeps the loop within Palette's 256
        // entries.
        kit.ColorCount = used && used <= (1u << bpp) ? static_cast<int>(used) : 1 << bpp;
        for (int i = 0; i < kit.ColorCount; ++i)
            kit.Palette[i] = ReadU32(table + 4 * i) & 0xFFFFFF;
    } else if (compression == KIT_BI_BITFIELDS && (bpp == 16 || bpp == 32)) {
        kit.Compression = KIT_BI_BITFIELDS;
        for (int i = 0; i < 3; ++i)
            kit.Masks[i] = ReadU32(table + 4 * i);
    }
    // Only the pointer is taken, so the geometry above must already describe these rows.
    kit.Observe(static_cast<const BYTE*>(bits));
    return KIT_SUCCESS;
}

std::vector<BYTE> KitToPackedDib(const KITBITMAP& kit)
{
    std::vector<BYTE> dib;
    if (!kit.IsAllocated())
        return dib;
    // Masks go with 16 and 32 bits and a palette with 8 and fewer, so at most one of the two
    // stands between header and rows.
    const bool fields = kit.Compression == KIT_BI_BITFIELDS && (kit.BitsPerPixel == 16 || kit.BitsPerPixel == 32);
    const int colours = kit.BitsPerPixel <= 8 ? (kit.ColorCount ? kit.ColorCount : 1 << kit.BitsPerPixel) : 0;
    try {
        // Room for the header, the palette, three masks and the rows is taken at once, so the
        // appends below never reallocate. An 8-bit bitmap with 256 colours has its rows at 40 + 4
        // * 256 = 1064.
        dib.reserve(40 + 4 * (colours + 3) + kit.ImageSize());
    } catch (const std::exception&) {
        return {};
    }
    PutU32(dib, 40);
    PutU32(dib, static_cast<std::uint32_t>(kit.Width));
    PutU32(dib, static_cast<std::uint32_t>(kit.Height));
    PutU16(dib, 1);
    PutU16(dib, static_cast<std::uint16_t>(kit.BitsPerPixel));
    PutU32(dib, fields ? KIT_BI_BITFIELDS : KIT_BI_RGB);
    PutU32(dib, static_cast<std::uint32_t>(kit.ImageSize()));
    PutU32(dib, 0);
    PutU32(dib, 0);
    PutU32(dib, static_cast<std::uint32_t>(colours));
    PutU32(dib, 0);
    for (int i = 0; i < colours; ++i)
        PutU32(dib, kit.Palette[i]);
    if (fields)
        for (std::uint32_t m : kit.Masks)
            PutU32(dib, m);
    dib.insert(dib.end(), kit.Bits(), kit.Bits() + kit.ImageSize());
    return dib;
}

// Neither x nor the depth of the row is checked against the bitmap's width: the caller keeps x
// inside the row. An unsupported depth gives 0.
std::uint32_t KitReadPixel(const KITBITMAP& kit, const BYTE* row, int x)
{
    switch (kit.BitsPerPixel) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
        return 0xFF000000u | kit.Palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4:
        // Even pixels sit in the high four bits, odd ones in the low four.
        return 0xFF000000u | kit.Palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
    case 8:
        return 0xFF000000u | kit.Palette[row[x]];
    case 16: {
        const std::uint32_t p = ReadU16(row + 2 * x);
        const auto m = MasksOf(kit);
        return 0xFF000000u | (Channel(p, m[0]) << 16) | (Channel(p, m[1]) << 8) | Channel(p, m[2]);
    }
    case 24:
        return 0xFF000000u | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    case 32: {
        if (kit.Compression == KIT_BI_BITFIELDS) {
            const std::uint32_t p = ReadU32(row + 4 * x);
            const auto m = MasksOf(kit);
            return 0xFF000000u | (Channel(p, m[0]) << 16) | (Channel(p, m[1]) << 8) | Channel(p, m[2]);
        }
        // The stored fourth byte is returned as alpha unchanged, even when it is 0; the bit-field
        // branch above forces 255 instead.
        return ReadU32(row + 4 * x);
    }
    default:
        return 0;
    }
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Five pixels a shuffle: the swap then goes at the memory's pace. Every x86 processor of the
// last fifteen years has the instruction; the others take the words below.
__attribute__((target("ssse3"))) int SwapRedBlueByShuffle(const BYTE* from, BYTE* to, int width)
{
    // Entry 15 carries the sixth pixel's first byte across unswapped; the next step, or the slower
    // loops after the return, write over it.
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    int x = 0;
    // Each step reads and writes 16 bytes and keeps 15: a sixth pixel must follow.
    for (; x + 6 <= width; x += 5, from += 15, to += 15)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), order));
    // The count of finished pixels, from which the caller goes on: for a width of 12 the steps
    // start at 0 and 5, and 10 is returned.
    return x;
}
const bool kHasShuffle = __builtin_cpu_supports("ssse3");
#endif

}  // namespace

// Up to three stages share x and the two pointers, each taking over where the faster one before it
// stopped; the last finishes whatever is left.
void KitSwapRedBlue(const BYTE* from, BYTE* to, int width)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHasShuffle && from != to) {
        x = SwapRedBlueByShuffle(from, to, width);
        from += 3 * x;
        to += 3 * x;
    }
#endif
    // Four pixels at a time as three little-endian words: nearly twice as fast as byte by byte.
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= width; x += 4, from += 12, to += 12) {
            std::uint32_t w0, w1, w2;
            std::memcpy(&w0, from, 4);
            std::memcpy(&w1, from + 4, 4);
            std::memcpy(&w2, from + 8, 4);
            // With the lowest byte first, the words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3,
            // and become R0 G0 B0 R1, G1 B1 R2 G2 and B2 R3 G3 B3. All three are loaded before any
            // is stored, so from and to may be the same row.
            const std::uint32_t o0 = ((w0 >> 16) & 0xFF) | (w0 & 0xFF00) | ((w0 & 0xFF) << 16) | (((w1 >> 8) & 0xFF) << 24);
            const std::uint32_t o1 = (w1 & 0xFF) | ((w0 >> 24) << 8) | ((w2 & 0xFF) << 16) | (w1 & 0xFF000000u);
            const std::uint32_t o2 = ((w1 >> 16) & 0xFF) | ((w2 >> 24) << 8) | (w2 & 0xFF0000) | (((w2 >> 8) & 0xFF) << 24);
            std::memcpy(to, &o0, 4);
            std::memcpy(to + 4, &o1, 4);
            std::memcpy(to + 8, &o2, 4);
        }
    }
    for (; x < width; ++x, from += 3, to += 3) {
        const BYTE b = from[0];
        to[0] = from[2];
        to[1] = from[1];
        to[2] = b;
    }
}

// The buffer must hold 4 * Width bytes; source padding is not copied.
void KitRowToBgra(const KITBITMAP& kit, int kitRow, BYTE* bgra)
{
    const BYTE* row = kit.Row(kitRow);
    if (kit.BitsPerPixel == 24) {
        for (int x = 0; x < kit.Width; ++x, row += 3, bgra += 4) {
            bgra[0] = row[0];
            bgra[1] = row[1];
            bgra[2] = row[2];
            bgra[3] = 255;
        }
        return;
    }
    if (kit.BitsPerPixel == 32 && kit.Compression != KIT_BI_BITFIELDS) {
        std::memcpy(bgra, row, static_cast<std::size_t>(kit.Width) * 4);
        return;
    }
    // Palette, 16-bit and bit-field rows go pixel by pixel; 0xAARRGGBB is split from its low byte
    // up, giving B, G, R, A on any byte order.
    for (int x = 0; x < kit.Width; ++x, bgra += 4) {
        const std::uint32_t p = KitReadPixel(kit, row, x);
        bgra[0] = static_cast<BYTE>(p);
        bgra[1] = static_cast<BYTE>(p >> 8);
        bgra[2] = static_cast<BYTE>(p >> 16);
        bgra[3] = static_cast<BYTE>(p >> 24);
    }
}

namespace {

// A copy at 16, 24 or 32 bits; 16 is 5-5-5, each channel cut to its top 5 bits.
bool ToDirectDepth(const KITBITMAP& src, KITBITMAP& out, int bpp)
{
    // Allocate clears the rows, so the padding that the loops below never write stays 0.
    if (!out.Allocate(src.Width, src.Height, bpp))
        return false;
    std::vector<BYTE> bgra(static_cast<std::size_t>(src.Width) * 4);
    for (int y = 0; y < src.Height; ++y) {
        KitRowToBgra(src, y, bgra.data());
        BYTE* row = out.MutableRow(y);
        const BYTE* p = bgra.data();
        if (bpp == 32) {
            std::memcpy(row, p, bgra.size());
        } else if (bpp == 24) {
            for (int x = 0; x < src.Width; ++x, p += 4, row += 3) {
                row[0] = p[0];
                row[1] = p[1];
                row[2] = p[2];
            }
        } else {
            for (int x = 0; x < src.Width; ++x, p += 4, row += 2) {
                // Red 200, green 100, blue 50 become 25, 12 and 6, packed as 0x6586 and stored as
                // 0x86, 0x65.
                const int v = ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
                row[0] = static_cast<BYTE>(v);
                row[1] = static_cast<BYTE>(v >> 8);
            }
        }
    }
    return true;
}

}  // namespace

int KitChangeDepth(KITBITMAP& dst, KITBITMAP& src, int bitsPerPixel, int flags)
{
    if (!src.IsAllocated() || !SupportedDepth(bitsPerPixel))
        return KIT_FAILURE;
    // The result is built apart and moved in at the end, so dst may be src, and a reported failure
    // leaves dst as it was.
    KITBITMAP out;
    if (bitsPerPixel >= 16) {
        if (!ToDirectDepth(src, out, bitsPerPixel))
            return KIT_NO_MEMORY;
    } else {
        const int rc = KitQuantize(src, out, bitsPerPixel);
        if (rc != KIT_SUCCESS)
            return rc;
    }
    dst = std::move(out);
    return KIT_SUCCESS;
}

// No lock is taken and no state changes: both calls only report whether the bitmap has pixels, so
// row access does not depend on them.
int KitBeginAccess(KITBITMAP& kit) { return kit.IsAllocated() ? KIT_SUCCESS : KIT_FAILURE; }
int KitEndAccess(KITBITMAP& kit) { return kit.IsAllocated() ? KIT_SUCCESS : KIT_FAILURE; }

int KitGetRow(const KITBITMAP& kit, BYTE* buffer, int row, int byteCount)
{
    if (!kit.IsAllocated() || !buffer || row < 0 || row >= kit.Height || byteCount < 0)
        return KIT_FAILURE;
    // The limit is the padded row: asking for 100 bytes of a 5-pixel, 24-bit row copies 16, one of
    // them padding.
    const int n = std::min(byteCount, kit.BytesPerLine);
    std::memcpy(buffer, kit.Row(row), static_cast<std::size_t>(n));
    return n;
}

int KitPutRow(KITBITMAP& kit, const BYTE* buffer, int row, int byteCount)
{
    if (!kit.IsAllocated() || !buffer || row < 0 || row >= kit.Height || byteCount < 0)
        return KIT_FAILURE;
    const int n = std::min(byteCount, kit.BytesPerLine);
    // MutableRow gives a wrapped bitmap its own copy first, so the caller's pixels are not
    // written. A count shorter than the row leaves the rest of it unchanged.
    std::memcpy(kit.MutableRow(row), buffer, static_cast<std::size_t>(n));
    return n;
}
