// The text-art and merge-field tools of the Tools menu, run with the simulated mouse and
// keyboard: the text-art wizard's style dialog and effects gallery, and the merge-field
// composer; the new text objects are checked for the kind, effects and codes chosen.
#include "support/application_run.h"
#include "support/ui_driver.h"
#include "dialog_script.h"
#include "drawing_window.h"

#include "app/child_frames.h"
#include "app/command_ids.h"
#include "app/draw_document.h"
#include "document/draw_text.h"
#include "resources/edit_ids.h"
#include "resources/text_art_ids.h"
#include "resources/tool_ids.h"
#include "resources/view_ids.h"
#include "text/field_codes.h"
#include "text/text_buffer.h"
#include "view/core/mouse_tool.h"
#include "view/draw_canvas.h"
#include "view/draw_view.h"
#include "view/preview_tiles.h"

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>
#include <wx/utils.h>


extern BOOL g_bShowFieldValues;

namespace {

using ui::Pump;

void ClickTile(wxDialog& dialog, int tile)
{
    auto* tiles = dynamic_cast<CPreviewTiles*>(dialog.FindWindow(IDC_TEXT_ART_LIST));
    ASSERT_NE(nullptr, tiles);
    const wxRect r = tiles->TileRect(tile);
    ui::ClickAt(tiles->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
}

CDrawText* LastText(DrawingWindow& w) { return dynamic_cast<CDrawText*>(w.Last()); }

constexpr int ID_TOOL_MERGE_FIELD = 33101;
constexpr int ID_TOOL_TEXT_ART = 33351;

} // namespace

TEST(TextArtWizard, StyleThenEffectsGiveTheObjectItsKindAndEffects)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_TRUE(w.Ok());

