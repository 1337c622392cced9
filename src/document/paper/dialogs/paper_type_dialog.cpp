/*
 * Offers ten paper types as radio buttons and writes the chosen one through the caller's reference
 * on OK.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "resources/paper_ids.h"

namespace {
constexpr int kTypeCount = 10;
}

CDlgPaperType::CDlgPaperType(wxWindow* parent, int& type) : CPaperPageDialog(parent, IDD_PAPER_TYPE), m_type(type) {}

void CDlgPaperType::Load()
{
    // A type outside 0 to 9 is shown as 9, so confirming without a change stores 9.
    const int type = m_type >= 0 && m_type < kTypeCount ? m_type : 9;
    SetChecked(IDC_PAPER_TYPE_FIRST + type, true);
}

void CDlgPaperType::Read(PaperPageProblem&)
{
    for (int type = 0; type < kTypeCount; ++type)
        if (IsChecked(IDC_PAPER_TYPE_FIRST + type))
            m_type = type;
}
