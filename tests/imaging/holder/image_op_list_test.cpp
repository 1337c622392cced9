/*
 * Checks how a list of image operations is stored, read back, limited and edited. Lists are
 * serialized into byte vectors, which are compared with a fixed layout, read into a second list or
 * altered at known offsets to provoke a refusal. A damaged stream surfaces as a CArchiveException,
 * whose cause tells bad content from missing bytes. The remaining tests edit lists in memory,
 * where positions count from 0 and shift when a record is removed.
 */
#include "holder_fixture.h"

#include "support/archive_bytes.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<BYTE>;

// Reads the bytes into a new list and returns the cause of the archive exception, or none when
// reading succeeds, so that a test can compare causes directly.
int CauseOfReading(const Bytes& bytes)
{
    CImageOpList list;
    try {
        LoadSerialized(list, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

} // namespace

TEST(ImageOpList, ACropRecordIsStoredByteForByte)
{
    CImageOpList list;
    ASSERT_TRUE(list.Add(29, nullptr, 0, nullptr, RECT{10, 20, 110, 220}));
    // Numbers are stored low byte first: 29 is 1D 00. The operation takes two bytes and the
    // parameter count four, followed by two for the enabled flag, sixteen for the area and one for
    // the text length, 29 bytes with the header.
    const Bytes expected = {0x01, 0x00, 0x01, 0x00,                   // version, count
                            0x1D, 0x00, 0x00, 0x00, 0x00, 0x00,       // op, no parameters
                            0x01, 0x00,                               // enabled
                            10, 0, 0, 0, 20, 0, 0, 0, 110, 0, 0, 0, 220, 0, 0, 0,
                            0x00};                                    // no text
    EXPECT_EQ(StoreSerialized(list), expected);
}

TEST(ImageOpList, RecordsWithParametersAndTextReadBackAsWritten)
{
    CImageOpList list;
    ImageOpParams p;
    p.p[0] = -5;
    // Index 8 is the last of the nine parameters, and 70000 does not fit in 16 bits, so a
    // shortened value would show.
    p.p[8] = 70000;
    list.Add(56, &p, 9, "C:\\images\\fond.jpg", RECT{});
    list.Add(3, nullptr, 0, "", RECT{1, 2, 3, 4});
    list.SetEnabled(1, FALSE);
    const Bytes bytes = StoreSerialized(list);
    CImageOpList back;
    LoadSerialized(back, bytes);
    ASSERT_EQ(back.GetCount(), 2);
    int op = 0, count = 0;
    BOOL enabled = TRUE;
    ImageOpParams q;
    std::string text;
    RECT area;
    ASSERT_TRUE(back.GetAt(0, &op, &enabled, &q, &count, &text, &area));
    EXPECT_EQ(op, 56);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(q.p[0], -5);
    EXPECT_EQ(q.p[8], 70000);
    EXPECT_EQ(text, "C:\\images\\fond.jpg");
    ASSERT_TRUE(back.GetAt(1, &op, &enabled, &q, &count, &text, &area));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(SameRect(area, RECT{1, 2, 3, 4}));
    // Storing the list again must give the same bytes, which also covers fields that are not
    // compared one by one.
    EXPECT_EQ(StoreSerialized(back), bytes);
    EXPECT_FALSE(back.GetAt(2, &op, nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(ImageOpList, DamagedOrNewerRecordsAreRefusedAsBadSchema)
{
    CImageOpList list;
    ImageOpParams p;
    list.Add(56, &p, 2, "abc", RECT{});
    const Bytes good = StoreSerialized(list);
    EXPECT_EQ(CauseOfReading(good), CArchiveException::none);

    Bytes newer = good;
    newer[0] = 3;
    EXPECT_EQ(CauseOfReading(newer), CArchiveException::badSchema);

    // Ten parameters: more than a record holds.
    Bytes tooMany = good;
    // The count follows the four header bytes and the two of the operation, so its low byte is at
    // offset 6.
    tooMany[6] = 10;
    EXPECT_EQ(CauseOfReading(tooMany), CArchiveException::badSchema);

    // A text length of 252: past the record's slot.
    Bytes longText = good;
    // Header 4, operation 2, count 4, two parameters 8, flag 2 and area 16 make 36. The check for
    // 3, the length of "abc", guards this sum against a change of layout.
    const std::size_t lengthAt = 4 + 2 + 4 + 8 + 2 + 16;
    ASSERT_EQ(longText[lengthAt], 3);
    longText[lengthAt] = 252;
    longText.resize(lengthAt + 1);
    // All 252 characters are supplied, so the refusal comes from the length itself and not from
    // running out of bytes.
    longText.insert(longText.end(), 252, 'x');
    EXPECT_EQ(CauseOfReading(longText), CArchiveException::badSchema);

    // Drops two of the three text characters. The length still promises three, so the stream ends
    // too early.
    Bytes cut(good.begin(), good.end() - 2);
    EXPECT_EQ(CauseOfReading(cut), CArchiveException::endOfFile);
}

TEST(ImageOpList, AddRefusesATextLongerThanARecordWithAMessage)
{
    RecordingUi ui;
    CImageOpList list;
    // 251 characters is the longest text accepted. One more is refused with a message and the list
    // stays as it was, matching the limit applied on reading.
    EXPECT_TRUE(list.Add(56, nullptr, 0, std::string(251, 'a').c_str(), RECT{}));
    EXPECT_FALSE(list.Add(56, nullptr, 0, std::string(252, 'a').c_str(), RECT{}));
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "#10130");
}

TEST(ImageOpList, GrowsByTenAndCopiesKeepEachEnabledFlag)
{
    CImageOpList list;
    for (int i = 0; i < 11; ++i)
        list.Add(1 + i, nullptr, 0, nullptr, RECT{});
    // The eleventh record no longer fits in a first block of ten, so the capacity goes to at least
    // 20.
    EXPECT_GE(list.GetCapacity(), 20);
    list.SetEnabled(4, FALSE);
    CImageOpList other;
    other.Add(99, nullptr, 0, nullptr, RECT{});
    list.CopyTo(other);
    // CopyTo appends to the target: its own record stays at 0 and the eleven follow, so the
    // disabled record 4 is now at 5.
    ASSERT_EQ(other.GetCount(), 12);
    EXPECT_EQ(other.At(0)->op, 99u);
    EXPECT_EQ(other.At(5)->enabled, 0u);
    EXPECT_EQ(other.At(6)->enabled, 1u);
    list.RemoveAt(0);
    EXPECT_EQ(list.At(0)->op, 2u);
    RecordingUi ui;
    ui.strings[3001] = "Niveaux de gris";
    std::string name;
    // Takes a position in the list, not an operation number. After the removal, position 0 holds
    // operation 2, whose name is string 3001.
    list.GetOperationName(0, name);
    EXPECT_EQ(name, "Niveaux de gris");
}
