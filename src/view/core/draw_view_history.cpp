// The editing view's history: applying records backward and forward on the document, the
// history dialog's steps, and the paper choice with its records.
#include "view/core/draw_view_model.h"

#include "document/document_host.h"
#include "document/draw_image.h"
#include "document/paper/paper_chooser_host.h"
#include "document/undo_history.h"
#include "view/core/mouse_tool.h"

bool CDrawViewModel::Undo() { return ApplyUndo(m_undo, *this); }

bool CDrawViewModel::Redo() { return ApplyRedo(m_undo, *this); }

void CDrawViewModel::OnEditUndo()
{
    Undo();
    m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
    UpdateWindowNow();
}

void CDrawViewModel::OnEditRedo()
{
    Redo();
    m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
    UpdateWindowNow();
}

void CDrawViewModel::OnEditHistory(IUndoHistoryDialog& dialog)
{
    const int steps = m_undo.RunHistoryDialog(dialog);
    // The dialog counts entries; a step that finds no record left ends the walk, so a count
    // beyond the history never runs on.
    for (int i = 0; i < steps && Redo(); ++i) {
    }
    for (int i = 0; i < -steps && Undo(); ++i) {
    }
    if (steps != 0)
        UpdateWindowNow();
}

void CDrawViewModel::ForgetObject(const CDrawObj* obj)
{
    if (obj == m_pPagePicture)
        m_pPagePicture = nullptr;
    CPolyTool::ForgetObject(obj);
}

void CDrawViewModel::DropFromAllViews(CDrawObj* obj)
{
    // Every view, this one too: each removes it from its selection and forgets it.
    m_pDoc->UpdateAllViews(nullptr, HINT_DROP_SELECTION, obj);
    RemoveFromSelection(obj);
    ForgetObject(obj);
}

void CDrawViewModel::ReplaceObjectFromHistory(std::unique_ptr<CDrawObj> clone, int id)
{
    ClearSelection();
    m_pTextObj = nullptr;
    m_pImageObj = nullptr;
    CDrawObj* old = m_pDoc->FindObject(id);
    if (!old || !clone)
        return;
    const bool pagePicture = old == m_pPagePicture;
    InvalidateObject(old);
    DropFromAllViews(old);
    clone->SetDocument(m_pDoc);
    clone->SetPage(old->GetPage());
    CDrawObj* obj = m_pDoc->ReplaceObject(std::move(clone), id); // deletes old
    if (pagePicture && obj->IsImage())
        m_pPagePicture = static_cast<CDrawImage*>(obj);
    OnSelectionChanged();
    m_pDoc->UpdateAllViews(nullptr, HINT_ALL, nullptr);
    Select(obj);
}

void CDrawViewModel::AddObjectFromHistory(std::unique_ptr<CDrawObj> clone, int page)
{
    ClearSelection();
    if (!clone)
        return;
    CDrawObj* obj = m_pDoc->Add(std::move(clone), page);
    OnSelectionChanged();
    m_pDoc->UpdateAllViews(nullptr, HINT_ALL, nullptr);
    Select(obj);
}

CDrawObj* CDrawViewModel::FindObject(int id) { return m_pDoc->FindObject(id); }

void CDrawViewModel::DeleteObject(CDrawObj* obj)
{
    if (!obj)
        return;
    m_pDoc->InvalidateInAllViews(obj);
    InvalidateObject(obj);
    DropFromAllViews(obj);
    m_pDoc->Remove(obj); // destroyed here
    OnSelectionChanged();
}

void CDrawViewModel::SetOrientation(int landscape)
{
    SaveGuides();
    DocHost().SetLandscape(landscape ? TRUE : FALSE);
    if (IPaperChooserHost* host = GetPaperChooserHost())
        host->SetLandscape(landscape ? TRUE : FALSE);
    m_pDoc->m_bLandscape = landscape ? TRUE : FALSE;
    UpdatePrintableArea();
    LoadGuides();
}

void CDrawViewModel::SetPaper(int paperId, int duplex)
{
    SaveGuides();
    CPapier& paper = m_pDoc->GetPaper();
    paper.Load(paperId, FALSE);
    paper.duplex = duplex;
    UpdatePrintableArea();
    LoadGuides();
    InvalidateWindow(nullptr, TRUE);
}

void CDrawViewModel::OnChoosePaper()
{
    CPapier& paper = m_pDoc->GetPaper();
    const int oldId = paper.id;
    const int oldDuplex = paper.IsDuplexPrinting() ? 1 : 0;
    // Without the application's chooser (or on Cancel) the paper stays as it is.
    if (!paper.ChooseFormat())
        return;
    IPaperChooserHost* host = GetPaperChooserHost();
    const BOOL landscape = host && host->IsLandscape() ? TRUE : FALSE;
    if ((m_pDoc->m_bLandscape != FALSE) != (landscape != FALSE)) {
        m_undo.RecordValues(UNDO_ORIENTATION, m_pDoc->m_bLandscape ? 1 : 0, landscape ? 1 : 0);
        m_pDoc->m_bLandscape = landscape;
    }

    // The objects of pages the new paper does not have go, each with its own record.
    const int pages = paper.GetPageCount();
    bool removed = false;
    for (POSITION pos = m_pDoc->GetObjects().GetHeadPosition(); pos;) {
        CDrawObj* obj = m_pDoc->GetObjects().GetNext(pos);
        if (obj->GetPage() < pages)
            continue;
        m_undo.Record(UNDO_DELETE, obj);
        InvalidateObject(obj);
        DropFromAllViews(obj);
        m_pDoc->Remove(obj); // destroyed here
        removed = true;
    }
    if (removed)
        OnSelectionChanged();

    const int newDuplex = paper.IsDuplexPrinting() ? 1 : 0;
    if (paper.id != oldId || newDuplex != oldDuplex) {
        SetCurrentPage(0);
        m_undo.RecordPaperChange(UNDO_PAPER, oldId, oldDuplex, paper.id, newDuplex);
        m_pDoc->SetModifiedFlag();
    }
    m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
    UpdatePrintableArea();
    LoadGuides();
    InvalidateWindow(nullptr, TRUE);
}
