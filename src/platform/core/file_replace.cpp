#include "platform/core/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Fail(int* osError, int err)
{
    if (osError)
        *osError = err;
    return false;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save must replace: a symbolic link stays a link, so the save goes to the file it
// names (followed through further links, relative ones against the link's own folder). A
// dangling link names the file that the save creates.
bool ResolveLinks(std::string& path, int* osError)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0)
            return Fail(osError, errno);
        if (static_cast<std::size_t>(n) >= sizeof target)
            return Fail(osError, ENAMETOOLONG);
        const std::string next(target, static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
    }
    return Fail(osError, ELOOP);
}

// A new, empty file beside the one being replaced, open for writing. It is created with
// 0666 so that the process's umask gives a new file its usual permissions without the mask
// ever being changed (other threads may be creating files meanwhile).
int CreateTemporaryBeside(const std::string& folder, const std::string& name, std::string& temp)
{
    static thread_local std::mt19937 rng(std::random_device{}());
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, 'x');
        for (char& c : suffix)
            c = kLetters[rng() % (sizeof kLetters - 1)];
        temp = folder + "/." + name + "." + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view contents)
{
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Some file systems cannot sync (EINVAL): the rename is then all the safety there is.
bool Synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

} // namespace

bool WriteFileReplacing(const std::string& path, std::string_view contents, int* osError, bool durable)
{
    return WriteFileReplacingWith(path, [contents](const FilePieceWriter& write) { return write(contents); }, osError, durable);
}

bool WriteFileReplacingWith(const std::string& requestedPath, const std::function<bool(const FilePieceWriter&)>& produce,
                            int* osError, bool durable)
{
    std::string path = requestedPath;
    if (!ResolveLinks(path, osError))
        return false;
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);

    std::string temp;
    const int fd = CreateTemporaryBeside(folder, name, temp);
    if (fd < 0)
        return Fail(osError, errno);
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(osError, err);
    };

    // The file being replaced keeps its permissions.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0)
        return abandon(errno);
    int writeError = 0;
    const FilePieceWriter write = [fd, &writeError](std::string_view piece) {
        if (WriteAll(fd, piece))
            return true;
        writeError = errno;
        return false;
    };
    if (!produce(write))
        return abandon(writeError);
    if (durable && !Synced(fd))
        return abandon(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(osError, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(osError, err);
    }
    // The new name lives in the folder's entries: until they reach the disk, a crash can still
    // bring the old file back, or lose both.
    if (durable) {
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            return Fail(osError, errno);
        const bool synced = Synced(dir);
        const int err = errno;
        ::close(dir);
        if (!synced)
            return Fail(osError, err);
    }
    return true;
}
