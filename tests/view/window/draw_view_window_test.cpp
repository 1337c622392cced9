// The editing view in a real frame on the display: zoom steps give the page its size in
// pixels, page changes show the other page's objects, a click selects, and what the window
// shows is what the same painter draws off-screen.
#include "wx_environment.h"

#include "view/core/busy_page.h"
#include "view/core/paint_bands.h"
#include "view/core/view_fixtures.h"

#include "document/draw_doc.h"
#include "document/draw_rect.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "resources/command_ids.h"
#include "resources/view_ids.h"
#include "view/draw_canvas.h"
#include "view/draw_document_source.h"
#include "view/draw_view.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/docview.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>

namespace {

// One object is both the framework's document and the source of the drawing. The drawing is a
// member, so references from Doc() end with the document.
class TestDrawDocument : public wxDocument, public IDrawDocumentSource {
public:
    CDrawDoc& Doc() override { return m_doc; }

private:
    CDrawDoc m_doc;
};

// What the canvas shows, read back from the virtual screen with ImageMagick's import (a
// screen DC blit can give back what was shown before the last paint).
class Screenshot {
public:
    // Crops the whole screen to the canvas's client area, so a window lying over the canvas would
    // be in the picture too. The canvas has to be on screen and already painted.
    explicit Screenshot(wxWindow* canvas)
    {
        const wxSize size = canvas->GetClientSize();
        const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
        // CreateTempFileName creates an empty file to reserve the name. The picture goes to that
        // name plus ".png", so there are two files to remove.
        const wxString path = wxFileName::CreateTempFileName("tess-view-shot") + ".png";
        const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage png24:%s", size.x,
                                                  size.y, origin.x, origin.y, path);
        // With wxEXEC_SYNC the result is the command's exit code, or -1 if it could not run; the
        // file is loaded only after a 0. Loading needs the image handlers that the test
        // environment registers.
        m_valid = wxExecute(command, wxEXEC_SYNC) == 0 && m_image.LoadFile(path, wxBITMAP_TYPE_PNG);
        wxRemoveFile(path);
        wxRemoveFile(path.BeforeLast('.'));
    }
    void Save(const std::string& path) const { m_image.SaveFile(path, wxBITMAP_TYPE_PNG); }
    bool Valid() const { return m_valid && m_image.IsOk(); }
    int Width() const { return m_image.GetWidth(); }
    int Height() const { return m_image.GetHeight(); }
    // There is no range check here, so callers keep x and y inside Width() and Height(). The
    // result is a COLORREF, to compare directly with RGB() values and GetPixel.
    COLORREF At(int x, int y) const { return RGB(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y)); }

private:
    bool m_valid = false;
    wxImage m_image;
};

constexpr COLORREF kRed = RGB(220, 20, 20);
constexpr COLORREF kBlue = RGB(20, 20, 220);

// A view on a two-page drawing with a red box on the first page and a blue one on the second. The
// boxes are placed so that the red one's centre (250, 300) lies outside the blue one, which lets
// one point tell the pages apart.
class DrawViewWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager = std::make_unique<wxDocManager>();
        m_doc = new TestDrawDocument;
        CDrawDoc& drawing = m_doc->Doc();
        MakeA4Pages(drawing.GetPaper(), 2);
        m_red = AddBox(drawing, CRect(100, 150, 400, 450), 0, kRed);
        m_blue = AddBox(drawing, CRect(300, 500, 700, 900), 1, kBlue);
        m_view = new CDrawView;
        // Done by hand here, in the order a wxDocTemplate uses: the view gets its document first
        // and then creates its window.
        m_view->SetDocument(m_doc);
        ASSERT_TRUE(m_view->OnCreate(m_doc, 0));
        m_view->GetFrame()->SetClientSize(800, 640);
        m_view->GetFrame()->Raise();
        // The tests read pixels from the screen, so the canvas has to be visible first; the
        // pumping after it leaves time for the first painting.
        ASSERT_TRUE(PumpUntil([&] { return m_view->GetCanvas()->IsShownOnScreen(); }));
        PumpEvents(300);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ended SetUp early, possibly before there was a view.
        if (m_view) {
            m_view->Activate(false);
            m_view->OnClose(true);
        }
        // The framework's document deletes itself with its last view.
        delete m_view;
        PumpEvents(50);
    }
    void Show()
    {
        PumpEvents(100);
        // Refresh only marks the canvas for painting. The pumping before it lets pending changes
        // settle, and the pumping after it does the painting.
        m_view->GetCanvas()->Refresh();
        PumpEvents(300);
    }
    // The page rectangle in window pixels.
    CRect PageInPixels() const
    {
        // Starts from the page's offset and scaled size and converts them to the window. The
        // result can reach beyond the client area, so callers clip it or check it before they read
        // pixels.
        CRect page(m_view->m_ptPageOffset, m_view->m_sizeScaled);
        m_view->DocToClientRect(page, TRUE);
        return page;
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, WxCommand(id));
        // The event is handled before this returns, so loops can test the zoom fields after each
        // command. The screen itself follows only after Show().
        m_view->ProcessEvent(event);
    }

    std::unique_ptr<wxDocManager> m_manager;
    TestDrawDocument* m_doc = nullptr;
    CDrawView* m_view = nullptr;
    CDrawRect* m_red = nullptr;
    CDrawRect* m_blue = nullptr;
};

