// Deletes what a failed read of an object list had already made, each object once, unless the
// read succeeded and the caller took the objects (Release).
#pragma once

#include "document/draw_doc.h"

class ReadObjectsGuard {
public:
    explicit ReadObjectsGuard(CDrawObjList& list) : m_list(list) {}
    ~ReadObjectsGuard()
    {
        if (!m_armed)
            return;
        CDrawDoc::RemoveDuplicates(&m_list);
        while (!m_list.IsEmpty())
            delete m_list.RemoveHead();
    }
    void Release() { m_armed = false; }
    ReadObjectsGuard(const ReadObjectsGuard&) = delete;
    ReadObjectsGuard& operator=(const ReadObjectsGuard&) = delete;

private:
    CDrawObjList& m_list;
    bool m_armed = true;
};
