// The template browser's form: categories in a tree or keywords in a list on the left, a
// gallery of the main templates of the chosen category and a gallery of the chosen one's
// variants on the right, and twelve shortcut buttons for the top categories. Opening a
// template hands its stored drawing to the opener the application sets.
#pragma once

#include "library/dialogs/browser_finder.h"
#include "library/template_database.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CThumbnailGallery;

class CTemplateBrowserPanel : public wxPanel {
public:
    // fromBrowser: opened by the context menu or a drop (the open mode of opening from a browser).
    using Opener = std::function<void(const std::string& name, std::vector<BYTE>& bytes, bool fromBrowser)>;

    // dropTarget: the window a template may be dragged onto (the document strip), or null.
    CTemplateBrowserPanel(wxWindow* parent, Opener opener, wxWindow* dropTarget);
    ~CTemplateBrowserPanel() override;

    bool IsDatabaseOpen() const { return m_db.IsOpen(); }
    void SelectTopCategory(int n);
    void OnCategoryChanged();
    void FillFamilies(bool clear);
    void FillVariants();
    void OnSearch();
    void OpenSelected(bool fromBrowser);
    void OnShortcut(int n);

    CThumbnailGallery* Families() const { return m_pFamilies; }
    CThumbnailGallery* Variants() const { return m_pVariants; }
    CWxCategoryTree& Tree() { return m_finder.Tree(); }
    LONG CurrentCategory() const { return m_nCurrentCategory; }

    static constexpr int kShortcuts = 12;
    static constexpr int kFirstShortcut = 615;

private:
    CThumbnailGallery* MakeGallery(int placeholderId, int cols, int rows, wxWindow* dropTarget);
    void CheckShortcut(int n);

    Opener m_opener;
    CTemplateDatabase m_db;
    CBrowserFinder m_finder;
    CThumbnailGallery* m_pFamilies = nullptr; // child windows, destroyed with the panel
    CThumbnailGallery* m_pVariants = nullptr;
    LONG m_nCurrentCategory = -1;
};
