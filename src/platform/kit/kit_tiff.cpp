/*
 * Reads and writes plain 24-bit RGB TIFF files. The decoder indexes the first directory by tag,
 * refuses a layout it does not know, and checks the strips before it allocates the bitmap and
 * copies rows into it. The encoder works out the strip positions and builds the directory first,
 * so that the header can point past the pixels and the sink receives the file in one forward pass.
 * Both directions reverse the row order and swap red and blue, because kit rows run bottom-up in
 * blue, green, red order. The encoder's caller still has to call Finish on the sink.
 */
#include "platform/kit/kit_tiff.h"

#include "platform/kit/kit_coders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

enum Tag : std::uint16_t {
    kNewSubfileType = 254,
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kFillOrder = 266,
    kDocumentName = 269,
    kStripOffsets = 273,
    kOrientation = 274,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kPlanarConfig = 284,
    kPageNumber = 297,
    kSoftware = 305,
    kPredictor = 317,
    kExtraSamples = 338,
    kSampleFormat = 339,
};
enum Type : std::uint16_t { kAscii = 2, kShort = 3, kLong = 4 };

// Tags whose values do not change how the pixels read: names, dates, resolution, page.
bool Descriptive(std::uint16_t tag)
{
    switch (tag) {
    case 269: case 270: case 271: case 272: case 282: case 283: case 285: case 286: case 287:
    case 296: case 297: case 305: case 306: case 315: case 316:
        return true;
    default:
        return false;
    }
}

// Bytes of one value of a field type; 0 for a type classic TIFF does not have.
std::uint64_t TypeSize(std::uint32_t type)
{
    switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
    }
}

// Reads a classic TIFF's numbers in its byte order, each within the file or not at all.
struct Reader {
    const BYTE* bytes;
    std::size_t count;
    bool little;
    bool U16(std::size_t at, std::uint32_t& v) const
    {
        // Comparing with the bytes that remain, rather than testing at + 2, keeps a huge offset
        // from wrapping round and passing.
        if (at > count || count - at < 2)
            return false;
        v = little ? bytes[at] | (bytes[at + 1] << 8) : (bytes[at] << 8) | bytes[at + 1];
        return true;
    }
    bool U32(std::size_t at, std::uint32_t& v) const
    {
        if (at > count || count - at < 4)
            return false;
        const BYTE* p = bytes + at;
        // The top byte is widened to unsigned before the shift, as shifting it by 24 in a signed
        // int could reach the sign bit.
        v = little ? p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24)
                   : (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        return true;
    }
};

// One directory entry with SHORT or LONG values.
struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    // An absolute file position: either the entry's own last four bytes or the place those bytes
    // point to.
    std::size_t at = 0;   // where its values are
    // Fetches value i, widening a SHORT to 32 bits. It fails past the count, for other types and
    // when the value would lie outside the file.
    bool Value(const Reader& r, std::uint32_t i, std::uint32_t& v) const
    {
        if (i >= count)
            return false;
        if (type == kShort)
            return r.U16(at + 2 * static_cast<std::size_t>(i), v);
        if (type == kLong)
            return r.U32(at + 4 * static_cast<std::size_t>(i), v);
        return false;
    }
    bool Numbers() const { return type == kShort || type == kLong; }
};

// Every value of the entry equals v (an entry that is not there passes).
bool AllAre(const Reader& r, const Entry* e, std::uint32_t v)
{
    if (!e)
        return true;
    for (std::uint32_t i = 0; i < e->count; ++i) {
        std::uint32_t x;
        if (!e->Value(r, i, x) || x != v)
            return false;
    }
    // An entry without values fails, unlike an absent one, since the loop would have had nothing
    // to compare.
    return e->count > 0;
}

}  // namespace

