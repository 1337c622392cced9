// The thumbnail gallery's window: paints the model's visible cells through CDC on the window's
// Cairo context and feeds it the size, keys, scrolling, wheel and mouse. It tells its parent:
// a selection change at once (wxEVT_LISTBOX with the gallery's id), a double click or the
// context menu's open command later (wxEVT_LISTBOX_DCLICK), the context menu's other open
// command (menu command 490) and a drop of the dragged item on the drop target
// (EVT_GALLERY_DROP with the selected index).
#pragma once

#include "library/thumb_gallery.h"

#include <memory>
#include <wx/event.h>
#include <wx/window.h>

wxDECLARE_EVENT(EVT_GALLERY_DROP, wxCommandEvent);

class CThumbnailGallery : public wxWindow, public IGalleryWindow {
public:
    explicit CThumbnailGallery(int kind = GALLERY_FILE);
    ~CThumbnailGallery() override;

    // Takes the place and id of the parent's control placeholderId (which goes); FALSE when
    // the parent has no such control.
    BOOL Create(int kind, int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames, wxWindow* parent,
                int placeholderId);
    // The same over a rectangle of the parent, for owners without a placeholder.
    BOOL CreateAt(int kind, int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames, wxWindow* parent,
                  int id, const wxRect& rect);

    CThumbGallery& Model() { return m_model; }
    const CThumbGallery& Model() const { return m_model; }

    // The model's item calls, with the window kept up to date.
    BOOL AddItem(const std::string& name) { return m_model.AddItem(name); }
    BOOL AddItem(std::unique_ptr<CGalleryItem> item) { return m_model.AddItem(std::move(item)); }
    BOOL AddDbIconItem(const std::string& name, int number) { return m_model.AddDbIconItem(name, number); }
    void RemoveItem(int index, BOOL repaint) { m_model.RemoveItem(index, repaint); }
    void RemoveAll() { m_model.RemoveAll(); }
    CGalleryItem* GetItem(int index) const { return m_model.GetItem(index); }
    int GetCount() const { return m_model.GetCount(); }
    void SelectItem(int index) { m_model.SelectItem(index); }
    int GetSelected() const { return m_model.GetSelected(); }
    BOOL GetSelectedName(std::string& name) const { return m_model.GetSelectedName(name); }
    void ResetItemImage(int index) { m_model.ResetItemImage(index); }
    void SetDatabase(CItemDatabase* db) { m_model.SetDatabase(db); }

    // The window a dragged item may be dropped on (null: no dragging); not owned.
    void SetDropTarget(wxWindow* target) { m_pDropTarget = target; }
    // The resource library's popup menu shown by a right click (0: none).
    void SetContextMenu(unsigned menuId) { m_nContextMenuId = menuId; }
    BOOL IsDragging() const { return m_bDragging; }

    // IGalleryWindow
    void InvalidateAll() override { Refresh(true); }
    void InvalidateRect(const RECT& r) override;
    void SetScrollState(int position, int maximum) override;
    void OnSelectionChanged() override;

    // The context menu's two commands.
    static constexpr int kOpenCommand = 33323;
    static constexpr int kOpenInBrowserCommand = 33326;
    static constexpr int kOpenInPlaceCommand = 490;

private:
    BOOL MakeWindow(wxWindow* parent, int id, const wxRect& rect, int kind, int cols, int rows, BOOL horizontal,
                    BOOL scrollBar, BOOL showNames);
    void PostToParent(wxEvent* event);
    void PostOpen();
    bool OverDropTarget(const wxPoint& screen) const;

    void OnPaint(wxPaintEvent&);
    void OnSize(wxSizeEvent&);
    void OnKeyDown(wxKeyEvent&);
    void OnScroll(wxScrollWinEvent&);
    void OnWheel(wxMouseEvent&);
    void OnButtonDown(wxMouseEvent&);
    void OnLeftUp(wxMouseEvent&);
    void OnRightUp(wxMouseEvent&);
    void OnDoubleClick(wxMouseEvent&);
    void OnMotion(wxMouseEvent&);
    void OnCaptureLost(wxMouseCaptureLostEvent&);
    void OnMenu(wxCommandEvent&);

    CThumbGallery m_model;
    BOOL m_bDragging = FALSE;
    wxWindow* m_pDropTarget = nullptr;
    unsigned m_nContextMenuId = 0;
};
