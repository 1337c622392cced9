/*
 * Exercises CDrawImage with small pictures written to a temporary folder: storing and reading
 * back, failed opens and saves, frame commands, turning, alpha and cropping. The round trips turn
 * a document into bytes and load them into a second document, so a difference in either direction
 * shows up. Message boxes and picture operations go to recorders, and the tests compare what those
 * received. The failure tests also check that the earlier state, a document or a file, is still
 * there afterwards.
 */
#include "doc_fixtures.h"

#include "document/draw_image.h"
#include "imaging/holder/holder_fixture.h"
#include "imaging/image_buffer.h"
#include "resources/property_ids.h"
#include "shapes/forme.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Bytes = std::vector<BYTE>;

// The document owns the picture, so the returned pointer is valid only while doc keeps the object.
// The load is checked with EXPECT because the ASSERT macros of gtest cannot be used in a function
// that returns a value.
CDrawImage* AddPicture(CDrawDoc& doc, const std::string& path, RECT frame = RECT{100, 100, 300, 250})
{
    auto image = std::make_unique<CDrawImage>(frame);
    EXPECT_TRUE(image->LoadFromFile(path));
    return doc.Add(std::move(image), 0);
}

} // namespace

TEST(DrawImage, ADrawingWithPicturesOfEveryStoredKindReadsBackByteForByte)
{
    TempFolder folder;
    FakeContent content;
    // The fake content must hold the JPEG under this name before LoadFromDatabase asks for it
    // further down.
    content.items["photo.jpg"] = FileBytes(WritePicture(folder, "photo.jpg", 16, 12, RGB(9, 80, 9), 24, KIT_FORMAT_JPEG));
    CDrawDoc doc;
    AddPicture(doc, WritePicture(folder, "a.png", 20, 10, RGB(250, 1, 1), 32));
    CDrawImage* shaped = AddPicture(doc, WritePicture(folder, "b.bmp", 30, 30, RGB(1, 1, 250), 24, KIT_FORMAT_BMP));
    shaped->ExecuteCommand(ID_PROP_PICTURE_SHAPE, "6");
    auto fromDb = std::make_unique<CDrawImage>(RECT{0, 0, 50, 50});
    ASSERT_TRUE(fromDb->LoadFromDatabase("photo.jpg", FALSE));
    doc.Add(std::move(fromDb), 0);
    doc.Add(std::make_unique<CDrawImage>(RECT{5, 5, 40, 40}), 0); // an empty frame

    const Bytes bytes = StoreDocument(doc);
    CDrawDoc back;
    LoadDocument(back, bytes);
    ASSERT_EQ(back.GetObjects().GetCount(), 4);
    // Storing the loaded document again compares whole records, so a field lost on reading or
    // written differently shows up even though no check names it.
    EXPECT_EQ(StoreDocument(back), bytes);
    auto* second = static_cast<CDrawImage*>(back.GetObjects().GetAt(back.GetObjects().FindIndex(1)));
    ASSERT_TRUE(second->HasPicture());
    EXPECT_EQ(second->GetPicture()->GetClipShape()->GetShapeType(), 6);
    EXPECT_TRUE(second->GetPicture()->IsLoaded());
}

