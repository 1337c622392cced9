/*
 * Edits the hole, diameter, number and positions of the discs on a page, with a preview beside the
 * fields. Load writes m_page into the controls and Read takes the values back. The typing and
 * count handlers call ReadQuietly before they refresh the preview, which asks m_page for its paper
 * through a callback.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "resources/paper_ids.h"

namespace {
// The position in this table is the page's countIndex, both in Load and in Read, so the order of
// the buttons matters.
constexpr int kCountChoices[] = {IDC_PAPER_CHOICE1, IDC_PAPER_CHOICE2, IDC_PAPER_CHOICE3};
constexpr int kPositions[kMaxPaperDiscs][2] = {
    {IDC_PAPER_DISC1_X, IDC_PAPER_DISC1_Y}, {IDC_PAPER_DISC2_X, IDC_PAPER_DISC2_Y}, {IDC_PAPER_DISC3_X, IDC_PAPER_DISC3_Y}};
} // namespace

CDlgPaperElements::CDlgPaperElements(wxWindow* parent, PaperDiscPage& page)
    : CPaperPageDialog(parent, IDD_PAPER_ELEMENTS), m_page(page)
{
    if (!IsLoaded())
        return;
    // Must exist before the handlers below run, because they use m_preview without a null check.
    m_preview = std::make_unique<CPaperPreview>(Dialog().FindWindow(IDC_PAPER_PREVIEW),
                                                [this] { return m_page.PreviewPaper(); }, -1);
    auto typed = [this](wxCommandEvent&) {
        ReadQuietly();
        m_preview->Refresh();
    };
    for (int id : {IDC_PAPER_DISC_HOLE, IDC_PAPER_DISC_DIAMETER})
        Dialog().Bind(wxEVT_TEXT, typed, id);
    for (const auto& xy : kPositions)
        for (int id : xy)
            Dialog().Bind(wxEVT_TEXT, typed, id);
    for (int id : kCountChoices)
        Dialog().Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableDiscs(); }, id);
}

void CDlgPaperElements::Load()
{
    SetLength(IDC_PAPER_DISC_HOLE, m_page.hole);
    SetLength(IDC_PAPER_DISC_DIAMETER, m_page.diameter);
    SetChecked(kCountChoices[m_page.countIndex], true);
    for (int j = 0; j < kMaxPaperDiscs; ++j) {
        SetLength(kPositions[j][0], m_page.x[j]);
        SetLength(kPositions[j][1], m_page.y[j]);
    }
    SetUnitLabel();
    EnableDiscs();
}

void CDlgPaperElements::Read(PaperPageProblem& problem)
{
    ReadLength(IDC_PAPER_DISC_HOLE, m_page.hole, problem);
    ReadLength(IDC_PAPER_DISC_DIAMETER, m_page.diameter, problem);
    // The count is stored before the positions are read, so that DiscEnabled below is asked of the
    // page with the new choice. If no button is checked, the old count stays.
    for (int j = 0; j < kMaxPaperDiscs; ++j)
        if (IsChecked(kCountChoices[j]))
            m_page.countIndex = j;
    for (int j = 0; j < kMaxPaperDiscs; ++j) {
        if (!m_page.DiscEnabled(j))
            continue; // a disc not in use keeps what it held, whatever its fields show
        ReadLength(kPositions[j][0], m_page.x[j], problem);
        ReadLength(kPositions[j][1], m_page.y[j], problem);
    }
}

void CDlgPaperElements::EnableDiscs()
{
    ReadQuietly();
    // Starts at 1, so the first disc's fields are never switched here.
    for (int j = 1; j < kMaxPaperDiscs; ++j)
        for (int id : kPositions[j])
            Enable(id, m_page.DiscEnabled(j));
    m_preview->Refresh();
}
