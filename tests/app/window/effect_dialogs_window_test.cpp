// The effect dialogs in the running program, driven by simulated mouse and keys: an effect of
// the Image menu opens its dialog on the selected photo, a slider moved there changes the
// preview, OK records the operation with the slider's value and Cancel leaves the photo as it
// was; a colour is picked in a preview, a typed number is checked, two pictures are mixed.
#include "support/application_run.h"
#include "dialog_script.h"
#include "photo_app.h"
#include "support/photo_drawing.h"

#include "app/draw_document.h"
#include "imaging/dialogs/color_replace_dialog.h"
#include "imaging/dialogs/effect_preview_dialog.h"
#include "imaging/dialogs/two_pictures_dialog.h"
#include "view/core/tool_dialogs.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace {

// Copies the pixels of a dialog's result picture, so that a script step can keep them after the
// dialog has computed the next one. The length is bytes per row times height, widened to size_t
// before the multiplication so that the product is not formed in int.
std::vector<BYTE> Bits(const CImageBuffer* holder)
{
    // No holder, or one without a bitmap, gives an empty vector. The tests therefore check that
    // the first preview is not empty before a difference from it counts as a change.
    if (!holder || holder->GetBitmap().IsEmpty())
        return {};
    const CDibBitmap& dib = holder->GetBitmap();
    return std::vector<BYTE>(dib.GetBits(), dib.GetBits() + static_cast<std::size_t>(dib.GetRowBytes()) * dib.GetHeight());
}

// Drags a slider's thumb from the middle of the slider by dx pixels.
void DragSlider(wxSlider* slider, int dx)
{
    const wxSize size = slider->GetClientSize();
    // The press catches the thumb only while the slider's value stands near the middle of its
    // range, as it does when the dialogs tested here have just opened.
    const wxPoint from = slider->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    // The drag runs inside a script step, so it has to yield after each simulated event for the
    // slider to receive them one by one.
    wxYield();
    wxMilliSleep(50);
    sim.MouseDown();
    wxYield();
    // Four small moves make a drag of what would otherwise be one jump. Multiplying before
    // dividing makes the last move land exactly on dx: 70 gives 17, 35, 52 and 70 pixels, and -70
    // gives the same distances to the left.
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
    // It keeps the x of the drag's end, so the value would not change even if the release were
    // handled only after this move.
    sim.MouseMove(from + wxPoint(dx, 30));
    wxYield();
}

constexpr int kBrightnessCommand = 32955; // operation 12, the level dialog

// A drawing of one photo open in the program, the photo selected; original: its pixels.
class EffectDialogsWindow : public ::testing::Test {
protected:
    // Writes the drawing first, because the program opens it from disk, and takes the original
    // pixels only once the photo is there. On false, original stays empty and the test must stop,
    // hence the ASSERT_TRUE around each call.
    bool Start()
    {
        WritePhotoDrawing(user.dir.File("photo.tsl"), user.dir.File("photo.png"));
        m_app = std::make_unique<PhotoSelected>(user.dir.File("photo.tsl"));
        if (!m_app->Start())
            return false;
        original = Pixels(m_app->image);
        return true;
    }
    // Valid only after Start() has been called, since the pointer is empty until then.
    PhotoSelected& App() { return *m_app; }

    // Declared before m_app: members are destroyed in reverse order, so the program is gone before
    // the folders its files lie in.
    UserFolders user;
    std::vector<BYTE> original;

private:
    std::unique_ptr<PhotoSelected> m_app;
};

} // namespace

