#include "text/text_art.h"

#include <algorithm>

const TextArtEffect kTextArtEffects[TEXTART_MAX_EFFECTS] = {
    {1, 2, 2, 10},     {2, 250, 0, 750},  {3, 2, 2, 10},     {4, 5, 0, 50},     {8, 200, 0, 400},
    {13, 1, 1, 150},   {44, 3, 1, 50},    {58, 15, -36, 36}, {59, 177, 150, 999}, {60, 15, 0, 50},
    {62, 15, 0, 50},   {64, 5, 1, 10},    {66, 4, 1, 20},    {67, 177, 177, 999}, {73, 50, 1, 100},
    {74, 50, 1, 100},  {95, 20, 1, 100},  {76, 50, 1, 100},  {77, 35, 1, 100},  {78, 35, 1, 100},
    {89, 8, 5, 10},    {91, 8, 5, 10},    {106, 10, 1, 50},  {107, 20, 1, 40},  {105, 20, 2, 100},
};

CTextArt::CTextArt(CTextBuffer* owner) : m_pOwner(owner)
{
    for (int i = 0; i < TEXTART_MAX_EFFECTS; ++i)
        m_strengths[i] = kTextArtEffects[i].strengthDefault;
}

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
    if (std::find(m_effectCodes.begin(), m_effectCodes.begin() + m_nEffects, code) != m_effectCodes.begin() + m_nEffects)
        return;
    m_effectCodes[m_nEffects++] = code;
}

void CTextArt::ClearEffects()
{
    m_effectCodes.fill(0);
    m_nEffects = 0;
}