TEST(DrawImage, BadPictureBytesFailTheOpenWithAMessageAndLeaveTheDocumentAsItWas)
{
    TempFolder folder;
    RecordingUi ui;
    CDrawDoc doc;
    AddPicture(doc, WritePicture(folder, "p.png", 8, 8));
    Bytes bytes = StoreDocument(doc);
    // Damage the PNG signature inside the picture record.
    const Bytes png = {0x89, 'P', 'N', 'G'};
    // The signature is searched for because the picture's offset depends on the records before it.
    // Overwriting 16 bytes in place keeps the length, so what fails is the picture data and not a
    // shortened file.
    auto at = std::search(bytes.begin(), bytes.end(), png.begin(), png.end());
    ASSERT_NE(at, bytes.end());
    std::fill(at, at + 16, BYTE(0x55));
    const std::string file = folder.File("damaged.tsl");
    TempFolder::Write(file, std::string(bytes.begin(), bytes.end()));

    CDrawDoc target;
    // The one object put in beforehand must survive the failed open. An open that emptied the
    // document first, or kept half of what it read, would change the count.
    target.Add(std::make_unique<CDrawImage>(RECT{0, 0, 10, 10}), 0);
    EXPECT_FALSE(target.OnOpenDocument(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, file + "\n#10053");
    EXPECT_EQ(target.GetObjects().GetCount(), 1);
}

TEST(DrawImage, SavingADrawingWhosePictureCannotBeReadFailsAndKeepsTheOldFile)
{
    TempFolder folder;
    RecordingUi ui;
    CDrawDoc doc;
    CByteArray png;
    png.Bytes() = FileBytes(WritePicture(folder, "t.png", 4, 4));
    auto image = std::make_unique<CDrawImage>(RECT{0, 0, 40, 40});
    auto holder = std::make_unique<CImageBuffer>();
    ASSERT_TRUE(holder->LoadFromBytes(png));
    // The path has to be taken before the holder is moved into the image. Deleting that file later
    // leaves the picture without its source, so the save has nothing to read.
    const std::string source = holder->GetSourcePath();
    image->SetPicture(std::move(holder));
    doc.Add(std::move(image), 0);
    const std::string file = folder.File("kept.tsl");
    TempFolder::Write(file, "old drawing");
    std::filesystem::remove(source);
    EXPECT_FALSE(doc.OnSaveDocument(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, file + "\n#10131");
    // A save that emptied or replaced the target before all pictures were read would have
    // destroyed the old drawing here.
    EXPECT_EQ(TempFolder::Read(file), "old drawing");
}

TEST(DrawImage, APinnedPictureReadBackFitsThePageThroughTheFirstView)
{
    TempFolder folder;
    CDrawDoc doc;
    AddPicture(doc, WritePicture(folder, "page.png", 16, 12))->m_bPinned = TRUE;
    const Bytes bytes = StoreDocument(doc);
    CDrawDoc back;
    RecordingDocView view;
    // The view must be attached before loading, because the page is fitted through it while the
    // pinned picture is read back.
    back.AddView(&view);
    LoadSerialized(back, bytes, static_cast<IDrawObjDocument*>(&back));
    EXPECT_EQ(view.fittedPages, 1);
    back.RemoveView(&view);
}

TEST(DrawImage, FillingAFrameAndTheFrameShapeCommands)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "f.png", 40, 20);
    CDrawImage image(RECT{0, 0, 100, 100});
    EXPECT_TRUE(image.IsRasterPicture());
    image.ExecuteCommand(ID_PROP_PICTURE_SHAPE, "6"); // an empty frame has no shape to change
    ASSERT_TRUE(image.LoadFromFile(path));
    // A frame that already holds a picture refuses another, so the first one stays.
    EXPECT_FALSE(image.LoadFromFile(path));
    image.ExecuteCommand(ID_PROP_PICTURE_SHAPE, "16");
    EXPECT_EQ(image.GetPicture()->GetClipShape()->GetShapeType(), 16);
    image.ExecuteCommand(ID_PROP_LEFT_RIGHT, "1");
    // Both outputs start at the opposite of what is expected, so a GetFlips that wrote nothing
    // would be noticed. The left-right flip counts only where the clip shape is not symmetric that
    // way.
    BOOL upsideDown = TRUE, leftRight = FALSE;
    image.GetFlips(&upsideDown, &leftRight);
    EXPECT_FALSE(upsideDown);
    EXPECT_EQ(leftRight, !image.GetPicture()->GetClipShape()->IsSymmetricLeftRight());
    image.ExecuteCommand(ID_PROP_PICTURE_SHAPE, "999"); // not a shape type: kept
    EXPECT_EQ(image.GetPicture()->GetClipShape()->GetShapeType(), 16);

    std::string name;
    image.GetSourceName(name);
    EXPECT_EQ(name, path);
    image.ResetToImageSize();
    EXPECT_EQ(image.GetFrameSize(), CSize(40, 20));
    // The picture keeps its proportions inside the given box. For 40 x 20 in 20 x 100 the width
    // allows a factor of 0.5 and the height 5; the smaller wins, giving 20 x 10.
    image.FitToImage(SIZE{20, 100});
    EXPECT_EQ(image.GetFrameSize(), CSize(20, 10));

    auto clone = image.Clone(TRUE);
    auto* copy = static_cast<CDrawImage*>(clone.get());
    ASSERT_TRUE(copy->HasPicture());
    EXPECT_EQ(copy->GetPicture()->GetClipShape()->GetShapeType(), 16);
    // The copy owns a picture holder of its own, so changing or deleting one image leaves the
    // other's picture alone.
    EXPECT_NE(copy->GetPicture(), image.GetPicture());
}

