// Windows metafiles converted to the enhanced form, record by record: the picture's window
// becomes the reference device, the object slots (lowest free first) become enhanced-metafile
// object indices. Every record's size is checked against the buffer, every count against the
// record, before it is read; a Windows metafile that fails is refused whole.
#include "platform/gdi/metafile.h"

#include "platform/core/encoding.h"
#include "platform/gdi/metafile_player.h"
#include "platform/gdi/metafile_record.h"

extern "C" {
#include <uwmf.h>
}

#include <algorithm>
#include <cmath>

namespace {

// WMF record functions, as the format numbers them.
enum : WORD {
    META_EOF = 0x0000, META_SAVEDC = 0x001E, META_REALIZEPALETTE = 0x0035, META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107, META_RESTOREDC = 0x0127, META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E, META_DELETEOBJECT = 0x01F0, META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E, META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211, META_LINETO = 0x0213, META_MOVETO = 0x0214,
    META_OFFSETCLIPRGN = 0x0220, META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324, META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410, META_SCALEVIEWPORTEXT = 0x0412, META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F, META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D, META_ARC = 0x0817, META_PIE = 0x081A, META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940, META_EXTTEXTOUT = 0x0A32, META_DIBSTRETCHBLT = 0x0B41,
    META_STRETCHDIB = 0x0F43, META_DIBCREATEPATTERNBRUSH = 0x0142, META_CREATEREGION = 0x06FF,
    META_SELECTCLIPREGION = 0x012C, META_FILLREGION = 0x0228, META_PAINTREGION = 0x012B,
    META_INVERTREGION = 0x012A, META_FRAMEREGION = 0x0429,
};

// Function numbers whose low byte counts no object, but which take an object slot.
bool CreatesObject(WORD function)
{
    // Record asks this for functions it has no case for, so that palettes and the like still take
    // a slot. Without that, objects created later would land on the wrong numbers.
    switch (function) {
    case META_CREATEPENINDIRECT: case META_CREATEFONTINDIRECT: case META_CREATEBRUSHINDIRECT:
    case META_DIBCREATEPATTERNBRUSH:
    case 0x00F7:  // CREATEPALETTE
    case 0x01F9:  // CREATEPATTERNBRUSH
    case 0x06FF:  // CREATEREGION
        return true;
    default:
        return false;
    }
}

// Builds enhanced records one after another in a single buffer. Begin writes the type and a zero
// size; End pads to four bytes and fills the size in. One record is open at a time, and its start
// is kept as an offset because the buffer may move as it grows.
class EmfWriter {
public:
    std::vector<BYTE> out;
    // Counts finished records, header and end record included; Convert copies it into the header.
    DWORD records = 0;

    void Begin(DWORD type) { m_start = out.size(); Put(type); Put(DWORD(0)); }
    void End()
    {
        while ((out.size() - m_start) % 4) out.push_back(0);
        const DWORD size = static_cast<DWORD>(out.size() - m_start);
        std::memcpy(out.data() + m_start + 4, &size, 4);
        ++records;
    }
    // The number of bytes written follows from the argument's type, so callers cast: a bare SHORT
    // would take two bytes and shift the fields after it.
    template <class T>
    void Put(T v)
    {
        const auto* p = reinterpret_cast<const BYTE*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    }
    void PutBytes(const BYTE* p, std::size_t n) { out.insert(out.end(), p, p + n); }
    // Bytes written since Begin, used to pad the parts inside a record to four-byte offsets.
    std::size_t Here() const { return out.size() - m_start; }
    void Patch(std::size_t offsetInRecord, DWORD v) { std::memcpy(out.data() + m_start + offsetInRecord, &v, 4); }
    // A record of its type followed by 32-bit values.
    void Simple(DWORD type, std::initializer_list<LONG> values)
    {
        // The list holds LONGs, so signed 16-bit coordinates are widened with their sign: a SHORT
        // of -5 is written as a 32-bit -5.
        Begin(type);
        for (LONG v : values) Put(v);
        End();
    }
    // An empty rectangle, with right and bottom below left and top: no bounds are worked out for
    // the converted records.
    void Bounds() { Put(LONG(0)); Put(LONG(0)); Put(LONG(-1)); Put(LONG(-1)); }

private:
    std::size_t m_start = 0;
};

// Serves a single conversion: slots, regions and the mapping build up while records are read, and
// Convert moves the finished buffer out. The placeable bounds are kept by pointer and must outlive
// the call.
class WmfConverter {
public:
    WmfConverter(const BYTE* bytes, std::size_t size, const PLACEABLE_BOUNDS* placeable)
        : m_wmf(bytes, size), m_placeable(placeable) {}

    bool Convert(std::vector<BYTE>& emf);

private:
    bool Record(WORD function, const CRecordView& r);
    // Parameter words are counted from 0 after the six bytes of size and function. The format
    // stores parameters last first, so y comes before x.
    SHORT S(const CRecordView& r, std::size_t word) const { return r.Get<SHORT>(6 + 2 * word); }
    bool Has(const CRecordView& r, std::size_t words) const { return r.Has(6, words, 2); }
    int NewSlot(char kind);
    void Points(DWORD type, const CRecordView& r, std::size_t at, WORD count);
    void Dib(const CRecordView& r, std::size_t at, LONG x, LONG y, LONG w, LONG h, LONG xs, LONG ys, LONG ws, LONG hs,
             DWORD rop, bool fromTop);
    void Text(LONG x, LONG y, const BYTE* text, std::size_t n, UINT options, const RECT* rect, const SHORT* dx);

