/*
 * Edits how a zone is divided into columns and rows, with sizes, gaps, origin, margins and fold,
 * and shows the result live. Typing or choosing a fold reads all controls into m_page silently and
 * repaints the preview, which asks the same page for its paper. The margins box also goes through
 * ApplyMarginsRule, which switches the origin fields. Guide marks are edited in a dialog of their
 * own over the same page.
 */
#include "document/paper/dialogs/paper_wizard_dialogs.h"

#include "resources/paper_ids.h"

#include <wx/textctrl.h>

namespace {
// These values serve both as radio button ids and as the page's foldChoice, so no translation is
// needed between them.
constexpr int kFoldChoices[] = {PAPER_FOLD_HEIGHT, PAPER_FOLD_WIDTH, PAPER_FOLD_NONE};
constexpr int kZoneFields[] = {IDC_PAPER_COLUMNS, IDC_PAPER_ROWS,  IDC_PAPER_WIDTH,    IDC_PAPER_HEIGHT,
                               IDC_PAPER_GAP_X,   IDC_PAPER_GAP_Y, IDC_PAPER_ORIGIN_X, IDC_PAPER_ORIGIN_Y};
} // namespace

CDlgPaperZone::CDlgPaperZone(wxWindow* parent, PaperZonePage& page)
    : CPaperPageDialog(parent, IDD_PAPER_ZONE), m_page(page)
{
    if (!IsLoaded())
        return;
    // The callback is run at paint time, so it sees the page as last read. Zone 0 is drawn here,
    // not all zones.
    m_preview = std::make_unique<CPaperPreview>(Dialog().FindWindow(IDC_PAPER_PREVIEW),
                                                [this] { return m_page.PreviewPaper(); }, 0);
    for (int id : kZoneFields)
        Dialog().Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ReadQuietly(); m_preview->Refresh(); }, id);
    for (int id : kFoldChoices)
        Dialog().Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ReadQuietly(); m_preview->Refresh(); }, id);
    Dialog().Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyMarginsRule(); }, IDC_PAPER_MARGINS);
    Dialog().Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGuideMarks(); }, IDC_PAPER_GUIDE_MARKS);
}

void CDlgPaperZone::Load()
{
    SetNumber(IDC_PAPER_COLUMNS, m_page.columns);
    SetNumber(IDC_PAPER_ROWS, m_page.rows);
    SetLength(IDC_PAPER_WIDTH, m_page.elementWidth);
    SetLength(IDC_PAPER_HEIGHT, m_page.elementHeight);
    SetLength(IDC_PAPER_GAP_X, m_page.gapX);
    SetLength(IDC_PAPER_GAP_Y, m_page.gapY);
    SetLength(IDC_PAPER_ORIGIN_X, m_page.originX);
    SetLength(IDC_PAPER_ORIGIN_Y, m_page.originY);
    SetChecked(IDC_PAPER_MARGINS, m_page.margins);
    // Exactly the button whose id equals foldChoice gets checked; a foldChoice outside the three
    // leaves them all unchecked.
    for (int id : kFoldChoices)
        SetChecked(id, id == m_page.foldChoice);
    if (m_page.HidesNoFold())
        Show(PAPER_FOLD_NONE, false);
    if (m_page.HidesFoldChoices())
        for (int id : {IDC_PAPER_FOLD_LABEL1, IDC_PAPER_FOLD_LABEL2, int(PAPER_FOLD_HEIGHT), int(PAPER_FOLD_WIDTH), int(PAPER_FOLD_NONE)})
            Show(id, false);
    Enable(IDC_PAPER_BACK, m_page.backAllowed);
    SetUnitLabel();
    // This must stay last: it reads the controls back into the page, and a field not yet filled
    // would overwrite its value or be taken from an empty control.
    ApplyMarginsRule();
}

void CDlgPaperZone::Read(PaperPageProblem& problem)
{
    ReadNumber(IDC_PAPER_COLUMNS, m_page.columns, problem);
    ReadNumber(IDC_PAPER_ROWS, m_page.rows, problem);
    ReadLength(IDC_PAPER_WIDTH, m_page.elementWidth, problem);
    ReadLength(IDC_PAPER_HEIGHT, m_page.elementHeight, problem);
    ReadLength(IDC_PAPER_GAP_X, m_page.gapX, problem);
    ReadLength(IDC_PAPER_GAP_Y, m_page.gapY, problem);
    ReadLength(IDC_PAPER_ORIGIN_X, m_page.originX, problem);
    ReadLength(IDC_PAPER_ORIGIN_Y, m_page.originY, problem);
    m_page.margins = IsChecked(IDC_PAPER_MARGINS);
    // A hidden button may still be checked, so it is passed over and foldChoice keeps its value.
    // IsChecked is true only for a control that exists, so FindWindow cannot give null here.
    for (int id : kFoldChoices)
        if (IsChecked(id) && Dialog().FindWindow(id)->IsShown())
            m_page.foldChoice = id;
}

void CDlgPaperZone::ApplyMarginsRule()
{
    // The page must hold the box's new state before the fields are switched by it. Disabled origin
    // fields keep their text and are still read.
    ReadQuietly();
    for (int id : {IDC_PAPER_ORIGIN_X, IDC_PAPER_ORIGIN_Y, IDC_PAPER_ORIGIN_X_LABEL, IDC_PAPER_ORIGIN_Y_LABEL})
        Enable(id, m_page.margins);
    if (m_page.margins)
        if (wxWindow* origin = Dialog().FindWindow(IDC_PAPER_ORIGIN_X))
            origin->SetFocus();
    m_preview->Refresh();
}

void CDlgPaperZone::OnGuideMarks()
{
    // The list edits the page's copy of the marks; they reach the format when the page ends
    // with OK.
    CDlgGuideMarkList marks(&Dialog(), m_page);
    // The result is not needed, as the preview is repainted after OK and Cancel alike.
    marks.Run();
    m_preview->Refresh();
}
