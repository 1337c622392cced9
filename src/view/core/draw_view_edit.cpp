// The edit commands of the editing view: delete, the clipboard, dropped files, the selection
// commands, the drawing order, quarter turns, stretching to the page and nudging by keys.
#include "view/core/draw_view_model.h"

#include "document/draw_image.h"
#include "document/draw_text.h"
#include "document/undo_op.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "platform/archive/exceptions.h"
#include "platform/core/ui_services.h"
#include "platform/gdi/dc.h"
#include "resources/edit_ids.h"
#include "text/text_buffer.h"
#include "view/core/view_clipboard.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// The picture of a copy is drawn at one pixel per document unit, up to this many pixels a side.
constexpr int kMaxCopyPixels = 2400;
// Each further dropped picture lands this many document units lower and further right.
constexpr int kDropCascade = 15;
// The frame a pasted text starts in, before it fits its text.
constexpr CSize kPastedTextSize(400, 100);

// The selected objects drawn in the document's order (back to front) on the background.
std::vector<BYTE> PictureOfObjects(const CDrawDoc& doc, const CDrawObjList& selection)
{
    CRect box;
    bool any = false;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        // The first rectangle replaces the box instead of being joined to it, so the picture
        // begins at the objects and not at whatever the fresh CRect holds.
        const CRect r = PaintBounds(selection.GetNext(pos));
        box = any ? CRect(std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                          std::max(box.bottom, r.bottom))
                  : r;
        any = true;
    }
    if (!any || box.Width() <= 0 || box.Height() <= 0)
        return {};
    // Both sides shrink by the same factor, set by the longer one: a box of 4800 by 1200 becomes
    // 2400 by 600. A very thin box can round to 0 on its short side, which the test before Create
    // catches.
    const int longest = std::max(box.Width(), box.Height());
    const int w = longest > kMaxCopyPixels ? MulDiv(box.Width(), kMaxCopyPixels, longest) : box.Width();
    const int h = longest > kMaxCopyPixels ? MulDiv(box.Height(), kMaxCopyPixels, longest) : box.Height();
    CDibBitmap dib;
    if (w <= 0 || h <= 0 || !dib.Create(w, h, 24))
        return {};
    dib.Fill(doc.m_crBackground, 255);
    CDC* dc = dib.GetMemoryDC();
    if (!dc)
        return {};
    // num over den is the scale from document units to pixels, and the offset, already in pixels,
    // brings the box's corner to the origin. With box.left at 1000 and a width of 4800 drawn on
    // 2400 pixels, the x offset is -500.
    const SIZE num{w, h};
    const SIZE den{box.Width(), box.Height()};
    const POINT offset{-MulDiv(box.left, w, box.Width()), -MulDiv(box.top, h, box.Height())};
    const CDrawObjList& objects = doc.GetObjects();
    // The walk goes over the document's list and not the selection, because the selection keeps
    // the order in which objects were picked and would stack them wrongly.
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (selection.Find(obj))
            obj->Draw(dc, &num, &den, &offset, 0, FALSE);
    }
    // The memory DC is given back before the pixels are copied out.
    dib.ReleaseMemoryDC();
    return dib.CopyToPackedDib();
}

// The texts of the selected text objects, one paragraph each.
std::string TextOfObjects(const CDrawObjList& selection)
{
    std::string text;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const CDrawObj* obj = selection.GetNext(pos);
        if (!obj->IsText())
            continue;
        const CTextBuffer* buffer = static_cast<const CDrawText*>(obj)->GetTextBuffer();
        // Empty texts are skipped before the separator is added, so they leave no blank lines.
        if (!buffer || buffer->GetLength() == 0)
            continue;
        // The line break goes between texts, so the result has none added at its end.
        if (!text.empty())
            text += "\r\n";
        std::string one;
        CTextBuffer::ExpandText(buffer->GetChars(), buffer->GetLength(), &one);
        text += one;
    }
    return text;
}

