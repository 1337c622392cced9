// The paper chooser and the paper wizard in the running program, driven by simulated mouse
// and keys: File > New opens the chooser, a folded card chosen there becomes the drawing's
// paper, and a label sheet made through the wizard is written and listed at once.
#include "support/application_run.h"

#include "dialog_script.h"

#include "app/command_ids.h"
#include "app/draw_document.h"
#include "document/paper/paper_files.h"
#include "document/paper/paper_wizard_pages.h"
#include "document/paper/papier.h"
#include "platform/core/encoding.h"
#include "resources/command_ids.h"
#include "resources/paper_ids.h"
#include "view/draw_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/treectrl.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Searches depth first: a child is compared, then its whole subtree, before the next sibling. The
// parent itself is not compared, so callers can pass the root. With duplicate labels the first in
// that order wins, and an invalid id means no match. The cookie is local, so the recursion cannot
// disturb the walk one level up.
wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie)) {
        if (tree->GetItemText(child) == label)
            return child;
        if (wxTreeItemId found = FindItem(tree, child, label); found.IsOk())
            return found;
    }
    return {};
}

// Clicks the middle of the item's label with the simulated mouse. False means that the tree or the
// item is not there, or has no rectangle on screen; script steps hand this result straight back as
// "not done yet".
bool ClickTreeItem(wxDialog& dialog, const wxString& label)
{
    auto* tree = dynamic_cast<wxTreeCtrl*>(dialog.FindWindow(IDC_PAPER_TREE));
    const wxTreeItemId item = tree ? FindItem(tree, tree->GetRootItem(), label) : wxTreeItemId();
    if (!item.IsOk())
        return false;
    // Has to come before the rectangle is asked for: an item scrolled out of view or under a
    // collapsed parent has no bounding rectangle, and the function would return false.
    tree->EnsureVisible(item);
    wxRect rect;
    // The last argument limits the rectangle to the label text, so the centre computed below falls
    // on the text and not on the empty rest of the row.
    if (!tree->GetBoundingRect(item, rect, true))
        return false;
    Click(tree, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return true;
}

// Tells with 1 or 0 whether the paper tree has a selected item. The label is written only when
// there is one; otherwise the caller's string keeps its old value, so the result must be tested
// before the label is used.
int SelectedData(wxDialog& dialog, wxString* label = nullptr)
{
    auto* tree = dynamic_cast<wxTreeCtrl*>(dialog.FindWindow(IDC_PAPER_TREE));
    const wxTreeItemId item = tree ? tree->GetSelection() : wxTreeItemId();
    if (!item.IsOk())
        return 0;
    if (label)
        *label = tree->GetItemText(item);
    return 1;
}

void Screenshot(const std::string& name)
{
    // Without the variable the pictures go to the system's temporary folder. The folder is created
    // if needed, and an existing one is no error.
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    const std::filesystem::path folder = out ? out : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(folder);
    // Through wx, which owns the child-process signal: a child it did not start would reach
    // the handler of an earlier run of the application.
    const wxString command = "import -window root png24:" + wxString::FromUTF8((folder / name).string());
    // Waits for the capture to finish, so the next step cannot change the screen halfway, and
    // dispatches no events meanwhile, so nothing re-enters the running step. The exit code is
    // ignored: a failed capture does not fail the test.
    wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS);
}

