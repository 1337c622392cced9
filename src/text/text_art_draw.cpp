// The text-art renderers: each kind places the glyphs of the owner's text along its figure and
// draws them one by one, straight onto the caller's DC or, with picture effects, into a canvas
// that the effects then run on.
#include "text/text_art.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kit/kit_transform.h"
#include "text/dc_text_measurer.h"
#include "text/text_art_effects.h"
#include "text/text_buffer.h"
#include "text/text_paint_style.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

// Places the glyphs of a text along a figure worked out from the layout width and height, and
// keeps the finished picture when effects are used. Run marks a stale picture with m_bReRender,
// fills in counts and sizes, and picks the figure by kind. A figure is normally bracketed by
// BeginCanvas, which chooses the target, and EndCanvas, which runs the effects; in between it
// hands positions to DrawGlyph. The cache, its keys and m_bReRender live in the text art, so they
// carry over from the shadow pass to the main pass and to later draws.
constexpr double kPi = std::numbers::pi;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The direction of the tangent at angle t of a circle run counter-clockwise, 0 to 360 degrees.
double TangentDegrees(double t)
{
    // The arc cosine covers only 0 to 180 degrees, so the sign of the cosine picks the other half:
    // t = 0 gives 90, pi / 2 gives 180 and pi gives 270.
    double a = std::acos(std::clamp(-std::sin(t), -1.0, 1.0)) * 180.0 / kPi;
    if (std::cos(t) < 0)
        a = 360.0 - a;
    return a;
}

// Positions come from trigonometry on sizes that a stored file or a tiny frame can make
// degenerate; a value that is not a number never becomes an integer position.
bool Finite(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }

// The arc sine of a ratio that rounding may carry just past 1.
double SafeAsin(double v) { return std::asin(std::clamp(v, -1.0, 1.0)); }
double SafeAcos(double v) { return std::acos(std::clamp(v, -1.0, 1.0)); }

// Shadow angles in degrees, brought to -180 to 180 so the quadrant rules below apply.
int NormalisedAngle(int degrees)
{
    // The remainder keeps the sign of the angle and lies within -359 to 359, so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    int a = degrees % 360;
    if (a > 180)
        a -= 360;
    if (a <= -180)
        a += 360;
    return a;
}

// The step of one unit toward the shadow's opposite side: the extrusion copies walk it, so the
// finished glyph stands in front of its extrusion.
POINT StepAgainstShadow(int shadowAngle)
{
    // With y growing downwards, 45 degrees (right and up) gives the step -1, 1. On an axis
    // direction one part stays 0, and a diagonal step moves a full unit both ways.
    const int a = NormalisedAngle(shadowAngle);
    POINT step{0, 0};
    if (a > -90 && a < 90)
        step.x = -1;
    else if (a < -90 || a > 90)
        step.x = 1;
    if (a > 0 && a < 180)
        step.y = 1;
    else if (a < 0)
        step.y = -1;
    return step;
}

constexpr int kMaxDepth = TEXTART_MAX_DEPTH;

} // namespace

// One draw of a text art: the caller's arguments, the glyph count and where the glyphs go.
class CTextArtRenderer {
public:
    // The owner is bound as a reference here, so the art must have one; Draw checks that before it
    // builds a renderer.
    CTextArtRenderer(CTextArt& art, CDC* dc, POINT* origin, int H, BOOL shadowPass, const RECT* fillRect,
                     TextPaintStyle* style, const float* matrix)
        : m_art(art), m_owner(*art.m_pOwner), m_dc(dc), m_origin(origin), m_H(H), m_shadowPass(shadowPass),
          m_fillRect(fillRect), m_style(style), m_matrix(matrix)
    {
    }

    void Run();

private:
    // Where the glyphs go: the caller's DC (turned by the text angle), a canvas of the frame in
    // document units, or a canvas in layout units (preview and kind 13).
    enum class Target { Direct, FrameCanvas, LayoutCanvas };

    int X(int i) const { return m_owner.XAt(i); }
    int Advance(int i) const { return m_owner.XAt(i + 1) - m_owner.XAt(i); }
    int Cell(int i) const { return m_owner.HeightAt(i); }
    int TallestLine() const;
    int TallestCell() const;
    int FirstRunSize() const;