// The pinned flag of a page picture is cleared while it is copied, so the copy is a plain
// picture wherever it is pasted.
class UnpinnedScope {
public:
    // A null image is allowed and makes the scope do nothing, so callers can pass m_pImageObj
    // without a test.
    explicit UnpinnedScope(CDrawImage* image) : m_image(image), m_pinned(image ? image->m_bPinned : FALSE)
    {
        if (m_image)
            m_image->m_bPinned = FALSE;
    }
    // Restoring in the destructor also covers the case where storing the objects throws.
    ~UnpinnedScope()
    {
        if (m_image)
            m_image->m_bPinned = m_pinned;
    }
    // Not copyable, since a second scope on the same image would write the flag back a second
    // time.
    UnpinnedScope(const UnpinnedScope&) = delete;
    UnpinnedScope& operator=(const UnpinnedScope&) = delete;

private:
    CDrawImage* m_image;
    BOOL m_pinned;
};

// The test for commands that must leave locked and pinned objects in place.
bool IsFree(const CDrawObj* obj) { return !obj->m_bLocked && !obj->m_bPinned; }

} // namespace

// --- delete, cut, copy, paste ---------------------------------------------------------------

void CDrawViewModel::OnEditClear()
{
    // While a text is being edited, the command acts on its characters and the object itself
    // stays.
    if (m_pTextObj && m_pTextObj->IsEditingContent()) {
        OnKeyDown(VK_DELETE, 0); // records the text's edit
        return;
    }
    RepaintList(m_selection);
    // The head is fetched afresh each time because DeleteObject drops the object from the
    // selection, which is also what ends the loop. A POSITION kept across the call would point at
    // a removed node.
    while (!m_selection.IsEmpty()) {
        CDrawObj* obj = m_selection.GetHead();
        // The record comes first, as the object no longer exists after DeleteObject.
        m_undo.Record(UNDO_DELETE, obj);
        DeleteObject(obj);
    }
    // With nothing else selected, the page picture becomes the selection. If it was itself among
    // the deleted objects, ForgetObject has already set the pointer to null.
    if (m_pPagePicture)
        Select(m_pPagePicture, FALSE);
}

void CDrawViewModel::OnEditCopy()
{
    IViewClipboard& clipboard = ViewClipboard();
    // An edited text without selected characters falls through and is copied as an object.
    if (m_pTextObj && m_pTextObj->IsEditingContent() && m_pTextObj->HasSelection()) {
        m_pTextObj->CopyToClipboard(clipboard);
        return;
    }
    if (m_selection.IsEmpty())
        return;
    ViewClipboardContent content;
    // A single raster picture goes out at its own resolution; anything else as it is drawn.
    if (m_pImageObj && m_selection.GetCount() == 1 && m_pImageObj->HasPicture() && m_pImageObj->IsRasterPicture())
        content.packedDib = m_pImageObj->GetPicture()->GetBitmap().CopyToPackedDib();
    // Reached with an empty picture both when the selection is not a single raster picture and
    // when that picture's own bitmap gave no data.
    if (content.packedDib.empty())
        content.packedDib = PictureOfObjects(*m_pDoc, m_selection);
    // The same copy carries up to three forms: the picture, the plain text and the stored objects.
    // OnEditPaste picks among them.
    content.text = TextOfObjects(m_selection);
    try {
        // The pinned flag is cleared for the storing alone and is back before the clipboard is
        // filled.
        const UnpinnedScope unpinned(m_pImageObj);
        content.objects = m_pDoc->StoreObjectList(m_selection);
    } catch (const CException&) {
        // If storing fails, the picture and the text still go out; only the object form is left
        // empty.
        content.objects.clear();
    }
    clipboard.PutObjects(content);
}

void CDrawViewModel::OnEditCut()
{
    // Text being edited loses only its selected characters.
    if (m_pTextObj && m_pTextObj->IsEditingContent()) {
        // Unlike copying, cutting with no characters selected does nothing, so the text object is
        // not removed while it is being edited.
        if (!m_pTextObj->HasSelection())
            return;
        m_pTextObj->CopyToClipboard(ViewClipboard());
        OnKeyDown(VK_DELETE, 0);
        return;
    }
    // The copy must come first, since OnEditClear destroys the objects it would read.
    OnEditCopy();
    OnEditClear();
}

