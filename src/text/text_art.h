// The text-art settings of a rich text (figure kind, outline, extrusion, picture effects) and
// the state of their cached rendering. The renderers come separately; this holds the data,
// its copy and its stored record.
#pragma once

#include "platform/archive/object.h"
#include "platform/core/geometry.h"

#include <array>
#include <string>

class CTextBuffer;

constexpr int TEXTART_MAX_EFFECTS = 25;

std::array<int, TEXTART_MAX_EFFECTS> DefaultTextArtStrengths();


class CTextArt : public CObject {
    DECLARE_SERIAL(CTextArt)

public:
    CTextArt() = default;
    explicit CTextArt(CTextBuffer* owner);
    ~CTextArt() override;
    CTextArt(const CTextArt&) = delete;
    CTextArt& operator=(const CTextArt&) = delete;

    // Copies enabled, re-render, the extra value, kind, extrusion, depth, outline and the
    // effect list into target (not the strengths, not the cache).
    void CopySettings(CTextArt& target) const;
    // Appends code unless it is listed already or the list is full.
    void AddEffect(int code);
    void ClearEffects();
    // Stored without version word or class tag inside the text buffer's record.
    void Serialize(CArchive& ar) override;

    CTextBuffer* m_pOwner = nullptr;
    // (strengths take their defaults in every constructor)
    int m_nExtra = 0;
    BOOL m_bReRender = FALSE;
    BOOL m_bEnabled = FALSE;
    BOOL m_bExtrusion = FALSE;
    int m_nDepth = 3;
    int m_nKind = 0;
    BOOL m_bPreview = FALSE;
    BOOL m_bOutline = FALSE;
    int m_nEffects = 0;
    std::array<int, TEXTART_MAX_EFFECTS> m_effectCodes{};
    std::array<int, TEXTART_MAX_EFFECTS> m_strengths = DefaultTextArtStrengths();
    int m_cacheKeys[3] = {0, 0, 0};
    BOOL m_bShadowDrawn = FALSE;
    int m_nGlyphs = 0;
    std::string m_strExpanded;
    POINT m_canvasOrigin{};
};

// The gallery of effects: item j (1 to 25) is entry j - 1.
struct TextArtEffect {
    int code;
    int strengthDefault;
    int sliderMin;
    int sliderMax;
};
extern const TextArtEffect kTextArtEffects[TEXTART_MAX_EFFECTS];