// The width and height of what is not desk along the middle row and column.
CSize MeasuredPage(const Screenshot& shot, const CRect& expected)
{
    const int y = (expected.top + expected.bottom) / 2;
    const int x = (expected.left + expected.right) / 2;
    // Only the first and last pixels that are not desk count, so grey inside the page does no
    // harm. Pixels 10 to 559 give 550; a line that is all desk gives 1, which fails the size
    // checks.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int i = 0; i < shot.Width(); ++i)
        if (shot.At(i, y) != RGB(192, 192, 192)) {
            if (left < 0)
                left = i;
            right = i;
        }
    for (int j = 0; j < shot.Height(); ++j)
        if (shot.At(x, j) != RGB(192, 192, 192)) {
            if (top < 0)
                top = j;
            bottom = j;
        }
    return CSize(right - left + 1, bottom - top + 1);
}

} // namespace

TEST_F(DrawViewWindow, ZoomStepsGiveThePageItsSizeInPixels)
{
    const int ppi = m_view->m_nPixelsPerInchX;
    // The order takes the zoom both ways: down to -2 and -3, then two steps up to -1. The first
    // loop also goes on until the view has left the fit mode.
    for (const int step : {-2, -3, -1}) {
        while (m_view->m_nZoomMode != ZOOM_STEP || m_view->m_nZoomStep > step)
            Command(ID_ZOOM_OUT);
        while (m_view->m_nZoomStep < step)
            Command(ID_ZOOM_IN);
        ASSERT_EQ(step, m_view->m_nZoomStep);
        Show();
        const CSize scaled = ScaledSizeForStep(CSize(827, 1169), step);
        EXPECT_EQ(scaled.cx, m_view->m_sizeScaled.cx);
        Screenshot shot(m_view->GetCanvas());
        ASSERT_TRUE(shot.Valid());
        const CRect page = PageInPixels();
        if (page.bottom > shot.Height())
            continue; // taller than the window: only the width is on screen
        const CSize measured = MeasuredPage(shot, page);
        // Document units are hundredths of an inch. At step -1 the page is 551 units wide, which
        // at 96 pixels per inch makes 529 pixels. The tolerance of 1 allows for rounding at the
        // edges.
        EXPECT_NEAR(MulDiv(scaled.cx, ppi, 100), measured.cx, 1) << "step " << step;
        EXPECT_NEAR(MulDiv(scaled.cy, ppi, 100), measured.cy, 1) << "step " << step;
    }
}

TEST_F(DrawViewWindow, ThePageCommandShowsTheOtherPagesObjects)
{
    Command(ID_ZOOM_ACTUAL);
    Show();
    // The point comes by value and is converted in place. Each call takes a new screenshot, so it
    // sees the page on screen at that moment.
    const auto colourAt = [&](POINT doc) {
        m_view->DocToClientPoint(doc, FALSE);
        Screenshot shot(m_view->GetCanvas());
        return shot.At(doc.x, doc.y);
    };
    EXPECT_EQ(kRed, colourAt(CPoint(250, 300)));
    Command(ID_PAGE_2);
    EXPECT_EQ(1, m_view->m_nCurrentPage);
    Show();
    // The blue box starts at (300, 500), so this point is bare paper on the second page.
    EXPECT_EQ(RGB(255, 255, 255), colourAt(CPoint(250, 300)));
    EXPECT_EQ(kBlue, colourAt(CPoint(450, 560)));
}