    void BeginCanvas();
    void EndCanvas();
    // The index is taken by reference so that the end of the text can stop the caller's loop. A
    // cell width or height of 0 keeps the size of the run's font.
    void DrawGlyph(int& index, double a, double X, double Y, int cellWidth = 0, int cellHeight = 0);
    void ApplyEffects();
    void DrawCache();

    void Circle();
    void Spiral();
    void Slope(bool rising);
    void Wave();
    void UpperArc();
    void LowerArc();
    void Stack();
    void Profile(bool smallMiddle);
    void Even(bool gapFirstOnlyWhenPositive);
    void ShadowedPicture();

    CTextArt& m_art;
    CTextBuffer& m_owner;
    CDC* m_dc;
    POINT* m_origin;
    int m_H;
    BOOL m_shadowPass;
    const RECT* m_fillRect;
    TextPaintStyle* m_style;
    const float* m_matrix;

    // Run sets these before it calls a figure, and returns early unless the count, the layout
    // width and the height are positive, because the figures divide by them.
    int m_n = 0;
    int m_L = 0;
    int m_W = 0;
    // True while this pass ends in a picture. BeginCanvas clears it when the glyphs go straight to
    // the caller's DC, and EndCanvas then has nothing to do.
    bool m_effects = false;
    Target m_target = Target::Direct;
    CDC* m_targetDC = nullptr;
    // Not owned: it points to the art's cache or to ShadowedPicture's local bitmap, and stays null
    // when a cached picture is reused.
    CDibBitmap* m_canvas = nullptr;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
};

void CTextArt::Draw(CDC* dc, POINT* origin, int H, BOOL shadowPass, const RECT* fillRect, TextPaintStyle* style,
                    const float* matrix)
{
    if (!m_pOwner || !dc || !origin || !style || !fillRect)
        return;
    CTextArtRenderer(*this, dc, origin, H, shadowPass, fillRect, style, matrix).Run();
}

int CTextArtRenderer::TallestLine() const
{
    int tallest = 0;
    for (int k = 0; k < m_owner.GetLineCount(); ++k) {
        int h = 0;
        m_owner.GetLineMetrics(k, nullptr, nullptr, &h, nullptr);
        tallest = std::max(tallest, h);
    }
    return tallest;
}

int CTextArtRenderer::TallestCell() const
{
    int tallest = 0;
    for (int i = 0; i < m_n; ++i)
        tallest = std::max(tallest, Cell(i));
    return tallest;
}

int CTextArtRenderer::FirstRunSize() const
{
    const auto& runs = m_owner.Runs();
    return runs.empty() ? 0 : runs.front()->m_nSize;
}

void CTextArtRenderer::Run()
{
    // A layout without a width takes the height, which makes the figure's box square. The value is
    // written to the owner and so stays for later draws.
    if (m_owner.m_nLayoutWidth == 0)
        m_owner.m_nLayoutWidth = m_H;
    const int keys[3] = {m_owner.m_nLayoutWidth, m_H, m_owner.GetAngle()};
    // The cached picture was composed for one width and height and has the text angle turned into
    // it, so a change in one of the three makes it stale.
    if (!std::equal(keys, keys + 3, m_art.m_cacheKeys)) {
        std::copy(keys, keys + 3, m_art.m_cacheKeys);
        m_art.m_bReRender = TRUE;
    }
    // Kind 13 paints the object's shadow into its picture, so a new shadow is a new picture.
    const int shadowKeys[3] = {m_style->m_nShadowDistance, m_style->m_nShadowAngle,
                               static_cast<int>(m_style->m_crShadow)};
    if (m_art.m_nKind == 13 && !m_art.m_bPreview && !std::equal(shadowKeys, shadowKeys + 3, m_art.m_shadowKeys)) {
        std::copy(shadowKeys, shadowKeys + 3, m_art.m_shadowKeys);
        m_art.m_bReRender = TRUE;
    }
    // A preview is one line from the origin without a shadow: the text is laid out again at a
    // practically unlimited width and cut to its first line. The origin and the shadow distance
    // are changed in the caller's objects.
    if (m_art.m_bPreview) {
        *m_origin = POINT{0, 0};
        CDcTextMeasurer measurer(*m_dc);
        int h = 0;
        m_owner.Layout(measurer, &h, INT_MAX / 2);
        m_owner.m_nLines = std::min(m_owner.m_nLines, 1);
        m_style->m_nShadowDistance = 0;
        m_shadowPass = FALSE;
    }
    m_art.m_strExpanded.clear();
    CTextBuffer::ExpandText(m_owner.GetChars(), m_owner.GetLength(), &m_art.m_strExpanded);
    const int len = static_cast<int>(m_art.m_strExpanded.size());
    // An empty text has nothing to draw, whatever its line count says.
    m_n = len == 0 ? 0 : len + std::max(m_owner.GetLineCount(), 1) - 1;
    // The count can run past the characters: 10 expanded characters on 3 lines give 12. DrawGlyph
    // ends the loop sooner when it meets code 0.
    m_art.m_nGlyphs = m_n;
    m_L = m_owner.m_nLayoutWidth;
    m_W = X(len);
    if (m_H <= 0 || m_L <= 0 || m_n <= 0)
        return;
    switch (m_art.m_nKind) {
    case 1: Circle(); break;
    case 2: Spiral(); break;
    case 3: Slope(true); break;
    case 4: Slope(false); break;
    case 5: Wave(); break;
    case 6: UpperArc(); break;
    case 7: LowerArc(); break;
    case 8: Stack(); break;
    case 9: Profile(true); break;
    case 10: Profile(false); break;
    case 11:
    case 12:
        // Even opens no canvas itself, because ShadowedPicture also uses it on a canvas of its
        // own, so the bracket stands here.
        BeginCanvas();
        Even(false);
        EndCanvas();
        break;
    case 13: ShadowedPicture(); break;
    default: break;
    }
}

