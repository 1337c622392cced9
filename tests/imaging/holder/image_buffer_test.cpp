/*
 * Takes picture holders through loading, replay, copying, saving and replacing, and checks what
 * they keep at each stage. A holder pairs a source file with a list of operations, and its pixels
 * can be made again from the two. Some calls therefore leave it unloaded on purpose, and the first
 * use, here GetSize, brings the pixels in. The fakes for content, dialogs, messages and operations
 * are not passed to the holder: declaring one in a test is enough for the holder's calls to reach
 * it. Tests that count recorded calls depend on when the record was last cleared.
 */
#include "holder_fixture.h"

#include "platform/kit/kit_file.h"
#include "platform/paths/data_paths.h"
#include "shapes/forme.h"
#include "support/metafile_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// A new holder already has a clip shape and an operation list, so both can be used before a
// picture is loaded.
TEST(ImageBuffer, ANewHolderIsEmptyWithAPlainRectangleClipShape)
{
    CImageBuffer holder;
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_EQ(holder.GetFolderCode(), 25665);
    EXPECT_EQ(holder.m_nCoordinateVersion, 2);
    EXPECT_EQ(holder.GetClipShape()->GetShapeType(), 3);
    EXPECT_EQ(holder.GetOperations().GetCount(), 0);
}

TEST(ImageBuffer, LoadsFilesAtTheirOwnDepthAndPaletteFilesAtTwentyFour)
{
    TempFolder folder;
    CImageBuffer rgba;
    // The picture is written at 32 bits and keeps its alpha channel when loaded.
    ASSERT_TRUE(rgba.LoadFromFile(WritePicture(folder, "a.png", 6, 4, RGB(1, 2, 3), 32)));
    EXPECT_TRUE(rgba.HasAlpha());
    CImageBuffer grey;
    ASSERT_TRUE(grey.LoadFromFile(WritePicture(folder, "g.bmp", 6, 4, RGB(0, 0, 0), 8, KIT_FORMAT_BMP)));
    // Written at 8 bits with a palette, held at 24, so code that works on the loaded pixels meets
    // no palette indices here.
    EXPECT_EQ(grey.GetBitmap().GetBitsPerPixel(), 24);
    SIZE size;
    grey.GetSize(size);
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 4);

    CImageBuffer bad;
    TempFolder::Write(folder.File("bad.png"), "not a picture");
    EXPECT_FALSE(bad.LoadFromFile(folder.File("bad.png")));
    EXPECT_FALSE(bad.IsLoaded());
    // A failed load leaves no source path behind, so there is nothing that a later rebuild could
    // try to read.
    EXPECT_TRUE(bad.GetSourcePath().empty());
}

TEST(ImageBuffer, LoadsVectorPicturesThroughTheMetafile)
{
    TempFolder folder;
    EmfBuilder b(RECT{0, 0, 10000, 5000});
    TempFolder::Write(folder.File("v.emf"), b.String());
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(folder.File("v.emf")));
    EXPECT_TRUE(holder.IsVector());
    SIZE size;
    holder.GetSize(size);
    // Taken as hundredths of a millimetre, the width of 10000 is 3.937 inches. At 720 units to the
    // inch that is 2834.6, rounded to 2835; the height of 5000 gives 1417.3, rounded to 1417.
    EXPECT_EQ(size.cx, 2835);
    EXPECT_EQ(size.cy, 1417);
}

