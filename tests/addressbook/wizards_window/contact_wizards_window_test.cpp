// The contact import and export wizards in real windows, driven by simulated mouse clicks and
// keys through every page, over an address book in the test's own folders.
#include "addressbook/address_book.h"
#include "addressbook/contact_dates.h"
#include "addressbook/dialogs/contact_import_wizard.h"
#include "addressbook/dialogs/contact_wizards.h"
#include "addressbook/dialogs/wizard_support.h"
#include "addressbook/wab_import.h"
#include "app/core/app_settings.h"
#include "app/wx_resources.h"
#include "platform/paths/data_paths.h"
#include "platform/resources/resource_loader.h"
#include "platform/settings/settings_store.h"
#include "resources/contact_wizard_ids.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"
#include "view/window/wx_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/wizard.h>

namespace {

// The message boxes are recorded and answered; every other text comes from the library.
class LibraryUi : public RecordingUi {
public:
    // Hides the canned strings of RecordingUi, so the wizards and Has both read a message from the
    // same loaded library and can be compared by id.
    std::string LoadString(UINT id) override { return ResourceLibrary().LoadString(id); }
    // Compares the whole text, so a message with a number or a name filled in does not match its
    // resource string. For such a box the CSV test searches the recorded text itself.
    bool Has(UINT id) const
    {
        for (const Box& box : boxes)
            if (box.text == ResourceLibrary().LoadString(id))
                return true;
        return false;
    }
};

// A layout error or a warning fails the test instead of opening a box nobody answers.
class FailingLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        // wx log levels grow as severity falls, so this takes fatal errors, errors and warnings
        // and lets plain messages pass.
        if (level <= wxLOG_Warning)
            ADD_FAILURE() << "wx log: " << msg.utf8_string();
    }
};

// Binary mode keeps each CR LF pair as it is on disk, which the export test compares byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A wizard whose modal loop has ended is hidden before it is destroyed, hence the IsShown check.
// Null therefore also means "closed", and Next relies on that to recognise Finish.
wxWizard* OpenWizard()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* wizard = dynamic_cast<wxWizard*>(w); wizard && wizard->IsShown())
            return wizard;
    return nullptr;
}

