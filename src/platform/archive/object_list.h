// The framework's list of object pointers, with positions that stay valid while other
// elements come and go, and its archive form: a count, then one class-tagged reference per
// element. The list does not own what it points to.
#pragma once

#include "platform/archive/object.h"

struct CListPosition {};   // opaque: a position is a node of one list
using POSITION = CListPosition*;

class CObList : public CObject {
    DECLARE_SERIAL(CObList)
public:
    // The block size is the framework's allocation hint; nodes here are allocated singly.
    explicit CObList(INT_PTR blockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* object);
    POSITION AddTail(CObject* object);
    void AddHead(const CObList* list);
    void AddTail(const CObList* list);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // The element at pos; pos moves to the next (or previous) one, null past the end.
    CObject*& GetNext(POSITION& pos);
    CObject* GetNext(POSITION& pos) const;
    CObject*& GetPrev(POSITION& pos);
    CObject* GetPrev(POSITION& pos) const;
    CObject*& GetAt(POSITION pos);
    CObject* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, CObject* object);
    void RemoveAt(POSITION pos);
    POSITION InsertBefore(POSITION pos, CObject* object);
    POSITION InsertAfter(POSITION pos, CObject* object);

    // The first position holding object after startAfter (from the head when null).
    POSITION Find(const CObject* object, POSITION startAfter = nullptr) const;
    // The position of the index-th element, null when out of range.
    POSITION FindIndex(INT_PTR index) const;

    void Serialize(CArchive& ar) override;

protected:
    // Serialize with every element read checked against elementClass (null: any class).
    void SerializeElements(CArchive& ar, const CRuntimeClass* elementClass);

private:
    struct Node;
    static Node* ToNode(POSITION pos);

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

// A list of pointers to one CObject-derived type; reading from an archive refuses elements of
// any other class, so the pointers it hands out are always of their declared type.
template <class BASE, class TYPE>
class CTypedPtrList;

template <class TYPE>
class CTypedPtrList<CObList, TYPE> : public CObList {
    using T = std::remove_pointer_t<TYPE>;
    static_assert(std::is_pointer_v<TYPE> && CObjectDerived<T>);

public:
    using CObList::CObList;

    TYPE GetHead() const { return static_cast<TYPE>(CObList::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(CObList::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(CObList::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(CObList::RemoveTail()); }
    TYPE GetNext(POSITION& pos) const { return static_cast<TYPE>(CObList::GetNext(pos)); }
    TYPE GetPrev(POSITION& pos) const { return static_cast<TYPE>(CObList::GetPrev(pos)); }
    TYPE GetAt(POSITION pos) const { return static_cast<TYPE>(CObList::GetAt(pos)); }
    POSITION AddHead(TYPE object) { return CObList::AddHead(object); }
    POSITION AddTail(TYPE object) { return CObList::AddTail(object); }
    void AddHead(const CTypedPtrList* list) { CObList::AddHead(list); }
    void AddTail(const CTypedPtrList* list) { CObList::AddTail(list); }
    void SetAt(POSITION pos, TYPE object) { CObList::SetAt(pos, object); }
    POSITION InsertBefore(POSITION pos, TYPE object) { return CObList::InsertBefore(pos, object); }
    POSITION InsertAfter(POSITION pos, TYPE object) { return CObList::InsertAfter(pos, object); }

    void Serialize(CArchive& ar) override { SerializeElements(ar, T::GetThisClass()); }
};
