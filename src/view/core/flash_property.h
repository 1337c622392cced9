// A property change from the property palette: applied to the first selected drawing object
// with its undo record, or with nothing selected to the default styles of new objects.
// Values that reach the defaults are held in their ranges. No window code.
#pragma once

#include "platform/core/wintypes.h"

class CDrawDoc;
class CDrawObj;
class CUndoRedo;

// The undo code recorded after the object took the id, or 0 when the object does not take it.
int FlashPropertyUndoCode(int id);

// The defaults' side of a property id (33262 to 33322); any other id changes nothing.
void ApplyDefaultProperty(int id, const char* value);

// With object: the id goes to the object unless it is locked, and is recorded in undo. Without:
// to the defaults. Either way the document's property palette is refreshed at the next idle.
void ApplyFlashProperty(int id, const char* value, CDrawObj* object, CUndoRedo& undo, CDrawDoc* doc);
