/*
 * Checks the stored form of a picture holder, by comparing its bytes with a record built by hand
 * and by reading records back and saving them again. File pictures carry their image in the
 * record, while database pictures carry a name and are fetched again through the installed
 * content. Other tests change bytes of a good record, or take the source away, to see which
 * archive error results. For old records the operations are replayed into a recorder, whose
 * selections show how the stored areas were converted.
 */
#include "holder_fixture.h"

#include "shapes/forme.h"
#include "support/archive_bytes.h"
#include "support/metafile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Le16(unsigned v) { return {BYTE(v), BYTE(v >> 8)}; }
// Lowest byte first: 4242, which is 0x1092, becomes 92 10 00 00.
Bytes Le32(unsigned v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
void Append(Bytes& to, const Bytes& b) { to.insert(to.end(), b.begin(), b.end()); }

// The PNG the record holds for a raster file: the file decoded at its own depth, encoded again.
Bytes RecordPng(const std::string& path)
{
    CDibBitmap dib;
    EXPECT_TRUE(dib.LoadFromFile(path, -1));
    Bytes png;
    EXPECT_TRUE(dib.SaveToMemory(png, KIT_FORMAT_PNG, 0));
    return png;
}

Bytes PlainClipShape()
{
    // Built apart from any holder, so the test also notices if a new holder's clip shape stops
    // being this one.
    CForme shape(3, TRUE, FALSE);
    return StoreSerialized(shape);
}

int CauseOfReading(const Bytes& bytes)
{
    // Turns the outcome of a read into a number to compare. Only archive exceptions are caught;
    // another kind of exception would go on to the test.
    CImageBuffer holder;
    try {
        LoadSerialized(holder, bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The holder written, marked as an old (version 1) record and read back as if its picture
// object's frame were frameW x frameH.
std::unique_ptr<CImageBuffer> ReadAsOldRecord(CImageBuffer& holder, int frameW, int frameH)
{
    Bytes bytes = StoreSerialized(holder);
    // The record starts with its version, low byte first, so this changes 2 to 1. The stored areas
    // keep their numbers and are merely understood differently on reading.
    bytes[0] = 1;
    g_nImageLoadWidth = frameW;
    g_nImageLoadHeight = frameH;
    auto back = std::make_unique<CImageBuffer>();
    LoadSerialized(*back, bytes);
    // Back to 1 x 1 so that later reads do not see this test's frame.
    g_nImageLoadWidth = g_nImageLoadHeight = 1;
    return back;
}

Bytes SmallEmf()
{
    EmfBuilder b(RECT{0, 0, 2540, 1270});
    // One red diagonal across a 100 x 50 window, which has the same 2 : 1 shape as the rectangle
    // above.
    b.Pen(1, RGB(255, 0, 0), 2).Select(1).Rec(EMR_SETWINDOWEXTEX, {100, 50}).Poly(EMR_POLYLINE16, {{0, 0}, {100, 50}});
    return b.Bytes();
}

} // namespace

TEST(ImageBufferRecord, ARasterFilePictureIsStoredAsItsSourceInPng)
{
    TempFolder folder;
    // A BMP on purpose: the record must hold a PNG made from it, not the file's own bytes.
    const std::string path = WritePicture(folder, "photo.bmp", 7, 5, RGB(10, 200, 30), 24, KIT_FORMAT_BMP);
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(path));
    const Bytes png = RecordPng(path);
    // The length is expected in two bytes, which works only below 0xFFFF.
    ASSERT_LT(png.size(), 0xFFFFu);

    Bytes expected = {0x02, 0x00, 0x00, 0x00};
    Append(expected, Le16(unsigned(png.size())));
    Append(expected, png);
    Append(expected, {0x00, 0x00, 0x41, 0x64, 0x00, 0x00});
    Append(expected, PlainClipShape());
    Append(expected, {0x01, 0x00, 0x00, 0x00});
    EXPECT_EQ(StoreSerialized(holder), expected);
}

TEST(ImageBufferRecord, ADatabasePictureStoresItsNameAndReadsFromDatabaseOne)
{
    TempFolder folder;
    FakeContent content;
    content.items["fleur.jpg"] = FileBytes(WritePicture(folder, "fleur.jpg", 6, 4, RGB(1, 2, 3), 24, KIT_FORMAT_JPEG));
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromDatabase(1, "fleur.jpg", 1, nullptr));
    EXPECT_TRUE(holder.IsFromDatabase());
    EXPECT_EQ(holder.GetFolderCode(), 4242);

    const Bytes bytes = StoreSerialized(holder);
    // After the version comes the length of the name, 9, and its letters. A file picture has 0 in
    // that place.
    Bytes head = {0x02, 0x00, 9};
    Append(head, Bytes{'f', 'l', 'e', 'u', 'r', '.', 'j', 'p', 'g'});
    Append(head, {0x01, 0x01, 0x00});
    Append(head, Le32(4242));
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(head.size())), head);

    CImageBuffer back;
    // The first load has already been counted, so the check is on the difference: reading the
    // record fetches the item exactly once.
    const int before = content.loads;
    LoadSerialized(back, bytes);
    EXPECT_EQ(content.loads, before + 1);
    EXPECT_TRUE(back.IsLoaded());
    EXPECT_EQ(back.GetDatabaseName(), "fleur.jpg");
    EXPECT_EQ(back.GetBitmap().GetWidth(), 6);
    // The head alone was compared above; saving again covers the rest of the record.
    EXPECT_EQ(StoreSerialized(back), bytes);
}

