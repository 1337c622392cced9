/*
 * Pins down the byte format in which CArchive stores objects, and the cause it reports when stored
 * data cannot be read. Small serializable classes are written to memory and compared with
 * hand-built bytes, or hand-built bytes are read back. Classes and objects share one index counter
 * that starts at 1, so a later mention of either is just a number, and the tests depend on that
 * numbering. Objects that come out of an archive belong to the caller, so the tests take care to
 * delete a shared object once.
 */
#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Bytes = std::vector<BYTE>;

// A leaf with one value.
class CTestLeaf : public CObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    WORD m_value = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};
// The schema number, 0 here, is stored in the class record ahead of the name and compared when the
// record is read.
IMPLEMENT_SERIAL(CTestLeaf, CObject, 0)

// A node with a value and a leaf it refers to (shared between nodes, not owned).
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    WORD m_value = 0;
    CTestLeaf* m_leaf = nullptr;
    void Serialize(CArchive& ar) override
    {
        // The leaf goes through the object operator, so on its first mention its whole record is
        // nested inside the node's data. This is why the leaf's class is numbered after the first
        // node and before the second.
        if (ar.IsStoring())
            ar << m_value << m_leaf;
        else
            ar >> m_value >> m_leaf;
    }
};
IMPLEMENT_SERIAL(CTestNode, CObject, 0)

// A class of another schema than the stored one.
class CTestNewer : public CObject {
    DECLARE_SERIAL(CTestNewer)
};
// Schema 2, while the hand-built record for this name further down says 0.
IMPLEMENT_SERIAL(CTestNewer, CObject, 2)

// A class whose reader fails with one of the program's own causes.
class CTestFailing : public CObject {
    DECLARE_SERIAL(CTestFailing)
public:
    void Serialize(CArchive& ar) override
    {
        // Throws on loading only, so a test can first store an instance to get valid bytes.
        if (ar.IsLoading())
            throw CArchiveException(10053);
    }
};
IMPLEMENT_SERIAL(CTestFailing, CObject, 0)

void Append(Bytes& out, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        out.push_back(static_cast<BYTE>(b));
}

void AppendText(Bytes& out, const char* text)
{
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<BYTE>(*p));
}

// Returns the cause of a CArchiveException, or -1 when the call finishes normally. Exceptions of
// other types pass through and fail the test.
int CauseOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Two nodes of one class sharing one leaf, and a null, in a list.
struct Graph {
    CTestLeaf leaf;
    CTestNode a;
    CTestNode b;
    // Holds the addresses of the members above, so a Graph has to stay where it was built while
    // the list is in use.
    CObList list;
    Graph()
    {
        leaf.m_value = 0x33;
        a.m_value = 0x11;
        a.m_leaf = &leaf;
        b.m_value = 0x22;
        b.m_leaf = &leaf;
        list.AddTail(&a);
        list.AddTail(&b);
        list.AddTail(static_cast<CObject*>(nullptr));
    }
};

// The expected bytes, written by hand so that the writer is not checked against itself. A new
// class is FF FF, its schema, the length of its name and the name; the object's data follows
// directly. A known class is its index with the top bit set, so class 1 is 0x8001, stored as 01
// 80. An object already written is its plain index, and 0 stands for null.
Bytes GraphBytes()
{
    Bytes e;
    Append(e, {0x03, 0x00});                           // count
    Append(e, {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});   // new class, index 1
    AppendText(e, "CTestNode");                        // object a, index 2
    Append(e, {0x11, 0x00});
    Append(e, {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});   // new class, index 3
    AppendText(e, "CTestLeaf");                        // the leaf, index 4
    Append(e, {0x33, 0x00});
    Append(e, {0x01, 0x80});                           // known class 1; object b, index 5
    Append(e, {0x22, 0x00});
    Append(e, {0x04, 0x00});                           // back to the leaf
    Append(e, {0x00, 0x00});                           // null
    return e;
}

} // namespace

TEST(CArchiveObjects, GraphWithSharedReferenceAndNull)
{
    Graph g;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { g.list.Serialize(ar); });
    EXPECT_EQ(GraphBytes(), bytes);

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CObList back;
    back.Serialize(ar);
    ASSERT_EQ(3, back.GetCount());
    POSITION pos = back.GetHeadPosition();
    std::unique_ptr<CTestNode> a(dynamic_cast<CTestNode*>(back.GetNext(pos)));
    std::unique_ptr<CTestNode> b(dynamic_cast<CTestNode*>(back.GetNext(pos)));
    EXPECT_EQ(nullptr, back.GetNext(pos));
    ASSERT_TRUE(a && b);
    // Both nodes point at the same leaf, so a single pointer takes it over. Giving b's pointer an
    // owner as well would delete it twice.
    std::unique_ptr<CTestLeaf> leaf(a->m_leaf);
    EXPECT_EQ(0x11, a->m_value);
    EXPECT_EQ(0x22, b->m_value);
    EXPECT_EQ(a->m_leaf, b->m_leaf);
    EXPECT_EQ(0x33, leaf->m_value);
}

