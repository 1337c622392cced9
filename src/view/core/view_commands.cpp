/*
 * Answers which commands the editing view allows at the moment and runs them. Each row of Table
 * joins a command id to an update rule, which takes the view as const, and to an action that may
 * change it. ViewCommandState asks the rule alone; RunViewCommand asks it again right before the
 * action, so a state shown earlier is not relied on. Rows without an action supply a state but are
 * refused by RunViewCommand. Within a rule, the tests that guard a selected object's pointer stand
 * before those that use it.
 */
#include "view/core/view_commands.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "resources/edit_ids.h"
#include "resources/view_ids.h"
#include "text/text_defaults.h"
#include "view/core/draw_view_model.h"
#include "view/core/view_clipboard.h"
#include "view/core/view_settings.h"

#include <vector>

namespace {

using View = CDrawViewModel;

CommandState Enabled(bool on) { return CommandState{on}; }
// The mark is given as 0 or 1 even for a disabled item, so a stale mark is cleared.
CommandState Marked(bool on, bool mark) { return CommandState{on, mark ? 1 : 0}; }

const CDrawObjList& Sel(const View& v) { return v.GetSelection(); }
// A null object counts as not on the page, so the result of First can be passed straight in.
bool OnPage(const View& v, const CDrawObj* obj) { return obj && obj->GetPage() == v.m_nCurrentPage; }
const CDrawObj* First(const View& v) { return Sel(v).IsEmpty() ? nullptr : Sel(v).GetHead(); }
bool Free(const CDrawObj* obj) { return !obj->m_bLocked && !obj->m_bPinned; }

bool AnySelected(const View& v, bool (*test)(const CDrawObj*))
{
    for (POSITION pos = Sel(v).GetHeadPosition(); pos;)
        if (test(Sel(v).GetNext(pos)))
            return true;
    return false;
}

bool IsLocked(const CDrawObj* obj) { return obj->m_bLocked != FALSE; }
bool IsLockedOrPinned(const CDrawObj* obj) { return !Free(obj); }

// --- rules ---------------------------------------------------------------------------------------

CommandState CanCopy(const View& v) { return Enabled(!v.m_bSpread && !Sel(v).IsEmpty()); }

CommandState CanDelete(const View& v)
{
    // A single locked object anywhere in the selection blocks deleting, while the page is judged
    // by the first object alone.
    return Enabled(!v.m_bSpread && !Sel(v).IsEmpty() && !AnySelected(v, IsLocked) && OnPage(v, First(v)));
}

CommandState CanOrder(const View& v)
{
    // The count is tested before First is dereferenced; with exactly one object First cannot be
    // null. A pinned object may still be reordered, since only the lock counts here.
    return Enabled(!v.m_bSpread && Sel(v).GetCount() == 1 && !First(v)->m_bLocked && OnPage(v, First(v)));
}

CommandState CanStretch(const View& v)
{
    const CDrawObj* first = First(v);
    return Enabled(!v.m_bSpread && first && Free(first) && OnPage(v, first) && first->GetAngle() == 0);
}

CommandState CanPaste(const View& v)
{
    // While text is being edited, only plain text or the clipboard's own text block enables the
    // paste, not pictures or drawing objects. Otherwise archived objects enable it even in the
    // spread, bitmaps and plain text only outside it.
    IViewClipboard& clipboard = ViewClipboard();
    if (v.m_pTextObj && v.m_pTextObj->IsEditingContent())
        return Enabled(!v.m_bSpread && (clipboard.HasText() || clipboard.GetOwnBlock()));
    // Pictures and text of other programs arrive as new objects, as do the program's own.
    return Enabled(clipboard.HasObjects() || (!v.m_bSpread && (clipboard.HasBitmap() || clipboard.HasText())));
}

CommandState HasObjects(const View& v) { return Enabled(!v.m_bSpread && !v.GetDrawDoc()->GetObjects().IsEmpty()); }
CommandState HasSelection(const View& v) { return Enabled(!v.m_bSpread && !Sel(v).IsEmpty()); }

CommandState CanTurnQuarter(const View& v)
{
    return Enabled(Sel(v).GetCount() == 1 && OnPage(v, First(v)) && Free(First(v)));
}

CommandState CanRotateDialog(const View& v)
{
    return Enabled(Sel(v).GetCount() == 1 && !v.m_pPagePicture && OnPage(v, First(v)) && Free(First(v)));
}

CommandState CanAlign(const View& v)
{
    return Enabled(Sel(v).GetCount() > 1 && !AnySelected(v, IsLockedOrPinned) && OnPage(v, First(v)));
}

CommandState CanToggleLock(const View& v)
{
    // The text is set for any selection, even one whose first object lies on another page and so
    // disables the item. One locked object among three makes it offer unlocking.
    CommandState state = Enabled(!Sel(v).IsEmpty() && OnPage(v, First(v)));
    // The item names what it will do: unlock when any selected object is locked.
    if (!Sel(v).IsEmpty())
        state.textId = AnySelected(v, IsLocked) ? IDS_LOCK_COMMAND_UNLOCK : IDS_LOCK_COMMAND_LOCK;
    return state;
}

CommandState CanEditContent(const View& v)
{
    // With no object or several selected the rule sets leave, and the item keeps its state.
    // Enabled is true in that answer, so RunViewCommand still calls the action.
    if (Sel(v).GetCount() != 1)
        return CommandState{true, -1, 0, true};
    const CDrawObj* obj = First(v);
    if (obj->IsText() || (obj->IsImage() && static_cast<const CDrawImage*>(obj)->IsRasterPicture()))
        return Enabled(!obj->IsEditingContent() && !obj->m_bLocked);
    return CommandState{true, -1, 0, true};
}

CommandState HasText(const View& v) { return Enabled(v.m_pTextObj != nullptr); }
CommandState IsEditingText(const View& v) { return Enabled(v.m_pTextObj && v.m_pTextObj->IsEditingContent()); }

template <int Alignment> CommandState TextAligned(const View& v)
{
    // Both arguments are worked out before the call, so the mark needs its own null test although
    // the first argument makes the same one.
    return Marked(v.m_pTextObj != nullptr, v.m_pTextObj && v.m_pTextObj->GetAlignment() == Alignment);
}

template <int Flag> CommandState TextFlag(const View& v)
{
    return Marked(v.m_pTextObj != nullptr, v.m_pTextObj && v.m_pTextObj->GetStyleFlag(Flag) != 0);
}

CommandState FieldValuesShown(const View& v) { return Marked(v.m_pTextObj != nullptr, g_bShowFieldValues != FALSE); }

template <int Page> CommandState PageShown(const View& v)
{
    // Page counts from 0: in a document of four pages PageShown<3> is enabled and PageShown<4> is
    // not. In the spread the pages stay enabled but none is marked.
    return Marked(v.GetDrawDoc()->GetPaper().GetPageCount() > Page, !v.m_bSpread && v.m_nCurrentPage == Page);
}

CommandState GridShown(const View& v) { return Marked(!v.m_bSpread, CurrentViewSettings().grid != FALSE); }
CommandState GuidesShown(const View& v) { return Marked(!v.m_bSpread, v.m_bShowGuideLines != FALSE); }
CommandState ActualSize(const View& v)
{
    // Step 0 of the stepped zoom draws the page at its unscaled size, just as the actual-size mode
    // does, so both earn the mark.
    return Marked(!v.m_bSpread, v.m_nZoomMode == ZOOM_ACTUAL || (v.m_nZoomMode == ZOOM_STEP && v.m_nZoomStep == 0));
}
CommandState FitZoom(const View& v) { return Marked(!v.m_bSpread, v.m_nZoomMode == ZOOM_FIT); }
CommandState NotSpread(const View& v) { return Enabled(!v.m_bSpread); }
// The spread itself does not disable the item, since the command must also lead out of it.
CommandState SpreadShown(const View& v) { return Marked(v.GetDrawDoc()->GetPaper().GetPageCount() > 1, v.m_bSpread != FALSE); }

CommandState DiscHole(const View& v)
{
    const CPapier& paper = v.GetDrawDoc()->GetPaper();
    const int zone = paper.GetPageZone(v.m_nCurrentPage);
    // The zone is checked against both ends of the array before it serves as an index. The mark
    // stands for the hole being cut out, so it is set while g_bFillDiscHole is clear.
    const bool disc = zone >= 0 && zone < kMaxPaperZones && paper.zones[zone].forme == PAPER_ELEMENT_DISC;
    return Marked(!v.m_bSpread && disc, !g_bFillDiscHole);
}

// --- actions -------------------------------------------------------------------------------------

template <void (View::*Action)()> void Do(View& v) { (v.*Action)(); }
// A row holds a plain function pointer, which cannot carry a value, so each mode, angle or flag
// becomes a function of its own: Align<2> takes just the view and calls AlignSelection(2).
template <int Mode> void Align(View& v) { v.AlignSelection(Mode); }
template <int Degrees> void Quarter(View& v) { v.OnRotateQuarter(Degrees); }
template <int Alignment> void TextAlign(View& v) { v.OnTextAlignment(Alignment); }
template <int Flag> void TextStyle(View& v) { v.OnTextStyleFlag(Flag); }
template <int Mode> void Spacing(View& v) { v.OnTextSpacing(Mode); }
void SelectNext(View& v) { v.SelectNextPrevious(TRUE); }
void SelectPrevious(View& v) { v.SelectNextPrevious(FALSE); }

const std::vector<ViewCommand>& Table()
{
    static const std::vector<ViewCommand> table = {
        {ID_EDIT_CLEAR, Do<&View::OnEditClear>, CanDelete},
        {ID_EDIT_CUT, Do<&View::OnEditCut>, CanCopy},
        {ID_EDIT_COPY, Do<&View::OnEditCopy>, CanCopy},
        {ID_EDIT_PASTE, Do<&View::OnEditPaste>, CanPaste},
        {ID_EDIT_SELECT_ALL, Do<&View::OnEditSelectAll>, HasObjects},
        {ID_SELECT_NONE, Do<&View::OnSelectNone>, HasSelection},
        {ID_SELECT_NEXT, SelectNext, HasObjects},
        {ID_SELECT_PREVIOUS, SelectPrevious, HasObjects},
        {ID_BRING_TO_FRONT, Do<&View::OnBringToFront>, CanOrder},
        {ID_SEND_TO_BACK, Do<&View::OnSendToBack>, CanOrder},
        {ID_BRING_FORWARD, Do<&View::OnBringForward>, CanOrder},
        {ID_SEND_BACKWARD, Do<&View::OnSendBackward>, CanOrder},
        {ID_ROTATE_90, Quarter<90>, CanTurnQuarter},
        {ID_ROTATE_180, Quarter<180>, CanTurnQuarter},
        {ID_ROTATE_270, Quarter<270>, CanTurnQuarter},
        {ID_ROTATE_DIALOG, Do<&View::OnRotateDialog>, CanRotateDialog},
        {ID_FIT_SELECTION_TO_PAGE, Do<&View::OnFitSelectionToPage>, CanStretch},
        {ID_ALIGN_LEFT, Align<0>, CanAlign},
        {ID_ALIGN_CENTRE_H, Align<1>, CanAlign},
        {ID_ALIGN_RIGHT, Align<2>, CanAlign},
        {ID_ALIGN_TOP, Align<3>, CanAlign},
        {ID_ALIGN_CENTRE_V, Align<4>, CanAlign},
        {ID_ALIGN_BOTTOM, Align<5>, CanAlign},
        {ID_TOGGLE_LOCK, Do<&View::OnToggleLock>, CanToggleLock},
        {ID_EDIT_CONTENT, Do<&View::OnEditContent>, CanEditContent},
        {ID_TOGGLE_FIELD_VALUES, Do<&View::OnToggleFieldValues>, FieldValuesShown},
        {ID_TEXT_ALIGN_LEFT, TextAlign<0>, TextAligned<0>},
        {ID_TEXT_ALIGN_CENTRE, TextAlign<1>, TextAligned<1>},
        {ID_TEXT_ALIGN_RIGHT, TextAlign<2>, TextAligned<2>},
        {ID_TEXT_ALIGN_JUSTIFY, TextAlign<3>, TextAligned<3>},
        {ID_TEXT_BOLD, TextStyle<0>, TextFlag<0>},
        {ID_TEXT_ITALIC, TextStyle<1>, TextFlag<1>},
        {ID_TEXT_UNDERLINE, TextStyle<2>, TextFlag<2>},
        {ID_TEXT_COLOUR, Do<&View::OnTextColour>, HasText},
        {ID_TEXT_LINE_SPACING, Spacing<0>, HasText},
        {ID_TEXT_PARAGRAPH_SPACING, Spacing<1>, HasText},
        {ID_TEXT_MERGE_FIELD, Do<&View::OnTextMergeField>, IsEditingText},
        {ID_TEXT_PARAGRAPH_BREAK, Do<&View::OnTextParagraphBreak>, IsEditingText},
        {ID_TEXT_ART_WIZARD, Do<&View::OnTextArtWizard>, HasText},
        // The actions of these the window binds with the other view commands.
        {ID_PAGE_1, nullptr, PageShown<0>},
        {ID_PAGE_2, nullptr, PageShown<1>},
        {ID_PAGE_3, nullptr, PageShown<2>},
        {ID_PAGE_4, nullptr, PageShown<3>},
        {ID_PAGE_5, nullptr, PageShown<4>},
        {ID_PAGE_6, nullptr, PageShown<5>},
        {ID_VIEW_GRID, nullptr, GridShown},
        {ID_VIEW_GUIDE_LINES, nullptr, GuidesShown},
        {ID_ZOOM_ACTUAL, nullptr, ActualSize},
        {ID_ZOOM_FIT, nullptr, FitZoom},
        {ID_ZOOM_IN, nullptr, NotSpread},
        {ID_ZOOM_OUT, nullptr, NotSpread},
        {ID_VIEW_SPREAD, nullptr, SpreadShown},
        {ID_VIEW_FILL_DISC_HOLE, nullptr, DiscHole},
    };
    return table;
}

} // namespace

std::span<const ViewCommand> ViewCommands() { return Table(); }

const ViewCommand* FindViewCommand(int commandId)
{
    for (const ViewCommand& row : Table())
        if (row.commandId == commandId)
            return &row;
    return nullptr;
}

CommandState ViewCommandState(const CDrawViewModel& view, int commandId)
{
    const ViewCommand* row = FindViewCommand(commandId);
    return row ? row->update(view) : CommandState{false};
}

bool RunViewCommand(CDrawViewModel& view, int commandId)
{
    const ViewCommand* row = FindViewCommand(commandId);
    // An unknown id, a row whose action the window binds and a rule that says no all give the same
    // false, so the result does not tell them apart.
    if (!row || !row->run || !row->update(view).enabled)
        return false;
    row->run(view);
    return true;
}