void CTextArtRenderer::BeginCanvas()
{
    m_art.m_canvasOrigin = POINT{0, 0};
    m_effects = m_art.m_nEffects > 0;
    m_target = Target::Direct;
    m_targetDC = m_dc;
    if (!m_effects)
        return;
    if (!m_art.m_bReRender && !m_art.m_bPreview) {
        // The cached picture is still good: no glyph is drawn, the picture is stretched.
        m_n = 0;
        // m_effects stays true, so the figure's loop runs zero times and EndCanvas still reaches
        // ApplyEffects, which draws the cached picture.
        return;
    }
    if (m_shadowPass) {
        // The shadow of a figure with effects is its plain glyphs; the effect list stays for the
        // main pass.
        m_effects = false;
        // m_bReRender is left set, so the main pass still builds the picture.
        return;
    }
    // A preview, or a frame without a size, uses layout units. Otherwise the canvas has the
    // frame's size and DrawGlyph scales positions and fonts to it.
    m_canvasWidth = m_art.m_bPreview || m_owner.m_frameSize.cx <= 0 ? m_L : m_owner.m_frameSize.cx;
    m_canvasHeight = m_art.m_bPreview || m_owner.m_frameSize.cy <= 0 ? m_H : m_owner.m_frameSize.cy;
    // Without a canvas the glyphs are still drawn, straight onto the caller's DC and without
    // effects.
    if (!m_art.m_cache.Create(m_canvasWidth, m_canvasHeight, 24)) {
        m_effects = false;
        return;
    }
    // White is the ground that ApplyEffects later makes transparent, so the canvas has to start
    // out in exactly this colour.
    m_art.m_cache.Fill(kWhite, 255);
    m_canvas = &m_art.m_cache;
    m_targetDC = m_canvas->GetMemoryDC();
    if (!m_targetDC) {
        m_effects = false;
        m_targetDC = m_dc;
        return;
    }
    m_target = m_art.m_bPreview ? Target::LayoutCanvas : Target::FrameCanvas;
}

void CTextArtRenderer::EndCanvas()
{
    if (!m_effects)
        return;
    // The memory DC is given back before the effects work on the pixels of the same bitmap.
    if (m_canvas)
        m_canvas->ReleaseMemoryDC();
    ApplyEffects();
}

