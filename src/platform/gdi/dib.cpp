/*
 * Builds and validates device-independent bitmap sections and moves their pixels between the
 * stored depth and Cairo's 32-bit form. A header is checked and normalised first, then joined to
 * owned or borrowed memory. Rows are addressed from the top of the image whichever way they lie in
 * memory, and the row reader and writer translate them to and from 0xAARRGGBB. Drawing goes
 * through a cached Cairo surface, which either lies directly on the bits or is a 32-bit shadow of
 * them. With a shadow, changes to the bits have to be synced in before drawing, and the drawing
 * synced out before the bits are read.
 */
#include "platform/gdi/dib.h"

#include "platform/core/bit_fields.h"
#include "platform/gdi/pixel_rows.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// A DIB larger than this many bytes is refused rather than allocated (a corrupt header must not
// take the program's memory).
constexpr std::uint64_t kMaxImageBytes = std::uint64_t{1} << 31;

// The channel widened to a byte with its bits repeated below it, so that full intensity reads
// as 255.
BYTE ExpandChannel(DWORD pixel, DWORD mask)
{
    const BitField f = BitFieldOf(mask);
    if (!f.width) return 0;
    if (f.width >= 8) return ReadBitField(pixel, f);
    const DWORD v = (pixel & mask) >> f.shift;
    DWORD out = v << (8 - f.width);
    // Each pass fills the low bits still empty with a shifted copy of the top ones. A 5-bit value
    // 10101 starts as 10101000, gains 101 from the shift by 5 and ends as 10101101 (0xAD); 31
    // becomes 0xF8 | 0x07 = 255. Masks narrower than four bits need more than one pass.
    for (int filled = f.width; filled < 8; filled += f.width) out |= (v << (8 - f.width)) >> filled;
    return static_cast<BYTE>(out);
}

DWORD PackChannel(BYTE value, DWORD mask) { return WriteBitField(value, BitFieldOf(mask)); }

}  // namespace

// With cleared false the pixels hold indeterminate bytes until written, which only suits a caller
// that overwrites them. The section owns this memory through m_ownBits, while the row code goes
// through m_bits, so that it works alike for owned and borrowed bits.
std::unique_ptr<CDibSection> CDibSection::Create(const BITMAPINFO* info, UINT usage, bool cleared)
{
    std::unique_ptr<CDibSection> d = Described(info, usage);
    if (!d) return nullptr;
    // Like the system call, a section that cannot be had is a null handle, not an exception.
    const std::size_t bytes = std::max<std::size_t>(d->m_header.biSizeImage, 1);
    d->m_ownBits.reset(static_cast<BYTE*>(cleared ? std::calloc(bytes, 1) : std::malloc(bytes)));
    if (!d->m_ownBits) return nullptr;
    d->m_bits = d->m_ownBits.get();
    return d;
}

// Wraps the caller's pixels without copying them. m_ownBits stays empty, so the memory must
// outlive the view and any surface laid over it.
std::unique_ptr<CDibSection> CDibSection::View(const BITMAPINFO* info, const void* bits)
{
    // Only plain 32-bit pixels starting on a word boundary are accepted; anything else yields null
    // and leaves the caller to take another route.
    if (!info || !bits || info->bmiHeader.biBitCount != 32 || info->bmiHeader.biCompression != BI_RGB ||
        reinterpret_cast<std::uintptr_t>(bits) % alignof(std::uint32_t) != 0)
        return nullptr;
    std::unique_ptr<CDibSection> d = Described(info, DIB_RGB_COLORS);
    // Nothing draws on a view, so its bits are never written through this pointer.
    if (d) d->m_bits = const_cast<BYTE*>(static_cast<const BYTE*>(bits));
    return d;
}

