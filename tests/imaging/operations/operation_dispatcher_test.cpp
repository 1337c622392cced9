/*
 * Drives the operation dispatcher through CImageBuffer::ApplyOperation and compares the resulting
 * pixels, bit depth, operation list and dialog calls. The fixture installs its dispatcher
 * globally, so calls on the buffer reach it; Replay passes values in, while Interactive leaves the
 * dispatcher to find them. Pictures enter as colour grids through MakeBitmap and come back through
 * GridOf, so results can be written as literals. Dialogs and frame pictures come from fakes that
 * install themselves while they live and then restore the previous object, so a test makes them
 * before the calls that need them.
 */
#include "imaging/engine/progress_hooks.h"
#include "imaging/image_buffer.h"
#include "imaging/operations/effect_dialogs.h"
#include "imaging/operations/image_operation_ids.h"
#include "imaging/operations/operation_dispatcher.h"
#include "platform/kit/kit_formats.h"
#include "support/metafile_builder.h"
#include "support/picture_files.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Colours of a small grid, top row first, as 0xRRGGBB.
using Grid = std::vector<std::vector<unsigned>>;

// The grid needs at least one row and rows of equal length, as the width is read from the first
// row. Pixels get alpha 255.
void MakeBitmap(CDibBitmap& dib, const Grid& grid, int bpp = 24)
{
    CRgbaImage image;
    const int h = static_cast<int>(grid.size()), w = static_cast<int>(grid[0].size());
    image.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned c = grid[y][x];
            *image.PixelAt(x, y) = RgbaPixel{BYTE(c >> 16), BYTE(c >> 8), BYTE(c), 255};
        }
    dib.FromRgbaImage(image, bpp);
}

// Alpha is dropped, so pictures that differ only in alpha compare equal.
Grid GridOf(const CDibBitmap& dib)
{
    CRgbaImage image;
    dib.ToRgbaImage(image);
    Grid grid(image.m_nHeight, std::vector<unsigned>(image.m_nWidth));
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x) {
            const RgbaPixel& p = *image.PixelAt(x, y);
            grid[y][x] = (unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b;
        }
    return grid;
}

// Counts the parameter dialogs and answers them as the test says.
class CountingDialogs : public IEffectDialogs {
public:
    CountingDialogs() { m_previous = SetEffectDialogs(this); }
    ~CountingDialogs() override { SetEffectDialogs(m_previous); }
    bool RunParameters(int op, CImageBuffer&, ImageOpParams& block, std::span<const int> limits, const ImageOpParams& defaults) override
    {
        ++shown;
        lastOp = op;
        lastLimits.assign(limits.begin(), limits.end());
        // The defaults are copied even when the answer is a refusal, so a refused test also shows
        // that a filled block is not applied.
        block = defaults;
        return accept;
    }
    bool ChooseDatabasePicture(int, std::string&) override { return false; }
    bool ChooseTwoPictures(CImageBuffer&, std::string&, std::string&) override { return false; }
    bool ChooseOverlayFile(std::string& path) override
    {
        ++overlayAsked;
        path = overlay;
        return !overlay.empty();
    }
    int shown = 0;
    int overlayAsked = 0;
    std::string overlay; // the file the overlay's dialog answers; none: refused
    int lastOp = 0;
    std::vector<int> lastLimits;
    bool accept = true;

private:
    IEffectDialogs* m_previous;
};

// gtest builds a new fixture for each test, so picture, operation list and batch flag start
// afresh. The members exist before the constructor body publishes the dispatcher, and the
// destructor body withdraws it before they are destroyed.
class Dispatcher : public ::testing::Test {
protected:
    Dispatcher() { m_previous = SetImageOperations(&dispatcher); }
    ~Dispatcher() override { SetImageOperations(m_previous); }

    void Load(const Grid& grid, int bpp = 24)
    {
        CDibBitmap dib;
        MakeBitmap(dib, grid, bpp);
        // A failed ASSERT leaves this helper alone; the calling test carries on.
        ASSERT_TRUE(holder.SetFromBitmap(dib));
    }
    // Many tests leave count at 0 while passing values, and the operations still read them.
    BOOL Replay(int op, ImageOpParams params = {}, int count = 0, const char* text = nullptr)
    {
        return holder.ApplyOperation(op, FALSE, &params, count, text);
    }
    BOOL Interactive(int op) { return holder.ApplyOperation(op, TRUE, nullptr, 0, nullptr); }

