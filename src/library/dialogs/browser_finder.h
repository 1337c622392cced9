// What the picture and template browsers share: the thumbnail gallery of a database put in the
// layout's placeholder, and the finder on the left, the categories in a tree or the keywords in
// a list with an edit and a search button, one of the two shown at a time. The finder works on
// its host's controls by the ids the two layouts give them; the host answers a change of
// category and a search.
#pragma once

#include "library/dialogs/library_window_support.h"

#include <functional>
#include <string>

class CItemDatabase;
class CThumbnailGallery;
class wxListBox;
class wxTextCtrl;
class wxWindow;

// A gallery of kind over db's items in the host's placeholder of that id (a child window of the
// host, not owned), or null when the placeholder is missing or the gallery cannot be made.
CThumbnailGallery* MakeDatabaseGallery(wxWindow& host, int placeholderId, int kind, int cols, int rows,
                                       CItemDatabase& db);

class CBrowserFinder {
public:
    // Finds the host's controls and binds them. The keyword list is filled from db the first
    // time the keyword mode shows; db and host must outlive the finder's use.
    void Attach(wxWindow& host, CItemDatabase& db, std::function<void()> categoryChanged,
                std::function<void()> search);

    void ShowCategoryMode();
    void ShowKeywordMode();
    // The keyword selected in the list, in the model's encoding; false when none is.
    bool SelectedKeyword(std::string& keyword) const;

    CWxCategoryTree& Tree() { return m_tree; }

private:
    void ShowMode(bool keywords);

    wxWindow* m_host = nullptr;
    CItemDatabase* m_db = nullptr;
    CWxCategoryTree m_tree;
    wxTextCtrl* m_pKeywordEdit = nullptr; // controls of the host's layout
    wxListBox* m_pKeywordList = nullptr;
    bool m_bKeywordsFilled = false;
};
