// Drawing of the laid-out text on a device context: rotation, shadow, mirror, selection,
// caret and transparency.
#include "text/text_buffer.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_file.h"
#include "platform/gdi/gdi_objects.h"
#include "text/dc_text_measurer.h"
#include "text/field_codes.h"
#include "text/saved_path.h"
#include "text/text_content.h"
#include "text/text_paint_style.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Reads exactly four corners, in whatever order. A rotated frame yields the upright box around it,
// which is larger than the frame itself.
RECT BoundingBox(const POINT* corners)
{
    RECT r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i) {
        r.left = std::min(r.left, corners[i].x);
        r.top = std::min(r.top, corners[i].y);
        r.right = std::max(r.right, corners[i].x);
        r.bottom = std::max(r.bottom, corners[i].y);
    }
    return r;
}

// Paints rect in colour with a constant alpha, through the DC's clip.
void FillWithAlpha(CDC* dc, const RECT& rect, COLORREF colour, int alpha)
{
    if (alpha >= 255) {
        dc->FillSolidRect(&rect, colour);
        return;
    }
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    // Blue comes first in a 32-bit pixel. This single pixel is stretched over the whole rect
    // below.
    const BYTE pixel[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 255};
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(1, 1, 1, 32, pixel))
        return;
    CBitmap* previous = memory.SelectObject(&bitmap);
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    dc->AlphaBlend(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &memory, 0, 0, 1, 1, blend);
    // The bitmap is declared after the DC and so destroyed first; it must be out of the DC by
    // then.
    memory.SelectObject(previous);
}
} // namespace

void CTextBuffer::LayoutInFrame(CDC* dc, int frameWidth, int* height, int num, int den)
{
    CDcTextMeasurer measurer(*dc);
    LayoutInFrame(measurer, frameWidth, height, num, den);
}

void CTextBuffer::MeasureText(CDC* dc, const WORD* codes, int count, SIZE* size)
{
    std::string text;
    // One code may expand to several characters, as a merge field does, so the display text is
    // measured and not the codes.
    ExpandText(codes, count, &text);
    *size = dc->GetTextExtent(text);
}

CFont* CTextBuffer::GetRunFontAt(int index, int* count, COLORREF* colour) const
{
    if (index >= m_nLength)
        return nullptr;
    CStyle* run = RunAt(index, TRUE);
    if (!run)
        return nullptr;
    // Both outputs are optional, and they stay unset on the early null returns above. A run ending
    // at 12 with index 9 gives a count of 3.
    if (count)
        *count = run->End() - index;
    if (colour)
        *colour = run->m_crColour;
    return run->GetFont();
}

void CTextBuffer::LoadTexture()
{
    ITextContent* content = TextContent();
    std::vector<BYTE> bytes;
    if (!content || m_strTextureName.empty() || !content->LoadTexture(m_strTextureName, bytes) || bytes.empty())
        return;
    KITBITMAP kit;
    // The picture is decoded into a local, and m_fillDib is assigned only in the last step, so a
    // failure on the way cannot leave half a bitmap behind.
    if (KitLoadMemory(bytes.data(), bytes.size(), kit, 24) != KIT_SUCCESS)
        return;
    std::vector<BYTE> dib = KitToPackedDib(kit);
    KitFree(kit);
    // A DIB no longer than its header has no rows to draw.
    if (dib.size() > sizeof(BITMAPINFOHEADER))
        m_fillDib = std::move(dib);
}

// Needs a loaded m_fillDib, since the header is read straight from its first bytes; Draw tests
// HasFillBitmap first. The picture is stretched over the whole box without keeping its
// proportions.
void CTextBuffer::DrawFillBitmap(CDC* dc, const RECT& box, int transparency) const
{
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_fillDib.data());
    auto section = CDibSection::Create(info, DIB_RGB_COLORS);
    if (!section)
        return;
    // The rows are the last part of the packed DIB, so counting back from the end passes over the
    // header and any colour table. A 4 by 2 picture at 24 bits has 24 bytes of rows; in a 64-byte
    // DIB they start at 40.
    const size_t offset = m_fillDib.size() - section->ImageSize();
    if (offset < sizeof(BITMAPINFOHEADER))
        return;
    std::memcpy(section->Bits(), m_fillDib.data() + offset, section->ImageSize());
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    memory.SelectBitmap(section.get());
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    // Despite its name the value acts as opacity: 255 covers fully, 0 shows nothing. Without the
    // clamp the cast would wrap, turning 300 into 44.
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(transparency, 0, 255));
    // biHeight is negative for a top-down DIB, hence the absolute value for the source height.
    dc->AlphaBlend(box.left, box.top, box.right - box.left, box.bottom - box.top, &memory, 0, 0,
                   info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight), blend);
    memory.DeleteDC();
}

