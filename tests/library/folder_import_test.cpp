/*
 * Tests importing a folder of pictures into an item database. A fake shell host answers the folder
 * picker and records status texts, while real small files on disk let the imaging kit decide which
 * are readable. The import passes each accepted file to AddFile of the test database, turns two
 * levels of subfolders into categories, and reports through the log, two global counters and a
 * final box.
 */
#include "item_database_fixture.h"

#include "library/shell_host.h"
#include "platform/kit/kit_bitmap.h"
#include "platform/kit/kit_file.h"
#include "platform/kit/kit_formats.h"

namespace {

// A small real picture, so that the kit's decoding is what tells good from broken.
std::string PngBytes()
{
    // Saved to memory as a 3 by 2 pixel PNG, which the tests write under several names.
    KITBITMAP bitmap;
    EXPECT_TRUE(bitmap.Allocate(3, 2, 24));
    std::vector<BYTE> out;
    EXPECT_EQ(KitSaveMemory(out, bitmap, KIT_FORMAT_PNG, 24, 0), KIT_SUCCESS);
    return std::string(out.begin(), out.end());
}

class FolderHost : public IShellHost {
public:
    // Installs itself as the shell host for its lifetime and restores the previous host when
    // destroyed.
    explicit FolderHost(std::string folder) : m_folder(std::move(folder)) { m_previous = SetShellHost(this); }
    ~FolderHost() override { SetShellHost(m_previous); }
    bool BrowseForFolder(std::string& path) override
    {
        // An empty folder plays the user cancelling the picker.
        if (m_folder.empty())
            return false;
        path = m_folder;
        return true;
    }
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    std::vector<std::string> status;

private:
    std::string m_folder;
    IShellHost* m_previous = nullptr;
};

class FolderImportTest : public ItemDatabaseTest {
protected:
    void SetUp() override
    {
        ItemDatabaseTest::SetUp();
        m_pictures = Scratch("pictures");
        const std::string png = PngBytes();
        Write("good.png", png);
        // Extension and signature are right, so the file is tried and fails just when it is
        // decoded.
        Write("broken.png", "\x89PNG\r\n\x1a\n but nothing of a picture after the signature");
        // A valid picture under a foreign extension: it is passed over by name and counts as
        // neither import nor error.
        Write("notes.txt", png);
        Write("Animaux/chat.PNG", png);
        Write("Animaux/Chats/siamois.png", png);
        // One level deeper than the two that become categories, so it must not be imported.
        Write("Animaux/Chats/Profond/deep.png", png);
    }

    void Write(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = m_pictures + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the line-end bytes of the PNG data unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string m_pictures;
};

TEST_F(FolderImportTest, TwoLevelsBecomeCategoriesAndEveryFileIsLoggedWithOneNumber)
{
    FolderHost host(m_pictures);
    TestItemDatabase db(m_file);
    db.ImportFolder("png");
    // The import closes the database when it ends, so the checks below open it again.
    EXPECT_FALSE(db.IsOpen());

    const std::string p = m_pictures + "/";
    // Files of a folder come before its subfolders. The log is UTF-8, whereas the box text below
    // is Windows-1252.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "0 : " + p + "broken.png",
                              "0 : Erreur dans ce fichier, fichier non import\xC3\xA9",
                              "0 : " + p + "broken.png",
                              "1 : " + p + "good.png",
                              "1 : OK", "",
                              "2 : " + p + "Animaux/chat.PNG",
                              "2 : OK", "",
                              "3 : " + p + "Animaux/Chats/siamois.png",
                              "3 : OK", "",
                          }));
    // The counter ends one past the last number given, 3, which is also the number of imports the
    // box shows.
    EXPECT_EQ(g_nImportedCount, 4);
    EXPECT_EQ(g_nImportErrorCount, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "3 \xE9l\xE9ments import\xE9s, 1 erreur(s)");
    EXPECT_EQ(ui.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    // One status text for each of the four files tried, the broken one included.
    EXPECT_EQ(host.status.size(), 4u);
    EXPECT_EQ(db.added, (std::vector<std::string>{"good.png", "chat.PNG", "siamois.png"}));

    ASSERT_TRUE(db.Open(nullptr, TRUE));
    std::string path;
    // Category 2 is Chats, and its path starts with its parent, Animaux, which has id 1.
    ASSERT_TRUE(db.GetCategoryPath(2, path, FALSE));
    EXPECT_EQ(path, "Animaux\\Chats\\");
    const struct { const char* name; LONG c1, c2; } expected[] = {{"good.png", 0, 0}, {"chat.PNG", 1, 0}, {"siamois.png", 1, 2}};
    for (const auto& e : expected) {
        ASSERT_TRUE(db.QueryByName(e.name)) << e.name;
        std::string name;
        // The -1 start values make sure that an expected 0 was really read from the row.
        LONG c1 = -1, c2 = -1;
        ASSERT_TRUE(db.FetchItem(name, c1, c2));
        EXPECT_EQ(c1, e.c1) << e.name;
        EXPECT_EQ(c2, e.c2) << e.name;
    }
    EXPECT_FALSE(db.QueryByName("deep.png"));
}

TEST_F(FolderImportTest, ACancelledPickerImportsNothingAndTheBaseStoresNoFile)
{
    {
        // The inner block destroys the cancelled host before the next one is installed, so the two
        // registrations unwind in order.
        FolderHost cancelled("");
        TestItemDatabase db(m_file);
        db.ImportFolder("png");
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(LogLines().empty());
    }
    FolderHost host(m_pictures);
    TestItemDatabase db(m_file);
    db.UpdateFolder("png"); // the base body of the update step stores nothing
    ASSERT_EQ(ui.boxes.size(), 1u);
    // Files that could be read count as errors too, since none of the four was stored.
    EXPECT_EQ(ui.boxes[0].text, "0 \xE9l\xE9ments import\xE9s, 4 erreur(s)");
}

} // namespace
