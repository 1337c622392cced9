// The gallery without its window: the grid and its limits, keys, scrolling, hit tests, the
// selection through removals, the paint that makes each thumbnail once and drops the items
// that have none, and the thumbnails saved to files.
#include "library/thumb_gallery.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/dc.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The values are the Windows virtual key codes. The enum is unscoped so that they pass as plain
// int to OnKeyDown.
enum : int { KEY_END = 35, KEY_HOME = 36, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40 };

// Stands in for the window and records what the gallery asks of it, so tests can tell a full
// repaint from a repaint of single cells.
class RecordingWindow : public IGalleryWindow {
public:
    void InvalidateAll() override { ++wholeRepaints; }
    void InvalidateRect(const RECT& r) override { cells.push_back(r); }
    void SetScrollState(int p, int m) override
    {
        position = p;
        maximum = m;
    }
    void OnSelectionChanged() override { ++selectionNotices; }
    // The scroll values start at -1 so that a bar never set differs from one set to 0.
    int wholeRepaints = 0, selectionNotices = 0, position = -1, maximum = -1;
    std::vector<RECT> cells;
};

// An item whose thumbnail is made on demand, counting how often.
class CountingItem : public CGalleryFileItem {
public:
    explicit CountingItem(bool loads = true) : m_loads(loads) {}
    BOOL Load() override
    {
        // Counted before the check, so failed attempts show up as well.
        ++loads;
        if (!m_loads)
            return FALSE;
        // A bitmap needs at least one pixel each way, even if the cell size has not been set.
        m_pBitmap = std::make_unique<CDibBitmap>(std::max(1, m_nCellWidth), std::max(1, m_nCellHeight), 24);
        m_pBitmap->Fill(RGB(200, 30, 30), 255);
        m_bLoaded = TRUE;
        return TRUE;
    }
    int loads = 0;

private:
    bool m_loads;
};

// A vertical gallery of cols x rows cells of 100 pixels, sized to exactly that, with count items.
struct Grid {
    // A client size of -1 means exactly the laid-out cells. Passing a size leaves a strip over
    // beside the cells, or shows fewer of them than the layout has.
    Grid(int cols, int rows, int count, BOOL horizontal = FALSE, int clientW = -1, int clientH = -1)
        : gallery(GALLERY_FILE)
    {
        // The window is attached first, so that the layout, the sizing and the added items already
        // reach the recorder.
        gallery.SetWindow(&window);
        gallery.SetLayout(cols, rows, horizontal, TRUE, FALSE, cols * 100, rows * 100);
        gallery.OnSize(clientW < 0 ? cols * 100 : clientW, clientH < 0 ? rows * 100 : clientH);
        for (int i = 0; i < count; ++i)
            gallery.AddItem(std::make_unique<CountingItem>());
    }
    // The cast is unchecked: it holds only while every item in the grid is a CountingItem or
    // derived from it.
    CountingItem* Item(int i) { return static_cast<CountingItem*>(gallery.GetItem(i)); }
    RecordingWindow window;
    CThumbGallery gallery;
};

} // namespace

TEST(ThumbGallery, ArrowsAndEndMoveTheSelectionAndThePage)
{
    // Three columns and 20 items make seven rows, the last one holding 18 and 19. Down from 7
    // gives 10 in the fourth row, so the page moves by one row to start at 3. End selects 19, and
    // the page starts at 12 to show the last three rows.
    Grid g(3, 3, 20);
    g.gallery.SelectItem(7);
    g.gallery.OnKeyDown(KEY_DOWN);
    EXPECT_EQ(10, g.gallery.GetSelected());
    EXPECT_EQ(3, g.gallery.m_nFirstVisible);
    g.gallery.OnKeyDown(KEY_END);
    EXPECT_EQ(19, g.gallery.GetSelected());
    EXPECT_EQ(12, g.gallery.m_nFirstVisible);
    g.gallery.OnKeyDown(KEY_HOME);
    EXPECT_EQ(0, g.gallery.GetSelected());
    EXPECT_EQ(0, g.gallery.m_nFirstVisible);
    // No wrap and no clamp: a step outside the items does nothing.
    g.gallery.OnKeyDown(KEY_UP);
    EXPECT_EQ(0, g.gallery.GetSelected());
    // A key the gallery does not use is reported back as not handled.
    EXPECT_FALSE(g.gallery.OnKeyDown('A'));
}