    TempFolder folder;
    BOOL batch = FALSE;
    // Keeps the address of batch, so a test can switch batch mode after construction; batch is
    // declared first and therefore outlives it.
    CImageOperationDispatcher dispatcher{&batch};
    CImageBuffer holder;
    RecordingUi ui;

private:
    IImageOperations* m_previous;
};

struct Case {
    const char* name;
    int op;
    ImageOpParams params;
    Grid input;
    Grid expected;
};

// Operations whose pixels the table fixes, run as a replay would run them.
const Case kCases[] = {
    {"grey levels", IMGOP_GRAYSCALE, {}, {{0xFF0000, 0x00FF00, 0x0000FF}}, {{0x575757, 0x7F7F7F, 0x272727}}},
    {"two levels", IMGOP_TWO_LEVEL, {{128}}, {{0x101010, 0xF0F0F0}}, {{0x000000, 0xFFFFFF}}},
    {"invert", IMGOP_INVERT, {}, {{0x102030, 0xFFFFFF}}, {{0xEFDFCF, 0x000000}}},
    {"flip", IMGOP_FLIP_TOP_BOTTOM, {}, {{0x111111}, {0x222222}}, {{0x222222}, {0x111111}}},
    {"mirror", IMGOP_FLIP_LEFT_RIGHT, {}, {{0x111111, 0x222222}}, {{0x222222, 0x111111}}},
    {"no change", IMGOP_NONE, {}, {{0x123456}}, {{0x123456}}},
    {"empty id", 26, {}, {{0x123456}}, {{0x123456}}},
    {"brightness up to white", 12, {{1000}}, {{0x102030}}, {{0xFFFFFF}}},
    {"level stretch", 53, {{128}}, {{0x404040, 0x808080}}, {{0x7F7F7F, 0xFFFFFF}}},
    {"replace colour across the table's end", IMGOP_REPLACE_COLOUR, {{3, 3, 3, 200, 200, 200}},
     {{0xFEFEFE, 0x000000, 0x080808, 0x090909}}, {{0xC3C3C3, 0xC5C5C5, 0xCDCDCD, 0x090909}}},
};

// Level stretch at 128 maps 0x40 to 64 * 255 / 128 = 127, or 0x7F. Replace colour carries a
// channel's distance from 3 over to 200, wrapping at 256: 0xFE is 5 below 3 and gives 195 (0xC3),
// 8 is 5 above and gives 205 (0xCD), while 9 is 6 away and stays.
TEST_F(Dispatcher, OperationsGiveTheirPixels)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(c.input);
        ASSERT_TRUE(Replay(c.op, c.params));
        EXPECT_EQ(GridOf(holder.GetBitmap()), c.expected);
    }
}

// Rows 10 to 19 from the bottom of 100 are grid rows 80 to 89, because the grid runs top row
// first. The right and bottom edges are exclusive, so columns 1 and 2 change.
TEST_F(Dispatcher, ASelectionRowsCountFromTheBottomAndOnlyItChanges)
{
    Load(Grid(100, std::vector<unsigned>(4, 0xFF0000)));
    holder.SetImageSelection(RECT{1, 10, 3, 20});
    ASSERT_TRUE(Replay(IMGOP_GRAYSCALE));
    const Grid g = GridOf(holder.GetBitmap());
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = y >= 80 && y < 90 && x >= 1 && x < 3;
            EXPECT_EQ(g[y][x], inside ? 0x575757u : 0xFF0000u) << x << "," << y;
        }
}

