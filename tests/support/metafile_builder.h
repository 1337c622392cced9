// Enhanced and Windows metafiles written record by record for the tests, with the layouts of
// the formats (little-endian); the header's byte, record and handle counts are filled in last.
#pragma once

#include "platform/gdi/metafile.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Builds metafiles in memory, each field appended at the size of its C++ type. In the enhanced
// builder a record is opened by Begin, filled by Put and closed by End; these share one start
// offset, so a record must be ended before the next begins. The constructor writes the header
// record, and Bytes adds the closing record and the totals to a copy, so building can go on
// afterwards. The Windows builder knows each record's length beforehand, gathers only the records,
// and puts the file header in front of them in Bytes.
class EmfBuilder {
public:
    // frame in hundredths of a millimetre; the reference device is 100 pixels per 25.4 mm
    // unless given.
    explicit EmfBuilder(RECT frame, SIZE device = {1000, 1000}, SIZE millimetres = {254, 254}, WORD handles = 8)
    {
        Begin(EMR_HEADER);
        Put(RECT{0, 0, device.cx - 1, device.cy - 1});
        Put(frame);
        Put(ENHMETA_SIGNATURE);
        Put(DWORD(0x10000));
        // Placeholders for the byte and record counts at offsets 48 and 52, which Bytes
        // overwrites.
        Put(DWORD(0));
        Put(DWORD(0));
        // The handle count includes the reserved entry 0, so the default of 8 leaves indices 1 to
        // 7 for Pen and Brush.
        Put(handles);
        Put(WORD(0));
        Put(DWORD(0));
        Put(DWORD(0));
        Put(DWORD(0));
        Put(device);
        Put(millimetres);
        End();
    }

