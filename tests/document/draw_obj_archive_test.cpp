/*
 * Pins the byte layout of the stored style record and draw object record, and how both are read
 * back. StoreSerialized turns an object into a byte vector, Get16 and Get32 check it at fixed
 * offsets or Put16 patches it, and LoadSerialized reads it into a second object. Both records
 * start with their own 16-bit version word, and a refused version surfaces as a CArchiveException.
 * The style record closes the object record, so a change to its size shifts the object's total as
 * well.
 */
#include "test_object.h"

#include "platform/archive/archive.h"
#include "support/archive_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

namespace {

int CauseOfLoading(CObject& obj, const std::vector<BYTE>& bytes)
{
    try {
        LoadSerialized(obj, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

void Put16(std::vector<BYTE>& b, size_t at, int v)
{
    b[at] = BYTE(v & 0xFF);
    b[at + 1] = BYTE((v >> 8) & 0xFF);
}

// The cast to SHORT brings the sign back: bytes FD FF join to 0xFFFD, which reads as -3.
int Get16(const std::vector<BYTE>& b, size_t at) { return SHORT(b[at] | (b[at + 1] << 8)); }
DWORD Get32(const std::vector<BYTE>& b, size_t at)
{
    // Each byte is widened to DWORD before the shift, because a byte of 0x80 or more moved up by
    // 24 would reach the sign bit of an int.
    return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}

} // namespace

TEST(CDrawEffectRecord, ThirtyTwoBytesInTheirOrder)
{
    CDrawEffect e;
    e.m_nShadowDistance = -3;
    e.m_nShadowAngle = 45;
    e.m_nShadowSoftness = 7;
    e.m_nTransparency = 200;
    e.m_crShadow = RGB(1, 2, 3);
    e.m_nFrameWidth = 4;
    e.m_crFrame = RGB(4, 5, 6);
    e.m_nFillType = FILL_GRADIENT;
    e.m_nGradientDirection = GRADIENT_VERTICAL;
    e.m_crFill1 = RGB(7, 8, 9);
    e.m_crFill2 = RGB(10, 11, 12);
    const std::vector<BYTE> b = StoreSerialized(e);
    // Eight 16-bit fields and four 32-bit colours make 16 + 16 = 32 bytes. ASSERT stops the test
    // on a short vector, since the reads below have no bounds check.
    ASSERT_EQ(32u, b.size());
    EXPECT_EQ(1, Get16(b, 0));
    EXPECT_EQ(-3, Get16(b, 2));
    EXPECT_EQ(45, Get16(b, 4));
    EXPECT_EQ(7, Get16(b, 6));
    EXPECT_EQ(200, Get16(b, 8));
    EXPECT_EQ(RGB(1, 2, 3), Get32(b, 10));
    EXPECT_EQ(4, Get16(b, 14));
    EXPECT_EQ(RGB(4, 5, 6), Get32(b, 16));
    EXPECT_EQ(2, Get16(b, 20));
    EXPECT_EQ(1, Get16(b, 22));
    EXPECT_EQ(RGB(7, 8, 9), Get32(b, 24));
    EXPECT_EQ(RGB(10, 11, 12), Get32(b, 28));

    CDrawEffect back;
    LoadSerialized(back, b);
    EXPECT_EQ(-3, back.m_nShadowDistance);
    EXPECT_EQ(200, back.m_nTransparency);
    EXPECT_EQ(RGB(10, 11, 12), back.m_crFill2);
    EXPECT_EQ(GRADIENT_VERTICAL, back.m_nGradientDirection); // kept vertical
}

TEST(CDrawEffectRecord, OldSwappedGradientReadsAsGradientAndOtherVersionsAreRefused)
{
    CDrawEffect e;
    std::vector<BYTE> b = StoreSerialized(e);
    // Stored type 3 comes back as FILL_GRADIENT, itself stored as 2, and direction 9 beside it
    // comes back as horizontal.
    Put16(b, 20, 3);
    Put16(b, 22, 9);
    CDrawEffect back;
    LoadSerialized(back, b);
    EXPECT_EQ(FILL_GRADIENT, back.m_nFillType);
    EXPECT_EQ(GRADIENT_HORIZONTAL, back.m_nGradientDirection);
    Put16(b, 0, 2);
    EXPECT_EQ(CArchiveException::badSchema, CauseOfLoading(back, b));
}

TEST(CDrawObjRecord, BaseRecordBytes)
{
    TestObj obj(CRect(100, 100, 300, 200));
    obj.SetPage(2);
    obj.m_bLocked = TRUE;
    obj.RotateTo(obj.GetFrame(), 0.5);
    const std::vector<BYTE> b = StoreSerialized(obj);
    ASSERT_EQ(94u, b.size());
    EXPECT_EQ(2, Get16(b, 0));
    EXPECT_EQ(2, Get16(b, 2));
    // Five points of two 32-bit coordinates fill offsets 4 to 43; the last one, i = 4, sits at 36
    // and 40.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DWORD(obj.GetFrame()[i].x), Get32(b, 4 + 8 * i)) << i;
        EXPECT_EQ(DWORD(obj.GetFrame()[i].y), Get32(b, 8 + 8 * i)) << i;
    }
    EXPECT_EQ(1, Get16(b, 44));
    double angle = 0;
    std::memcpy(&angle, &b[46], 8);
    EXPECT_EQ(0.5, angle);
    EXPECT_EQ(1u, Get32(b, 54));
    EXPECT_EQ(0u, Get32(b, 58));
    EXPECT_EQ(1, Get16(b, 62)); // the style record follows
}

TEST(CDrawObjRecord, ReadingRestoresTheObjectAndTakesANewReference)
{
    RecordingDocument doc;
    TestObj obj(CRect(100, 100, 300, 200));
    obj.SetPage(1);
    obj.m_bPinned = TRUE;
    obj.m_bHitInside = FALSE;
    obj.RotateTo(obj.GetFrame(), std::numbers::pi / 2);
    obj.GetEffect()->m_crFrame = RGB(1, 1, 1);
    const std::vector<BYTE> bytes = StoreSerialized(obj);

    TestObj back;
    LoadSerialized(back, bytes, static_cast<IDrawObjDocument*>(&doc));
    EXPECT_NE(obj.GetId(), back.GetId());
    EXPECT_EQ(&doc, back.GetDocument());
    EXPECT_EQ(1, back.GetPage());
    EXPECT_TRUE(back.m_bPinned);
    EXPECT_FALSE(back.m_bHitInside);
    EXPECT_EQ(std::numbers::pi / 2, back.GetAngle());
    // obj was stored without SetReferenceFrame after its turn, yet the loaded object counts as
    // unchanged: loading makes the read frame and angle the new reference.
    EXPECT_FALSE(back.IsAngleChanged());
    EXPECT_FALSE(back.IsFrameChanged());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(obj.GetFrame()[i], back.GetFrame()[i]) << i;
    EXPECT_EQ(RGB(1, 1, 1), back.GetEffect()->m_crFrame);
    EXPECT_EQ(bytes, StoreSerialized(back));
}

TEST(CDrawObjRecord, VersionOneHasNoPinnedFlagAndVersionThreeIsRefused)
{
    TestObj obj(CRect(0, 0, 10, 10));
    obj.m_bPinned = TRUE;
    std::vector<BYTE> b = StoreSerialized(obj);
    // A version-1 record: the pinned flag's four bytes are absent.
    std::vector<BYTE> v1(b.begin(), b.begin() + 58);
    // Leaves out offsets 58 to 61, so the style record starts at 58. A reader that still took the
    // flag's four bytes would begin the style four bytes late.
    v1.insert(v1.end(), b.begin() + 62, b.end());
    Put16(v1, 0, 1);
    TestObj back;
    LoadSerialized(back, v1);
    EXPECT_FALSE(back.m_bPinned);
    EXPECT_EQ(1, back.GetEffect()->m_nFrameWidth);

    Put16(b, 0, 3);
    EXPECT_EQ(CArchiveException::badSchema, CauseOfLoading(back, b));
    Put16(b, 0, 0); // version 0 reads as 2
    LoadSerialized(back, b);
    EXPECT_TRUE(back.m_bPinned);
}

TEST(CDrawObjRecord, RuntimeClassesAreRegisteredByName)
{
    for (const char* name : {"CDrawObj", "CDrawEffect", "CUndoOp", "CUndoRedo"}) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, cls) << name;
        // The class schema is 0 for these four; the version checked on loading is the first word
        // of the record itself.
        EXPECT_EQ(0u, cls->m_wSchema) << name;
    }
}