// Each step works on the previous result, so their order matters. Mirroring swaps 0x55 and 0x66,
// inverting turns 0x66 into 255 - 0x66 = 0x99, and the last flip swaps the two pixels of the left
// column.
TEST_F(Dispatcher, KitFiltersAndMirrorsChangeOnlyTheSelection)
{
    // The selection holds the bottom row's two right pixels.
    Load({{0x111111, 0x222222, 0x333333}, {0x444444, 0x555555, 0x666666}});
    holder.SetImageSelection(RECT{1, 0, 3, 1});
    ASSERT_TRUE(Replay(IMGOP_FLIP_LEFT_RIGHT));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x111111, 0x222222, 0x333333}, {0x444444, 0x666666, 0x555555}}));
    ASSERT_TRUE(Replay(IMGOP_INVERT));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x111111, 0x222222, 0x333333}, {0x444444, 0x999999, 0xAAAAAA}}));
    holder.SetImageSelection(RECT{0, 0, 1, 2});
    ASSERT_TRUE(Replay(IMGOP_FLIP_TOP_BOTTOM));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x444444, 0x222222, 0x333333}, {0x111111, 0x999999, 0xAAAAAA}}));
}

// The rectangle clips to the full width of the two bottom rows. Pure red has a grey level of 0x57
// = 87, under the threshold of 128, and turns black.
TEST_F(Dispatcher, GreyWalksOnlyThePartOfASelectionInsideThePicture)
{
    Load(Grid(4, std::vector<unsigned>(4, 0xFF0000)));
    holder.SetImageSelection(RECT{-5, -5, 50, 2});
    ASSERT_TRUE(Replay(IMGOP_TWO_LEVEL, ImageOpParams{{128}}));
    const Grid g = GridOf(holder.GetBitmap());
    EXPECT_EQ(g[0][0], 0xFF0000u);
    EXPECT_EQ(g[3][3], 0x000000u);
}

TEST_F(Dispatcher, InteractiveCallsRecordAndARebuildReplaysToTheSamePixels)
{
    CountingDialogs dialogs;
    Grid photo(12, std::vector<unsigned>(16));
    // The channels vary with position, so warps and mirrors move visible values; the largest, 240,
    // 220 and 182, fit a byte without spilling into the next channel.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            photo[y][x] = unsigned(x * 16) << 16 | unsigned(y * 20) << 8 | unsigned((x + y) * 7);
    Load(photo);
    ASSERT_TRUE(Interactive(IMGOP_INVERT));
    ASSERT_TRUE(Interactive(IMGOP_TWIRL));
    ASSERT_TRUE(Interactive(IMGOP_GRAYSCALE));
    ASSERT_TRUE(Interactive(IMGOP_MIRROR_LEFT_HALF));
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(dialogs.lastOp, IMGOP_TWIRL);
    EXPECT_EQ(dialogs.lastLimits, (std::vector<int>{-72, 72, 15, 1, 100, 50, 50, 50}));
    const CImageOpList& ops = holder.GetOperations();
    ASSERT_EQ(ops.GetCount(), 4);
    EXPECT_EQ(ops.At(0)->count, 0);
    EXPECT_EQ(ops.At(1)->count, 5);
    // The fake dialog answers with the defaults, so the third limit, 15, is what gets recorded.
    EXPECT_EQ(ops.At(1)->params.p[0], 15);
    EXPECT_EQ(ops.At(3)->count, 1);
    EXPECT_EQ(ops.At(3)->params.p[0], 1);
    const Grid after = GridOf(holder.GetBitmap());
    EXPECT_NE(after, photo);
    ASSERT_TRUE(holder.Rebuild());
    EXPECT_EQ(GridOf(holder.GetBitmap()), after);
    // Replaying must not append to the list, or it would grow with each rebuild.
    EXPECT_EQ(ops.GetCount(), 4);
}

