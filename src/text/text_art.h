// The text-art settings of a rich text (figure kind, outline, extrusion, picture effects), the
// renderers that draw its glyphs along the figure, and the cached picture that the effects are
// applied to. Model code: the picture operations are reached through text_art_effects.h.
#pragma once

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/archive/object.h"
#include "platform/core/geometry.h"

#include <array>
#include <string>

class CDC;
class CTextBuffer;
struct TextPaintStyle;

constexpr int TEXTART_MAX_EFFECTS = 25;
// The deepest extrusion a record may ask for.
constexpr int TEXTART_MAX_DEPTH = 100;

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
    // OK in the style dialog of the wizard: the figure of the sample with the glyph style of the
    // radio (0 plain, 1 extruded, 2 outlined); the plain figure with plain glyphs is no text art.
    BOOL ApplyStyleChoice(const CTextArt& sample, int radio);
    // Stored without version word or class tag inside the text buffer's record.
    void Serialize(CArchive& ar) override;

    // Draws the owner's text along the figure of the kind (nothing for kind 0 or outside 1 to
    // 13). Kind 7 may move origin. matrix: the mirror of the object, or null.
    void Draw(CDC* dc, POINT* origin, int H, BOOL shadowPass, const RECT* fillRect, TextPaintStyle* style,
              const float* matrix);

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
    // The rendered picture: with effects, the glyphs after the effects, colour-keyed and turned
    // by the text angle, ready to be stretched over the frame.
    CDibBitmap m_cache;

private:
    friend class CTextArtRenderer;
    // The kind-13 shadow pass, kept apart from the finished picture so that the main pass draws
    // the text over it before the effects run.
    CDibBitmap m_shadowCanvas;
    // The object style the cache was made with (kind 13 renders the shadow into it).
    int m_shadowKeys[3] = {0, 0, 0};
};

// The gallery of effects: item j (1 to 25) is entry j - 1.
struct TextArtEffect {
    int code;
    int strengthDefault;
    int sliderMin;
    int sliderMax;
};
extern const TextArtEffect kTextArtEffects[TEXTART_MAX_EFFECTS];
