#include "addressbook/dialogs/contact_desktop.h"

#include "addressbook/contact_mail.h"
#include "app/core/external_open.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/settings/settings_store.h"
#include "resources/addressbook_dialog_ids.h"

#include <vector>
#include <wx/utils.h>

namespace {

bool Start(const std::vector<std::string>& command)
{
    std::vector<const char*> argv;
    for (const std::string& a : command)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}

std::string Formatted(UINT id, const std::string& value)
{
    std::string text = LoadResString(id);
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace

BOOL ComposeMailTo(const std::string& /*name*/, const std::string& address, const std::string& subject)
{
    const std::string uri = MailToUri(address, subject);
    if (uri.empty())
        return FALSE;
    const std::string program = Settings().GetProfileString(kMailCommandSection, kMailCommandKey, "");
    if (!Start(MailCommand(program, uri))) {
        AfxMessageBox(Formatted(IDS_CANNOT_START_MAIL, address), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

bool OpenContactWebSite(const std::string& site)
{
    const std::string address = ContactWebAddress(site);
    if (address.empty() || !IsWebAddress(address)) {
        if (!site.empty())
            AfxMessageBox(Formatted(IDS_UNSAFE_WEB_ADDRESS, site), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return Start(DesktopOpenCommand(address));
}