// Takes bytes of code page 1252, so accented letters are written as escapes such as \xE9. A
// literal is split after the escape when a hex digit follows: in "pli\xE9" "e" the final e would
// otherwise be read as part of the number.
wxString Latin(const char* cp1252)
{
    return wxString::FromUTF8(Cp1252ToUtf8(cp1252));
}

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened gives an empty
// string, so a later search in the text fails its check instead of throwing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PaperChooserWindow, FileNewOpensTheChooserAndAFoldedCardBecomesTheDrawingsPaper)
{
    // Declared before the application run, so it is destroyed after it: the private folders are
    // there for as long as the program runs.
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    const wxString card = Latin("Carte pli\xE9" "e 10,5 x 29,7 cm, recto verso (10,5 x 29,7 cm pli\xE9" "e)");
    DialogScript script;
    bool preselected = false;
    // Steps follow one pattern: act and return true, then let the next step check the effect
    // before it goes on. Simulated input is handled after the step has returned, so its result
    // cannot be read in the same step.
    script.Then("149", [&](wxDialog& d) {
        // The card format of the shipped defaults is preselected.
        wxString label;
        preselected = SelectedData(d, &label) && label.StartsWith(Latin("Carte pli\xE9" "e A5 portrait"));
        return ClickTreeItem(d, card);
    });
    script.Then("149", [&](wxDialog& d) {
        wxString label;
        // Waits until the click of the previous step has really moved the selection to the card.
        // The duplex box is looked at after that, because its state has to belong to this format
        // and not to the preselected one.
        if (!SelectedData(d, &label) || label != card)
            return false;
        if (!d.FindWindow(IDC_PAPER_DUPLEX)->IsEnabled())
            return false;
        // Away from the tree first, so that the item's tool tip does not cover the check box.
        wxUIActionSimulator().MouseMove(d.FindWindow(IDC_PAPER_PORTRAIT)->GetScreenRect().GetBottomRight() + wxPoint(0, 40));
        return true;
    });
    script.Then("149", [&](wxDialog& d) {
        auto* duplex = d.FindWindow(IDC_PAPER_DUPLEX);
        // Eight pixels from the left edge and half way down is on the box itself, whatever the
        // length of its label.
        Click(duplex, wxPoint(8, duplex->GetClientSize().y / 2));
        return true;
    });
    script.Then("149", [&](wxDialog& d) {
        if (!dynamic_cast<wxCheckBox*>(d.FindWindow(IDC_PAPER_DUPLEX))->GetValue())
            return false;
        Screenshot("paper_chooser_folded_card.png");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    // The steps are queued and the script started before the command is sent, because a modal
    // dialog runs its own event loop inside the handler and has to be driven from there.
    script.Start();
    wxCommandEvent fileNew(wxEVT_MENU, CMD_FILE_NEW);
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(fileNew);
    ASSERT_TRUE(RunUntil([&] { return script.Done(); }, 40000));
    ASSERT_FALSE(script.TimedOut()) << "the chooser was not driven to its end";
    // The condition is never true, so this is a plain pause that lets pending events, such as the
    // new drawing's layout and painting, be handled before the checks.
    RunUntil([] { return false; }, 300);
    EXPECT_TRUE(preselected);
    EXPECT_EQ(std::vector<std::string>{}, script.messages);
    // Four steps were played on the chooser but it is listed once: the list counts openings of a
    // dialog, not steps.
    EXPECT_EQ(std::vector<std::string>{"149"}, script.shown);

    ASSERT_EQ(1u, run.App().GetOpenDocuments().size());
    CDrawDocument* doc = run.App().GetOpenDocuments()[0];
    const CPapier& paper = doc->Doc().GetPaper();
    EXPECT_EQ(1005, paper.id);
    EXPECT_EQ(1, paper.pli);
    EXPECT_TRUE(paper.IsDuplexPrinting());
    EXPECT_EQ(3, paper.GetPageCount()); // the two halves of the outside and the whole inside
    EXPECT_FALSE(doc->Doc().m_bLandscape);
    auto* view = dynamic_cast<CDrawView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    // Sizes of paper are in tenths of a millimetre: 2100 is the 21 cm of the open sheet, and half
    // of it is the 10,5 cm of the folded card. The height of 29,7 cm is not divided, since the
    // fold runs along it.
    EXPECT_EQ(PaperToDoc(2100) / 2, view->m_sizePage.cx); // page 0: one half of the folded sheet
    EXPECT_EQ(PaperToDoc(2970), view->m_sizePage.cy);
    EXPECT_TRUE(doc->IsModified()); // a new paper is a change to save
    Screenshot("paper_chooser_folded_card_drawing.png");

    // The choice was recorded: undone, the drawing is back on the default paper.
    view->OnEditUndo();
    // One undo takes back both the format and the duplex choice: id 0 with one page, against id
    // 1005 with three. The redo below must bring both back as well.
    EXPECT_EQ(0, doc->Doc().GetPaper().id);
    EXPECT_EQ(1, doc->Doc().GetPaper().GetPageCount());
    view->OnEditRedo();
    EXPECT_EQ(1005, doc->Doc().GetPaper().id);
    EXPECT_TRUE(doc->Doc().GetPaper().IsDuplexPrinting());
    doc->Modify(false); // closed without the question
}

// Goes through the wizard in order: chooser (149), kind of paper (219), zone (222), name (146),
// then back to the chooser. The wrong column count in the middle shows that a refused page keeps
// its place and can be corrected.
TEST(PaperChooserWindow, ALabelSheetMadeInTheWizardIsWrittenAndListed)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DialogScript script;
    auto typeInto = [](wxDialog& d, int id, const std::string& text) { TypeInto(d.FindWindow(id), text); };
    // Reads a field back as text, to confirm that the typed keys have arrived. The id must be that
    // of a text control on the page, as the result of the cast is used without a test.
    auto fieldIs = [](wxDialog& d, int id, const char* text) {
        return dynamic_cast<wxTextCtrl*>(d.FindWindow(id))->GetValue() == wxString::FromUTF8(text);
    };
    script.Then("149", [&](wxDialog& d) {
        Click(d.FindWindow(IDC_PAPER_NEW));
        return true;
    });
    script.Then("219", [&](wxDialog& d) {
        Click(d.FindWindow(IDC_PAPER_TYPE_FIRST), wxPoint(8, d.FindWindow(IDC_PAPER_TYPE_FIRST)->GetClientSize().y / 2));
        return true;
    });
    script.Then("219", [&](wxDialog& d) {
        if (!dynamic_cast<wxRadioButton*>(d.FindWindow(IDC_PAPER_TYPE_FIRST))->GetValue())
            return false;
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    // The zone page: 3 columns of 7 labels of 70 x 42,3 mm, 4 tenths of a millimetre down.
    const std::pair<int, const char*> fields[] = {{IDC_PAPER_COLUMNS, "3"},     {IDC_PAPER_ROWS, "7"},
                                                  {IDC_PAPER_WIDTH, "7"},       {IDC_PAPER_HEIGHT, "4,23"},
                                                  {IDC_PAPER_ORIGIN_Y, "0,04"}, {IDC_PAPER_ORIGIN_X, "0"}};
    script.Then("222", [&](wxDialog& d) {
        // The margins box gives the origin fields; they are typed last.
        auto* margins = dynamic_cast<wxCheckBox*>(d.FindWindow(IDC_PAPER_MARGINS));
        // A click toggles the box, so it is made only when the box is off; otherwise it would take
        // the origin fields away.
        if (!margins->GetValue())
            Click(margins, wxPoint(8, margins->GetClientSize().y / 2));
        return true;
    });
    // Two steps are queued for each field, one that types and one that waits for the text to be
    // there, so keys for one field cannot run into the next.
    for (const auto& [id, text] : fields) {
        // The id and text are copied into the step, because it runs long after the loop has moved
        // on. The other names are captured by reference and live until the end of the test.
        script.Then("222", [&, id = id, text = text](wxDialog& d) {
            // The origin fields depend on the margins box clicked earlier, so typing waits until
            // the field accepts input.
            if (!d.FindWindow(id)->IsEnabled())
                return false;
            typeInto(d, id, text);
            return true;
        });
        script.Then("222", [&, id = id, text = text](wxDialog& d) { return fieldIs(d, id, text); });
    }
    // Four columns of 7 cm do not fit the sheet: told on OK, and the page stays.
    script.Then("222", [&](wxDialog& d) {
        typeInto(d, IDC_PAPER_COLUMNS, "4");
        return true;
    });
    script.Then("222", [&](wxDialog& d) {
        if (!fieldIs(d, IDC_PAPER_COLUMNS, "4"))
            return false;
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Then("222", [&](wxDialog& d) {
        // The refusal has been shown once a message is recorded. Correcting the field earlier
        // would let OK meet a valid value, and the message would never come.
        if (script.messages.empty())
            return false;
        typeInto(d, IDC_PAPER_COLUMNS, "3");
        return true;
    });
    script.Then("222", [&](wxDialog& d) { return fieldIs(d, IDC_PAPER_COLUMNS, "3"); });
    script.Then("222", [&](wxDialog& d) {
        Screenshot("paper_wizard_zone_3x7.png");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    script.Then("146", [&](wxDialog& d) {
        typeInto(d, IDC_PAPER_NOM, "Mes etiquettes 3 x 7");
        return true;
    });
    script.Then("146", [&](wxDialog& d) {
        if (!fieldIs(d, IDC_PAPER_NOM, "Mes etiquettes 3 x 7"))
            return false;
        EXPECT_FALSE(d.FindWindow(IDC_PAPER_CAT)->IsShown()); // a custom format: name and reference only
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    bool listed = false;
    script.Then("149", [&](wxDialog& d) {
        auto* tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(IDC_PAPER_TREE));
        const wxTreeItemId item = FindItem(tree, tree->GetRootItem(), wxString::FromUTF8("Mes etiquettes 3 x 7"));
        if (!item.IsOk())
            return false;
        // Compares tree items, not labels: the new sheet must hang directly under "Mes formats".
        // The result is kept in a variable outside the step and checked once the script is over.
        listed = tree->GetItemParent(item) == FindItem(tree, tree->GetRootItem(), wxString::FromUTF8("Mes formats"));
        // Scrolling and capturing are separate steps, so the tree can repaint before the picture
        // is taken.
        tree->EnsureVisible(item);
        return true;
    });
    script.Then("149", [&](wxDialog& d) {
        Screenshot("paper_chooser_new_label_sheet.png");
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    // The script's limit is shorter than the 70000 of the wait below, so a stuck step ends the
    // script first and the failure can name the dialog it stopped in.
    script.Start(60000);
    wxCommandEvent fileNew(wxEVT_MENU, CMD_FILE_NEW);
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(fileNew);
    ASSERT_TRUE(RunUntil([&] { return script.Done(); }, 70000));
    ASSERT_FALSE(script.TimedOut()) << "stopped at a step of " << script.shown.back();
    EXPECT_TRUE(listed);
    // The upper bound follows from the label width already typed: three columns of 7 cm take 21
    // cm, while four would take 28. The exact comparison also proves that no other message
    // appeared.
    EXPECT_EQ(std::vector<std::string>{"Entrez un nombre entier compris entre 1 et 3."}, script.messages);
    // The chooser is listed once although steps return to it after the name page: it stays open
    // beneath the wizard.
    EXPECT_EQ((std::vector<std::string>{"149", "219", "222", "146"}), script.shown);

    // Written into the user's own folder, under the first custom id.
    EXPECT_EQ(0u, g_strCustomPaperFile.find(user.dir.File("data")));
    const std::string file = ReadFile(g_strCustomPaperFile);
    EXPECT_NE(std::string::npos, file.find("papier0=5000"));
    CPapier saved;
    // Reads the sheet back from the file by its id, so the values below have made the whole trip.
    // The fields were typed in centimetres and are stored in tenths of a millimetre: "7" becomes
    // 700, "4,23" becomes 423 and "0,04" becomes 4.
    ASSERT_TRUE(saved.Load(5000, FALSE));
    EXPECT_EQ("Mes etiquettes 3 x 7", saved.nom);
    EXPECT_EQ(3, saved.zones[0].elementx);
    EXPECT_EQ(7, saved.zones[0].elementy);
    EXPECT_EQ(700, saved.zones[0].taillex);
    EXPECT_EQ(423, saved.zones[0].tailley);
    EXPECT_EQ(4, saved.zones[0].originey);
    // 3 columns times 7 rows.
    EXPECT_EQ(21, saved.GetSlotCount(0));
    // Cancelled: the drawing keeps its paper.
    EXPECT_EQ(0, run.App().GetOpenDocuments()[0]->Doc().GetPaper().id);
}

// Makes two formats in one opening of the chooser, so they get the ids 5000 and 5001, then deletes
// the first. Values seen along the way are stored in variables and checked after the script has
// ended.
TEST(PaperChooserWindow, FreeFormatWithAGuideMarkAndDiscLabelsThroughTheWizardThenDeleted)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DialogScript script;
    auto checked = [](wxDialog& d, int id) { return dynamic_cast<wxRadioButton*>(d.FindWindow(id))->GetValue(); };
    auto clickRadio = [](wxDialog& d, int id) {
        wxWindow* radio = d.FindWindow(id);
        Click(radio, wxPoint(8, radio->GetClientSize().y / 2));
        return true;
    };
    auto fieldIs = [](wxDialog& d, int id, const char* text) {
        return dynamic_cast<wxTextCtrl*>(d.FindWindow(id))->GetValue() == wxString::FromUTF8(text);
    };
    // Queues typing and its confirmation as two steps. The id and the text pointer are copied,
    // since the steps run later; the text must therefore be a literal or something else that
    // outlives the script.
    auto type = [&](const char* dialog, int id, const char* text) {
        script.Then(dialog, [id, text](wxDialog& d) {
            TypeInto(d.FindWindow(id), text);
            return true;
        });
        script.Then(dialog, [=](wxDialog& d) { return fieldIs(d, id, text); });
    };
    auto press = [&](const char* dialog, int id) {
        script.Then(dialog, [id](wxDialog& d) {
            Click(d.FindWindow(id));
            return true;
        });
    };
    auto name = [&](const char* text) {
        type("146", IDC_PAPER_NOM, text);
        press("146", wxID_OK);
    };

    // A free format: an A5 sheet typed in, one zone folded across its width, a vertical mark.
    press("149", IDC_PAPER_NEW);
    // Only waits: the type is already chosen, and the next step accepts it with OK. The type
    // buttons have consecutive ids, counted from the first.
    script.Then("219", [&](wxDialog& d) { return checked(d, IDC_PAPER_TYPE_FIRST + 9); }); // the default's type
    press("219", wxID_OK);
    type("218", IDC_PAPER_WIDTH, "14,8");
    type("218", IDC_PAPER_HEIGHT, "21");
    int sizeEntry = -1;
    // Read after both dimensions have been confirmed, since the list entry follows from the pair.
    // The variable starts at -1, which cannot be mistaken for the expected entry 2.
    script.Then("218", [&](wxDialog& d) {
        sizeEntry = dynamic_cast<wxChoice*>(d.FindWindow(IDC_PAPER_SIZE_LIST))->GetSelection();
        return true;
    });
    type("218", IDC_PAPER_ZONE_COUNT, "1");
    press("218", wxID_OK);
    bool foldShown = false;
    script.Then("222", [&](wxDialog& d) {
        foldShown = d.FindWindow(PAPER_FOLD_NONE)->IsShown() && d.FindWindow(PAPER_FOLD_WIDTH)->IsShown();
        return clickRadio(d, PAPER_FOLD_WIDTH);
    });
    script.Then("222", [&](wxDialog& d) { return checked(d, PAPER_FOLD_WIDTH); });
    press("222", IDC_PAPER_GUIDE_MARKS);
    script.Then("147", [&](wxDialog& d) { return clickRadio(d, IDC_PAPER_CHOICE2); });
    script.Then("147", [&](wxDialog& d) { return checked(d, IDC_PAPER_CHOICE2); });
    // Half of the 14,8 cm width, so the vertical mark lies on the fold; it is stored as 740.
    type("147", IDC_PAPER_ORIGIN_X, "7,4");
    press("147", IDC_MARK_ADD);
    // OK is pressed only after the mark has reached the list.
    script.Then("147", [&](wxDialog& d) { return dynamic_cast<wxListBox*>(d.FindWindow(IDC_MARK_LIST))->GetCount() == 1; });
    press("147", wxID_OK);
    script.Then("222", [&](wxDialog& d) {
        Screenshot("paper_wizard_free_format_zone.png");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    name("Carte libre");

    // Two disc labels: the third disc's fields are off.
    press("149", IDC_PAPER_NEW);
    script.Then("219", [&](wxDialog& d) { return clickRadio(d, IDC_PAPER_TYPE_FIRST + 3); });
    script.Then("219", [&](wxDialog& d) { return checked(d, IDC_PAPER_TYPE_FIRST + 3); });
    press("219", wxID_OK);
    script.Then("224", [&](wxDialog& d) { return clickRadio(d, IDC_PAPER_CHOICE2); });
    bool thirdOff = false;
    script.Then("224", [&](wxDialog& d) {
        // The second disc's fields coming on shows that the choice of two discs has taken effect.
        // Only then does the state of the third disc's fields mean anything.
        if (!d.FindWindow(IDC_PAPER_DISC2_Y)->IsEnabled())
            return false;
        thirdOff = !d.FindWindow(IDC_PAPER_DISC3_X)->IsEnabled() && !d.FindWindow(IDC_PAPER_DISC3_Y)->IsEnabled();
        return true;
    });
    type("224", IDC_PAPER_DISC1_X, "4,65");
    type("224", IDC_PAPER_DISC1_Y, "2");
    type("224", IDC_PAPER_DISC2_X, "4,65");
    type("224", IDC_PAPER_DISC2_Y, "16");
    script.Then("224", [&](wxDialog& d) {
        Screenshot("paper_wizard_discs.png");
        Click(d.FindWindow(wxID_OK));
        return true;
    });
    name("Deux CD");

    // The free format, chosen in the tree, is deleted.
    CPapier card;
    // The format is loaded into a variable outside the step before it is deleted, because
    // afterwards id 5000 can no longer be read. Its contents are checked at the end of the test.
    script.Then("149", [&](wxDialog& d) {
        card.Load(5000, FALSE);
        return ClickTreeItem(d, "Carte libre");
    });
    script.Then("149", [&](wxDialog& d) {
        if (!d.FindWindow(IDC_PAPER_DELETE)->IsEnabled())
            return false;
        Click(d.FindWindow(IDC_PAPER_DELETE));
        return true;
    });
    script.Then("149", [&](wxDialog& d) {
        auto* tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(IDC_PAPER_TREE));
        // The item's absence from the tree shows that the deletion is done. The chooser is then
        // cancelled, and the ids listed below show that this does not bring the format back.
        if (FindItem(tree, tree->GetRootItem(), "Carte libre").IsOk())
            return false;
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    script.Start(90000);
    wxCommandEvent fileNew(wxEVT_MENU, CMD_FILE_NEW);
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(fileNew);
    ASSERT_TRUE(RunUntil([&] { return script.Done(); }, 100000));
    ASSERT_FALSE(script.TimedOut()) << "stopped at a step of " << script.shown.back();
    EXPECT_EQ(std::vector<std::string>{}, script.messages);

    EXPECT_EQ(2, sizeEntry); // 14,8 x 21 cm is A5
    EXPECT_TRUE(foldShown);
    EXPECT_TRUE(thirdOff);
    EXPECT_EQ("Carte libre", card.nom);
    EXPECT_EQ(1480, card.taillex);
    EXPECT_EQ(2100, card.zones[0].tailley); // the full-sheet element shrank with the sheet
    EXPECT_EQ(1, card.pli);
    ASSERT_EQ(1, card.zones[0].nbReperes);
    EXPECT_EQ(740, card.zones[0].RepereX[0]);
    EXPECT_EQ(1, card.zones[0].dirRepere[0]);

    // TRUE starts the listing and FALSE continues it, with the id written through the pointer
    // until the call returns false. The second format keeps 5001: deleting the first does not
    // renumber it.
    EXPECT_EQ(std::vector<int>{5001}, [] {
        std::vector<int> ids;
        int id = 0;
        for (BOOL more = CPapier::EnumPaperIds(TRUE, &id, PAPER_FILE_CUSTOM); more;
             more = CPapier::EnumPaperIds(FALSE, &id, PAPER_FILE_CUSTOM))
            ids.push_back(id);
        return ids;
    }());
    CPapier discs;
    ASSERT_TRUE(discs.Load(5001, FALSE));
    EXPECT_EQ(PAPER_ELEMENT_DISC, discs.zones[0].forme);
    EXPECT_EQ(2, discs.GetSlotCount(0));
    // Index 1 is the second disc, typed as 16 cm down the sheet.
    EXPECT_EQ(1600, discs.zones[0].PosElementY[1]);
    EXPECT_EQ(410, discs.zones[0].rondx);
}

// A click on the tree item alone must open the wizard, without the button for a new format.
// Cancelling the wizard leads back to the same chooser, where the item must still be offered.
TEST(PaperChooserWindow, TheNewFormatItemStartsTheWizardAtOnce)
{
    UserFolders user;
    ApplicationRun run({"-nosplash"});
    ASSERT_TRUE(run.Started());
    DialogScript script;
    script.Then("149", [&](wxDialog& d) { return ClickTreeItem(d, "Nouveau format..."); });
    script.Then("219", [&](wxDialog& d) {
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    // Back in the chooser, which was refilled while the item was no longer being notified.
    script.Then("149", [&](wxDialog& d) {
        auto* tree = dynamic_cast<wxTreeCtrl*>(d.FindWindow(IDC_PAPER_TREE));
        if (!FindItem(tree, tree->GetRootItem(), "Nouveau format...").IsOk())
            return false;
        Click(d.FindWindow(wxID_CANCEL));
        return true;
    });
    script.Start();
    wxCommandEvent fileNew(wxEVT_MENU, CMD_FILE_NEW);
    run.App().GetMainFrame()->GetEventHandler()->ProcessEvent(fileNew);
    ASSERT_TRUE(RunUntil([&] { return script.Done(); }, 40000));
    ASSERT_FALSE(script.TimedOut()) << "stopped at a step of " << script.shown.back();
    // The chooser appears once, so it was refilled in place and not closed and opened again.
    EXPECT_EQ((std::vector<std::string>{"149", "219"}), script.shown);
    EXPECT_FALSE(std::filesystem::exists(g_strCustomPaperFile)); // cancelled: nothing written
}
