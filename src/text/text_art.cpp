/*
 * Keeps the text-art settings, chiefly a list of effect codes of which the first m_nEffects
 * entries count, and stores and loads them. The constant effect table supplies the default
 * strengths, which run parallel to it by index and not to the code list. AddEffect, ClearEffects
 * and loading keep the count within the array and the codes packed at its front.
 */
#include "text/text_art.h"

#include "platform/archive/archive.h"
#include "platform/archive/exceptions.h"

#include <algorithm>

// The position matters, not the order of the codes: m_strengths uses the same index. Codes must
// fit in one byte, because Serialize stores them as BYTE.
const TextArtEffect kTextArtEffects[TEXTART_MAX_EFFECTS] = {
    {1, 2, 2, 10},     {2, 250, 0, 750},  {3, 2, 2, 10},     {4, 5, 0, 50},     {8, 200, 0, 400},
    {13, 1, 1, 150},   {44, 3, 1, 50},    {58, 15, -36, 36}, {59, 177, 150, 999}, {60, 15, 0, 50},
    {62, 15, 0, 50},   {64, 5, 1, 10},    {66, 4, 1, 20},    {67, 177, 177, 999}, {73, 50, 1, 100},
    {74, 50, 1, 100},  {95, 20, 1, 100},  {76, 50, 1, 100},  {77, 35, 1, 100},  {78, 35, 1, 100},
    {89, 8, 5, 10},    {91, 8, 5, 10},    {106, 10, 1, 50},  {107, 20, 1, 40},  {105, 20, 2, 100},
};

IMPLEMENT_SERIAL(CTextArt, CObject, 0)

std::array<int, TEXTART_MAX_EFFECTS> DefaultTextArtStrengths()
{
    std::array<int, TEXTART_MAX_EFFECTS> s{};
    for (int i = 0; i < TEXTART_MAX_EFFECTS; ++i)
        s[i] = kTextArtEffects[i].strengthDefault;
    return s;
}

CTextArt::CTextArt(CTextBuffer* owner) : m_pOwner(owner) {}

CTextArt::~CTextArt() = default;

void CTextArt::CopySettings(CTextArt& t) const
{
    t.m_bEnabled = m_bEnabled;
    t.m_bReRender = m_bReRender;
    t.m_nExtra = m_nExtra;
    t.m_nKind = m_nKind;
    t.m_bExtrusion = m_bExtrusion;
    t.m_nDepth = m_nDepth;
    t.m_bOutline = m_bOutline;
    t.m_nEffects = m_nEffects;
    t.m_effectCodes = m_effectCodes;
}

void CTextArt::AddEffect(int code)
{
    if (m_nEffects >= TEXTART_MAX_EFFECTS)
        return;
    // Only the used front part is searched; the zeros behind it are no entries.
    if (std::find(m_effectCodes.begin(), m_effectCodes.begin() + m_nEffects, code) != m_effectCodes.begin() + m_nEffects)
        return;
    m_effectCodes[m_nEffects++] = code;
}

void CTextArt::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_bEnabled) << static_cast<BYTE>(m_nKind) << static_cast<DWORD>(m_bExtrusion)
           << static_cast<DWORD>(m_bOutline) << static_cast<DWORD>(m_nDepth) << static_cast<DWORD>(m_nExtra)
           << static_cast<DWORD>(m_nEffects);
        for (int i = 0; i < m_nEffects; ++i)
            ar << static_cast<BYTE>(m_effectCodes[i]);
        return;
    }
    DWORD enabled = 0, extrusion = 0, outline = 0, depth = 0, extra = 0, count = 0;
    BYTE kind = 0;
    ar >> enabled >> kind >> extrusion >> outline >> depth >> extra >> count;
    m_bEnabled = static_cast<BOOL>(enabled);
    m_nKind = kind;
    m_bExtrusion = static_cast<BOOL>(extrusion);
    m_bOutline = static_cast<BOOL>(outline);
    // A depth is a count of glyph copies drawn on every paint: a damaged record must not ask
    // for millions.
    m_nDepth = static_cast<int>(std::min<DWORD>(depth, TEXTART_MAX_DEPTH));
    m_nExtra = static_cast<int>(extra);
    // No stored list can hold more codes than the gallery offers.
    if (count > TEXTART_MAX_EFFECTS)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // The count was checked first, so a refused record leaves the old list alone and the loop
    // cannot run past the array.
    ClearEffects();
    for (DWORD i = 0; i < count; ++i) {
        BYTE code = 0;
        ar >> code;
        m_effectCodes[m_nEffects++] = code;
    }
    m_bReRender = TRUE;
}

void CTextArt::ClearEffects()
{
    // The unused entries must be 0 too: CTextArtGalleryModel::SetTicked compares whole arrays, and
    // a stale code behind the count would make equal lists differ.
    m_effectCodes.fill(0);
    m_nEffects = 0;
}