// The chosen path is stored as the operation's text, and the rebuild takes it from there, so
// overlayAsked stays at 1. The file has to exist until then, hence the fixture's temporary folder.
TEST_F(Dispatcher, AFileOverlayKeepsItsFileSoThatARebuildAsksNothing)
{
    CountingDialogs dialogs;
    const Grid photo(4, std::vector<unsigned>(4, 0x204060));
    Load(photo);
    dialogs.overlay = WriteSolidPng(folder, "motif.png", 4, 4, RGB(250, 240, 10));
    ASSERT_TRUE(Interactive(IMGOP_OVERLAY_FILE));
    EXPECT_EQ(dialogs.overlayAsked, 1);
    const CImageOpList& ops = holder.GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(std::string(ops.At(0)->text), dialogs.overlay);
    EXPECT_EQ(ops.At(0)->count, 0);
    const Grid after = GridOf(holder.GetBitmap());
    EXPECT_NE(after, photo);
    ASSERT_TRUE(holder.Rebuild());
    EXPECT_EQ(GridOf(holder.GetBitmap()), after);
    EXPECT_EQ(dialogs.overlayAsked, 1);

    // Refused, or replayed without a file: no change, nothing asked on the replay.
    dialogs.overlay.clear();
    // The interactive call asks and raises the counter to 2; the replay without text fails without
    // asking.
    EXPECT_FALSE(Interactive(IMGOP_OVERLAY_FILE));
    EXPECT_FALSE(Replay(IMGOP_OVERLAY_FILE));
    EXPECT_EQ(dialogs.overlayAsked, 2);
    EXPECT_EQ(GridOf(holder.GetBitmap()), after);
    EXPECT_EQ(ops.GetCount(), 1);
}

TEST_F(Dispatcher, ARefusedDialogChangesAndRecordsNothing)
{
    CountingDialogs dialogs;
    dialogs.accept = false;
    Load({{0x102030, 0x405060}});
    EXPECT_FALSE(Interactive(IMGOP_KIT_FILTER_12));
    EXPECT_FALSE(Interactive(IMGOP_ZOOM_BLUR));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x102030, 0x405060}}));
    EXPECT_EQ(holder.GetOperations().GetCount(), 0);
}

// With batch set, the interactive call supplies its own value, here the picture's height of 5, and
// records it with a count of 1 so that a replay finds it.
TEST_F(Dispatcher, BatchModeTakesBatchValuesWithoutADialog)
{
    CountingDialogs dialogs;
    batch = TRUE;
    Load(Grid(5, std::vector<unsigned>(3, 0x808080)));
    ASSERT_TRUE(Interactive(IMGOP_SET_HEIGHT));
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(holder.GetBitmap().GetHeight(), 5);
    ASSERT_EQ(holder.GetOperations().GetCount(), 1);
    EXPECT_EQ(holder.GetOperations().At(0)->params.p[0], 5);
    EXPECT_EQ(holder.GetOperations().At(0)->count, 1);
}

// A buffer without a picture refuses even IMGOP_NONE, which succeeds on a loaded bitmap.
TEST_F(Dispatcher, APictureThatCannotBeRebuiltTakesNoOperationAndOpensNoDialog)
{
    CountingDialogs dialogs;
    CImageBuffer empty;
    EXPECT_FALSE(empty.ApplyOperation(IMGOP_TWIRL, TRUE, nullptr, 0, nullptr));
    EXPECT_FALSE(empty.ApplyOperation(IMGOP_NONE, TRUE, nullptr, 0, nullptr));
    EXPECT_EQ(dialogs.shown, 0);
    EXPECT_EQ(empty.GetOperations().GetCount(), 0);
}

// Zero and negative sizes are refused, whereas an oversized one is clamped and succeeds. A resize
// touches one dimension: the height is still 4 after the width has gone to 100000 and down to 9.
TEST_F(Dispatcher, ResizesToNothingOrPastMemoryFailWithoutARecord)
{
    Load(Grid(4, std::vector<unsigned>(4, 0x808080)));
    EXPECT_FALSE(Replay(IMGOP_SET_HEIGHT, ImageOpParams{{0}}));
    EXPECT_FALSE(Replay(IMGOP_SET_WIDTH, ImageOpParams{{-7}}));
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 4);
    EXPECT_EQ(holder.GetBitmap().GetHeight(), 4);
    // A document's width far past the dialog's is held at its maximum.
    ASSERT_TRUE(Replay(IMGOP_SET_WIDTH, ImageOpParams{{2000000000}}));
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 100000);
    ASSERT_TRUE(Replay(IMGOP_SET_WIDTH, ImageOpParams{{9}}));
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 9);
    EXPECT_EQ(holder.GetBitmap().GetHeight(), 4);
}