void CTextArtRenderer::DrawGlyph(int& index, double a, double X, double Y, int cellWidth, int cellHeight)
{
    const WORD code = m_owner.CharAt(index);
    if (code == 0) {
        // Ends the caller's loop. The rest of the caller's current pass still runs, now with the
        // index at m_n.
        index = m_n;
        return;
    }
    if (!Finite(X) || !Finite(Y) || !Finite(a))
        return;
    CDC* dc = m_targetDC;
    COLORREF colour = 0;
    CFont* runFont = m_owner.GetRunFontAt(index, nullptr, &colour);
    if (!runFont)
        return;
    const COLORREF oldBk = dc->SetBkColor(kWhite);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // Y is the bottom of the character cell and X its left edge, which is why the figures start
    // from a cell height rather than from 0.
    const UINT oldAlign = dc->SetTextAlign(TA_BOTTOM);
    const COLORREF oldText = dc->GetTextColor();
    const int transparency = m_style->m_nTransparency;
    // A canvas is drawn opaque: its picture carries the object's transparency when it is drawn.
    if (m_art.m_bPreview || m_target != Target::Direct)
        m_style->m_nTransparency = 255;

    LOGFONT lf = runFont->Log();
    if (cellWidth > 0)
        lf.lfWidth = cellWidth;
    if (cellHeight > 0)
        lf.lfHeight = cellHeight;
    // GDI reads a negative height as the height of the characters and a positive one as that of
    // the whole cell; the absolute value makes it the cell height that the figures reckon with.
    lf.lfWidth = std::abs(lf.lfWidth);
    lf.lfHeight = std::abs(lf.lfHeight);
    // Tenths of a degree. Only direct drawing adds the text's own angle here; on a canvas
    // ApplyEffects turns the whole picture, and adding it here too would turn the glyphs twice.
    int escapement = static_cast<int>(a * 10);
    if (m_target == Target::Direct)
        escapement += lf.lfEscapement;
    // The second remainder brings negative angles into 0 to 3599: -450 becomes 3150.
    escapement = ((escapement % 3600) + 3600) % 3600;
    lf.lfEscapement = lf.lfOrientation = escapement;

    POINT p{};
    POINT base = *m_origin;
    const float* matrix = nullptr;
    switch (m_target) {
    // Turns the position counter-clockwise about the origin by the text angle: at 90 degrees the
    // point 10, 0 lands at 0, -10. The added half makes the cut to an integer round in unturned
    // text.
    case Target::Direct: {
        const double x = X + 0.5, y = Y + 0.5;
        p.x = static_cast<LONG>(x * m_owner.m_dCos + y * m_owner.m_dSin);
        p.y = static_cast<LONG>(y * m_owner.m_dCos - x * m_owner.m_dSin);
        matrix = m_matrix;
        break;
    }
    case Target::FrameCanvas:
        // Positions scale by each axis, but both font sizes by the width ratio, so glyphs keep
        // their proportions. With a layout width of 200 on a canvas of 100, X 50 becomes 25 and a
        // font height of 40 becomes 20.
        p.x = MulDiv(static_cast<int>(X), m_canvasWidth, m_L);
        p.y = MulDiv(static_cast<int>(Y), m_canvasHeight, m_H);
        lf.lfWidth = MulDiv(lf.lfWidth, m_canvasWidth, m_L);
        lf.lfHeight = MulDiv(lf.lfHeight, m_canvasWidth, m_L);
        base = m_art.m_canvasOrigin;
        break;
    case Target::LayoutCanvas:
        p.x = static_cast<LONG>(X);
        p.y = static_cast<LONG>(Y);
        // The canvas origin is 0, 0 except in the shadow pass of ShadowedPicture, which moves it
        // by the shadow's offset.
        base = m_art.m_canvasOrigin;
        break;
    }
    p.x += base.x;
    p.y += base.y;

    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    // A texture fill rules out the other two styles. The flags are cleared in the text art itself,
    // so they stay off after this draw.
    if (m_owner.m_bTextureFill) {
        m_art.m_bOutline = FALSE;
        m_art.m_bExtrusion = FALSE;
    }
    const COLORREF glyphColour = m_shadowPass ? m_style->m_crShadow : colour;
    std::string text;
    CTextBuffer::ExpandText(&code, 1, &text);
    if (m_art.m_bOutline) {
        int lineHeight = 0;
        if (m_owner.GetLineCount() > 0)
            m_owner.GetLineMetrics(0, nullptr, nullptr, &lineHeight, nullptr);
        // A line height of 90 gives a pen of 3; below 30 the width is 0, which GDI draws one pixel
        // wide.
        CPen pen(PS_SOLID, lineHeight / 30, glyphColour);
        CPen* oldPen = dc->SelectObject(&pen);
        // The path takes in the glyph outlines alone because the background mode is transparent;
        // in opaque mode it would also hold the box around the character.
        dc->BeginPath();
        dc->TextOut(p.x, p.y, text);
        dc->EndPath();
        dc->StrokePath();
        dc->SelectObject(oldPen);
    } else if (m_art.m_bExtrusion && !m_shadowPass) {
        dc->SetTextColor(m_style->m_crShadow);
        // The depth follows the zoom, one copy per unit: depth 10 at 2 to 1 gives 20 copies. With
        // a shadow angle of 45 the finished glyph then stands 20 units left and 20 down from the
        // first copy. The cap in the loop bounds the work at large zooms.
        const int depth = std::clamp(m_art.m_nDepth, 0, kMaxDepth);
        const int copies = m_owner.m_nScaleDen > 0 ? depth * m_owner.m_nScaleNum / m_owner.m_nScaleDen : depth;
        const POINT step = StepAgainstShadow(m_style->m_nShadowAngle);
        for (int k = 0; k < std::min(copies, kMaxDepth * 16); ++k) {
            m_owner.DrawRunText(dc, m_fillRect, p.x, p.y, &code, 1, m_style, matrix);
            p.x += step.x;
            p.y += step.y;
        }
        dc->SetTextColor(colour);
        m_owner.DrawRunText(dc, m_fillRect, p.x, p.y, &code, 1, m_style, matrix);
    } else {
        dc->SetTextColor(glyphColour);
        m_owner.DrawRunText(dc, m_fillRect, p.x, p.y, &code, 1, m_style, matrix);
    }
    // The old font goes back before the local one leaves scope, since GDI cannot delete a font
    // that is still selected.
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
    dc->SetTextAlign(oldAlign);
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBk);
    m_style->m_nTransparency = transparency;
}