bool TiffDecode24(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    if (!bytes || count < 8)
        return false;
    // The first byte alone picks the byte order here; the next check makes sure that both bytes
    // agree.
    Reader r{bytes, count, bytes[0] == 'I'};
    std::uint32_t magic, ifd, entries;
    if ((bytes[0] != 'I' || bytes[1] != 'I') && (bytes[0] != 'M' || bytes[1] != 'M'))
        return false;
    // The 42 is read in the chosen byte order, so a file marked little-endian with a big-endian 42
    // is refused.
    if (!r.U16(2, magic) || magic != 42 || !r.U32(4, ifd) || !r.U16(ifd, entries) || entries == 0)
        return false;
    // The index holds pointers into this array, which works because the array is fixed and its
    // elements never move.
    Entry found[20];
    Entry* by[512] = {};
    std::size_t used = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        // After the two-byte entry count, entries take 12 bytes each: tag, type, value count, then
        // the values or their offset. With the directory at 8, entry 1 starts at 8 + 2 + 12 = 22.
        const std::size_t at = ifd + 2 + 12 * static_cast<std::size_t>(i);
        std::uint32_t tag, type, n;
        if (!r.U16(at, tag) || !r.U16(at + 2, type) || !r.U32(at + 4, n))
            return false;
        // Every entry's values lie within the file, even those not read here: a file cut
        // short is GraphicsMagick's to judge.
        const std::uint64_t size = static_cast<std::uint64_t>(n) * TypeSize(type);
        std::uint32_t offset = 0;
        // A size of 0 means no values or an unknown type. Up to four bytes sit in the entry itself
        // and need no offset; three SHORT values take 6 bytes, so they are looked up elsewhere and
        // their whole range is checked.
        if (size == 0 || (size > 4 && (!r.U32(at + 8, offset) || offset > count || size > count - offset)))
            return false;
        if (Descriptive(static_cast<std::uint16_t>(tag)))
            continue;
        // Anything else that is not known here may change the pixels: GraphicsMagick reads it.
        if (tag >= 512 || by[tag] || used == sizeof found / sizeof found[0])
            return false;
        Entry& e = found[used++];
        e.tag = static_cast<std::uint16_t>(tag);
        e.type = static_cast<std::uint16_t>(type);
        e.count = n;
        if (!e.Numbers())
            return false;
        e.at = size <= 4 ? at + 8 : offset;
        by[tag] = &e;
    }
    const auto known = [&](std::uint16_t tag) { return by[tag]; };
    // Tags that passed the collecting loop but are not handled below end the decoding here, such
    // as ExtraSamples, which would announce a fourth channel.
    for (std::size_t i = 0; i < used; ++i) {
        switch (found[i].tag) {
        case kNewSubfileType: case kImageWidth: case kImageLength: case kBitsPerSample: case kCompression:
        case kPhotometric: case kFillOrder: case kStripOffsets: case kOrientation: case kSamplesPerPixel:
        case kRowsPerStrip: case kStripByteCounts: case kPlanarConfig: case kPredictor: case kSampleFormat:
            break;
        default:
            return false;
        }
    }
    std::uint32_t width = 0, height = 0, rowsPerStrip = 0;
    if (!known(kImageWidth) || !known(kImageLength) || !known(kImageWidth)->Value(r, 0, width)
        || !known(kImageLength)->Value(r, 0, height) || width == 0 || height == 0)
        return false;
    // AllAre accepts an absent entry, so the required fields are also tested for presence. The
    // others may be missing, because their TIFF defaults are the values asked for here.
    if (!known(kBitsPerSample) || known(kBitsPerSample)->count != 3 || !AllAre(r, known(kBitsPerSample), 8)
        || !known(kCompression) || !AllAre(r, known(kCompression), 1) || !known(kPhotometric)
        || !AllAre(r, known(kPhotometric), 2) || !known(kSamplesPerPixel) || !AllAre(r, known(kSamplesPerPixel), 3)
        || !AllAre(r, known(kPlanarConfig), 1) || !AllAre(r, known(kOrientation), 1) || !AllAre(r, known(kFillOrder), 1)
        || !AllAre(r, known(kPredictor), 1) || !AllAre(r, known(kSampleFormat), 1) || !AllAre(r, known(kNewSubfileType), 0))
        return false;
    // The pixel count is multiplied in 64 bits so that it cannot wrap. The width limit keeps the
    // bytes of a row within an int.
    if (static_cast<std::uint64_t>(width) * height > KIT_MAX_PIXELS || width > static_cast<std::uint32_t>(std::numeric_limits<int>::max() / 4))
        return false;
    // Without a RowsPerStrip entry the whole picture is one strip.
    rowsPerStrip = height;
    if (known(kRowsPerStrip) && (!known(kRowsPerStrip)->Value(r, 0, rowsPerStrip) || rowsPerStrip == 0))
        return false;
    // Files may store a huge value such as 0xFFFFFFFF for a single strip. Clamping it first keeps
    // the rounding sum for the strip count from wrapping.
    rowsPerStrip = std::min(rowsPerStrip, height);
    const Entry* offsets = known(kStripOffsets);
    const Entry* sizes = known(kStripByteCounts);
    // Rounds up for a shorter last strip: 100 rows at 30 a strip give 4 strips, the last with 10
    // rows. Both strip tables must have exactly that many values.
    const std::uint32_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    if (!offsets || !sizes || offsets->count != strips || sizes->count != strips)
        return false;
    const std::size_t line = static_cast<std::size_t>(width) * 3;
    // Where each picture row starts in the file, checked before anything is allocated.
    std::vector<std::uint32_t> starts(strips);
    for (std::uint32_t s = 0; s < strips; ++s) {
        std::uint32_t offset, size;
        if (!offsets->Value(r, s, offset) || !sizes->Value(r, s, size))
            return false;
        const std::uint32_t rows = std::min(rowsPerStrip, height - s * rowsPerStrip);
        // A strip may claim more bytes than its rows need, but not fewer, and the needed bytes
        // must lie within the file. The copy loop relies on this and checks nothing itself.
        if (size < rows * line || offset > count || count - offset < rows * line)
            return false;
        starts[s] = offset;
    }
    KITBITMAP out;
    if (!out.AllocateForOverwrite(static_cast<int>(width), static_cast<int>(height), 24))
        return false;
    BYTE* bits = out.MutableBits();
    const int h = static_cast<int>(height);
    const int w = static_cast<int>(width);
    const std::size_t stride = static_cast<std::size_t>(out.BytesPerLine);
    // One core keeps up: the rows are only copied with their bytes reordered.
    for (int y = 0; y < h; ++y) {
        const std::uint32_t strip = static_cast<std::uint32_t>(y) / rowsPerStrip;
        // With 30 rows a strip, picture row 35 is row 5 of strip 1. In a picture of 100 rows it
        // lands in kit row 64.
        const BYTE* from = bytes + starts[strip] + static_cast<std::size_t>(y - strip * rowsPerStrip) * line;
        BYTE* to = bits + static_cast<std::size_t>(h - 1 - y) * stride;
        KitSwapRedBlue(from, to, w);
        std::memset(to + line, 0, stride - line);
    }
    // The caller's bitmap is replaced only now, which leaves it untouched on every failure above.
    kit = std::move(out);
    return true;
}

