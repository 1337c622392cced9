/*
 * Keeps pens, brushes and fonts as plain description records, and bitmaps as pointers to DIB
 * sections. Creating one of the first three only fills its record and sets the created flag, so
 * there is nothing to free and a later create call simply overwrites it. A bitmap's section is
 * real memory, so its create calls drop the old section before making a new one. The shared stock
 * objects are built through the same create calls on first use and then marked so that deleting
 * them does nothing.
 */
#include "platform/gdi/gdi_objects.h"

#include "platform/gdi/dc.h"

#include <cstring>

// Only the flag changes: the record stays readable through Log(), while GetLogPen and its like
// return 0 from then on. A second delete returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (m_stock || !m_created) return FALSE;
    m_created = false;
    return TRUE;
}

// A negative width becomes 0.
BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    m_log.lopnStyle = static_cast<UINT>(style);
    m_log.lopnWidth = POINT{width < 0 ? 0 : width, 0};
    m_log.lopnColor = color;
    m_created = true;
    return TRUE;
}

// The dash array is ignored. A null brush pointer gives black.
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int, const DWORD*)
{
    COLORREF c = brush ? brush->lbColor : 0;
    // A hollow brush makes the pen invisible, but the cap, join and geometric bits survive:
    // 0x10001 (geometric, dashed) becomes 0x10005.
    if (brush && brush->lbStyle == BS_NULL) style = (style & ~PS_STYLE_MASK) | PS_NULL;
    return CreatePen(style, width, c);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) return FALSE;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

int CPen::GetLogPen(LOGPEN* pen) const
{
    if (!m_created || !pen) return 0;
    *pen = m_log;
    return sizeof(LOGPEN);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_log = LOGBRUSH{BS_SOLID, color, 0};
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    // A rejected hatch leaves the earlier description in place.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return FALSE;
    m_log = LOGBRUSH{BS_HATCHED, color, static_cast<std::uintptr_t>(hatch)};
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    // lbStyle is unsigned, so this one test admits exactly solid, null and hatched.
    if (!brush || brush->lbStyle > BS_HATCHED) return FALSE;
    m_log = *brush;
    m_created = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (!m_created || !brush) return 0;
    *brush = m_log;
    return sizeof(LOGBRUSH);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    if (!font) return FALSE;
    m_log = *font;
    // A caller's record may fill all 32 bytes with no terminator; the name is cut to 31 here so
    // that it can be read as a string.
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    m_created = true;
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // Stops one byte short of the array, whose zero initialisation supplies the terminator. A null
    // name leaves the face empty.
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    LOGFONT lf;
    // 720 is 72 points to the inch times ten: 120 (12 points) at 96 dpi gives 16, stored as -16
    // because negative heights mean character height.
    lf.lfHeight = -MulDiv(pointSize, dpi, 720);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (!m_created || !font) return 0;
    *font = m_log;
    return sizeof(LOGFONT);
}

CBitmap::~CBitmap()
{
    CBitmap::DeleteObject();
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // The old bitmap goes even if the arguments then prove bad, so a failed call leaves the object
    // empty.
    DeleteObject();
    if (planes != 1 || width <= 0 || height <= 0) return FALSE;
    // Room for the header and the largest colour table, 256 entries at 8 bits.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader = BITMAPINFOHEADER{};
    bi->bmiHeader.biWidth = width;
    bi->bmiHeader.biHeight = -height;  // device bitmaps are top-down
    bi->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    if (bitsPerPixel <= 8) {
        // Monochrome bitmaps are black and white; deeper palettes are grey ramps.
        const int n = 1 << bitsPerPixel;
        for (int i = 0; i < n; ++i) {
            // At 4 bits the step is 255 / 15, so entry 1 is grey 17 and entry 15 is 255. The test
            // for n == 1 avoids dividing by zero.
            const BYTE v = static_cast<BYTE>(n == 1 ? 0 : i * 255 / (n - 1));
            bi->bmiColors[i] = RGBQUAD{v, v, v, 0};
        }
    }
    auto section = CDibSection::Create(bi);
    if (!section) return FALSE;
    if (bits) {
        // Source rows are padded to 16 bits: 10 pixels at 1 bit take 2 bytes, 5 pixels at 24 bits
        // take 16. The section has its own row length, so rows are copied singly, at the shorter
        // of the two.
        const LONG srcRow = ((width * static_cast<LONG>(bitsPerPixel) + 15) / 16) * 2;
        const auto* src = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y)
            std::memcpy(section->Bits() + static_cast<std::size_t>(y) * section->RowBytes(), src + static_cast<std::size_t>(y) * srcRow,
                        std::min(srcRow, section->RowBytes()));
    }
    m_section = section.release();
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) { return CreateSection(dc, width, height, true); }