// Gives each test fresh folders, settings, an open book and a parent frame. Drive blocks in the
// wizard's modal loop while the script runs inside it; the helpers below it act on m_wizard and
// are meant to be called from that script.
class ContactWizardsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static runs the load once per process. Later tests reuse the result, so a failed
        // load stops each of them here.
        static const bool loaded = LoadResourceLibrary(GetContentFolder(), ResourceLibrary()) && LoadLibraryLayouts();
        ASSERT_TRUE(loaded);
        // SetActiveTarget hands back the previous target, which the caller then owns. From the
        // second test on, that is the FailingLog of the test before.
        delete wxLog::SetActiveTarget(new FailingLog);
        m_root = PrepareTestFolders("addressbook-window");
        // SetSettings returns the store that was active, kept so that TearDown can put it back.
        // The test's own store writes only to the two ini files named here.
        m_settings = SetSettings(std::make_unique<CSettingsStore>(File("user.ini"), File("machine.ini")));
        std::ofstream(m_root / "data6218" / CAddressBook::kNameDayFile) << "Jean;24/06\n";
        // These globals outlive a test, and an import changes the source: the vCard test leaves it
        // at 1. Without the reset the result would depend on the test order.
        g_nImportSource = 0;
        g_aContactColumns.clear();
        m_book = std::make_unique<CAddressBook>();
        ASSERT_TRUE(m_book->Open());
        m_frame = new wxFrame(nullptr, wxID_ANY, "Carnet d'adresses", wxPoint(0, 0), wxSize(300, 200));
        m_frame->Show();
        PumpEvents(100);
    }
    void TearDown() override
    {
        // The book goes first, while the test's settings are still the active ones.
        m_book.reset();
        m_frame->Destroy();
        // Destroy only schedules the deletion of a top-level window. The frame really goes while
        // events are pumped, before the next test creates its own.
        PumpEvents(50);
        SetSettings(std::move(m_settings));
    }

    std::string File(const char* name) const { return (m_root / name).string(); }
    // Binary mode writes CR LF and single-byte accents exactly as given. The temporary stream
    // closes at the end of its statement, so the file is complete when the path is returned.
    std::string Write(const char* name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    // Runs the wizard with script played inside its modal loop; a script that fails cancels it.
    bool Drive(bool (*entry)(wxWindow*, CAddressBook&), std::function<void(wxWizard&)> script)
    {
        // Queued before entry is called, because entry does not return until the wizard closes.
        // The modal loop then picks the call up and the script runs nested inside it.
        wxTheApp->CallAfter([this, script] {
            ASSERT_TRUE(PumpUntil([] { return OpenWizard() != nullptr; }));
            m_wizard = OpenWizard();
            PumpEvents(200);
            script(*m_wizard);
            // A failed ASSERT only returns from the script's lambda. The wizard would stay open
            // with nobody to click it and entry would never return, so it is cancelled here,
            // unless the script has already closed it.
            if (OpenWizard() == m_wizard && ::testing::Test::HasFatalFailure())
                m_wizard->EndModal(wxID_CANCEL);
        });
        // The wizard's own result, which the tests read as "went through to Finish".
        return entry(m_frame, *m_book);
    }

    wxWindow* Page() const { return m_wizard->GetCurrentPage(); }
    // Gives -1 when there is no current page, so a comparison with a page id fails instead of
    // crashing.
    int PageId() const { return Page() ? Page()->GetId() : -1; }
    // Searches the current page only. The result is null when the id is not there or the control
    // is of another class.
    template <class T> T* Control(int id) const { return dynamic_cast<T*>(Page()->FindWindow(id)); }

    // Moves the real pointer, so the point is converted from client to screen coordinates. Pumping
    // after the move lets the window notice the pointer before the button goes down; pumping after
    // the click lets its handlers run before the caller checks anything.
    void ClickAt(wxWindow* w, wxPoint client)
    {
        ASSERT_NE(nullptr, w);
        wxUIActionSimulator sim;
        sim.MouseMove(w->ClientToScreen(client));
        PumpEvents(60);
        sim.MouseClick();
        PumpEvents(150);
    }
    void Click(wxWindow* w)
    {
        ASSERT_NE(nullptr, w);
        // A simulated click lands on whatever is drawn at that point, so a hidden control would
        // pass it to something else.
        ASSERT_TRUE(w->IsShownOnScreen());
        ClickAt(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
    }
    // Next (or Finish), then waits for the page to change unless it is expected to stay.
    void Next(bool expectMove = true)
    {
        wxWindow* before = Page();
        Click(m_wizard->FindWindow(wxID_FORWARD));
        if (expectMove) {
            // The test for a closed wizard comes first: after Finish there may be no page left to
            // ask for, and the short circuit skips Page().
            const bool moved = PumpUntil([&] { return OpenWizard() != m_wizard || Page() != before; });
            // Taken before the assertion, which leaves the function.
            if (!moved)
                Shot("contact-wizard-stuck");
            ASSERT_TRUE(moved) << "page " << PageId();
        }
        else
            EXPECT_EQ(before, Page());
    }
    // Going back cannot close the wizard, so a different page is the only sign to wait for.
    void Back()
    {
        wxWindow* before = Page();
        Click(m_wizard->FindWindow(wxID_BACKWARD));
        ASSERT_TRUE(PumpUntil([&] { return Page() != before; }));
    }
    void Type(int id, const std::string& text)
    {
        auto* edit = Control<wxTextCtrl>(id);
        ASSERT_NE(nullptr, edit);
        // The click gives the edit the keyboard focus; selecting everything then makes the typed
        // text replace the old value instead of extending it.
        Click(edit);
        edit->SelectAll();
        wxUIActionSimulator sim;
        // Empty text has no key to send, so the selection is deleted instead.
        if (text.empty())
            sim.Char(WXK_DELETE);
        else
            sim.Text(text.c_str());
        // Simulated keys arrive through the event queue, so the value is polled until the whole
        // text is there.
        ASSERT_TRUE(PumpUntil([&] { return edit->GetValue().utf8_string() == text; })) << edit->GetValue();
    }
    // Clicks the list's item, found where the list says it is.
    void ClickItem(int listId, int item)
    {
        auto* list = Control<wxListBox>(listId);
        ASSERT_NE(nullptr, list);
        const wxSize size = list->GetClientSize();
        // Walks down the list two pixels at a time until HitTest names the wanted row. The first
        // hit is near the row's top edge, so the click goes four pixels lower to land well inside
        // it. An item scrolled out of view is never hit and ends in the failure below.
        for (int y = 1; y < size.y; y += 2)
            if (list->HitTest(wxPoint(10, y)) == item) {
                ClickAt(list, wxPoint(20, y + 4));
                // IsSelected answers for single and multiple selection lists alike, so both kinds
                // can be clicked this way.
                ASSERT_TRUE(PumpUntil([&] { return list->IsSelected(item); })) << "item " << item;
                return;
            }
        FAIL() << "item " << item << " of list " << listId << " is not in view";
    }
    // Cuts the wizard's rectangle out of a capture of the whole screen, using ImageMagick's import
    // command. The picture goes to the folder in TESS_TEST_OUTPUT, or to /tmp when that is not
    // set. The call waits for the command, so the script cannot turn the page before the capture.
    void Shot(const char* name)
    {
        const char* out = std::getenv("TESS_TEST_OUTPUT");
        const wxRect r = m_wizard->GetScreenRect();
        const std::string path = std::string(out ? out : "/tmp") + "/" + name + ".png";
        wxExecute(wxString::Format("import -window root -crop %dx%d+%d+%d +repage %s", r.width, r.height, r.x, r.y, path),
                  wxEXEC_SYNC);
    }
    // Reads the recipients in order of name: the query yields the first contact, GetNext the
    // following ones, and null ends the list. The accents come back as single bytes, as in the
    // expected "Lef\xE8vre".
    std::vector<std::string> Noms()
    {
        std::vector<std::string> noms;
        for (auto c = m_book->QueryByRecipientFlagOrdered("nom", TRUE); c; c = m_book->GetNext())
            noms.push_back(c->GetNom());
        return noms;
    }

    LibraryUi ui;
    std::filesystem::path m_root;
    // The store that was active before the test, not the test's own one.
    std::unique_ptr<CSettingsStore> m_settings;
    std::unique_ptr<CAddressBook> m_book;
    wxFrame* m_frame = nullptr;
    // Set by Drive once the wizard is shown, and valid only while that wizard exists.
    wxWizard* m_wizard = nullptr;
};

} // namespace