namespace {

// A little-endian directory as libtiff writes it: entries in tag order, values too large for
// an entry after the directory in the order libtiff places them, each at an even offset.
class Directory {
public:
    // The directory's position in the file, needed because stored offsets count from the file's
    // start. It must be even: padding looks only at the length within the directory.
    explicit Directory(std::uint32_t at) : m_at(at) {}
    void Add(std::uint16_t tag, std::uint16_t type, std::vector<std::uint32_t> values)
    {
        m_entries.push_back({tag, type, std::move(values), {}});
    }
    void AddText(std::uint16_t tag, const std::string& text)
    {
        Item item{tag, kAscii, {}, std::vector<BYTE>(text.begin(), text.end())};
        // The terminating zero is part of the stored count, so an empty text is one byte long and
        // fits in its entry.
        item.text.push_back(0);
        m_entries.push_back(std::move(item));
    }
    // tags: the order in which out-of-line values follow the directory.
    std::vector<BYTE> Bytes(std::initializer_list<std::uint16_t> order) const
    {
        // Room for the entry count, the entries and the four-byte offset of a next directory,
        // which stays 0 because there is none. Larger values are appended behind this block.
        std::vector<BYTE> out(2 + 12 * m_entries.size() + 4, 0);
        Put16(out.data(), static_cast<std::uint32_t>(m_entries.size()));
        std::vector<std::uint32_t> where(m_entries.size(), 0);
        // The order must name every tag whose values exceed four bytes, as only this loop places
        // them and records their offsets. Tags with small values are skipped even when named.
        for (const std::uint16_t tag : order) {
            for (std::size_t i = 0; i < m_entries.size(); ++i) {
                const std::vector<BYTE> v = Encoded(m_entries[i]);
                if (m_entries[i].tag != tag || v.size() <= 4)
                    continue;
                if (out.size() & 1)
                    out.push_back(0);
                where[i] = m_at + static_cast<std::uint32_t>(out.size());
                out.insert(out.end(), v.begin(), v.end());
            }
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Item& e = m_entries[i];
            const std::vector<BYTE> v = Encoded(e);
            BYTE* p = out.data() + 2 + 12 * i;
            Put16(p, e.tag);
            Put16(p + 2, e.type);
            Put32(p + 4, static_cast<std::uint32_t>(e.type == kAscii ? e.text.size() : e.values.size()));
            // Small values are stored from the left of the field: a single SHORT fills the first
            // two bytes and the other two stay zero.
            if (v.size() <= 4)
                std::memcpy(p + 8, v.data(), v.size());
            else
                Put32(p + 8, where[i]);
        }
        return out;
    }

private:
    struct Item {
        std::uint16_t tag;
        std::uint16_t type;
        std::vector<std::uint32_t> values;
        std::vector<BYTE> text;
    };
    static void Put16(BYTE* p, std::uint32_t v)
    {
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
    }
    static void Put32(BYTE* p, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<BYTE>(v >> (8 * i));
    }
    static std::vector<BYTE> Encoded(const Item& e)
    {
        if (e.type == kAscii)
            return e.text;
        std::vector<BYTE> v(e.values.size() * (e.type == kShort ? 2 : 4));
        for (std::size_t i = 0; i < e.values.size(); ++i) {
            if (e.type == kShort)
                Put16(v.data() + 2 * i, e.values[i]);
            else
                Put32(v.data() + 4 * i, e.values[i]);
        }
        return v;
    }

