#include "platform/kit/kit_png.h"

#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

std::uint32_t U32(const BYTE* p) { return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3]; }
void PutU32(BYTE* p, std::uint32_t v)
{
    p[0] = static_cast<BYTE>(v >> 24);
    p[1] = static_cast<BYTE>(v >> 16);
    p[2] = static_cast<BYTE>(v >> 8);
    p[3] = static_cast<BYTE>(v);
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colour = 0;
    bool transparency = false;   // a tRNS chunk before the pixels
};

// The header, and whether a transparency chunk comes before the first pixel data; false for
// a file that is not one of the plain kinds the kit reads.
bool ReadHeader(const BYTE* bytes, std::size_t count, Header& h)
{
    if (!bytes || count < 33 || std::memcmp(bytes, kSignature, 8) != 0 || U32(bytes + 8) != 13
        || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    h.width = U32(bytes + 16);
    h.height = U32(bytes + 20);
    h.depth = bytes[24];
    h.colour = bytes[25];
    // Compression, filter method and no interlacing.
    if (bytes[26] != 0 || bytes[27] != 0 || bytes[28] != 0)
        return false;
    const bool eightBit = h.depth == 8;
    const bool packed = h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8;
    if (!((h.colour == kRgb || h.colour == kRgba || h.colour == kGreyAlpha) ? eightBit : (h.colour == kGrey || h.colour == kPalette) && packed))
        return false;
    for (std::size_t at = 33; count - at >= 12;) {
        const std::uint32_t length = U32(bytes + at);
        const BYTE* type = bytes + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            break;
        if (std::memcmp(type, "tRNS", 4) == 0)
            h.transparency = true;
        if (length > count - at - 12)
            return false;
        at += 12 + static_cast<std::size_t>(length);
    }
    // A transparency key on grey or RGB pixels is GraphicsMagick's to read.
    return !(h.transparency && h.colour != kPalette);
}

bool HasAlpha(const Header& h) { return h.colour == kRgba || h.colour == kGreyAlpha || (h.colour == kPalette && h.transparency); }

struct MemoryInput {
    const BYTE* bytes;
    std::size_t count;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (in->count - in->at < length)
        png_error(png, "short file");
    std::memcpy(out, in->bytes + in->at, length);
    in->at += length;
}

void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

// Reads the rows through libpng. Holds nothing with a destructor: libpng leaves by a long jump
// on any damage.
bool ReadRows(png_structp png, png_infop info, MemoryInput* in, const Header& h, bool withAlpha, BYTE** rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, in, ReadFromMemory);
    png_read_info(png, info);
    if (h.colour == kPalette) {
        png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png);
    }
    if (h.colour == kGrey && h.depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (h.colour == kGrey || h.colour == kGreyAlpha)
        png_set_gray_to_rgb(png);
    if (HasAlpha(h) && !withAlpha)
        png_set_strip_alpha(png);
    else if (!HasAlpha(h) && withAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(h.width) * (withAlpha ? 4 : 3))
        return false;
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool PngHasAlpha(const BYTE* bytes, std::size_t count)
{
    Header h;
    return ReadHeader(bytes, count, h) && HasAlpha(h);
}

bool PngDecode(const BYTE* bytes, std::size_t count, bool withAlpha, KITBITMAP& kit)
{
    Header h;
    if (!ReadHeader(bytes, count, h) || !KitPlausibleSize(h.width, h.height, count, "PNG"))
        return false;
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    KITBITMAP out;
    std::vector<BYTE*> rows;
    try {
        if (!out.AllocateForOverwrite(width, height, withAlpha ? 32 : 24))
            return false;
        rows.resize(static_cast<std::size_t>(height));
    } catch (const std::exception&) {
        return false;
    }
    BYTE* bits = out.MutableBits();
    const std::size_t pixels = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y) {
        rows[y] = bits + static_cast<std::size_t>(height - 1 - y) * out.BytesPerLine;
        std::memset(rows[y] + pixels, 0, out.BytesPerLine - pixels);
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    MemoryInput in{bytes, count, 0};
    const bool read = info && ReadRows(png, info, &in, h, withAlpha, rows.data());
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read)
        return false;
    kit = std::move(out);
    return true;
}

