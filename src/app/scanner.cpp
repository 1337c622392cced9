/*
 * Starts scans and puts the pictures that come back into a drawing. StartAcquire notes the frame
 * to fill and its view, and the acquisition module then reports through the overridden methods:
 * pictures, progress, the device dialogs and the end of the scan. The view may be closed while a
 * scan runs, so LiveTarget looks it up again among the open drawings whenever the frame is needed.
 * The noted frame is forgotten with the first readable picture, or when the source closes.
 */
#include "app/scanner.h"

#include "app/draw_document.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/scan_dialog.h"
#include "app/wx_text.h"
#include "document/draw_image.h"
#include "document/object_view.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/core/ui_services.h"
#include "resources/app_ids.h"
#include "resources/file_ids.h"
#include "view/draw_view.h"

#include <wx/choicdlg.h>

bool CAppScanner::EnsureStarted()
{
    // The flag is set before Init, so a start that failed is not repeated by later calls; they
    // only report the state, and IsUsable turns false without a device.
    if (!m_bTried) {
        m_bTried = true;
        CWaitCursor wait;
        if (Init())
            GetDefaultSource();
    }
    return IsManagerOpen() && IsSourceAvailable();
}

bool CAppScanner::SelectTwainSource()
{
    if (!EnsureStarted()) {
        AfxMessageBox(IDS_SCAN_NO_DEVICE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CWaitCursor wait;
    m_bSourceSelected = SelectSource() != FALSE;
    return m_bSourceSelected;
}

bool CAppScanner::StartAcquire(int count, CDrawImage* target, CDrawViewModel* view)
{
    // A running acquisition is refused before the target fields are touched, so the frame already
    // waiting for its picture stays noted.
    if (IsSourceEnabled() || !EnsureStarted())
        return false;
    // A target without a view is dropped, since LiveTarget can only find a frame through its view.
    // Both fields are set before Acquire, so any callback made from within it finds them.
    m_pTarget = view ? target : nullptr;
    m_pTargetView = view;
    if (!Acquire(count)) {
        m_pTarget = nullptr;
        m_pTargetView = nullptr;
        return false;
    }
    return true;
}

CDrawImage* CAppScanner::LiveTarget() const
{
    if (!m_pTarget || !m_pTargetView)
        return nullptr;
    // The drawing may have been closed meanwhile: only a view still open is trusted.
    for (CDrawDocument* doc : TheApp().GetOpenDocuments())
        for (wxObject* v : doc->GetViews())
            if (auto* view = dynamic_cast<CDrawView*>(v); view && static_cast<CDrawViewModel*>(view) == m_pTargetView)
                return view->GetDrawDoc()->FindObject(m_pTarget->GetId()) == m_pTarget ? m_pTarget : nullptr;
    return nullptr;
}

void CAppScanner::OnImageTransferred(std::vector<BYTE>& packedDib)
{
    // An unreadable picture leaves the target noted, so a later picture can still fill the frame.
    CDibBitmap dib;
    if (!dib.CreateFromPackedDib(packedDib))
        return;
    CDrawImage* target = LiveTarget();
    CDrawViewModel* view = target ? m_pTargetView : nullptr;
    // Only the first picture goes into the frame; any further one is placed beside it.
    m_pTarget = nullptr;
    // Without a live frame the active drawing view is used, and failing that the first view of a
    // new drawing; if neither exists the picture is dropped.
    if (!view)
        view = dynamic_cast<CDrawView*>(GetActiveDrawView());
    if (!view)
        if (CDrawDocument* doc = TheApp().NewDrawing())
            view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    if (view)
        view->PlaceScannedPicture(dib, target);
}

void CAppScanner::OnTransferEndedWithoutImage() { AfxMessageBox(IDS_TWAIN_NO_PICTURE, MB_OK | MB_ICONEXCLAMATION); }

void CAppScanner::OnSourceClosed()
{
    // The frame placed for the picture that did not come is taken away again.
    if (GetRequestedCount() != 0)
        if (CDrawImage* target = LiveTarget())
            m_pTargetView->DeleteObject(target);
    m_pTarget = nullptr;
    m_pTargetView = nullptr;
}

void CAppScanner::DisableOwnerWindow()
{
    if (m_owner)
        m_owner->Enable(false);
}

void CAppScanner::EnableOwnerWindow()
{
    if (m_owner)
        m_owner->Enable(true);
    TheApp().SetStatusText(LoadResString(IDS_IDLE_MESSAGE));
}

int CAppScanner::ChooseSource(const std::vector<CScanSource>& sources, int current)
{
    // The labels keep the order of sources, so the dialog's selection is directly an index into
    // it; -1 stands for a cancelled choice.
    wxArrayString labels;
    for (const CScanSource& source : sources)
        labels.Add(wxString::FromUTF8(source.Label()));
    wxSingleChoiceDialog dialog(m_owner, ResString(IDS_SCAN_CHOOSE_SOURCE), ResString(IDS_SCAN_SOURCE_TITLE), labels);
    dialog.SetSelection(current);
    return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
}

bool CAppScanner::ShowSourceInterface()
{
    CDlgScan dialog(m_owner, *this);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.ApplyChoices();
    return true;
}

void CAppScanner::PostToUiThread(std::function<void()> work)
{
    // CallAfter queues the work for the main thread's event loop and may be called from another
    // thread; with no application object the work is dropped.
    if (wxTheApp)
        wxTheApp->CallAfter(std::move(work));
}

void CAppScanner::OnScanProgress(int percent)
{
    // Only the first "%d" is replaced: at 40 percent those two characters become "40". A text
    // without the mark is shown unchanged.
    std::string text = LoadResString(IDS_SCAN_PROGRESS);
    if (const std::size_t at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(percent));
    TheApp().SetStatusText(text);
}
