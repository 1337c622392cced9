/*
 * Runs two modal pickers, one for ready-made texts and one for quotations, each fed by its own
 * content database. The setup opens the database, attaches the category tree, puts drawn lists in
 * place of placeholder controls, binds the events and loads the first category. Selecting a leaf
 * category reads its records into vectors and gives the list a row count; the draw callbacks then
 * look the rows up in those vectors by index, so vectors and row counts have to change together.
 * Selection handlers copy the chosen row into public members, which outlive the lists and are what
 * the caller reads after OK.
 */
#include "library/dialogs/text_chooser_dialog.h"

#include "library/content_password.h"
#include "library/dialogs/chooser_list.h"
#include "platform/core/ui_services.h"
#include "resources/library_window_ids.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace {

// The two radio ids are each the first of four consecutive ones: 132 to 135 for the text, 136 to
// 139 for the title. The code adds 0 to 3 to them and binds the whole run as one range, so the two
// groups must stay adjacent.
enum : int {
    IDC_TITLES = 338, IDC_TEXTS = 231, IDC_TREE = 321, IDC_TEXT_RADIO = 132, IDC_TITLE_RADIO = 136,
    IDC_DISPLAY_ENGLISH = 159, IDC_INSERT_ENGLISH = 160, IDC_TABS = 173, IDC_SEARCH_EDIT = 258,
    IDC_SEARCH_LABEL = 254, IDC_SEARCH = 249,
};

// One line of text plus 6 pixels: a character height of 16 gives 22. The lists of longer texts use
// five times this, here 110.
int DefaultRowHeight(wxWindow* window) { return window->GetCharHeight() + 6; }

// The tree's root expanded and its first child selected; the selection handler is called by
// the caller, as selecting in code raises no change event on every toolkit.
void SelectFirstCategory(CWxCategoryTree& tree)
{
    wxTreeCtrl* control = tree.Tree();
    // TVI_ROOT stands for "no such item" here, so an empty tree is left alone.
    const HTREEITEM root = tree.Root();
    if (!control || root == TVI_ROOT)
        return;
    control->Expand(tree.IdOf(root));
    const HTREEITEM first = tree.GetChildItem(root);
    // A root without children is selected itself.
    control->SelectItem(tree.IdOf(first != TVI_ROOT ? first : root));
}

// The selected category, when it is a leaf: its id; -1 otherwise.
LONG SelectedLeaf(const CWxCategoryTree& tree)
{
    if (!tree.Tree())
        return -1;
    const HTREEITEM item = tree.HandleOf(tree.Tree()->GetSelection());
    // A branch gives -1, which the category handlers take as "keep the rows already shown".
    if (item == TVI_ROOT || tree.HasChildren(item))
        return -1;
    return static_cast<LONG>(tree.GetItemData(item));
}

// Returns the typed list that the callback creates, or null when no list was made, which both
// dialogs treat as a failed setup. The callback has to return a plain wxWindow pointer, so the
// typed one is carried out through the captured variable.
template <class Make>
CChooserList* MakeList(wxWindow* dialog, int id, int rowHeight, Make&& draw)
{
    CChooserList* list = nullptr;
    ReplacePlaceholder(dialog, id, [&](wxWindow* parent, int placeholderId, const wxRect& rect) {
        list = new CChooserList(parent, placeholderId, rect, rowHeight, draw);
        return static_cast<wxWindow*>(list);
    });
    return list;
}

} // namespace

// ---- the text chooser ----------------------------------------------------------------------------

CDlgTextChooser::CDlgTextChooser(wxWindow* parent) : m_db(0)
{
    // Only the layout is loaded here. The database is opened in Initialise, whose failure
    // ShowModal can turn into a cancel.
    LoadLibraryDialog(*this, parent, IDD_TEXT_CHOOSER);
}

CDlgTextChooser::~CDlgTextChooser()
{
    // The list windows still exist at this point, as wxWidgets destroys child windows in the base
    // class destructor, after this body.
    ClearLists();
    m_db.Close();
}