TEST(ImageBufferRecord, EveryStoredKindReadsBackAndSavesAgainByteForByte)
{
    TempFolder folder;
    FakeContent content;
    content.items["clip.emf"] = SmallEmf();
    const Bytes emf = SmallEmf();
    TempFolder::Write(folder.File("dessin.emf"), std::string(emf.begin(), emf.end()));

    std::vector<std::unique_ptr<CImageBuffer>> holders;
    // The vector holds pointers, so a reference handed out here stays valid when later holders
    // make the vector grow.
    auto add = [&]() -> CImageBuffer& { return *holders.emplace_back(std::make_unique<CImageBuffer>()); };
    ASSERT_TRUE(add().LoadFromFile(WritePicture(folder, "a.png", 9, 6, RGB(9, 9, 200), 32)));
    ASSERT_TRUE(add().LoadFromFile(WritePicture(folder, "b.jpg", 8, 8, RGB(90, 9, 20), 24, KIT_FORMAT_JPEG)));
    ASSERT_TRUE(add().LoadFromFile(folder.File("dessin.emf")));
    ASSERT_TRUE(add().LoadFromDatabase(2, "clip.emf", 1, nullptr));
    // Reading a record replays its operations, so the recorder has to be in place before the
    // holder with operation 29 is read back.
    RecordingOperations ops;
    CImageBuffer& withOps = add();
    ASSERT_TRUE(withOps.LoadFromFile(WritePicture(folder, "c.png", 20, 10)));
    withOps.GetOperations().Add(29, nullptr, 0, nullptr, RECT{2, 2, 12, 8});
    withOps.GetClipShape()->SetType(6);

    for (auto& h : holders) {
        const Bytes first = StoreSerialized(*h);
        CImageBuffer back;
        LoadSerialized(back, first);
        EXPECT_EQ(back.IsVector(), h->IsVector());
        EXPECT_EQ(StoreSerialized(back), first) << "holder " << (&h - &holders[0]);
    }
    EXPECT_TRUE(holders[2]->IsVector());
    EXPECT_TRUE(holders[3]->IsVector());
}

TEST(ImageBufferRecord, NewerVersionsAndBadPictureBytesFailTheRead)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "p.png", 4, 4)));
    const Bytes good = StoreSerialized(holder);
    // The untouched record must read without error, so that the failures below come from the
    // changes made to it.
    EXPECT_EQ(CauseOfReading(good), CArchiveException::none);

    Bytes newer = good;
    newer[0] = 3;
    EXPECT_EQ(CauseOfReading(newer), CArchiveException::badSchema);

    // The picture bytes damaged: no picture can be made of them.
    Bytes damaged = good;
    // The picture starts at offset 6, after the version, two single bytes and the two-byte length.
    // The 16 bytes cover the PNG signature and the start of its first chunk; the length stays
    // right, so the record itself can still be walked.
    for (std::size_t i = 6; i < 6 + 16; ++i)
        damaged[i] = 0xEE;
    EXPECT_EQ(CauseOfReading(damaged), 10053);

    // A database picture whose item has gone cannot be rebuilt either.
    FakeContent content;
    content.items["x.png"] = FileBytes(folder.File("p.png"));
    CImageBuffer db;
    ASSERT_TRUE(db.LoadFromDatabase(1, "x.png", 1, nullptr));
    const Bytes dbBytes = StoreSerialized(db);
    // Cleared only after the record is written. The record has the name but no picture to fall
    // back on, so the read ends with the same cause as damaged bytes.
    content.items.clear();
    EXPECT_EQ(CauseOfReading(dbBytes), 10053);
}