    std::uint32_t m_at;
    std::vector<Item> m_entries;
};

// GraphicsMagick's rows a strip: libtiff's default (8 kB strips) scaled to strips of about a
// megabyte, at most the picture, and no more than 32,767 strips.
std::uint32_t RowsPerStrip(std::uint32_t line, std::uint32_t height)
{
    constexpr std::uint32_t kLibTiffStrip = 8192;
    constexpr std::uint32_t kTarget = 1048576;
    std::uint32_t rows = std::max<std::uint32_t>(kLibTiffStrip / line, 1);
    // For 3000-byte rows the default is 8192 / 3000 = 2 rows. The factor 1048576 / 6000 = 174
    // makes that 348, so a picture of 500 rows gets strips of 348 and 152. Rows of a megabyte or
    // more skip the scaling, where the factor could become 0.
    if (line < kTarget)
        rows *= kTarget / (rows * line);
    rows = std::clamp<std::uint32_t>(rows, 1, height);
    if (height / rows > 32767)
        rows = std::max<std::uint32_t>(height / 32768, 1);
    return rows;
}

// libtiff's short-or-long field: SHORT when the value fits.
std::uint16_t ShortOrLong(std::uint32_t v) { return v <= 0xFFFF ? kShort : kLong; }

}  // namespace

