// The keyword editor of a picture index: the pictures of a category as thumbnail rows, the
// keywords of the chosen one edited as text and stored when another is chosen or on OK, and
// keywords imported from a CSV file.
#pragma once

#include "library/dialogs/library_window_support.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CChooserList;
class CDibBitmap;
class CPictureIndexDatabase;

class CDlgPictureKeywords : public wxDialog {
public:
    CDlgPictureKeywords(int kind, wxWindow* parent);
    ~CDlgPictureKeywords() override;

    int ShowModal() override;
    bool Initialise();

    void OnCategoryChanged();
    void SelectPicture(int row);
    void OnImportCsv();
    // The import from a file already chosen; its message box is shown.
    void ImportCsvFile(const std::string& path);
    void OnOK();

    CWxCategoryTree& Tree() { return m_tree; }
    CChooserList* List() const { return m_pList; }
    const std::vector<std::string>& Names() const { return m_names; }
    const std::string& CurrentPicture() const { return m_strCurrent; }

private:
    void StoreEditedKeywords();
    void ClearList();
    void DrawRow(wxDC& dc, const wxRect& rect, size_t row, bool selected);
    void Release();

    int m_nKind;
    bool m_bEdited = false;
    std::string m_strCurrent;
    CWxCategoryTree m_tree;
    CChooserList* m_pList = nullptr;
    std::unique_ptr<CPictureIndexDatabase> m_pIndex;
    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<CDibBitmap>> m_thumbnails; // per row, made when first drawn
    LONG m_nCurrentCategory = -1;
    bool m_bInitialised = false;
};
