// What the editing view asks of the windows around it. The child frame that holds a view
// (rulers, zoom in its title) implements IDrawViewFrame; the application installs an
// IDrawViewHost for the main frame's palettes, the document strip and the printer. Without
// them the view works alone (tests), and these calls do nothing.
#pragma once

#include "platform/core/geometry.h"

#include <string>
#include <wx/cursor.h>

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
    // The document's name changed: the frame makes its title again (name and zoom).
    virtual void UpdateFrameTitle() {}
    // The rulers follow the view's layout and its mouse (canvas client pixels).
    virtual void UpdateRulers() {}
    virtual void TrackRulerMouse(POINT canvasPoint) {}
};

class IDrawViewHost {
public:
    virtual ~IDrawViewHost() = default;
    // The view became active (palettes shown, view mode sent) or inactive.
    virtual void OnDrawViewActivated(CDrawView* view, bool active) {}
    virtual void SetPropertyPaletteMode(int mode) {}
    // The strip renders the drawing's thumbnail again.
    virtual void RefreshThumbnail(CDrawDoc* doc) {}
    // The status bar's position pane shows the text (Windows-1252).
    virtual void ShowMousePosition(const std::string& text) {}
    // The default printer's printable-area origin in document units; false without a printer.
    virtual bool GetPrinterOffset(POINT* offset) { return false; }
    // Makes the view's frame (wxView::SetFrame); the frame may make the view's canvas itself
    // (CDrawView::CreateCanvas), else the view puts one filling the frame. A view opened in
    // the background gets no frame and no canvas; false when the frame cannot be made. The
    // default makes a plain top-level frame.
    virtual bool CreateViewFrame(wxDocument* doc, CDrawView* view);
    // A dropped file: opened as a drawing when it is one (true); false for any other file.
    virtual bool OpenIfDrawing(const std::string& path) { return false; }
    // A cursor of the resource library (the tool cursors); the null cursor when there is none.
    virtual wxCursor LoadCursor(int id) { return wxNullCursor; }
};

IDrawViewHost& DrawViewHost();
// Installs host (not owned; nullptr: the plain one) and returns the previous one.
IDrawViewHost* SetDrawViewHost(IDrawViewHost* host);
