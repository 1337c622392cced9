/*
 * Checks path comparison, the lookup of data folders from the environment and the settings, the
 * numbered log, and the life of the program's temporary folder. The tests on ordinary files start
 * from an emptied scratch folder. Environment variables, the settings store, the import counter
 * and the temporary folder belong to the whole process, so what one test leaves in them can reach
 * the next.
 */
#include "platform/paths/data_paths.h"
#include "platform/paths/temp_files.h"
#include "platform/paths/file_log.h"
#include "platform/paths/same_path.h"
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each call deletes the named folder and makes it again, so files of an earlier run cannot
// influence a test. Two tests using the same name would wipe each other's files.
std::filesystem::path Scratch(const char* name)
{
    const char* out = std::getenv("TESS_TEST_OUTPUT");
    auto dir = std::filesystem::path(out ? out : "/tmp/tess-test-output") / "paths" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(SamePath, PathsAreComparedInCanonicalFormWithTheirCase)
{
    const auto dir = Scratch("same");
    std::ofstream(dir / "Carte.tsl") << "x";
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_symlink(dir / "Carte.tsl", dir / "lien.tsl");
    const auto file = [&](const char* name) { return (dir / name).string(); };
    EXPECT_TRUE(IsSamePath(file("Carte.tsl"), file("sub/../Carte.tsl")));
    EXPECT_TRUE(IsSamePath(file("Carte.tsl"), file("./Carte.tsl")));
    EXPECT_TRUE(IsSamePath(file("Carte.tsl"), file("lien.tsl")));
    EXPECT_FALSE(IsSamePath(file("Carte.tsl"), file("carte.tsl")));
    // Neither file exists, yet the sub/.. part is still resolved before comparing.
    EXPECT_TRUE(IsSamePath(file("absent.tsl"), file("sub/../absent.tsl")));
    EXPECT_FALSE(IsSamePath(file("Carte.tsl"), ""));
}

TEST(DataPaths, DataFolderComesFromTheEnvironmentAndUnknownKindsGiveIt)
{
    const auto dir = Scratch("data");
    setenv("TESS_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(GetDataPath(kDataFolder), dir.string() + "/");
    std::string folder;
    GetDataPath(folder, 99, 25665);
    EXPECT_EQ(folder, dir.string() + "/");
    unsetenv("TESS_DATA_DIR");
    // Without the variable the data folder lies under the program folder. Cutting off as many
    // characters as the program path has leaves the part added to it.
    EXPECT_EQ(GetDataPath(kDataFolder).substr(GetDataPath(kProgramFolder).size()), "data6218/");
}

TEST(DataPaths, AddressBookFolderIsTheMachineSetting)
{
    const auto dir = Scratch("machine");
    // The settings store is shared by the process, so the previous one is kept and put back at the
    // end. machine.ini does not exist yet, which gives the empty path; it is written after the
    // store was built and must still be seen by the next lookup.
    auto previous = SetSettings(std::make_unique<CSettingsStore>((dir / "user.ini").string(), (dir / "machine.ini").string()));
    EXPECT_EQ(GetDataPath(kAddressBookFolder), "");
    std::ofstream(dir / "machine.ini") << "[Software\\Corvandel\\Shared\\Address Book]\nPath=/srv/contacts\n";
    EXPECT_EQ(GetDataPath(kAddressBookFolder), "/srv/contacts/");
    SetSettings(std::move(previous));
}

TEST(FileLog, AppendsNumberedLinesInTheUserFolder)
{
    const auto dir = Scratch("log");
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    EXPECT_EQ(GetUserDataPath(), (dir / "tessaline").string() + "/");
    // The number before each line is this counter's value at the time of the call. The name goes
    // in with the single byte E9 for é and is logged as UTF-8, C3 A9.
    g_nImportedCount = 3;
    AppendFileLog("/pics/\xE9t\xE9.jpg");
    g_nImportedCount = 4;
    AppendFileLog("OK");
    std::ifstream in(FileLogPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "3 : /pics/\xC3\xA9t\xC3\xA9.jpg\r\n4 : OK\r\n");
    g_nImportedCount = 0;
}

} // namespace

TEST(DataPaths, ProgramTempFolderIsPrivateAndGoesAtExit)
{
    // The folder is made by the first request for it, so this holds only if no earlier test in the
    // process left one behind.
    EXPECT_FALSE(HasProgramTempFolder());
    const std::string folder = GetProgramTempFolder();
    EXPECT_TRUE(HasProgramTempFolder());
    EXPECT_EQ(GetProgramTempFolder(), folder);
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    // With a file inside, the folder can only go if its contents are removed too.
    std::ofstream(folder + "~zenik1.tmp") << "x";
    RemoveProgramTempFolder();
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(HasProgramTempFolder());
}

TEST(TempFiles, AreMadeUniqueAndPrivateInsideTheProgramsFolder)
{
    const std::string a = MakeProgramTempFile("~zenik", ".tmp");
    const std::string b = MakeProgramTempFile("~zenik", ".tmp");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // Finding the folder at position 0 means the file's path starts with it.
    EXPECT_EQ(a.rfind(GetProgramTempFolder(), 0), 0u);
    EXPECT_EQ(std::filesystem::status(a).permissions() & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    RemoveProgramTempFolder();
}

TEST(TempFiles, FoldersOfEndedRunsGoAndThoseOfRunningCopiesStay)
{
    namespace fs = std::filesystem;
    // A child that has ended leaves a process id nobody uses any more.
    const pid_t child = ::fork();
    // The child leaves by _exit so that it does not run the exit handlers and buffered output it
    // inherited from the test program.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child still holds its process id and could pass for a
    // running one.
    int status = 0;
    ::waitpid(child, &status, 0);
    const fs::path base = fs::temp_directory_path();
    const fs::path dead = base / ("tessaline-" + std::to_string(child) + "-abc123");
    // The parent process is expected to outlive the test, so its id stands for a running copy.
    const fs::path alive = base / ("tessaline-" + std::to_string(::getppid()) + "-abc123");
    const fs::path other = base / "tessaline-notapid";
    for (const fs::path& p : {dead, alive, other}) {
        fs::create_directories(p);
        std::ofstream(p / "~zenik1.tmp") << "x";
    }
    // The system's temporary folder is shared, so folders of other ended runs may be removed as
    // well; hence at least one.
    EXPECT_GE(RemoveStaleProgramTempFolders(), 1);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(other));
    fs::remove_all(alive);
    fs::remove_all(other);
}