TEST(ThumbGallery, AnyMoveKeyWithoutSelectionSelectsTheFirstItem)
{
    // End is among the keys on purpose: without a selection even it goes to item 0 and not to the
    // last one.
    for (int key : {KEY_END, KEY_DOWN, KEY_LEFT}) {
        Grid g(3, 3, 20);
        g.gallery.OnKeyDown(key);
        EXPECT_EQ(0, g.gallery.GetSelected()) << key;
        EXPECT_EQ(1, g.window.selectionNotices);
    }
}

TEST(ThumbGallery, SelectionInsideThePageRepaintsTwoCellsAndTellsAtOnce)
{
    Grid g(3, 3, 20);
    g.gallery.SelectItem(1);
    g.window.cells.clear();
    // Taken after the set-up and the first selection, so that only the second selection is
    // measured.
    const int repaints = g.window.wholeRepaints;
    g.gallery.SelectItem(5);
    EXPECT_EQ(repaints, g.window.wholeRepaints);
    // The cell losing the selection comes first: item 1 at left 100. Item 5 is in column 2 of row
    // 1, so its cell starts at 200, 100.
    ASSERT_EQ(2u, g.window.cells.size());
    EXPECT_EQ(100, g.window.cells[0].left);
    EXPECT_EQ(200, g.window.cells[1].left);
    EXPECT_EQ(100, g.window.cells[1].top);
    EXPECT_EQ(2, g.window.selectionNotices);
    g.gallery.SelectItem(5); // already selected: nothing
    g.gallery.SelectItem(20); // outside: nothing
    EXPECT_EQ(2, g.window.selectionNotices);
}

TEST(ThumbGallery, HorizontalStripStepsByColumnsSideways)
{
    // In a horizontal gallery the steps change places: Left and Right move by the column count,
    // here 4, and Up and Down by one item. The path is 0, 4, 5, 1.
    Grid g(4, 1, 12, TRUE, 400, 100);
    g.gallery.SelectItem(0);
    g.gallery.OnKeyDown(KEY_RIGHT);
    EXPECT_EQ(4, g.gallery.GetSelected());
    g.gallery.OnKeyDown(KEY_DOWN);
    EXPECT_EQ(5, g.gallery.GetSelected());
    g.gallery.OnKeyDown(KEY_LEFT);
    EXPECT_EQ(1, g.gallery.GetSelected());
}

TEST(ThumbGallery, ScrollingIsLimitedToTheItems)
{
    Grid g(3, 3, 20);
    // The first visible item may go as far as the last item, index 19, and not just to the start
    // of the last full page. The maximum of the bar is the same index.
    g.gallery.OnScroll(SB_THUMBPOSITION, 19);
    EXPECT_EQ(19, g.gallery.m_nFirstVisible);
    EXPECT_EQ(19, g.window.position);
    EXPECT_EQ(19, g.window.maximum);
    EXPECT_FALSE(g.gallery.CanScroll(1));
    EXPECT_TRUE(g.gallery.CanScroll(-1));
    g.gallery.OnScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(19, g.gallery.m_nFirstVisible);
    // A line is one row of three items, so 19 becomes 16.
    g.gallery.OnScroll(SB_LINEUP, 0);
    EXPECT_EQ(16, g.gallery.m_nFirstVisible);
    g.gallery.OnScroll(SB_THUMBPOSITION, -5);
    EXPECT_EQ(0, g.gallery.m_nFirstVisible);
    // One wheel notch is 120 and moves one row; a negative value moves towards the end.
    g.gallery.OnMouseWheel(-120);
    EXPECT_EQ(3, g.gallery.m_nFirstVisible);
    g.gallery.OnMouseWheel(120);
    EXPECT_EQ(0, g.gallery.m_nFirstVisible);
    // When every item fits, the bar has nothing to scroll.
    Grid few(3, 3, 9);
    EXPECT_EQ(0, few.window.maximum);
}

