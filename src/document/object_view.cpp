/*
 * Holds the active view in one pointer and turns a missing view or a smaller zoom into 1.
 */
#include "document/object_view.h"

namespace {
IDrawObjView* g_activeView = nullptr;
}

IDrawObjView* GetActiveDrawView() { return g_activeView; }
void SetActiveDrawView(IDrawObjView* view) { g_activeView = view; }

int ActiveZoomFactor()
{
    const int z = g_activeView ? g_activeView->GetZoomFactor() : 1;
    return z < 1 ? 1 : z;
}