// Checks the header and fills in geometry, colour table and masks, but leaves the section without
// bits: Create and View attach those afterwards.
std::unique_ptr<CDibSection> CDibSection::Described(const BITMAPINFO* info, UINT usage)
{
    if (!info) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // A negative height means top-down rows and is negated below. The lowest LONG is refused
    // because its magnitude does not fit the int that holds the height.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == std::numeric_limits<LONG>::min())
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return nullptr;
    const std::uint64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes. The 64-bit arithmetic matters, since even the largest width and height
    // cannot wrap the product tested next.
    const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(h.biWidth) * bpp + 31) / 32) * 4;
    if (rowBytes * height > kMaxImageBytes) return nullptr;

    std::unique_ptr<CDibSection> d(new CDibSection);
    d->m_width = h.biWidth;
    d->m_height = static_cast<int>(height);
    d->m_bpp = bpp;
    d->m_topDown = h.biHeight < 0;
    d->m_rowBytes = static_cast<LONG>(rowBytes);
    d->m_header = h;
    // The stored header is cut down to the basic form, and its image size is computed here rather
    // than taken from the caller, because Create allocates by it.
    d->m_header.biSize = sizeof(BITMAPINFOHEADER);
    d->m_header.biSizeImage = static_cast<DWORD>(rowBytes * height);

    if (bpp <= 8) {
        const UINT entries = 1u << bpp;
        // A used count of zero, or one beyond the table, means the full table.
        const UINT used = h.biClrUsed && h.biClrUsed < entries ? h.biClrUsed : entries;
        // The table has an entry for each value a pixel can hold, so ReadRow can index it with no
        // range check. Entries the caller did not supply stay black, and so does the whole table
        // when usage is not DIB_RGB_COLORS.
        d->m_colors.assign(entries, RGBQUAD{});
        if (usage == DIB_RGB_COLORS)
            std::memcpy(d->m_colors.data(), info->bmiColors, used * sizeof(RGBQUAD));
        d->m_header.biClrUsed = used == entries ? 0 : used;
    } else if (bpp == 16 || bpp == 32) {
        if (h.biCompression == BI_BITFIELDS) {
            // With BI_BITFIELDS the three channel masks stand where a colour table would otherwise
            // begin, in the order red, green, blue.
            std::memcpy(d->m_masks, info->bmiColors, sizeof d->m_masks);
        } else if (bpp == 16) {
            d->m_masks[0] = 0x7C00; d->m_masks[1] = 0x03E0; d->m_masks[2] = 0x001F;
        } else {
            d->m_masks[0] = 0xFF0000; d->m_masks[1] = 0xFF00; d->m_masks[2] = 0xFF;
        }
        // Tested on the masks themselves, so a BI_BITFIELDS header that spells out the usual
        // 32-bit layout counts as default too. CreateSourceSurface relies on this to hand the bits
        // to Cairo unconverted.
        d->m_masksDefault = bpp == 16 ? false
                                      : (d->m_masks[0] == 0xFF0000 && d->m_masks[1] == 0xFF00 && d->m_masks[2] == 0xFF);
    }
    return d;
}

CDibSection::~CDibSection()
{
    // This runs before the members are destroyed, so a surface laid over m_ownBits is released
    // while that memory still exists.
    if (m_surface) cairo_surface_destroy(m_surface);
}

UINT CDibSection::SetColorTable(UINT first, UINT count, const RGBQUAD* colors)
{
    // Deeper formats have an empty table and so return 0 here. The test also keeps the subtraction
    // below from wrapping: with 256 entries, first 250 and count 10, six entries are copied.
    if (first >= m_colors.size() || !colors) return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_colors.size()) - first);
    std::copy(colors, colors + n, m_colors.begin() + first);
    return n;
}

UINT CDibSection::GetColorTable(UINT first, UINT count, RGBQUAD* colors) const
{
    if (first >= m_colors.size() || !colors) return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_colors.size()) - first);
    std::copy(m_colors.begin() + first, m_colors.begin() + first + n, colors);
    return n;
}

