/*
 * Lays out, paints and scrolls a grid of thumbnails, and keeps its selection. SetLayout fixes the
 * cell size and OnSize then works out how many cells the window shows; painting, hit testing and
 * scrolling rely on both. Positions are item indexes: m_nFirstVisible is the item in the first
 * cell, and m_nSelected is -1 when nothing is selected. Drawing an item may remove items, so Paint
 * and Discard share a change counter and a list that keeps removed items alive until painting
 * ends. The window is optional and is told about repaints, scroll state and selection.
 */
#include "library/thumb_gallery.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <map>

namespace {

// The values are those of the Windows virtual-key codes VK_END to VK_DOWN.
enum : int { KEY_END = 35, KEY_HOME = 36, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40 };
// Height in pixels kept free under each picture for its name.
constexpr int kNameBand = 15;

std::map<int, CThumbGallery::ItemMaker>& Makers()
{
    // A local static exists from its first use, so a maker registered during another unit's static
    // initialisation still finds the map built.
    static std::map<int, CThumbGallery::ItemMaker> makers;
    return makers;
}

} // namespace

// A second maker for the same kind replaces the first. The file and database kinds never look
// here, since AddItem builds those itself.
void CThumbGallery::SetItemMaker(int kind, ItemMaker maker) { Makers()[kind] = std::move(maker); }

CThumbGallery::CThumbGallery(int kind) : m_nKind(kind) {}
CThumbGallery::~CThumbGallery() = default;

void CThumbGallery::SetLayout(int cols, int rows, BOOL horizontal, BOOL scrollBar, BOOL showNames, int width, int height)
{
    m_bHorizontal = horizontal;
    m_bScrollBar = scrollBar;
    m_bShowNames = showNames;
    m_nFirstVisible = 0;
    const int w = std::max(1, width), h = std::max(1, height);
    // A count of -1 asks for as many square cells as fit, sized by the other direction. With width
    // 400, height 100 and one row, the cell is 100 and cols becomes 4.
    if (cols == -1) {
        const int cell = std::max(1, h / std::max(1, rows));
        cols = w / cell;
    }
    if (rows == -1) {
        const int cell = std::max(1, w / std::max(1, cols));
        rows = h / cell;
    }
    m_nCols = std::max(1, cols);
    m_nRows = std::max(1, rows);
    // The division drops the remainder, so 410 pixels in 4 columns give cells of 102 and a strip
    // of 2 at the right. The minimum of 1 matters because OnSize and HitTest divide by the cell
    // size.
    m_nCellWidth = std::max(1, w / m_nCols);
    m_nCellHeight = std::max(1, h / m_nRows);
    for (auto& item : m_items)
        item->SetCellSize(m_nCellWidth, m_nCellHeight);
}

void CThumbGallery::OnSize(int cx, int cy)
{
    cx = std::max(0, cx);
    cy = std::max(0, cy);
    // The counts follow the real window size but never fall below the layout's own, so they stay
    // at least 1 and can serve as divisors in CellRect.
    m_nVisibleCols = std::max(cx / m_nCellWidth, m_nCols);
    m_nVisibleRows = std::max(cy / m_nCellHeight, m_nRows);
    if (m_bHorizontal) {
        m_nPaintRows = m_nVisibleRows;
    } else {
        int rows = cy / m_nCellHeight;
        // A row cut off at the bottom is painted once more than a quarter of it shows. With cells
        // 80 high, a height of 250 leaves 10 and paints 3 rows; 270 leaves 30 and paints 4.
        if (cy % m_nCellHeight > m_nCellHeight / 4)
            ++rows;
        m_nPaintRows = std::max(rows, m_nRows);
    }
    UpdateScrollBars();
}

void CThumbGallery::UpdateScrollBars()
{
    if (!m_bScrollBar || !m_pWindow)
        return;
    // When everything fits on one page the range is 0 to 0. Otherwise the scroll position counts
    // items, not lines, which is why OnScroll can use it directly as an index.
    if (GetCount() <= PageSize())
        m_pWindow->SetScrollState(0, 0);
    else
        m_pWindow->SetScrollState(m_nFirstVisible, GetCount() - 1);
}

// ---- items -----------------------------------------------------------------------------------

void CThumbGallery::Append(std::unique_ptr<CGalleryItem> item)
{
    // Items added after SetLayout get the current cell size here; SetLayout itself updates those
    // already present.
    item->SetCellSize(m_nCellWidth, m_nCellHeight);
    m_items.push_back(std::move(item));
    UpdateScrollBars();
    if (m_pWindow)
        m_pWindow->InvalidateAll();
}

