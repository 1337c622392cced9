// The guides of the page a view shows, as the two rulers hold them: up to 32 per ruler, each a
// position in twips (1/1440 inch, 0 = free slot) and a fixed flag (a guide mark of the paper,
// which the user cannot move). The vertical ruler holds the horizontal guide lines (y
// positions), the horizontal ruler the vertical ones (x positions). No window code.
#pragma once

#include "platform/core/wintypes.h"

#include <array>

class CDrawDoc;

struct CRulerGuide {
    int position = 0; // twips along the ruler; 0: free slot
    BOOL fixed = FALSE;
};

class CRulerGuides {
public:
    static constexpr int kSlots = 32;

    // Forgets every guide (ClearGuides).
    void Clear();
    // The first free slot takes the guide; fixed guides come in tenths of a millimetre,
    // movable ones in twips. Nothing when every slot is used or the position is 0.
    void AddGuide(int position, BOOL fixed);
    // The next used slot after index (start with -1); FALSE at the end.
    BOOL GetNextGuide(int& index, int& position, BOOL& fixed) const;
    int Count() const;
    const std::array<CRulerGuide, kSlots>& Slots() const { return m_slots; }
    // The ruler drags guides out, along and off through the slots.
    std::array<CRulerGuide, kSlots>& Slots() { return m_slots; }

private:
    std::array<CRulerGuide, kSlots> m_slots{};
};

// Both rulers' guides of one view.
struct CPageGuides {
    CRulerGuides vertical;   // horizontal lines, compared with y
    CRulerGuides horizontal; // vertical lines, compared with x

    // The paper's guide marks of the page's zone as fixed guides and the document's guides of
    // the page as movable ones; orientations swapped in landscape.
    void Load(const CDrawDoc& doc, int page, BOOL landscape);
    // The document's guides of the page are replaced by the movable guides of both rulers.
    void Save(CDrawDoc& doc, int page, BOOL landscape) const;
};

// Twips to document units (hundredths of an inch), rounded.
inline int TwipsToDoc(int twips) { return MulDiv(twips, 100, 1440); }
inline int TenthsMmToTwips(int tenths) { return MulDiv(tenths, 14400, 2540); }
