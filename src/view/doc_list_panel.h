// The recent-documents view's window: the program's own list of recent drawings as a gallery
// of page thumbnails with their names, with the buttons that open a drawing, open it without
// maximising, or delete its file (never the file of an open drawing). The application gives
// the list and opens.
#pragma once

#include <string>
#include <vector>
#include <wx/panel.h>

class CThumbnailGallery;
class wxButton;

class IRecentDocuments {
public:
    virtual ~IRecentDocuments() = default;
    // The path after position (start with -1); false at the end.
    virtual bool GetNextRecentPath(int& position, std::string& path) const = 0;
    virtual void OpenRecentFile(const std::string& path) = 0;
    virtual void RemoveRecentPath(const std::string& path) = 0;
    // Whether a drawing of that file is open.
    virtual bool IsOpen(const std::string& path) const = 0;
};

class CDocListPanel : public wxPanel {
public:
    CDocListPanel(wxWindow* parent, IRecentDocuments& recent);

    // The list again from the recent list, the same file kept selected.
    void Reload();
    CThumbnailGallery* GetGallery() const { return m_gallery; }
    // The file names the gallery shows, in its order.
    std::vector<std::string> ShownNames() const;
    // The window a recent drawing may be dragged onto (the document strip); not owned.
    void SetDropTarget(wxWindow* target);
    // The path of the selected item, empty when none.
    std::string SelectedPath() const;

    void OpenSelected(bool inPlace);
    // Asks first; on yes the item, the list entry and the file itself go. The file of an open
    // drawing is kept: the user is told to close the drawing first.
    void DeleteSelected();

private:
    void UpdateButtons();

    IRecentDocuments& m_recent;
    CThumbnailGallery* m_gallery = nullptr;
    wxButton* m_open = nullptr;
    wxButton* m_openInPlace = nullptr;
    wxButton* m_delete = nullptr;
};