int CDlgTextChooser::ShowModal()
{
    // A caller may have run Initialise beforehand; the flag keeps the handlers from being bound a
    // second time.
    if (!m_bInitialised && !Initialise())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

// The order matters: the lists must exist before the first category is loaded, because
// OnCategoryChanged uses both without a null check, and the checks are set from the members before
// the tree is filled in the language they name.
bool CDlgTextChooser::Initialise()
{
    m_bInitialised = true;
    if (!m_db.Open(ContentDbPassword().c_str(), TRUE))
        return false;
    m_tree.Attach(LibControl<wxTreeCtrl>(this, IDC_TREE));
    // The callback captures the dialog, which is the list's parent and so outlives it.
    m_pTitles = MakeList(this, IDC_TITLES, DefaultRowHeight(this),
                         [this](wxDC& dc, const wxRect& r, size_t row, bool sel) { DrawTitle(dc, r, row, sel); });
    m_pTexts = MakeList(this, IDC_TEXTS, 5 * DefaultRowHeight(this),
                        [this](wxDC& dc, const wxRect& r, size_t row, bool sel) { DrawText(dc, r, row, sel); });
    if (!m_pTitles || !m_pTexts)
        return false;
    if (auto* check = LibControl<wxCheckBox>(this, IDC_DISPLAY_ENGLISH))
        check->SetValue(m_bDisplayEnglish);
    if (auto* check = LibControl<wxCheckBox>(this, IDC_INSERT_ENGLISH))
        check->SetValue(m_bInsertEnglish);

    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnCategoryChanged(); }, IDC_TREE);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnTextSelChange(); }, IDC_TEXTS);
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); }, IDC_TEXTS);
    // The range runs from 132 to 139, so one handler serves the text and the title radios.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnWordingRadio(); }, IDC_TEXT_RADIO, IDC_TITLE_RADIO + 3);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDisplayLanguage(); }, IDC_DISPLAY_ENGLISH);
    // Neither button handler skips its event, so wxDialog's own handling of OK and Cancel does not
    // run after it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClearLists(); EndModal(wxID_CANCEL); }, wxID_CANCEL);

    FillTree();
    // If selecting the first category did raise an event, the category is already current and this
    // call only brings the controls up to date.
    OnCategoryChanged();
    return true;
}

void CDlgTextChooser::FillTree()
{
    m_db.FillCategoryTree(m_tree, m_bDisplayEnglish);
    SelectFirstCategory(m_tree);
}

// Empties the data and the row counts together, so that no row is left without an entry behind it.
// The lists may still be null when the destructor calls this. m_nCurrentCategory is not touched: a
// caller that wants the same category read again has to reset it.
void CDlgTextChooser::ClearLists()
{
    m_texts.clear();
    m_titles.clear();
    if (m_pTexts)
        m_pTexts->SetRows(0);
    if (m_pTitles)
        m_pTitles->SetRows(0);
}

// Reloads only for a leaf other than the current one; a branch or the same leaf leaves the rows as
// they are.
void CDlgTextChooser::OnCategoryChanged()
{
    const LONG category = SelectedLeaf(m_tree);
    if (category >= 0 && category != m_nCurrentCategory) {
        m_nCurrentCategory = category;
        ClearLists();
        // The second query runs only when the first one fails, and the same loop reads the result
        // of either.
        if (m_db.QueryCategory(category) || m_db.QueryThirdCategory(category)) {
            std::string text, title;
            LONG index = 0, hasVariant = 0;
            while (m_db.FetchText(text, title, index, m_bDisplayEnglish, hasVariant)) {
                // One record adds one entry to each vector, so a row index means the same record
                // in both lists.
                m_texts.push_back(MakeChooserEntry(index, text));
                m_titles.push_back(MakeChooserEntry(index, title));
                // Overwritten by each record: after the loop it holds the value of the last one,
                // and OnTextSelChange applies it to the whole category.
                m_nHasVariant = hasVariant;
            }
        }
        // The counts are set once the vectors are full, as drawing a row looks it up there.
        m_pTexts->SetRows(m_texts.size());
        m_pTitles->SetRows(m_titles.size());
    }
    // Run even when nothing was reloaded, so that the OK button and the radios match the list.
    OnTextSelChange();
}

// Sets the four radios from id first onwards. With enabled {true, false, true, false} and wording
// 2, the first and third can be used and only the third is on; a wording of -1 turns all four off.
void CDlgTextChooser::SetWordingRadios(int first, const std::array<bool, 4>& enabled, int wording)
{
    for (int i = 0; i < 4; ++i)
        if (auto* radio = LibControl<wxRadioButton>(this, first + i)) {
            radio->Enable(enabled[i]);
            radio->SetValue(enabled[i] && wording == i);
        }
}