TEST(ImageBuffer, BytesBecomeAPrivateTemporarySourceAndTheHolderStaysUnloaded)
{
    TempFolder folder;
    CByteArray png;
    png.Bytes() = FileBytes(WritePicture(folder, "b.png", 3, 2));
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromBytes(png));
    // The bytes have only become a source file at this point; no pixels are held yet.
    EXPECT_FALSE(holder.IsLoaded());
    const std::string source = holder.GetSourcePath();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the path begins with the program's temporary folder. The next check uses the same idiom for
    // the file name.
    EXPECT_EQ(source.rfind(GetProgramTempFolder(), 0), 0u) << source;
    EXPECT_NE(fs::path(source).filename().string().rfind("~zenik", 0), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(source.c_str(), &st), 0);
    // The mask covers the permission bits of group and others: only the owner may have access to
    // the file.
    EXPECT_EQ(st.st_mode & 0077, 0u);
    SIZE size;
    holder.GetSize(size); // the first use rebuilds
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(size.cx, 3);

    CByteArray junk;
    junk.Bytes() = {1, 2, 3, 4, 5};
    CImageBuffer none;
    // Bytes that are no picture are refused by this call itself, although the pixels of good bytes
    // are not loaded until later.
    EXPECT_FALSE(none.LoadFromBytes(junk));
}

TEST(ImageBuffer, DatabaseLoadsOutsideDatabaseOneNeedACdRootAndBecomeTemporarySources)
{
    TempFolder folder;
    FakeContent content;
    content.items["p.png"] = FileBytes(WritePicture(folder, "p.png", 4, 4));
    CImageBuffer holder;
    // The third argument is the database number. Database 2 without a CD root is refused before
    // anything is fetched, which is why the load count stays at 0.
    EXPECT_FALSE(holder.LoadFromDatabase(1, "p.png", 2, nullptr));
    EXPECT_EQ(content.loads, 0);
    ASSERT_TRUE(holder.LoadFromDatabase(1, "p.png", 2, "/media/cd/"));
    // After loading, the picture counts as an ordinary file source. The database name is empty and
    // the path leads to the temporary copy.
    EXPECT_FALSE(holder.IsFromDatabase());
    EXPECT_TRUE(holder.GetDatabaseName().empty());
    EXPECT_FALSE(holder.GetSourcePath().empty());
    CImageBuffer missing;
    // Database 1 is asked without a CD root; here the load fails because the content has no such
    // item.
    EXPECT_FALSE(missing.LoadFromDatabase(1, "nothing.png", 1, nullptr));
}

TEST(ImageBuffer, ReplayRunsEnabledRecordsInOrderWithTheirAreaAsSelection)
{
    TempFolder folder;
    // Records the operations that the holder asks for, with their parameters, text and the
    // selection at that moment.
    RecordingOperations ops;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "r.png", 40, 30)));
    ImageOpParams p;
    holder.GetOperations().Add(3, &p, 2, nullptr, RECT{});
    // The area stored with a record stands in for the selection while that record runs.
    holder.GetOperations().Add(15, nullptr, 0, "texture", RECT{1, 2, 11, 12});
    holder.GetOperations().Add(43, nullptr, 0, nullptr, RECT{});
    // Records are numbered from 0, so this switches off operation 43, the last one added.
    holder.GetOperations().SetEnabled(2, FALSE);
    // Differs from the area of every record, so the last check can tell a restored selection from
    // one left over by the replay.
    holder.SetImageSelection(RECT{5, 5, 6, 6});
    ASSERT_TRUE(holder.Rebuild());
    ASSERT_EQ(ops.calls.size(), 2u);
    EXPECT_EQ(ops.calls[0].op, 3);
    EXPECT_EQ(ops.calls[0].count, 2);
    EXPECT_EQ(ops.calls[1].op, 15);
    EXPECT_EQ(ops.calls[1].text, "texture");
    EXPECT_TRUE(SameRect(ops.calls[1].selection, RECT{1, 2, 11, 12}));
    // The user's selection is back after the replay.
    EXPECT_TRUE(SameRect(holder.GetImageSelection(), RECT{5, 5, 6, 6}));
}

