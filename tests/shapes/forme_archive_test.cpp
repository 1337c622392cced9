/*
 * Fixes the stored form of a CForme byte by byte and checks what loading makes of it. The record
 * takes 20 bytes, low byte first: a 16-bit version 1, a 16-bit type, then four 32-bit values in
 * the order adjustX, adjustY, flipV, flipH. Some tests serialize the bare record, while another
 * sends it through the archive's object operators, which put a class tag in front. Existing
 * drawings depend on this layout, so neither widths nor order may change.
 */
#include "shapes/forme.h"

#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<BYTE>;

}  // namespace

TEST(CFormeArchive, DefaultRecord)
{
    CForme f;
    EXPECT_EQ((Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}),
              StoreSerialized(f));
}

TEST(CFormeArchive, FlagsAreWrittenAsHeld)
{
    CForme f(5, 1, 1);  // symmetric left-right: flipH forced off
    f.SetFlipV(7);
    EXPECT_EQ((Bytes{1, 0, 5, 0, 20, 0, 0, 0, 20, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}), StoreSerialized(f));

    // A symmetric type with stored flags reads back with them, as does any adjust value.
    CForme g;
    // 0xFE 0xFF 0xFF 0xFF is -2 and 0x2C 0x01 is 300. Loading applies neither the symmetry rule
    // nor a range to what it reads.
    LoadSerialized(g, {1, 0, 4, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0});
    EXPECT_EQ(4, g.type);
    EXPECT_EQ(-2, g.adjustX);
    EXPECT_EQ(300, g.adjustY);
    EXPECT_EQ(1, g.flipV);
    EXPECT_EQ(9, g.flipH);
}

TEST(CFormeArchive, TypeKeepsItsLow16Bits)
{
    // 70000 - 65536 = 4464: the type is an int in memory but 16 bits in the archive.
    for (const auto& [stored, readBack] : {std::pair{300, 300}, std::pair{65535, 65535}, std::pair{70000, 4464}}) {
        CForme f;
        f.type = stored;
        const Bytes bytes = StoreSerialized(f);
        ASSERT_EQ(20u, bytes.size());
        CForme g;
        LoadSerialized(g, bytes);
        EXPECT_EQ(readBack, g.type) << stored;
    }
}

TEST(CFormeArchive, OtherVersionsAreRefusedAndLeaveTheRecord)
{
    CForme f(7, 1, 0);
    // The second buffer ends right after its version. It must still give badSchema and not
    // endOfFile, so the version is judged before anything more is read.
    for (const Bytes& bytes : {Bytes{2, 0, 4, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               Bytes{0, 0}}) {
        try {
            LoadSerialized(f, bytes);
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(CArchiveException::badSchema, e.m_cause);
        }
    }
    // Cut short inside the record.
    try {
        // Version and type are complete here and adjustX lacks its last byte. The type still has
        // to be 7 afterwards, so nothing may be assigned until the whole record has been read.
        LoadSerialized(f, {1, 0, 4, 0, 1, 0, 0});
        ADD_FAILURE() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::endOfFile, e.m_cause);
    }
    EXPECT_EQ(7, f.type);
    EXPECT_EQ(1, f.flipV);
    EXPECT_EQ(20, f.adjustX);
}

TEST(CFormeArchive, ClassTaggedObjectInAShapeRecord)
{
    CForme f(18, 0, 1);
    // The second is a reference to the first.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &f << &f; });
    // New-class tag, schema 0, the name, then the 20 bytes; then the object reference.
    const Bytes head = {0xFF, 0xFF, 0, 0, 6, 0, 'C', 'F', 'o', 'r', 'm', 'e', 1, 0, 18, 0};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(head, Bytes(bytes.begin(), bytes.begin() + head.size()));

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CForme* first = nullptr;
    CForme* second = nullptr;
    ar >> first >> second;
    // Both pointers name one object, so a single owner deletes it.
    std::unique_ptr<CForme> owner(first);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(18, first->type);
    EXPECT_EQ(40, first->adjustX);
    EXPECT_EQ(1, first->flipH);
    EXPECT_STREQ("CForme", first->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(0u, first->GetRuntimeClass()->m_wSchema);
}

TEST(CFormeArchive, FactoryMakesTheDefaultRecord)
{
    // Creation by name goes through the default constructor, hence -1 and not the 20 that a typed
    // record of type 0 gets.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CForme")->CreateObject());
    const auto* f = dynamic_cast<CForme*>(made.get());
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->type);
    EXPECT_EQ(-1, f->adjustX);
}
