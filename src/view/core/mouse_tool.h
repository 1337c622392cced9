// The mouse tools of the editing view: one small object per tool kind handles every left-button
// gesture (press, move, release, double click, cancel) while that kind is current. The select
// tool picks, moves, resizes, rotates and adjusts; the other tools make a new object on the
// view's current page and hand the creation drag to the select tool's machinery. No window
// code: the view model gives the tools capture, cursors and the net rectangle through hooks.
#pragma once

#include "platform/core/geometry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDrawImage;
class CDrawObj;
class CDrawPoly;
class CDrawViewModel;

// Key flags of a mouse message.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

enum ToolKind : int {
    TOOL_SELECT = 1,
    TOOL_LINE = 2,
    TOOL_RECT = 3,
    TOOL_ROUNDRECT = 4,
    TOOL_ELLIPSE = 6,
    TOOL_POLYGON = 8,
    TOOL_TEXT = 9,
    TOOL_PICTURE_FILE = 10,
    TOOL_TWAIN = 11,
    TOOL_CLIPART_LIBRARY = 12,
    TOOL_QUOTATION = 13,
    TOOL_TEXT_DATABASE = 14,
    TOOL_PICTURE_LIBRARY = 15,
    TOOL_MERGE_FIELD = 46,
    TOOL_TEXT_ART = 87,
    TOOL_EMPTY_FRAME = 90,
    TOOL_PICTURE_HERE = 91,
};

enum SelectMode : int { SELECT_NONE = 0, SELECT_NET = 1, SELECT_MOVE = 2, SELECT_HANDLE = 3, SELECT_CONTENT = 4 };

// The current tool kind (1 select at start).
extern int g_nCurrentTool;

// Drag state shared by all tools: one drag at a time, program-wide.
extern CPoint g_ptDown;     // window pixels, where the button went down
extern CPoint g_ptLast;     // window pixels, the last mouse position seen
extern CPoint g_ptLastDoc;  // document units, the last position of the select tool's drag
extern UINT g_nDownFlags;
extern SelectMode g_nSelectMode;
extern int g_nDragHandle;
extern int g_nDragCursorHandle;
extern BOOL g_bClickOnSelection;

// The word the tool palette receives for a kind; empty for kinds without one.
std::string_view ToolPaletteKeyword(int kind);

class CMouseTool {
public:
    explicit CMouseTool(int kind) : m_nKind(kind) {}
    virtual ~CMouseTool() = default;
    CMouseTool(const CMouseTool&) = delete;
    CMouseTool& operator=(const CMouseTool&) = delete;

    virtual void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point);
    virtual void OnLButtonDblClk(CDrawViewModel* view, UINT flags, const CPoint& point) {}
    virtual void OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point);
    virtual void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point);
    virtual void OnEditProperties(CDrawViewModel* view) {}
    virtual void OnCancel(CDrawViewModel* view);

    // The tool registered for kind, or nullptr (kinds 88 and 89 and unknown kinds).
    static CMouseTool* FindTool(int kind);

    int m_nKind;
};

// Every tool, in the order they are made at start-up (89 of them, one per kind).
const std::vector<std::unique_ptr<CMouseTool>>& MouseTools();

class CSelectTool : public CMouseTool {
public:
    CSelectTool() : CMouseTool(TOOL_SELECT) {}
    void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnEditProperties(CDrawViewModel* view) override;

    // The select tool's handlers as the creation tools chain to them.
    static CSelectTool& Instance();

private:
    // A linked frame was clicked: the user picks its picture file.
    static void ChooseLinkedPicture(CDrawViewModel* view, CDrawImage* image);
};

class CShapeTool : public CMouseTool {
public:
    explicit CShapeTool(int kind) : CMouseTool(kind) {}
    void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point) override;
};

class CPolyTool : public CMouseTool {
public:
    explicit CPolyTool(int kind) : CMouseTool(kind) {}
    void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonUp(CDrawViewModel*, UINT, const CPoint&) override {}
    void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnCancel(CDrawViewModel* view) override;

    // The line or polygon in progress is let go when its object goes (deleted, undone).
    static void ForgetObject(const CDrawObj* obj);
    // The view is deactivated or closed: a line or polygon it is building is ended.
    static void EndInView(CDrawViewModel* view);
    // The view is being destroyed: the tools let go of what they held in it.
    static void ForgetView(const CDrawViewModel* view);

    CDrawPoly* m_pPoly = nullptr;
    CDrawViewModel* m_pView = nullptr; // the view the poly is being built in

private:
    CPoint m_ptPress; // document units, the last press that added a point
};

class CTextTool : public CMouseTool {
public:
    explicit CTextTool(int kind) : CMouseTool(kind) {}
    void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point) override;
};

class CPictureTool : public CMouseTool {
public:
    explicit CPictureTool(int kind) : CMouseTool(kind) {}
    void OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point) override;
    void OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point) override;

    // Fits a picture frame to the drag from down to up (window pixels), keeping the picture's
    // proportions, when the drag is at least size (document units) in both directions.
    static void FitToDrag(CDrawObj* obj, CDrawViewModel* view, const CPoint& down, const CPoint& up, const SIZE& size);
    // Replaces the frame's picture by the file's, keeping the frame's place and size; false
    // (after telling the user) when the file does not load, the frame then unchanged.
    static bool LoadFileIntoFrame(CDrawImage* image, const std::string& path);
};