TEST_F(ContactWizardsWindow, ACsvFileIsMappedAndImported)
{
    // Three cases in one file: a town that holds the separator inside quotes, a blank line, and a
    // second Dupont Jean. The blank line and the repeated person must add nothing, so three filled
    // rows give two contacts.
    const std::string csv = Write("amis.csv", "Nom;Pr\xE9nom;Ville\r\n"
                                              "Dupont;Jean;\"Paris; 5e\"\r\n"
                                              "\r\n"
                                              "Dupont;Jean;Paris\r\n"
                                              "Zola;\xC9mile;Aix\r\n");
    const bool finished = Drive(RunContactImportWizard, [&](wxWizard&) {
        EXPECT_EQ(IDD_IMPORT_WELCOME, PageId());
        Next();
        ClickItem(IDC_IMPORT_SOURCE_LIST, 0);
        Next();
        ASSERT_EQ(IDD_IMPORT_PATH, PageId());
        // The list of entries has no use for a CSV source and must stay hidden.
        EXPECT_FALSE(Control<wxWindow>(IDC_IMPORT_ENTRIES)->IsShown());
        // No path has been typed yet, so the page must refuse to be left.
        Next(false);
        EXPECT_TRUE(ui.Has(IDS_IMPORT_NO_FILE));
        Type(IDC_WIZ_PATH, csv);
        Type(IDC_IMPORT_SEPARATOR, "");
        Next(false);
        EXPECT_TRUE(ui.Has(IDS_EXPORT_NO_SEPARATOR)) << "an empty separator is refused";
        Type(IDC_IMPORT_SEPARATOR, ";");
        Next();
        ASSERT_EQ(IDD_IMPORT_MAPPING, PageId());
        auto* columns = Control<wxListBox>(IDC_IMPORT_COLUMNS);
        ASSERT_EQ(3u, columns->GetCount());
        // The file holds the single byte E9; the list shows the same letter, which is C3 A9 in
        // UTF-8.
        EXPECT_EQ("Pr\xC3\xA9nom", columns->GetString(1).utf8_string());
        EXPECT_EQ(35u, Control<wxListBox>(IDC_IMPORT_FIELDS)->GetCount());
        ClickItem(IDC_IMPORT_COLUMNS, 0);
        // Rows of the field list follow the field ids, so a row is the id minus
        // kFirstContactField.
        ClickItem(IDC_IMPORT_FIELDS, CONTACT_FIELD_NOM - kFirstContactField);
        ClickItem(IDC_IMPORT_COLUMNS, 1);
        ClickItem(IDC_IMPORT_FIELDS, CONTACT_FIELD_PRENOM - kFirstContactField);
        // Back on the first column shows its field again.
        ClickItem(IDC_IMPORT_COLUMNS, 0);
        EXPECT_EQ(CONTACT_FIELD_NOM - kFirstContactField, Control<wxListBox>(IDC_IMPORT_FIELDS)->GetSelection());
        Shot("contact-import-mapping");
        // Answers the question about unmapped columns. Column 2, the town, still has no field, and
        // Yes keeps the wizard on this page.
        ui.answers = {IDYES};
        Next(false);
        EXPECT_TRUE(ui.Has(IDS_IMPORT_UNMAPPED)) << "Yes stays to map the town";
        ClickItem(IDC_IMPORT_COLUMNS, 2);
        ClickItem(IDC_IMPORT_FIELDS, CONTACT_FIELD_VILLE - kFirstContactField);
        Next();
        ASSERT_EQ(IDD_IMPORT_END, PageId());
        Next();
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ((std::vector<std::string>{"Dupont", "Zola"}), Noms());
    auto dupont = m_book->QueryFieldEquals("nom", "Dupont", "nom", TRUE);
    ASSERT_TRUE(dupont);
    // The first Dupont row is the one kept, and its quoted separator stays part of the town.
    EXPECT_EQ("Paris; 5e", dupont->GetVille());
    ASSERT_FALSE(ui.boxes.empty());
    // The last box reports the number of contacts added: Dupont and Zola, hence 2.
    EXPECT_NE(std::string::npos, ui.boxes.back().text.find(": 2")) << ui.boxes.back().text;
    EXPECT_EQ(0, g_nImportSource);
}

TEST_F(ContactWizardsWindow, TheEntriesOfAVCardFileAreChosenAndAddedOnce)
{
    const char* source = std::getenv("TESS_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    const std::string vcf = File("contacts.vcf");
    std::filesystem::copy_file(std::string(source) + "/tests/addressbook/fixtures/desktop_contacts.vcf", vcf);
    // Proposes the copied file, so the path page is already filled in and its entries listed
    // without any typing.
    CWabImport::SetDefaultPath(vcf);
    const bool finished = Drive(RunContactImportWizard, [&](wxWizard&) {
        Next();
        ClickItem(IDC_IMPORT_SOURCE_LIST, 1);
        Next();
        ASSERT_EQ(IDD_IMPORT_PATH, PageId());
        auto* entries = Control<wxListBox>(IDC_IMPORT_ENTRIES);
        ASSERT_TRUE(entries->IsShownOnScreen());
        EXPECT_FALSE(Control<wxWindow>(IDC_IMPORT_SEPARATOR)->IsShown());
        ASSERT_EQ(3u, entries->GetCount());
        EXPECT_EQ(vcf, Control<wxTextCtrl>(IDC_WIZ_PATH)->GetValue().utf8_string());
        Click(Control<wxButton>(IDC_IMPORT_SELECT_ALL));
        EXPECT_TRUE(entries->IsSelected(2));
        Shot("contact-import-vcard-entries");
        Next();
        ASSERT_EQ(IDD_IMPORT_MAPPING, PageId());
        EXPECT_FALSE(Control<wxWindow>(IDC_IMPORT_COLUMNS)->IsShown());
        // The three contacts are in the book as soon as the path page is left, before Finish is
        // pressed.
        EXPECT_EQ(3u, Noms().size());
        // Back and Next again: the same entries, none added twice.
        Back();
        // This leaves the path page a second time with the same selection, so the import must
        // recognise what it has already added.
        Next();
        EXPECT_EQ(3u, Noms().size());
        wxWindow* finish = m_wizard->FindWindow(wxID_FORWARD);
        // For a vCard the mapping page is the last one, so its forward button must turn into
        // Finish. The label is polled because it may change after the page does.
        EXPECT_TRUE(PumpUntil([&] { return finish->GetLabel() == WizardString(IDS_WIZARD_FINISH); })) << finish->GetLabel();
        Shot("contact-import-vcard-done");
        Next();
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ((std::vector<std::string>{"Boulangerie du March\xE9", "Lef\xE8vre", "Nguyen"}), Noms());
    EXPECT_EQ(1, g_nImportSource);
}

TEST_F(ContactWizardsWindow, ChosenFieldsAreWrittenInTheirOrderAtFinish)
{
    // The first town contains the separator, to force quoting in the output; the second first name
    // has an accent stored as one byte.
    for (auto [nom, prenom, ville] : {std::tuple{"Dupont", "Jean", "Paris; 5e"}, std::tuple{"Zola", "\xC9mile", "Aix"}}) {
        CContact c;
        c.SetNom(nom);
        c.SetPrenom(prenom);
        c.SetVille(ville);
        c.SetDestinataire(1);
        ASSERT_TRUE(m_book->AddContact(&c));
    }
    // The target exists beforehand with known contents, so a write before Finish would show.
    const std::string target = Write("export.csv", "ancien contenu");
    const bool written = Drive(RunContactExportWizard, [&](wxWizard&) {
        Next();
        ASSERT_EQ(IDD_EXPORT_WHO, PageId());
        Next();
        ASSERT_EQ(IDD_EXPORT_FIELDS, PageId());
        auto* chosen = Control<wxListBox>(IDC_EXPORT_CHOSEN);
        // Nom and prenom are chosen from the start; the town is added as the third.
        ASSERT_EQ(2u, chosen->GetCount());
        ClickItem(IDC_EXPORT_ALL_FIELDS, CONTACT_FIELD_VILLE - kFirstContactField);
        Click(Control<wxButton>(IDC_EXPORT_ADD));
        ASSERT_EQ(3u, chosen->GetCount());
        Click(Control<wxButton>(IDC_EXPORT_ADD));
        EXPECT_EQ(3u, chosen->GetCount()) << "a field is chosen once";
        // The town moves up before the first name.
        ClickItem(IDC_EXPORT_CHOSEN, 2);
        auto* order = Control<wxSpinButton>(IDC_EXPORT_ORDER);
        const wxSize size = order->GetClientSize();
        // The two arrows may be stacked or side by side, depending on how the control is drawn.
        // The "up" one is taken as the right or the upper half: a 60 by 30 control is clicked at
        // (45, 15), a 16 by 30 one at (8, 7).
        const bool sideBySide = size.x > size.y;
        ClickAt(order, sideBySide ? wxPoint(size.x * 3 / 4, size.y / 2) : wxPoint(size.x / 2, size.y / 4));
        ASSERT_TRUE(PumpUntil([&] { return chosen->GetString(1) == WizardString(CONTACT_FIELD_VILLE); }))
            << chosen->GetString(1);
        // Nom goes; then prenom, the last name left, stays.
        ClickItem(IDC_EXPORT_CHOSEN, 0);
        Click(Control<wxButton>(IDC_EXPORT_REMOVE));
        ASSERT_EQ(2u, chosen->GetCount());
        ClickItem(IDC_EXPORT_CHOSEN, 1);
        Click(Control<wxButton>(IDC_EXPORT_REMOVE));
        EXPECT_EQ(2u, chosen->GetCount());
        EXPECT_TRUE(ui.Has(IDS_EXPORT_KEEP_NAME));
        Shot("contact-export-fields");
        Type(IDC_EXPORT_SEPARATOR, "");
        Next(false);
        EXPECT_TRUE(ui.Has(IDS_EXPORT_NO_SEPARATOR));
        Type(IDC_EXPORT_SEPARATOR, ";");
        Next();
        ASSERT_EQ(IDD_EXPORT_FILE, PageId());
        // The folder does not exist, so the file cannot be created and the page must stay.
        Type(IDC_WIZ_PATH, File("no/such/folder/x.csv"));
        Next(false);
        EXPECT_TRUE(ui.Has(IDS_EXPORT_CANNOT_CREATE));
        Type(IDC_WIZ_PATH, target);
        Next();
        ASSERT_EQ(IDD_EXPORT_END, PageId());
        EXPECT_EQ("ancien contenu", ReadAll(target)) << "nothing is written before Finish";
        Next();
    });
    EXPECT_TRUE(written);
    const std::string villeLabel = ResourceLibrary().LoadString(CONTACT_FIELD_VILLE);
    const std::string prenomLabel = ResourceLibrary().LoadString(CONTACT_FIELD_PRENOM);
    // A header of field labels comes first, then one CR LF line per contact with the town before
    // the first name. Only the value containing the separator is quoted, and the accent is written
    // as the single byte C9.
    EXPECT_EQ(villeLabel + ";" + prenomLabel + "\r\n\"Paris; 5e\";Jean\r\nAix;\xC9mile\r\n", ReadAll(target));
}