// ---- Writing ----------------------------------------------------------------------------------

namespace {

// GraphicsMagick's default quality 75 gives zlib level 7.
constexpr int kLevel = 7;
constexpr std::size_t kWindow = 32768;

// The filtered rows of one stretch of the picture and its compressed bytes. Stretches are
// compressed each on their own core, each primed with the last 32 kB of the stretch before it,
// and joined as one zlib stream (each but the last ends on a byte boundary by a sync flush).
struct Stretch {
    int first = 0;
    int last = 0;
    std::vector<BYTE> filtered;
    std::vector<BYTE> packed;
    uLong adler = 1;
    bool ok = false;
};

// Picture row y (top-down) as PNG's R, G, B (, A) bytes.
void PngRow(const KITBITMAP& kit, int y, BYTE* to)
{
    const BYTE* from = kit.Row(kit.Height - 1 - y);
    if (kit.BitsPerPixel == 24) {
        KitSwapRedBlue(from, to, kit.Width);
        return;
    }
    KitRowToBgra(kit, kit.Height - 1 - y, to);
    for (int x = 0; x < kit.Width; ++x, to += 4)
        std::swap(to[0], to[2]);
}

inline int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One row filtered by each of PNG's five filters; the one whose bytes, read as signed, sum to the
// least in size is kept (the usual adaptive choice), its type byte first.
void FilterRow(const BYTE* row, const BYTE* prior, std::size_t length, int bpp, BYTE* out, std::array<std::vector<BYTE>, 5>& trial)
{
    for (auto& t : trial)
        t.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
        const int b = prior[i];
        const int c = i >= static_cast<std::size_t>(bpp) ? prior[i - bpp] : 0;
        trial[0][i] = row[i];
        trial[1][i] = static_cast<BYTE>(row[i] - a);
        trial[2][i] = static_cast<BYTE>(row[i] - b);
        trial[3][i] = static_cast<BYTE>(row[i] - ((a + b) >> 1));
        trial[4][i] = static_cast<BYTE>(row[i] - Paeth(a, b, c));
    }
    int best = 0;
    std::uint64_t bestSum = UINT64_MAX;
    for (int f = 0; f < 5; ++f) {
        std::uint64_t sum = 0;
        for (const BYTE v : trial[f])
            sum += v < 128 ? v : 256 - v;
        if (sum < bestSum) {
            bestSum = sum;
            best = f;
        }
    }
    out[0] = static_cast<BYTE>(best);
    std::memcpy(out + 1, trial[best].data(), length);
}

