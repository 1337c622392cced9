/*
 * Carries data between the library's model and wx: strings by way of UTF-8, bottom-up DIB rows
 * into a top-down wxImage, and category handles into wxTreeItemIds. Layouts are found in the XRC
 * resources by their number written as text. The tree class keeps two parallel vectors, one of the
 * control's items and one of the model's numbers, and a handle is an index into both plus one. A
 * hidden root stands above the inserted items and is never in those vectors, so TVI_ROOT stands
 * for it in the lookups.
 */
#include "library/dialogs/library_window_support.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "library/item_database.h"
#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxString LibText(const std::string& cp1252) { return wxString::FromUTF8(Cp1252ToUtf8(cp1252)); }
std::string LibText(const wxString& text) { return Utf8ToCp1252(text.utf8_string()); }
wxString LibResText(unsigned id) { return LibText(LoadResString(id)); }

bool LoadLibraryDialog(wxDialog& dialog, wxWindow* parent, unsigned id)
{
    // The XRC name is the decimal id: 120 loads the dialog object named "120".
    return wxXmlResource::Get()->LoadDialog(&dialog, parent, wxString::Format("%u", id));
}

bool LoadLibraryPanel(wxPanel& panel, wxWindow* parent, unsigned id)
{
    return wxXmlResource::Get()->LoadPanel(&panel, parent, wxString::Format("%u", id));
}

wxBitmap ToWxBitmap(const CDibBitmap& dib)
{
    const int w = dib.GetWidth(), h = dib.GetHeight(), bpp = dib.GetBitsPerPixel();
    // Callers must test IsOk() on the result: an empty DIB or another depth gives an invalid
    // bitmap.
    if (dib.IsEmpty() || (bpp != 24 && bpp != 32) || w <= 0 || h <= 0)
        return wxBitmap();
    wxImage image(w, h);
    const int step = bpp / 8, rowBytes = dib.GetRowBytes();
    const BYTE* bits = dib.GetBits();
    // The DIB's rows run from the bottom up, each pixel B, G, R.
    for (int y = 0; y < h; ++y) {
        // With h = 100, y = 0 reads row 99 and y = 99 reads row 0. The cast comes before the
        // product, so a large bitmap does not overflow int. At 32 bits the step of 4 passes over
        // the fourth byte.
        const BYTE* p = bits + static_cast<std::size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x, p += step)
            image.SetRGB(x, y, p[2], p[1], p[0]);
    }
    return wxBitmap(image);
}

void ShowLibControl(wxWindow* parent, int id, bool show)
{
    if (wxWindow* w = parent ? parent->FindWindow(id) : nullptr)
        w->Show(show);
}

void FillKeywordList(wxListBox& list, CItemDatabase& db)
{
    std::string keyword;
    // TRUE starts the enumeration and FALSE carries it on. The keywords are added after whatever
    // the list already holds.
    for (BOOL more = db.NextKeyword(TRUE, keyword); more; more = db.NextKeyword(FALSE, keyword))
        list.Append(LibText(keyword));
}

void CopySelectedKeyword(const wxListBox& list, wxTextCtrl& edit)
{
    // ChangeValue raises no text event, so copying a keyword is not taken for typing.
    if (list.GetSelection() != wxNOT_FOUND)
        edit.ChangeValue(list.GetStringSelection());
}

void SelectKeywordBeginningWith(wxListBox& list, const wxTextCtrl& edit)
{
    // Both sides are lowered, so case does not matter. An empty edit matches the first row, and
    // when nothing matches the old selection stays.
    const wxString typed = edit.GetValue().Lower();
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i).Lower().StartsWith(typed)) {
            list.SetSelection(static_cast<int>(i));
            return;
        }
}

void EnableLibControl(wxWindow* parent, int id, bool enable)
{
    if (wxWindow* w = parent ? parent->FindWindow(id) : nullptr)
        w->Enable(enable);
}

