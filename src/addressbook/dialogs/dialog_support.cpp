/*
 * Carries texts between Windows-1252 and wxString by way of UTF-8, and turns numeric resource ids
 * into the decimal names under which layouts and menus are looked up.
 */
#include "addressbook/dialogs/dialog_support.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "resources/command_ids.h"

#include <memory>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

wxString Wx1252(const std::string& text) { return wxString::FromUTF8(Cp1252ToUtf8(text)); }
std::string From1252(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }
wxString ResText(UINT id) { return Wx1252(LoadResString(id)); }

bool LoadDialogLayout(wxDialog& dialog, wxWindow* parent, unsigned id)
{
    return wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%u", id));
}

bool LoadPanelLayout(wxPanel& panel, wxWindow* parent, unsigned id)
{
    return wxXmlResource::Get()->LoadPanel(&panel, parent, wxString::Format("%u", id));
}

void PopupResourceMenu(wxWindow* window, unsigned menuId)
{
    // PopupMenu does not take ownership, so the menu is freed here once the popup has closed. An
    // id with no menu shows nothing.
    std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(wxString::Format("%u", menuId)));
    if (menu)
        window->PopupMenu(menu.get());
}

int CommandWindowId(int command) { return WxCommand(command); }