TEST_F(DrawViewWindow, ClickingAnObjectSelectsIt)
{
    Show();
    POINT centre{250, 300};
    m_view->DocToClientPoint(centre, FALSE);
    const wxPoint screen = m_view->GetCanvas()->ClientToScreen(wxPoint(centre.x, centre.y));
    wxUIActionSimulator mouse;
    mouse.MouseMove(screen);
    PumpEvents(100);
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_view->IsSelected(m_red) != FALSE; }));
    EXPECT_TRUE(m_view->m_bActive);
    EXPECT_FALSE(m_view->IsSelected(m_blue));

    // Still on the page of 827 by 1169 units but clear of the red box, so the click has to empty
    // the selection.
    POINT empty{700, 1000};
    m_view->DocToClientPoint(empty, FALSE);
    mouse.MouseMove(m_view->GetCanvas()->ClientToScreen(wxPoint(empty.x, empty.y)));
    PumpEvents(100);
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return m_view->GetSelection().IsEmpty(); }));
}

TEST_F(DrawViewWindow, TheWindowShowsWhatThePainterDrawsOffScreen)
{
    Command(ID_ZOOM_OUT);
    Command(ID_ZOOM_OUT);
    Show();
    Screenshot shot(m_view->GetCanvas());
    ASSERT_TRUE(shot.Valid());

    const CSize client(shot.Width(), shot.Height());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, client.cx, client.cy));
    memory.SelectObject(&bitmap);
    m_view->OnPrepareDC(&memory);
    // The qualified name runs the model's own painter, whatever CDrawView overrides. OnPrepareDC
    // comes first so that the memory DC has the window's mapping.
    m_view->CDrawViewModel::OnDraw(&memory);

    CRect page = PageInPixels();
    // Clipped to the client area, because neither the screenshot nor the bitmap has pixels beyond
    // it.
    page.IntersectRect(page, CRect(0, 0, client.cx, client.cy));
    // An almost empty rectangle would let the comparison pass without comparing much.
    ASSERT_GT(page.Width(), 100);
    int differing = 0;
    for (int y = page.top; y < page.bottom; ++y)
        for (int x = page.left; x < page.right; ++x)
            differing += shot.At(x, y) != memory.GetPixel(x, y);
    EXPECT_EQ(0, differing) << "of " << page.Width() * page.Height() << " pixels";
}

// Scrolled at 200 %: the window still shows what the painter draws for that scroll position,
// and a click lands on the object under the pointer.
TEST_F(DrawViewWindow, ScrolledViewPaintsAndHitsWhereTheObjectIs)
{
    // Step 3 is 200 %: it makes the 827 units of the page's width 1654.
    while (m_view->m_nZoomMode != ZOOM_STEP || m_view->m_nZoomStep < 3)
        Command(ID_ZOOM_IN);
    Show();
    m_view->GetCanvas()->Scroll(150, 260);
    PumpEvents(200);
    Show();
    // A scroll range too short would stop the view earlier, and the checks below would then be
    // about another position.
    ASSERT_EQ(wxPoint(150, 260), m_view->GetCanvas()->GetScrollPixels());

    Screenshot shot(m_view->GetCanvas());
    ASSERT_TRUE(shot.Valid());
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, shot.Width(), shot.Height()));
    memory.SelectObject(&bitmap);
    m_view->OnPrepareDC(&memory);
    m_view->CDrawViewModel::OnDraw(&memory);
    int differing = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            differing += shot.At(x, y) != memory.GetPixel(x, y);
    EXPECT_EQ(0, differing);

    POINT corner{380, 430}; // inside the red box, near its bottom-right corner
    m_view->DocToClientPoint(corner, FALSE);
    ASSERT_GT(corner.x, 0);
    ASSERT_GT(corner.y, 0);
    EXPECT_EQ(kRed, shot.At(corner.x, corner.y));
    wxUIActionSimulator mouse;
    mouse.MouseMove(m_view->GetCanvas()->ClientToScreen(wxPoint(corner.x, corner.y)));
    PumpEvents(100);
    mouse.MouseClick();
    EXPECT_TRUE(PumpUntil([&] { return m_view->IsSelected(m_red) != FALSE; }));
}

