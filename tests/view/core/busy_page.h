// A busy page for comparing paints: objects of every kind the view paints in bands.
#pragma once

#include "view_fixtures.h"

#include "document/draw_poly.h"
#include "document/draw_text.h"
#include "text/text_buffer.h"

#include <memory>

// Objects of every kind the bands paint (every shape among them), many lying across band
// edges, with the styles that take the drawing layer's other paths: gradients, translucent
// fills through a clip, shadows, wide and thin outlines, turned frames, texts with a fill.
inline void FillBusyPage(CDrawDoc& doc, CDrawViewModel& view)
{
    for (int i = 0; i < 240; ++i) {
        const int x = (i * 67) % 700, y = (i * 131) % 1100;
        CDrawObj* obj = nullptr;
        switch (i % 3) {
        case 0: {
            CDrawRect* shape = AddBox(doc, CRect(x, y, x + 140, y + 90), 0, RGB(40 + i * 2, 90, 160));
            shape->CreateShape(3 + (i * 7) % 80);
            obj = shape;
            break;
        }
        case 1: {
            auto* poly = doc.Add(std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0)), 0);
            for (int k = 0; k < 30; ++k)
                poly->AddPoint(CPoint(x + k * 5, y + (k * 23) % 70), nullptr);
            obj = poly;
            break;
        }
        default: {
            auto* text = doc.Add(std::make_unique<CDrawText>(CRect(x, y, x + 220, y + 100)), 0);
            for (const char* p = "Joyeux anniversaire, cher ami"; *p; ++p)
                text->GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
            obj = text;
            break;
        }
        }
        CDrawEffect* style = obj->GetEffect();
        style->m_nFillType = (i / 3) % 4 == 0 ? FILL_NONE : (i / 3) % 4 == 1 ? FILL_SOLID : (i / 3) % 4 == 2 ? FILL_GRADIENT : FILL_GRADIENT_SWAPPED;
        style->m_crFill1 = RGB(250 - i, 30 + i, 120);
        style->m_crFill2 = RGB(20, 200 - i, 40 + i);
        style->m_nGradientDirection = i % 2 ? GRADIENT_VERTICAL : GRADIENT_HORIZONTAL;
        // Translucent gradients and texts keep the paint on one thread (below).
        const bool gradient = style->m_nFillType == FILL_GRADIENT || style->m_nFillType == FILL_GRADIENT_SWAPPED;
        style->m_nTransparency = i % 5 == 0 && !gradient && i % 3 != 2 ? 128 : 255;
        style->m_nShadowDistance = i % 4 == 0 ? 12 : 0;
        style->m_nShadowAngle = 45 * (i % 8);
        style->m_crShadow = RGB(60, 60, 60);
        style->m_nFrameWidth = i % 6;
        style->m_crFrame = RGB(i, 0, 200 - i);
        if (i % 7 == 0 && obj->HasRotateHandle())
            obj->RotateBy(&view, 15.0 * (i % 5 + 1));
        if (i % 11 == 0)
            view.Select(obj, TRUE);
    }
}