void CTextArtRenderer::DrawCache()
{
    if (!m_art.m_cache.IsEmpty())
        m_art.m_cache.Draw(m_dc, *m_fillRect, 255, FALSE);
}

void CTextArtRenderer::ApplyEffects()
{
    const int oldMode = m_dc->SetBkMode(TRANSPARENT);
    // A picture that is still good is only stretched. A preview's main pass always goes on, and it
    // leaves m_bReRender as it is.
    if (!m_art.m_bReRender && (!m_art.m_bPreview || m_shadowPass)) {
        DrawCache();
        m_dc->SetBkMode(oldMode);
        return;
    }
    if (!m_art.m_bPreview)
        m_art.m_bReRender = FALSE;
    CDibBitmap& cache = m_art.m_cache;
    if (cache.IsEmpty()) {
        m_dc->SetBkMode(oldMode);
        return;
    }
    if (cache.GetBitsPerPixel() == 32)
        cache.ConvertBitsPerPixelOpaque(24);
    if (ITextArtEffects* runner = TextArtEffects()) {
        // The effects run in list order, each on the result of the one before, and a code without
        // an operation is skipped.
        for (int k = 0; k < m_art.m_nEffects; ++k) {
            TextArtOperation operation;
            if (TextArtEffectOperation(m_art.m_effectCodes[k], m_art.m_strengths, FirstRunSize(), operation))
                runner->Apply(cache, operation);
        }
    }
    // Turned on white, so that the corners the turn uncovers vanish with the white below.
    const int angle = m_owner.GetAngle();
    if (angle % 3600 != 0) {
        KITBITMAP kit;
        if (cache.WrapInKitBitmap(kit) == KIT_SUCCESS) {
            // The owner's angle is in tenths of a degree, the kit's in hundredths with the
            // opposite sense: 450 becomes -4500. If the turn fails, the picture stays unturned,
            // and the kit's copy is freed either way.
            if (KitRotate(kit, -angle * 10, KIT_ROTATE_GROW, kWhite) == KIT_SUCCESS)
                cache.FromKitBitmap(kit);
            KitFree(kit);
        }
    }
    // The colour key needs the alpha channel of 32 bits, so the conversion comes first, and both
    // follow the effects and the turn, which still work with a white ground.
    cache.ConvertBitsPerPixel(32);
    cache.SetColorKeyAlpha(kWhite);
    DrawCache();
    m_dc->SetBkMode(oldMode);
}

void CTextArtRenderer::Circle()
{
    BeginCanvas();
    const int cx = m_L / 2, cy = m_H / 2;
    const double R = std::min(cx, cy);
    if (R < 1)
        return;
    // What the text leaves of the circumference is shared among n + 1 gaps: with R 100, 5 glyphs
    // and a width of 328, (628 - 328) / 6 = 50. A longer text makes the gap negative, and the
    // glyphs move together.
    const double g = (2 * kPi * R - (m_W - X(0))) / (m_n + 1);
    double t = 0;
    for (int i = 0; i < m_n; ++i) {
        DrawGlyph(i, TangentDegrees(t), cx + R * std::cos(t), cy - R * std::sin(t));
        // An arc length divided by the radius is the angle to move on. The text starts at the
        // right and runs counter-clockwise, with the glyph tops toward the centre.
        t += (Advance(i) + g) / R;
    }
    EndCanvas();
}