void CDibSection::FillDibSection(DIBSECTION* ds) const
{
    ds->dsBm.bmType = 0;
    ds->dsBm.bmWidth = m_width;
    ds->dsBm.bmHeight = m_height;
    ds->dsBm.bmWidthBytes = m_rowBytes;
    ds->dsBm.bmPlanes = 1;
    ds->dsBm.bmBitsPixel = static_cast<WORD>(m_bpp);
    // This is the lowest address of the pixels, not the top row. The height above is positive as
    // well, so only the sign of biHeight in the copied header tells which way the rows run.
    ds->dsBm.bmBits = m_bits;
    ds->dsBmih = m_header;
    std::copy(m_masks, m_masks + 3, ds->dsBitfields);
    ds->dshSection = nullptr;
    ds->dsOffset = 0;
}

BYTE* CDibSection::RowPtr(int yTop)
{
    // In a bottom-up section of height 10, top row 0 is memory row 9. No range is checked here, so
    // callers must pass 0 to m_height - 1.
    const int row = m_topDown ? yTop : m_height - 1 - yTop;
    return m_bits + static_cast<std::size_t>(row) * m_rowBytes;
}
const BYTE* CDibSection::RowPtr(int yTop) const
{
    return const_cast<CDibSection*>(this)->RowPtr(yTop);
}

// The 24-bit rows are moved as whole little-endian words (B, G, R bytes in DIB order).
static_assert(std::endian::native == std::endian::little);

// Pixels x0..x1-1 of top-down row y as Cairo's 0xAARRGGBB.
void CDibSection::ReadRow(int y, int x0, int x1, std::uint32_t* out) const
{
    // The span must already lie within the row, as nothing is clipped here. Output starts at
    // out[0] for pixel x0, not at out[x0].
    const BYTE* row = RowPtr(y);
    if (m_bpp == 24) {  // the off-screen depth
        gdi_detail::ExpandRow24(row + 3 * x0, x1 - x0, out);
        return;
    }
    for (int x = x0; x < x1; ++x) {
        std::uint32_t v = 0;
        switch (m_bpp) {
        case 1: case 4: case 8: {
            const int bit = x * m_bpp;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 2 gives bit
            // 8, so byte 1 shifted by 4 (high half); x = 3 gives bit 12, so byte 1 shifted by 0
            // (low half).
            const int index = (row[bit >> 3] >> (8 - m_bpp - (bit & 7))) & ((1 << m_bpp) - 1);
            const RGBQUAD& q = m_colors[index];
            v = 0xFF000000u | (std::uint32_t{q.rgbRed} << 16) | (std::uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
            break;
        }
        case 16: {
            const DWORD p = row[2 * x] | (row[2 * x + 1] << 8);
            v = 0xFF000000u | (std::uint32_t{ExpandChannel(p, m_masks[0])} << 16) |
                (std::uint32_t{ExpandChannel(p, m_masks[1])} << 8) | ExpandChannel(p, m_masks[2]);
            break;
        }
        case 24:
            v = 0xFF000000u | (std::uint32_t{row[3 * x + 2]} << 16) | (std::uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
            break;
        case 32: {
            DWORD p;
            std::memcpy(&p, row + 4 * x, 4);
            // Alpha is forced to opaque; whatever the pixel holds outside its three masks is not
            // passed on.
            v = 0xFF000000u | (std::uint32_t{ExpandChannel(p, m_masks[0])} << 16) |
                (std::uint32_t{ExpandChannel(p, m_masks[1])} << 8) | ExpandChannel(p, m_masks[2]);
            break;
        }
        }
        *out++ = v;
    }
}

// Picks the entry with the smallest squared distance in RGB. The comparison is strict, so ties and
// duplicate colours go to the lowest index, and an exact match ends the search early. The largest
// distance, 3 * 255 * 255 = 195075, fits an int easily.
int CDibSection::NearestIndex(std::uint32_t rgb) const
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int best = 0;
    int bestDist = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        const RGBQUAD& q = m_colors[i];
        const int dr = r - q.rgbRed, dg = g - q.rgbGreen, db = b - q.rgbBlue;
        const int dist = dr * dr + dg * dg + db * db;
        if (dist < bestDist) {
            bestDist = dist;
            best = static_cast<int>(i);
            if (!dist) break;
        }
    }
    return best;
}

