// What the creation tools share: the press that makes the new object, the handle-5 drag that
// sizes it, and the tool cursors.
#pragma once

#include "platform/core/geometry.h"

#include <memory>

class CDrawObj;
class CDrawViewModel;

// The cursors of the resource library.
constexpr int kPictureCursor = 541;
constexpr int kTextCursor = 542;
constexpr int kShapeCursor = 543;
constexpr int kPolyCursor = 544;

// The base press (capture, flags, points); the press point in document units.
CPoint CreationPoint(CDrawViewModel* view, UINT flags, const CPoint& point);
// Adds obj (the document owns it from here) on the current page, selects it alone and starts
// the drag of its bottom-right handle.
CDrawObj* BeginCreationDrag(CDrawViewModel* view, std::unique_ptr<CDrawObj> obj, const CPoint& docPoint);
// A release at the press point, or less than 5 pixels away across or down, gives the default size.
bool IsClickSized(const CPoint& point);
CDrawObj* LastSelected(const CDrawViewModel* view);
// The release of a creation that has nothing to finish: capture let go, back to the select tool.
void AbandonCreationDrag(CDrawViewModel* view);