BOOL CBitmap::CreateUnclearedBitmap(CDC* dc, int width, int height) { return CreateSection(dc, width, height, false); }

BOOL CBitmap::CreateSection(CDC* dc, int width, int height, bool cleared)
{
    DeleteObject();
    // The leading :: reaches the free functions; without it the names would find the members of
    // this class.
    m_section = cleared ? ::CreateCompatibleBitmap(dc, width, height) : ::CreateUnclearedBitmap(dc, width, height);
    m_created = m_section != nullptr;
    return m_created;
}

// Refuses while a section is held, so an owned one cannot be lost by overwriting it.
BOOL CBitmap::Attach(HBITMAP bitmap)
{
    if (m_section || !bitmap) return FALSE;
    m_section = bitmap;
    m_created = true;
    m_observer = false;
    return TRUE;
}

// Hands the section back without freeing it.
HBITMAP CBitmap::Detach()
{
    HBITMAP b = m_section;
    m_section = nullptr;
    m_created = false;
    m_observer = false;
    return b;
}

int CBitmap::GetBitmap(BITMAP* bm) const
{
    if (!m_section || !bm) return 0;
    return ::GetObject(m_section, sizeof(BITMAP), bm);
}

CSize CBitmap::GetBitmapDimension() const
{
    return m_section ? CSize(m_section->Width(), m_section->Height()) : CSize();
}

BOOL CBitmap::DeleteObject()
{
    if (!m_section) return FALSE;
    // An observed section belongs to someone else and is only forgotten.
    if (!m_observer) ::DeleteObject(m_section);
    m_section = nullptr;
    m_created = false;
    return TRUE;
}

CGdiObject* GetStockObject(int index)
{
    struct Stock {
        CBrush brushes[6];
        CPen pens[3];
        CFont font;
        Stock()
        {
            // In the order of WHITE_BRUSH to BLACK_BRUSH, whose values index the array directly.
            const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64), RGB(0, 0, 0)};
            for (int i = 0; i < 5; ++i) brushes[i].CreateSolidBrush(greys[i]);
            LOGBRUSH hollow{BS_NULL, 0, 0};
            brushes[5].CreateBrushIndirect(&hollow);
            pens[0].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
            pens[1].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
            // The typed zero picks the colour overload; a bare 0 would fit the LOGBRUSH pointer
            // equally well and not compile.
            pens[2].CreatePen(PS_NULL, 0, COLORREF{0});
            LOGFONT lf;
            lf.lfHeight = -11;  // the GUI font: 8 points at 96 pixels per inch
            std::strncpy(lf.lfFaceName, "Sans", LF_FACESIZE - 1);
            font.CreateFontIndirect(&lf);
            for (auto& b : brushes) b.m_stock = true;
            for (auto& p : pens) p.m_stock = true;
            font.m_stock = true;
        }
    };
    // Built once, at the first call, even when threads race to it.
    static Stock stock;
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return &stock.brushes[index];
    if (index >= WHITE_PEN && index <= NULL_PEN) return &stock.pens[index - WHITE_PEN];
    if (index == DC_BRUSH) return &stock.brushes[0];
    if (index == DC_PEN) return &stock.pens[1];
    // Every stock font index gives the same font; 15 is a gap in the numbering and falls through
    // to null.
    if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != 15) return &stock.font;
    return nullptr;
}