void CTextArtRenderer::Spiral()
{
    BeginCanvas();
    const int cx = m_L / 2, cy = m_H / 2;
    double R = std::min(cx, cy);
    if (R < 1)
        return;
    // The smallest eighth of a half turn that leaves gaps of at least 5, and three quarters of
    // a turn at the least; found directly rather than by stepping.
    const double eighth = kPi / 8;
    double s = std::ceil((5.0 * (m_n + 1) + m_W) / R / eighth) * eighth;
    s = std::max(s, 3 * kPi / 2);
    // With R 100, 5 glyphs and a width of 170 the text needs 2.0 radians, rounded up to 2.36 and
    // raised to 4.71, so the gap is about 50. It is reckoned for the first radius; as the radius
    // shrinks, the text turns further than s.
    const double g = (s * R - m_W) / (m_n + 1);
    double t = 0;
    for (int i = 0; i < m_n; ++i) {
        if (R < 1)
            break;
        // The extra sixteenth of a half turn tips each glyph inwards along the narrowing curve.
        DrawGlyph(i, TangentDegrees(t + kPi / 16), cx + R * std::cos(t), cy - R * std::sin(t));
        t += (Advance(i) + g) / R;
        // The radius loses an nth part per glyph, rounded: from 100 with 5 glyphs it goes 80, 64,
        // 51, 41. The check at the loop's top stops before a division by 0.
        R = std::round(R - R / m_n);
    }
    EndCanvas();
}

void CTextArtRenderer::Slope(bool rising)
{
    BeginCanvas();
    // A lone glyph has no gap to spread: it stands in the middle.
    const double g = m_n > 1 ? static_cast<double>(m_L - m_W) / (m_n - 1) : 0;
    double u = m_n > 1 ? 0 : (m_L - m_W) / 2.0;
    const int h0 = Cell(0);
    // The bottoms run from the full height to the last cell's height, or from the first cell's
    // height to the full height. Rising with height 200, width 400 and a last cell of 40, the
    // slope is -0.4, so u = 300 gives 80.
    const double slope = rising ? static_cast<double>(Cell(m_n - 1) - m_H) / m_L : static_cast<double>(m_H - h0) / m_L;
    const double y0 = rising ? m_H : h0;
    for (int i = 0; i < m_n; ++i) {
        DrawGlyph(i, 0, u, y0 + u * slope);
        u += Advance(i) + g;
    }
    EndCanvas();
}

void CTextArtRenderer::Wave()
{
    BeginCanvas();
    const double g = m_n > 1 ? static_cast<double>(m_L - m_W) / (m_n - 1) : 0;
    double u = m_n > 1 ? 0 : (m_L - m_W) / 2.0;
    for (int i = 0; i < m_n; ++i) {
        const int h = Cell(i);
        // The bottom swings between h and the full height, so the glyph stays inside the box: with
        // 200 and a cell of 40 it is 120 plus or minus 80. One full wave spans the width, dipping
        // first.
        const double Y = (h + m_H) / 2 + (std::abs(m_H - h) / 2) * std::sin(2 * kPi * u / m_L);
        DrawGlyph(i, 0, u, Y);
        u += Advance(i) + g;
    }
    EndCanvas();
}