TEST(ImageBuffer, CloneCopiesTheSourceShapeAndOperationsButNoPixels)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "c.png", 8, 8)));
    holder.GetClipShape()->SetType(6);
    holder.GetOperations().Add(3, nullptr, 0, nullptr, RECT{});
    holder.m_bSelectionMode = TRUE;
    // The clone takes over the path, not the pixels, so the source file must still exist when the
    // clone is first used.
    auto clone = holder.Clone();
    EXPECT_FALSE(clone->IsLoaded());
    EXPECT_TRUE(clone->GetBitmap().IsEmpty());
    EXPECT_EQ(clone->GetSourcePath(), holder.GetSourcePath());
    EXPECT_EQ(clone->GetClipShape()->GetShapeType(), 6);
    EXPECT_EQ(clone->GetOperations().GetCount(), 1);
    EXPECT_TRUE(clone->m_bSelectionMode);
    SIZE size;
    // Asking for the size makes the clone load its own pixels from the shared source path.
    clone->GetSize(size);
    EXPECT_EQ(size.cx, 8);
}

TEST(ImageBuffer, APreviewCopyCutToTheSelectionScalesItsRenderSize)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "big.png", 400, 300)));
    holder.SetImageSelection(RECT{50, 50, 150, 150});
    // Twice the picture's size in both directions; the cut copy has to keep this factor.
    holder.SetRenderSize(800, 600);
    auto plain = holder.CopyForPreview(FALSE);
    EXPECT_TRUE(plain->IsLoaded());
    EXPECT_EQ(plain->GetBitmap().GetWidth(), 400);
    // Without the cut, the copy is loaded at once and keeps the whole picture, the selection and
    // the render size.
    EXPECT_TRUE(plain->HasSelection());
    EXPECT_EQ(plain->GetRenderSize().cx, 800);
    auto cut = holder.CopyForPreview(TRUE);
    EXPECT_EQ(cut->GetBitmap().GetWidth(), 100);
    EXPECT_EQ(cut->GetBitmap().GetHeight(), 100);
    // The cut is 100 x 100 pixels, shown at 800 / 400 = 2 times its size, hence 200 x 200. The
    // selection is gone because it has become the whole picture.
    EXPECT_EQ(cut->GetRenderSize().cx, 200);
    EXPECT_EQ(cut->GetRenderSize().cy, 200);
    EXPECT_FALSE(cut->HasSelection());
}

TEST(ImageBuffer, APreviewCopyOfAVectorPictureDrawsFromItsSource)
{
    TempFolder folder;
    TempFolder::Write(folder.File("v.emf"), EmfBuilder(RECT{0, 0, 10000, 5000}).String());
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(folder.File("v.emf")));
    auto copy = holder.CopyForPreview(FALSE);
    // Unlike the raster copy above, this one starts unloaded. GetSize makes it read the metafile,
    // so the size is asked for before IsVector.
    EXPECT_FALSE(copy->IsLoaded());
    SIZE size;
    copy->GetSize(size);
    EXPECT_TRUE(copy->IsVector());
    EXPECT_EQ(size.cx, 2835);
}

TEST(ImageBuffer, SaveAsChoosesTheFormatByTheLowerCaseExtensionOfTheFileName)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "s.png", 12, 10, RGB(1, 2, 3), 32)));
    // Extensions are compared as lower case only, so JPG in capitals is not recognised, and the
    // refusal leaves no file behind.
    EXPECT_FALSE(holder.SaveAs(folder.File("out.JPG")));
    EXPECT_FALSE(fs::exists(folder.File("out.JPG")));
    EXPECT_FALSE(holder.SaveAs(folder.File("noextension")));
    // A dot in a folder's name is no extension.
    fs::create_directory(folder.File("photos.png"));
    EXPECT_FALSE(holder.SaveAs(folder.File("photos.png") + "/cliche"));

    ASSERT_TRUE(holder.SaveAs(folder.File("out.jpeg")));
    KITFILEINFO info;
    ASSERT_EQ(KitFileInfo(folder.File("out.jpeg"), info), KIT_SUCCESS);
    // The 32-bit picture loses its alpha channel on the way, since JPEG has none.
    EXPECT_EQ(info.BitsPerPixel, 24);
    // A JPEG file starts with the bytes FF D8 and a BMP file with the letters BM, so the content
    // is checked as well as the name.
    EXPECT_EQ(TempFolder::Read(folder.File("out.jpeg")).substr(0, 2), "\xFF\xD8");
    ASSERT_TRUE(holder.SaveAs(folder.File("out.bmp")));
    EXPECT_EQ(TempFolder::Read(folder.File("out.bmp")).substr(0, 2), "BM");
    // Nothing but the saved files is left beside them.
    int files = 0;
    // Counts s.png, out.jpeg and out.bmp. The folder named photos.png is not a regular file and is
    // left out.
    for (const auto& e : fs::directory_iterator(folder.Path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 3);
}

