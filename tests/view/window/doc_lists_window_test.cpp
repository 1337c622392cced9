// The document strip and the recent-documents view in real windows: names listed and removed
// with the open-document set, the strip closed and opened, recent drawings opened and deleted.
#include "wx_environment.h"

#include "document/document_host.h"
#include "document/draw_doc.h"
#include "resources/view_ids.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "view/doc_list_panel.h"
#include "view/doc_strip.h"
#include "view/core/gallery_doc_item.h"
#include "library/gallery/thumbnail_gallery.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>

namespace {

// Reads the names back through the strip's own count and index, so that a comparison with a
// literal list checks the order as well as the content.
std::vector<std::string> ItemTexts(const CDocToolbar* strip)
{
    std::vector<std::string> texts;
    for (int i = 0; i < strip->GetItemCount(); ++i)
        texts.push_back(strip->GetItemName(i).utf8_string());
    return texts;
}

// The recent drawings' thumbnails open their files here as empty drawings (the files of these
// tests are no real drawings); a file that does not exist does not open.
class FakeGalleryDocuments : public IGalleryDocuments {
public:
    // Puts this object in place of the program's gallery documents and remembers what was there.
    // The destructor puts that back, so nested instances have to go in reverse order of their
    // creation.
    FakeGalleryDocuments() { m_previous = SetGalleryDocuments(this); }
    ~FakeGalleryDocuments() override { SetGalleryDocuments(m_previous); }
    // The caller gets a plain pointer; m_docs keeps ownership until Close or the end of this
    // object. When the vector grows it moves the unique_ptrs and not the drawings, so pointers
    // handed out earlier stay valid.
    CDrawDoc* OpenInBackground(const std::string& path, bool) override
    {
        if (!std::filesystem::exists(path))
            return nullptr;
        ++opened;
        return m_docs.emplace_back(std::make_unique<CDrawDoc>()).get();
    }
    // Destroys the drawing with this address; a pointer that is not in the list removes nothing.
    void Close(CDrawDoc* doc) override { std::erase_if(m_docs, [doc](const auto& d) { return d.get() == doc; }); }
    int opened = 0;

private:
    IGalleryDocuments* m_previous = nullptr;
    std::vector<std::unique_ptr<CDrawDoc>> m_docs;
};

// Three named drawings in an open-document set that feeds a strip in a shown frame. m_docs is
// declared before m_set, so the set is destroyed first, while the drawings it points to still
// exist.
class DocStripWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "strip", wxDefaultPosition, wxSize(700, 200));
        m_strip = new CDocToolbar(m_frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_strip, 0, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        m_set.SetStrip(m_strip);
        const char* names[] = {"/home/u/Anniversaire.tsl", "/home/u/Noel.tsl", "/home/u/Mariage.tsl"};
        for (int i = 0; i < 3; ++i) {
            // The path is set before Add because the tests expect the item to show its last part:
            // "/home/u/Noel.tsl" is listed as "Noel.tsl".
            m_docs[i].SetPathName(names[i], FALSE);
            m_set.Add(&m_docs[i]);
        }
        PumpEvents(100);
    }
    void TearDown() override
    {
        // The set outlives the frame, and the strip goes with the frame as its child. Detaching it
        // first keeps the set from holding a pointer to a destroyed window.
        m_set.SetStrip(nullptr);
        // Destroy() on a frame only queues the deletion for idle time, which the pumping below
        // provides.
        m_frame->Destroy();
        PumpEvents(20);
    }

    CDrawDoc m_docs[3];
    COpenDocSet m_set;
    wxFrame* m_frame = nullptr;
    CDocToolbar* m_strip = nullptr;
};

