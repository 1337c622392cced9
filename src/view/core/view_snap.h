// Magnetism while objects are moved or resized: the grid, the ruler guides and the page
// margins pull the frame's top-left corner (and, for the far margins, its bottom-right one)
// when they are less than 10 document units away. Everything is compared in document units,
// so the pull is the same at every zoom and scroll position.
#pragma once

#include "platform/core/geometry.h"

struct CPageGuides;
struct CViewSettings;

constexpr int kSnapDistance = 10;

// Does nothing while magnetism is off. margins: left, top, right, bottom; page: the page size.
void SnapToMagnets(POINT* topLeft, const POINT* bottomRight, const CViewSettings& settings,
                   const CPageGuides& guides, const RECT& margins, SIZE page);