void CDrawViewModel::OnEditPaste()
{
    IViewClipboard& clipboard = ViewClipboard();
    clipboard.Forget();
    if (m_pTextObj && m_pTextObj->IsEditingContent()) {
        if (!clipboard.HasText() && !clipboard.GetOwnBlock())
            return;
        // Invalidated before and after the paste, because the text may cover a different area once
        // it has changed.
        InvalidateObject(m_pTextObj);
        m_pTextObj->PasteFromClipboard(clipboard);
        m_undo.Record(UNDO_TEXT, m_pTextObj);
        m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
        InvalidateObject(m_pTextObj);
        return;
    }
    RepaintList(m_selection);
    m_selection.RemoveAll();
    BOOL pasted = FALSE;
    // The richest form wins: objects, then a bitmap, then text. If the clipboard offers objects
    // but GetObjects returns none, the bitmap and text branches still get their turn; bytes that
    // fail to load end in the message instead.
    if (const auto bytes = clipboard.HasObjects() ? clipboard.GetObjects() : std::nullopt) {
        // Damaged objects paste nothing at all.
        pasted = PasteNative(*bytes);
        if (!pasted)
            AfxMessageBox(IDS_PASTE_OBJECTS_FAILED, MB_OK | MB_ICONEXCLAMATION);
    } else if (clipboard.HasBitmap()) {
        pasted = PasteBitmap();
    } else if (clipboard.HasText()) {
        const auto text = clipboard.GetPlainText();
        // The text ends at the first zero byte, so the bytes "ab", 0, "cd" paste as "ab"; without
        // a zero all of it is taken.
        pasted = text && PasteText(std::string(text->begin(), std::find(text->begin(), text->end(), BYTE{0})));
    }
    // Needed even if nothing was pasted, because the selection was emptied above.
    OnSelectionChanged();
    if (pasted)
        m_pDoc->SetModifiedFlag();
    UpdateOtherViews(HINT_UPDATE_ALL);
}

BOOL CDrawViewModel::PasteNative(const std::vector<BYTE>& bytes)
{
    std::vector<std::unique_ptr<CDrawObj>> objects;
    // Everything is loaded before the first object is added, so a failure leaves the document
    // untouched.
    if (!m_pDoc->LoadObjectList(bytes, objects) || objects.empty())
        return FALSE;
    for (auto& object : objects) {
        // On the page shown, at the place it was copied from.
        CDrawObj* obj = m_pDoc->Add(std::move(object), m_nCurrentPage);
        m_selection.AddTail(obj);
        m_undo.Record(UNDO_PASTE, obj);
        InvalidateObject(obj);
    }
    return TRUE;
}