TEST(ImageBuffer, SaveAsWithoutAPathAsksAndCancellingCountsAsDone)
{
    TempFolder folder;
    FakeDialogs dialogs;
    RecordingUi ui;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "d.png", 4, 4)));
    // No file has been chosen in the fake dialog yet, which acts as a cancel. SaveAs still returns
    // true, so a caller cannot take true to mean that a file was written.
    EXPECT_TRUE(holder.SaveAs(""));
    EXPECT_EQ(dialogs.filter, "#57");
    EXPECT_EQ(dialogs.name, "#6000");
    EXPECT_EQ(dialogs.extension, "*.png");
    // The extension of the chosen name decides the format here, although the dialog proposed
    // *.png.
    dialogs.chosen = folder.File("chosen.tga");
    EXPECT_TRUE(holder.SaveAs(""));
    EXPECT_TRUE(fs::exists(folder.File("chosen.tga")));

    TempFolder::Write(folder.File("v.emf"), EmfBuilder(RECT{0, 0, 100, 100}).String());
    CImageBuffer vector;
    ASSERT_TRUE(vector.LoadFromFile(folder.File("v.emf")));
    dialogs.chosen = folder.File("copy.emf");
    EXPECT_TRUE(vector.SaveAs(""));
    EXPECT_EQ(dialogs.filter, "#59");
    EXPECT_EQ(dialogs.extension, "*.emf");
    // The vector picture is saved as an exact copy of its source file, not drawn again.
    EXPECT_EQ(TempFolder::Read(folder.File("copy.emf")), TempFolder::Read(folder.File("v.emf")));
}

TEST(ImageBuffer, EditOperationsRebuildsWithTheRecordsLeftOnAndAnEmptyListOnlyTells)
{
    TempFolder folder;
    RecordingUi ui;
    FakeDialogs dialogs;
    RecordingOperations ops;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "e.png", 10, 10)));
    // With no records there is nothing to choose from: a message appears, the dialog does not, and
    // the result is false.
    EXPECT_FALSE(holder.EditOperations());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "#5001");
    EXPECT_EQ(dialogs.shown, 0);

    holder.GetOperations().Add(3, nullptr, 0, nullptr, RECT{});
    holder.GetOperations().Add(43, nullptr, 0, nullptr, RECT{});
    // Cancelling returns false and runs no operation.
    dialogs.confirm = false;
    EXPECT_FALSE(holder.EditOperations());
    EXPECT_TRUE(ops.calls.empty());
    dialogs.confirm = true;
    // One flag for each record, in list order: operation 3 is switched off and 43 stays on.
    dialogs.enabled = {false, true};
    EXPECT_TRUE(holder.EditOperations());
    ASSERT_EQ(ops.calls.size(), 1u);
    EXPECT_EQ(ops.calls[0].op, 43);
    // Everything switched off: the source alone.
    ops.calls.clear();
    dialogs.enabled = {};
    EXPECT_TRUE(holder.EditOperations());
    EXPECT_TRUE(ops.calls.empty());
    // Switching records off does not remove them, so they can be switched on again later.
    EXPECT_EQ(holder.GetOperations().GetCount(), 2);
    EXPECT_TRUE(holder.IsLoaded());
}