TEST_F(Dispatcher, ReplayedValuesAreHeldWithinTheDialogLimits)
{
    Load(Grid(6, std::vector<unsigned>(6, 0x336699)));
    // Counts of 0 from a document would divide by zero in the tile, repeat and neighbour effects.
    for (int op : {IMGOP_TILE_LENS, IMGOP_REPEAT, IMGOP_DARKEST_NEIGHBOUR, IMGOP_NEIGHBOUR_OPEN, IMGOP_EXTRUDE_TILES,
                   IMGOP_KIT_FILTER_1, IMGOP_KIT_FILTER_3, IMGOP_KIT_FILTER_5, IMGOP_JITTER, IMGOP_SCATTER_TILES}) {
        SCOPED_TRACE(op);
        EXPECT_TRUE(Replay(op, ImageOpParams{}));
    }
}

// The values act as a start and a length for each path in the text: {0, 1, 1, 1} on "ab" picks a
// and b. The failing sets run past the end (1 + 5 > 2), start beyond it (9), hold negative numbers
// or come without a text.
TEST_F(Dispatcher, MixOfTwoFilesChecksItsPositionsAgainstTheText)
{
    Load({{0x808080}});
    EXPECT_FALSE(Replay(IMGOP_MIX_TWO_FILES, ImageOpParams{{0, 1, 1, 5}}, 4, "ab"));
    EXPECT_FALSE(Replay(IMGOP_MIX_TWO_FILES, ImageOpParams{{0, 1, 9, 1}}, 4, "ab"));
    EXPECT_FALSE(Replay(IMGOP_MIX_TWO_FILES, ImageOpParams{{0, -1, -1, 1}}, 4, "ab"));
    EXPECT_FALSE(Replay(IMGOP_MIX_TWO_FILES, ImageOpParams{{0, 1, 1, 1}}, 4, nullptr));
    // Well-formed positions over files that do not exist fail too, the picture unchanged.
    EXPECT_FALSE(Replay(IMGOP_MIX_TWO_FILES, ImageOpParams{{0, 1, 1, 1}}, 4, "ab"));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x808080}}));
}

// The width is checked before the dialog opens. The limits fit the picture: 3 is the narrowest
// width accepted, and the 10s match the width loaded.
TEST_F(Dispatcher, ShadedColumnsRefuseAPictureUnderThreePixelsWide)
{
    CountingDialogs dialogs;
    Load({{0x808080, 0x808080}, {0x808080, 0x808080}});
    EXPECT_FALSE(Interactive(IMGOP_SHADE_COLUMNS));
    EXPECT_EQ(dialogs.shown, 0);
    Load(Grid(2, std::vector<unsigned>(10, 0x808080)));
    ASSERT_TRUE(Interactive(IMGOP_SHADE_COLUMNS));
    EXPECT_EQ(dialogs.lastLimits, (std::vector<int>{3, 10, 10}));
}

// Each refusal shows one message box, hence two in the recording UI. The crop must clear the
// selection, whose coordinates belong to the picture before it.
TEST_F(Dispatcher, CropAndColourNeedASelection)
{
    Load({{0x111111, 0x222222}, {0x333333, 0x444444}});
    EXPECT_FALSE(Interactive(IMGOP_CROP));
    EXPECT_FALSE(Interactive(IMGOP_KIT_COLOUR));
    ASSERT_EQ(ui.boxes.size(), 2u);
    holder.SetImageSelection(RECT{1, 0, 2, 1});   // the bottom right pixel
    ASSERT_TRUE(Interactive(IMGOP_CROP));
    EXPECT_EQ(GridOf(holder.GetBitmap()), (Grid{{0x444444}}));
    EXPECT_FALSE(holder.HasSelection());
}

