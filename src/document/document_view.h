// What the drawing document asks of the views that show it. The editing view implements it;
// tests use a plain recorder. A document with no view (templates, background opens, the
// clipboard) never calls any of these.
#pragma once

#include "platform/core/wintypes.h"

class CDrawImage;
class CDrawObj;

// Hints of a document-wide update.
enum : int { HINT_ALL = 0, HINT_OBJECT = 1, HINT_OBJECT_LIST = 2, HINT_DROP_SELECTION = 3 };

class IDrawDocView {
public:
    virtual ~IDrawDocView() = default;
    // The movable ruler guides of the view's current page go into the document's table.
    virtual void SaveGuides() = 0;
    virtual void RemoveFromSelection(CDrawObj* object) = 0;
    // Repaints what the hint says (one object for HINT_OBJECT).
    virtual void OnUpdate(int hint, const CDrawObj* object) = 0;
    // A pinned picture was read: the page is fitted to it.
    virtual void FitPageToPicture(CDrawImage* image) = 0;
};
