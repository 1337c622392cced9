// A view for object tests: window pixels equal document units, magnetism off (or a fixed
// snap), and a log of the repaint requests.
#pragma once

#include "document/object_view.h"

#include <functional>
#include <vector>

class IdentityView : public IDrawObjView {
public:
    void DocToClientPoint(POINT&) const override {}
    void ClientToDocRect(RECT&) const override {}
    void InvalidateObject(const CDrawObj* object) override { invalidated.push_back(object); }
    void SnapPoint(POINT* topLeft, const POINT* bottomRight) const override
    {
        if (snap)
            snap(topLeft, bottomRight);
    }
    int GetZoomFactor() const override { return zoom; }

    std::function<void(POINT*, const POINT*)> snap;
    int zoom = 1;
    std::vector<const CDrawObj*> invalidated;
};

// Makes the view the active one for its lifetime.
class ActiveViewScope {
public:
    explicit ActiveViewScope(IDrawObjView* view) : m_previous(GetActiveDrawView()) { SetActiveDrawView(view); }
    ~ActiveViewScope() { SetActiveDrawView(m_previous); }

private:
    IDrawObjView* m_previous;
};