// The picture is loaded anew for each case, since one already raised to 32 bits could not show
// whether the next operation changes the depth.
TEST_F(Dispatcher, DepthRulesAndAlphaKeeping)
{
    Load({{0x808080, 0x404040}, {0x202020, 0x101010}}, 24);
    ASSERT_TRUE(Replay(IMGOP_SPHERE, ImageOpParams{{177}}));
    EXPECT_EQ(holder.GetBitmap().GetBitsPerPixel(), 32);
    Load({{0x808080, 0x404040}}, 24);
    ASSERT_TRUE(Replay(IMGOP_ANGLE_TRANSFORM_1, ImageOpParams{{10}}));
    EXPECT_EQ(holder.GetBitmap().GetBitsPerPixel(), 32);
    Load({{0x808080, 0x404040}}, 24);
    ASSERT_TRUE(Replay(IMGOP_GRAYSCALE));
    EXPECT_EQ(holder.GetBitmap().GetBitsPerPixel(), 24);
}

// The callback is a plain function, so its count lives outside the fixture.
int g_progressCalls = 0;
void CancelAtOnce(int)
{
    ++g_progressCalls;
    RequestProcessingCancel(1);
}

TEST_F(Dispatcher, ACancelledEffectFailsAndLeavesThePicture)
{
    Load(Grid(8, std::vector<unsigned>(8, 0x336699)));
    SetProgressCallback(CancelAtOnce);
    const BOOL result = Replay(IMGOP_ZOOM_BLUR, ImageOpParams{{10}});
    // Removed before the checks, so that later tests do not run with a callback that cancels.
    SetProgressCallback(nullptr);
    EXPECT_FALSE(result);
    EXPECT_GT(g_progressCalls, 0);
    EXPECT_EQ(GridOf(holder.GetBitmap()), Grid(8, std::vector<unsigned>(8, 0x336699)));
}

TEST_F(Dispatcher, EveryOperationIdRunsOnASmallPicture)
{
    // Nothing may throw or crash through the dispatcher, whatever the id; the choosers of the
    // operations with a second picture are refused here.
    batch = TRUE;
    for (int op = 0; op <= 120; ++op) {
        SCOPED_TRACE(op);
        // A fresh picture for each id, because the previous operation may have resized or
        // recoloured the last one.
        Load(Grid(6, std::vector<unsigned>(7, 0x336699)));
        if (op == IMGOP_REDUCE_TO_DISPLAY)
            ui.answers.push_back(IDNO);
        const BOOL ok = Interactive(op);
        // Choosers, a selection or the brush and texture resources, which this test has none of.
        const bool needsChooser = op == 57 || op == 83 || op == 84 || op == 117 || op == 29 || op == 54 || op == 116
                                  || (op >= 89 && op <= 91) || op == 102 || (op >= 111 && op <= 114);
        // The listed ids are still run, which covers crashes, but their result is left open.
        if (!needsChooser) {
            EXPECT_TRUE(ok);
        }
    }
}

// Inverting toggles, so two calls cancel out, while grey is a state that a second call leaves on.
// Accepted calls are recorded even when they cancel, which makes five; the three refused ones add
// nothing, and id 68 makes six.
TEST_F(Dispatcher, VectorPicturesTakeOnlyTheirReplaySwitches)
{
    EmfBuilder b(RECT{0, 0, 10000, 5000});
    TempFolder::Write(folder.File("v.emf"), b.String());
    ASSERT_TRUE(holder.LoadFromFile(folder.File("v.emf")));
    ASSERT_TRUE(holder.IsVector());
    ASSERT_TRUE(Interactive(IMGOP_INVERT));
    EXPECT_TRUE(holder.GetMetafile().IsInverted());
    ASSERT_TRUE(Interactive(IMGOP_INVERT));
    EXPECT_FALSE(holder.GetMetafile().IsInverted());
    ASSERT_TRUE(Interactive(IMGOP_GRAYSCALE));
    ASSERT_TRUE(Interactive(IMGOP_GRAYSCALE));
    EXPECT_TRUE(holder.GetMetafile().IsGrey());
    ASSERT_TRUE(Interactive(IMGOP_FLIP_LEFT_RIGHT));
    EXPECT_TRUE(holder.m_bMirrorToggle);
    EXPECT_EQ(holder.GetOperations().GetCount(), 5);
    EXPECT_FALSE(Interactive(IMGOP_NONE));
    EXPECT_FALSE(Interactive(IMGOP_KIT_FILTER_1));
    EXPECT_FALSE(Interactive(IMGOP_TWIRL));
    EXPECT_TRUE(Interactive(68));
    EXPECT_EQ(holder.GetOperations().GetCount(), 6);
}

