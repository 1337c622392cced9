// Small paper formats made in code for the paper tests.
#pragma once

#include "document/paper/papier.h"

#include <vector>

// An A4 sheet of 3 columns by 2 rows of 600 x 900 labels from (100, 200), gaps 50 and 80.
inline CPapier LabelSheet3x2()
{
    CPapier p;
    p.id = 1100;
    p.taillex = 2100;
    p.tailley = 2970;
    p.sansMarge = 0;
    p.nbZones = 1;
    PaperZone& z = p.zones[0];
    z.taillex = 600;
    z.tailley = 900;
    z.elementx = 3;
    z.elementy = 2;
    z.originex = 100;
    z.originey = 200;
    z.interlignex = 50;
    z.interligney = 80;
    return p;
}

// One A4 landscape sheet folded across its width into an A5 card.
inline CPapier FoldedCard(int fold = 1, bool rv = true, bool duplex = false)
{
    CPapier p;
    p.id = 1010;
    p.taillex = 2970;
    p.tailley = 2100;
    p.nbZones = 1;
    p.pli = fold;
    p.RV = rv;
    p.duplex = duplex;
    p.zones[0].taillex = 2970;
    p.zones[0].tailley = 2100;
    p.zones[0].elementx = p.zones[0].elementy = 1;
    return p;
}

// The ids listed in the file of kind, in list order.
inline std::vector<int> ListedIds(int kind)
{
    std::vector<int> ids;
    int id = 0;
    for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, kind); more; more = CPapier::EnumPaperIds(FALSE, &id, kind))
        ids.push_back(id);
    return ids;
}
