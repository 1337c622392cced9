/*
 * Checks that a file's contents are replaced as a whole or not at all, on a real file system in a
 * temporary folder. WriteFileReplacing takes the full contents, while WriteFileReplacingWith has a
 * callback deliver them in pieces. Besides the contents, the tests look at what surrounds a
 * replacement: permissions, the umask, symbolic links and the error code. Counting the folder's
 * entries afterwards shows whether a temporary file was left behind.
 */
#include "platform/core/file_replace.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(0, ::stat(path.c_str(), &st));
    // Drops the file type bits, so the result compares directly with a mode such as 0640.
    return st.st_mode & 07777;
}

// Sets the process's umask for one test and puts it back.
class UmaskScope {
public:
    // umask sets the new mask and returns the old one in one call. The mask belongs to the whole
    // process, so it has to be put back for the tests that follow.
    explicit UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

int EntriesIn(const fs::path& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(WriteFileReplacing, ReplacesTheContentsAndKeepsThePermissions)
{
    TempFolder folder;
    const std::string path = folder.File("carte.tsl");
    TempFolder::Write(path, "old drawing");
    ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
    int err = -1;
    ASSERT_TRUE(WriteFileReplacing(path, "new drawing", &err));
    EXPECT_EQ("new drawing", TempFolder::Read(path));
    EXPECT_EQ(0640u, ModeOf(path));
    EXPECT_EQ(1, EntriesIn(folder.Path())); // no temporary left beside it
}

TEST(WriteFileReplacing, ANewFileTakesTheUmaskWhichIsLeftAsItWas)
{
    TempFolder folder;
    UmaskScope mask(027);
    const std::string path = folder.File("nouveau.tsl");
    ASSERT_TRUE(WriteFileReplacing(path, "drawing"));
    // A new file's usual 0666 without the bits of 027 leaves 0640.
    EXPECT_EQ(0640u, ModeOf(path));
    // The mask can be read only by setting it, so the value expected to be in force is set again
    // and the returned one compared.
    EXPECT_EQ(027u, ::umask(027));
}

TEST(WriteFileReplacing, ASymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    TempFolder folder;
    fs::create_directory(folder.Path() / "real");
    const std::string target = folder.File("real/carte.tsl");
    TempFolder::Write(target, "old drawing");
    ASSERT_EQ(0, ::chmod(target.c_str(), 0600));
    // A relative link to a link: both are followed, each against its own folder.
    fs::create_symlink("real/carte.tsl", folder.Path() / "first.tsl");
    // The chain runs from carte.tsl through first.tsl to real/carte.tsl.
    fs::create_symlink("first.tsl", folder.Path() / "carte.tsl");

    ASSERT_TRUE(WriteFileReplacing(folder.File("carte.tsl"), "new drawing"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "carte.tsl"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "first.tsl"));
    EXPECT_EQ("new drawing", TempFolder::Read(target));
    EXPECT_EQ(0600u, ModeOf(target));
    // Looks in the target's folder, where a temporary file left beside the real file would be
    // found.
    EXPECT_EQ(1, EntriesIn(folder.Path() / "real"));
}

TEST(WriteFileReplacing, AFailureLeavesTheOldFileAndSaysWhy)
{
    TempFolder folder;
    int err = 0;
    EXPECT_FALSE(WriteFileReplacing(folder.File("absent/carte.tsl"), "drawing", &err));
    EXPECT_EQ(ENOENT, err);

    // A link loop is refused rather than followed for ever.
    fs::create_symlink("b.tsl", folder.Path() / "a.tsl");
    fs::create_symlink("a.tsl", folder.Path() / "b.tsl");
    EXPECT_FALSE(WriteFileReplacing(folder.File("a.tsl"), "drawing", &err));
    EXPECT_EQ(ELOOP, err);
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "a.tsl"));
}

TEST(WriteFileReplacing, ContentsMadeInPiecesAreWrittenInOrderOrGivenUpWhole)
{
    TempFolder folder;
    const std::string path = folder.File("photo.tga");
    ASSERT_TRUE(WriteFileReplacing(path, "old picture"));
    // The callback's result decides: true puts the new contents in place. An empty piece counts as
    // written, and && stops at the first piece that fails.
    ASSERT_TRUE(WriteFileReplacingWith(path, [](const FilePieceWriter& write) {
        return write("new ") && write("") && write("picture");
    }));
    // Opens the path anew on each call, so it reads the file that currently bears the name.
    const auto contents = [&path] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ("new picture", contents());

    // Given up halfway: the old file stays whole and no temporary is left beside it.
    int err = -1;
    // One piece is written successfully before the callback returns false, so there is partial
    // output to discard.
    EXPECT_FALSE(WriteFileReplacingWith(path, [](const FilePieceWriter& write) { return write("half a ") && false; }, &err));
    // The callback giving up is not a system error, so the code is set from -1 to 0, which lets a
    // caller tell it from a failed write.
    EXPECT_EQ(0, err);
    EXPECT_EQ("new picture", contents());
    EXPECT_EQ(1, EntriesIn(folder.Path()));
}
