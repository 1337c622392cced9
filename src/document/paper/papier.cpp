// Making a paper and the built-in default format.
#include "document/paper/papier.h"

#include "document/paper/paper_files.h"

// InitPaperFiles runs before Load, which reads the paper files; the built-in default then resets
// all zones to one borderless rectangle as large as the sheet, so every zone has a slot.
CPapier::CPapier()
{
    InitPaperFiles();
    Load(0, TRUE);
}

void CPapier::SetBuiltInDefault(int width, int height)
{
    type = 9;
    taillex = width;
    tailley = height;
    nbZones = 1;
    sansMarge = 1;
    RV = Landscape = duplex = pli = 0;
    for (PaperZone& zone : zones) {
        zone = PaperZone{};
        zone.forme = PAPER_ELEMENT_RECT;
        zone.taillex = width;
        zone.tailley = height;
        zone.elementx = zone.elementy = 1;
    }
}