void CTextArtRenderer::UpperArc()
{
    BeginCanvas();
    const bool preview = m_art.m_bPreview != FALSE;
    const int hmax = preview ? TallestCell() : TallestLine();
    const int hw = m_L / 2;
    double H = m_H;
    if (hw > H)
        H -= hmax;
    if (H < 1)
        return;
    // In a wide box this is the circle whose arc has half chord hw and height H: 200 and 100 give
    // (40000 + 10000) / 200 = 250. The bottoms run on a circle smaller by hmax, so the tops reach
    // R.
    const double R = (hw <= H && !preview) ? hw : (double(hw) * hw + H * H) / (2 * H);
    const double r = R - hmax;
    if (r < 1)
        return;
    const double yc = preview ? 1.5 * R : R;
    double t = 0, g = 0;
    if (hw > H || preview) {
        const double b = SafeAsin((hw - hmax) / r);
        t = kPi / 2 + b;
        g = m_n > 1 ? (2 * b * r - m_W) / (m_n - 1) : 0;
    } else if (m_L > H) {
        // Here the arc is more than half a circle, its ends level with H: with R 200 and H 300 it
        // starts at 270 - 60 = 210 degrees and sweeps 240.
        t = 3 * kPi / 2 - SafeAcos((H - R) / R);
        g = m_n > 1 ? ((2 * t - kPi) * r - m_W) / (m_n - 1) : 0;
    } else {
        t = 3 * kPi / 2;
        // On the closed circle the last glyph meets the first again, so there are as many gaps as
        // glyphs, not one fewer.
        g = (2 * kPi * r - m_W) / m_n;
    }
    if (m_n == 1)
        t = kPi / 2 + Advance(0) / 2.0 / r;
    for (int i = 0; i < m_n; ++i) {
        // This arc is run clockwise, against TangentDegrees, so half a turn is added; at the top
        // the glyph then stands upright.
        DrawGlyph(i, TangentDegrees(t) + 180, r * std::cos(t) + m_L / 2, yc - r * std::sin(t));
        t -= (Advance(i) + g) / r;
    }
    EndCanvas();
}

void CTextArtRenderer::LowerArc()
{
    const bool preview = m_art.m_bPreview != FALSE;
    const int hmax = TallestLine();
    const int hw = m_L / 2;
    double H = m_H;
    if (hw > H) {
        H -= hmax;
        // The arc hangs below the first line: the origin moves down by its height.
        const double s = m_owner.m_dSin, c = m_owner.m_dCos;
        m_origin->x += static_cast<LONG>((hmax + 0.5) * s + 0.5 * c);
        m_origin->y += static_cast<LONG>((hmax + 0.5) * c + 0.5 * s);
    }
    BeginCanvas();
    if (H < 1)
        return;
    const double R = (hw <= H && !preview) ? hw : (double(hw) * hw + H * H) / (2 * H);
    if (R < 1)
        return;
    // Outside a preview the lowest point of the circle lies at H. The bottoms run on the full
    // radius, with the tops toward the centre, so no glyph height is taken off.
    const double yc = preview ? H - 1.5 * R : H - R;
    double t = 0, g = 0;
    if (hw > H || preview) {
        const double b = SafeAsin(hw / R);
        t = 3 * kPi / 2 - b;
        g = m_n > 1 ? (2 * b * R - m_W) / (m_n - 1) : 0;
    } else if (m_L > H) {
        // The mirror image of UpperArc's case: R 200 and H 300 start at 60 + 90 = 150 degrees and
        // sweep 240, now counter-clockwise through the bottom.
        t = SafeAcos((H - R) / R) + kPi / 2;
        g = m_n > 1 ? ((3 * kPi - 2 * t) * R - m_W) / (m_n - 1) : 0;
    } else {
        t = kPi / 2;
        g = (2 * kPi * R - m_W) / m_n;
    }
    if (m_n == 1)
        t = 3 * kPi / 2 - Advance(0) / 2.0 / R;
    for (int i = 0; i < m_n; ++i) {
        DrawGlyph(i, TangentDegrees(t), R * std::cos(t) + m_L / 2, yc - R * std::sin(t));
        t += (Advance(i) + g) / R;
    }
    EndCanvas();
}

void CTextArtRenderer::Stack()
{
    BeginCanvas();
    // With height 240, 5 glyphs and a first cell of 50, the step is 40 and the bottoms lie at 50,
    // 90, 130, 170 and 210.
    const double step = static_cast<double>(m_H) / (m_n + 1);
    double v = Cell(0);
    for (int i = 0; i < m_n; ++i) {
        DrawGlyph(i, 0, (m_L - Advance(i)) / 2, v);
        v += step;
    }
    EndCanvas();
}

