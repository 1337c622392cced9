#include "addressbook/dialogs/columns_dialog.h"

#include "addressbook/contact_fields.h"
#include "addressbook/dialogs/dialog_support.h"
#include "platform/core/ui_services.h"
#include "resources/addressbook_dialog_ids.h"

#include <wx/listbox.h>
#include <wx/spinbutt.h>

namespace {
enum : int { IDC_CHOSEN = 270, IDC_AVAILABLE = 265, IDC_ADD = 249, IDC_REMOVE = 250, IDC_MOVE = 276 };
}

CDlgColumns::CDlgColumns(wxWindow* parent, const std::vector<int>& available, const CContactColumns& layout)
    : m_aAvailable(available), m_layout(layout)
{
    LoadDialogLayout(*this, parent, IDD_COLUMNS);
    m_chosen = Control<wxListBox>(this, IDC_CHOSEN);
    m_available = Control<wxListBox>(this, IDC_AVAILABLE);
    if (m_available) {
        for (const int id : m_aAvailable)
            if (id != 0)
                m_available->Append(ResText(static_cast<UINT>(id)));
        if (m_available->GetCount() > 0)
            m_available->SetSelection(0);
    }
    FillChosen(-1);
    if (auto* spin = Control<wxSpinButton>(this, IDC_MOVE)) {
        spin->SetRange(-1, 1);
        spin->SetValue(0);
        // Each arrow moves the selected column once; the spin's own position stays at 0.
        spin->Bind(wxEVT_SPIN_UP, [this, spin](wxSpinEvent&) { OnMove(1); spin->SetValue(0); });
        spin->Bind(wxEVT_SPIN_DOWN, [this, spin](wxSpinEvent&) { OnMove(-1); spin->SetValue(0); });
    }
    Bind(wxEVT_BUTTON, &CDlgColumns::OnAdd, this, IDC_ADD);
    Bind(wxEVT_BUTTON, &CDlgColumns::OnRemove, this, IDC_REMOVE);
}

void CDlgColumns::FillChosen(int select)
{
    if (!m_chosen)
        return;
    m_chosen->Clear();
    for (const int id : m_layout.Ids())
        m_chosen->Append(ResText(static_cast<UINT>(id)));
    if (select >= 0 && select < static_cast<int>(m_chosen->GetCount()))
        m_chosen->SetSelection(select);
}

void CDlgColumns::OnAdd(wxCommandEvent&)
{
    if (!m_available)
        return;
    const int line = m_available->GetSelection();
    if (line < 0 || line >= static_cast<int>(m_aAvailable.size()))
        return;
    if (m_layout.Add(m_aAvailable[static_cast<size_t>(line)]))
        FillChosen(m_layout.Count() - 1);
}

void CDlgColumns::OnRemove(wxCommandEvent&)
{
    const int line = m_chosen ? m_chosen->GetSelection() : wxNOT_FOUND;
    if (line == wxNOT_FOUND)
        return;
    if (const UINT refused = m_layout.Remove(line)) {
        AfxMessageBox(refused, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    FillChosen(std::min(line, m_layout.Count() - 1));
}

void CDlgColumns::OnMove(int delta)
{
    const int line = m_chosen ? m_chosen->GetSelection() : wxNOT_FOUND;
    if (line == wxNOT_FOUND)
        return;
    FillChosen(m_layout.Move(line, delta));
}

bool ChooseContactColumns(wxWindow* parent, CContactColumns& layout)
{
    std::vector<int> available;
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        available.push_back(id);
    CDlgColumns dialog(parent, available, layout);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    layout = dialog.m_layout;
    return true;
}
