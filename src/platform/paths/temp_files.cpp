/*
 * Makes temporary files inside the run's private folder and sweeps away folders left by ended
 * runs. The sweep depends on the name pattern that GetProgramTempFolder uses, so the two must
 * change together.
 */
#include "platform/paths/temp_files.h"

#include "platform/paths/data_paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string MakeProgramTempFile(const std::string& prefix, const std::string& suffix)
{
    std::string path = GetProgramTempFolder() + prefix + "XXXXXX" + suffix;
    // mkstemps needs the suffix length to find the X's, which it replaces inside path.
    const int fd = ::mkstemps(path.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    ::close(fd);
    return path;
}

namespace {

// The process id of a folder named "tessaline-<pid>-XXXXXX"; 0 for any other name.
long PidOfFolderName(const std::string& name)
{
    static const std::string head = "tessaline-";
    if (name.compare(0, head.size(), head) != 0)
        return 0;
    const std::size_t dash = name.find('-', head.size());
    if (dash == std::string::npos || dash == head.size())
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + head.size(), &end, 10);
    // The number must end exactly at the dash: "tessaline-12-ab" gives 12, "tessaline-1x-ab" gives
    // 0.
    return end == name.c_str() + dash && pid > 0 ? pid : 0;
}

} // namespace

int RemoveStaleProgramTempFolders()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return 0;
    int removed = 0;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = PidOfFolderName(it->path().filename().string());
        if (pid == 0 || pid == ::getpid())
            continue;
        // lstat does not follow links, so a symbolic link with a matching name fails the directory
        // test.
        struct stat st {};
        // Only our own folders, and only when their run has ended.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        // Signal 0 sends nothing and only tests for the process. Errors other than ESRCH, such as
        // EPERM, count as still running, so the folder stays.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        std::error_code removeError;
        if (fs::remove_all(it->path(), removeError) > 0 && !removeError)
            ++removed;
    }
    return removed;
}