    CRecordView m_wmf;
    const PLACEABLE_BOUNDS* m_placeable;
    EmfWriter m_emf;
    std::vector<char> m_slots;  // 0 free, else the kind: p pen, b brush, f font, r region, o other
    // The longest the slot table has been, from which the header's handle count is taken.
    std::size_t m_maxSlots = 0;
    // Set once a picture extent is known and the mapping for it is written. From then on MM_TEXT
    // records are dropped and window and viewport changes are followed.
    bool m_keepAnisotropic = false;
    // Regions are kept here, in logical units, and written out in reference-device pixels
    // where they are used; for that the window and viewport are followed.
    std::vector<std::vector<RECT>> m_regions;
    // Starts as the identity mapping. The window extents are divisors in RegionData, so window
    // records with a zero in either extent do not change them.
    double m_wox = 0, m_woy = 0, m_wex = 1, m_wey = 1, m_vox = 0, m_voy = 0, m_vex = 1, m_vey = 1;
    bool ReadRegion(const CRecordView& r, std::vector<RECT>& rects) const;
    void RegionData(const std::vector<RECT>& rects);
    // Must agree with what RegionData writes: a 32-byte header and 16 bytes per rectangle, so 80
    // for three.
    std::size_t RegionDataSize(const std::vector<RECT>& rects) const { return 32 + 16 * rects.size(); }
    // Null unless the slot holds a region that was read whole. The pointer goes into m_regions and
    // is good only until that vector is resized.
    const std::vector<RECT>* Region(WORD slot) const
    {
        return slot < m_slots.size() && m_slots[slot] == 'r' && slot < m_regions.size() ? &m_regions[slot] : nullptr;
    }
};

// Turns each scan into one rectangle per left and right pair, all with the scan's top and bottom.
// On failure the rectangles read so far remain in the list, so the caller must drop them.
bool WmfConverter::ReadRegion(const CRecordView& r, std::vector<RECT>& rects) const
{
    // nextInChain, type, object count, size, scan count, largest scan, bounds, then the scans:
    // count, top, bottom, count / 2 pairs of left and right, count again.
    if (!r.Has(6, 22)) return false;
    const WORD scans = r.Get<WORD>(16);
    std::size_t at = 28;
    for (WORD i = 0; i < scans; ++i) {
        if (!r.Has(at, 6)) return false;
        const WORD count = r.Get<WORD>(at);
        const SHORT top = r.Get<SHORT>(at + 2), bottom = r.Get<SHORT>(at + 4);
        // An odd count would leave a left side without its right one. The closing count must fit
        // in the record, but its value is not compared.
        if (count % 2 || !r.Has(at + 6, count, 2) || !r.Has(at + 6 + 2 * std::size_t(count), 2)) return false;
        for (WORD k = 0; k < count; k += 2)
            rects.push_back(RECT{r.Get<SHORT>(at + 6 + 2 * k), top, r.Get<SHORT>(at + 8 + 2 * k), bottom});
        // Count, top, bottom and the closing count take eight bytes besides the pairs: a scan with
        // a count of 4 takes 16 and gives two rectangles.
        at += 8 + 2 * std::size_t(count);
    }
    return true;
}

// Writes the region header and the rectangles into the record that is open, using the mapping in
// force at this point. The same region used after a window change therefore lands elsewhere.
void WmfConverter::RegionData(const std::vector<RECT>& rects)
{
    // With window origin 0 and extent 1000, viewport extent 500 and origin 10, x = 200 becomes 200
    // * 500 / 1000 + 10 = 110.
    auto toX = [&](LONG x) { return LONG(std::lround((x - m_wox) * m_vex / m_wex + m_vox)); };
    auto toY = [&](LONG y) { return LONG(std::lround((y - m_woy) * m_vey / m_wey + m_voy)); };
    std::vector<RECT> device;
    RECT bound{0, 0, 0, 0};
    for (const RECT& r : rects) {
        RECT d{toX(r.left), toY(r.top), toX(r.right), toY(r.bottom)};
        // Extents of opposite sign mirror the axis and swap the sides: a top of 10 and bottom of
        // 20 may map to -10 and -20, and are put back in order.
        if (d.left > d.right) std::swap(d.left, d.right);
        if (d.top > d.bottom) std::swap(d.top, d.bottom);
        // The bound starts from the first rectangle; started from zeros it would always take in
        // the origin. With no rectangles it stays all zero.
        if (device.empty()) bound = d;
        bound = RECT{std::min(bound.left, d.left), std::min(bound.top, d.top), std::max(bound.right, d.right),
                     std::max(bound.bottom, d.bottom)};
        device.push_back(d);
    }
    m_emf.Put(DWORD(32));
    m_emf.Put(DWORD(1));
    m_emf.Put(DWORD(device.size()));
    m_emf.Put(DWORD(16 * device.size()));
    m_emf.Put(bound);
    for (const RECT& d : device) m_emf.Put(d);
}

// Takes the lowest free slot or adds one, and returns the slot plus one, since index 0 of an
// enhanced metafile is the metafile itself. With slots 0 to 2 in use and 1 deleted, the next
// object gets slot 1 and index 2.
int WmfConverter::NewSlot(char kind)
{
    auto it = std::find(m_slots.begin(), m_slots.end(), 0);
    if (it == m_slots.end()) it = m_slots.insert(m_slots.end(), 0);
    *it = kind;
    m_maxSlots = std::max(m_maxSlots, m_slots.size());
    return static_cast<int>(it - m_slots.begin()) + 1;
}

// Both forms store these points as 16-bit x and y, so the bytes are copied unchanged. The caller
// must have checked that count points fit from that offset.
void WmfConverter::Points(DWORD type, const CRecordView& r, std::size_t at, WORD count)
{
    m_emf.Begin(type);
    m_emf.Bounds();
    m_emf.Put(DWORD(count));
    m_emf.PutBytes(r.At(at), std::size_t(count) * 4);
    m_emf.End();
}

// Writes a packed bitmap, that is header, colour table and pixels in one run at the given offset,
// as a stretch record. If any part does not fit the record, nothing is written.
void WmfConverter::Dib(const CRecordView& r, std::size_t at, LONG x, LONG y, LONG w, LONG h, LONG xs, LONG ys, LONG ws,
                       LONG hs, DWORD rop, bool fromTop)
{
    BITMAPINFOHEADER bih;
    std::size_t table = 0;
    std::uint64_t image = 0;
    if (!r.Read(at, bih) || !CRecordDib::Measure(bih, table, image) || !r.Has(at, bih.biSize + table + image)) return;
    const std::size_t bmi = bih.biSize + table;
    const LONG rows = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    // Windows metafile blits count source rows from the top, the enhanced record from the bottom
    // for a bottom-up bitmap. With 100 rows, a source y of 10 and height of 20 become 100 - 10 -
    // 20 = 70.
    if (fromTop && bih.biHeight > 0) ys = rows - ys - hs;
    m_emf.Begin(EMR_STRETCHDIBITS);
    m_emf.Bounds();
    // The source size goes here, but the destination size comes last in the fixed part, after the
    // raster operation.
    for (LONG v : {x, y, xs, ys, ws, hs}) m_emf.Put(v);
    m_emf.Put(DWORD(80));
    m_emf.Put(DWORD(bmi));
    // The fixed part is 80 bytes, and the pixels start after the header and table rounded up to
    // four: 46 bytes give 80 + 48 = 128. The padding loop below must arrive at the same offset.
    m_emf.Put(DWORD(80 + (bmi + 3) / 4 * 4));
    m_emf.Put(DWORD(image));
    m_emf.Put(DWORD(DIB_RGB_COLORS));
    m_emf.Put(rop);
    m_emf.Put(w);
    m_emf.Put(h);
    m_emf.PutBytes(r.At(at), bmi);
    while (m_emf.Here() % 4) m_emf.Put(BYTE(0));
    m_emf.PutBytes(r.At(at + bmi), static_cast<std::size_t>(image));
    m_emf.End();
}

// Writes a fixed part of 76 bytes, then the text as 16-bit characters, then the advances as 32-bit
// values if there are any. A null rect is written as zeros, a null dx as offset 0.
void WmfConverter::Text(LONG x, LONG y, const BYTE* text, std::size_t n, UINT options, const RECT* rect, const SHORT* dx)
{
    m_emf.Begin(EMR_EXTTEXTOUTW);
    m_emf.Bounds();
    m_emf.Put(DWORD(1));  // compatible graphics mode
    m_emf.Put(1.0f);
    m_emf.Put(1.0f);
    m_emf.Put(x);
    m_emf.Put(y);
    m_emf.Put(DWORD(n));
    m_emf.Put(DWORD(76));
    m_emf.Put(DWORD(options));
    const RECT none{};
    m_emf.Put(rect ? *rect : none);
    // The advances start on a four-byte boundary after the text: five characters take ten bytes,
    // padded to 12, so the offset is 88.
    const std::size_t dxAt = 76 + (2 * n + 3) / 4 * 4;
    m_emf.Put(DWORD(dx ? dxAt : 0));
    // Each byte becomes one 16-bit character, so n still holds as the length and the advances
    // still match.
    for (std::size_t i = 0; i < n; ++i) m_emf.Put(static_cast<WORD>(Cp1252ToUnicode(text[i])));
    while (m_emf.Here() % 4) m_emf.Put(BYTE(0));
    if (dx)
        for (std::size_t i = 0; i < n; ++i) m_emf.Put(LONG(dx[i]));
    m_emf.End();
}

// First walks all the records without writing, then writes header, mapping, converted records and
// end record, and last fills in the header's totals. The output is assigned only after the checks
// have passed, so a refusal leaves it untouched.
bool WmfConverter::Convert(std::vector<BYTE>& emf)
{
    // The header: type 1 or 2, header of 9 words, size in words.
    if (m_wmf.Size() < 18) return false;
    const WORD type = m_wmf.Get<WORD>(0), headerWords = m_wmf.Get<WORD>(2);
    if ((type != 1 && type != 2) || headerWords < 9) return false;
    // Sizes are counted in 16-bit words. Doubling in 64 bits keeps a large value from wrapping
    // round to a small one that would pass.
    const std::uint64_t total = std::uint64_t(m_wmf.Get<DWORD>(6)) * 2;
    if (total < 18 || total > m_wmf.Size()) return false;
    // Bytes past the stated size are ignored from here on.
    const CRecordView wmf(m_wmf.Data(), static_cast<std::size_t>(total));
    const WORD objects = wmf.Get<WORD>(10);
    m_slots.assign(objects, 0);
    // Leaves the table empty, with its room kept. NewSlot grows it as objects are made, past the
    // header's object count if need be.
    m_slots.clear();

    // Every record inside the stated size, checked before anything is converted; the first
    // window origin and extent give the picture's reference device.
    std::vector<std::size_t> at;
    bool haveExt = false, haveOrg = false;
    SHORT extX = 0, extY = 0, orgX = 0, orgY = 0;
    // Only an end record leaves the loop with success; running out of bytes before one refuses the
    // file.
    for (std::size_t p = std::size_t(headerWords) * 2;;) {
        if (!wmf.Has(p, 6)) return false;
        const std::uint64_t bytes = std::uint64_t(wmf.Get<DWORD>(p)) * 2;
        const WORD function = wmf.Get<WORD>(p + 4);
        // A record is at least as long as its own size and function, six bytes. A size of zero
        // would also keep the loop on the same spot for ever.
        if (bytes < 6 || !wmf.Has(p, bytes)) return false;
        const auto* rec = reinterpret_cast<const char*>(wmf.At(p));
        if (U_WMRRECSAFE_get(rec, rec + bytes) == 0) return false;
        if (function == META_EOF) break;
        at.push_back(p);
        const CRecordView r(wmf.At(p), static_cast<std::size_t>(bytes));
        // An extent with a zero in it does not count, so a later usable one can still define the
        // picture.
        if (function == META_SETWINDOWEXT && !haveExt && Has(r, 2)) { extY = S(r, 0); extX = S(r, 1); haveExt = extX && extY; }
        if (function == META_SETWINDOWORG && !haveOrg && Has(r, 2)) { orgY = S(r, 0); orgX = S(r, 1); haveOrg = true; }
        p += static_cast<std::size_t>(bytes);
    }
    // Without a usable window extent the placeable bounds take its place. Their corner serves as
    // origin only if the records set none.
    if (!haveExt && m_placeable && m_placeable->right != m_placeable->left && m_placeable->bottom != m_placeable->top) {
        extX = static_cast<SHORT>(m_placeable->right - m_placeable->left);
        extY = static_cast<SHORT>(m_placeable->bottom - m_placeable->top);
        if (!haveOrg) { orgX = m_placeable->left; orgY = m_placeable->top; }
        haveExt = true;
    }
    // Extents may be negative, for pictures whose y runs upwards, while a device size is positive.
    // With neither source of an extent, 1024 by 768 is assumed.
    const LONG devW = haveExt ? std::abs(extX) : 1024, devH = haveExt ? std::abs(extY) : 768;
    const double inch = m_placeable && m_placeable->inch ? m_placeable->inch : 96.0;
    // Units over units per inch, times 25.4: 2880 units at 1440 to the inch are 50.8, so 51 mm. At
    // least 1, so that a tiny picture does not get a size of zero.
    const LONG mmW = std::max<LONG>(1, LONG(std::lround(devW * 25.4 / inch)));
    const LONG mmH = std::max<LONG>(1, LONG(std::lround(devH * 25.4 / inch)));

    m_emf.Begin(EMR_HEADER);
    // The bounds include their last pixel, hence the minus one. The frame after them is in
    // hundredths of a millimetre.
    m_emf.Put(RECT{0, 0, devW - 1, devH - 1});
    m_emf.Put(RECT{0, 0, mmW * 100, mmH * 100});
    m_emf.Put(ENHMETA_SIGNATURE);
    m_emf.Put(DWORD(0x10000));
    m_emf.Put(DWORD(0));  // bytes, records and handles are filled in at the end
    m_emf.Put(DWORD(0));
    m_emf.Put(WORD(0));
    m_emf.Put(WORD(0));
    m_emf.Put(DWORD(0));
    m_emf.Put(DWORD(0));
    m_emf.Put(DWORD(0));
    m_emf.Put(SIZE{devW, devH});
    m_emf.Put(SIZE{mmW, mmH});
    m_emf.End();
    // The picture's window is laid over the whole device before any record plays. For an origin of
    // (100, 200) and an extent of (1000, -500), the device is 1000 by 500 and y is mirrored. The
    // same values start the mapping used for regions.
    if (haveExt) {
        m_keepAnisotropic = true;
        m_emf.Simple(EMR_SETMAPMODE, {MM_ANISOTROPIC});
        m_emf.Simple(EMR_SETVIEWPORTORGEX, {0, 0});
        m_emf.Simple(EMR_SETVIEWPORTEXTEX, {devW, devH});
        m_emf.Simple(EMR_SETWINDOWORGEX, {orgX, orgY});
        m_emf.Simple(EMR_SETWINDOWEXTEX, {extX, extY});
        m_wox = orgX; m_woy = orgY; m_wex = extX; m_wey = extY;
        m_vex = devW; m_vey = devH;
    }
    // The result is ignored on purpose: a record that cannot be converted is left out and the rest
    // still plays.
    for (std::size_t p : at) {
        const CRecordView r(wmf.At(p), std::size_t(wmf.Get<DWORD>(p)) * 2);
        Record(wmf.Get<WORD>(p + 4), r);
    }
    // No palette entries, their offset, and the record's own size of 20 bytes repeated at its end.
    m_emf.Simple(EMR_EOF, {0, 16, 20});
    emf = std::move(m_emf.out);
    const DWORD bytes = static_cast<DWORD>(emf.size()), records = m_emf.records;
    // One more than the slots, for the reserved index 0, held to what the 16-bit field can take.
    const WORD handles = static_cast<WORD>(std::min<std::size_t>(m_maxSlots + 1, 0xFFFF));
    // These offsets are the header's byte, record and handle counts, written as zeros above
    // because they were not yet known.
    std::memcpy(emf.data() + 48, &bytes, 4);
    std::memcpy(emf.data() + 52, &records, 4);
    std::memcpy(emf.data() + 56, &handles, 2);
    return true;
}

// One record; those that do not fit their own size or are not drawn here are left out.
bool WmfConverter::Record(WORD function, const CRecordView& r)
{
    auto rectFrom = [&](std::size_t first) {  // bottom, right, top, left
        return RECT{S(r, first + 3), S(r, first + 2), S(r, first + 1), S(r, first)};
    };
    switch (function) {
    case META_SETBKMODE: case META_SETMAPMODE: case META_SETROP2: case META_SETPOLYFILLMODE:
    case META_SETSTRETCHBLTMODE: case META_SETTEXTALIGN: {
        if (!Has(r, 1)) return false;
        const WORD v = r.Get<WORD>(6);
        // Playing MM_TEXT would undo the scaling that Convert wrote for the picture's window.
        // Other modes go through.
        if (function == META_SETMAPMODE && m_keepAnisotropic && v == MM_TEXT) return true;
        const DWORD type = function == META_SETBKMODE ? EMR_SETBKMODE : function == META_SETMAPMODE ? EMR_SETMAPMODE
                         : function == META_SETROP2 ? EMR_SETROP2 : function == META_SETPOLYFILLMODE ? EMR_SETPOLYFILLMODE
                         : function == META_SETSTRETCHBLTMODE ? EMR_SETSTRETCHBLTMODE : EMR_SETTEXTALIGN;
        m_emf.Simple(type, {LONG(v)});
        return true;
    }
    case META_SETBKCOLOR: case META_SETTEXTCOLOR:
        if (!Has(r, 2)) return false;
        m_emf.Simple(function == META_SETBKCOLOR ? EMR_SETBKCOLOR : EMR_SETTEXTCOLOR, {LONG(r.Get<DWORD>(6))});
        return true;
    case META_SETWINDOWORG: case META_SETWINDOWEXT: case META_SETVIEWPORTORG: case META_SETVIEWPORTEXT:
    case META_LINETO: case META_MOVETO: case META_OFFSETCLIPRGN: {
        if (!Has(r, 2)) return false;
        const DWORD type = function == META_SETWINDOWORG ? EMR_SETWINDOWORGEX : function == META_SETWINDOWEXT ? EMR_SETWINDOWEXTEX
                         : function == META_SETVIEWPORTORG ? EMR_SETVIEWPORTORGEX : function == META_SETVIEWPORTEXT ? EMR_SETVIEWPORTEXTEX
                         : function == META_LINETO ? EMR_LINETO : function == META_MOVETO ? EMR_MOVETOEX : EMR_OFFSETCLIPRGN;
        const SHORT x = S(r, 1), y = S(r, 0);
        // Followed so that RegionData can map regions to device pixels. A zero extent is not taken
        // over, as it would end up as a divisor or flatten regions, though the record is still
        // written.
        if (m_keepAnisotropic) {
            if (function == META_SETWINDOWORG) { m_wox = x; m_woy = y; }
            if (function == META_SETWINDOWEXT && x && y) { m_wex = x; m_wey = y; }
            if (function == META_SETVIEWPORTORG) { m_vox = x; m_voy = y; }
            if (function == META_SETVIEWPORTEXT && x && y) { m_vex = x; m_vey = y; }
        }
        m_emf.Simple(type, {x, y});
        return true;
    }
    case META_OFFSETWINDOWORG: case META_OFFSETVIEWPORTORG: {
        // The enhanced form has no offset records: the new origin is written out.
        if (!Has(r, 2)) return false;
        // The references pick the window's or the viewport's origin, so the sum is kept for later
        // records too: a followed origin of 100 moved by -20 is written as 80.
        double& ox = function == META_OFFSETWINDOWORG ? m_wox : m_vox;
        double& oy = function == META_OFFSETWINDOWORG ? m_woy : m_voy;
        ox += S(r, 1);
        oy += S(r, 0);
        m_emf.Simple(function == META_OFFSETWINDOWORG ? EMR_SETWINDOWORGEX : EMR_SETVIEWPORTORGEX, {LONG(ox), LONG(oy)});
        return true;
    }
    case META_CREATEREGION: {
        // The slot is taken before the record is checked. A region that cannot be read still
        // occupies its number, marked 'o', so later objects keep theirs. No enhanced record is
        // written until the region is used.
        const int index = NewSlot('r');
        std::vector<RECT> rects;
        // Kept as long as the slot table, since both are indexed by the slot.
        if (m_regions.size() < m_slots.size()) m_regions.resize(m_slots.size());
        if (!ReadRegion(r, rects)) { m_slots[index - 1] = 'o'; return false; }
        m_regions[index - 1] = std::move(rects);
        return true;
    }
    case META_SELECTCLIPREGION: {
        if (!Has(r, 1)) return false;
        // A slot without a region gives a record with no region data; copied as the clip, that
        // removes the clipping.
        const std::vector<RECT>* region = Region(r.Get<WORD>(6));
        m_emf.Begin(EMR_EXTSELECTCLIPRGN);
        m_emf.Put(DWORD(region ? RegionDataSize(*region) : 0));
        m_emf.Put(DWORD(RGN_COPY));
        if (region) RegionData(*region);
        m_emf.End();
        return true;
    }
    case META_FILLREGION: case META_FRAMEREGION: case META_PAINTREGION: case META_INVERTREGION: {
        const bool withBrush = function == META_FILLREGION || function == META_FRAMEREGION;
        // Filling names a region and a brush, framing adds height and width, painting and
        // inverting name the region alone.
        if (!Has(r, function == META_FRAMEREGION ? 4 : withBrush ? 2 : 1)) return false;
        const std::vector<RECT>* region = Region(r.Get<WORD>(6));
        if (!region) return false;
        const WORD brush = withBrush ? r.Get<WORD>(8) : 0;
        // The brush's slot must hold a brush that was written out, since its index goes into the
        // record.
        if (withBrush && (brush >= m_slots.size() || m_slots[brush] != 'b')) return false;
        const DWORD type = function == META_FILLREGION ? EMR_FILLRGN : function == META_FRAMEREGION ? EMR_FRAMERGN
                         : function == META_PAINTREGION ? EMR_PAINTRGN : EMR_INVERTRGN;
        m_emf.Begin(type);
        m_emf.Bounds();
        m_emf.Put(DWORD(RegionDataSize(*region)));
        if (withBrush) m_emf.Put(DWORD(brush + 1));
        if (function == META_FRAMEREGION) {
            m_emf.Put(LONG(S(r, 3)));  // width, then height, as the enhanced form keeps them
            m_emf.Put(LONG(S(r, 2)));
        }
        RegionData(*region);
        m_emf.End();
        return true;
    }
    case META_SCALEWINDOWEXT: case META_SCALEVIEWPORTEXT:
        if (!Has(r, 4)) return false;
        // Stored as y denominator, y numerator, x denominator, x numerator; reading backwards
        // gives the enhanced order, x first and numerator before denominator.
        m_emf.Simple(function == META_SCALEWINDOWEXT ? EMR_SCALEWINDOWEXTEX : EMR_SCALEVIEWPORTEXTEX,
                     {S(r, 3), S(r, 2), S(r, 1), S(r, 0)});
        return true;
    case META_SAVEDC: m_emf.Simple(EMR_SAVEDC, {}); return true;
    case META_RESTOREDC:
        if (!Has(r, 1)) return false;
        m_emf.Simple(EMR_RESTOREDC, {S(r, 0)});
        return true;
    case META_EXCLUDECLIPRECT: case META_INTERSECTCLIPRECT: case META_ELLIPSE: case META_RECTANGLE: {
        if (!Has(r, 4)) return false;
        const RECT b = rectFrom(0);
        const DWORD type = function == META_EXCLUDECLIPRECT ? EMR_EXCLUDECLIPRECT : function == META_INTERSECTCLIPRECT ? EMR_INTERSECTCLIPRECT
                         : function == META_ELLIPSE ? EMR_ELLIPSE : EMR_RECTANGLE;
        m_emf.Simple(type, {b.left, b.top, b.right, b.bottom});
        return true;
    }
    case META_ROUNDRECT: {
        if (!Has(r, 6)) return false;
        const RECT b = rectFrom(2);
        // The corner ellipse comes first in the record, height before width, so the box starts at
        // word 2.
        m_emf.Simple(EMR_ROUNDRECT, {b.left, b.top, b.right, b.bottom, S(r, 1), S(r, 0)});
        return true;
    }
    case META_ARC: case META_PIE: case META_CHORD: {
        if (!Has(r, 8)) return false;
        const RECT b = rectFrom(4);
        const DWORD type = function == META_ARC ? EMR_ARC : function == META_PIE ? EMR_PIE : EMR_CHORD;
        // The end point is stored before the start point; the enhanced record wants the start
        // first.
        m_emf.Simple(type, {b.left, b.top, b.right, b.bottom, S(r, 3), S(r, 2), S(r, 1), S(r, 0)});
        return true;
    }
    case META_SETPIXEL:
        if (!Has(r, 4)) return false;
        // The colour takes the first two words, so y and x are words 2 and 3.
        m_emf.Simple(EMR_SETPIXELV, {S(r, 3), S(r, 2), LONG(r.Get<DWORD>(6))});
        return true;
    case META_POLYGON: case META_POLYLINE: {
        const WORD n = r.Get<WORD>(6);
        if (!Has(r, 1) || !r.Has(8, n, 4)) return false;
        Points(function == META_POLYGON ? EMR_POLYGON16 : EMR_POLYLINE16, r, 8, n);
        return true;
    }
    case META_POLYPOLYGON: {
        const WORD polygons = r.Get<WORD>(6);
        if (!Has(r, 1) || !r.Has(8, polygons, 2)) return false;
        std::uint64_t total = 0;
        // The point counts are added up first, because one check on the total covers the points of
        // all polygons.
        for (WORD i = 0; i < polygons; ++i) total += r.Get<WORD>(8 + 2 * std::size_t(i));
        const std::size_t pointsAt = 8 + 2 * std::size_t(polygons);
        if (!r.Has(pointsAt, total, 4)) return false;
        m_emf.Begin(EMR_POLYPOLYGON16);
        m_emf.Bounds();
        m_emf.Put(DWORD(polygons));
        m_emf.Put(DWORD(total));
        // The counts widen from 16 to 32 bits, while the points stay 16-bit and are copied as they
        // are.
        for (WORD i = 0; i < polygons; ++i) m_emf.Put(DWORD(r.Get<WORD>(8 + 2 * std::size_t(i))));
        m_emf.PutBytes(r.At(pointsAt), static_cast<std::size_t>(total) * 4);
        m_emf.End();
        return true;
    }
    case META_TEXTOUT: {
        const WORD n = r.Get<WORD>(6);
        // The text is padded to a whole word and the position follows it, y first: five characters
        // take six bytes, so y is at 14 and x at 16.
        const std::size_t padded = (n + 1u) & ~1u;
        if (!Has(r, 1) || !r.Has(8, padded + 4)) return false;
        const SHORT y = r.Get<SHORT>(8 + padded), x = r.Get<SHORT>(10 + padded);
        Text(x, y, r.At(8), n, 0, nullptr, nullptr);
        return true;
    }
    case META_EXTTEXTOUT: {
        if (!Has(r, 4)) return false;
        const SHORT y = S(r, 0), x = S(r, 1);
        const WORD n = r.Get<WORD>(10), options = r.Get<WORD>(12);
        std::size_t p = 14;
        RECT rect{};
        // The rectangle is in the record only if one of these options is set; otherwise the text
        // starts right at 14.
        const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
        if (hasRect) {
            if (!r.Has(p, 8)) return false;
            rect = RECT{r.Get<SHORT>(p), r.Get<SHORT>(p + 2), r.Get<SHORT>(p + 4), r.Get<SHORT>(p + 6)};
            p += 8;
        }
        const std::size_t padded = (n + 1u) & ~1u;
        if (!r.Has(p, n)) return false;
        const BYTE* text = r.At(p);
        std::vector<SHORT> dx;
        // Nothing in the record says whether advances follow the text, so it is judged by the room
        // left. If they do not all fit, the text is written without them.
        if (r.Has(p + padded, n, 2) && n) {
            dx.resize(n);
            std::memcpy(dx.data(), r.At(p + padded), 2 * std::size_t(n));
        }
        Text(x, y, text, n, options & (ETO_OPAQUE | ETO_CLIPPED), hasRect ? &rect : nullptr, dx.empty() ? nullptr : dx.data());
        return true;
    }
    case META_SELECTOBJECT: case META_DELETEOBJECT: {
        if (!Has(r, 1)) return false;
        const WORD slot = r.Get<WORD>(6);
        if (slot >= m_slots.size() || !m_slots[slot]) return false;
        const char kind = m_slots[slot];
        // Only pens, brushes and fonts were written as enhanced objects. Slots marked 'o' are
        // accepted but write nothing, so selecting one keeps the object in use.
        if (kind == 'p' || kind == 'b' || kind == 'f')
            m_emf.Simple(function == META_SELECTOBJECT ? EMR_SELECTOBJECT : EMR_DELETEOBJECT, {LONG(slot) + 1});
        if (kind == 'r' && function == META_SELECTOBJECT) {
            // Selecting a region makes it the clip.
            const std::vector<RECT>& region = m_regions[slot];
            m_emf.Begin(EMR_EXTSELECTCLIPRGN);
            m_emf.Put(DWORD(RegionDataSize(region)));
            m_emf.Put(DWORD(RGN_COPY));
            RegionData(region);
            m_emf.End();
        }
        if (kind == 'r' && function == META_DELETEOBJECT) m_regions[slot].clear();
        // Frees the slot, so that NewSlot gives it out again before any higher one.
        if (function == META_DELETEOBJECT) m_slots[slot] = 0;
        return true;
    }
    case META_CREATEPENINDIRECT: {
        const int index = NewSlot('p');
        // The slot stays taken but is marked 'o', so a later selection does not name a pen that
        // was never written.
        if (!Has(r, 5)) { m_slots[index - 1] = 'o'; return false; }
        // A pen's width is its x alone, so y is written as 0. The colour follows the three words
        // of style and width, at 12.
        m_emf.Simple(EMR_CREATEPEN, {index, LONG(r.Get<WORD>(6)), S(r, 1), 0, LONG(r.Get<DWORD>(12))});
        return true;
    }
    case META_CREATEBRUSHINDIRECT: {
        const int index = NewSlot('b');
        if (!Has(r, 4)) { m_slots[index - 1] = 'o'; return false; }
        m_emf.Simple(EMR_CREATEBRUSHINDIRECT, {index, LONG(r.Get<WORD>(6)), LONG(r.Get<DWORD>(8)), LONG(r.Get<WORD>(12))});
        return true;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        const int index = NewSlot('b');
        BITMAPINFOHEADER bih;
        std::size_t table = 0;
        std::uint64_t image = 0;
        // The bitmap starts at 10, after one word of style and one of colour usage.
        if (!r.Read(10, bih) || !CRecordDib::Measure(bih, table, image) || !r.Has(10, bih.biSize + table + image)) {
            // Still a brush in its slot, so that later selections keep their meaning.
            m_emf.Simple(EMR_CREATEBRUSHINDIRECT, {index, BS_SOLID, LONG(RGB(128, 128, 128)), 0});
            return false;
        }
        const std::size_t bmi = bih.biSize + table;
        m_emf.Begin(EMR_CREATEDIBPATTERNBRUSHPT);
        m_emf.Put(DWORD(index));
        m_emf.Put(DWORD(DIB_RGB_COLORS));
        m_emf.Put(DWORD(32));
        m_emf.Put(DWORD(bmi));
        // The fixed part is 32 bytes; as in Dib, the pixel offset is rounded up to four and must
        // match the padding below.
        m_emf.Put(DWORD(32 + (bmi + 3) / 4 * 4));
        m_emf.Put(DWORD(image));
        m_emf.PutBytes(r.At(10), bmi);
        while (m_emf.Here() % 4) m_emf.Put(BYTE(0));
        m_emf.PutBytes(r.At(10 + bmi), static_cast<std::size_t>(image));
        m_emf.End();
        return true;
    }
    case META_CREATEFONTINDIRECT: {
        const int index = NewSlot('f');
        if (!r.Has(6, 18)) { m_slots[index - 1] = 'o'; return false; }
        m_emf.Begin(EMR_EXTCREATEFONTINDIRECTW);
        m_emf.Put(DWORD(index));
        // Height, width, escapement, orientation and weight widen to 32 bits; the eight one-byte
        // fields after them are alike in both forms.
        for (int i = 0; i < 5; ++i) m_emf.Put(LONG(S(r, i)));
        m_emf.PutBytes(r.At(16), 8);
        // The name ends at its zero or at the end of the record, whichever comes first. The rest
        // is filled with zeros, because the enhanced field has a fixed length of LF_FACESIZE
        // characters.
        for (int i = 0; i < LF_FACESIZE; ++i) {
            const BYTE c = r.Has(24 + i, 1) ? r.Get<BYTE>(24 + i) : 0;
            m_emf.Put(static_cast<WORD>(c ? Cp1252ToUnicode(c) : 0));
            if (!c) {
                for (int k = i + 1; k < LF_FACESIZE; ++k) m_emf.Put(WORD(0));
                break;
            }
        }
        m_emf.End();
        return true;
    }
    case META_PATBLT:
        if (!Has(r, 6)) return false;
        m_emf.Begin(EMR_BITBLT);
        m_emf.Bounds();
        // Words 5 down to 2 are x, y, width and height. The zeros after the raster operation leave
        // the record without a source bitmap, so the selected brush does the painting.
        for (LONG v : {LONG(S(r, 5)), LONG(S(r, 4)), LONG(S(r, 3)), LONG(S(r, 2))}) m_emf.Put(v);
        m_emf.Put(r.Get<DWORD>(6));
        for (int i = 0; i < 15; ++i) m_emf.Put(DWORD(0));
        m_emf.End();
        return true;
    case META_STRETCHDIB:
        if (!Has(r, 11)) return false;
        // Source rows are passed on as they are here, unlike in the two blits below. The bitmap
        // follows eleven parameter words, at 28.
        Dib(r, 28, S(r, 10), S(r, 9), S(r, 8), S(r, 7), S(r, 6), S(r, 5), S(r, 4), S(r, 3), r.Get<DWORD>(6), false);
        return true;
    case META_DIBSTRETCHBLT:
        if (!Has(r, 10)) return false;
        Dib(r, 26, S(r, 9), S(r, 8), S(r, 7), S(r, 6), S(r, 5), S(r, 4), S(r, 3), S(r, 2), r.Get<DWORD>(6), true);
        return true;
    case META_DIBBITBLT:
        if (!Has(r, 8)) return false;
        // A plain blit does not scale, so words 5 and 4 serve as both destination and source size.
        Dib(r, 22, S(r, 7), S(r, 6), S(r, 5), S(r, 4), S(r, 3), S(r, 2), S(r, 5), S(r, 4), r.Get<DWORD>(6), true);
        return true;
    default:
        // The object is not converted, but its number must be used up or later selections would
        // hit the wrong objects.
        if (CreatesObject(function)) NewSlot('o');
        return false;
    }
}

}  // namespace

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bits, HDC, const PLACEABLE_BOUNDS* placeable)
{
    // The device context is not used: the reference device comes from the file or the placeable
    // bounds. Null bits or a refused file give a null handle, while placeable may be null.
    if (!bits) return nullptr;
    std::vector<BYTE> emf;
    WmfConverter converter(bits, size, placeable);
    if (!converter.Convert(emf)) return nullptr;
    return SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
}
