/*
 * Edits a page's guide marks through m_list, while the list box only displays its lines. Load
 * fills m_list from the page, the buttons change it, and Read hands it back with Confirm. The box
 * is rebuilt after each accepted change, so that a row number in it can be passed to m_list as an
 * index.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "app/core/app_settings.h"
#include "platform/core/ui_services.h"
#include "resources/paper_ids.h"

#include <wx/listbox.h>
#include <wx/utils.h>

CDlgGuideMarkList::CDlgGuideMarkList(wxWindow* parent, PaperZonePage& page)
    : CPaperPageDialog(parent, IDD_GUIDE_MARK_LIST), m_page(page), m_list(g_bInch != 0)
{
    if (!IsLoaded())
        return;
    Dialog().Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_MARK_ADD);
    Dialog().Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, IDC_MARK_REMOVE);
    Dialog().Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(); }, IDC_MARK_LIST);
}

void CDlgGuideMarkList::Load()
{
    m_list.Load(m_page);
    ShowLines();
    SetChecked(IDC_PAPER_CHOICE1, true);
}

void CDlgGuideMarkList::Read(PaperPageProblem&)
{
    // OK: the marks are the lines, read back in list order.
    m_list.Confirm(m_page);
}

void CDlgGuideMarkList::ShowLines()
{
    auto* list = Control<wxListBox>(IDC_MARK_LIST);
    if (!list)
        return;
    list->Clear();
    for (const std::string& line : m_list.Lines())
        list->Append(PaperText(line));
}

void CDlgGuideMarkList::OnAdd()
{
    PaperPageProblem problem;
    int x = 0, y = 0;
    ReadLength(IDC_PAPER_ORIGIN_X, x, problem);
    ReadLength(IDC_PAPER_ORIGIN_Y, y, problem);
    // A field that could not be read is reported first, and Add is then not called. Zero from Add
    // means the mark was accepted; any other value is the message to show.
    const UINT refused = problem ? problem.message : m_list.Add(IsChecked(IDC_PAPER_CHOICE2) ? 1 : 0, x, y);
    if (refused) {
        AfxMessageBox(refused, MB_OK | MB_ICONERROR);
        return;
    }
    ShowLines();
}

void CDlgGuideMarkList::OnRemove()
{
    auto* list = Control<wxListBox>(IDC_MARK_LIST);
    // wxListBox gives -1 when no row is selected, and Remove receives that as it is. If Remove
    // declines, the beep is the only effect.
    if (!list || !m_list.Remove(list->GetSelection())) {
        wxBell();
        return;
    }
    ShowLines();
}

void CDlgGuideMarkList::OnSelect()
{
    auto* list = Control<wxListBox>(IDC_MARK_LIST);
    int direction = 0, x = 0, y = 0;
    if (!list || !m_list.Select(list->GetSelection(), direction, x, y)) {
        wxBell();
        return;
    }
    // Mirrors the mapping in OnAdd, where the second choice means 1, so a selected mark can be
    // added again with the same direction.
    SetChecked(direction == 0 ? IDC_PAPER_CHOICE1 : IDC_PAPER_CHOICE2, true);
    SetLength(IDC_PAPER_ORIGIN_X, x);
    SetLength(IDC_PAPER_ORIGIN_Y, y);
}