bool FilterStretch(const KITBITMAP& kit, Stretch& s)
{
    const int bpp = kit.BitsPerPixel / 8;
    const std::size_t length = static_cast<std::size_t>(kit.Width) * bpp;
    try {
        s.filtered.resize((length + 1) * static_cast<std::size_t>(s.last - s.first));
        std::vector<BYTE> prior(length, 0);
        std::vector<BYTE> row(length);
        std::array<std::vector<BYTE>, 5> trial;
        if (s.first > 0)
            PngRow(kit, s.first - 1, prior.data());
        for (int y = s.first; y < s.last; ++y) {
            PngRow(kit, y, row.data());
            FilterRow(row.data(), prior.data(), length, bpp, s.filtered.data() + (length + 1) * static_cast<std::size_t>(y - s.first), trial);
            row.swap(prior);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool PackStretch(Stretch& s, const Stretch* before, bool final)
{
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = true;
    if (before) {
        const std::size_t n = std::min(kWindow, before->filtered.size());
        ok = deflateSetDictionary(&z, before->filtered.data() + before->filtered.size() - n, static_cast<uInt>(n)) == Z_OK;
    }
    try {
        s.packed.resize(deflateBound(&z, static_cast<uLong>(s.filtered.size())) + 16);
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) {
        z.next_in = s.filtered.data();
        z.avail_in = static_cast<uInt>(s.filtered.size());
        z.next_out = s.packed.data();
        z.avail_out = static_cast<uInt>(s.packed.size());
        const int rc = deflate(&z, final ? Z_FINISH : Z_SYNC_FLUSH);
        ok = (final ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0 && z.avail_out > 0;
        s.packed.resize(s.packed.size() - z.avail_out);
    }
    deflateEnd(&z);
    s.adler = adler32(1, s.filtered.data(), static_cast<uInt>(s.filtered.size()));
    return ok;
}

// One chunk whose data is the parts one after the other.
struct Part {
    const BYTE* data;
    std::size_t length;
};
bool PutChunk(KitSink& sink, const char* type, std::initializer_list<Part> parts)
{
    std::size_t length = 0;
    for (const Part& p : parts)
        length += p.length;
    BYTE head[8];
    PutU32(head, static_cast<std::uint32_t>(length));
    std::memcpy(head + 4, type, 4);
    if (!sink.Put(head, 8))
        return false;
    uLong crc = crc32(0, head + 4, 4);
    for (const Part& p : parts) {
        if (p.length == 0)
            continue;
        crc = crc32(crc, p.data, static_cast<uInt>(p.length));
        if (!sink.Put(p.data, p.length))
            return false;
    }
    BYTE tail[4];
    PutU32(tail, static_cast<std::uint32_t>(crc));
    return sink.Put(tail, 4);
}

}  // namespace

bool PngEncodes(const KITBITMAP& kit)
{
    return kit.IsAllocated() && (kit.BitsPerPixel == 24 || kit.BitsPerPixel == 32);
}

bool PngEncode(const KITBITMAP& kit, KitSink& sink)
{
    if (!PngEncodes(kit))
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(kit.Width) * (kit.BitsPerPixel / 8) + 1;
    // About a megabyte of rows a stretch: enough stretches for every core, each long enough that
    // the joins cost nothing measurable in size.
    const int rowsAStretch = static_cast<int>(std::clamp<std::size_t>((std::size_t{1} << 20) / rowBytes, 1, static_cast<std::size_t>(kit.Height)));
    std::vector<Stretch> stretches;
    try {
        stretches.resize(static_cast<std::size_t>((kit.Height + rowsAStretch - 1) / rowsAStretch));
    } catch (const std::exception&) {
        return false;
    }
    const int count = static_cast<int>(stretches.size());
    for (int i = 0; i < count; ++i) {
        stretches[i].first = i * rowsAStretch;
        stretches[i].last = std::min(kit.Height, (i + 1) * rowsAStretch);
    }
    const bool spread = count > 1 && KitWorthSpreading(static_cast<std::int64_t>(kit.ImageSize()));
    // A stretch's cost in bytes; any stretch is worth a thread of its own.
    const std::int64_t cost = spread ? std::int64_t{1} << 20 : 0;
    ForEachUnitSpread(0, count, cost, [&](int i) { stretches[i].ok = FilterStretch(kit, stretches[i]); });
    for (const Stretch& s : stretches)
        if (!s.ok)
            return false;
    ForEachUnitSpread(0, count, cost, [&](int i) {
        stretches[i].ok = PackStretch(stretches[i], i > 0 ? &stretches[i - 1] : nullptr, i == count - 1);
    });

    BYTE header[13];
    PutU32(header, static_cast<std::uint32_t>(kit.Width));
    PutU32(header + 4, static_cast<std::uint32_t>(kit.Height));
    header[8] = 8;
    header[9] = kit.BitsPerPixel == 32 ? kRgba : kRgb;
    header[10] = header[11] = header[12] = 0;
    if (!sink.Put(kSignature, sizeof kSignature) || !PutChunk(sink, "IHDR", {{header, sizeof header}}))
        return false;
    // The zlib header of level 7 (0x78 0xDA), each stretch's bytes as one data chunk, the
    // stream's checksum in the last.
    static const BYTE kZlibHeader[2] = {0x78, 0xDA};
    uLong adler = 1;
    for (int i = 0; i < count; ++i) {
        Stretch& s = stretches[i];
        if (!s.ok)
            return false;
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(s.filtered.size()));
        std::vector<BYTE>().swap(s.filtered);
        BYTE check[4];
        PutU32(check, static_cast<std::uint32_t>(adler));
        if (!PutChunk(sink, "IDAT", {{kZlibHeader, i == 0 ? 2u : 0u}, {s.packed.data(), s.packed.size()}, {check, i == count - 1 ? 4u : 0u}}))
            return false;
        std::vector<BYTE>().swap(s.packed);
    }
    return PutChunk(sink, "IEND", {});
}
