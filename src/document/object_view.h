// What a drawing object asks of the editing view that shows it: coordinate conversions,
// magnetism, zoom and repainting. The editing view implements it; model code and tests never
// need a window for it.
#pragma once

#include "platform/core/geometry.h"

class CDrawObj;

class IDrawObjView {
public:
    virtual ~IDrawObjView() = default;
    // Document units to window pixels, in place.
    virtual void DocToClientPoint(POINT& p) const = 0;
    // Window pixels back to document units, in place.
    virtual void ClientToDocRect(RECT& r) const = 0;
    // Repaints the area of the object in this view.
    virtual void InvalidateObject(const CDrawObj* object) = 0;
    // Grid, guide and margin magnetism: moves topLeft (in place) for a frame whose other
    // corner is bottomRight. Does nothing while magnetism is off.
    virtual void SnapPoint(POINT* topLeft, const POINT* bottomRight) const = 0;
    // The view's integer zoom step (objects use at least 1).
    virtual int GetZoomFactor() const = 0;
    // An edit of the object is recorded in the view's history (code: UNDO_*).
    virtual void RecordUndo(int code, const CDrawObj* object) {}
};

// The active drawing view, or nullptr; set by the application when a drawing view activates.
IDrawObjView* GetActiveDrawView();
void SetActiveDrawView(IDrawObjView* view);
// The active view's zoom factor, at least 1; 1 without an active view.
int ActiveZoomFactor();