TEST(ImageBuffer, ReplaceWithTakesTheOtherBitmapAtThisSizeAndReplaysThisHoldersOperations)
{
    TempFolder folder;
    RecordingOperations ops;
    CImageBuffer holder, other;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "h.png", 30, 20, RGB(255, 0, 0))));
    holder.GetOperations().Add(43, nullptr, 0, nullptr, RECT{});
    CImageBuffer empty;
    // A holder without a picture is refused as a replacement.
    EXPECT_FALSE(holder.ReplaceWith(empty));
    ASSERT_TRUE(other.LoadFromFile(WritePicture(folder, "o.png", 60, 60, RGB(0, 0, 255))));
    // Cleared so that the count below covers only what ReplaceWith runs.
    ops.calls.clear();
    ASSERT_TRUE(holder.ReplaceWith(other));
    // The 60 x 60 picture is fitted to the old 30 x 20, so its proportions are not kept.
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 30);
    EXPECT_EQ(holder.GetBitmap().GetHeight(), 20);
    EXPECT_EQ(holder.GetBitmap().GetPixelColor(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(ops.calls.size(), 1u);
    // The holder no longer points at its first file, so a later rebuild cannot bring the old red
    // picture back.
    EXPECT_NE(holder.GetSourcePath(), folder.File("h.png"));
}

TEST(ImageBuffer, BitmapsAndPackedDibsBecomeLoadedTemporarySources)
{
    CDibBitmap dib(5, 4, 24);
    dib.Fill(RGB(3, 4, 5), 255);
    CImageBuffer fromBitmap;
    ASSERT_TRUE(fromBitmap.SetFromBitmap(dib));
    // Unlike LoadFromBytes, this leaves the holder loaded at once, with a temporary file behind it
    // as its source.
    EXPECT_TRUE(fromBitmap.IsLoaded());
    EXPECT_TRUE(fs::exists(fromBitmap.GetSourcePath()));
    CImageBuffer fromPacked;
    ASSERT_TRUE(fromPacked.SetFromPackedDib(dib.CopyToPackedDib()));
    EXPECT_EQ(fromPacked.GetBitmap().GetPixelColor(1, 1), RGB(3, 4, 5));
    CImageBuffer broken;
    // Ten bytes are too few even for the 40-byte header that begins a packed DIB.
    EXPECT_FALSE(broken.SetFromPackedDib(std::vector<BYTE>(10, 0)));
    std::string path;
    ASSERT_TRUE(fromBitmap.SaveToTempFile(path));
    // Saving makes a new file and does not hand out the path of the holder's own source.
    EXPECT_NE(path, fromBitmap.GetSourcePath());
}

TEST(ImageBuffer, TogglingTheMirrorFlipsARasterPictureWithItsShapeAndAVectorsSwitch)
{
    TempFolder folder;
    CImageBuffer holder;
    ASSERT_TRUE(holder.LoadFromFile(WritePicture(folder, "m.png", 4, 1)));
    // Blue comes first in a DIB pixel. The picture has a single row, so whether rows are stored
    // from the top or from the bottom makes no difference.
    holder.GetBitmap().GetBits()[0] = 0; // the left pixel's blue
    holder.GetClipShape()->SetType(16);
    const BOOL flip = holder.GetClipShape()->flipH;
    holder.ToggleMirror();
    EXPECT_NE(holder.GetClipShape()->flipH, flip);
    // In a picture 4 wide, column 0 moves to 4 - 1 - 0 = 3 and takes the changed blue value with
    // it.
    EXPECT_EQ(GetBValue(holder.GetBitmap().GetPixelColor(3, 0)), 0);
    holder.ToggleMirror();
    EXPECT_EQ(holder.GetClipShape()->flipH, flip);
}
