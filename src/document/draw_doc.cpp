/*
 * Holds a drawing in memory: the objects in painting order, a fixed table of guides, the page
 * settings and the palette flags. Objects come in through Add, which ties them to the document and
 * a page, and leave through Remove, which hands ownership back, or are deleted by ReplaceObject
 * and DeleteContents. Adding and removing end in SetModifiedFlag, which also asks the properties
 * palette to refresh. Views are plain pointers that the document does not own; they are told of
 * repaints and of removed objects.
 */
#include "document/draw_doc.h"

#include "document/document_view.h"

#include <algorithm>
#include <unordered_set>

IMPLEMENT_DYNCREATE(CDrawDoc, CObject)

void CDrawDoc::Guides::Clear()
{
    // The page alone marks a slot as free. Clearing it to 0 instead would turn all 32 slots into
    // guides of page 0.
    for (int i = 0; i < kGuideSlots; ++i) {
        orientation[i] = 0;
        position[i] = 0;
        page[i] = kFreeGuidePage;
    }
}

CDrawDoc::CDrawDoc() { m_guides.Clear(); }

CDrawDoc::~CDrawDoc() { DeleteContents(); }

void CDrawDoc::DeleteContents()
{
    // An object listed twice would be deleted twice in the loop below.
    RemoveDuplicates(&m_objects);
    while (!m_objects.IsEmpty())
        delete m_objects.RemoveHead();
}

BOOL CDrawDoc::OnNewDocument()
{
    DeleteContents();
    m_guides.Clear();
    // The palette numbers run from 1 to 3, so index 0 of the four flags stays unused.
    for (int n = FLASHBAR_TOOLS; n <= FLASHBAR_PROPERTIES; ++n)
        m_barRefresh[n] = TRUE;
    m_crBackground = 0x00FFFFFF;
    m_bLandscape = FALSE;
    const int margins[4] = {31, 59, 31, 59};
    std::copy(margins, margins + 4, m_margins);
    m_paper = CPapier();
    m_bModified = FALSE;
    return TRUE;
}

// --- views and repainting ---------------------------------------------------------------------

void CDrawDoc::AddView(IDrawDocView* view)
{
    // A view is listed once at most, so an update reaches it once and a single RemoveView is
    // enough.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

// A view must be taken out before it is destroyed, because later updates call through the stored
// pointer.
void CDrawDoc::RemoveView(IDrawDocView* view) { std::erase(m_views, view); }

void CDrawDoc::UpdateAllViews(IDrawDocView* sender, int hint, const CDrawObj* object)
{
    // The loop runs over m_views itself, so OnUpdate must not add or remove views. A null sender
    // leaves no view out.
    for (IDrawDocView* view : m_views)
        if (view != sender)
            view->OnUpdate(hint, object);
}

void CDrawDoc::InvalidateInAllViews(const CDrawObj* object) { UpdateAllViews(nullptr, HINT_OBJECT, object); }

void CDrawDoc::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
    // Clearing the flag requests the refresh too, not just setting it.
    SetBarRefresh(FLASHBAR_PROPERTIES);
}

// --- objects ---------------------------------------------------------------------------------

CDrawObj* CDrawDoc::Add(std::unique_ptr<CDrawObj> obj, int page)
{
    CDrawObj* added = obj.release();
    m_objects.AddTail(added);
    added->SetDocument(this);
    added->SetPage(page);
    SetModifiedFlag();
    return added;
}

std::unique_ptr<CDrawObj> CDrawDoc::Remove(CDrawObj* obj)
{
    std::unique_ptr<CDrawObj> removed;
    if (POSITION pos = m_objects.Find(obj)) {
        m_objects.RemoveAt(pos);
        removed.reset(obj);
    }
    SetModifiedFlag();
    // The object is still alive here, held by removed, while the views let go of it.
    for (IDrawDocView* view : m_views)
        view->RemoveFromSelection(obj);
    return removed;
}

CDrawObj* CDrawDoc::FindObject(int id) const
{
    // The search starts at the tail, so the topmost object wins: with ids 4, 7, 4 a search for 4
    // gives the last one.
    for (POSITION pos = m_objects.GetTailPosition(); pos;) {
        CDrawObj* obj = m_objects.GetPrev(pos);
        if (obj->GetId() == id)
            return obj;
    }
    return nullptr;
}