    template <class T>
    EmfBuilder& Put(T v)
    {
        // The argument's type decides the field's width: a bare 0 would append the four bytes of
        // an int where WORD(0) appends two, and shift every later field.
        const auto* p = reinterpret_cast<const BYTE*>(&v);
        m_bytes.insert(m_bytes.end(), p, p + sizeof v);
        return *this;
    }
    EmfBuilder& Begin(DWORD type)
    {
        // An offset rather than a pointer, since the vector may reallocate while the record grows.
        m_start = m_bytes.size();
        Put(type);
        return Put(DWORD(0));
    }
    EmfBuilder& End()
    {
        while ((m_bytes.size() - m_start) % 4) m_bytes.push_back(0);
        // Taken after the padding, which the size must include: a Text of 3 characters has 76 + 6
        // = 82 bytes and is recorded as 84.
        const DWORD size = static_cast<DWORD>(m_bytes.size() - m_start);
        std::memcpy(m_bytes.data() + m_start + 4, &size, 4);
        ++m_records;
        return *this;
    }
    // A record of 32-bit values.
    EmfBuilder& Rec(DWORD type, std::initializer_list<LONG> values)
    {
        Begin(type);
        for (LONG v : values) Put(v);
        return End();
    }
    // Point records: 16-bit forms for types 85 to 92, 32-bit otherwise.
    EmfBuilder& Poly(DWORD type, std::initializer_list<POINT> points)
    {
        Begin(type);
        // Right and bottom lie below left and top, which makes the bounds empty; they are not
        // computed from the points.
        Put(RECT{0, 0, -1, -1});
        Put(DWORD(points.size()));
        for (POINT p : points) {
            if (type >= EMR_POLYBEZIER16) {
                Put(SHORT(p.x));
                Put(SHORT(p.y));
            } else {
                Put(p);
            }
        }
        return End();
    }
    // The counts cut the one flat point list into figures in order, so they must add up to the
    // number of points: {3, 4} goes with 7 points.
    EmfBuilder& PolyPoly(DWORD type, std::initializer_list<int> counts, std::initializer_list<POINT> points)
    {
        Begin(type);
        Put(RECT{0, 0, -1, -1});
        Put(DWORD(counts.size()));
        Put(DWORD(points.size()));
        for (int c : counts) Put(DWORD(c));
        for (POINT p : points) {
            if (type >= EMR_POLYBEZIER16) {
                Put(SHORT(p.x));
                Put(SHORT(p.y));
            } else {
                Put(p);
            }
        }
        return End();
    }
    EmfBuilder& Pen(int index, COLORREF colour, int width = 1, int style = PS_SOLID)
    {
        // The pen's width is stored as a point of which only x counts, hence the 0 before the
        // colour.
        return Rec(EMR_CREATEPEN, {index, style, width, 0, LONG(colour)});
    }
    EmfBuilder& Brush(int index, COLORREF colour, int style = BS_SOLID)
    {
        return Rec(EMR_CREATEBRUSHINDIRECT, {index, style, LONG(colour), 0});
    }
    EmfBuilder& Select(DWORD index) { return Rec(EMR_SELECTOBJECT, {LONG(index)}); }
    // A region record: the bounds, the region's size, the brush (fill and frame), the frame's
    // width and height (frame), then the region data with the rectangles as given.
    EmfBuilder& Region(DWORD type, std::initializer_list<RECT> rects, DWORD brush = 0, SIZE frame = {})
    {
        Begin(type);
        Put(RECT{0, 0, -1, -1});
        // A 32-byte region header plus 16 bytes for each rectangle: two rectangles give 64.
        Put(DWORD(32 + 16 * rects.size()));
        if (type == EMR_FILLRGN || type == EMR_FRAMERGN) Put(brush);
        if (type == EMR_FRAMERGN) Put(frame);
        Put(DWORD(32));
        Put(DWORD(1));  // rectangles
        Put(DWORD(rects.size()));
        Put(DWORD(16 * rects.size()));
        Put(RECT{0, 0, 0, 0});
        for (const RECT& r : rects) Put(r);
        return End();
    }
    EmfBuilder& Text(int x, int y, const std::u16string& text)
    {
        Begin(EMR_EXTTEXTOUTW);
        Put(RECT{0, 0, -1, -1});
        Put(DWORD(1));
        Put(1.0f);
        Put(1.0f);
        Put(POINT{x, y});
        Put(DWORD(text.size()));
        // Offset of the characters from the record's start, equal to the size of the fixed fields;
        // a field added or resized before them must change it.
        Put(DWORD(76));
        Put(DWORD(0));
        Put(RECT{});
        Put(DWORD(0));
        for (char16_t c : text) Put(WORD(c));
        return End();
    }
    // A 24-bit bottom-up DIB of one colour drawn into (x, y, w, h).
    EmfBuilder& Bitmap(int x, int y, int w, int h, int pw, int ph, COLORREF colour)
    {
        Begin(EMR_STRETCHDIBITS);
        Put(RECT{0, 0, -1, -1});
        for (LONG v : {LONG(x), LONG(y), LONG(0), LONG(0), LONG(pw), LONG(ph)}) Put(v);
        // Bytes in a row, rounded up to a multiple of four: 3 pixels take 9 bytes and give (72 +
        // 31) / 32 * 4 = 12, so the loop below adds 3 zero bytes.
        const DWORD row = DWORD((pw * 24 + 31) / 32 * 4);
        // The bitmap header starts at 80, after the fixed fields, and is 40 bytes long, so the
        // pixels start at 120.
        Put(DWORD(80));
        Put(DWORD(40));
        Put(DWORD(120));
        Put(DWORD(row * ph));
        Put(DWORD(DIB_RGB_COLORS));
        Put(SRCCOPY);
        Put(LONG(w));
        Put(LONG(h));
        BITMAPINFOHEADER bih;
        bih.biWidth = pw;
        bih.biHeight = ph;
        bih.biBitCount = 24;
        Put(bih);
        for (int yy = 0; yy < ph; ++yy) {
            for (int xx = 0; xx < pw; ++xx) {
                Put(GetBValue(colour));
                Put(GetGValue(colour));
                Put(GetRValue(colour));
            }
            for (DWORD k = DWORD(pw * 3); k < row; ++k) Put(BYTE(0));
        }
        return End();
    }