void CTextArtRenderer::Profile(bool smallMiddle)
{
    BeginCanvas();
    const int s0 = FirstRunSize();
    const double g = m_n > 1 ? static_cast<double>(m_L - m_W - s0) / (m_n - 1) : 0;
    double u = m_n > 1 ? 0 : (m_L - m_W) / 2.0;
    const int m = m_n / 2;
    const int r = (m_n + 1) % 2;
    const int cellWidth = m_owner.m_nScaleDen > 0 ? s0 * m_owner.m_nScaleNum / m_owner.m_nScaleDen : s0;
    int f = 0;
    for (int i = 0; i < m_n; ++i) {
        if (i == m && m_n % 2 == 0)
            f = 1;
        // The distance from the middle. An even count has two middle glyphs, and r and f make both
        // 0: 5 glyphs give 2, 1, 0, 1, 2 and 6 give 2, 1, 0, 0, 1, 2.
        const int d = std::abs(m - r - i + f);
        // A lone glyph is the middle: half its count is 0.
        const int k = m > 0 ? d * (m_H / 2) / m : 0;
        // With height 200 and 5 glyphs, k is 100, 50, 0, 50, 100, so the cells are 150, 100, 50,
        // 100, 150 high, or 50, 100, 150, 100, 50 for the other profile. The bottoms move by half
        // of k, which keeps the cell centres on one line.
        const int cellHeight = smallMiddle ? m_H / 4 + k : 3 * m_H / 4 - k;
        const int Y = smallMiddle ? std::min(m_H / 2 + k / 2, m_H) : std::min(m_H / 2 + (m_H / 2 - k) / 2, m_H);
        DrawGlyph(i, 0, u, Y, cellWidth, cellHeight);
        u += Advance(i) + g;
    }
    EndCanvas();
}

void CTextArtRenderer::Even(bool gapFirstOnlyWhenPositive)
{
    const double g = static_cast<double>(m_L - m_W) / m_n;
    // Half a gap stands at either end: 100 spare units over 5 glyphs give gaps of 20 and a start
    // at 10. With the flag set, a text too wide for the box starts at 0 instead of left of it.
    double u = gapFirstOnlyWhenPositive && g <= 0 ? 0 : g / 2;
    const double Y = TallestLine() / 2 + m_H / 2;
    for (int i = 0; i < m_n; ++i) {
        DrawGlyph(i, 0, u, Y);
        u += Advance(i) + g;
    }
}

void CTextArtRenderer::ShadowedPicture()
{
    const bool preview = m_art.m_bPreview != FALSE;
    if (!m_art.m_bReRender && !preview) {
        // The picture holds text and shadow: the main pass stretches it, the shadow pass has
        // nothing of its own to draw.
        if (!m_shadowPass)
            ApplyEffects();
        return;
    }
    CDibBitmap canvas;
    if (!canvas.Create(m_L, m_H, 24))
        return;
    // The main pass draws over the shadow kept by the shadow pass, provided that it has the same
    // size; otherwise it starts on white.
    if (!m_shadowPass && m_art.m_bShadowDrawn && m_art.m_shadowCanvas.GetWidth() == m_L &&
        m_art.m_shadowCanvas.GetHeight() == m_H)
        canvas.CopyFrom(m_art.m_shadowCanvas);
    else
        canvas.Fill(kWhite, 255);
    m_art.m_canvasOrigin = POINT{0, 0};
    if (m_shadowPass) {
        // The shadow falls where the object's shadow angle points (0 right, 90 up).
        const int d = m_owner.m_nScaleDen > 0
                          ? MulDiv(m_style->m_nShadowDistance, m_owner.m_nScaleNum, m_owner.m_nScaleDen)
                          : m_style->m_nShadowDistance;
        const POINT step = StepAgainstShadow(m_style->m_nShadowAngle);
        // The step points away from the shadow, so it is negated: at 45 degrees and a distance of
        // 10 the origin becomes 10, -10, right and up.
        m_art.m_canvasOrigin = POINT{-step.x * d, -step.y * d};
        m_art.m_bShadowDrawn = TRUE;
    }
    m_targetDC = canvas.GetMemoryDC();
    if (!m_targetDC)
        return;
    m_target = Target::LayoutCanvas;
    m_canvas = &canvas;
    Even(true);
    canvas.ReleaseMemoryDC();
    if (m_shadowPass) {
        // Kept for the main pass, which draws the text over it and runs the effects once.
        m_art.m_shadowCanvas.CopyFrom(canvas);
        // The main pass that follows must not take the old cached picture, so it is told to draw
        // again.
        m_art.m_bReRender = TRUE;
        return;
    }
    m_art.m_cache.CopyFrom(canvas);
    m_art.m_bShadowDrawn = FALSE;
    // The kept shadow serves one picture only; the next one needs a shadow pass of its own.
    m_art.m_shadowCanvas.Destroy();
    ApplyEffects();
}