TEST(CArchiveObjects, EveryTruncationIsEndOfFile)
{
    const Bytes bytes = GraphBytes();
    // Stops one byte short of the full data, so the last cut falls inside the closing null
    // reference.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        CMemFile in(bytes.data(), n);
        CArchive ar(&in, CArchive::load);
        CObList back;
        EXPECT_EQ(CArchiveException::endOfFile, CauseOf([&] { back.Serialize(ar); })) << "cut at " << n;
        // Whatever was read in full belongs to the caller.
        for (POSITION pos = back.GetHeadPosition(); pos;) {
            auto* node = dynamic_cast<CTestNode*>(back.GetNext(pos));
            // The leaf is shared, so it is deleted through the first node only; the second node's
            // pointer refers to the same object.
            if (node && node->m_leaf && node == back.GetHead())
                delete node->m_leaf;
            delete node;
        }
    }
}

TEST(CArchiveObjects, ReadersRefuseWhatTheyDoNotKnowOrExpect)
{
    Bytes unknown;
    Append(unknown, {0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00});
    AppendText(unknown, "CUnknown");

    Bytes newer;
    Append(newer, {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00});
    AppendText(newer, "CTestNewer");

    // Defines class 1 and object 2 with the value 1. The two cases built on it add a reference: 2
    // reaches the leaf, 1 reaches its class.
    Bytes leaf;
    Append(leaf, {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
    AppendText(leaf, "CTestLeaf");
    Append(leaf, {0x01, 0x00});

    Bytes backToWrongClass = leaf;   // leaf, then a reference to it read as a node
    Append(backToWrongClass, {0x02, 0x00});

    // An object reference to index 5 when nothing has been read yet. The next one has the top bit
    // set and so asks for class 1, which is equally absent.
    Bytes dangling = {0x05, 0x00};
    Bytes unknownClassIndex = {0x01, 0x80};
    Bytes referenceToClass = leaf;   // index 1 is a class, not an object
    Append(referenceToClass, {0x01, 0x00});

    // The expected class applies to the last of the reads. Earlier ones only bring the archive
    // into the state that the case needs.
    struct Case { const char* what; Bytes bytes; const CRuntimeClass* expected; int reads; int cause; };
    const Case cases[] = {
        {"unknown class name", unknown, nullptr, 1, CArchiveException::badClass},
        {"stored schema differs", newer, nullptr, 1, CArchiveException::badSchema},
        {"new object of another class", leaf, RUNTIME_CLASS(CTestNode), 1, CArchiveException::badClass},
        {"reference to another class", backToWrongClass, RUNTIME_CLASS(CTestNode), 2, CArchiveException::badClass},
        {"reference past the index", dangling, nullptr, 1, CArchiveException::badIndex},
        {"class index never written", unknownClassIndex, nullptr, 1, CArchiveException::badIndex},
        {"object reference to a class", referenceToClass, nullptr, 2, CArchiveException::badIndex},
    };
    for (const Case& k : cases) {
        CMemFile in(k.bytes);
        CArchive ar(&in, CArchive::load);
        std::vector<std::unique_ptr<CObject>> read;
        const int cause = CauseOf([&] {
            for (int i = 0; i < k.reads; ++i) {
                // With two reads, the first passes nullptr and accepts any class, and the second
                // passes k.expected and should throw.
                CObject* o = ar.ReadObject(i + 1 == k.reads ? k.expected : nullptr);
                // Only the first result is given an owner. A second read that wrongly succeeded
                // could return the same object, which would then be deleted twice.
                if (i == 0)
                    read.emplace_back(o);
            }
        });
        EXPECT_EQ(k.cause, cause) << k.what;
    }
}

TEST(CArchiveObjects, ExpectedClassAcceptsDerivedAndPointerOperatorChecks)
{
    CTestLeaf leaf;
    leaf.m_value = 9;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &leaf; });

    {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        // The stored class is CTestLeaf; asking for its base CObject is enough, and the object
        // keeps its real class.
        std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CObject)));
        ASSERT_TRUE(o && o->IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    }
    {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        CTestNode* node = nullptr;
        // The pointer operator takes the expected class from the pointer's type, so a leaf is
        // refused here without the caller naming a class.
        EXPECT_EQ(CArchiveException::badClass, CauseOf([&] { ar >> node; }));
        EXPECT_EQ(nullptr, node);
    }
}

TEST(CArchiveObjects, TypedListRefusesOtherClasses)
{
    CTestLeaf leaf;
    CObList mixed;
    mixed.AddTail(&leaf);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { mixed.Serialize(ar); });

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    // The bytes come from an untyped list holding a leaf. The typed list checks the class of its
    // elements while reading, so the leaf is never added.
    CTypedPtrList<CObList, CTestNode*> nodes;
    EXPECT_EQ(CArchiveException::badClass, CauseOf([&] { nodes.Serialize(ar); }));
    EXPECT_TRUE(nodes.IsEmpty());
}