class FakeRecent : public IRecentDocuments {
public:
    // position is the index handed out last, so a walk starts at -1. With two paths it gives 0,
    // then 1, then returns false and leaves position and path as they were.
    bool GetNextRecentPath(int& position, std::string& path) const override
    {
        if (position + 1 >= static_cast<int>(paths.size()))
            return false;
        path = paths[++position];
        return true;
    }
    void OpenRecentFile(const std::string& path) override
    {
        opened.push_back(path);
        // The mode is a global, so it has to be noted during the call: the test below finds it at
        // 0 once OpenSelected has returned.
        modesWhileOpening.push_back(g_nOpenMode);
    }
    void RemoveRecentPath(const std::string& path) override { std::erase(paths, path); }
    bool IsOpen(const std::string& path) const override { return std::ranges::count(openPaths, path) > 0; }

    std::vector<std::string> paths;
    std::vector<std::string> opened;
    std::vector<int> modesWhileOpening;
    std::vector<std::string> openPaths; // drawings open in the program
};

} // namespace

TEST_F(DocStripWindow, ListsTheOpenDrawingsAndFollowsTheSet)
{
    EXPECT_EQ((std::vector<std::string>{"Anniversaire.tsl", "Noel.tsl", "Mariage.tsl"}), ItemTexts(m_strip));
    // Each drawing gets a different number, so that a count left at its old index shows: after the
    // second drawing goes, index 1 has to give 4, not 3.
    m_set.SetCopies(0, 2);
    m_set.SetCopies(1, 3);
    m_set.SetCopies(2, 4);
    m_set.Remove(&m_docs[1]);
    EXPECT_EQ((std::vector<std::string>{"Anniversaire.tsl", "Mariage.tsl"}), ItemTexts(m_strip));
    EXPECT_EQ(&m_docs[2], m_set.GetStripItem(1));
    EXPECT_EQ(4, m_set.GetCopies(1));
    // Registering a drawing again adds no second item.
    EXPECT_FALSE(m_set.Add(&m_docs[0]));
    EXPECT_EQ(2, m_strip->GetItemCount());
    EXPECT_EQ(2, m_strip->GetGallery()->GetCount());
}

TEST_F(DocStripWindow, ChoosingADrawingHandsItOver)
{
    CDrawDoc* chosen = nullptr;
    m_strip->SetActivateHandler([&](CDrawDoc* doc) { chosen = doc; });
    // Items count from 0, so this is the third drawing. If the handler is not called within a
    // second, chosen stays null and the check below fails.
    m_strip->GetGallery()->SelectItem(2);
    PumpUntil([&] { return chosen != nullptr; }, 1000);
    EXPECT_EQ(&m_docs[2], chosen);
}

TEST_F(DocStripWindow, ClosingTwiceChangesNothingTheSecondTime)
{
    const int openHeight = m_strip->GetSize().y;
    m_strip->ShowStrip(false);
    PumpEvents(50);
    EXPECT_FALSE(m_strip->IsStripOpen());
    EXPECT_FALSE(m_strip->GetGallery()->IsShown());
    const int closedHeight = m_strip->GetSize().y;
    EXPECT_LT(closedHeight, openHeight);
    // A strip that took the gallery's height off at every call would be lower after this second
    // closing.
    m_strip->ShowStrip(false);
    PumpEvents(50);
    EXPECT_EQ(closedHeight, m_strip->GetSize().y);
    m_strip->ShowStrip(true);
    PumpEvents(50);
    EXPECT_TRUE(m_strip->GetGallery()->IsShown());
    EXPECT_EQ(openHeight, m_strip->GetSize().y);
}

