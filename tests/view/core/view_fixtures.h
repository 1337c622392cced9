// Helpers of the view tests: a view model with a window of a given size that records what it
// is asked to repaint, papers made in code, and shape objects with a solid fill.
#pragma once

#include "document/draw_doc.h"
#include "document/draw_rect.h"
#include "view/core/draw_view_model.h"

#include <memory>
#include <vector>

class TestView : public CDrawViewModel {
public:
    explicit TestView(CDrawDoc* doc, CSize clientSize = CSize(800, 600)) : CDrawViewModel(doc), client(clientSize) {}

    CSize GetClientSize() const override { return client; }
    CPoint GetScrollPosition() const override { return scroll; }
    void InvalidateWindow(const RECT* rect, BOOL) override
    {
        if (rect)
            invalidated.push_back(*rect);
        else
            ++fullRepaints;
    }
    void OnLayoutChanged(SIZE scrollSize, int percent) override
    {
        scrollSizes = scrollSize;
        zoomPercent = percent;
    }
    void ShowRulers(BOOL show) override { rulersShown = show; }
    void OnPaletteMode(int mode) override { paletteModes.push_back(mode); }

    using CDrawViewModel::UpdatePrintableArea;

    CSize client;
    CPoint scroll;
    std::vector<CRect> invalidated;
    int fullRepaints = 0;
    CSize scrollSizes;
    int zoomPercent = 0;
    BOOL rulersShown = TRUE;
    std::vector<int> paletteModes;
};

// n zones of one A4 page each (21 x 29.7 cm: 827 x 1169 units), so n pages.
inline void MakeA4Pages(CPapier& p, int pages)
{
    p.id = 2000 + pages;
    p.taillex = 2100;
    p.tailley = 2970;
    p.nbZones = pages;
    p.pli = p.RV = p.duplex = 0;
    p.sansMarge = 1;
    for (int z = 0; z < pages; ++z) {
        p.zones[z] = PaperZone{};
        p.zones[z].taillex = 2100;
        p.zones[z].tailley = 2970;
        p.zones[z].elementx = p.zones[z].elementy = 1;
    }
}

// One 120 mm disc with a 40 mm hole.
inline void MakeDisc(CPapier& p)
{
    p.id = 3000;
    p.nbZones = 1;
    p.pli = p.RV = p.duplex = 0;
    p.sansMarge = 0;
    p.zones[0] = PaperZone{};
    p.zones[0].forme = PAPER_ELEMENT_DISC;
    p.zones[0].taillex = p.zones[0].tailley = 1200;
    p.zones[0].rondx = p.zones[0].rondy = 400;
    p.zones[0].nbPosElement = 1;
}

// A rectangle shape filled with colour, added to the document on page.
inline CDrawRect* AddBox(CDrawDoc& doc, const CRect& r, int page, COLORREF colour = RGB(200, 0, 0))
{
    auto* box = doc.Add(std::make_unique<CDrawRect>(r), page);
    box->CreateShape(3); // rectangle
    box->GetEffect()->m_nFillType = FILL_SOLID;
    CDrawEffect* style = box->GetEffect();
    style->m_crFill1 = colour;
    style->m_nShadowDistance = 0;
    style->m_nTransparency = 255;
    style->m_nFrameWidth = 0;
    return box;
}
