// The thumbnail gallery without its window: the grid of cells over the items, which item is in
// the first cell, the selection, the keys, scrolling, hit tests and the paint of the visible
// cells. The window (library/gallery) hands it the client size and the input and carries out
// what it asks through IGalleryWindow. Cell sizes, columns and rows are always at least 1, so a
// tiny or hidden window never divides by zero.
#pragma once

#include "library/gallery_item.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDC;

// What the gallery asks of its window.
class IGalleryWindow {
public:
    virtual ~IGalleryWindow() = default;
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const RECT& r) = 0;
    // The scroll bar's position and its last position (0: everything fits).
    virtual void SetScrollState(int position, int maximum) = 0;
    // The selection changed: told at once (code 1), before SelectItem returns.
    virtual void OnSelectionChanged() = 0;
};

class CThumbGallery {
public:
    explicit CThumbGallery(int kind);
    ~CThumbGallery();
    CThumbGallery(const CThumbGallery&) = delete;
    CThumbGallery& operator=(const CThumbGallery&) = delete;

    void SetWindow(IGalleryWindow* window) { m_pWindow = window; }
    // The grid of a placeholder width x height: cols or rows of -1 are computed so that cells
    // come out square-ish.
    void SetLayout(int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames, int width, int height);
    void OnSize(int cx, int cy);

    // Items. Kinds 20 and 24 are made from a name (24 with the gallery's database); the kinds
    // that need a document are made by the maker installed for them (SetItemMaker).
    BOOL AddItem(const std::string& name);
    BOOL AddItem(std::unique_ptr<CGalleryItem> item);
    BOOL AddDbIconItem(const std::string& name, int number);
    void RemoveItem(int index, BOOL repaint);
    void RemoveAll();
    CGalleryItem* GetItem(int index) const;
    void ResetItemImage(int index);
    int GetCount() const { return static_cast<int>(m_items.size()); }

    int GetSelected() const { return m_nSelected; }
    CDrawDoc* GetSelectedDocument() const;
    BOOL GetSelectedName(std::string& name) const;
    BOOL GetSelectedNameAndNumber(std::string& name, int* number) const;
    int GetItemNumber(int index) const;
    void SetItemPresent(int index, BOOL present);
    BOOL IsItemPresent(int index) const;

    void SelectItem(int index);
    int HitTest(POINT p) const;
    BOOL CanScroll(int direction) const;
    // Key codes of the text buffer (VK_HOME ... VK_DOWN); FALSE for a key it does not use.
    BOOL OnKeyDown(int vk);
    // The scroll-bar codes of the system (SB_LINEUP ...); position for SB_THUMBPOSITION.
    void OnScroll(int code, int position);
    void OnMouseWheel(int delta);
    void SetFirstVisible(int first);

    // The cell of a page position i, in client pixels.
    RECT CellRect(int i) const;
    // The visible cells and their thumbnails; thumbnails are made once, on first paint.
    void Paint(CDC* dc, int clientWidth, int clientHeight);

    void SetDatabase(CItemDatabase* db) { m_pDatabase = db; }
    CItemDatabase* GetDatabase() const { return m_pDatabase; }
    void UpdateScrollBars();

    // Items of a kind that lives outside this library (documents).
    using ItemMaker = std::function<std::unique_ptr<CGalleryItem>(const std::string& name)>;
    static void SetItemMaker(int kind, ItemMaker maker);

    int m_nFirstVisible = 0;
    BOOL m_bScrollBar = FALSE;
    BOOL m_bShowNames = FALSE;
    int m_nSelected = -1;
    int m_nKind;
    int m_nVisibleRows = 1;
    int m_nPaintRows = 1;
    int m_nVisibleCols = 1;
    int m_nRows = 1, m_nCols = 1;
    BOOL m_bHorizontal = FALSE;
    int m_nCellWidth = 1, m_nCellHeight = 1;

    int PageSize() const { return m_nVisibleRows * m_nVisibleCols; }
    int LineSize() const { return m_bHorizontal ? m_nVisibleRows : m_nVisibleCols; }

private:
    void Append(std::unique_ptr<CGalleryItem> item);
    void InvalidateSelectedCell();
    void MoveFirstVisible(int first);

    // Items removed while a paint runs live on until it ends: the item being drawn may be the
    // one that is removed (its load opened a document, and the owner refilled the gallery).
    void Discard(std::vector<std::unique_ptr<CGalleryItem>>::iterator first,
                 std::vector<std::unique_ptr<CGalleryItem>>::iterator last);

    IGalleryWindow* m_pWindow = nullptr;
    CItemDatabase* m_pDatabase = nullptr;
    std::vector<std::unique_ptr<CGalleryItem>> m_items;
    int m_nPainting = 0;
    unsigned m_nChanges = 0; // counts removals, so that a paint sees the list change under it
    std::vector<std::unique_ptr<CGalleryItem>> m_removedWhilePainting;
};

enum : int { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5 };
