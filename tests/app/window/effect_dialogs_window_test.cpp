// The effect dialogs in the running program, driven by simulated mouse and keys: an effect of
// the Image menu opens its dialog on the selected photo, a slider moved there changes the
// preview, OK records the operation with the slider's value and Cancel leaves the photo as it
// was.
#include "support/application_run.h"
#include "dialog_script.h"
#include "support/photo_drawing.h"

#include "app/draw_document.h"
#include "imaging/dialogs/effect_preview_dialog.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/slider.h>

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Bits(const CImageBuffer* holder)
{
    if (!holder || holder->GetBitmap().IsEmpty())
        return {};
    const CDibBitmap& dib = holder->GetBitmap();
    return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + static_cast<std::size_t>(dib.GetRowBytes()) * dib.GetHeight());
}

// The program with a drawing of one photo, the photo selected.
class PhotoSelected {
public:
    explicit PhotoSelected(const std::string& drawing) : m_run({"-nosplash", drawing}) {}
    bool Start()
    {
        if (!m_run.Started() || m_run.App().GetOpenDocuments().empty())
            return false;
        doc = m_run.App().GetOpenDocuments().at(0);
        view = dynamic_cast<CDrawView*>(doc->GetFirstView());
        if (!view || !PumpUntil([&] { return view->GetCanvas()->IsShownOnScreen(); }))
            return false;
        PumpUntil([] { return false; }, 300);
        image = static_cast<CDrawImage*>(doc->Doc().GetObjects().GetHead());
        frame = dynamic_cast<wxFrame*>(view->GetFrame());
        ClickOnDrawing(view, POINT{220, 180});
        return frame && PumpUntil([&] { return view->IsSelected(image); });
    }
    // Runs the command while the script drives the dialog it opens from inside its modal loop.
    bool Run(int command, DialogScript& script)
    {
        script.Start();
        RunMenuCommand(frame, command);
        return RunUntil([&] { return script.Done(); }, 40000) && !script.TimedOut();
    }

    CDrawDocument* doc = nullptr;
    CDrawView* view = nullptr;
    CDrawImage* image = nullptr;
    wxFrame* frame = nullptr;

private:
    ApplicationRun m_run;
};

// Drags a slider's thumb from the middle of the slider by dx pixels.
void DragSlider(wxSlider* slider, int dx)
{
    const wxSize size = slider->GetClientSize();
    const wxPoint from = slider->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    wxYield();
    wxMilliSleep(50);
    sim.MouseDown();
    wxYield();
    for (int step = 1; step <= 4; ++step) {
        wxMilliSleep(30);
        sim.MouseMove(from + wxPoint(dx * step / 4, 0));
        wxYield();
    }
    wxMilliSleep(50);
    sim.MouseUp();
    wxYield();
    // The simulator's last event arrives with the next one.
    wxMilliSleep(50);
    sim.MouseMove(from + wxPoint(dx, 30));
    wxYield();
}

constexpr int kBrightnessCommand = 32955; // operation 12, the level dialog

// A drawing of one photo open in the program, the photo selected; original: its pixels.
class EffectDialogsWindow : public ::testing::Test {
protected:
    bool Start()
    {
        WritePhotoDrawing(user.dir.File("photo.tsl"), user.dir.File("photo.png"));
        m_app = std::make_unique<PhotoSelected>(user.dir.File("photo.tsl"));
        if (!m_app->Start())
            return false;
        original = Pixels(m_app->image);
        return true;
    }
    PhotoSelected& App() { return *m_app; }

    UserFolders user;
    std::vector<BYTE> original;

private:
    std::unique_ptr<PhotoSelected> m_app;
};

} // namespace

TEST_F(EffectDialogsWindow, ASliderMovedChangesThePreviewAndOkRecordsItsValue)
{
    ASSERT_TRUE(Start());

    int chosen = 0;
    std::vector<BYTE> firstPreview, movedPreview;
    DialogScript script;
    script.Then("204", [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CEffectPreviewDialog*>(&d);
        if (!dialog || dialog->GetRecomputeCount() < 1)
            return false;
        firstPreview = Bits(dialog->GetResultCopy());
        DragSlider(dynamic_cast<wxSlider*>(d.FindWindow(154)), 70);
        return true;
    });
    script.Then("204", [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CEffectPreviewDialog*>(&d);
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(154));
        if (dialog->GetRecomputeCount() < 2)
            return false;
        chosen = slider->GetValue();
        movedPreview = Bits(dialog->GetResultCopy());
        SaveScreen("effect-level-dialog");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    ASSERT_TRUE(App().Run(kBrightnessCommand, script));

    EXPECT_GT(chosen, 0);
    EXPECT_FALSE(firstPreview.empty());
    EXPECT_NE(movedPreview, firstPreview);
    CImageOpList& ops = App().image->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(ops.At(0)->op, 12);
    EXPECT_EQ(ops.At(0)->params.p[0], chosen);
    EXPECT_NE(Pixels(App().image), original);
    App().doc->Modify(false);
}

TEST_F(EffectDialogsWindow, CancelLeavesThePhotoAsItWas)
{
    ASSERT_TRUE(Start());

    DialogScript script;
    script.Then("204", [&](wxDialog& d) {
        DragSlider(dynamic_cast<wxSlider*>(d.FindWindow(154)), -70);
        return true;
    });
    script.Then("204", [&](wxDialog& d) {
        if (dynamic_cast<CEffectPreviewDialog*>(&d)->GetRecomputeCount() < 2)
            return false;
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    ASSERT_TRUE(App().Run(kBrightnessCommand, script));
    EXPECT_EQ(App().image->GetPicture()->GetOperations().GetCount(), 0);
    EXPECT_EQ(Pixels(App().image), original);
    EXPECT_FALSE(App().doc->IsModified());
}
