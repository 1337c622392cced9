/*
 * Turns folder kinds into slash-ended path strings and looks after the run's one private temporary
 * folder. Shipped folders are found through ContentBase, which probes the disk on each call. The
 * temporary folder's path lives in one file-level string: empty means not made yet,
 * GetProgramTempFolder fills it, and RemoveProgramTempFolder deletes the folder and empties the
 * string.
 */
#include "platform/paths/data_paths.h"

#include "platform/settings/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFolderName = "data6218";

// An empty input becomes "/", the root, so a caller meaning "no folder" must test for empty first,
// as the address-book case does.
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link to the running executable cannot be read, the current directory stands in for
    // it.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// The shipped folders sit together: beside the program while it runs from its build or
// unpacked folder, else in the installed share folder.
fs::path ContentBase()
{
    const fs::path program = ProgramFolder();
    std::error_code ec;
    if (fs::is_directory(program / kDataFolderName, ec))
        return program;
    // For a program in /usr/bin this gives /usr/share/tessaline.
    const fs::path share = program.parent_path() / "share" / "tessaline";
    if (fs::is_directory(share / kDataFolderName, ec))
        return share;
    // Neither place has the data folder, so the path returned is well formed but what is built on
    // it may not exist.
    return program;
}

} // namespace

void GetDataPath(std::string& folder, int kind, int /*folderCode*/)
{
    switch (kind) {
    case kSkinsFolder: folder = WithSlash((ContentBase() / "skins").string()); return;
    case kProgramFolder: folder = WithSlash(ProgramFolder().string()); return;
    case kBonusFolder: folder = WithSlash((ContentBase() / "bonus").string()); return;
    case kPlusFolder: folder = WithSlash((ContentBase() / "plus").string()); return;
    case kAddressBookFolder: {
        // The shared address-book folder is set per machine; without it there is no folder.
        std::string shared = Settings().GetMachineString("Software\\Corvandel\\Shared\\Address Book", "Path", "");
        // Cut before the slash is added, so the result is at most 260 bytes.
        if (shared.size() > 259)
            shared.resize(259);
        folder = shared.empty() ? std::string() : WithSlash(shared);
        return;
    }
    case kPhotoEditorFolder: folder = WithSlash((ProgramFolder() / "Vireolux").string()); return;
    default: break;
    }
    // Only the data folder and unknown kinds get here; the variable does not move the skins, bonus
    // or plus folders.
    if (const char* dir = std::getenv("TESS_DATA_DIR"); dir && *dir) {
        folder = WithSlash(dir);
        return;
    }
    folder = WithSlash((ContentBase() / kDataFolderName).string());
}

namespace {

std::string g_programTempFolder;

} // namespace

std::string GetProgramTempFolder()
{
    if (g_programTempFolder.empty()) {
        std::error_code ec;
        // The process id in the name lets a later run tell the folder of a dead run.
        std::string pattern =
            (fs::temp_directory_path(ec) / ("tessaline-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        // mkdtemp fills in the X's inside pattern itself. On failure the shared temporary
        // directory is returned but not stored, so the next call tries again and
        // RemoveProgramTempFolder cannot delete that shared directory.
        if (::mkdtemp(pattern.data()))
            g_programTempFolder = WithSlash(pattern);
        else
            return WithSlash(fs::temp_directory_path(ec).string());
    }
    return g_programTempFolder;
}

bool HasProgramTempFolder() { return !g_programTempFolder.empty(); }

void RemoveProgramTempFolder()
{
    if (g_programTempFolder.empty())
        return;
    std::error_code ec;
    fs::remove_all(g_programTempFolder, ec);
    // Emptied even when the removal failed; a later GetProgramTempFolder then makes a new folder.
    g_programTempFolder.clear();
}

std::string GetContentFolder() { return WithSlash(ContentBase().string()); }

std::string GetDataPath(int kind)
{
    std::string folder;
    GetDataPath(folder, kind);
    return folder;
}

std::string GetUserDataPath()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    const fs::path folder = base / "tessaline";
    std::error_code ec;
    // A failure is not reported here; it shows when a caller opens a file, as in AppendFileLog.
    fs::create_directories(folder, ec);
    return WithSlash(folder.string());
}