TEST(CArchiveObjects, OwnedPartsMustBeNewObjects)
{
    CTestLeaf leaf;
    leaf.m_value = 7;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&leaf);
        ar.WriteObject(&leaf); // a reference to the first
        ar.WriteObject(nullptr);
    });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> first(ar.ReadOwnedObject(RUNTIME_CLASS(CTestLeaf)));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(7, static_cast<CTestLeaf*>(first.get())->m_value);
    // The second record is a well-formed reference to an object of the right class, yet it is
    // refused: the part already has an owner in first, and a second one would delete it again.
    EXPECT_EQ(CArchiveException::badIndex, CauseOf([&] { ar.ReadOwnedObject(RUNTIME_CLASS(CTestLeaf)); }));
    // Null is accepted as an absent part. Reading it also shows that the refused reference was
    // consumed, so the archive stands at the next record.
    EXPECT_EQ(nullptr, ar.ReadOwnedObject(RUNTIME_CLASS(CTestLeaf)));
}

TEST(CArchiveObjects, ProgramCauseComesThroughUnchanged)
{
    CTestFailing failing;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &failing; });
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    // The delete matters only if no exception comes, in which case CauseOf returns -1 and the
    // comparison fails.
    EXPECT_EQ(10053, CauseOf([&] { delete ar.ReadObject(nullptr); }));
}

TEST(CArchiveObjects, IndexesBeyondFifteenBitsUseTheLongForm)
{
    // 0x7FFE leaves fill the short indexes (class 1, objects 2..0x7FFF), so the node class gets
    // index 0x8000 and must be written in the long form when it recurs.
    std::vector<std::unique_ptr<CTestLeaf>> leaves;
    CObList list;
    for (int i = 0; i < 0x7FFE; ++i) {
        leaves.push_back(std::make_unique<CTestLeaf>());
        leaves.back()->m_value = static_cast<WORD>(i);
        list.AddTail(leaves.back().get());
    }
    CTestNode n1, n2;
    n1.m_leaf = leaves.back().get();   // object index 0x7FFF: long form
    n2.m_leaf = leaves.front().get();
    list.AddTail(&n1);
    list.AddTail(&n2);
    list.AddTail(&n1);                  // index 0x8001: long form

    const Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // count, then the first leaf with its class record, then 0x7FFD leaves of 4 bytes each.
    std::size_t at = 2 + 6 + 9 + 2 + (0x7FFD * 4);
    const Bytes n1Head = {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00};
    ASSERT_TRUE(std::equal(n1Head.begin(), n1Head.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
    at += 6 + 9 + 2;
    // The leaf reference of n1. FF 7F, the word 0x7FFF, announces a 32-bit index, so index 0x7FFF
    // itself cannot use the short form either.
    EXPECT_EQ((Bytes{0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}),
              Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 6));
    at += 6;
    // The class reference of n2. In the long form the class mark moves to the top bit of the
    // 32-bit value: 0x80000000 with index 0x8000 gives 0x80008000.
    EXPECT_EQ((Bytes{0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}),
              Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 6));

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CObList back;
    back.Serialize(ar);
    ASSERT_EQ(0x7FFE + 3, back.GetCount());
    std::vector<std::unique_ptr<CObject>> owned;
    POSITION pos = back.GetHeadPosition();
    // Stops before the last entry, which is the first node again and already has an owner.
    for (int i = 0; i < 0x7FFE + 2; ++i)
        owned.emplace_back(back.GetNext(pos));
    // The leaves fill entries 0 to 0x7FFD, so the two nodes follow at 0x7FFE and 0x7FFF.
    auto* r1 = dynamic_cast<CTestNode*>(owned[0x7FFE].get());
    auto* r2 = dynamic_cast<CTestNode*>(owned[0x7FFF].get());
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(owned[0x7FFD].get(), r1->m_leaf);
    EXPECT_EQ(owned[0].get(), r2->m_leaf);
    EXPECT_EQ(r1, back.GetTail());
}

// Follows x, y, z through insertion and removal: y goes in after x, so index 1 is y, and removing
// x makes y the head. The list holds pointers to objects on the stack and must not delete them.
TEST(CObList, PositionsInsertAndRemove)
{
    CTestLeaf x, y, z;
    CObList list;
    POSITION px = list.AddTail(&x);
    list.AddTail(&z);
    list.InsertAfter(px, &y);
    EXPECT_EQ(list.FindIndex(1), list.Find(&y));
    list.RemoveAt(list.Find(&x));
    EXPECT_EQ(&y, list.GetHead());
    EXPECT_EQ(&z, list.RemoveTail());
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(nullptr, list.Find(&z));
}