// The reverse of ReadRow, with the same unchecked span. The alpha of the input is ignored.
void CDibSection::WriteRow(int y, int x0, int x1, const std::uint32_t* in)
{
    BYTE* row = RowPtr(y);
    if (m_bpp == 24) {
        gdi_detail::PackRow24(in, x1 - x0, row + 3 * x0);
        return;
    }
    // No 24-bit colour can equal this value, so the first pixel is sure to be looked up. After
    // that a run of one colour costs a single table search.
    std::uint32_t lastRgb = 0xFFFFFFFFu;
    int lastIndex = 0;
    for (int x = x0; x < x1; ++x) {
        const std::uint32_t v = *in++;
        const BYTE r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        switch (m_bpp) {
        case 1: case 4: case 8: {
            const std::uint32_t rgb = v & 0xFFFFFF;
            if (rgb != lastRgb) { lastRgb = rgb; lastIndex = NearestIndex(rgb); }
            const int bit = x * m_bpp;
            const int shift = 8 - m_bpp - (bit & 7);
            const int mask = ((1 << m_bpp) - 1) << shift;
            // Neighbouring pixels share the byte, so only this pixel's bits are replaced. At 4
            // bits and x = 3 the mask is 0x0F and the high half, pixel 2, survives.
            row[bit >> 3] = static_cast<BYTE>((row[bit >> 3] & ~mask) | (lastIndex << shift));
            break;
        }
        case 16: {
            const DWORD p = PackChannel(r, m_masks[0]) | PackChannel(g, m_masks[1]) | PackChannel(b, m_masks[2]);
            row[2 * x] = static_cast<BYTE>(p);
            row[2 * x + 1] = static_cast<BYTE>(p >> 8);
            break;
        }
        case 24:
            row[3 * x] = b; row[3 * x + 1] = g; row[3 * x + 2] = r;
            break;
        case 32: {
            DWORD p;
            std::memcpy(&p, row + 4 * x, 4);
            // Bits outside the masks keep their old value. With the usual layout that is the top
            // byte, so writing a colour does not disturb an alpha stored there.
            const DWORD keep = p & ~(m_masks[0] | m_masks[1] | m_masks[2]);
            p = keep | PackChannel(r, m_masks[0]) | PackChannel(g, m_masks[1]) | PackChannel(b, m_masks[2]);
            std::memcpy(row + 4 * x, &p, 4);
            break;
        }
        }
    }
}