TEST(DrawImage, ATurnedPictureReportsTheExtentsOfItsTurnedSize)
{
    TempFolder folder;
    CDrawImage image(RECT{0, 0, 100, 50});
    ASSERT_TRUE(image.LoadFromFile(WritePicture(folder, "r.png", 100, 50)));
    POINT turned[5];
    // A quarter turn swaps the sides, so 100 x 50 must be reported as 50 x 100.
    image.RotateTo(turned, std::numbers::pi / 2);
    SIZE size;
    image.GetRotatedImageSize(&size);
    EXPECT_EQ(size.cx, 50);
    EXPECT_EQ(size.cy, 100);
}

TEST(DrawImage, PicturesWithAlphaNeedTheOffscreenPaint)
{
    TempFolder folder;
    CDrawImage opaque(RECT{0, 0, 10, 10}), clear(RECT{0, 0, 10, 10});
    // The two files differ only in depth, 24 against 32 bits, so the alpha channel alone decides
    // the answer.
    ASSERT_TRUE(opaque.LoadFromFile(WritePicture(folder, "o.png", 4, 4, RGB(1, 1, 1), 24)));
    ASSERT_TRUE(clear.LoadFromFile(WritePicture(folder, "c.png", 4, 4, RGB(1, 1, 1), 32)));
    EXPECT_FALSE(opaque.NeedsOffscreenPaint());
    EXPECT_TRUE(clear.NeedsOffscreenPaint());
}

TEST(DrawImage, ACropWithASelectedAreaMovesTheFrameOntoItFirst)
{
    TempFolder folder;
    RecordingOperations ops;
    CDrawImage image(RECT{100, 100, 300, 200});
    ASSERT_TRUE(image.LoadFromFile(WritePicture(folder, "k.png", 200, 100)));
    // The render size equals the 200 x 100 frame, so one unit dragged is one unit of the picture.
    // The drag from (120, 110) to (170, 150) then selects an area of 50 x 40, and those two points
    // become the frame's opposite corners.
    image.GetPicture()->SetRenderSize(200, 100);
    image.SetAreaSelection(TRUE);
    EXPECT_TRUE(image.IsEditingContent());
    image.BeginContentEdit(120, 110);
    EXPECT_TRUE(image.DragContentEdit(170, 150));
    ASSERT_TRUE(image.GetPicture()->HasSelection());
    EXPECT_TRUE(image.ApplyImageOperation(29, nullptr));
    ASSERT_EQ(ops.calls.size(), 1u);
    EXPECT_EQ(ops.calls[0].op, 29);
    EXPECT_EQ(image.GetFrame()[0], CPoint(120, 110));
    EXPECT_EQ(image.GetFrame()[2], CPoint(170, 150));
}