bool SwapPlaceholder(wxWindow* placeholder, wxWindow* replacement)
{
    wxWindow* holder = placeholder->GetParent();
    if (wxSizer* sizer = placeholder->GetContainingSizer()) {
        // The minimum size is copied before the swap, or the sizer would lay the new control out
        // by its own size. The placeholder's current size serves when its minimum lacks a width or
        // height.
        replacement->SetMinSize(placeholder->GetMinSize().IsFullySpecified() ? placeholder->GetMinSize()
                                                                             : placeholder->GetSize());
        sizer->Replace(placeholder, replacement);
    }
    // Destroyed only after the swap: a window leaves its sizer when it dies, and the slot would go
    // with it. The parent was fetched earlier because it is still needed for the layout.
    placeholder->Destroy();
    holder->Layout();
    return true;
}

// ---- the category tree --------------------------------------------------------------------------

void CWxCategoryTree::DeleteAllItems()
{
    // Handles given out before this call lose their meaning, as numbering starts at 1 again.
    m_items.clear();
    m_data.clear();
    if (!m_tree)
        return;
    m_tree->DeleteAllItems();
    m_hidden = m_tree->AddRoot(wxEmptyString);
}

HTREEITEM CWxCategoryTree::InsertItem(const std::string& text, LPARAM data, HTREEITEM parent)
{
    if (!m_tree)
        return TVI_ROOT;
    if (!m_hidden.IsOk())
        m_hidden = m_tree->AddRoot(wxEmptyString);
    // An unknown parent handle puts the item at the top level instead of failing. The first item
    // inserted is stored at index 0 and gets handle 1.
    const wxTreeItemId under = parent == TVI_ROOT ? m_hidden : IdOf(parent);
    const wxTreeItemId id = m_tree->AppendItem(under.IsOk() ? under : m_hidden, LibText(text));
    m_tree->SetItemData(id, new wxTreeItemData);
    // The data is kept beside the item: the control's item data owns an object, not a number.
    m_items.push_back(id);
    m_data.push_back(data);
    return static_cast<HTREEITEM>(m_items.size());
}

HTREEITEM CWxCategoryTree::HandleOf(const wxTreeItemId& id) const
{
    // A linear search; the hidden root is not in the table and so comes back as TVI_ROOT.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == id)
            return static_cast<HTREEITEM>(i + 1);
    return TVI_ROOT;
}

wxTreeItemId CWxCategoryTree::IdOf(HTREEITEM item) const
{
    if (item <= 0 || static_cast<std::size_t>(item) > m_items.size())
        return wxTreeItemId();
    return m_items[static_cast<std::size_t>(item) - 1];
}

HTREEITEM CWxCategoryTree::GetChildItem(HTREEITEM item) const
{
    if (!m_tree)
        return TVI_ROOT;
    const wxTreeItemId parent = item == TVI_ROOT ? m_hidden : IdOf(item);
    if (!parent.IsOk())
        return TVI_ROOT;
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = m_tree->GetFirstChild(parent, cookie);
    return child.IsOk() ? HandleOf(child) : TVI_ROOT;
}

HTREEITEM CWxCategoryTree::GetNextSiblingItem(HTREEITEM item) const
{
    const wxTreeItemId id = IdOf(item);
    if (!m_tree || !id.IsOk())
        return TVI_ROOT;
    const wxTreeItemId next = m_tree->GetNextSibling(id);
    return next.IsOk() ? HandleOf(next) : TVI_ROOT;
}

LPARAM CWxCategoryTree::GetItemData(HTREEITEM item) const
{
    // 0 also answers an unknown handle, so callers that give 0 a meaning must check the handle
    // first.
    return item > 0 && static_cast<std::size_t>(item) <= m_data.size() ? m_data[static_cast<std::size_t>(item) - 1] : 0;
}

void CWxCategoryTree::SetRedraw(BOOL redraw)
{
    if (!m_tree)
        return;
    // Freeze calls nest in wx and an unmatched Thaw asserts, hence the test before thawing.
    if (!redraw)
        m_tree->Freeze();
    else if (m_tree->IsFrozen())
        m_tree->Thaw();
}

void CWxCategoryTree::Invalidate()
{
    if (m_tree)
        m_tree->Refresh();
}