TEST(ImageBufferRecord, ASaveAfterTheSourceFileWentKeepsThePictureFromItsPrivateCopy)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "gone.png", 5, 3);
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(path));
    const Bytes before = StoreSerialized(holder);
    std::filesystem::remove(path);
    // The file is gone by now, so equal bytes mean the save took the picture from somewhere other
    // than the source path, which still names the old file below.
    EXPECT_EQ(StoreSerialized(holder), before);
    EXPECT_TRUE(holder.Rebuild());
    EXPECT_EQ(holder.GetSourcePath(), path);
}

TEST(ImageBufferRecord, ASaveWhoseSourceCannotBeReadFailsInsteadOfWritingAnEmptyPicture)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromBytes([&] {
        CByteArray a;
        a.Bytes() = FileBytes(WritePicture(folder, "m.png", 5, 3));
        return a;
    }()));
    // The temporary source removed behind the holder's back (as a cleaner of shared folders
    // would have done).
    std::filesystem::remove(holder.GetSourcePath());
    try {
        StoreSerialized(holder);
        // Reached only if the save did not throw.
        FAIL() << "the save reported success";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, 10131);
    }
}

TEST(ImageBufferRecord, AVersionOneRecordConvertsItsAreasOnceAndDropsCropsOutsideThePicture)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "v1.png", 200, 100)));
    // Areas of an old record: frame units (the frame was 100 x 50), rows from the top.
    holder.GetOperations().Add(3, nullptr, 0, nullptr, RECT{10, 10, 60, 40});
    holder.GetOperations().Add(29, nullptr, 0, nullptr, RECT{500, 500, 600, 600});
    holder.GetOperations().Add(29, nullptr, 0, nullptr, RECT{20, 20, 120, 80});
    RecordingOperations ops;
    const auto back = ReadAsOldRecord(holder, 100, 50);
    // The area around 500 lies outside the 200 x 100 picture, so of three operations two are
    // replayed and two remain in the list.
    ASSERT_EQ(ops.calls.size(), 2u);
    // The scale is 200 / 100 = 2, so columns 10 to 60 become 20 to 120. Rows 10 to 40 become 20 to
    // 80 from the top, and counted from the bottom 100 - 80 = 20 to 100 - 20 = 80.
    EXPECT_TRUE(SameRect(ops.calls[0].selection, RECT{20, 20, 120, 80})) << RectText(ops.calls[0].selection);
    // Operation 29's area is expected with the numbers it was stored with, not doubled like the
    // one before.
    EXPECT_TRUE(SameRect(ops.calls[1].selection, RECT{20, 20, 120, 80})) << RectText(ops.calls[1].selection);
    ASSERT_EQ(back->GetOperations().GetCount(), 2);
    EXPECT_EQ(back->m_nCoordinateVersion, 2);

    // Rebuilt again, the converted areas stay where they are.
    ops.calls.clear();
    ASSERT_TRUE(back->Rebuild());
    ASSERT_EQ(ops.calls.size(), 2u);
    // A second conversion would double the columns again, to 40 and 240.
    EXPECT_TRUE(SameRect(ops.calls[0].selection, RECT{20, 20, 120, 80})) << RectText(ops.calls[0].selection);
}

TEST(ImageBufferRecord, OldAreasWithoutAFrameSizeScaleByOneAndCurrentAreasAreCutToThePicture)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "z.png", 50, 40)));
    holder.GetOperations().Add(3, nullptr, 0, nullptr, RECT{0, 0, 10, 10});
    RecordingOperations ops;
    ReadAsOldRecord(holder, 0, 0);
    ASSERT_EQ(ops.calls.size(), 1u);
    // With a frame of 0 x 0 the scale is 1 and only the rows are turned over: 0 to 10 from the top
    // of 40 rows become 30 to 40.
    EXPECT_TRUE(SameRect(ops.calls[0].selection, RECT{0, 30, 10, 40})) << RectText(ops.calls[0].selection);

    // A current record reaching past the picture replays on the part inside it only.
    CImageBuffer wide;
    ASSERT_TRUE(wide.LoadFromFile(folder.File("z.png")));
    wide.GetOperations().Add(3, nullptr, 0, nullptr, RECT{-20, 10, 500, 900});
    wide.GetOperations().Add(3, nullptr, 0, nullptr, RECT{60, 50, 70, 60});
    ops.calls.clear();
    ASSERT_TRUE(wide.Rebuild());
    ASSERT_EQ(ops.calls.size(), 2u);
    EXPECT_TRUE(SameRect(ops.calls[0].selection, RECT{0, 10, 50, 40})) << RectText(ops.calls[0].selection);
    // This area lies wholly outside the 50 x 40 picture. The operation is still replayed, but with
    // an all-zero selection.
    EXPECT_TRUE(SameRect(ops.calls[1].selection, RECT{})) << RectText(ops.calls[1].selection);
}
