// The text and quotation choosers: a ready-made text (with its title and wordings) or a
// quotation picked by category (or, for quotations, by a search in their text), shown in
// French or English. The caller reads the numbers, wordings and language checks after OK.
#pragma once

#include "library/chooser_entry.h"
#include "library/dialogs/library_window_support.h"
#include "library/text_database.h"

#include <string>
#include <vector>
#include <wx/dialog.h>

class CChooserList;
class wxCheckBox;

class CDlgTextChooser : public wxDialog {
public:
    explicit CDlgTextChooser(wxWindow* parent);
    ~CDlgTextChooser() override;

    // Cancelled at once, without showing, when the text database cannot be opened.
    int ShowModal() override;
    bool Initialise();

    void OnCategoryChanged();
    void OnTextSelChange();
    void OnWordingRadio();
    void OnDisplayLanguage();
    void OnOK();

    // Set before showing, read after OK.
    BOOL m_bDisplayEnglish = FALSE;
    BOOL m_bInsertEnglish = FALSE;
    int m_nTextWording = -1;
    int m_nTitleWording = -1;
    LONG m_nTextNumber = 0;
    LONG m_nTitleNumber = 0;
    // The chosen text has a title of its own.
    bool HasTitle() const;

    CWxCategoryTree& Tree() { return m_tree; }
    CChooserList* TextList() const { return m_pTexts; }
    CChooserList* TitleList() const { return m_pTitles; }
    const std::vector<ChooserEntry>& Texts() const { return m_texts; }
    // The text the list shows for a row (title, carriage return, text, cut to fit).
    std::string ShownText(size_t row) const;

private:
    void ClearLists();
    void FillTree();
    void DrawText(wxDC& dc, const wxRect& rect, size_t row, bool selected) const;
    void DrawTitle(wxDC& dc, const wxRect& rect, size_t row, bool selected) const;
    void SetWordingRadios(int first, const std::array<bool, 4>& enabled, int wording);

    CTextDatabase m_db;
    CWxCategoryTree m_tree;
    CChooserList* m_pTitles = nullptr;
    CChooserList* m_pTexts = nullptr;
    std::vector<ChooserEntry> m_texts;
    std::vector<ChooserEntry> m_titles;
    LONG m_nCurrentCategory = -1;
    LONG m_nHasVariant = 0;
    bool m_bInitialised = false;
    bool m_bHasTitleAtOk = false; // the lists are emptied on OK: the answer is kept
};

class CDlgQuoteChooser : public wxDialog {
public:
    explicit CDlgQuoteChooser(wxWindow* parent);
    ~CDlgQuoteChooser() override;

    int ShowModal() override;
    bool Initialise();

    void OnTabChange(int tab);
    void OnCategoryChanged();
    void OnQuoteSelChange();
    void OnSearch();
    void OnDisplayLanguage();

    BOOL m_bDisplayEnglish = FALSE;
    BOOL m_bInsertEnglish = FALSE;
    std::string m_strQuote;
    LONG m_nNumber = 0;

    CWxCategoryTree& Tree() { return m_tree; }
    CChooserList* List() const { return m_pList; }
    size_t QuoteCount() const { return m_quotes.size(); }

private:
    struct Quote {
        LONG number;
        std::string text;
    };
    void FillTree();
    void SetQuotes(std::vector<Quote> quotes);
    void DrawQuote(wxDC& dc, const wxRect& rect, size_t row, bool selected) const;

    CQuoteDatabase m_db;
    CWxCategoryTree m_tree;
    CChooserList* m_pList = nullptr;
    std::vector<Quote> m_quotes;
    LONG m_nCurrentCategory = -1;
    bool m_bInitialised = false;
};