// Paints in a fixed order: the shadow first so that the text covers it, then either the texture
// cut to the glyphs or the text in its own colours. Layout must have run before, because the line
// positions and the rotation are read from its results.
void CTextBuffer::Draw(CDC* dc, const POINT corners[4], int maxHeight, TextPaintStyle* style, const SIZE* num,
                       const SIZE* den, BOOL mirrored)
{
    const RECT box = BoundingBox(corners);
    // Moves the start 2 units inwards along both rotated text axes. Unrotated this adds (2, 2);
    // with cosine 0 and sine 1 it adds (2, -2).
    POINT origin{corners[0].x + static_cast<LONG>(2 * (m_dCos + m_dSin)),
                 corners[0].y + static_cast<LONG>(2 * (m_dCos - m_dSin))};
    std::array<float, 9> mirror{};
    const float* matrix = nullptr;
    if (mirrored) {
        mirror = MirrorMatrix(POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        matrix = mirror.data();
    }
    // Editing shows the bare lines, without shadow, texture or text art, so the glyphs stay where
    // the layout, and with it the caret, has them.
    if (m_bEditing && !mirrored) {
        DrawLines(dc, &origin, maxHeight, FALSE, &box, style, nullptr);
        return;
    }
    if (style->m_nShadowDistance > 0) {
        const int d = MulDiv(style->m_nShadowDistance, num->cx, den->cy);
        const double a = style->m_nShadowAngle * 0.017453292519943295;
        // The angle is in degrees, and the minus sign sends positive angles towards smaller y.
        // Distance 10 at 45 degrees shifts the shadow by (7, -7).
        POINT shadow{origin.x + static_cast<LONG>(d * std::cos(a)), origin.y + static_cast<LONG>(-d * std::sin(a))};
        const int transparency = style->m_nTransparency;
        // The shadow is drawn opaque. The style belongs to the caller and is used again for the
        // text, so the old value has to be put back afterwards.
        style->m_nTransparency = 255;
        DrawTextOrArt(dc, &shadow, maxHeight, TRUE, &box, style, matrix);
        style->m_nTransparency = transparency;
    }
    if (m_bTextureFill && !m_strTextureName.empty()) {
        LoadTexture();
        if (HasFillBitmap()) {
            // Only the texture shows, clipped to the glyphs.
            const int saved = dc->SaveDC();
            dc->BeginPath();
            // Inside the open path, text output records outlines instead of painting. No matrix is
            // passed because the finished path is mirrored as a whole below; a matrix would make
            // DrawRunText open a path of its own.
            DrawTextOrArt(dc, &origin, maxHeight, FALSE, &box, style, nullptr);
            dc->EndPath();
            if (mirrored) {
                CSavedPath path;
                if (path.Capture(dc) > 0) {
                    const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
                    path.MirrorAbout(dc, &centre);
                }
            }
            // Intersecting keeps the clip that was already set. If no clip can be made, nothing is
            // painted, as the picture would otherwise fill the whole box.
            if (dc->SelectClipPath(RGN_AND))
                DrawFillBitmap(dc, box, style->m_nTransparency);
            dc->RestoreDC(saved);
            m_fillDib.clear();
            return;
        }
    }
    // Also reached when the texture could not be loaded, so the text still appears in its run
    // colours.
    DrawTextOrArt(dc, &origin, maxHeight, FALSE, &box, style, matrix);
}

void CTextBuffer::DrawTextOrArt(CDC* dc, POINT* origin, int maxHeight, BOOL shadowPass, const RECT* fillRect,
                                TextPaintStyle* style, const float* matrix)
{
    if (m_pTextArt->m_bEnabled)
        m_pTextArt->Draw(dc, origin, maxHeight, shadowPass, fillRect, style, matrix);
    else
        DrawLines(dc, origin, maxHeight, shadowPass, fillRect, style, matrix);
}

// Cuts each laid-out line into pieces at run and selection boundaries, turns each piece's start
// around origin and hands it to DrawRunText with font and colours already set in the DC.
void CTextBuffer::DrawLines(CDC* dc, const POINT* origin, int maxHeight, BOOL shadowPass, const RECT* fillRect,
                            TextPaintStyle* style, const float* matrix)
{
    // Text without lines can still show a caret while it is edited.
    if (m_nLines == 0 || m_runs.empty()) {
        if (!shadowPass && m_bEditing && !dc->IsPrinting() && m_nCaretY + m_nCaretHeight < maxHeight)
            DrawCaret(dc, origin);
        return;
    }
    // With bottom alignment y is the lower edge of the text, which is why the loop adds a line's
    // advance before drawing it.
    const UINT oldAlign = dc->SetTextAlign(TA_BOTTOM);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldBk = dc->GetBkColor();
    const COLORREF oldText = dc->GetTextColor();
    CFont* oldFont = nullptr;
    bool fontSelected = false;

    int lo = -1, hi = -1;
    // The anchor may lie on either side of the caret; when they are equal nothing counts as
    // selected.
    if (!shadowPass && m_nAnchor != -1 && m_nAnchor != m_nCaret) {
        lo = std::min(m_nAnchor, m_nCaret);
        hi = std::max(m_nAnchor, m_nCaret);
    }
    const bool highlight = m_bEditing && !dc->IsPrinting();

    // The run that is current in the DC; pieces switch it at run boundaries.
    CStyle* current = nullptr;
    auto useRun = [&](CStyle* run) {
        if (run == current)
            return;
        current = run;
        if (CFont* font = run->GetFont()) {
            CFont* previous = dc->SelectObject(font);
            // Only the first switch remembers the DC's font; later ones would remember a run's
            // font and restore the wrong one.
            if (!fontSelected) {
                oldFont = previous;
                fontSelected = true;
            }
        }
    };
    auto pieceColours = [&](bool selected) {
        if (selected) {
            dc->SetTextColor(RGB(255, 255, 255));
            dc->SetBkColor(RGB(0, 0, 255));
            dc->SetBkMode(OPAQUE);
        } else {
            dc->SetTextColor(shadowPass ? style->m_crShadow : current->m_crColour);
            dc->SetBkMode(TRANSPARENT);
        }
    };
    // Rotates an offset in the text into DC coordinates. With cosine 0 and sine 1, (10, 0) becomes
    // (0, -10), so the text runs upwards.
    auto place = [&](int dx, int y) {
        return POINT{origin->x + static_cast<LONG>(dx * m_dCos + y * m_dSin),
                     origin->y + static_cast<LONG>(y * m_dCos - dx * m_dSin)};
    };

    int y = 0;
    for (int k = 0; k < m_nLines; ++k) {
        int start = 0, end = 0, advance = 0;
        GetLineMetrics(k, &start, &end, nullptr, &advance);
        y += advance;
        // A line whose bottom reaches the limit is dropped with all that follow. With a limit of
        // 100 and advances of 40, the lines at 40 and 80 are drawn and the one at 120 ends the
        // loop.
        if (y >= maxHeight)
            break;
        start = std::min(start, m_nLength);
        end = std::min(end, m_nLength);
        const int offset = LineOffset(k);
        int i = start;
        while (i < end) {
            CStyle* run = RunAt(i, TRUE);
            if (!run)
                break;
            // Must come before pieceColours, which takes the colour from the current run.
            useRun(run);
            // Taking at least i + 1 makes every pass move forward, even if the run ends at or
            // before i.
            int pieceEnd = std::min(end, std::max(run->End(), i + 1));
            const bool selected = lo != -1 && i >= lo && i < hi;
            // Splits at the selection ends: a run from 0 to 10 with 3 to 6 selected gives the
            // pieces 0-3, 3-6 and 6-10, of which only the middle one is selected.
            if (lo != -1) {
                if (i < lo)
                    pieceEnd = std::min(pieceEnd, lo);
                else if (i < hi)
                    pieceEnd = std::min(pieceEnd, hi);
            }
            pieceColours(selected && highlight);
            if (m_nAlignment == TEXT_ALIGN_JUSTIFY) {
                // Word by word, each at its own position, so the widened spaces show.
                int w = i;
                while (w < pieceEnd) {
                    int e = w;
                    // A piece is a word with the spaces after it, so "ab cd" gives "ab " and "cd".
                    // Leading spaces form their own piece, and one of the two loops always
                    // advances.
                    while (e < pieceEnd && m_chars[e] != ' ' && m_chars[e] != PARAGRAPH_BREAK)
                        ++e;
                    while (e < pieceEnd && (m_chars[e] == ' ' || m_chars[e] == PARAGRAPH_BREAK))
                        ++e;
                    const POINT p = place(XAt(w) - XAt(start), y);
                    DrawRunText(dc, fillRect, p.x, p.y, &m_chars[w], e - w, style, matrix);
                    w = e;
                }
            } else {
                // XAt counts along the whole layout; subtracting the line's first position makes
                // it relative to the line before the alignment offset is added.
                const POINT p = place(XAt(i) - XAt(start) + offset, y);
                DrawRunText(dc, fillRect, p.x, p.y, &m_chars[i], pieceEnd - i, style, matrix);
            }
            i = pieceEnd;
        }
    }

    if (fontSelected)
        dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);
    dc->SetBkMode(oldBkMode);
    dc->SetTextAlign(oldAlign);

    // Drawn last, over the finished text.
    if (!shadowPass && highlight && m_nCaretY + m_nCaretHeight < maxHeight)
        DrawCaret(dc, origin);
}