CDrawObj* CDrawDoc::ReplaceObject(std::unique_ptr<CDrawObj> obj, int id)
{
    for (POSITION pos = m_objects.GetTailPosition(); pos;) {
        // GetPrev moves pos on, so the node to overwrite is kept in at. The new object thereby
        // inherits the old one's place in the painting order.
        const POSITION at = pos;
        CDrawObj* old = m_objects.GetPrev(pos);
        if (old->GetId() == id) {
            m_objects.SetAt(at, obj.get());
            delete old;
            return obj.release();
        }
    }
    return nullptr;
}

void CDrawDoc::RemoveDuplicates(CObList* list)
{
    std::unordered_set<const CObject*> seen;
    // The first occurrence stays: A B A C B becomes A B C. Nothing is deleted, and pos has already
    // moved on when its node is removed. Repeated nulls shrink to one null, which callers must
    // still check for.
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        const POSITION at = pos;
        if (!seen.insert(list->GetNext(pos)).second)
            list->RemoveAt(at);
    }
}

// --- palette refresh ---------------------------------------------------------------------------

int CDrawDoc::SetBarRefresh(int n)
{
    if (n >= FLASHBAR_TOOLS && n <= FLASHBAR_PROPERTIES)
        m_barRefresh[n] = TRUE;
    return n;
}

BOOL CDrawDoc::TestAndClearBarRefresh(int n)
{
    // A request is used up by the first caller that asks; several requests before that count as
    // one.
    if (n < FLASHBAR_TOOLS || n > FLASHBAR_PROPERTIES || !m_barRefresh[n])
        return FALSE;
    m_barRefresh[n] = FALSE;
    return TRUE;
}

// --- guides ----------------------------------------------------------------------------------

int CDrawDoc::GetGuideCount(int page) const
{
    // Asking for kFreeGuidePage counts the free slots.
    return static_cast<int>(std::count(m_guides.page, m_guides.page + kGuideSlots, page));
}

int CDrawDoc::GetUsedGuideCount() const
{
    return static_cast<int>(std::count_if(m_guides.page, m_guides.page + kGuideSlots,
                                          [](BYTE p) { return p < kFreeGuidePage; }));
}

void CDrawDoc::GetGuide(int page, int n, int* position, int* orientation) const
{
    // n counts from 0 among the guides of this page, in slot order: with slot pages 2, 5, 2, page
    // 2 and n = 1 give the third slot. If the page has too few guides, the outputs are left
    // untouched, so callers should initialise them.
    for (int i = 0; i < kGuideSlots; ++i) {
        if (m_guides.page[i] != page)
            continue;
        if (n-- == 0) {
            *position = m_guides.position[i];
            *orientation = m_guides.orientation[i];
            return;
        }
    }
}

void CDrawDoc::RemoveGuides(int page)
{
    for (int i = 0; i < kGuideSlots; ++i) {
        if (m_guides.page[i] == page) {
            m_guides.page[i] = kFreeGuidePage;
            m_guides.position[i] = 0;
        }
    }
}

void CDrawDoc::AddGuide(BYTE page, int position, BYTE orientation)
{
    // Only a slot of no page is free: a guide at position 0 is a guide like any other and
    // must not be overwritten by the next one.
    for (int i = 0; i < kGuideSlots; ++i) {
        if (m_guides.page[i] == kFreeGuidePage) {
            m_guides.page[i] = page;
            m_guides.position[i] = position;
            m_guides.orientation[i] = orientation;
            return;
        }
    }
}

// --- page ------------------------------------------------------------------------------------

void CDrawDoc::GetMargins(RECT* out) const
{
    // The stored margins stay in portrait order and are only swapped on the way out: 31, 59, 31,
    // 59 becomes left 59, top 31, right 59, bottom 31.
    if (m_bLandscape)
        *out = {m_margins[1], m_margins[0], m_margins[3], m_margins[2]};
    else
        *out = {m_margins[0], m_margins[1], m_margins[2], m_margins[3]};
}
