#include "view/core/guide_ruler.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "view/core/draw_view_model.h"
#include "view/core/view_settings.h"

#include <algorithm>
#include <string>

// Centimetres take 567 twips to the unit but 568 to the label step, so that label k stands at
// 568 k twips and shows k.
const RulerUnit g_rulerUnits[2] = {
    {567, 142, 284, 568, 18, 173, TRUE},
    {1440, 180, 720, 1440, 90, 170, FALSE},
};

RulerScale LayoutRulerScale(int pageTwips, int pixelsPerInch, int zoomStep, const RulerUnit& unit)
{
    RulerScale scale;
    if (pixelsPerInch < 1 || pageTwips <= 0)
        return scale;
    const auto pixel = [&](int twips) { return MulDiv(twips, pixelsPerInch, 1440); };
    const auto ticks = [&](int division, int length) {
        for (int pos = division; pos < pageTwips; pos += division)
            if (pos % unit.largeDivision != 0)
                scale.ticks.push_back({pixel(pos), length});
    };
    if (zoomStep > -1)
        ticks(unit.smallDivision, 2);
    if (zoomStep > -3)
        ticks(unit.mediumDivision, 5);
    int k = 0;
    for (int pos = unit.largeDivision; pos < pageTwips; pos += unit.largeDivision, ++k)
        if (zoomStep > -4 || k % 2 == 0)
            scale.labels.push_back({pixel(pos), pos / unit.twipsPerUnit});
    return scale;
}

int SnapGuidePosition(int twips, const RulerUnit& unit)
{
    const int step = unit.minimumMove;
    const int shifted = twips + step / 2;
    // Towards minus infinity, so that a point left of the page snaps as one right of it does.
    int rest = shifted % step;
    if (rest < 0)
        rest += step;
    return shifted - rest;
}

int LimitGuidePosition(int twips, BOOL inside, int minimum, int maximum)
{
    const int limited = inside ? std::max(twips, minimum) : (minimum >= 1 ? minimum : 0);
    return std::min(limited, maximum);
}

BOOL CGuideRuler::SetUnit(BOOL inch)
{
    const RulerUnit* unit = &g_rulerUnits[inch ? 1 : 0];
    if (unit == m_pUnit)
        return FALSE;
    m_pUnit = unit;
    return TRUE;
}

BOOL CGuideRuler::UpdateFromView(CDrawViewModel& view, POINT viewOrigin)
{
    if (IsDragging())
        return FALSE;
    m_pGuides = m_bHorizontal ? &view.GetGuides().horizontal : &view.GetGuides().vertical;
    BOOL changed = (view.m_bShowGuideLines != FALSE) != (m_bGuideLines != FALSE);
    m_bGuideLines = view.m_bShowGuideLines;
    changed |= SetUnit(CurrentViewSettings().inch);
    POINT origin{};
    SIZE scaled{}, page{};
    view.GetRulerGeometry(&origin, &scaled, &page);
    // Document units to twips.
    const SIZE twips{page.cx * 144 / 10, page.cy * 144 / 10};
    const int ppi = page.cx > 0 ? MulDiv(view.m_nPixelsPerInchX, scaled.cx, page.cx) : 0;
    const POINT pageOrigin{viewOrigin.x + origin.x, viewOrigin.y + origin.y};
    changed |= SetGeometry(viewOrigin, pageOrigin, twips, ppi, view.m_nZoomStep);
    return changed;
}

BOOL CGuideRuler::SetGeometry(POINT viewOrigin, POINT pageOrigin, SIZE pageTwips, int pixelsPerInch, int zoomStep)
{
    if (IsDragging())
        return FALSE;
    const int ppi = std::max(0, pixelsPerInch);
    const int along = m_bHorizontal ? pageOrigin.x : pageOrigin.y;
    const BOOL changed = ppi != m_nPixelsPerInch || CSize(pageTwips) != m_pageTwips || along != m_nPageOrigin ||
                         zoomStep != m_nZoomStep;
    m_viewOrigin = viewOrigin;
    m_nPageOrigin = along;
    m_pageTwips = pageTwips;
    m_nPixelsPerInch = ppi;
    m_nZoomStep = zoomStep;
    return changed;
}