BOOL CThumbGallery::AddItem(const std::string& name)
{
    std::unique_ptr<CGalleryItem> item;
    if (m_nKind == GALLERY_FILE) {
        item = std::make_unique<CGalleryFileItem>();
    } else if (m_nKind == GALLERY_DB) {
        auto db = std::make_unique<CGalleryDbItem>();
        // The item takes the gallery's database as it is now, so the database has to be set before
        // items are added.
        db->SetDatabase(m_pDatabase);
        item = std::move(db);
    } else {
        auto maker = Makers().find(m_nKind);
        // The maker's result is assigned inside the test, so an unknown kind and a maker that
        // returns nothing both give FALSE with the list unchanged.
        if (maker == Makers().end() || !(item = maker->second(name)))
            return FALSE;
    }
    item->SetName(name);
    Append(std::move(item));
    return TRUE;
}

BOOL CThumbGallery::AddItem(std::unique_ptr<CGalleryItem> item)
{
    if (!item)
        return FALSE;
    Append(std::move(item));
    return TRUE;
}

BOOL CThumbGallery::AddDbIconItem(const std::string& name, int number)
{
    auto item = std::make_unique<CGalleryDbIconItem>();
    item->SetName(name);
    item->m_nNumber = number;
    item->m_bPresent = TRUE;
    item->SetDatabase(m_pDatabase);
    Append(std::move(item));
    return TRUE;
}

void CThumbGallery::Discard(std::vector<std::unique_ptr<CGalleryItem>>::iterator first,
                            std::vector<std::unique_ptr<CGalleryItem>>::iterator last)
{
    // Paint compares this counter before and after drawing an item to learn whether the list was
    // changed under it.
    ++m_nChanges;
    // During painting an item's own Draw may still be running, and destroying the item would pull
    // it away. Ownership moves to a holding list, which Paint empties when its outermost call
    // ends.
    if (m_nPainting)
        for (auto it = first; it != last; ++it)
            m_removedWhilePainting.push_back(std::move(*it));
    m_items.erase(first, last);
}

void CThumbGallery::RemoveItem(int index, BOOL repaint)
{
    if (index < 0 || index >= GetCount())
        return;
    Discard(m_items.begin() + index, m_items.begin() + index + 1);
    // The selection stays on the item it was on: it moves down with the items after the one
    // removed, and goes when its own item does.
    if (m_nSelected == index)
        m_nSelected = -1;
    else if (m_nSelected > index)
        --m_nSelected;
    if (m_nSelected >= GetCount())
        m_nSelected = -1;
    // If the last item was the first one shown, the view steps back: with 10 items and first
    // visible 9, removing one gives 8.
    if (m_nFirstVisible > 0 && m_nFirstVisible >= GetCount())
        m_nFirstVisible = std::max(0, GetCount() - 1);
    // Paint passes FALSE because it fills the freed cell itself and needs no new repaint request.
    if (repaint && m_pWindow) {
        m_pWindow->InvalidateAll();
        UpdateScrollBars();
    }
}

void CThumbGallery::RemoveAll()
{
    Discard(m_items.begin(), m_items.end());
    m_nFirstVisible = 0;
    m_nSelected = -1;
    if (m_pWindow) {
        m_pWindow->InvalidateAll();
        UpdateScrollBars();
    }
}

CGalleryItem* CThumbGallery::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr;
}

void CThumbGallery::ResetItemImage(int index)
{
    if (CGalleryItem* item = GetItem(index))
        item->FreeImage();
}

CDrawDoc* CThumbGallery::GetSelectedDocument() const
{
    const CGalleryItem* item = GetItem(m_nSelected);
    return item ? item->GetDocument() : nullptr;
}

BOOL CThumbGallery::GetSelectedName(std::string& name) const
{
    const CGalleryItem* item = GetItem(m_nSelected);
    if (!item)
        return FALSE;
    item->GetName(name);
    return TRUE;
}

BOOL CThumbGallery::GetSelectedNameAndNumber(std::string& name, int* number) const
{
    if (!GetSelectedName(name))
        return FALSE;
    if (number)
        *number = GetItemNumber(m_nSelected);
    return TRUE;
}

int CThumbGallery::GetItemNumber(int index) const
{
    // GetItem gives null for a bad index and dynamic_cast passes null on, so a bad index and an
    // item of another kind both give 0.
    const auto* item = dynamic_cast<const CGalleryDbIconItem*>(GetItem(index));
    return item ? item->m_nNumber : 0;
}

void CThumbGallery::SetItemPresent(int index, BOOL present)
{
    if (auto* item = dynamic_cast<CGalleryDbIconItem*>(GetItem(index)))
        item->m_bPresent = present;
}

BOOL CThumbGallery::IsItemPresent(int index) const
{
    const auto* item = dynamic_cast<const CGalleryDbIconItem*>(GetItem(index));
    // Only database icon items can be marked absent; anything else, even an index out of range,
    // counts as present.
    return item ? item->m_bPresent : TRUE;
}

