// What the editing view asks of the windows around it. The child frame that holds a view
// (rulers, zoom in its title) implements IDrawViewFrame; the application installs an
// IDrawViewHost for the main frame's palettes, the document strip and the printer. Without
// them the view works alone (tests), and these calls do nothing.
#pragma once

#include "platform/core/geometry.h"

#include <functional>

class CDrawDoc;
class CDrawView;
class wxDocument;
class wxWindow;

class IDrawViewFrame {
public:
    virtual ~IDrawViewFrame() = default;
    // The frame shows the view's zoom in its title.
    virtual void SetZoomPercent(int percent) {}
    // Spread mode hides both rulers and lays the frame out again.
    virtual void ShowRulers(bool show) {}
};

class IDrawViewHost {
public:
    virtual ~IDrawViewHost() = default;
    // The view became active (palettes shown, view mode sent) or inactive.
    virtual void OnDrawViewActivated(CDrawView* view, bool active) {}
    virtual void SetPropertyPaletteMode(int mode) {}
    // The strip renders the drawing's thumbnail again.
    virtual void RefreshThumbnail(CDrawDoc* doc) {}
    // The default printer's printable-area origin in document units; false without a printer.
    virtual bool GetPrinterOffset(POINT* offset) { return false; }
    // The window the view's canvas goes in: the child frame made for the document. The
    // default makes a plain top-level frame.
    virtual wxWindow* CreateViewFrame(wxDocument* doc, CDrawView* view);
};

IDrawViewHost& DrawViewHost();
// Installs host (not owned; nullptr: the plain one) and returns the previous one.
IDrawViewHost* SetDrawViewHost(IDrawViewHost* host);