BOOL CGuideRuler::GetNextGuidePixel(int& index, int& pixel) const
{
    if (!m_pGuides)
        return FALSE;
    int twips = 0;
    BOOL fixed = FALSE;
    if (!m_pGuides->GetNextGuide(index, twips, fixed))
        return FALSE;
    pixel = PixelOf(twips) + m_nPageOrigin - (m_bHorizontal ? m_viewOrigin.x : m_viewOrigin.y);
    return TRUE;
}

CRect CGuideRuler::MarkerRect(int twips) const
{
    const int p = m_nPageOrigin + PixelOf(twips);
    if (m_bHorizontal)
        return CRect(p - kMarkerLong / 2, kRulerCross, p - kMarkerLong / 2 + kMarkerLong, kRulerCross + kMarkerShort);
    return CRect(kRulerCross, p - kMarkerLong / 2, kRulerCross + kMarkerShort, p - kMarkerLong / 2 + kMarkerLong);
}

BOOL CGuideRuler::InsideBand(POINT p) const
{
    const int along = Along(p) - m_nPageOrigin;
    const int across = Across(p);
    return along >= 0 && along <= PageLengthPixels() && across >= 0 && across <= kRulerBand;
}

BOOL CGuideRuler::OnButtonDown(POINT p)
{
    if (!m_bGuideLines || !m_pGuides || !CanTrack() || IsDragging()) {
        TrackMouse(p);
        return FALSE;
    }
    m_nMouseMarker = 0;
    auto& slots = m_pGuides->Slots();
    int found = -1;
    for (int i = 0; i < CRulerGuides::kSlots && found < 0; ++i)
        if (slots[i].position != 0 && !slots[i].fixed && MarkerRect(slots[i].position).PtInRect(p))
            found = i;
    for (int i = 0; i < CRulerGuides::kSlots && found < 0; ++i) {
        if (slots[i].position == 0) {
            found = i;
            slots[i].fixed = FALSE;
        }
    }
    if (found < 0)
        return FALSE;
    m_nDragged = found;
    OnMouseMove(p);
    return TRUE;
}

BOOL CGuideRuler::OnMouseMove(POINT p)
{
    TrackMouse(p);
    if (!IsDragging())
        return FALSE;
    const BOOL inside = InsideBand(p);
    const int twips = SnapGuidePosition(MulDiv(Along(p) - m_nPageOrigin, 1440, m_nPixelsPerInch), *m_pUnit);
    const int position = LimitGuidePosition(twips, inside, 0, GetPageTwips());
    CRulerGuide& guide = m_pGuides->Slots()[m_nDragged];
    if (guide.position == position)
        return FALSE;
    guide.position = position;
    return TRUE;
}

BOOL CGuideRuler::OnButtonUp(POINT p)
{
    if (!IsDragging())
        return FALSE;
    OnMouseMove(p);
    m_nDragged = -1;
    return TRUE;
}

BOOL CGuideRuler::TrackMouse(POINT p)
{
    if (IsDragging()) {
        const BOOL shown = m_nMouseMarker != 0;
        m_nMouseMarker = 0;
        return shown;
    }
    const int along = Along(p);
    if (along == m_nMouseMarker)
        return FALSE;
    const BOOL onBand = CanTrack() && along > m_nPageOrigin && along < m_nPageOrigin + PageLengthPixels();
    const int marker = onBand ? along : 0;
    if (marker == m_nMouseMarker)
        return FALSE;
    m_nMouseMarker = marker;
    return TRUE;
}

namespace {

// Ruler coordinates: along and across the ruler, turned for the vertical one.
struct Axis {
    BOOL horizontal;
    POINT At(int along, int across) const { return horizontal ? POINT{along, across} : POINT{across, along}; }
    CRect Box(int along1, int across1, int along2, int across2) const
    {
        return horizontal ? CRect(along1, across1, along2, across2) : CRect(across1, along1, across2, along2);
    }
};

void Line(CDC* dc, const Axis& axis, int along1, int across1, int along2, int across2)
{
    dc->MoveTo(axis.At(along1, across1));
    dc->LineTo(axis.At(along2, across2));
}

} // namespace

