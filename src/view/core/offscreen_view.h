// A view of a drawing with no window, for rendering a drawing that is not open on screen (the
// file dialog's preview of a drawing file). Nothing it is asked to repaint goes anywhere.
#pragma once

#include "view/core/draw_view_model.h"

class COffscreenView : public CDrawViewModel {
public:
    explicit COffscreenView(CDrawDoc* doc) : CDrawViewModel(doc) {}

protected:
    CSize GetClientSize() const override { return CSize(0, 0); }
    void InvalidateWindow(const RECT*, BOOL) override {}
};
