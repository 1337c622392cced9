/*
 * Two separate steps behind a right click in the drawing view. ChooseContextMenu turns a window
 * point into a menu id and a title id, changing the selection on the way, and ContextMenuCommands
 * maps a menu id to a constant table of command ids. They share nothing but the menu ids, so a
 * menu added to the chooser also needs a table and a case in the lookup, or its command list is
 * empty.
 */
#include "view/core/context_menus.h"

#include "document/draw_image.h"
#include "resources/edit_ids.h"
#include "resources/imaging_ids.h"
#include "resources/view_ids.h"
#include "view/core/draw_view_model.h"

#include <array>

namespace {

// Macros, because each must expand to a run of elements inside an initialiser list.
#define TESS_ORDER ID_BRING_TO_FRONT, ID_SEND_TO_BACK, ID_BRING_FORWARD, ID_SEND_BACKWARD
#define TESS_TURNS ID_ROTATE_90, ID_ROTATE_180, ID_ROTATE_270, ID_ROTATE_DIALOG

constexpr int kShape[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, TESS_ORDER, 0, TESS_TURNS,
                          ID_FIT_SELECTION_TO_PAGE, 0, ID_TOGGLE_LOCK};
constexpr int kText[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, ID_EDIT_CONTENT, ID_TEXT_BOLD,
                         ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_COLOUR, 0, ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_CENTRE,
                         ID_TEXT_ALIGN_RIGHT, ID_TEXT_ALIGN_JUSTIFY, ID_TEXT_LINE_SPACING, ID_TEXT_PARAGRAPH_SPACING, 0,
                         TESS_ORDER, 0, TESS_TURNS, 0, ID_TOGGLE_LOCK};
constexpr int kLine[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, TESS_ORDER, 0, TESS_TURNS, 0,
                         ID_TOGGLE_LOCK};
constexpr int kPicture[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, ID_EDIT_CONTENT,
                            ID_EDIT_IMAGE_OPERATIONS, 0, TESS_ORDER, 0, TESS_TURNS, ID_FIT_SELECTION_TO_PAGE, 0,
                            ID_TOGGLE_LOCK};
constexpr int kVector[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, 0, TESS_ORDER, 0, TESS_TURNS,
                           ID_FIT_SELECTION_TO_PAGE, 0, ID_TOGGLE_LOCK};
// Order and turn commands are absent here: in the view, OnRotateQuarter does nothing unless
// exactly one object is selected, and MoveInOrder moves just the first.
constexpr int kMultiple[] = {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR, 0, ID_ALIGN_LEFT, ID_ALIGN_CENTRE_H,
                             ID_ALIGN_RIGHT, ID_ALIGN_TOP, ID_ALIGN_CENTRE_V, ID_ALIGN_BOTTOM, 0,
                             ID_FIT_SELECTION_TO_PAGE, ID_TOGGLE_LOCK};
constexpr int kPage[] = {ID_EDIT_PASTE, ID_EDIT_SELECT_ALL, ID_SELECT_NONE, 0, ID_VIEW_GRID, ID_VIEW_GUIDE_LINES, 0,
                         ID_ZOOM_ACTUAL, ID_ZOOM_FIT};

#undef TESS_ORDER
#undef TESS_TURNS

} // namespace

ContextMenuChoice ChooseContextMenu(CDrawViewModel& view, POINT windowPoint)
{
    POINT p = windowPoint;
    view.ClientToDocPoint(p, FALSE);
    // With m_bSpread set no object is looked up, so the click gives the page menu and leaves the
    // selection as it is.
    CDrawObj* obj = view.m_bSpread ? nullptr : view.ObjectAt(p);
    if (!obj)
        return {IDR_CONTEXT_PAGE, 0};
    // Clicking a member of a multiple selection keeps the group together; otherwise the count
    // tested next would drop to one.
    if (!view.IsSelected(obj))
        view.Select(obj, FALSE);
    if (view.GetSelection().GetCount() > 1)
        return {IDR_CONTEXT_MULTIPLE, IDS_CONTEXT_MULTIPLE_TITLE};
    if (obj->IsText())
        return {IDR_CONTEXT_TEXT, IDS_CONTEXT_TEXT_TITLE};
    if (obj->IsPoly())
        return {IDR_CONTEXT_LINE, IDS_CONTEXT_LINE_TITLE};
    if (obj->IsImage()) {
        const auto* image = static_cast<const CDrawImage*>(obj);
        // A picture linked to the page has no menu of its own.
        if (image->IsRasterPicture() && image->m_bLinked)
            return {};
        return image->IsRasterPicture() ? ContextMenuChoice{IDR_CONTEXT_PICTURE, IDS_CONTEXT_PICTURE_TITLE}
                                        : ContextMenuChoice{IDR_CONTEXT_VECTOR, IDS_CONTEXT_VECTOR_TITLE};
    }
    return {IDR_CONTEXT_SHAPE, IDS_CONTEXT_SHAPE_TITLE};
}

std::span<const int> ContextMenuCommands(int menuId)
{
    // The arrays have static storage, so the returned span stays valid; an id without a case gives
    // an empty span.
    switch (menuId) {
    case IDR_CONTEXT_SHAPE: return kShape;
    case IDR_CONTEXT_TEXT: return kText;
    case IDR_CONTEXT_LINE: return kLine;
    case IDR_CONTEXT_PICTURE: return kPicture;
    case IDR_CONTEXT_VECTOR: return kVector;
    case IDR_CONTEXT_MULTIPLE: return kMultiple;
    case IDR_CONTEXT_PAGE: return kPage;
    default: return {};
    }
}