// The frame pictures of the content database.
class FrameContent : public IPictureContent {
public:
    FrameContent() { m_previous = SetPictureContent(this); }
    ~FrameContent() override { SetPictureContent(m_previous); }
    // Serves a single frame, kind 4 named cadre; other requests return false, which lets a test
    // ask for a frame that does not exist.
    bool LoadPicture(int kind, int, int*, const char*, const std::string& name, std::vector<BYTE>& bytes) override
    {
        if (kind != 4 || name != "cadre")
            return false;
        bytes = frame;
        return true;
    }
    bool GetFramePosition(const std::string&, LONG values[6]) override
    {
        if (!withPosition)
            return false;
        // Reads as a 100 by 100 canvas with an opening from 25 to 75 both ways. The opening is
        // half the canvas, so a 6 by 4 picture set into it needs 12 by 8.
        const LONG v[6] = {100, 100, 25, 25, 75, 75};
        std::copy_n(v, 6, values);
        return true;
    }
    std::vector<BYTE> frame;
    bool withPosition = false;

private:
    IPictureContent* m_previous;
};

TEST_F(Dispatcher, DatabaseFramesKeepOrGrowThePicture)
{
    FrameContent content;
    CDibBitmap frame(8, 8, 24);
    frame.Fill(RGB(0, 0, 255), 255);
    ASSERT_TRUE(frame.SaveToMemory(content.frame, KIT_FORMAT_PNG, 0));
    Load(Grid(4, std::vector<unsigned>(6, 0xFF0000)));
    // No such frame: done, nothing changed.
    EXPECT_TRUE(Replay(IMGOP_FRAME, {}, 0, "autre"));
    EXPECT_EQ(GridOf(holder.GetBitmap())[0][0], 0xFF0000u);
    // A frame without a position is laid over the picture at its size.
    ASSERT_TRUE(Replay(IMGOP_FRAME, {}, 0, "cadre"));
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 6);
    EXPECT_EQ(GridOf(holder.GetBitmap())[1][1], 0x0000FFu);
    // With one, the picture grows to the frame's canvas.
    content.withPosition = true;
    // The frame just laid over the picture has painted it, so this case starts from a new one.
    Load(Grid(4, std::vector<unsigned>(6, 0xFF0000)));
    ASSERT_TRUE(Replay(IMGOP_FRAME, {}, 0, "cadre"));
    EXPECT_EQ(holder.GetBitmap().GetWidth(), 12);
    EXPECT_EQ(holder.GetBitmap().GetHeight(), 8);
}

// Built by hand because Load sets alpha to 255, and read back as RGBA because GridOf drops it.
// Against the threshold of 128, 250 becomes 255 and 5 becomes 0.
TEST_F(Dispatcher, TwoLevelsKeepTheAlphaOfA32BitPicture)
{
    CRgbaImage image;
    image.Resize(2, 1);
    *image.PixelAt(0, 0) = RgbaPixel{250, 250, 250, 40};
    *image.PixelAt(1, 0) = RgbaPixel{5, 5, 5, 200};
    CDibBitmap dib;
    ASSERT_TRUE(dib.FromRgbaImage(image, 32));
    ASSERT_TRUE(holder.SetFromBitmap(dib));
    ASSERT_TRUE(Replay(IMGOP_TWO_LEVEL, ImageOpParams{{128}}));
    CRgbaImage back;
    ASSERT_TRUE(holder.GetBitmap().ToRgbaImage(back));
    EXPECT_EQ(back.PixelAt(0, 0)->r, 255);
    EXPECT_EQ(back.PixelAt(0, 0)->a, 40);
    EXPECT_EQ(back.PixelAt(1, 0)->g, 0);
    EXPECT_EQ(back.PixelAt(1, 0)->a, 200);
}

} // namespace
