/*
 * Checks the archive form of a CPapier: it stores an id and a duplex flag rather than the layout,
 * so loading rebuilds the format from the id. Damaged or unknown records must end in an exception.
 */
#include "paper_fixtures.h"

#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

} // namespace

TEST(PapierArchive, RecordHoldsVersionIdAndDuplex)
{
    CPapier p = FoldedCard(1, true, true);
    p.id = 0x1234;
    // Three 16-bit values, low byte first: version 1, id 0x1234, duplex 1.
    EXPECT_EQ((std::vector<BYTE>{1, 0, 0x34, 0x12, 1, 0}), StoreSerialized(p));

    // The default format comes back, with the stored duplex flag.
    CPapier q = LabelSheet3x2();
    // Id 0 replaces the six labels of the sheet with the default's single element.
    LoadSerialized(q, {1, 0, 0, 0, 1, 0});
    EXPECT_EQ(0, q.id);
    EXPECT_EQ(1, q.duplex);
    EXPECT_EQ(1, q.GetSlotCount(0));
}

TEST(PapierArchive, UnknownVersionIsRefused)
{
    CPapier p;
    try {
        LoadSerialized(p, {2, 0, 0, 0, 0, 0});
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badSchema, e.m_cause);
    }
    EXPECT_THROW(LoadSerialized(p, {1, 0, 0}), CArchiveException); // cut short
}

TEST(PapierArchive, RuntimeClassIsCPapier)
{
    CPapier p;
    EXPECT_STREQ("CPapier", p.GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(0u, p.GetRuntimeClass()->m_wSchema);
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CPapier")->CreateObject());
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPapier)));
}