TEST(ThumbGallery, PartRowIsPaintedWhenMoreThanAQuarterShows)
{
    // The cells are 100 pixels high. At 430 the part row shows 30 pixels, more than 25, and is
    // painted as a fifth; at 420 it shows 20 and is not. A height of 100 still gives the 4 rows of
    // the layout.
    const struct {
        int height;
        int paintRows;
    } cases[] = {{430, 5}, {420, 4}, {400, 4}, {100, 4}};
    for (const auto& c : cases) {
        Grid g(3, 4, 30, FALSE, 300, 400);
        g.gallery.OnSize(300, c.height);
        EXPECT_EQ(c.paintRows, g.gallery.m_nPaintRows) << c.height;
    }
}

TEST(ThumbGallery, CellsColumnsAndRowsAreNeverBelowOne)
{
    CThumbGallery gallery(GALLERY_FILE);
    // An area of 0 by 0 would give cells of no size, so width and height are raised to 1.
    gallery.SetLayout(3, 3, FALSE, TRUE, FALSE, 0, 0);
    EXPECT_EQ(1, gallery.m_nCellWidth);
    EXPECT_EQ(1, gallery.m_nCellHeight);
    gallery.OnSize(0, 0);
    EXPECT_GE(gallery.m_nVisibleCols, 1);
    // A strip of as many square cells as fit, hidden (no height): one column of one pixel.
    CThumbGallery strip(GALLERY_DOCUMENT);
    strip.SetLayout(-1, 1, TRUE, FALSE, FALSE, 50, 0);
    EXPECT_GE(strip.m_nCols, 1);
    EXPECT_GE(strip.m_nCellWidth, 1);
    // Two pixels shared by three columns come to 0 in whole numbers, so the cell width has to be
    // raised to 1 here too.
    strip.SetLayout(3, -1, FALSE, FALSE, FALSE, 2, 90);
    EXPECT_GE(strip.m_nRows, 1);
    // The strip holds no items, so the point finds none even where a cell could lie.
    EXPECT_EQ(-1, strip.HitTest(POINT{5, 5}));
}

TEST(ThumbGallery, HitTestFindsCellsAndNothingBeyondThem)
{
    Grid g(3, 3, 20, FALSE, 350, 300);
    EXPECT_EQ(0, g.gallery.HitTest(POINT{10, 10}));
    // Column 2 of row 1 in a grid of three columns: 1 * 3 + 2 = 5.
    EXPECT_EQ(5, g.gallery.HitTest(POINT{250, 150}));
    // The leftover strip right of the last whole column belongs to no cell.
    EXPECT_EQ(-1, g.gallery.HitTest(POINT{320, 10}));
    EXPECT_EQ(-1, g.gallery.HitTest(POINT{-3, 10}));
    // With 18 as the first visible item, the second cell holds 19 and the third would hold 20,
    // which does not exist.
    g.gallery.OnScroll(SB_THUMBPOSITION, 18);
    EXPECT_EQ(19, g.gallery.HitTest(POINT{150, 10}));
    EXPECT_EQ(-1, g.gallery.HitTest(POINT{250, 10}));
    Grid strip(4, 1, 12, TRUE, 400, 100);
    EXPECT_EQ(2, strip.gallery.HitTest(POINT{250, 50}));
}