void CGuideRuler::Paint(CDC* dc, const RulerColours& colours) const
{
    const int saved = dc->SaveDC();
    dc->SetViewportOrg(m_bHorizontal ? m_nPageOrigin : 0, m_bHorizontal ? 0 : m_nPageOrigin);
    const int length = PageLengthPixels();
    PaintBand(dc, colours, length);
    if (m_bScaleShown)
        PaintScale(dc, colours, length);
    if (m_bGuideLines && m_pGuides)
        for (const CRulerGuide& g : m_pGuides->Slots())
            if (g.position != 0)
                PaintMarker(dc, PixelOf(g.position), g.fixed);
    if (m_nMouseMarker > 0) {
        CPen pen(PS_SOLID, 1, RGB(128, 128, 0));
        CPen* old = dc->SelectObject(&pen);
        Line(dc, Axis{m_bHorizontal}, m_nMouseMarker - m_nPageOrigin, 0, m_nMouseMarker - m_nPageOrigin, kRulerBand);
        dc->SelectObject(old);
    }
    dc->RestoreDC(saved);
}

void CGuideRuler::PaintBand(CDC* dc, const RulerColours& colours, int length) const
{
    if (length < 2)
        return;
    const Axis axis{m_bHorizontal};
    const CRect inside = axis.Box(1, 2, length - 1, kRulerBand - 2);
    dc->FillSolidRect(&inside, colours.window);
    // A sunken strip: shadow and frame on the top and left, highlight and window below.
    const struct {
        COLORREF colour;
        int a1, c1, a2, c2;
    } lines[] = {
        {colours.shadow, 0, 1, length, 1},
        {colours.shadow, 0, 1, 0, kRulerBand - 1},
        {colours.highlight, 0, kRulerBand - 1, length, kRulerBand - 1},
        {colours.highlight, length - 1, 1, length - 1, kRulerBand - 1},
        {colours.frame, 1, 2, length - 1, 2},
        {colours.frame, 1, 2, 1, kRulerBand - 2},
        {colours.window, 1, kRulerBand - 2, length - 1, kRulerBand - 2},
    };
    for (const auto& l : lines) {
        CPen pen(PS_SOLID, 1, l.colour);
        CPen* old = dc->SelectObject(&pen);
        Line(dc, axis, l.a1, l.c1, l.a2, l.c2);
        dc->SelectObject(old);
    }
}

void CGuideRuler::PaintScale(CDC* dc, const RulerColours& colours, int length) const
{
    const Axis axis{m_bHorizontal};
    const int saved = dc->SaveDC();
    const CRect band = axis.Box(0, 0, length, kRulerBand);
    dc->IntersectClipRect(&band);
    CPen pen(PS_SOLID, 1, colours.windowText);
    dc->SelectObject(&pen);
    dc->SetTextColor(colours.windowText);
    dc->SetBkMode(TRANSPARENT);
    const RulerScale scale = LayoutRulerScale(GetPageTwips(), m_nPixelsPerInch, m_nZoomStep, *m_pUnit);
    for (const RulerTick& t : scale.ticks)
        Line(dc, axis, t.pixel, kRulerCross - t.length / 2, t.pixel, t.length - t.length / 2 + kRulerCross);
    CFont font;
    font.CreateFont(-9, 0, m_bHorizontal ? 0 : 900, m_bHorizontal ? 0 : 900, 400, 0, 0, 0, 0, 7, 0, 0, 0, "Sans");
    dc->SelectObject(&font);
    for (const RulerLabel& l : scale.labels) {
        const std::string text = std::to_string(l.number);
        const CSize size = dc->GetTextExtent(text);
        if (m_bHorizontal)
            dc->TextOut(l.pixel - size.cx / 2, kRulerCross - size.cy / 2, text);
        else // turned a quarter left: the text runs upwards from its reference point
            dc->TextOut(kRulerCross - size.cy / 2, l.pixel + size.cx / 2, text);
    }
    dc->RestoreDC(saved);
}

void CGuideRuler::PaintMarker(CDC* dc, int pixel, BOOL fixed) const
{
    // A small triangle pointing at the page; the paper's fixed marks in blue.
    const Axis axis{m_bHorizontal};
    const POINT points[3] = {axis.At(pixel - kMarkerLong / 2, kRulerCross + kMarkerShort - 1),
                             axis.At(pixel + kMarkerLong / 2, kRulerCross + kMarkerShort - 1),
                             axis.At(pixel, kRulerCross)};
    const COLORREF colour = fixed ? RGB(0, 0, 255) : RGB(128, 128, 0);
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