bool TiffEncode24(const KITBITMAP& kit, const std::string& software, KitSink& sink)
{
    if (!kit.IsAllocated() || kit.BitsPerPixel != 24)
        return false;
    const std::uint64_t line = static_cast<std::uint64_t>(kit.Width) * 3;
    const std::uint64_t data = line * kit.Height;
    // TIFF offsets have 32 bits. The pixels must end at least a megabyte below that limit, which
    // leaves room for the directory behind them.
    if (data + 8 > std::numeric_limits<std::uint32_t>::max() - (std::uint32_t{1} << 20))
        return false;
    const auto width = static_cast<std::uint32_t>(kit.Width);
    const auto height = static_cast<std::uint32_t>(kit.Height);
    const std::uint32_t rows = RowsPerStrip(static_cast<std::uint32_t>(line), height);
    const std::uint32_t strips = (height + rows - 1) / rows;
    std::vector<std::uint32_t> offsets(strips), sizes(strips);
    for (std::uint32_t s = 0; s < strips; ++s) {
        // Pixels start right after the 8-byte header, and every strip but the last is full, so
        // positions follow by multiplication. The 64-bit line length keeps the product from
        // wrapping.
        offsets[s] = static_cast<std::uint32_t>(8 + line * rows * s);
        sizes[s] = static_cast<std::uint32_t>(line * std::min(rows, height - s * rows));
    }
    const auto end = static_cast<std::uint32_t>(8 + data);
    // Rounds up to an even position: a 1 x 1 picture ends at 8 + 3 = 11, so its directory starts
    // at 12.
    const std::uint32_t at = (end + 1) & ~1u;
    Directory dir(at);
    // The directory keeps the order of these calls, and TIFF wants ascending tags, so a new field
    // belongs at its numeric place.
    dir.Add(kImageWidth, ShortOrLong(width), {width});
    dir.Add(kImageLength, ShortOrLong(height), {height});
    dir.Add(kBitsPerSample, kShort, {8, 8, 8});
    dir.Add(kCompression, kShort, {1});
    dir.Add(kPhotometric, kShort, {2});
    dir.AddText(kDocumentName, "");
    dir.Add(kStripOffsets, kLong, offsets);
    dir.Add(kSamplesPerPixel, kShort, {3});
    dir.Add(kRowsPerStrip, ShortOrLong(rows), {rows});
    dir.Add(kStripByteCounts, kLong, sizes);
    dir.Add(kPlanarConfig, kShort, {1});
    dir.Add(kPageNumber, kShort, {0, 1});
    dir.AddText(kSoftware, software);
    dir.Add(kSampleFormat, kShort, {1, 1, 1});
    // This order differs from the tag order: the byte counts go before the offsets. With a single
    // strip both fit in their entries and nothing is appended for them.
    const std::vector<BYTE> directory = dir.Bytes({kBitsPerSample, kStripByteCounts, kStripOffsets, kSampleFormat, kSoftware});

    const BYTE header[8] = {'I', 'I', 42, 0, static_cast<BYTE>(at), static_cast<BYTE>(at >> 8), static_cast<BYTE>(at >> 16),
                            static_cast<BYTE>(at >> 24)};
    if (!sink.Put(header, sizeof header))
        return false;
    // Top row first, R, G, B.
    for (int y = kit.Height - 1; y >= 0; --y) {
        // The row is converted straight into the sink's buffer. Exactly three bytes per pixel are
        // reserved, as file rows have no padding.
        BYTE* to = sink.Space(static_cast<std::size_t>(line));
        if (!to)
            return false;
        KitSwapRedBlue(kit.Row(y), to, kit.Width);
    }
    // Writes the zero byte that the rounding may have added, so that the directory lands where the
    // header says.
    return sink.PutZeros(at - end) && sink.Put(directory.data(), directory.size());
}