void CDlgTextChooser::OnTextSelChange()
{
    const int selected = m_pTexts ? m_pTexts->GetSelection() : wxNOT_FOUND;
    EnableLibControl(this, wxID_OK, selected != wxNOT_FOUND);
    // The title list follows the text list row for row, unless the variant value is set.
    if (!m_nHasVariant && m_pTitles && selected != wxNOT_FOUND && static_cast<size_t>(selected) < m_titles.size())
        m_pTitles->SetSelection(selected);
    if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_texts.size()) {
        SetWordingRadios(IDC_TEXT_RADIO, {false, false, false, false}, -1);
        SetWordingRadios(IDC_TITLE_RADIO, {false, false, false, false}, -1);
        // No row means no wording and no title; m_nTextNumber keeps its last value.
        m_nTextWording = m_nTitleWording = -1;
        m_nTitleNumber = 0;
        return;
    }
    const ChooserEntry& text = m_texts[static_cast<size_t>(selected)];
    m_nTextNumber = text.number;
    std::array<bool, 4> enabled{};
    // The wording used so far goes in and the one returned replaces it, so the choice is carried
    // from row to row through ChooseWording.
    m_nTextWording = ChooseWording(text.flags, m_nTextWording, enabled);
    // The radios are set before the title's turn, because the same array is used again for it.
    SetWordingRadios(IDC_TEXT_RADIO, enabled, m_nTextWording);

    const bool hasTitle = static_cast<size_t>(selected) < m_titles.size();
    // Zero flags stand in for a missing title, along with the number 0, which HasTitle reads as
    // "no title".
    const std::array<BYTE, 4> none{0, 0, 0, 0};
    m_nTitleNumber = hasTitle ? m_titles[static_cast<size_t>(selected)].number : 0;
    m_nTitleWording = ChooseWording(hasTitle ? m_titles[static_cast<size_t>(selected)].flags : none, m_nTitleWording, enabled);
    SetWordingRadios(IDC_TITLE_RADIO, enabled, m_nTitleWording);
}

// Reads the state of both groups instead of the event, as either group may have sent it. With
// radio 137 on, the title wording becomes 1; a group with no radio on keeps its wording.
void CDlgTextChooser::OnWordingRadio()
{
    for (int i = 0; i < 4; ++i) {
        if (auto* radio = LibControl<wxRadioButton>(this, IDC_TEXT_RADIO + i); radio && radio->GetValue())
            m_nTextWording = i;
        if (auto* radio = LibControl<wxRadioButton>(this, IDC_TITLE_RADIO + i); radio && radio->GetValue())
            m_nTitleWording = i;
    }
    // ShownText uses the wording for every row, so the whole list has to be drawn again.
    if (m_pTexts)
        m_pTexts->Refresh();
    OnTextSelChange();
}

void CDlgTextChooser::OnDisplayLanguage()
{
    if (auto* check = LibControl<wxCheckBox>(this, IDC_DISPLAY_ENGLISH))
        m_bDisplayEnglish = check->GetValue();
    // Without this reset, choosing the same category again would count as no change and would not
    // be read in the new language.
    m_nCurrentCategory = -1;
    ClearLists();
    // Refilled directly and not through FillTree, so no first category is picked and the lists
    // stay empty until a leaf is selected.
    m_db.FillCategoryTree(m_tree, m_bDisplayEnglish);
    OnTextSelChange();
}

// Serves the OK button and a double click in the text list; without a selection the dialog stays
// open.
void CDlgTextChooser::OnOK()
{
    if (!m_pTexts || m_pTexts->GetSelection() == wxNOT_FOUND)
        return;
    if (auto* check = LibControl<wxCheckBox>(this, IDC_INSERT_ENGLISH))
        m_bInsertEnglish = check->GetValue();
    if (auto* check = LibControl<wxCheckBox>(this, IDC_DISPLAY_ENGLISH))
        m_bDisplayEnglish = check->GetValue();
    // Must come before ClearLists, since the answer depends on the title entries and the list
    // selection. The numbers and wordings are members of their own and survive the clearing.
    m_bHasTitleAtOk = HasTitle();
    ClearLists();
    EndModal(wxID_OK);
}

// Worked out from the selected row while the dialog is open, and taken from the stored answer
// after OK. A title needs both a number other than 0 and some text.
bool CDlgTextChooser::HasTitle() const
{
    if (m_bHasTitleAtOk)
        return true;
    const int selected = m_pTexts ? m_pTexts->GetSelection() : wxNOT_FOUND;
    return m_nTitleNumber != 0 && selected != wxNOT_FOUND && static_cast<size_t>(selected) < m_titles.size()
           && !m_titles[static_cast<size_t>(selected)].text.empty();
}

