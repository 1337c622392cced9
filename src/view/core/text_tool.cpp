// The text tools: an empty text typed into at once, or a text filled from the quotation or
// text database, from merge fields or by the text-art wizard.
#include "view/core/mouse_tool.h"

#include "document/draw_text.h"
#include "document/flash_style.h"
#include "document/undo_op.h"
#include "text/text_buffer.h"
#include "view/core/creation_drag.h"
#include "view/core/draw_view_model.h"
#include "view/core/tool_dialogs.h"

namespace {

// The content folder code under which database texts are looked up.
constexpr int kContentFolder = 25665;

// Fills the new text from the database chosen by the kind; false when the user cancelled (the
// object is then gone) or, for merge fields, when no creation record is wanted.
bool FillText(CDrawViewModel* view, CDrawText*& text, int kind)
{
    // text comes by reference because the caller must go on with whatever object is left: null
    // after a cancelled dialog, or the body text when a title was placed first.
    IToolDialogs& dialogs = ToolDialogs();
    switch (kind) {
    case TOOL_QUOTATION: {
        int number = 0, language = 0;
        if (!dialogs.ChooseQuotation(number, language)) {
            view->DeleteObject(text);
            text = nullptr;
            return false;
        }
        text->InsertFromDatabase(number, 0, 0, 0, 0, 2, kContentFolder, language);
        return true;
    }
    case TOOL_TEXT_DATABASE: {
        IToolDialogs::TextChoice choice;
        if (!dialogs.ChooseText(choice)) {
            view->DeleteObject(text);
            text = nullptr;
            return false;
        }
        // With a title, the object the user dragged becomes the title and a second object is made
        // for the body.
        if (choice.hasTitle) {
            view->InvalidateObject(text);
            // The dragged size is read before the title is set to 200 by 50, since the body is to
            // take it over.
            const CSize frame = text->GetFrameSize();
            text->SetSize(CSize(200, 50));
            text->InsertFromDatabase(choice.titleNumber, choice.titleOption + 256, 0, 0, 0, 1, kContentFolder,
                                     choice.language);
            text->SetEditing(FALSE);
            const CFlashStyle defaults;
            text->GetTextBuffer()->ApplyFormat(nullptr, defaults.m_nTextSize + 4, COLORREF(-1), 0, 0);
            // The caller records just the object it gets back, the body, so the title needs its
            // own undo record here.
            view->GetUndo().Record(UNDO_CREATE, text);
            // The body's top lies 100 units along y from the title's: a title at 300 puts it at
            // 400.
            const CPoint topLeft = text->GetFrame()[CDrawObj::TL] + CSize(0, 100);
            CDrawText* body = view->GetDrawDoc()->Add(std::make_unique<CDrawText>(CRect(topLeft, frame)),
                                                      view->m_nCurrentPage);
            view->Select(body, FALSE);
            // From here on the body stands for the new text: the insertion below fills it and
            // OnLButtonUp records it.
            text = body;
        }
        text->InsertFromDatabase(choice.number, choice.bodyOption, 0, 0, 0, 1, kContentFolder, choice.language);
        return true;
    }
    case TOOL_MERGE_FIELD: {
        std::vector<int> codes;
        if (!dialogs.ChooseFieldSequence(codes)) {
            view->DeleteObject(text);
            text = nullptr;
            return false;
        }
        for (int code : codes) {
            if (code == 0)
                break;
            text->TypeChar(code);
        }
        // Unlike in the cancelled cases, the text is still alive here although the result is
        // false; text itself, not the result, tells whether there is an object.
        return false;
    }
    case TOOL_TEXT_ART:
        if (!dialogs.RunTextArtWizard(text)) {
            view->DeleteObject(text);
            text = nullptr;
            return false;
        }
        return true;
    default:
        return true;
    }
}

} // namespace

void CTextTool::OnLButtonDown(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    const CPoint p = CreationPoint(view, flags, point);
    auto* text = static_cast<CDrawText*>(BeginCreationDrag(view, std::make_unique<CDrawText>(CRect(p, p)), p));
    text->SetEditing(TRUE);
}

void CTextTool::OnMouseMove(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    view->SetResourceCursor(kTextCursor);
    CSelectTool::Instance().OnMouseMove(view, flags, point);
}

void CTextTool::OnLButtonUp(CDrawViewModel* view, UINT flags, const CPoint& point)
{
    CDrawObj* last = LastSelected(view);
    // Without a selected text or the mouse capture there is no drag to finish, so nothing is
    // sized, filled or recorded.
    if (!last || !last->IsText() || !view->HasCapture()) {
        AbandonCreationDrag(view);
        return;
    }
    auto* text = static_cast<CDrawText*>(last);
    if (IsClickSized(point))
        text->SetSize(CSize(200, 80));
    // Corners swapped by a drag up or to the left are put in order before FillText reads the
    // frame's size or top-left corner.
    text->NormalizeFrame();
    CMouseTool::OnLButtonUp(view, flags, point);
    view->InvalidateObject(text);
    view->UpdateOtherViews(HINT_UPDATE_ALL);
    if (!FillText(view, text, m_nKind) || !text)
        return;
    view->GetUndo().Record(UNDO_CREATE, text);
    view->InvalidateObject(text);
}
