/*
 * Translates Win32 message box flags and button ids to their wxWidgets counterparts and back, so
 * that calling code keeps working with MB_ and ID values. Strings come from the resource library,
 * and progress goes to a callback that may be unset.
 */
#include "app/wx_ui.h"

#include "app/wx_text.h"
#include "platform/resources/resource_library.h"
#include "resources/app_ids.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

wxString ResString(unsigned id) { return ToWx(ResourceLibrary().LoadString(id)); }

int CWxUserInterface::MessageBox(const std::string& text, UINT type)
{
    long style = 0;
    // The button kind is one value under a mask, not separate bits, so it is compared whole; a
    // kind not listed gets a single OK button.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case MB_YESNO: style = wxYES_NO; break;
    case MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    default: style = wxOK; break;
    }
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: style |= wxICON_ERROR; break;
    case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case MB_ICONWARNING: style |= wxICON_WARNING; break;
    case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
    }
    // The second button is No in a box with Yes and No, otherwise Cancel.
    if (type & MB_DEFBUTTON2)
        style |= (style & wxYES_NO) ? wxNO_DEFAULT : wxCANCEL_DEFAULT;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    wxMessageDialog box(parent, ToWx(text), wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), style);
    // Retry is the OK button under another label, which is why wxID_OK is turned into IDRETRY
    // below.
    if ((type & MB_TYPEMASK) == MB_RETRYCANCEL)
        box.SetOKCancelLabels(ResString(IDS_RETRY_BUTTON), ResString(IDS_CANCEL_BUTTON));
    switch (box.ShowModal()) {
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    case wxID_CANCEL: return IDCANCEL;
    default: return (type & MB_TYPEMASK) == MB_RETRYCANCEL ? IDRETRY : IDOK;
    }
}

std::string CWxUserInterface::LoadString(UINT id) { return ResourceLibrary().LoadString(id); }

void CWxUserInterface::BeginWaitCursor() { wxBeginBusyCursor(); }

void CWxUserInterface::EndWaitCursor()
{
    // wxEndBusyCursor must match an earlier wxBeginBusyCursor, so a surplus call does nothing
    // here.
    if (wxIsBusy())
        wxEndBusyCursor();
}

bool CWxUserInterface::Progress(int percent) { return progress ? progress(percent) : true; }
