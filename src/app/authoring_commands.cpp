/*
 * Connects the menu commands for building the content databases to their import operations and
 * asks for the settings of a database build. A table pairs each command id with a function, and
 * BindAuthoringCommands binds the whole table to a view.
 */
#include "app/authoring_commands.h"

#include "app/command_ids.h"
#include "app/main_app.h"
#include "app/main_frame.h"
#include "app/wx_text.h"
#include "library/picture_database.h"
#include "library/text_database.h"
#include "resources/file_ids.h"
#include "view/draw_view.h"

#include <wx/numdlg.h>
#include <wx/textdlg.h>

namespace {

// The folder code of the content databases.
constexpr LONG kContentFolderCode = 25665;

// The function is a plain pointer, so the lambdas in the table cannot capture anything.
struct AuthoringCommand {
    int id;
    void (*run)();
};

const AuthoringCommand kAuthoringCommands[] = {
    {33038, [] { CTextDatabase(kContentFolderCode).ImportVariantCsv(); }},
    {32902, [] { CTextDatabase(kContentFolderCode).ImportCsv(); }},
    {32950, [] { CQuoteDatabase(kContentFolderCode).ImportCsv(); }},
    {32891, [] { CPictureIndexDatabase(PICTURE_DB_PICTURES, kContentFolderCode).ImportFolder(); }},
    {32911, [] { CPictureIndexDatabase(PICTURE_DB_CLIPART, kContentFolderCode).ImportFolder(); }},
};

} // namespace

void BindAuthoringCommands(CDrawView* view)
{
    // The handler copies the function pointer and does not refer to the loop's variable.
    for (const AuthoringCommand& command : kAuthoringCommands)
        view->Bind(wxEVT_MENU, [run = command.run](wxCommandEvent&) { run(); }, WxCommand(command.id));
}

// Both arguments supply the dialogs' first values and are written only once both answers are
// accepted; after false they are unchanged.
bool CMainApp::AskBuildDatabase(std::string& extension, int& number)
{
    wxTextEntryDialog kind(m_mainFrame, ResString(IDS_AUTHOR_EXTENSION), ResString(IDS_AUTHOR_TITLE),
                           wxString::FromUTF8(extension));
    if (kind.ShowModal() != wxID_OK)
        return false;
    wxString chosen = kind.GetValue().Trim().Trim(false);
    // "*.abc" and ".abc" both become "abc". Only one prefix is removed, and a separator or
    // wildcard still left is refused, as is an empty rest.
    if (chosen.StartsWith("*."))
        chosen = chosen.Mid(2);
    else if (chosen.StartsWith("."))
        chosen = chosen.Mid(1);
    if (chosen.empty() || chosen.find_first_of("/\\*?") != wxString::npos)
        return false;
    const long n = wxGetNumberFromUser(ResString(IDS_AUTHOR_NUMBER), wxEmptyString, ResString(IDS_AUTHOR_TITLE),
                                       number, 1, 99, m_mainFrame);
    // Cancelling gives -1, which this test catches along with the range.
    if (n < 1)
        return false;
    extension = chosen.utf8_string();
    number = static_cast<int>(n);
    return true;
}