    std::vector<BYTE> Bytes()
    {
        std::vector<BYTE> out = m_bytes;
        // The end-of-file record: no palette.
        const DWORD eof[5] = {EMR_EOF, 20, 0, 16, 20};
        out.insert(out.end(), reinterpret_cast<const BYTE*>(eof), reinterpret_cast<const BYTE*>(eof) + 20);
        // The constructor's End already counted the header, so only the closing record is added.
        const DWORD bytes = static_cast<DWORD>(out.size()), records = m_records + 1;
        std::memcpy(out.data() + 48, &bytes, 4);
        std::memcpy(out.data() + 52, &records, 4);
        return out;
    }
    // The same bytes as a string, zeros included, in the form TempFolder::Write takes.
    std::string String()
    {
        const auto b = Bytes();
        return std::string(b.begin(), b.end());
    }

private:
    std::vector<BYTE> m_bytes;
    std::size_t m_start = 0;
    DWORD m_records = 0;
};

// A Windows metafile; with a placeable header when a bounding box is given.
class WmfBuilder {
public:
    WmfBuilder& Rec(WORD function, std::initializer_list<SHORT> words)
    {
        // Sizes here count 16-bit words: two for the size itself, one for the function, then the
        // parameters. WindowExt gives 5.
        const DWORD size = static_cast<DWORD>(3 + words.size());
        Put(size);
        Put(function);
        for (SHORT w : words) Put(w);
        return *this;
    }
    // Parameters in the order the format stores them (y before x).
    WmfBuilder& WindowExt(int cx, int cy) { return Rec(0x020C, {SHORT(cy), SHORT(cx)}); }
    WmfBuilder& WindowOrg(int x, int y) { return Rec(0x020B, {SHORT(y), SHORT(x)}); }
    WmfBuilder& Rectangle(int l, int t, int r, int b) { return Rec(0x041B, {SHORT(b), SHORT(r), SHORT(t), SHORT(l)}); }
    WmfBuilder& Brush(COLORREF c)
    {
        // The colour is split into its low and high words. No slot is given, because playback puts
        // a new object into the lowest free one, which Select then names.
        return Rec(0x02FC, {SHORT(BS_SOLID), SHORT(c & 0xFFFF), SHORT(c >> 16), 0});
    }
    WmfBuilder& Select(int slot) { return Rec(0x012D, {SHORT(slot)}); }

    std::vector<BYTE> Bytes(bool placeable = false, RECT box = {}, WORD inch = 1440) const
    {
        std::vector<BYTE> out;
        auto put = [&](auto v) {
            const std::size_t at = out.size();
            out.resize(at + sizeof v);
            std::memcpy(out.data() + at, &v, sizeof v);
        };
        if (placeable) {
            put(PLACEABLE_METAFILE_KEY);
            put(WORD(0));
            for (LONG v : {box.left, box.top, box.right, box.bottom}) put(SHORT(v));
            put(inch);
            put(DWORD(0));
            WORD sum = 0;
            // The checksum is the XOR of the ten words before it, each read low byte first, so it
            // must come after all of them.
            for (std::size_t i = 0; i < 20; i += 2) sum ^= WORD(out[i] | (out[i + 1] << 8));
            put(sum);
        }
        // Length in words of the header (9), the records and the closing record (3), without the
        // placeable header: a lone WindowExt gives 9 + 5 + 3 = 17.
        const DWORD words = static_cast<DWORD>(9 + m_records.size() / 2 + 3);
        put(WORD(1));
        put(WORD(9));
        put(WORD(0x300));
        put(words);
        // The object count of 4 and the largest record of 16 words are fixed, not measured; 16
        // words hold up to 13 parameters.
        put(WORD(4));
        put(DWORD(16));
        put(WORD(0));
        out.insert(out.end(), m_records.begin(), m_records.end());
        put(DWORD(3));
        put(WORD(0));
        return out;
    }

private:
    template <class T>
    void Put(T v)
    {
        const auto* p = reinterpret_cast<const BYTE*>(&v);
        m_records.insert(m_records.end(), p, p + sizeof v);
    }
    std::vector<BYTE> m_records;
};
