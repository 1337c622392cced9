/*
 * Carries guides between the document and the two rulers of a view. Load empties both rulers, then
 * adds the paper's marks as fixed guides and the document's own as movable ones; Save writes back
 * the movable ones. Position 0 marks a free slot throughout.
 */
#include "view/core/page_guides.h"

#include "document/draw_doc.h"

void CRulerGuides::Clear() { m_slots.fill(CRulerGuide{}); }

void CRulerGuides::AddGuide(int position, BOOL fixed)
{
    // Both kinds are held in twips: 254 tenths of a millimetre become 254 * 14400 / 2540 = 1440,
    // one inch.
    const int twips = fixed ? TenthsMmToTwips(position) : position;
    if (twips == 0)
        return;
    for (CRulerGuide& slot : m_slots) {
        if (slot.position == 0) {
            slot.position = twips;
            slot.fixed = fixed;
            return;
        }
    }
}

BOOL CRulerGuides::GetNextGuide(int& index, int& position, BOOL& fixed) const
{
    // Used slots may have gaps between them, so free ones are stepped over.
    for (int i = index + 1; i < kSlots; ++i) {
        if (m_slots[i].position != 0) {
            index = i;
            position = m_slots[i].position;
            fixed = m_slots[i].fixed;
            return TRUE;
        }
    }
    // Left past the last slot, so that a further call returns FALSE again.
    index = kSlots;
    return FALSE;
}

int CRulerGuides::Count() const
{
    int n = 0;
    for (const CRulerGuide& slot : m_slots)
        n += slot.position != 0;
    return n;
}

void CPageGuides::Load(const CDrawDoc& doc, int page, BOOL landscape)
{
    vertical.Clear();
    horizontal.Clear();
    const auto add = [&](int orientation, int position, BOOL fixed) {
        if (landscape)
            orientation = orientation ? 0 : 1;
        (orientation == 1 ? vertical : horizontal).AddGuide(position, fixed);
    };
    const CPapier& paper = doc.GetPaper();
    for (int j = 0, n = paper.GetRepereCount(page); j < n; ++j) {
        POINT pos{};
        BOOL horizontalMark = FALSE;
        if (!paper.GetRepere(page, landscape, j, &pos, &horizontalMark))
            continue;
        add(horizontalMark ? 1 : 0, horizontalMark ? pos.y : pos.x, TRUE);
    }
    for (int n = 0, count = doc.GetGuideCount(page); n < count; ++n) {
        int position = 0, orientation = 0;
        doc.GetGuide(page, n, &position, &orientation);
        add(orientation, position, FALSE);
    }
}

void CPageGuides::Save(CDrawDoc& doc, int page, BOOL landscape) const
{
    doc.RemoveGuides(page);
    // Fixed guides are left out: they come from the paper, and once stored they would return from
    // Load a second time, as movable ones.
    const auto store = [&](const CRulerGuides& ruler, BYTE orientation) {
        for (const CRulerGuide& g : ruler.Slots())
            if (g.position != 0 && !g.fixed)
                doc.AddGuide(static_cast<BYTE>(page), g.position, orientation);
    };
    // The inverse of Load's swap: in landscape the vertical ruler is stored as 0, which Load turns
    // back into 1. Change both together.
    store(vertical, landscape ? 0 : 1);
    store(horizontal, landscape ? 1 : 0);
}