// Unlike WriteRow, this clips the span itself, so callers may pass coordinates outside the image.
void CDibSection::FillRun(int y, int x0, int x1, std::uint32_t argb)
{
    if (y < 0 || y >= m_height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_width);
    if (x0 >= x1) return;
    if (m_bpp == 24) {  // four pixels as three words at a time
        const std::uint32_t v = argb & 0xFFFFFFu;
        // Four 3-byte pixels fill exactly three words. For v = 0x112233 the words are 0x33112233,
        // 0x22331122 and 0x11223311, which lie in memory as 33 22 11 four times over.
        const std::uint32_t w0 = v | (v << 24), w1 = (v >> 8) | (v << 16), w2 = (v >> 16) | (v << 8);
        BYTE* p = RowPtr(y) + 3 * x0;
        int n = x1 - x0;
        if (n >= 32) {  // sixteen pixels at a time, as a block the compiler moves in vectors
            std::uint32_t block[12];
            for (int i = 0; i < 12; i += 3) {
                block[i] = w0;
                block[i + 1] = w1;
                block[i + 2] = w2;
            }
            // For 39 pixels this loop copies two blocks and leaves 7; the next loop takes 4 and
            // the last one 3. memcpy is used because a 24-bit pixel need not start on a word
            // boundary.
            for (; n >= 16; n -= 16, p += 48) std::memcpy(p, block, 48);
        }
        for (; n >= 4; n -= 4, p += 12) {
            std::memcpy(p, &w0, 4);
            std::memcpy(p + 4, &w1, 4);
            std::memcpy(p + 8, &w2, 4);
        }
        for (; n > 0; --n, p += 3) {
            p[0] = static_cast<BYTE>(v);
            p[1] = static_cast<BYTE>(v >> 8);
            p[2] = static_cast<BYTE>(v >> 16);
        }
        return;
    }
    std::uint32_t run[64];
    std::fill_n(run, 64, argb);
    // The buffer holds one colour throughout, so each piece of up to 64 pixels can start again
    // from its beginning.
    for (int x = x0; x < x1; x += 64) WriteRow(y, x, std::min(x + 64, x1), run);
}

COLORREF CDibSection::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    std::uint32_t v;
    ReadRow(y, x, x + 1, &v);
    // COLORREF keeps red in the low byte, the opposite of the row format, hence the swap here and
    // in SetPixel.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Writes to the bits only; a shadow surface shows the change after the next SyncIn. In a palette
// section the nearest entry is stored, so GetPixel may return a different colour from the one set.
void CDibSection::SetPixel(int x, int y, COLORREF c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const std::uint32_t v = 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    WriteRow(y, x, x + 1, &v);
}

// The surface is made on first use and kept. It belongs to the section, and no extra reference is
// given to the caller. Later calls do not read the bits again, so a shadow is only as fresh as its
// last SyncIn.
cairo_surface_t* CDibSection::DrawSurface()
{
    if (m_surface) return m_surface;
    if (DrawsDirect()) {
        // A bottom-up section is handed to Cairo from its last row in memory with a negative
        // stride: its surface's rows then run top-down as every other surface's do, and it is
        // drawn through the same matrix (a flipped one costs Cairo more on curves and text, and
        // rounds ties the other way from a top-down bitmap's).
        m_surface = cairo_image_surface_create_for_data(TopRow(), CAIRO_FORMAT_ARGB32, m_width, m_height, TopDownStride());
    } else {
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
        // m_surface must be set before this call, since SyncIn returns at once without a surface.
        SyncIn(RECT{0, 0, m_width, m_height});
    }
    return m_surface;
}

namespace {
bool ClampBox(const RECT& box, int w, int h, RECT& out)
{
    // A box from -5 to 10 on a width of 8 becomes 0 to 8. When nothing is left the result is false
    // and out may be inverted, so it must not be used.
    out.left = std::max<LONG>(box.left, 0);
    out.top = std::max<LONG>(box.top, 0);
    out.right = std::min<LONG>(box.right, w);
    out.bottom = std::min<LONG>(box.bottom, h);
    return out.left < out.right && out.top < out.bottom;
}

// Row y of the box in the bits and in the shadow asked for ahead of its copy in or out: the rows
// of both lie a whole row apart, and each row's copy would otherwise first wait for its memory
// (most of the time a blend through the shadow took).
void PrefetchRows(const CDibSection& section, int y, const RECT& b, const BYTE* shadow, int stride)
{
    const std::size_t pixels = static_cast<std::size_t>(b.right - b.left), bpp = static_cast<std::size_t>(section.BitsPerPixel());
    gdi_detail::PrefetchRow(section.Bits() + section.RowOffset(y) + static_cast<std::size_t>(b.left) * bpp / 8, pixels * bpp / 8);
    gdi_detail::PrefetchRow(shadow + static_cast<std::ptrdiff_t>(y) * stride + 4 * static_cast<std::ptrdiff_t>(b.left), 4 * pixels);
}

}  // namespace

