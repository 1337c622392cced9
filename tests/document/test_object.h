// A drawing object kind for tests of the base: clones itself and can act as a hollow frame or
// as an object editing its content.
#pragma once

#include "document/draw_obj.h"
#include "document/object_document.h"

#include <memory>
#include <vector>

class TestObj : public CDrawObj {
public:
    TestObj() = default;
    explicit TestObj(const RECT& r) : CDrawObj(r) {}
    explicit TestObj(const POINT f[5]) : CDrawObj(f) {}

    std::unique_ptr<CDrawObj> Clone(BOOL keepId) const override
    {
        // The cast to const POINT* selects the constructor that takes five corners, so a turned
        // frame is kept as it is.
        auto copy = std::make_unique<TestObj>(static_cast<const POINT*>(GetFrame()));
        CopyBaseTo(copy.get());
        // Without keepId the clone keeps the id it got at construction. An undo history needs the
        // same id to find the object again.
        if (keepId)
            copy->SetId(GetId());
        copy->hollow = hollow;
        copy->editing = editing;
        // Comes last, once the frame and the base fields are in place.
        copy->SetReferenceFrame();
        return copy;
    }
    BOOL IsHollowFrameShape() const override { return hollow; }
    BOOL IsEditingContent() const override { return editing; }
    int GetContentHitCode() const override { return 7; }

    using CDrawObj::AdjustHandlePoint;
    using CDrawObj::AdjustOffsetFromPoint;
    using CDrawObj::LimitAdjustOffset;

    // Tests set these two directly to choose what the overrides above answer; Clone copies them.
    BOOL hollow = FALSE;
    BOOL editing = FALSE;
};

class RecordingDocument : public IDrawObjDocument {
public:
    void InvalidateInAllViews(const CDrawObj* object) override { invalidated.push_back(object); }
    void SetModifiedFlag(BOOL modified) override { this->modified = modified; }

    // Holds the pointers in call order, with repeats, and does not own the objects.
    std::vector<const CDrawObj*> invalidated;
    BOOL modified = FALSE;
};
