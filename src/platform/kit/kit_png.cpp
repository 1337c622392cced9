#include "platform/kit/kit_png.h"

#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_memory.h"
#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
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

// The chunks a plain file's pixels need, each checked against its CRC.
struct Chunks {
    std::array<BYTE, 256 * 3> palette{};
    std::array<BYTE, 256> alpha{};   // 255 past the transparency chunk's entries
    int paletteEntries = 0;
    std::vector<std::pair<const BYTE*, std::size_t>> data;
};

// False for anything libpng would refuse or GraphicsMagick read another way: a bad CRC, a
// chunk past the end, an unknown critical chunk, pixel data split by other chunks, a palette
// picture without its palette.
bool ReadChunks(const BYTE* bytes, std::size_t count, const Header& h, Chunks& c)
{
    c.alpha.fill(255);
    bool dataEnded = false;
    for (std::size_t at = 8; count - at >= 12;) {
        const std::uint32_t length = U32(bytes + at);
        if (length > count - at - 12)
            return false;
        const BYTE* type = bytes + at + 4;
        const BYTE* body = type + 4;
        const bool critical = (type[0] & 0x20) == 0;
        const bool known = std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0 || std::memcmp(type, "IDAT", 4) == 0
                           || std::memcmp(type, "IEND", 4) == 0;
        if (critical && !known)
            return false;
        const bool needed = critical || std::memcmp(type, "tRNS", 4) == 0;
        if (needed && libdeflate_crc32(0, type, length + 4) != U32(body + length))
            return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (dataEnded)
                return false;
            c.data.emplace_back(body, length);
        } else if (!c.data.empty()) {
            dataEnded = true;
        }
        if (std::memcmp(type, "PLTE", 4) == 0 && h.colour == kPalette) {
            if (length % 3 != 0 || length == 0 || length > 768 || !c.data.empty())
                return false;
            c.paletteEntries = static_cast<int>(length / 3);
            std::memcpy(c.palette.data(), body, length);
        } else if (std::memcmp(type, "tRNS", 4) == 0 && h.colour == kPalette) {
            if (length > static_cast<std::uint32_t>(c.paletteEntries))
                return false;
            std::memcpy(c.alpha.data(), body, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return !c.data.empty() && (h.colour != kPalette || c.paletteEntries > 0);
}

// The Paeth predictor as the standard gives it, with p - a, p - b and p - c worked out.
inline int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

template <std::size_t Bpp>
void UndoPaeth(BYTE* row, const BYTE* prior, std::size_t length)
{
    for (std::size_t i = 0; i < Bpp && i < length; ++i)
        row[i] = static_cast<BYTE>(row[i] + prior[i]);
    for (std::size_t i = Bpp; i < length; ++i)
        row[i] = static_cast<BYTE>(row[i] + Paeth(row[i - Bpp], prior[i], prior[i - Bpp]));
}

// Undoes a row's filter in place; prior is the row above, already undone (zeros for the first).
bool Unfilter(int type, BYTE* row, const BYTE* prior, std::size_t length, std::size_t bpp)
{
    switch (type) {
    case 0: return true;
    case 1:
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<BYTE>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<BYTE>(row[i] + prior[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < bpp && i < length; ++i)
            row[i] = static_cast<BYTE>(row[i] + (prior[i] >> 1));
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<BYTE>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
        return true;
    case 4:
        // The common pixel sizes with the size known, so the channels of a pixel go side by side.
        switch (bpp) {
        case 3: UndoPaeth<3>(row, prior, length); break;
        case 4: UndoPaeth<4>(row, prior, length); break;
        case 1: UndoPaeth<1>(row, prior, length); break;
        case 2: UndoPaeth<2>(row, prior, length); break;
        default: return false;
        }
        return true;
    default: return false;
    }
}

// One unfiltered row as the kit's B, G, R (, A) pixels; false for a palette index past the
// palette.
bool ConvertRow(const Header& h, const Chunks& c, const BYTE* from, int width, bool withAlpha, BYTE* to)
{
    const int n = withAlpha ? 4 : 3;
    switch (h.colour) {
    case kRgb:
    case kRgba: {
        const int m = h.colour == kRgba ? 4 : 3;
        for (int x = 0; x < width; ++x, from += m, to += n) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            if (withAlpha)
                to[3] = m == 4 ? from[3] : 255;
        }
        return true;
    }
    case kGreyAlpha:
        for (int x = 0; x < width; ++x, from += 2, to += n) {
            to[0] = to[1] = to[2] = from[0];
            if (withAlpha)
                to[3] = from[1];
        }
        return true;
    default: break;
    }
    // Grey and palette pixels, packed from the top bit.
    const int depth = h.depth;
    const int mask = (1 << depth) - 1;
    const int scale = 255 / mask;   // grey samples spread over 0-255 by repeating their bits
    for (int x = 0; x < width; ++x, to += n) {
        const std::size_t bit = static_cast<std::size_t>(x) * depth;
        const int v = (from[bit >> 3] >> (8 - depth - static_cast<int>(bit & 7))) & mask;
        if (h.colour == kGrey) {
            to[0] = to[1] = to[2] = static_cast<BYTE>(v * scale);
            if (withAlpha)
                to[3] = 255;
            continue;
        }
        if (v >= c.paletteEntries)
            return false;
        to[0] = c.palette[3 * v + 2];
        to[1] = c.palette[3 * v + 1];
        to[2] = c.palette[3 * v];
        if (withAlpha)
            to[3] = c.alpha[v];
    }
    return true;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool PngHasAlpha(const BYTE* bytes, std::size_t count)
{
    Header h;
    return ReadHeader(bytes, count, h) && HasAlpha(h);
}

bool PngDecode(const BYTE* bytes, std::size_t count, bool withAlpha, KITBITMAP& kit)
{
    Header h;
    Chunks chunks;
    if (!ReadHeader(bytes, count, h) || !KitPlausibleSize(h.width, h.height, count, "PNG") || !ReadChunks(bytes, count, h, chunks))
        return false;
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    const int samples = h.colour == kRgb ? 3 : h.colour == kRgba ? 4 : h.colour == kGreyAlpha ? 2 : 1;
    const std::size_t bits = static_cast<std::size_t>(samples) * h.depth;
    const std::size_t length = (static_cast<std::size_t>(width) * bits + 7) / 8;
    const std::size_t bpp = std::max<std::size_t>(1, bits / 8);
    const std::size_t line = length + 1;
    KITBITMAP out;
    std::vector<BYTE> joined;
    // The inflated rows, uncleared: the inflater writes every byte or the decode fails.
    struct Release {
        std::size_t size;
        void operator()(BYTE* p) const { KitRelease(p, size); }
    };
    const std::size_t rowsSize = line * static_cast<std::size_t>(height);
    std::unique_ptr<BYTE[], Release> rows(nullptr, Release{rowsSize});
    try {
        // The pixel data in one piece, as the decompressor takes it.
        const BYTE* packed = chunks.data[0].first;
        std::size_t packedSize = chunks.data[0].second;
        if (chunks.data.size() > 1) {
            for (const auto& [data, size] : chunks.data)
                joined.insert(joined.end(), data, data + size);
            packed = joined.data();
            packedSize = joined.size();
        }
        rows.reset(static_cast<BYTE*>(KitAllocate(rowsSize)));
        const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
        // Exactly the rows: short or overlong data is libpng's and GraphicsMagick's to judge.
        if (!inflater || libdeflate_zlib_decompress(inflater.get(), packed, packedSize, rows.get(), rowsSize, nullptr) != LIBDEFLATE_SUCCESS)
            return false;
        std::vector<BYTE>().swap(joined);
        if (!out.AllocateForOverwrite(width, height, withAlpha ? 32 : 24))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // Each row's filter undone from the one above it, in order; then the rows made pixels on
    // every core.
    const std::vector<BYTE> zeros(length, 0);
    for (int y = 0; y < height; ++y) {
        BYTE* row = rows.get() + line * static_cast<std::size_t>(y);
        const BYTE* prior = y > 0 ? row - line + 1 : zeros.data();
        if (!Unfilter(row[0], row + 1, prior, length, bpp))
            return false;
    }
    BYTE* pixels = out.MutableBits();
    const std::size_t used = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    std::atomic<bool> valid{true};
    ForEachUnitSpread(0, height, KitWorthSpreading(static_cast<std::int64_t>(out.ImageSize())) ? out.BytesPerLine : 0, [&](int y) {
        BYTE* to = pixels + static_cast<std::size_t>(height - 1 - y) * out.BytesPerLine;
        if (!ConvertRow(h, chunks, rows.get() + line * static_cast<std::size_t>(y) + 1, width, withAlpha, to))
            valid.store(false, std::memory_order_relaxed);
        std::memset(to + used, 0, out.BytesPerLine - used);
    });
    if (!valid.load())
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