TEST_F(DrawViewWindow, AWheelNotchScrollsAHundredthOfTheScrolledSize)
{
    while (m_view->m_nZoomMode != ZOOM_STEP || m_view->m_nZoomStep < 3)
        Command(ID_ZOOM_IN);
    Show();
    CDrawCanvas* canvas = m_view->GetCanvas();
    canvas->Scroll(0, 0);
    PumpEvents(100);
    const wxSize total = canvas->GetVirtualSize();
    // With the client less than half of the total, more than half of it can be scrolled. The test
    // moves about 13 hundredths down, so the end of the range never cuts a step short.
    ASSERT_GT(total.y, canvas->GetClientSize().y * 2);

    // Sends the canvas a made-up wheel event in which 120 is one notch and a notch is three lines.
    // A negative vertical rotation scrolls down.
    auto turn = [&](int rotation, wxMouseWheelAxis axis) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(canvas);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.m_wheelAxis = axis;
        canvas->GetEventHandler()->ProcessEvent(wheel);
        PumpEvents(50);
    };
    turn(-120, wxMOUSE_WHEEL_VERTICAL);
    // The division comes first: a height of 2345 gives 3 * 23 = 69 pixels, not 70.
    EXPECT_EQ(wxPoint(0, 3 * (total.y / 100)), canvas->GetScrollPixels());
    turn(-60, wxMOUSE_WHEEL_VERTICAL); // half a notch waits for the other half
    EXPECT_EQ(wxPoint(0, 3 * (total.y / 100)), canvas->GetScrollPixels());
    turn(-60, wxMOUSE_WHEEL_VERTICAL);
    // The second half completes a notch down and this notch up takes it back, so the position is
    // the same as before.
    turn(120, wxMOUSE_WHEEL_VERTICAL);
    EXPECT_EQ(wxPoint(0, 3 * (total.y / 100)), canvas->GetScrollPixels());
    // Ten notches of three hundredths would be 30 hundredths. The tenth is divided on its own:
    // 2345 gives 234, not 10 * 23.
    turn(-1200, wxMOUSE_WHEEL_VERTICAL); // ten notches at once move a tenth, no more
    EXPECT_EQ(wxPoint(0, 3 * (total.y / 100) + total.y / 10), canvas->GetScrollPixels());
    // Here a positive rotation moves right, the opposite sign to scrolling down, and the vertical
    // position has to stay.
    turn(120, wxMOUSE_WHEEL_HORIZONTAL);
    EXPECT_EQ(wxPoint(3 * (total.x / 100), 3 * (total.y / 100) + total.y / 10), canvas->GetScrollPixels());
}

// A busy page in the real window is painted in bands on several threads; what the window shows
// is, pixel for pixel, what one thread paints off-screen.
TEST_F(DrawViewWindow, ABusyPageShowsWhatOneThreadPaints)
{
    if (PaintBandThreadCount() < 2)
        GTEST_SKIP() << "one core: nothing to compare";
    FillBusyPage(m_doc->Doc(), *m_view);
    Command(ID_ZOOM_ACTUAL);
    Show();
    Screenshot shot(m_view->GetCanvas());
    ASSERT_TRUE(shot.Valid());
    // Without this the test could pass by comparing two paintings that were both done in one band.
    EXPECT_GT(m_view->GetPaintBandCount(), 1);
    if (const char* out = std::getenv("TESS_TEST_OUTPUT"))
        shot.Save(std::string(out) + "/view_busy_page_in_bands.png");

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&memory, shot.Width(), shot.Height()));
    memory.SelectObject(&bitmap);
    // Set only after the screenshot, and no events are pumped until it is reset, so the limit
    // applies to the off-screen painting alone.
    SetPaintBandThreadLimit(1);
    m_view->OnPrepareDC(&memory);
    m_view->CDrawViewModel::OnDraw(&memory);
    // The limit is not the fixture's own, so it is put back at once and later tests do not inherit
    // the single thread.
    SetPaintBandThreadLimit(0);
    EXPECT_EQ(1, m_view->GetPaintBandCount());
    int differing = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            differing += shot.At(x, y) != memory.GetPixel(x, y);
    EXPECT_EQ(0, differing) << "of " << shot.Width() * shot.Height() << " pixels";
}
