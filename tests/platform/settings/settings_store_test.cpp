/*
 * Tests the settings store, which keeps the user's values in one INI file and reads machine-wide
 * values from another. The fixture steers both paths through environment variables and then resets
 * the shared store, so that Settings() works inside the test's own folder. Values are written and
 * read back through the store, while some tests also look at the file's text or the folder's mode
 * directly.
 */
#include "platform/settings/settings_store.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

// Points the standard places at a private folder for the test's lifetime.
class SettingsTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string machineFile = dir.File("machine.ini");

    void SetUp() override
    {
        ::setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        ::setenv("TESSALINE_MACHINE_SETTINGS", machineFile.c_str(), 1);
        // Comes after the variables are set, so that the next Settings() takes its paths from them
        // and not from an earlier test.
        SetSettings(nullptr);
    }
    void TearDown() override
    {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("TESSALINE_MACHINE_SETTINGS");
        // Drops the store while the temporary folder still exists; the next test has another
        // folder and must not inherit these paths.
        SetSettings(nullptr);
    }
};

} // namespace

TEST_F(SettingsTest, StandardPlacesComeFromTheEnvironment)
{
    EXPECT_EQ(dir.File("config") + "/tessaline/settings.ini", Settings().UserFile());
    EXPECT_EQ(machineFile, Settings().MachineFile());

    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);   // not a valid value: ignored
    // HOME may be unset, and a std::string cannot be built from null. The check below is then
    // skipped.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(home + "/.config/tessaline/settings.ini", CSettingsStore::DefaultUserFile());
    }

    ::unsetenv("TESSALINE_MACHINE_SETTINGS");
    ::setenv("XDG_CONFIG_DIRS", (dir.File("none") + ":" + dir.Path().string()).c_str(), 1);
    // The first folder in the list does not exist, so the search has to move on to the second. An
    // empty machine.ini is enough to be chosen.
    std::filesystem::create_directories(dir.Path() / "tessaline");
    TempFolder::Write(dir.File("tessaline/machine.ini"), "");
    EXPECT_EQ(dir.File("tessaline/machine.ini"), CSettingsStore::DefaultMachineFile());
    ::unsetenv("XDG_CONFIG_DIRS");
}

TEST_F(SettingsTest, ValuesReadBackAsWritten)
{
    CSettingsStore& s = Settings();
    EXPECT_EQ(157, s.GetProfileInt("Options", "GridSize", 157));
    EXPECT_EQ("default", s.GetProfileString("Options", "Skin", "default"));

    EXPECT_TRUE(s.WriteProfileInt("Options", "GridSize", 200));
    EXPECT_TRUE(s.WriteProfileInt("Options", "PrinterCorrectionCx", -15));
    EXPECT_EQ(200, s.GetProfileInt("options", "gridsize", 157));
    EXPECT_EQ(-15, s.GetProfileInt("Options", "PrinterCorrectionCx", 0));

    // Plain INI lines would lose several of these: outer blanks are trimmed, paired quotes are
    // removed and a line break ends the value. The store must give them back unchanged.
    const std::string strings[] = {
        "", "Bleu", "C:\\Mes documents\\carte.tsl", "  blanks  ", "\"quoted\"", "'single'",
        "two\r\nlines", "back\\slash \"mid\" ", "caf\xE9",
    };
    int i = 0;
    for (const std::string& v : strings) {
        const std::string key = "Text" + std::to_string(i++);
        EXPECT_TRUE(s.WriteProfileString("Options", key, v));
        // The default "?" tells a lost key from the empty string stored as Text0.
        EXPECT_EQ(v, s.GetProfileString("Options", key, "?")) << key;
    }

    const std::vector<BYTE> bytes = {0x12, 0xAB, 0x00, 0xFF};
    EXPECT_TRUE(s.WriteProfileBinary("Options", "Placement", bytes.data(), 4));
    std::vector<BYTE> back;
    EXPECT_TRUE(s.GetProfileBinary("Options", "Placement", back));
    EXPECT_EQ(bytes, back);
    // Text1 holds "Bleu", which is not in the binary form. The failed read also empties the
    // vector, which still held the four bytes.
    EXPECT_FALSE(s.GetProfileBinary("Options", "Text1", back));   // not binary
    EXPECT_TRUE(back.empty());

    // The file is readable text in the framework's INI forms.
    const std::string text = TempFolder::Read(s.UserFile());
    EXPECT_NE(std::string::npos, text.find("[Options]\nGridSize=200\n"));
    // Each byte becomes two letters, A to P for 0 to 15, low half first: 0x12 gives "CB", 0xAB
    // gives "LK", 0x00 "AA" and 0xFF "PP".
    EXPECT_NE(std::string::npos, text.find("Placement=CBLKAAPP\n"));
}

TEST_F(SettingsTest, TheUserFolderIsPrivateAndOtherSectionsStay)
{
    CSettingsStore& s = Settings();
    EXPECT_TRUE(s.WriteProfileString("MRU", "File1", "/home/a.tsl"));
    EXPECT_TRUE(s.WriteProfileInt("FlashVariables", "FillType", 2));
    struct stat st {};
    ASSERT_EQ(0, ::stat((dir.File("config") + "/tessaline").c_str(), &st));
    // The mask leaves out the file type bits; 0700 gives access to the owner alone.
    EXPECT_EQ(0700u, st.st_mode & 0777);

    // A null key removes the whole section, while the null value further down removes a single
    // key.
    EXPECT_TRUE(s.WriteProfileString("MRU", nullptr, nullptr));
    EXPECT_EQ("", s.GetProfileString("MRU", "File1"));
    EXPECT_EQ(2, s.GetProfileInt("FlashVariables", "FillType", 0));
    EXPECT_TRUE(s.WriteProfileString("FlashVariables", "FillType", nullptr));
    EXPECT_EQ(0, s.GetProfileInt("FlashVariables", "FillType", 0));
}

TEST_F(SettingsTest, MachineValuesAreReadFromTheSystemFileOnly)
{
    const char* section = "Software\\Corvandel\\Shared\\Address Book";
    EXPECT_EQ("", Settings().GetMachineString(section, "Path"));
    TempFolder::Write(machineFile, std::string("[") + section + "]\npath=/srv/contacts\n");
    EXPECT_EQ("/srv/contacts", Settings().GetMachineString(section, "Path"));
    // A user read does not fall back to the machine file, even for the same section and key.
    EXPECT_EQ("", Settings().GetProfileString(section, "Path"));

    Settings().WriteProfileString(section, "Path", "/home/me");
    EXPECT_EQ("/srv/contacts", Settings().GetMachineString(section, "Path"));
    // The write above must leave this file byte for byte as it was, lower-case "path" included.
    EXPECT_EQ(std::string("[") + section + "]\npath=/srv/contacts\n", TempFolder::Read(machineFile));
}