// ---- geometry, selection, input --------------------------------------------------------------

RECT CThumbGallery::CellRect(int i) const
{
    int col, row;
    // i counts from the first visible item, not from the start of the list. Horizontal galleries
    // fill column by column, the others row by row. With 3 visible rows, i = 5 is column 1, row 2;
    // in a vertical gallery with 3 visible columns it is row 1, column 2.
    if (m_bHorizontal) {
        col = i / m_nVisibleRows;
        row = i % m_nVisibleRows;
    } else {
        row = i / m_nVisibleCols;
        col = i % m_nVisibleCols;
    }
    return RECT{col * m_nCellWidth, row * m_nCellHeight, (col + 1) * m_nCellWidth, (row + 1) * m_nCellHeight};
}

int CThumbGallery::HitTest(POINT p) const
{
    // Needed before the division, which rounds toward zero: x = -5 would otherwise land in column
    // 0.
    if (p.x < 0 || p.y < 0)
        return -1;
    const int col = p.x / m_nCellWidth, row = p.y / m_nCellHeight;
    // Beyond the grid of cells (the leftover strip at the right or the bottom) nothing is hit:
    // the column or row there would otherwise run on into the next line's items.
    if (m_bHorizontal ? (row >= m_nVisibleRows || col >= m_nVisibleCols)
                      : (col >= m_nVisibleCols || row >= m_nPaintRows))
        return -1;
    // The reverse of CellRect, moved on by the first visible item. The index check turns away
    // empty cells after the last item.
    const int index = m_nFirstVisible + (m_bHorizontal ? col * m_nVisibleRows + row : row * m_nVisibleCols + col);
    return index >= 0 && index < GetCount() ? index : -1;
}

void CThumbGallery::InvalidateSelectedCell()
{
    // A selection outside the visible page has no cell to repaint.
    if (!m_pWindow || m_nSelected < m_nFirstVisible || m_nSelected >= m_nFirstVisible + PageSize())
        return;
    m_pWindow->InvalidateRect(CellRect(m_nSelected - m_nFirstVisible));
}

void CThumbGallery::SelectItem(int index)
{
    if (index < 0 || index >= GetCount() || index == m_nSelected)
        return;
    // At least 1, since a line size of 0 would keep the loops below from ending.
    const int line = std::max(1, LineSize());
    int first = m_nFirstVisible;
    // The view moves by whole lines and only as far as needed. With a line of 4 and a page of 12,
    // going from first item 0 to index 13 moves the first item to 4.
    while (index < first)
        first = std::max(0, first - line);
    while (index >= first + PageSize())
        first += line;
    if (first != m_nFirstVisible) {
        m_nFirstVisible = first;
        m_nSelected = index;
        UpdateScrollBars();
        if (m_pWindow)
            m_pWindow->InvalidateAll();
    } else {
        // Called on both sides of the change because it repaints the cell of the current
        // selection: first the old cell, then the new one.
        InvalidateSelectedCell();
        m_nSelected = index;
        InvalidateSelectedCell();
    }
    if (m_pWindow)
        m_pWindow->OnSelectionChanged();
}

BOOL CThumbGallery::OnKeyDown(int vk)
{
    int step;
    switch (vk) {
    case KEY_HOME:
    case KEY_END:
        step = 0;
        break;
    case KEY_LEFT:
        step = m_bHorizontal ? -m_nVisibleCols : -1;
        break;
    case KEY_RIGHT:
        step = m_bHorizontal ? m_nVisibleCols : 1;
        break;
    case KEY_UP:
        step = m_bHorizontal ? -1 : -m_nVisibleCols;
        break;
    case KEY_DOWN:
        step = m_bHorizontal ? 1 : m_nVisibleCols;
        break;
    default:
        return FALSE;
    }
    // With nothing selected, any handled key picks the first item. A step beyond either end gives
    // an index that SelectItem ignores, so the selection stays, yet the key still counts as
    // handled.
    if (m_nSelected < 0)
        SelectItem(0);
    else if (vk == KEY_HOME)
        SelectItem(0);
    else if (vk == KEY_END)
        SelectItem(GetCount() - 1);
    else
        SelectItem(m_nSelected + step);
    return TRUE;
}

BOOL CThumbGallery::CanScroll(int direction) const
{
    if (direction < 0)
        return m_nFirstVisible > 0;
    // More items must remain than one page shows: 20 items from first 8 with a page of 12 leave
    // exactly 12, so there is no scrolling further.
    return PageSize() < GetCount() - m_nFirstVisible;
}

