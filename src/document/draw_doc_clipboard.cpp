// The object list as a copy hands it to the clipboard and a paste reads it back.
#include "document/draw_doc.h"

#include "document/drawing_classes.h"
#include "document/object_list_guard.h"
#include "platform/archive/archive.h"
#include "platform/archive/mem_file.h"

std::vector<BYTE> CDrawDoc::StoreObjectList(const CDrawObjList& list)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = static_cast<IDrawObjDocument*>(this);
    // Serialize handles both directions and so is not const, hence the cast.
    const_cast<CDrawObjList&>(list).Serialize(ar);
    // The archive buffers its output, so it must be closed before the bytes are taken from the
    // file.
    ar.Close();
    return file.Detach();
}

bool CDrawDoc::LoadObjectList(const std::vector<BYTE>& bytes, std::vector<std::unique_ptr<CDrawObj>>& out)
{
    out.clear();
    LinkDrawingClasses();
    CDrawObjList objects;
    // The list does not delete its objects, so the guard stays in charge until every check has
    // passed.
    ReadObjectsGuard guard(objects);
    try {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = static_cast<IDrawObjDocument*>(this);
        objects.Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // This must come before the hand-over: an object listed twice would end up with two owners in
    // out.
    RemoveDuplicates(&objects);
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (!objects.GetNext(pos))
            return false;
    guard.Release();
    while (!objects.IsEmpty())
        out.emplace_back(objects.RemoveHead());
    return true;
}