// Builds a row with the wordings currently chosen for the selection, not with wordings of its own.
// A title "A" and a text "B" give "A", a carriage return and "B"; an empty title adds no blank
// line, and a row past the end gives an empty string.
std::string CDlgTextChooser::ShownText(size_t row) const
{
    if (row >= m_texts.size())
        return {};
    std::string text = ShownWording(m_texts[row], m_nTextWording);
    if (row < m_titles.size()) {
        const std::string title = ShownWording(m_titles[row], m_nTitleWording);
        if (!title.empty())
            text = title + "\r" + text;
    }
    return text;
}

void CDlgTextChooser::DrawText(wxDC& dc, const wxRect& rect, size_t row, bool selected) const
{
    CChooserList::FillRow(dc, rect, selected);
    // Keeps 8 pixels free on the right and 3 below. A row of 300 by 110 leaves 292 by 107, which
    // holds six lines of 16 pixels (96) but not seven (112).
    const wxRect inner(rect.x, rect.y, rect.width - 8, rect.height - 3);
    // A text taller than its item loses its last lines, a carriage return at a time.
    const std::string shown = CutAtLineEndsToFit(ShownText(row), [&](const std::string& text) {
        return static_cast<int>(CChooserList::Wrap(dc, LibText(text), inner.width).size()) * dc.GetCharHeight()
               <= inner.height;
    });
    CChooserList::DrawLines(dc, CChooserList::Wrap(dc, LibText(shown), inner.width), inner);
    // Drawn last, so that the edge lies over the text.
    CChooserList::DrawBevel(dc, rect);
}

void CDlgTextChooser::DrawTitle(wxDC& dc, const wxRect& rect, size_t row, bool selected) const
{
    CChooserList::FillRow(dc, rect, selected);
    // A title is one unwrapped line, drawn in the full row.
    if (row < m_titles.size())
        CChooserList::DrawLines(dc, {LibText(ShownWording(m_titles[row], m_nTitleWording))}, rect);
}

// ---- the quotation chooser -----------------------------------------------------------------------

CDlgQuoteChooser::CDlgQuoteChooser(wxWindow* parent) : m_db(0)
{
    LoadLibraryDialog(*this, parent, IDD_QUOTE_CHOOSER);
}

CDlgQuoteChooser::~CDlgQuoteChooser() { m_db.Close(); }

int CDlgQuoteChooser::ShowModal()
{
    if (!m_bInitialised && !Initialise())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

bool CDlgQuoteChooser::Initialise()
{
    m_bInitialised = true;
    // The titles are set by position, so a notebook with any other number of pages is left as it
    // is.
    if (auto* tabs = LibControl<wxNotebook>(this, IDC_TABS); tabs && tabs->GetPageCount() == 2) {
        tabs->SetPageText(0, LibResText(IDS_QUOTE_TAB_CATEGORY));
        tabs->SetPageText(1, LibResText(IDS_QUOTE_TAB_SEARCH));
    }
    if (!m_db.Open(ContentDbPassword().c_str(), TRUE))
        return false;
    m_tree.Attach(LibControl<wxTreeCtrl>(this, IDC_TREE));
    m_pList = MakeList(this, IDC_TEXTS, 5 * DefaultRowHeight(this),
                       [this](wxDC& dc, const wxRect& r, size_t row, bool sel) { DrawQuote(dc, r, row, sel); });
    if (!m_pList)
        return false;
    if (auto* check = LibControl<wxCheckBox>(this, IDC_DISPLAY_ENGLISH))
        check->SetValue(m_bDisplayEnglish);
    if (auto* check = LibControl<wxCheckBox>(this, IDC_INSERT_ENGLISH))
        check->SetValue(m_bInsertEnglish);

    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) { OnTabChange(e.GetSelection()); }, IDC_TABS);
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { OnCategoryChanged(); }, IDC_TREE);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnQuoteSelChange(); }, IDC_TEXTS);
    // The double click queues an OK press instead of closing the dialog itself. It is handled once
    // the list is done with the click, and it takes the same path as the button, which also reads
    // the insert check.
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (m_pList->GetSelection() != wxNOT_FOUND) {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            GetEventHandler()->AddPendingEvent(ok);
        }
    }, IDC_TEXTS);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, IDC_SEARCH);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); }, IDC_SEARCH_EDIT);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDisplayLanguage(); }, IDC_DISPLAY_ENGLISH);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
        if (auto* check = LibControl<wxCheckBox>(this, IDC_INSERT_ENGLISH))
            m_bInsertEnglish = check->GetValue();
        if (m_pList->GetSelection() != wxNOT_FOUND)
            EndModal(wxID_OK);
    }, wxID_OK);

    // Puts the controls in the state of the first tab, without waiting for a page change event.
    OnTabChange(0);
    FillTree();
    OnCategoryChanged();
    return true;
}

