// What a drawing object asks of the document that owns it: repainting the object in every
// view and marking the document modified. The drawing document implements it.
#pragma once

#include "platform/core/wintypes.h"

class CDrawObj;

class IDrawObjDocument {
public:
    virtual ~IDrawObjDocument() = default;
    // Every view of the document repaints the object (the update with the one-object hint).
    virtual void InvalidateInAllViews(const CDrawObj* object) = 0;
    virtual void SetModifiedFlag(BOOL modified = TRUE) = 0;
};
