/*
 * Provides the picture holder's two dialogs, the list of operations and the choice of a file to
 * save to, with the application's top window as parent, or none without an application object.
 */
#include "imaging/dialogs/picture_dialogs.h"

#include "imaging/dialogs/image_operations_dialog.h"
#include "platform/core/encoding.h"

#include <wx/app.h>
#include <wx/filedlg.h>

// Drops the closing bars, which a wx wildcard doesn't have: "A|*.a|B|*.b||" becomes "A|*.a|B|*.b".
std::string WildcardOfFilter(const std::string& filter)
{
    std::string wildcard = filter;
    while (!wildcard.empty() && wildcard.back() == '|')
        wildcard.pop_back();
    return wildcard;
}

namespace {

class WindowDialogs final : public IPictureDialogs {
public:
    bool RunOperationsDialog(CImageOpList& list) override
    {
        CDlgImageOperations dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, list);
        return dialog.Run();
    }

    bool ChooseSaveFile(const std::string& filter, const std::string& name, const std::string& extension,
                        std::string& path) override
    {
        // The proposed name takes what follows the star: "photo" with "*.jpg" gives "photo.jpg".
        // An extension without a star is added whole.
        wxFileDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxEmptyString, wxEmptyString,
                            wxString::FromUTF8(Cp1252ToUtf8(name)) + wxString(extension).AfterLast('*'),
                            wxString::FromUTF8(Cp1252ToUtf8(WildcardOfFilter(filter))),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        path = dialog.GetPath().utf8_string();
        return true;
    }
};

} // namespace

IPictureDialogs& PictureDialogWindows()
{
    // A static object, so the reference stays valid for as long as the program runs.
    static WindowDialogs dialogs;
    return dialogs;
}
