// The document record: header, guide table, paper reference and the object list.
#include "document/draw_doc.h"

#include "document/document_host.h"
#include "document/document_view.h"
#include "document/draw_image.h"
#include "document/drawing_classes.h"
#include "document/object_list_guard.h"
#include "document/style/point_bounds.h"
#include "platform/archive/archive.h"
#include "resources/document_ids.h"

#include <unordered_set>

namespace {

constexpr WORD kDocVersion = 1;
// Versions this program could one day write; a larger number is no version at all.
constexpr WORD kLastPlausibleVersion = 255;

// Whether a file whose version this program does not read is a drawing of a later version:
// that still begins with a small version number and a colour (whose top byte is 0), where
// random bytes or a picture under a drawing's name almost never do.
bool IsLaterDrawing(CArchive& ar, WORD version)
{
    if (version <= kDocVersion || version > kLastPlausibleVersion)
        return false;
    DWORD background = 0;
    try {
        ar >> background;
    } catch (const CArchiveException&) {
        return false;
    }
    return (background >> 24) == 0;
}

} // namespace

void CDrawDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CDrawDoc::SerializeGuides(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreGuides(ar);
        return;
    }
    Guides guides;
    LoadGuides(ar, guides);
    m_guides = guides;
}

void CDrawDoc::StoreGuides(CArchive& ar) const
{
    ar << static_cast<SHORT>(GetUsedGuideCount());
    for (int i = 0; i < kGuideSlots; ++i)
        if (m_guides.page[i] < kFreeGuidePage)
            ar << m_guides.page[i] << m_guides.orientation[i] << static_cast<LONG>(m_guides.position[i]);
}

void CDrawDoc::LoadGuides(CArchive& ar, Guides& guides)
{
    guides.Clear();
    SHORT count = 0;
    ar >> count;
    // More guides than slots is no table this program wrote.
    if (count > kGuideSlots)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        LONG position = 0;
        ar >> guides.page[i] >> guides.orientation[i] >> position;
        guides.position[i] = position;
    }
}

void CDrawDoc::Store(CArchive& ar)
{
    if (IDrawDocView* view = GetFirstView())
        view->SaveGuides();
    ar << kDocVersion << static_cast<DWORD>(m_crBackground) << static_cast<WORD>(m_bLandscape & 0xFFFF);
    for (int m : m_margins)
        ar << static_cast<LONG>(m);
    StoreGuides(ar);
    m_paper.Serialize(ar);
    m_objects.Serialize(ar);
}

void CDrawDoc::Load(CArchive& ar)
{
    LinkDrawingClasses();
    ar.m_pDocument = static_cast<IDrawObjDocument*>(this);
    WORD version = 0;
    ar >> version;
    if (version != kDocVersion)
        AfxThrowArchiveException(IsLaterDrawing(ar, version) ? CArchiveException::badSchema : IDS_DOC_NOT_A_DRAWING);
    DWORD background = 0;
    WORD landscape = 0;
    LONG margins[4] = {};
    ar >> background >> landscape;
    for (LONG& m : margins) {
        ar >> m;
        if (!IsStoredCoordinate(m))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    Guides guides;
    LoadGuides(ar, guides);
    CPapier paper(m_paper);
    paper.Serialize(ar);
    CDrawObjList objects;
    ReadObjectsGuard guard(objects);
    objects.Serialize(ar);
    RemoveDuplicates(&objects);
    // A null reference in the list is no object this program writes; painting would call it.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (!objects.GetNext(pos))
            AfxThrowArchiveException(CArchiveException::badIndex);
    // The drawing ends the file: bytes after it are a damaged or foreign file, not ours to drop
    // without a word.
    BYTE extra = 0;
    if (ar.Read(&extra, 1) != 0)
        AfxThrowArchiveException(CArchiveException::badIndex);

    // Everything was read: the new content replaces the old.
    DeleteContents();
    guard.Release();
    while (!objects.IsEmpty())
        m_objects.AddTail(objects.RemoveHead());
    m_crBackground = background;
    m_bLandscape = landscape;
    for (int i = 0; i < 4; ++i)
        m_margins[i] = margins[i];
    m_guides = guides;
    m_paper = paper;
    DocHost().SetLandscape(m_bLandscape);
    // A pinned picture is the page: once the paper is in place, it takes the picture's size.
    if (IDrawDocView* view = GetFirstView()) {
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            CDrawObj* obj = m_objects.GetNext(pos);
            if (obj->IsImage() && obj->m_bPinned && static_cast<CDrawImage*>(obj)->HasPicture())
                view->FitPageToPicture(static_cast<CDrawImage*>(obj));
        }
    }
}