BOOL CDrawViewModel::PasteBitmap()
{
    const BOOL ok = AddPictureObject(GetSlopRect().TopLeft(), [](CDrawImage& image) { return image.PasteFromClipboard(); });
    if (!ok)
        AfxMessageBox(IDS_PASTE_PICTURE_FAILED, MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

BOOL CDrawViewModel::PasteText(const std::string& text)
{
    if (text.empty())
        return FALSE;
    const CRect slop = GetSlopRect();
    CDrawText* added = m_pDoc->Add(std::make_unique<CDrawText>(CRect(slop.TopLeft(), kPastedTextSize)), m_nCurrentPage);
    // The text goes in before FitFrameToText, which sizes the frame from it, and the undo record
    // follows once the frame is final.
    added->GetTextBuffer()->TypePlainText(reinterpret_cast<const BYTE*>(text.data()), text.size(), false);
    added->GetTextBuffer()->SetSelection(-1, 0);
    added->FitFrameToText(this);
    m_selection.AddTail(added);
    m_undo.Record(UNDO_CREATE, added);
    InvalidateObject(added);
    OnSelectionChanged();
    return TRUE;
}

BOOL CDrawViewModel::InsertPictureFile(const std::string& path, int dx, int dy)
{
    // The offset is added to the corner where a pasted bitmap would go, so a call with 0, 0 puts a
    // file in the same place.
    return AddPictureObject(GetSlopRect().TopLeft() + CSize(dx, dy),
                            [&path](CDrawImage& image) { return image.LoadFromFile(path); });
}

BOOL CDrawViewModel::AddPictureObject(CPoint topLeft, const std::function<BOOL(CDrawImage&)>& fill)
{
    BOOL ok = FALSE;
    {
        // The wait cursor ends with this inner block, before the selection handling and before a
        // caller shows its failure message.
        const CWaitCursor wait;
        // The image belongs to the local pointer until fill succeeds. On failure it is destroyed
        // here and the document never sees it.
        auto image = std::make_unique<CDrawImage>(CRect(topLeft, CSize(256, 256)));
        ok = fill(*image);
        if (ok) {
            // The frame takes the picture's proportions within the page.
            CDrawImage* added = m_pDoc->Add(std::move(image), m_nCurrentPage);
            // The picture joins the selection rather than replacing it: OnEditPaste empties the
            // selection beforehand, while OnDropFiles does not, so several dropped pictures end up
            // selected together.
            m_selection.AddTail(added);
            added->SetSize(CSize(256, 256));
            added->FitToImage(m_sizePage);
            // Recorded after the sizing, so the object is recorded with its final frame.
            m_undo.Record(UNDO_CREATE, added);
            InvalidateObject(added);
        }
    }
    OnSelectionChanged();
    return ok;
}

void CDrawViewModel::OnDropFiles(const std::vector<std::string>& paths)
{
    int offset = 0;
    for (const std::string& path : paths) {
        // A path that OpenIfDrawing accepts is finished with and does not advance the cascade.
        if (path.empty() || OpenIfDrawing(path))
            continue;
        // A file that is no picture is passed over; only placed pictures move the next one on.
        if (InsertPictureFile(path, offset, offset))
            offset += kDropCascade;
    }
}

// --- selection ------------------------------------------------------------------------------

void CDrawViewModel::OnEditSelectAll()
{
    if (m_pTextObj && m_pTextObj->IsEditingContent()) {
        OnKeyDown(VK_SELECT_ALL, 0);
        return;
    }
    const CDrawObjList& objects = m_pDoc->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        // Objects on other pages are left out, and those selected already are not added twice.
        if (obj->GetPage() != m_nCurrentPage || IsSelected(obj))
            continue;
        m_selection.AddTail(obj);
        OnSelectionChanged();
        InvalidateObject(obj);
    }
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

void CDrawViewModel::OnSelectNone()
{
    ClearSelection();
    // Selecting nothing falls back to the page picture where there is one, as after OnEditClear.
    if (m_pPagePicture)
        Select(m_pPagePicture, FALSE);
    m_pDoc->SetBarRefresh(FLASHBAR_PROPERTIES);
}

void CDrawViewModel::SelectNextPrevious(BOOL next)
{
    const CDrawObjList& objects = m_pDoc->GetObjects();
    if (objects.IsEmpty())
        return;
    // A single object needs its own case: the circular walk below would come straight back to its
    // start and find nothing.
    if (objects.GetCount() == 1) {
        CDrawObj* only = objects.GetHead();
        if (only->GetPage() == m_nCurrentPage && !IsSelected(only)) {
            m_selection.AddTail(only);
            OnSelectionChanged();
            InvalidateObject(only);
        }
        return;
    }
    const bool hadSelection = !m_selection.IsEmpty();
    POSITION start = nullptr;
    // Going forward starts from the first selected object, going back from the last.
    if (hadSelection)
        start = objects.Find(next ? m_selection.GetHead() : m_selection.GetTail());
    if (!start)
        start = next ? objects.GetHeadPosition() : objects.GetTailPosition();
    // One step along the list from a node, wrapping at either end.
    const auto step = [&](POSITION at) {
        POSITION p = at;
        if (next)
            objects.GetNext(p);
        else
            objects.GetPrev(p);
        if (!p)
            p = next ? objects.GetHeadPosition() : objects.GetTailPosition();
        return p;
    };
    CDrawObj* found = nullptr;
    // One round at most: the walk ends on coming back to start. If no other object lies on the
    // current page, found stays null and the selection is kept. From the last of A, B, C the next
    // one is A.
    for (POSITION at = step(start); at != start; at = step(at)) {
        CDrawObj* candidate = objects.GetAt(at);
        if (candidate->GetPage() == m_nCurrentPage) {
            found = candidate;
            break;
        }
    }
    if (found) {
        if (hadSelection)
            OnSelectNone();
        // OnSelectNone may have selected the page picture, which would otherwise stay selected
        // beside the object found.
        ClearSelection();
        m_selection.AddTail(found);
        OnSelectionChanged();
        InvalidateObject(found);
    }
    OnSelectionChanged();
}

// --- drawing order --------------------------------------------------------------------------

namespace {

// Local to this file, so the values travel through MoveInOrder as plain ints and are cast back
// there.
enum class OrderMove { Front, Back, Forward, Backward };

// Moves obj in the document's list (the head is drawn first, the tail on top).
void Reorder(CDrawObjList& objects, CDrawObj* obj, OrderMove move)
{
    // An object missing from the list is left alone, so the list never gains an entry here.
    const POSITION at = objects.Find(obj);
    if (!at)
        return;
    switch (move) {
    case OrderMove::Front:
        objects.RemoveAt(at);
        objects.AddTail(obj);
        break;
    case OrderMove::Back:
        objects.RemoveAt(at);
        objects.AddHead(obj);
        break;
    case OrderMove::Forward:
        // The neighbour is looked up before RemoveAt, because at is no longer valid afterwards.
        // Moving A forward in A, B, C gives B, A, C; the topmost object stays where it is.
        if (at != objects.GetTailPosition()) {
            POSITION following = at;
            objects.GetNext(following);
            objects.RemoveAt(at);
            objects.InsertAfter(following, obj);
        }
        break;
    case OrderMove::Backward:
        // The mirror case: moving C backward in A, B, C gives A, C, B, and the bottom object stays
        // put.
        if (at != objects.GetHeadPosition()) {
            POSITION preceding = at;
            objects.GetPrev(preceding);
            objects.RemoveAt(at);
            objects.InsertBefore(preceding, obj);
        }
        break;
    }
}

} // namespace

void CDrawViewModel::MoveInOrder(int move)
{
    if (m_selection.IsEmpty())
        return;
    CDrawObjList& objects = m_pDoc->GetObjects();
    // Of several selected objects just the first one moves.
    CDrawObj* obj = m_selection.GetHead();
    Reorder(objects, obj, static_cast<OrderMove>(move));
    // The page picture is always drawn first.
    if (m_pPagePicture && objects.Find(m_pPagePicture))
        Reorder(objects, m_pPagePicture, OrderMove::Back);
    OnSelectionChanged();
    InvalidateObject(obj);
}

void CDrawViewModel::OnBringToFront() { MoveInOrder(static_cast<int>(OrderMove::Front)); }
void CDrawViewModel::OnSendToBack() { MoveInOrder(static_cast<int>(OrderMove::Back)); }
void CDrawViewModel::OnBringForward() { MoveInOrder(static_cast<int>(OrderMove::Forward)); }
void CDrawViewModel::OnSendBackward() { MoveInOrder(static_cast<int>(OrderMove::Backward)); }

// --- turns and stretching -------------------------------------------------------------------

void CDrawViewModel::OnRotateQuarter(int degrees)
{
    // Turns apply to one object, and a locked or pinned one is refused before anything is
    // recorded.
    if (m_selection.GetCount() != 1)
        return;
    CDrawObj* obj = m_selection.GetHead();
    if (!IsFree(obj))
        return;
    InvalidateObject(obj);
    obj->RotateBy(this, degrees);
    m_undo.Record(UNDO_ROTATE, obj);
    InvalidateObject(obj);
}

void CDrawViewModel::GetFitArea(RECT* rect) const
{
    // The right and bottom margins are distances from the page's edges: on a page 2000 wide with
    // margins of 100, the area runs from 100 to 1900. A page picture always gets the full page.
    if (CurrentViewSettings().drawMargin && m_bPageHasMargins && !m_pPagePicture) {
        RECT m{};
        m_pDoc->GetMargins(&m);
        *rect = RECT{m.left, m.top, m_sizePage.cx - m.right, m_sizePage.cy - m.bottom};
    } else {
        *rect = RECT{0, 0, m_sizePage.cx, m_sizePage.cy};
    }
}

namespace {

// The common bounding box of the objects' four corners.
CRect CornersBox(const CDrawObjList& list)
{
    // The box starts inside out, so the first corner sets all four sides. An empty list would
    // leave it that way; the caller has returned by then if nothing is selected.
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CPoint* frame = list.GetNext(pos)->GetFrame();
        for (int i = CDrawObj::TL; i <= CDrawObj::BL; ++i) {
            box.left = std::min(box.left, frame[i].x);
            box.top = std::min(box.top, frame[i].y);
            box.right = std::max(box.right, frame[i].x);
            box.bottom = std::max(box.bottom, frame[i].y);
        }
    }
    return box;
}

} // namespace

void CDrawViewModel::OnFitSelectionToPage()
{
    if (m_selection.IsEmpty())
        return;
    RECT area{};
    GetFitArea(&area);
    // A single object is given the area as its new frame; several are scaled together so that they
    // keep their arrangement.
    if (m_selection.GetCount() == 1) {
        CDrawObj* obj = m_selection.GetHead();
        InvalidateObject(obj);
        obj->ResetFrame(area);
        m_undo.Record(UNDO_SIZE, obj);
        InvalidateObject(obj);
        m_pDoc->SetModifiedFlag();
        return;
    }
    // Measured once, before any frame changes, since all objects must be mapped from the same box.
    const CRect box = CornersBox(m_selection);
    const int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
    // An axis along which the objects have no extent cannot be scaled: it stays as it is.
    const bool scaleX = box.Width() > 0, scaleY = box.Height() > 0;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        InvalidateObject(obj);
        CPoint* frame = obj->GetFrame();
        // All five frame points go through the same mapping. With the box starting at 100 and 200
        // wide, and an area from 0 that is 1000 wide, x = 150 becomes 50 * 1000 / 200 = 250. The
        // two axes scale separately, so proportions can change.
        for (int i = 0; i < 5; ++i) {
            if (scaleX)
                frame[i].x = MulDiv(frame[i].x - box.left, areaWidth, box.Width()) + area.left;
            if (scaleY)
                frame[i].y = MulDiv(frame[i].y - box.top, areaHeight, box.Height()) + area.top;
        }
        // The points were written straight into the frame, so the object's other geometry has to
        // be brought up to date before it is recorded and redrawn.
        obj->SetReferenceFrame();
        obj->UpdateEdgePlanes();
        m_undo.Record(UNDO_SIZE, obj);
        InvalidateObject(obj);
    }
    m_pDoc->SetModifiedFlag();
}

BOOL CDrawViewModel::NudgeSelection(int vk, UINT modifiers)
{
    // The range test works because the arrow key codes are consecutive: left, up, right, down. It
    // also means the default case below can only be the down key.
    if (m_selection.IsEmpty() || vk < VK_LEFT || vk > VK_DOWN)
        return FALSE;
    // Shift or Ctrl gives the larger step; holding both makes no further difference.
    const int step = (modifiers & (KEYMOD_SHIFT | KEYMOD_CTRL)) ? 5 : 1;
    CSize delta;
    switch (vk) {
    case VK_LEFT: delta = CSize(-step, 0); break;
    case VK_UP: delta = CSize(0, -step); break;
    case VK_RIGHT: delta = CSize(step, 0); break;
    default: delta = CSize(0, step); break;
    }
    for (POSITION pos = m_selection.GetHeadPosition(); pos;) {
        CDrawObj* obj = m_selection.GetNext(pos);
        // Locked and pinned objects are passed over while the rest move. The key still counts as
        // handled, so TRUE comes back even if nothing could move.
        if (IsFree(obj))
            obj->MoveBy(&delta, nullptr, FALSE);
    }
    OnSelectionChanged();
    return TRUE;
}
