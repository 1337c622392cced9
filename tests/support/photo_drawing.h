// A photo in a drawing of the running program, and the helpers that reach it through the
// drawing window's menus: shared by the window tests of the picture commands.
#pragma once

#include "app/command_ids.h"
#include "document/draw_doc.h"
#include "document/draw_image.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "imaging/image_buffer.h"
#include "platform/kit/kit_formats.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < timeoutMs) {
        wxYield();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return done();
}

// A photo-like gradient of 240 x 160 pixels, so that every effect visibly changes it.
inline std::string WritePhoto(const std::string& path)
{
    CDibBitmap dib(240, 160, 24);
    for (int y = 0; y < 160; ++y) {
        BYTE* row = dib.GetBits() + (159 - y) * dib.GetRowBytes();
        for (int x = 0; x < 240; ++x) {
            row[3 * x] = static_cast<BYTE>((x * y) % 256);
            row[3 * x + 1] = static_cast<BYTE>(y * 255 / 159);
            row[3 * x + 2] = static_cast<BYTE>(x * 255 / 239);
        }
    }
    EXPECT_TRUE(dib.SaveToFile(path, KIT_FORMAT_PNG, 0, 0));
    return path;
}

// The picture's pixels as rows of bytes, after its rebuild when it is not loaded.
inline std::vector<BYTE> Pixels(CDrawImage* image)
{
    CImageBuffer* picture = image->GetPicture();
    SIZE size;
    picture->GetSize(size);
    const CDibBitmap& dib = picture->GetBitmap();
    const BYTE* bits = dib.GetBits();
    return bits ? std::vector<BYTE>(bits, bits + static_cast<std::size_t>(dib.GetRowBytes()) * dib.GetHeight()) : std::vector<BYTE>();
}

inline void SaveScreen(const std::string& name)
{
    if (const char* out = std::getenv("TESS_TEST_OUTPUT")) {
        std::filesystem::create_directories(out);
        const std::string command = "import -window root '" + std::string(out) + "/" + name + ".png' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
}

inline bool MenuEnabled(wxFrame* frame, int command)
{
    wxUpdateUIEvent update(WxCommand(command));
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    return update.GetEnabled();
}

inline void RunMenuCommand(wxFrame* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, WxCommand(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

// A drawing holding the photo (written to photoPath) as its one picture object, at
// (100, 100)-(340, 260) of the first page.
inline void WritePhotoDrawing(const std::string& drawing, const std::string& photoPath)
{
    CDrawDoc doc;
    doc.OnNewDocument();
    auto image = std::make_unique<CDrawImage>(CRect(100, 100, 340, 260));
    ASSERT_TRUE(image->LoadFromFile(WritePhoto(photoPath)));
    doc.Add(std::move(image), 0);
    ASSERT_TRUE(doc.OnSaveDocument(drawing));
}

// A simulated click on the view at a point of the drawing.
inline void ClickOnDrawing(CDrawView* view, POINT at)
{
    view->DocToClientPoint(at, FALSE);
    wxUIActionSimulator sim;
    sim.MouseMove(view->GetCanvas()->ClientToScreen(wxPoint(at.x, at.y)));
    PumpUntil([] { return false; }, 100);
    sim.MouseClick();
    // The release reaches the view only with a next event: until then the view holds the mouse
    // and a dialog opened meanwhile would get no clicks.
    PumpUntil([] { return false; }, 50);
    sim.MouseMove(view->GetCanvas()->ClientToScreen(wxPoint(at.x + 1, at.y)));
    PumpUntil([] { return false; }, 100);
}

