// Zoom, page layout, pages, spread mode and guides of the editing view.
#include "view/core/draw_view_model.h"

#include "document/undo_op.h"

// A logical unit is a hundredth of the view's inch: a client 960 pixels wide at 96 pixels per inch
// gives 1000.
CSize CDrawViewModel::ClientLogicalSize() const
{
    const CSize client = GetClientSize();
    return CSize(MulDiv(client.cx, 100, m_nPixelsPerInchX), MulDiv(client.cy, 100, m_nPixelsPerInchY));
}

// Run this after a change of page, paper, orientation, zoom or spread mode. It refreshes
// m_sizePage first, because both layout branches scale from it.
void CDrawViewModel::RecalcLayout()
{
    int hasMargins = TRUE;
    m_pDoc->GetPaper().GetPageSize(m_nCurrentPage, &m_sizePage, &hasMargins, m_pDoc->m_bLandscape);
    m_bPageHasMargins = hasMargins;
    // The page size later serves as a divisor in the mapping, so neither side may fall below 1.
    if (m_sizePage.cx <= 0 || m_sizePage.cy <= 0)
        m_sizePage = CSize(std::max<LONG>(m_sizePage.cx, 1), std::max<LONG>(m_sizePage.cy, 1));
    if (m_bSpread)
        LayoutSpreadPage();
    else
        LayoutCurrentPage();
}

void CDrawViewModel::LayoutCurrentPage()
{
    const CSize client = ClientLogicalSize();
    CZoomState zoom{m_nZoomMode, m_nZoomStep};
    m_sizeScaled = zoom.ScaledSize(m_sizePage, client);
    // ScaledSize works on a local copy, so the step it leaves there is stored back; the mode is
    // not.
    m_nZoomStep = zoom.step;
    const CSize scroll(MulDiv(m_sizeScaled.cx, m_nPixelsPerInchX, 100), MulDiv(m_sizeScaled.cy, m_nPixelsPerInchY, 100));
    OnLayoutChanged(scroll, ZoomPercent(m_sizeScaled, m_sizePage));
    // A page smaller than the client is centred: 600 units in a client of 1000 get an offset of
    // 200. A larger one starts at 0, so that scrolling reaches its edge.
    m_ptPageOffset.x = m_sizeScaled.cx < client.cx ? (client.cx - m_sizeScaled.cx) / 2 : 0;
    m_ptPageOffset.y = m_sizeScaled.cy < client.cy ? (client.cy - m_sizeScaled.cy) / 2 : 0;
}

// Gives each page a column of equal width and one common ratio, taken from the largest width and
// height of all pages, so pages of different sizes keep their proportions. The results describe
// m_nCurrentPage alone; another page's place needs another run with that index set.
void CDrawViewModel::LayoutSpreadPage()
{
    const CPapier& paper = m_pDoc->GetPaper();
    const int n = std::max(1, paper.GetPageCount());
    const CSize client = GetClientSize();
    // The client is split in pixels before it is converted: 1920 pixels, two pages and 96 pixels
    // per inch give columns of 960 pixels, or 1000 units.
    const int w = MulDiv(client.cx / n, 100, m_nPixelsPerInchX);
    const int h = MulDiv(client.cy, 100, m_nPixelsPerInchY);
    CSize largest(1, 1);
    for (int i = 0; i < n; ++i) {
        SIZE s{};
        paper.GetPageSize(i, &s, nullptr, m_pDoc->m_bLandscape);
        largest.cx = std::max(largest.cx, s.cx);
        largest.cy = std::max(largest.cy, s.cy);
    }
    const double r1 = static_cast<double>(w) / largest.cx;
    const double r2 = static_cast<double>(h) / largest.cy;
    // The smaller ratio fits both ways: with w 1000, h 800 and a largest page of 500 x 800, r1 is
    // 2 and r2 is 1, so 1 is used.
    const double r = r1 <= r2 ? r1 : r2;
    m_sizeScaled = CSize(static_cast<LONG>(m_sizePage.cx * r), static_cast<LONG>(m_sizePage.cy * r));
    // Page 1 in columns of 1000 units, scaled to 600 wide, starts at 1000 + 200 = 1200.
    m_ptPageOffset.x = m_nCurrentPage * w + (m_sizeScaled.cx < w ? (w - m_sizeScaled.cx) / 2 : 0);
    m_ptPageOffset.y = m_sizeScaled.cy < h ? (h - m_sizeScaled.cy) / 2 : 0;
}

void CDrawViewModel::ApplyZoom(bool (CZoomState::*command)(), bool giveFocus)
{
    CZoomState zoom{m_nZoomMode, m_nZoomStep};
    // The command changes a copy, and a false result leaves the fields, the layout and the window
    // untouched. Focus is handed back either way when asked for.
    if ((zoom.*command)()) {
        m_nZoomMode = zoom.mode;
        m_nZoomStep = zoom.step;
        RecalcLayout();
        InvalidateWindow(nullptr, TRUE);
    }
    if (giveFocus)
        FocusView();
}

void CDrawViewModel::OnZoomActual() { ApplyZoom(&CZoomState::ZoomActual, false); }
void CDrawViewModel::OnZoomFit() { ApplyZoom(&CZoomState::ZoomFit, false); }
void CDrawViewModel::OnZoomIn() { ApplyZoom(&CZoomState::ZoomIn, true); }
void CDrawViewModel::OnZoomOut() { ApplyZoom(&CZoomState::ZoomOut, true); }