    DialogScript script;
    // First pass: a figure, then the gallery, then back to a fresh style dialog.
    script.Then("439", [](wxDialog& d) {
        ClickTile(d, 5); // the wave
        ui::Click(d.FindWindow(IDC_TEXT_ART_EFFECTS));
        return true;
    });
    script.Then("443", [](wxDialog& d) {
        ui::Click(d.FindWindow(IDC_TEXT_ART_BACK));
        return true;
    });
    // Second pass: the rising slope, extruded, with twirl and sphere ticked (and the jitter
    // ticked then unticked).
    script.Then("439", [](wxDialog& d) {
        ClickTile(d, 3);
        ui::Click(d.FindWindow(IDC_TEXT_ART_EXTRUSION));
        Pump(200);
        ui::Screenshot("text-art-style");
        ui::Click(d.FindWindow(IDC_TEXT_ART_EFFECTS));
        return true;
    });
    script.Then("443", [](wxDialog& d) {
        ClickTile(d, 9);  // sphere
        ClickTile(d, 12); // jitter
        ClickTile(d, 8);  // twirl
        ClickTile(d, 12); // jitter again: off
        auto* slider = dynamic_cast<wxSlider*>(d.FindWindow(IDC_TEXT_ART_STRENGTH));
        // The slider works on the last item changed: the jitter, 1 to 10.
        EXPECT_EQ(1, slider->GetMin());
        EXPECT_EQ(10, slider->GetMax());
        Pump(300);
        ui::Screenshot("text-art-gallery");
        ui::Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Start();
    w.Menu(ID_TOOL_TEXT_ART);
    EXPECT_EQ(TOOL_TEXT_ART, g_nCurrentTool);
    const size_t before = w.Count();
    w.Drag(CPoint(200, 200), CPoint(900, 500));
    ASSERT_TRUE(ui::PumpUntil([&] { return script.Done(); }, 30000));
    EXPECT_FALSE(script.TimedOut());
    Pump(300);
    ASSERT_EQ(before + 1, w.Count());
    CDrawText* text = LastText(w);
    ASSERT_NE(nullptr, text);
    const CTextArt& art = *text->GetTextBuffer()->GetTextArt();
    EXPECT_TRUE(art.m_bEnabled);
    EXPECT_EQ(3, art.m_nKind);
    EXPECT_TRUE(art.m_bExtrusion);
    EXPECT_FALSE(art.m_bOutline);
    ASSERT_EQ(2, art.m_nEffects);
    EXPECT_EQ(58, art.m_effectCodes[0]); // item order, not the order of ticking
    EXPECT_EQ(59, art.m_effectCodes[1]);
    EXPECT_EQ((std::vector<std::string>{"439", "443", "439", "443"}), script.shown);

    // Cancelled in the style dialog, the tool's new object goes again.
    DialogScript cancel;
    cancel.Then("439", [](wxDialog& d) {
        ui::Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    cancel.Start();
    w.Menu(ID_TOOL_TEXT_ART);
    w.Drag(CPoint(200, 600), CPoint(700, 800));
    ASSERT_TRUE(ui::PumpUntil([&] { return cancel.Done(); }, 30000));
    Pump(300);
    EXPECT_EQ(before + 1, w.Count());
    ui::Screenshot("text-art-drawing");
    w.doc->Modify(false); // closing asks nothing
}

TEST(FieldSequenceDialog, ComposesTheNameAndAddressAndAPhoneForTheRecipient)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_TRUE(w.Ok());

    DialogScript script;
    script.Then("250", [](wxDialog& d) {
        wxWindow* add = d.FindWindow(IDC_SEQUENCE_ADD);
        EXPECT_FALSE(d.FindWindow(wxID_OK)->IsEnabled());
        ui::Click(add); // the first entry: name and address
        ui::Click(add); // the same again: refused
        auto* available = dynamic_cast<wxListBox*>(d.FindWindow(IDC_SEQUENCE_AVAILABLE));
        ui::ClickAt(available->ClientToScreen(wxPoint(20, 8))); // the first entry, then down to the first phone
        ui::Keys(WXK_DOWN, 13);
        EXPECT_EQ(13, available->GetSelection());
        ui::Click(add);
        auto* chosen = dynamic_cast<wxListBox*>(d.FindWindow(IDC_SEQUENCE_LIST));
        EXPECT_EQ(2u, chosen->GetCount());
        ui::Click(d.FindWindow(IDC_SEQUENCE_RECIPIENT));
        Pump(200);
        ui::Screenshot("field-sequence");
        ui::Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Start();
    w.Menu(ID_TOOL_MERGE_FIELD);
    const size_t before = w.Count();
    w.Drag(CPoint(200, 200), CPoint(900, 500));
    ASSERT_TRUE(ui::PumpUntil([&] { return script.Done(); }, 30000));
    EXPECT_FALSE(script.TimedOut());
    Pump(300);
    ASSERT_EQ(before + 1, w.Count());
    CTextBuffer& text = *LastText(w)->GetTextBuffer();
    ASSERT_EQ(11, text.GetLength());
    EXPECT_EQ(0x1003, text.CharAt(0)); // the recipient's first name
    EXPECT_EQ(0x1009, text.CharAt(10)); // the first phone
    BOOL recipient = FALSE, sender = FALSE;
    EXPECT_TRUE(text.HasFieldCodes(&recipient, &sender));
    EXPECT_TRUE(recipient);

    // With the values shown, the fields show the sample contact.
    const BOOL saved = g_bShowFieldValues;
    g_bShowFieldValues = TRUE;
    std::string shown;
    CTextBuffer::ExpandText(text.GetChars(), text.GetLength(), &shown);
    g_bShowFieldValues = saved;
    EXPECT_EQ(std::string::npos, shown.find('{')) << shown;
    EXPECT_FALSE(shown.empty());
    w.doc->Modify(false); // closing asks nothing
}

// The text commands' merge-field command, on a text being typed: the field chosen in the dialog
// is typed at the caret.
TEST(FieldCodeDialog, TheFormatMenuTypesTheRecipientFieldChosen)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DrawingWindow w(run.App(), {}, DrawingWindow::Zoom::AsOpened);
    ASSERT_TRUE(w.Ok());
    w.Menu(ID_TOOL_TEXT);
    w.Drag(CPoint(200, 200), CPoint(900, 400));
    CDrawText* text = LastText(w);
    ASSERT_NE(nullptr, text);
    ASSERT_TRUE(text->IsEditingContent());
    ui::Keys('a', 1);

    DialogScript script;
    script.Then("156", [](wxDialog& d) {
        auto* list = dynamic_cast<wxListBox*>(d.FindWindow(IDC_FIELD_LIST));
        EXPECT_EQ(35u, list->GetCount());
        ui::ClickAt(list->ClientToScreen(wxPoint(20, 8)));
        ui::Keys(WXK_DOWN, 2); // the name
        ui::Click(d.FindWindow(IDC_FIELD_FAMILY_RECIPIENT));
        Pump(100);
        ui::Screenshot("field-code");
        ui::Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Start();
    w.Menu(ID_TEXT_MERGE_FIELD);
    ASSERT_TRUE(ui::PumpUntil([&] { return script.Done(); }, 30000));
    EXPECT_FALSE(script.TimedOut());
    CTextBuffer& buffer = *text->GetTextBuffer();
    ASSERT_EQ(2, buffer.GetLength());
    EXPECT_EQ('a', buffer.CharAt(0));
    EXPECT_EQ(FIELD_CODE_RECIPIENT + 2, buffer.CharAt(1));

    DialogScript cancel;
    cancel.Then("156", [](wxDialog& d) {
        ui::Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    cancel.Start();
    w.Menu(ID_TEXT_MERGE_FIELD);
    ASSERT_TRUE(ui::PumpUntil([&] { return cancel.Done(); }, 30000));
    EXPECT_EQ(2, buffer.GetLength());
    w.doc->Modify(false); // closing asks nothing
}
