/*
 * Lets the user give a sheet's size by picking a standard entry or typing width and height, and
 * keeps the two in step through m_page. A pick goes into the page and back out to the length
 * fields; typing goes into the page, which then names the list entry. Neither direction sets off
 * the other, since the fields are filled and the entry is selected without sending events.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "document/paper/standard_sizes.h"
#include "resources/paper_ids.h"

#include <wx/choice.h>

CDlgPaperFormat::CDlgPaperFormat(wxWindow* parent, PaperFreeFormatPage& page)
    : CPaperPageDialog(parent, IDD_PAPER_FORMAT), m_page(page)
{
    if (!IsLoaded())
        return;
    Dialog().Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSizeChosen(); }, IDC_PAPER_SIZE_LIST);
    for (int id : {IDC_PAPER_WIDTH, IDC_PAPER_HEIGHT})
        Dialog().Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnLengthTyped(); }, id);
}

void CDlgPaperFormat::Load()
{
    if (auto* sizes = Control<wxChoice>(IDC_PAPER_SIZE_LIST)) {
        sizes->Clear();
        for (const StandardPaperSize& size : g_standardPaperSizes)
            sizes->Append(PaperString(size.nameId));
        // This entry comes last, after the standard sizes. List positions go to and from the page
        // as plain indexes, so the order here must match what SizeEntry and ChooseSizeEntry count.
        sizes->Append(PaperString(IDS_PAPER_OTHER_SIZE));
        sizes->SetSelection(m_page.SizeEntry());
    }
    SetLength(IDC_PAPER_WIDTH, m_page.width);
    SetLength(IDC_PAPER_HEIGHT, m_page.height);
    SetNumber(IDC_PAPER_ZONE_COUNT, m_page.zones);
    SetChecked(IDC_PAPER_RV, m_page.rv);
    SetChecked(IDC_PAPER_IS_LANDSCAPE, m_page.landscape);
    SetUnitLabel();
}

void CDlgPaperFormat::Read(PaperPageProblem& problem)
{
    ReadLength(IDC_PAPER_WIDTH, m_page.width, problem);
    ReadLength(IDC_PAPER_HEIGHT, m_page.height, problem);
    ReadNumber(IDC_PAPER_ZONE_COUNT, m_page.zones, problem);
    m_page.rv = IsChecked(IDC_PAPER_RV);
    m_page.landscape = IsChecked(IDC_PAPER_IS_LANDSCAPE);
}

void CDlgPaperFormat::OnSizeChosen()
{
    auto* sizes = Control<wxChoice>(IDC_PAPER_SIZE_LIST);
    if (!sizes)
        return;
    m_page.ChooseSizeEntry(sizes->GetSelection());
    SetLength(IDC_PAPER_WIDTH, m_page.width);
    SetLength(IDC_PAPER_HEIGHT, m_page.height);
}

void CDlgPaperFormat::OnLengthTyped()
{
    // A length that cannot be read yet keeps its last readable value in the page, so the entry is
    // chosen from that.
    ReadQuietly();
    if (auto* sizes = Control<wxChoice>(IDC_PAPER_SIZE_LIST))
        sizes->SetSelection(m_page.SizeEntry());
}
