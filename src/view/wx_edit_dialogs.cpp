/*
 * Connects the editing code to the wx dialogs through one shared object. Each method shows its
 * dialog over the top window and changes the caller's value only on OK.
 */
#include "view/wx_edit_dialogs.h"

#include "view/field_code_dialog.h"
#include "view/percent_dialog.h"
#include "view/rotation_dialog.h"

#include <wx/app.h>

namespace {

class WxDialogs final : public IEditDialogs {
public:
    bool ChooseRotation(int& angle) override
    {
        CDlgRotation dialog(wxTheApp->GetTopWindow());
        dialog.m_nAngle = angle;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        angle = dialog.m_nAngle;
        return true;
    }
    bool ChoosePercent(int mode, int& value) override
    {
        CDlgPercent dialog(mode, wxTheApp->GetTopWindow());
        // Negative values become 0 before the cast, because -5 as unsigned would be a huge
        // percentage.
        dialog.m_nValue = value > 0 ? static_cast<unsigned>(value) : 0;
        if (dialog.ShowModal() != wxID_OK)
            return false;
        value = static_cast<int>(dialog.m_nValue);
        return true;
    }
    bool ChooseFieldCode(int& code) override
    {
        // A separate WORD is needed, as the caller's int cannot bind to the dialog's parameter.
        WORD chosen = 0;
        if (!RunFieldCodeDialog(wxTheApp->GetTopWindow(), chosen))
            return false;
        code = chosen;
        return true;
    }
};

} // namespace

IEditDialogs& WxEditDialogs()
{
    static WxDialogs dialogs;
    return dialogs;
}