void CThumbGallery::MoveFirstVisible(int first)
{
    // The upper limit is applied first: in an empty gallery it is -1, and the outer max brings
    // that back to 0.
    first = std::max(0, std::min(first, GetCount() - 1));
    if (first == m_nFirstVisible)
        return;
    m_nFirstVisible = first;
    UpdateScrollBars();
    if (m_pWindow)
        m_pWindow->InvalidateAll();
}

void CThumbGallery::SetFirstVisible(int first) { MoveFirstVisible(first); }

void CThumbGallery::OnScroll(int code, int position)
{
    int first = m_nFirstVisible;
    switch (code) {
    case SB_LINEUP: first -= LineSize(); break;
    case SB_LINEDOWN: first += LineSize(); break;
    case SB_PAGEUP: first -= PageSize(); break;
    case SB_PAGEDOWN: first += PageSize(); break;
    // The position is an item index, in the range that UpdateScrollBars gave the window.
    case SB_THUMBPOSITION: first = position; break;
    default: return;
    }
    MoveFirstVisible(first);
}

void CThumbGallery::OnMouseWheel(int delta)
{
    // Only the sign of delta counts, so one large turn moves as far as a small one.
    MoveFirstVisible(m_nFirstVisible + (delta < 0 ? m_nVisibleCols : -m_nVisibleCols));
}

// ---- paint -----------------------------------------------------------------------------------

void CThumbGallery::Paint(CDC* dc, int clientWidth, int clientHeight)
{
    dc->FillSolidRect(0, 0, clientWidth, clientHeight, RGB(255, 255, 255));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = dc->SelectObject(&blue);
    CGdiObject* oldFont = dc->SelectStockObject(ANSI_VAR_FONT);
    const COLORREF oldBk = dc->GetBkColor();
    const COLORREF oldText = dc->GetTextColor();
    const int cells = m_nPaintRows * m_nVisibleCols;
    // A counter, not a flag, because drawing an item can lead to a nested Paint.
    ++m_nPainting;
    bool changedUnderPaint = false;
    // i moves on only after an item has been drawn, so a removed item's cell is tried again. The
    // index is worked out anew on each pass because RemoveItem can lower the first visible item.
    for (int i = 0; i < cells;) {
        const int index = m_nFirstVisible + i;
        if (index >= GetCount())
            break;
        const RECT cell = CellRect(i);
        const bool selected = index == m_nSelected;
        dc->SetBkColor(selected ? RGB(0, 0, 255) : RGB(255, 255, 255));
        // The name stays readable on the selection's blue.
        dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        if (selected) {
            const POINT corners[4] = {{cell.left + 1, cell.top + 1}, {cell.right - 1, cell.top + 1},
                                      {cell.right - 1, cell.bottom - 1}, {cell.left + 1, cell.bottom - 1}};
            dc->Polygon(corners, 4);
        }
        // For a 100 by 100 cell at the origin with names shown, the picture is 4, 2 to 96, 79 and
        // the name band below it runs from 79 to 94.
        RECT picture{cell.left + 4, cell.top + 2, cell.right - 4, cell.bottom - 6 - (m_bShowNames ? kNameBand : 0)};
        CGalleryItem* item = m_items[index].get();
        // Read anew for each item, so a removal made by this loop itself, after the comparison, is
        // not taken for an outside change.
        const unsigned changes = m_nChanges;
        const BOOL drawn = item->Draw(dc, picture);
        if (m_nChanges != changes) {
            // The items changed while this one was made: the page is painted again from them.
            changedUnderPaint = true;
            break;
        }
        if (!drawn) {
            // An item without a thumbnail goes; the next one takes its cell.
            RemoveItem(index, FALSE);
            continue;
        }
        if (m_bShowNames && !item->m_strName.empty()) {
            std::string name = item->m_strName;
            // Names may be whole paths; only the last part is shown, and the item keeps the full
            // one.
            const std::size_t cut = name.find_last_of("\\/");
            if (cut != std::string::npos)
                name.erase(0, cut + 1);
            RECT band{picture.left, picture.bottom, picture.right, picture.bottom + kNameBand};
            dc->DrawText(name, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        ++i;
    }
    dc->SetBkColor(oldBk);
    dc->SetTextColor(oldText);
    // The old pen goes back before blue is destroyed at the end of the function, since a GDI pen
    // must not be deleted while it is selected.
    dc->SelectObject(oldPen);
    if (oldFont)
        dc->SelectObject(oldFont);
    // Only the outermost Paint frees the held items; an outer call may still be inside the Draw of
    // one of them.
    if (--m_nPainting == 0)
        m_removedWhilePainting.clear();
    // Requested after the painting state is restored, so that the page is drawn again from the
    // changed list.
    if (changedUnderPaint && m_pWindow)
        m_pWindow->InvalidateAll();
}
