/*
 * Pulls a moving frame onto nearby grid lines, ruler guides and page margins, in that order. Up to
 * the near margins, each stage works on the top-left corner as the one before left it, so where
 * several are in reach the later one decides.
 */
#include "view/core/view_snap.h"

#include "view/core/page_guides.h"
#include "view/core/view_settings.h"

#include <cmath>
#include <cstdlib>

namespace {

void SnapToGrid(LONG& coordinate, double step)
{
    if (step <= 0)
        return;
    // Adding 5 lets a line catch from both sides: with a step of 39.25, coordinates 35 to 44 all
    // become 39.
    const double v = coordinate + 5.0;
    const double r = std::fmod(v, step);
    if (r > -kSnapDistance && r < kSnapDistance)
        coordinate = static_cast<LONG>(v - r);
}

void SnapToGuides(LONG& coordinate, const CRulerGuides& ruler)
{
    int index = -1, position = 0;
    BOOL fixed = FALSE;
    while (ruler.GetNextGuide(index, position, fixed)) {
        const int doc = TwipsToDoc(position);
        if (std::abs(doc - coordinate) < kSnapDistance)
            coordinate = doc;
    }
}

} // namespace

void SnapToMagnets(POINT* topLeft, const POINT* bottomRight, const CViewSettings& settings,
                   const CPageGuides& guides, const RECT& margins, SIZE page)
{
    if (!settings.magnetique || !topLeft)
        return;
    const double step = settings.gridSize / (settings.gridSubDiv + 1.0);
    SnapToGrid(topLeft->x, step);
    SnapToGrid(topLeft->y, step);

    SnapToGuides(topLeft->y, guides.vertical);
    SnapToGuides(topLeft->x, guides.horizontal);

    if (std::abs(margins.top - topLeft->y) < kSnapDistance)
        topLeft->y = margins.top;
    if (std::abs(margins.left - topLeft->x) < kSnapDistance)
        topLeft->x = margins.left;
    if (!bottomRight)
        return;
    // d is the distance still open to the far margin: page height 1000, bottom edge 945 and margin
    // 50 give 5, which is added to the top-left corner.
    int d = (page.cy - bottomRight->y) - margins.bottom;
    if (std::abs(d) < kSnapDistance)
        topLeft->y += d;
    d = (page.cx - bottomRight->x) - margins.right;
    if (std::abs(d) < kSnapDistance)
        topLeft->x += d;
}