// Plain opaque text goes out directly. Mirrored or translucent text is instead turned into a clip
// in the shape of its glyphs, through which a rectangle is filled.
void CTextBuffer::DrawRunText(CDC* dc, const RECT* fillRect, int x, int y, const WORD* codes, int count,
                              TextPaintStyle* style, const float* matrix)
{
    std::string text;
    ExpandText(codes, count, &text);
    if (text.empty())
        return;
    // The caller has chosen this colour already: run, shadow or selection.
    const COLORREF colour = dc->GetTextColor();
    auto clipToGlyphs = [&]() {
        dc->BeginPath();
        dc->TextOut(x, y, text);
        dc->EndPath();
        if (matrix) {
            CSavedPath path;
            // An empty path leaves nothing to fill, for instance when the piece is only spaces.
            if (path.Capture(dc) == 0)
                return false;
            std::copy(matrix, matrix + 9, path.m_matrix.begin());
            path.Transform(dc);
        }
        return dc->SelectClipPath(RGN_AND) != FALSE;
    };
    // Texture fill takes this branch whatever the opacity, so that the outlines land in the path
    // Draw has opened.
    if (style->m_nTransparency >= 255 || m_bTextureFill) {
        if (!matrix) {
            dc->TextOut(x, y, text);
            return;
        }
        const int saved = dc->SaveDC();
        if (clipToGlyphs()) {
            // Takes the stored device corners into view coordinates: a left edge of 300 with an
            // offset of 120 becomes 180.
            RECT frame = BoundingBox(m_deviceCorners);
            frame.left -= m_viewOffset.x;
            frame.right -= m_viewOffset.x;
            frame.top -= m_viewOffset.y;
            frame.bottom -= m_viewOffset.y;
            FillWithAlpha(dc, frame, colour, style->m_nTransparency);
        }
        dc->RestoreDC(saved);
        return;
    }
    const int saved = dc->SaveDC();
    if (clipToGlyphs())
        FillWithAlpha(dc, *fillRect, colour, style->m_nTransparency);
    // Drops the glyph clip; otherwise the next piece would be visible only inside this one.
    dc->RestoreDC(saved);
}

void CTextBuffer::DrawCaret(CDC* dc, const POINT* origin)
{
    // Corners of a unit square, scaled to 1 wide and the caret height tall, then rotated like the
    // text.
    const double xs[4] = {0, 1, 1, 0};
    const double ys[4] = {0, 0, 1, 1};
    POINT points[4];
    for (int i = 0; i < 4; ++i) {
        const double px = m_nCaretX + xs[i];
        const double py = m_nCaretY + ys[i] * m_nCaretHeight;
        points[i].x = origin->x + static_cast<LONG>(px * m_dCos + py * m_dSin + 0.5);
        points[i].y = origin->y + static_cast<LONG>(py * m_dCos - px * m_dSin + 0.5);
    }
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    // With black pen and brush this mode inverts what lies beneath, so the caret shows on light
    // and dark, and drawing it again in the same place removes it.
    const int oldRop = dc->SetROP2(R2_NOTXORPEN);
    dc->Polygon(points, 4);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldBrush);
    // The pen is a local object and must leave the DC before it is destroyed.
    dc->SelectObject(oldPen);
}