TEST(DocListWindow, OpensAndDeletesRecentDrawings)
{
    TempFolder folder;
    FakeRecent recent;
    for (const char* name : {"Carte.tsl", "Etiquettes.tsl"}) {
        const std::string path = folder.File(name);
        // The files have to be on disk: the fake gallery documents check for them, and the
        // deletion below is checked on the file itself.
        TempFolder::Write(path, "drawing");
        recent.paths.push_back(path);
    }
    RecordingUi ui;
    FakeGalleryDocuments documents;
    ui.strings[IDS_DELETE_RECENT_DOCUMENT] = "Supprimer %s ?";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "recent", wxDefaultPosition, wxSize(600, 400));
    auto* panel = new CDocListPanel(frame, recent);
    frame->Show();
    PumpEvents(100);

    EXPECT_EQ((std::vector<std::string>{"Carte.tsl", "Etiquettes.tsl"}), panel->ShownNames());
    wxWindow* open = frame->FindWindow(IDC_RECENT_OPEN);
    ASSERT_NE(nullptr, open);
    EXPECT_FALSE(open->IsEnabled());
    panel->GetGallery()->SelectItem(1);
    PumpUntil([&] { return open->IsEnabled(); }, 1000);
    EXPECT_TRUE(open->IsEnabled());

    // The mode is shared by the whole program, so its starting value is checked before the two
    // openings, which are expected to run in modes 2 and 0.
    ASSERT_EQ(OPEN_INTERACTIVE, g_nOpenMode);
    panel->OpenSelected(true);
    panel->OpenSelected(false);
    EXPECT_EQ((std::vector<int>{2, 0}), recent.modesWhileOpening);
    EXPECT_EQ(0, g_nOpenMode);
    // A copy, not a reference: the entry leaves recent.paths after the Yes, and the path is still
    // needed to check the file.
    const std::string second = recent.paths[1];
    EXPECT_EQ(second, recent.opened[0]);

    // No: nothing changes.
    ui.answers = {IDNO};
    panel->DeleteSelected();
    // ASSERT stops the test here when no box was shown, before boxes[0] is read.
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("Supprimer " + second + " ?", ui.boxes[0].text);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), ui.boxes[0].type);
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(2, panel->GetGallery()->GetCount());

    // Yes: the item, the list entry and the file itself go.
    ui.answers = {IDYES};
    panel->DeleteSelected();
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_EQ(std::vector<std::string>{"Carte.tsl"}, panel->ShownNames());
    EXPECT_EQ(1u, recent.paths.size());
    // The selected item went with its file, so nothing is left for the button to open.
    EXPECT_FALSE(open->IsEnabled());
    frame->Destroy();
    PumpEvents(20);
}

TEST(DocListWindow, TheFileOfAnOpenDrawingIsNeverDeleted)
{
    TempFolder folder;
    FakeRecent recent;
    const std::string path = folder.File("Carte.tsl");
    TempFolder::Write(path, "drawing");
    recent.paths.push_back(path);
    recent.openPaths.push_back(path);
    RecordingUi ui;
    FakeGalleryDocuments documents;
    ui.strings[IDS_RECENT_DOCUMENT_IS_OPEN] = "%s est ouvert";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "recent", wxDefaultPosition, wxSize(600, 400));
    auto* panel = new CDocListPanel(frame, recent);
    frame->Show();
    PumpEvents(50);
    panel->GetGallery()->SelectItem(0);
    // A Yes is ready, so a panel that asked the question would go on and delete the file.
    ui.answers = {IDYES};
    panel->DeleteSelected();
    // Told, not asked: the file, its entry and its item stay.
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(path + " est ouvert", ui.boxes[0].text);
    EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), ui.boxes[0].type);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(1u, recent.paths.size());
    EXPECT_EQ(1, panel->GetGallery()->GetCount());

    // A drawing listed since is shown at the next reload, the selection kept on its file.
    const std::string later = folder.File("Noel.tsl");
    // The new entry goes in front, which moves Carte.tsl from item 0 to item 1. A selection kept
    // by index would now be on Noel.tsl. That file is never written, yet its name has to be
    // listed.
    recent.paths.insert(recent.paths.begin(), later);
    panel->Reload();
    EXPECT_EQ((std::vector<std::string>{"Noel.tsl", "Carte.tsl"}), panel->ShownNames());
    EXPECT_EQ(path, panel->SelectedPath());
    frame->Destroy();
    PumpEvents(20);
}