void CDrawViewModel::OnSize()
{
    // Sizes that arrive before OnInitialUpdate has finished are ignored.
    if (!m_bInitialized || m_bSpread)
        return;
    RecalcLayout();
    InvalidateWindow(nullptr, TRUE);
}

void CDrawViewModel::UpdatePrintableArea()
{
    POINT offset{};
    if (GetPrinterOffset(&offset)) {
        m_rcPrintable = offset;
    } else {
        RECT margins{};
        m_pDoc->GetMargins(&margins);
        m_rcPrintable = CPoint(margins.left, margins.top);
    }
    // With m_bKeepZoom set the whole layout is skipped, page size included, and the view is only
    // repainted.
    if (!m_bKeepZoom)
        RecalcLayout();
    InvalidateWindow(nullptr, TRUE);
}

void CDrawViewModel::OnInitialUpdate()
{
    UpdatePrintableArea();
    LoadGuides();
    m_bInitialized = TRUE;
    // Objects already in the document each get a baseline record in this view's own history.
    POSITION pos = m_pDoc->GetObjects().GetHeadPosition();
    while (pos)
        m_undo.Record(UNDO_BASELINE, m_pDoc->GetObjects().GetNext(pos));
}

void CDrawViewModel::SetCurrentPage(int page)
{
    // Choosing the page already shown must not add a step to the history.
    if (page == m_nCurrentPage)
        return;
    m_undo.RecordValues(UNDO_PAGE, m_nCurrentPage, page);
    // Guides are stored under m_nCurrentPage, so the old page's must be saved before the index
    // changes and the new page's loaded after it. In the other order they would land on the wrong
    // page.
    SaveGuides();
    m_nCurrentPage = page;
    RecalcLayout();
    LoadGuides();
    InvalidateWindow(nullptr, TRUE);
}

// Restores only the guide flag, the rulers and the mode. The caller must still choose the page and
// lay it out again.
void CDrawViewModel::LeaveSpread()
{
    m_bShowGuideLines = m_bSavedShowGuideLines;
    ShowRulers(TRUE);
    m_bSpread = FALSE;
}

void CDrawViewModel::OnGotoPage(int page)
{
    // The page commands name pages 0 to 5 whatever the paper has; a page the paper does not
    // have is never shown.
    if (page < 0 || page >= m_pDoc->GetPaper().GetPageCount())
        return;
    if (m_bSpread) {
        LeaveSpread();
        SetCurrentPage(page);
        // SetCurrentPage returns early when the page is already current, which would leave the
        // spread's scale and offset in place; this call replaces them in that case too.
        RecalcLayout();
        OnSelectionChanged();
        InvalidateWindow(nullptr, TRUE);
    } else {
        SetCurrentPage(page);
    }
    m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
}

void CDrawViewModel::OnToggleSpread()
{
    // A one-page paper has no spread: the command can still arrive from a palette button
    // (greyed, but sent all the same) and must leave the view as it is.
    if (!m_bSpread && m_pDoc->GetPaper().GetPageCount() < 2)
        return;
    if (!m_bSpread) {
        // The flag has to be saved before it is cleared below, since LeaveSpread puts this copy
        // back.
        m_bSavedShowGuideLines = m_bShowGuideLines;
        m_nSavedPage = m_nCurrentPage;
        m_bShowGuideLines = FALSE;
        ShowRulers(FALSE);
        m_bSpread = TRUE;
        m_pDoc->SetBarRefresh(FLASHBAR_TOOLS);
        // Every page fits the window side by side: nothing to scroll, and a view scrolled at a
        // high zoom must not show the spread shifted by its old scroll position.
        OnLayoutChanged(CSize(0, 0), ZoomPercent(m_sizeScaled, m_sizePage));
        RecalcLayout();
    } else {
        LeaveSpread();
        // Assigned directly rather than through SetCurrentPage, so going back to the saved page
        // adds no history step and does not save or reload guides.
        m_nCurrentPage = m_nSavedPage;
        RecalcLayout();
    }
    OnSelectionChanged();
    InvalidateWindow(nullptr, TRUE);
}

void CDrawViewModel::LoadGuides() { m_guides.Load(*m_pDoc, m_nCurrentPage, m_pDoc->m_bLandscape); }

void CDrawViewModel::SaveGuides() { m_guides.Save(*m_pDoc, m_nCurrentPage, m_pDoc->m_bLandscape); }

void CDrawViewModel::OnToggleGuideLines()
{
    // A change made in spread mode lasts only until LeaveSpread restores the saved flag.
    m_bShowGuideLines = !m_bShowGuideLines;
    InvalidateWindow(nullptr, FALSE);
}

void CDrawViewModel::OnToggleFillDiscHole()
{
    g_bFillDiscHole = !g_bFillDiscHole;
    InvalidateWindow(nullptr, FALSE);
    RefreshThumbnail();
}

void CDrawViewModel::OnToggleGrid()
{
    SetGridSetting(!CurrentViewSettings().grid);
    InvalidateWindow(nullptr, FALSE);
}