TEST_F(EffectDialogsWindow, ASliderMovedChangesThePreviewAndOkRecordsItsValue)
{
    ASSERT_TRUE(Start());

    // Starts at 0 so that the check for a value above 0 also fails when the second step never ran.
    int chosen = 0;
    std::vector<BYTE> firstPreview, movedPreview;
    DialogScript script;
    // A step that returns false has not finished and is tried again; true passes on to the next.
    // The steps fill the test's locals by reference, and these are checked after Run returns.
    script.Then("204", [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CEffectPreviewDialog*>(&d);
        // Waits for the preview computed on opening; taken earlier, there would be no first
        // picture to compare with.
        if (!dialog || dialog->GetRecomputeCount() < 1)
            return false;
        firstPreview = Bits(dialog->GetResultCopy());
        DragSlider(dynamic_cast<wxSlider*>(d.FindWindow(154)), 70);
        return true;
    });
    script.Then("204", [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CEffectPreviewDialog*>(&d);
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(154));
        // The first computation belongs to the opening, so a count of 2 shows that the moved
        // slider has led to another one. Only then are the value and the picture read, and both
        // before OK closes the dialog.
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
    // The operation keeps the slider's value as its first parameter, so it must equal the value
    // read just before OK.
    EXPECT_EQ(ops.At(0)->params.p[0], chosen);
    EXPECT_NE(Pixels(App().image), original);
    // The recorded operation has changed the document; with the mark cleared, closing it raises no
    // question about saving.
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
        // Cancelling before the preview has followed the slider would prove little: the test needs
        // a changed result that Cancel then throws away.
        if (dynamic_cast<CEffectPreviewDialog*>(&d)->GetRecomputeCount() < 2)
            return false;
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    ASSERT_TRUE(App().Run(kBrightnessCommand, script));
    EXPECT_EQ(App().image->GetPicture()->GetOperations().GetCount(), 0);
    EXPECT_EQ(Pixels(App().image), original);
    // Not even the modified mark may be set, which is why this test has no mark to clear at its
    // end.
    EXPECT_FALSE(App().doc->IsModified());
}

namespace {

constexpr int kReplaceColourCommand = 32959; // operation 18
constexpr int kScatterTilesCommand = 33060;  // operation 101
constexpr int kMixTwoFilesCommand = 33037;   // operation 84
constexpr int kOverlayFileCommand = 33006;   // operation 117

// The picture files the mix asks for, given in order, instead of the file dialog.
class ListedPictureFiles : public IToolDialogs {
public:
    // Puts itself in place of the program's tool dialogs and keeps the previous ones, which the
    // destructor puts back. The object must therefore live until Run has returned, and nested ones
    // must end in reverse order, as locals do.
    explicit ListedPictureFiles(std::vector<std::string> files) : m_files(std::move(files)) { m_previous = SetToolDialogs(this); }
    ~ListedPictureFiles() override { SetToolDialogs(m_previous); }
    bool ChoosePictureFile(std::string& path) override
    {
        // Once the list is used up the answer is false and path is left alone, so a request too
        // many gets no file instead of reading past the end.
        if (m_next >= m_files.size())
            return false;
        path = m_files[m_next++];
        return true;
    }

private:
    std::vector<std::string> m_files;
    std::size_t m_next = 0;
    IToolDialogs* m_previous;
};

} // namespace

TEST_F(EffectDialogsWindow, AColourPickedInThePreviewBecomesTheColourToReplace)
{
    ASSERT_TRUE(Start());
    // The two start out different, so the comparison at the end cannot pass if the steps never set
    // them.
    COLORREF picked = 0, expected = 1;
    DialogScript script;
    wxPoint at;
    script.Then("213", [&](wxDialog& d) {
        auto* dialog = dynamic_cast<CEffectPreviewDialog*>(&d);
        if (!dialog || dialog->GetRecomputeCount() < 1)
            return false;
        const PreviewFit& fit = dialog->GetFit();
        // A point of the drawn photo away from its middle, where the gradient is no grey.
        at = wxPoint(fit.offset.x + fit.size.cx * 3 / 4, fit.offset.y + fit.size.cy / 4);
        POINT percent{};
        // The click is turned into whole percent of the picture and then into a pixel, so the
        // expected colour takes the same way instead of being read from the scaled preview. Three
        // quarters across and one quarter down is about 75 and 25 percent, near column 180 and row
        // 40 of the 240 by 160 photo.
        EXPECT_TRUE(ClickPercent(POINT{at.x, at.y}, fit, percent));
        const POINT pixel = PixelAtPercent(percent, SIZE{240, 160});
        expected = App().image->GetPicture()->GetBitmap().GetPixelColor(pixel.x, pixel.y);
        wxWindow* preview = d.FindWindow(373);
        wxUIActionSimulator sim;
        // Coming from three pixels to the left makes the next move a real motion onto the point
        // before the click.
        sim.MouseMove(preview->ClientToScreen(at - wxPoint(3, 0)));
        wxMilliSleep(30);
        sim.MouseMove(preview->ClientToScreen(at));
        wxMilliSleep(30);
        sim.MouseClick();
        wxMilliSleep(30);
        // A further event brings the click's release out of the simulator; at the same point it
        // cannot change what is picked.
        sim.MouseMove(preview->ClientToScreen(at));
        return true;
    });
    script.Then("213", [&](wxDialog& d) {
        auto* red = dynamic_cast<wxTextCtrl*>(d.FindWindow(339));
        // The red field leaves 255 when the picked colour arrives. This works as a signal only
        // because the chosen point of the photo has another red value.
        if (red->GetValue() == "255")
            return false;
        picked = dynamic_cast<CDlgColorReplace&>(d).GetPointerColour();
        SaveScreen("effect-colour-replace-dialog");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    ASSERT_TRUE(App().Run(kReplaceColourCommand, script));
    EXPECT_EQ(picked, expected);
    CImageOpList& ops = App().image->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(ops.At(0)->op, 18);
    const auto& p = ops.At(0)->params.p;
    // The first three parameters are the red, green and blue of the colour to replace, the next
    // three those of the new colour.
    EXPECT_EQ(RGB(p[0], p[1], p[2]), expected);
    EXPECT_EQ(RGB(p[3], p[4], p[5]), expected); // the new colour follows until one is chosen
    App().doc->Modify(false);
}

TEST_F(EffectDialogsWindow, ANumberOutOfRangeIsToldAfterTheEditIsLeftAndTheNearestTaken)
{
    ASSERT_TRUE(Start());
    DialogScript script;
    script.Then("231", [&](wxDialog& d) {
        Click(d.FindWindow(439));
        wxMilliSleep(30);
        wxUIActionSimulator sim;
        // Selecting the whole field first makes 250 replace the old number instead of being added
        // to it. Tab then leaves the field, which is what sets off the check.
        sim.Char('a', wxMOD_CONTROL);
        sim.Text("250");
        sim.Char(WXK_TAB);
        return true;
    });
    script.Then("231", [&](wxDialog& d) {
        // The script answers the message box itself and keeps its text. Once the text is there,
        // the field must already show 99, the limit nearest to 250.
        if (script.messages.empty())
            return false;
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d.FindWindow(439))->GetValue(), "99");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    ASSERT_TRUE(App().Run(kScatterTilesCommand, script));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("entre 1 et 99"), std::string::npos);
    CImageOpList& ops = App().image->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(ops.At(0)->params.p[0], 99);
    // The second number was never edited and is recorded with the value the dialog opened with.
    EXPECT_EQ(ops.At(0)->params.p[1], 10);
    App().doc->Modify(false);
}

TEST_F(EffectDialogsWindow, TheMixOfTwoPicturesIsPreviewedOnceBothAreChosen)
{
    ASSERT_TRUE(Start());
    const std::string overlay = WritePhoto(user.dir.File("overlay.png"));
    const std::string mask = user.dir.File("mask.png");
    {
        CDibBitmap dib(60, 40, 24);
        dib.Fill(RGB(255, 255, 255), 255);
        ASSERT_TRUE(dib.SaveToFile(mask, KIT_FORMAT_PNG, 0, 0));
    }
    // The order counts: the first request gets the overlay, the second the mask.
    ListedPictureFiles files({overlay, mask});
    // Starts as true, so the test fails if the second step never looks at the result.
    bool previewAfterOne = true;
    DialogScript script;
    script.Then("257", [&](wxDialog& d) {
        Click(d.FindWindow(251));
        return true;
    });
    script.Then("257", [&](wxDialog& d) {
        auto& dialog = dynamic_cast<CDlgTwoPictures&>(d);
        // The first path is the sign that the first request has been answered. At this moment
        // there must be no result yet, and only then is the second picture asked for.
        if (dialog.GetFirstPath().empty())
            return false;
        previewAfterOne = dialog.GetResultCopy() != nullptr;
        Click(d.FindWindow(250));
        return true;
    });
    // Does nothing but wait for the result, which leaves the screenshot to a later step.
    script.Then("257", [&](wxDialog& d) {
        auto& dialog = dynamic_cast<CDlgTwoPictures&>(d);
        return dialog.GetResultCopy() != nullptr;
    });
    script.Then("257", [&](wxDialog& d) {
        // A tick later, once the slots and the result are painted.
        SaveScreen("effect-two-pictures-dialog");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    ASSERT_TRUE(App().Run(kMixTwoFilesCommand, script));
    EXPECT_FALSE(previewAfterOne);
    CImageOpList& ops = App().image->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(ops.At(0)->op, 84);
    // Both paths stand in one text, first picture then mask, with nothing between them.
    EXPECT_EQ(std::string(ops.At(0)->text), overlay + mask);
    App().doc->Modify(false);
}

TEST_F(EffectDialogsWindow, AFileLaidOverThePhotoIsTheOneChosenInThePictureDialog)
{
    ASSERT_TRUE(Start());
    const std::string overlay = user.dir.File("overlay.png");
    {
        CDibBitmap dib(60, 40, 24);
        dib.Fill(RGB(250, 240, 10), 255);
        ASSERT_TRUE(dib.SaveToFile(overlay, KIT_FORMAT_PNG, 0, 0));
    }
    ListedPictureFiles files({overlay});
    DialogScript none; // the operation has no dialog of its own
    ASSERT_TRUE(App().Run(kOverlayFileCommand, none));
    CImageOpList& ops = App().image->GetPicture()->GetOperations();
    ASSERT_EQ(ops.GetCount(), 1);
    EXPECT_EQ(ops.At(0)->op, 117);
    EXPECT_EQ(std::string(ops.At(0)->text), overlay);
    EXPECT_NE(Pixels(App().image), original);
    App().doc->Modify(false);
}

TEST(EffectDialogLayouts, EveryDialogsLayoutHoldsTheControlsItsOperationUses)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    // Fifteen limits in groups of three: everything is 1 except the second of each group (indices
    // 1, 4, 7, 10 and 13), which becomes 100.
    std::vector<int> limits(15, 1);
    for (std::size_t i = 1; i < limits.size(); i += 3)
        limits[i] = 100;
    // Operations without a dialog are passed over. For the others the dialog is loaded from the
    // resources under its template number and compared with the layout, so a control missing from
    // either side's agreement shows up with its number.
    for (int op = 1; op <= 118; ++op) {
        const EffectDialogLayout layout = EffectDialogFor(op, limits);
        if (layout.kind == EffectDialogKind::None)
            continue;
        SCOPED_TRACE(testing::Message() << "operation " << op << ", layout " << layout.templateId);
        wxDialog dialog;
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, wxString::Format("%d", layout.templateId)));
        // Collects the controls that only have to exist. Sliders, radio buttons and text fields
        // are checked through a cast instead, which fails for a missing control as well as for one
        // of the wrong class.
        std::vector<int> ids = {layout.resultControl};
        if (layout.beforeControl)
            ids.push_back(layout.beforeControl);
        for (const EffectSlider& s : layout.sliders)
            EXPECT_NE(dynamic_cast<wxSlider*>(dialog.FindWindow(s.control)), nullptr) << s.control;
        for (const EffectRadio& r : layout.radios)
            EXPECT_NE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(r.control)), nullptr) << r.control;
        for (const EffectEdit& e : layout.edits)
            EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(e.control)), nullptr) << e.control;
        for (const EffectNumberEdit& e : layout.numbers)
            EXPECT_NE(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(e.control)), nullptr) << e.control;
        for (const EffectWeightRow& row : layout.rows) {
            ids.push_back(row.modeButton);
            ids.insert(ids.end(), row.advanced.begin(), row.advanced.end());
        }
        if (layout.colour.control)
            ids.push_back(layout.colour.control);
        // A zero stands for a control the layout does not have; looking it up would report a false
        // failure.
        for (int id : layout.colour.edits)
            if (id)
                ids.push_back(id);
        if (layout.previewButton)
            ids.push_back(layout.previewButton);
        for (int id : ids)
            EXPECT_NE(dialog.FindWindow(id), nullptr) << id;
        EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
        dialog.Destroy();
    }
    // The colour replacement and the mix of two pictures have controls of their own.
    for (const auto& [layout, controls] : std::vector<std::pair<int, std::vector<int>>>{
             {213, {373, 391, 392, 393, 249, 370, 356, 339, 364, 365, 340, 341, 342, 366, 367, 368}},
             {257, {381, 382, 239, 237, 251, 250}}}) {
        wxDialog dialog;
        ASSERT_TRUE(wxXmlResource::Get()->LoadDialog(&dialog, nullptr, wxString::Format("%d", layout)));
        // Checks presence only, not the class; the message gives the layout and the control.
        for (int id : controls)
            EXPECT_NE(dialog.FindWindow(id), nullptr) << layout << ": " << id;
        dialog.Destroy();
    }
}
