// The picture and clip-art browser: a library picture chosen by category in a tree or by
// keyword, shown as thumbnails with the icon of the content CD that holds its full picture.
// After OK the caller reads the name, the database number and the CD root and loads it.
#pragma once

#include "library/dialogs/content_cd_dialog.h"
#include "library/dialogs/browser_finder.h"

#include <memory>
#include <string>

class CPictureIndexDatabase;
class CThumbnailGallery;

class CDlgPictureBrowser : public CDlgContentCD {
public:
    CDlgPictureBrowser(int kind, wxWindow* parent);
    ~CDlgPictureBrowser() override;

    // Cancelled at once, without showing, when the index cannot be opened.
    int ShowModal() override;
    // The steps of the initial dialog; false when the index cannot be opened.
    bool Initialise();

    const std::string& GetChosenName() const { return m_strName; }
    int GetNumber() const { return m_nNumber; }

    void OnCategoryChanged();
    void UpdateButtons();
    void OnSearch();
    void OnSaveToFile();
    void RefreshContentCDs() override;
    bool ValidateSelection();
    void OnOK();

    CThumbnailGallery* Gallery() const { return m_pGallery; }
    CWxCategoryTree& Tree() { return m_finder.Tree(); }

private:
    int AddCategoryPictures(LONG id);
    void ReleaseDatabase();

    int m_nKind;
    CThumbnailGallery* m_pGallery = nullptr; // a child window, destroyed with the dialog
    CBrowserFinder m_finder;
    std::string m_strName;
    int m_nNumber = 0;
    std::unique_ptr<CPictureIndexDatabase> m_pIndex;
    LONG m_nCurrentCategory = -1;
    bool m_bInitialised = false;
};
