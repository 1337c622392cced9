// What the content library's windows share: texts between the model's Windows-1252 and wx,
// resource strings and layouts, a category tree shown in a wx tree control, and placeholders
// of a layout replaced by the program's own controls.
#pragma once

#include "library/category_tree.h"

#include <string>
#include <vector>
#include <wx/string.h>
#include <wx/treectrl.h>

class CDibBitmap;
class CItemDatabase;
class wxListBox;
class wxTextCtrl;
class wxBitmap;
class wxDialog;
class wxPanel;
class wxWindow;

wxString LibText(const std::string& cp1252);
std::string LibText(const wxString& text);
wxString LibResText(unsigned id);
bool LoadLibraryDialog(wxDialog& dialog, wxWindow* parent, unsigned id);
bool LoadLibraryPanel(wxPanel& panel, wxWindow* parent, unsigned id);
// A copy of a 24- or 32-bit bitmap for drawing on a wx DC (invalid for other depths).
wxBitmap ToWxBitmap(const CDibBitmap& dib);

// The control of that id inside the window, of that class, or null.
template <typename T>
T* LibControl(wxWindow* parent, int id)
{
    return parent ? dynamic_cast<T*>(parent->FindWindow(id)) : nullptr;
}
void ShowLibControl(wxWindow* parent, int id, bool show);

// The keyword mode of the browsers: the list holds every keyword of the database in id order,
// a chosen keyword goes into the edit, and typing selects the first keyword that begins so.
void FillKeywordList(wxListBox& list, CItemDatabase& db);
void CopySelectedKeyword(const wxListBox& list, wxTextCtrl& edit);
void SelectKeywordBeginningWith(wxListBox& list, const wxTextCtrl& edit);
void EnableLibControl(wxWindow* parent, int id, bool enable);

// The layout's placeholder of that id gives its place (sizer item or rectangle) and id to the
// control made by make(parent, id, rect); false when there is no placeholder.
template <typename Make>
bool ReplacePlaceholder(wxWindow* dialog, int id, Make&& make);
bool SwapPlaceholder(wxWindow* placeholder, wxWindow* replacement);

// A category tree of the item databases shown in a wx tree control: the item database fills
// it through ITreeControl; the handles are positions in a table of the control's items.
class CWxCategoryTree : public ITreeControl {
public:
    explicit CWxCategoryTree(wxTreeCtrl* tree = nullptr) : m_tree(tree) {}
    void Attach(wxTreeCtrl* tree) { m_tree = tree; }
    wxTreeCtrl* Tree() const { return m_tree; }

    void DeleteAllItems() override;
    HTREEITEM InsertItem(const std::string& text, LPARAM data, HTREEITEM parent) override;
    HTREEITEM GetChildItem(HTREEITEM item) const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    LPARAM GetItemData(HTREEITEM item) const override;
    void SetRedraw(BOOL redraw) override;
    void Invalidate() override;

    // The handle of a control's item (TVI_ROOT for none or the hidden root).
    HTREEITEM HandleOf(const wxTreeItemId& id) const;
    wxTreeItemId IdOf(HTREEITEM item) const;
    // The root item of the filled tree (the "all categories" item), or TVI_ROOT.
    HTREEITEM Root() const { return GetChildItem(TVI_ROOT); }
    bool HasChildren(HTREEITEM item) const { return GetChildItem(item) != TVI_ROOT; }

private:
    wxTreeCtrl* m_tree;
    wxTreeItemId m_hidden;
    std::vector<wxTreeItemId> m_items;
    std::vector<LPARAM> m_data;
};

template <typename Make>
bool ReplacePlaceholder(wxWindow* dialog, int id, Make&& make)
{
    wxWindow* placeholder = dialog ? dialog->FindWindow(id) : nullptr;
    if (!placeholder)
        return false;
    wxWindow* control = make(placeholder->GetParent(), id, placeholder->GetRect());
    return control && SwapPlaceholder(placeholder, control);
}