void CDlgQuoteChooser::FillTree()
{
    m_db.FillCategoryTree(m_tree, m_bDisplayEnglish);
    SelectFirstCategory(m_tree);
}

// The tree and the search controls take turns: tab 1 shows the search, any other the tree. Layout
// then shares out the space again, as sizers leave no room for hidden windows.
void CDlgQuoteChooser::OnTabChange(int tab)
{
    const bool search = tab == 1;
    ShowLibControl(this, IDC_TREE, !search);
    for (int id : {IDC_SEARCH_EDIT, IDC_SEARCH_LABEL, IDC_SEARCH})
        ShowLibControl(this, id, search);
    Layout();
}

// Category and search results both enter here. The count is taken from the member, because the
// parameter has been moved from by then.
void CDlgQuoteChooser::SetQuotes(std::vector<Quote> quotes)
{
    m_quotes = std::move(quotes);
    m_pList->SetRows(m_quotes.size());
    OnQuoteSelChange();
}

void CDlgQuoteChooser::OnCategoryChanged()
{
    const LONG category = SelectedLeaf(m_tree);
    if (category < 0 || category == m_nCurrentCategory) {
        // The rows stay, but the OK button and the chosen quotation are still brought up to date.
        OnQuoteSelChange();
        return;
    }
    m_nCurrentCategory = category;
    // Collected apart from m_quotes, so the rows on show stay valid until SetQuotes swaps them. A
    // failed query gives an empty list.
    std::vector<Quote> quotes;
    if (m_db.QueryCategory(category)) {
        std::string text;
        LONG index = 0;
        while (m_db.FetchQuote(text, index, m_bDisplayEnglish))
            quotes.push_back({index, text});
    }
    SetQuotes(std::move(quotes));
}

void CDlgQuoteChooser::OnSearch()
{
    auto* edit = LibControl<wxTextCtrl>(this, IDC_SEARCH_EDIT);
    const std::string words = edit ? LibText(edit->GetValue()) : std::string();
    if (words.empty())
        return;
    std::vector<Quote> quotes;
    if (m_db.QueryNameContains(words)) {
        std::string text;
        LONG index = 0;
        while (m_db.FetchQuote(text, index, m_bDisplayEnglish))
            quotes.push_back({index, text});
    }
    // A search without a result keeps the rows and the current category as they were.
    if (quotes.empty()) {
        AfxMessageBox(IDS_NO_QUOTATION_FOUND, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The rows now come from a search and belong to no category, so the leaf selected before can
    // be chosen again and is read anew.
    m_nCurrentCategory = -1;
    SetQuotes(std::move(quotes));
}

// Copies the selected quotation into the public members. Without a selection only the text is
// cleared; the number keeps its last value.
void CDlgQuoteChooser::OnQuoteSelChange()
{
    const int selected = m_pList ? m_pList->GetSelection() : wxNOT_FOUND;
    EnableLibControl(this, wxID_OK, selected != wxNOT_FOUND);
    if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_quotes.size()) {
        m_strQuote.clear();
        return;
    }
    m_strQuote = m_quotes[static_cast<size_t>(selected)].text;
    m_nNumber = m_quotes[static_cast<size_t>(selected)].number;
}

void CDlgQuoteChooser::OnDisplayLanguage()
{
    if (auto* check = LibControl<wxCheckBox>(this, IDC_DISPLAY_ENGLISH))
        m_bDisplayEnglish = check->GetValue();
    // Rows from a search are dropped as well, since they were fetched in the former language.
    m_nCurrentCategory = -1;
    SetQuotes({});
    m_db.FillCategoryTree(m_tree, m_bDisplayEnglish);
}

void CDlgQuoteChooser::DrawQuote(wxDC& dc, const wxRect& rect, size_t row, bool selected) const
{
    CChooserList::FillRow(dc, rect, selected);
    if (row < m_quotes.size()) {
        const wxRect inner(rect.x, rect.y, rect.width - 8, rect.height - 3);
        // Unlike in the text chooser, the wrapped lines are passed on whole, without first cutting
        // the text to the height of the row.
        CChooserList::DrawLines(dc, CChooserList::Wrap(dc, LibText(m_quotes[row].text), inner.width), inner);
    }
    CChooserList::DrawBevel(dc, rect);
}
