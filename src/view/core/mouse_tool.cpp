// The tool registry, the shared drag state and the base tool.
#include "view/core/mouse_tool.h"

#include "document/handle_cursor.h"
#include "shapes/shape_type_table.h"
#include "view/core/draw_view_model.h"

int g_nCurrentTool = TOOL_SELECT;
CPoint g_ptDown;
CPoint g_ptLast;
CPoint g_ptLastDoc;
UINT g_nDownFlags = 0;
SelectMode g_nSelectMode = SELECT_NONE;
int g_nDragHandle = 0;
int g_nDragCursorHandle = 0;
BOOL g_bClickOnSelection = FALSE;

namespace {

// The tools in the order the program has always made them: the palette and the commands find
// them by kind, and the first of a kind wins.
std::vector<std::unique_ptr<CMouseTool>> MakeTools()
{
    // Nothing here guards against registering a kind twice; FindTool would then return the earlier
    // tool and the later one would never be reached through it.
    std::vector<std::unique_ptr<CMouseTool>> tools;
    tools.reserve(89);
    tools.push_back(std::make_unique<CSelectTool>());
    tools.push_back(std::make_unique<CPolyTool>(TOOL_LINE));
    for (int kind = 3; kind <= 7; ++kind)
        tools.push_back(std::make_unique<CShapeTool>(kind));
    // Kind 46 is left out between this loop and the next because it is TOOL_MERGE_FIELD, which is
    // made below as a text tool.
    for (int kind = 16; kind <= 45; ++kind)
        tools.push_back(std::make_unique<CShapeTool>(kind));
    for (int kind = 47; kind <= 86; ++kind)
        tools.push_back(std::make_unique<CShapeTool>(kind));
    tools.push_back(std::make_unique<CPolyTool>(TOOL_POLYGON));
    for (int kind : {TOOL_TEXT, TOOL_QUOTATION, TOOL_TEXT_DATABASE, TOOL_MERGE_FIELD})
        tools.push_back(std::make_unique<CTextTool>(kind));
    for (int kind : {TOOL_PICTURE_FILE, TOOL_EMPTY_FRAME, TOOL_TWAIN, TOOL_CLIPART_LIBRARY, TOOL_PICTURE_LIBRARY})
        tools.push_back(std::make_unique<CPictureTool>(kind));
    tools.push_back(std::make_unique<CTextTool>(TOOL_TEXT_ART));
    tools.push_back(std::make_unique<CPictureTool>(TOOL_PICTURE_HERE));
    return tools;
}

} // namespace

const std::vector<std::unique_ptr<CMouseTool>>& MouseTools()
{
    // Built on the first call and kept until the program ends, so the pointers FindTool hands out
    // stay valid. All views share these objects and whatever state they hold.
    static const std::vector<std::unique_ptr<CMouseTool>> tools = MakeTools();
    return tools;
}

CMouseTool* CMouseTool::FindTool(int kind)
{
    for (const auto& tool : MouseTools())
        if (tool->m_nKind == kind)
            return tool.get();
    return nullptr;
}

// The cast and the unchecked dereference rely on MakeTools registering TOOL_SELECT, and
// registering it as a CSelectTool.
CSelectTool& CSelectTool::Instance() { return static_cast<CSelectTool&>(*FindTool(TOOL_SELECT)); }

std::string_view ToolPaletteKeyword(int kind)
{
    switch (kind) {
    case TOOL_SELECT: return "SELECT";
    case TOOL_LINE: return "LINE";
    case TOOL_POLYGON: return "POLYGON";
    case TOOL_TEXT: return "TEXT";
    case TOOL_PICTURE_FILE: return "IMAGE";
    case TOOL_TWAIN: return "TWAIN";
    case TOOL_CLIPART_LIBRARY: return "CLIPARTLIB";
    case TOOL_QUOTATION: return "CITATION";
    case TOOL_TEXT_DATABASE: return "TEXTE";
    case TOOL_PICTURE_LIBRARY: return "IMAGELIB";
    case TOOL_MERGE_FIELD: return "TEXTFIELD";
    case TOOL_TEXT_ART: return "TEXTART";
    case TOOL_EMPTY_FRAME: return "SCS";
    case TOOL_PICTURE_HERE: return "MYPICTUREHERE";
    default:
        // A shape tool's word is its shape type's.
        if (const ShapeTypeRow* row = FindShapeType(kind); row && CMouseTool::FindTool(kind))
            return row->keyword;
        // Reached for a kind with no shape row, and also for one that has a row but no registered
        // tool.
        return {};
    }
}

void CMouseTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    // With the mouse captured, the moves and the release still arrive when the pointer leaves the
    // window during the drag.
    view->CaptureMouse();
    g_nDownFlags = flags;
    // Both points start equal; g_ptDown then stays put as the reference for the release, while
    // g_ptLast follows the mouse.
    g_ptDown = g_ptLast = point;
}

void CMouseTool::OnLButtonUp(CDrawViewModel* view, UINT, const CPoint& point)
{
    view->ReleaseMouse();
    g_nSelectMode = SELECT_NONE;
    // A release on the very pixel of the press counts as a click and drops back to the select
    // tool. After a drag of even one pixel the current tool stays chosen.
    if (point == g_ptDown)
        g_nCurrentTool = TOOL_SELECT;
}

void CMouseTool::OnMouseMove(CDrawViewModel* view, UINT, const CPoint& point)
{
    g_ptLast = point;
    view->SetToolCursor(CursorId::Arrow);
}

void CMouseTool::OnCancel(CDrawViewModel*) { g_nCurrentTool = TOOL_SELECT; }