// Copies the box from the bits to the shadow, overwriting what was drawn there and not yet synced
// out. Does nothing when Cairo draws on the bits themselves.
void CDibSection::SyncIn(const RECT& box)
{
    if (DrawsDirect() || !m_surface) return;
    RECT b;
    if (!ClampBox(box, m_width, m_height, b)) return;
    // Cairo requires pending drawing to be finished before its pixels are touched directly, and to
    // be told afterwards which part changed; otherwise it may go on using stale contents.
    cairo_surface_flush(m_surface);
    BYTE* data = cairo_image_surface_get_data(m_surface);
    if (!data) return;  // no shadow (too large for Cairo, or no memory): drawing does nothing
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = b.top; y < b.bottom; ++y) {
        // The test keeps the look-ahead within the box, so the last rows ask for nothing.
        if (y + gdi_detail::kRowsAhead < b.bottom) PrefetchRows(*this, y + gdi_detail::kRowsAhead, b, data, stride);
        ReadRow(y, b.left, b.right, reinterpret_cast<std::uint32_t*>(data + y * stride) + b.left);
    }
    cairo_surface_mark_dirty_rectangle(m_surface, b.left, b.top, b.right - b.left, b.bottom - b.top);
}

// Copies the drawn box back to the bits, converting to their depth. Drawing outside the box stays
// in the shadow alone. The surface is only read, so it needs the flush but no dirty mark.
void CDibSection::SyncOut(const RECT& box)
{
    if (DrawsDirect() || !m_surface) return;
    RECT b;
    if (!ClampBox(box, m_width, m_height, b)) return;
    cairo_surface_flush(m_surface);
    const BYTE* data = cairo_image_surface_get_data(m_surface);
    if (!data) return;
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = b.top; y < b.bottom; ++y) {
        if (y + gdi_detail::kRowsAhead < b.bottom) PrefetchRows(*this, y + gdi_detail::kRowsAhead, b, data, stride);
        WriteRow(y, b.left, b.right, reinterpret_cast<const std::uint32_t*>(data + y * stride) + b.left);
    }
}

// The output is laid out like the full image: pixel (x, y) goes to out[y * outStride + x], with
// the stride counted in pixels, not bytes. Columns must be in ascending order, because the first
// and last are taken as the ends of the span.
void CDibSection::ReadSampled(const std::vector<int>& rows, const std::vector<int>& columns, std::uint32_t* out,
                              std::ptrdiff_t outStride) const
{
    if (columns.empty()) return;
    // Most of a row wanted: converted whole, as the fast row reader does it.
    const bool wholeRows = m_bpp != 24 || columns.size() * 3 > static_cast<std::size_t>(m_width);
    for (const int y : rows) {
        std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * outStride;
        if (wholeRows) {
            ReadRow(y, columns.front(), columns.back() + 1, target + columns.front());
            continue;
        }
        const BYTE* row = RowPtr(y);
        for (const int x : columns) {
            const BYTE* p = row + 3 * x;
            target[x] = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    }
}

// The caller receives its own reference and must destroy it. In the default 32-bit layout the
// surface shares the section's bits, so it must not outlive them and shows later changes;
// otherwise it is an opaque copy as of this call, and withAlpha has no effect.
cairo_surface_t* CDibSection::CreateSourceSurface(bool withAlpha)
{
    if (m_bpp == 32 && m_masksDefault)
        return cairo_image_surface_create_for_data(TopRow(), withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                   m_width, m_height, TopDownStride());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
    BYTE* data = cairo_image_surface_get_data(s);
    if (!data) return s;  // an error surface: drawing from it does nothing
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < m_height; ++y) ReadRow(y, 0, m_width, reinterpret_cast<std::uint32_t*>(data + y * stride));
    cairo_surface_mark_dirty(s);
    return s;
}