TEST(ThumbGallery, SelectionFollowsItsItemThroughRemovals)
{
    // The three removals cover the cases in turn: an item before the selection moves it from 3 to
    // 2, one after it changes nothing, and removing the selected item itself leaves no selection.
    Grid g(3, 3, 6);
    g.gallery.SelectItem(3);
    g.gallery.RemoveItem(1, TRUE);
    EXPECT_EQ(2, g.gallery.GetSelected());
    g.gallery.RemoveItem(4, TRUE);
    EXPECT_EQ(2, g.gallery.GetSelected());
    g.gallery.RemoveItem(2, TRUE);
    EXPECT_EQ(-1, g.gallery.GetSelected());
    g.gallery.RemoveItem(9, TRUE); // outside: nothing
    EXPECT_EQ(3, g.gallery.GetCount());
    g.gallery.SelectItem(2);
    g.gallery.RemoveAll();
    EXPECT_EQ(-1, g.gallery.GetSelected());
    EXPECT_EQ(0, g.gallery.m_nFirstVisible);
    EXPECT_EQ(nullptr, g.gallery.GetItem(0));
}

TEST(ThumbGallery, PaintMakesVisibleThumbnailsOnceAndDropsThoseWithout)
{
    Grid g(3, 3, 0);
    // The item at index 2 is the one whose Load fails.
    for (int i = 0; i < 12; ++i)
        g.gallery.AddItem(std::make_unique<CountingItem>(i != 2));
    CDibBitmap canvas(300, 300, 24);
    CDC& dc = *canvas.GetMemoryDC();
    g.gallery.Paint(&dc, 300, 300);
    // Item 2 has no thumbnail: it goes, and the items after it move up one cell.
    EXPECT_EQ(11, g.gallery.GetCount());
    // The cell freed by the dropped item is filled within the same paint, so nine items have been
    // made. Index 9 lies beyond the page and must not be loaded yet.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(1, g.Item(i)->loads) << i;
    EXPECT_EQ(0, g.Item(9)->loads);
    g.gallery.Paint(&dc, 300, 300);
    EXPECT_EQ(1, g.Item(0)->loads);
    // Dropping the image makes the next paint load this item again, while the paint before it used
    // the image already made.
    g.gallery.ResetItemImage(0);
    g.gallery.Paint(&dc, 300, 300);
    EXPECT_EQ(2, g.Item(0)->loads);
}

TEST(ThumbGallery, FileThatIsNoPictureIsTriedOnceAndGoes)
{
    TempFolder folder;
    const std::string good = WriteSolidPng(folder, "rouge.png", 40, 20, RGB(255, 0, 0));
    const std::string bad = folder.File("faux.png");
    // The name ends in .png but the content is text, so only trying to decode it can tell that it
    // is no picture.
    TempFolder::Write(bad, "pas une image");
    CThumbGallery gallery(GALLERY_FILE);
    // Two columns and one row in 200 x 100 give cells of 100 x 100. The 40 x 20 picture is scaled
    // by 2.5 to 100 x 50.
    gallery.SetLayout(2, 1, FALSE, FALSE, TRUE, 200, 100);
    gallery.OnSize(200, 100);
    gallery.AddItem(bad);
    gallery.AddItem(good);
    CDibBitmap canvas(200, 100, 24);
    gallery.Paint(canvas.GetMemoryDC(), 200, 100);
    ASSERT_EQ(1, gallery.GetCount());
    // Loaded at the cell size, proportions kept, and known by its name alone.
    EXPECT_STREQ("rouge.png", gallery.GetItem(0)->GetNameText());
    ASSERT_NE(nullptr, gallery.GetItem(0)->GetBitmap());
    EXPECT_EQ(100, gallery.GetItem(0)->GetBitmap()->GetWidth());
    EXPECT_EQ(50, gallery.GetItem(0)->GetBitmap()->GetHeight());
}

