/*
 * Implements a doubly linked list whose POSITION values are node addresses in disguise. Adding and
 * removing relink the neighbours and keep the head, the tail and the count in step. Removing
 * deletes nodes but not the objects they point to. Archiving walks from head to tail, and reading
 * appends in the same order, so the order survives.
 */
#include "platform/archive/object_list.h"

#include "platform/archive/archive.h"

// The head's prev and the tail's next are null; in an empty list both m_head and m_tail are null.
struct CObList::Node {
    Node* next;
    Node* prev;
    CObject* data;
};

// Schema 0 is an ordinary schema number, so the list can be stored and can be created by name.
IMPLEMENT_SERIAL(CObList, CObject, 0)

CObList::CObList(INT_PTR)
{
}

CObList::~CObList()
{
    RemoveAll();
}

CObList::Node* CObList::ToNode(POSITION pos)
{
    // A CListPosition is never looked into; the pointer is only cast back to the node it came
    // from. Null stays null, and a position whose node was removed must not be used.
    return reinterpret_cast<Node*>(pos);
}

// The four end accessors read the end node directly, so the list must not be empty.
CObject*& CObList::GetHead() { return m_head->data; }
CObject* CObList::GetHead() const { return m_head->data; }
CObject*& CObList::GetTail() { return m_tail->data; }
CObject* CObList::GetTail() const { return m_tail->data; }

CObject* CObList::RemoveHead()
{
    // Taken out first, because RemoveAt deletes the node. The list must not be empty.
    CObject* data = m_head->data;
    RemoveAt(reinterpret_cast<POSITION>(m_head));
    return data;
}

CObject* CObList::RemoveTail()
{
    CObject* data = m_tail->data;
    RemoveAt(reinterpret_cast<POSITION>(m_tail));
    return data;
}

POSITION CObList::AddHead(CObject* object)
{
    Node* node = new Node{m_head, nullptr, object};
    // In an empty list the new node is the tail as well.
    if (m_head)
        m_head->prev = node;
    else
        m_tail = node;
    m_head = node;
    ++m_count;
    return reinterpret_cast<POSITION>(node);
}

POSITION CObList::AddTail(CObject* object)
{
    Node* node = new Node{nullptr, m_tail, object};
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    return reinterpret_cast<POSITION>(node);
}

void CObList::AddHead(const CObList* list)
{
    // Goes backwards so that the order is kept: putting A, B in front of C adds B, then A, and
    // gives A, B, C.
    for (const Node* n = list->m_tail; n; n = n->prev)
        AddHead(n->data);
}

void CObList::AddTail(const CObList* list)
{
    for (const Node* n = list->m_head; n; n = n->next)
        AddTail(n->data);
}

void CObList::RemoveAll()
{
    Node* n = m_head;
    while (n) {
        // Read before the node is deleted.
        Node* next = n->next;
        delete n;
        n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

POSITION CObList::GetHeadPosition() const { return reinterpret_cast<POSITION>(m_head); }
POSITION CObList::GetTailPosition() const { return reinterpret_cast<POSITION>(m_tail); }

CObject*& CObList::GetNext(POSITION& pos)
{
    Node* n = ToNode(pos);
    // Moves pos on before returning, so a caller that kept the old position may remove that
    // element and carry on. pos must not be null; it becomes null after the last element. The
    // reference returned lies inside the node just left.
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
}

CObject* CObList::GetNext(POSITION& pos) const
{
    Node* n = ToNode(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    return n->data;
}

CObject*& CObList::GetPrev(POSITION& pos)
{
    Node* n = ToNode(pos);
    pos = reinterpret_cast<POSITION>(n->prev);
    return n->data;
}

CObject* CObList::GetPrev(POSITION& pos) const
{
    Node* n = ToNode(pos);
    pos = reinterpret_cast<POSITION>(n->prev);
    return n->data;
}

CObject*& CObList::GetAt(POSITION pos) { return ToNode(pos)->data; }
CObject* CObList::GetAt(POSITION pos) const { return ToNode(pos)->data; }
void CObList::SetAt(POSITION pos, CObject* object) { ToNode(pos)->data = object; }

void CObList::RemoveAt(POSITION pos)
{
    Node* n = ToNode(pos);
    // A missing neighbour means that the node was at that end, so the head or tail moves instead.
    // Removing the only node sets both to null.
    if (n->prev)
        n->prev->next = n->next;
    else
        m_head = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        m_tail = n->prev;
    delete n;
    --m_count;
}

POSITION CObList::InsertBefore(POSITION pos, CObject* object)
{
    // With no position, the object goes to the front here and to the back in InsertAfter.
    if (pos == nullptr)
        return AddHead(object);
    Node* at = ToNode(pos);
    Node* node = new Node{at, at->prev, object};
    // The old neighbour must be linked before at->prev is overwritten below, as it is reached
    // through that pointer.
    if (at->prev)
        at->prev->next = node;
    else
        m_head = node;
    at->prev = node;
    ++m_count;
    return reinterpret_cast<POSITION>(node);
}

POSITION CObList::InsertAfter(POSITION pos, CObject* object)
{
    if (pos == nullptr)
        return AddTail(object);
    Node* at = ToNode(pos);
    Node* node = new Node{at->next, at, object};
    if (at->next)
        at->next->prev = node;
    else
        m_tail = node;
    at->next = node;
    ++m_count;
    return reinterpret_cast<POSITION>(node);
}

POSITION CObList::Find(const CObject* object, POSITION startAfter) const
{
    // The start itself is skipped, so passing the last result back in finds the next duplicate.
    // Pointers are compared, not the objects' contents.
    const Node* n = startAfter ? ToNode(startAfter)->next : m_head;
    for (; n; n = n->next)
        if (n->data == object)
            return reinterpret_cast<POSITION>(const_cast<Node*>(n));
    return nullptr;
}

POSITION CObList::FindIndex(INT_PTR index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    Node* n = m_head;
    // Walks from the head, so the cost grows with the index; index 2 takes two steps.
    while (index-- > 0)
        n = n->next;
    return reinterpret_cast<POSITION>(n);
}

void CObList::Serialize(CArchive& ar)
{
    SerializeElements(ar, nullptr);
}

void CObList::SerializeElements(CArchive& ar, const CRuntimeClass* elementClass)
{
    // elementClass matters only when reading. Elements read are appended after whatever the list
    // already holds, and the list does not take ownership of them.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_count));
        for (const Node* n = m_head; n; n = n->next)
            ar.WriteObject(n->data);
    } else {
        DWORD_PTR count = ar.ReadCount();
        while (count-- > 0)
            AddTail(ar.ReadObject(elementClass));
    }
}
