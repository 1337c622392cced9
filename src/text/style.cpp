/*
 * Holds the look of one text run and builds its GDI font only when asked. GetFont caches the font;
 * loading, and each setter that finds a new value, go through DropFont, which discards it and
 * raises the generation number. Writing a public field directly bypasses that. A pointer from
 * GetFont is valid only until the next drop.
 */
#include "text/style.h"

#include "text/text_defaults.h"

#include "platform/archive/archive.h"
#include "platform/gdi/gdi_objects.h"

#include <cstring>

#include <cctype>

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The casts to unsigned char are needed because std::tolower is undefined for negative values,
    // which accented bytes give where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
unsigned g_nextSerial = 1;
}

CStyle::CStyle()
    : m_nSize(static_cast<WORD>(g_nDefTextSize)),
      m_dwFlags((g_bDefTextBold ? DWORD{STYLE_BOLD} : 0u) | (g_bDefTextItalic ? DWORD{STYLE_ITALIC} : 0u) |
                (g_bDefTextUnderline ? DWORD{STYLE_UNDERLINE} : 0u)),
      m_crColour(g_crDefTextColor),
      m_strFace(g_strDefTextFont),
      m_serial(g_nextSerial++)
{
}

CStyle::~CStyle() = default;

IMPLEMENT_SERIAL(CStyle, CObject, 0)

void CStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << WORD{1} << static_cast<DWORD>(m_nFirst) << static_cast<DWORD>(m_nLength) << m_nSize
           << static_cast<LONG>(m_nEscapement) << m_dwFlags << m_crColour << m_strFace;
        return;
    }
    WORD version = 0;
    // The version is read and tested alone, so a record with another layout is refused before a
    // field is overwritten.
    ar >> version;
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::badSchema);
    DWORD first = 0, length = 0;
    LONG escapement = 0;
    ar >> first >> length >> m_nSize >> escapement >> m_dwFlags >> m_crColour >> m_strFace;
    m_nFirst = static_cast<int>(first);
    m_nLength = static_cast<int>(length);
    m_nEscapement = escapement;
    DropFont();
}

std::unique_ptr<CStyle> CStyle::Clone() const
{
    // The copy is a new run: it draws its own serial, starts at generation 0, is unclaimed and
    // builds its own font.
    auto c = std::make_unique<CStyle>();
    c->m_nFirst = m_nFirst;
    c->m_nLength = m_nLength;
    c->m_nSize = m_nSize;
    c->m_nEscapement = m_nEscapement;
    c->m_dwFlags = m_dwFlags;
    c->m_crColour = m_crColour;
    c->m_strFace = m_strFace;
    c->m_nScaleNum = m_nScaleNum;
    c->m_nScaleDen = m_nScaleDen;
    return c;
}

void CStyle::DropFont()
{
    ++m_fontGeneration;
    m_pFont.reset();
}

CFont* CStyle::GetFont()
{
    if (m_pFont)
        return m_pFont.get();
    LOGFONT lf;
    // A negative height asks GDI for character height rather than cell height. Points become
    // pixels at 96 per inch: size 12 at scale 1/1 gives 12 * 96 / 72 = 16, so -16; at scale 2/1 it
    // gives -32.
    lf.lfHeight = -MulDiv(m_nSize * m_nScaleNum, 96, m_nScaleDen * 72);
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = m_nEscapement;
    lf.lfWeight = (m_dwFlags & STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (m_dwFlags & STYLE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (m_dwFlags & STYLE_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    std::strncpy(lf.lfFaceName, m_strFace.c_str(), LF_FACESIZE - 1);
    auto font = std::make_unique<CFont>();
    // On failure nothing is cached, so the next call tries again.
    if (!font->CreateFontIndirect(&lf))
        return nullptr;
    m_pFont = std::move(font);
    return m_pFont.get();
}

void CStyle::SetFace(const std::string& face)
{
    if (EqualNoCase(face, m_strFace))
        return;
    m_strFace = face;
    DropFont();
}

void CStyle::SetSize(int size)
{
    if (size == m_nSize)
        return;
    m_nSize = static_cast<WORD>(size);
    DropFont();
}

void CStyle::SetColour(COLORREF colour)
{
    if (colour == m_crColour)
        return;
    m_crColour = colour;
    DropFont();
}

void CStyle::SetEscapement(int tenths)
{
    if (tenths == m_nEscapement)
        return;
    m_nEscapement = tenths;
    DropFont();
}

void CStyle::SetScale(int num, int den)
{
    if (num == m_nScaleNum && den == m_nScaleDen)
        return;
    m_nScaleNum = num;
    m_nScaleDen = den;
    DropFont();
}

void CStyle::SetFlags(DWORD value, DWORD mask)
{
    // Only the bits under the mask: a toggle of one flag must not carry the other flags of the
    // run it was read from into every run of the range.
    value &= mask;
    if ((m_dwFlags & mask) == value)
        return;
    // Flags 5 (bold and italic) with value 0 and mask 1 become 4: bold goes, italic stays.
    m_dwFlags = (m_dwFlags & ~mask) | value;
    DropFont();
}

void CStyle::GetFaceAndSize(std::string& face, int& size) const
{
    face = m_strFace;
    size = m_nSize;
}

bool CStyle::SameLook(const CStyle& o) const
{
    // Escapement, scale and the covered range are left out, so runs that differ only there count
    // as equal.
    return m_nSize == o.m_nSize && EqualNoCase(m_strFace, o.m_strFace) && m_dwFlags == o.m_dwFlags &&
           m_crColour == o.m_crColour;
}