TEST(ThumbGallery, ThumbnailIsSavedInTheFormatOfItsExtension)
{
    TempFolder folder;
    CGalleryFileItem item;
    item.SetCellSize(60, 60);
    item.SetName(WriteSolidPng(folder, "bleu.png", 30, 30, RGB(0, 0, 255)));
    ASSERT_TRUE(item.Load());
    // Compares the first bytes of the file. At its end get() returns a negative value that equals
    // no byte, so a missing or short file gives false.
    const auto starts = [](const std::string& path, std::initializer_list<unsigned char> magic) {
        std::ifstream in(path, std::ios::binary);
        for (unsigned char m : magic)
            if (in.get() != m)
                return false;
        return true;
    };
    EXPECT_TRUE(item.SaveToFile(folder.File("a.JPG"), FALSE, 80));
    EXPECT_TRUE(starts(folder.File("a.JPG"), {0xFF, 0xD8}));
    EXPECT_TRUE(item.SaveToFile(folder.File("sans-extension"), FALSE, 80));
    EXPECT_TRUE(starts(folder.File("sans-extension"), {0xFF, 0xD8}));
    EXPECT_TRUE(item.SaveToFile(folder.File("b.png"), FALSE, 80));
    EXPECT_TRUE(starts(folder.File("b.png"), {0x89, 'P', 'N', 'G'}));
    // TRUE forces JPEG whatever the extension says, so the .bmp file starts with the JPEG bytes.
    EXPECT_TRUE(item.SaveToFile(folder.File("c.bmp"), TRUE, 80));
    EXPECT_TRUE(starts(folder.File("c.bmp"), {0xFF, 0xD8}));
    // An extension without a supported format fails and must not leave an empty file behind.
    EXPECT_FALSE(item.SaveToFile(folder.File("d.gif"), FALSE, 80));
    EXPECT_FALSE(std::filesystem::exists(folder.File("d.gif")));
}

TEST(ThumbGallery, FolderIsStrippedAtEitherSeparator)
{
    const struct {
        const char* name;
        const char* stripped;
    } cases[] = {{"C:\\images\\fleur.jpg", "fleur.jpg"}, {"/home/u/fleur.jpg", "fleur.jpg"}, {"fleur.jpg", "fleur.jpg"}};
    for (const auto& c : cases) {
        CGalleryFileItem item;
        item.SetName(c.name);
        item.StripFolder();
        EXPECT_STREQ(c.stripped, item.GetNameText());
    }
}

namespace {

// An item whose making refills its gallery, as opening a recent drawing refreshes the list.
class RefillingItem : public CountingItem {
public:
    explicit RefillingItem(CThumbGallery& gallery) : m_gallery(gallery) {}
    BOOL Load() override
    {
        // This takes the running item out of its own gallery. The lines below still use its
        // members, so the gallery must not destroy it before Load has returned.
        m_gallery.RemoveAll();
        for (int i = 0; i < 2; ++i)
            m_gallery.AddItem(std::make_unique<CountingItem>());
        return CountingItem::Load(); // this item lives on until the paint ends
    }

private:
    CThumbGallery& m_gallery;
};

} // namespace

TEST(ThumbGallery, ItemsReplacedWhileAThumbnailIsMadeEndThePaintSafely)
{
    Grid g(3, 3, 0);
    g.gallery.AddItem(std::make_unique<RefillingItem>(g.gallery));
    // A second old item shows that the paint does not go on through the list it started with.
    g.gallery.AddItem(std::make_unique<CountingItem>());
    CDibBitmap canvas(300, 300, 24);
    const int repaints = g.window.wholeRepaints;
    g.gallery.Paint(canvas.GetMemoryDC(), 300, 300);
    // These two are the refilled items. The old pair is gone, which also keeps the cast in Item
    // valid.
    EXPECT_EQ(2, g.gallery.GetCount());
    EXPECT_EQ(0, g.Item(0)->loads); // the new items are made at the next paint
    // The interrupted paint has to ask for a full repaint, or the new items would stay undrawn
    // until something else caused one.
    EXPECT_GT(g.window.wholeRepaints, repaints);
    g.gallery.Paint(canvas.GetMemoryDC(), 300, 300);
    EXPECT_EQ(1, g.Item(0)->loads);
}
