/*
 * Caches parsed INI files by path and writes edits back whole. Both public calls hold g_mutex and
 * go through LoadLocked, which reuses the cached text while the file's stamp matches. EditIniFile
 * changes a copy and caches it after the write, so a text handed out earlier stays as it was.
 */
#include "platform/profile/ini_file.h"

#include "platform/core/file_replace.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace {

struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    Stamp stamp;
    std::shared_ptr<const CIniText> text;
};

std::mutex g_mutex;
std::map<std::string, Entry> g_cache;

Stamp StampOf(const std::string& path)
{
    struct stat st {};
    Stamp s;
    // Anything but a regular file, such as a directory, counts as missing.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

std::shared_ptr<const CIniText> LoadLocked(const std::string& path, const char* eolForNewFile)
{
    // Taken before reading, so a change made during the read leaves an older stamp and the next
    // load reads again.
    const Stamp stamp = StampOf(path);
    const auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.stamp == stamp)
        return it->second.text;
    std::string contents;
    if (stamp.exists) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        contents = buffer.str();
    }
    auto text = std::make_shared<const CIniText>(CIniText::Parse(contents, eolForNewFile));
    // A missing file is not cached, so each caller's eolForNewFile applies to its own new text.
    if (stamp.exists)
        g_cache[path] = Entry{stamp, text};
    else
        g_cache.erase(path);
    return text;
}

} // namespace

std::shared_ptr<const CIniText> LoadIniFile(const std::string& path)
{
    std::lock_guard lock(g_mutex);
    return LoadLocked(path, "\r\n");
}

bool EditIniFile(const std::string& path, const std::function<bool(CIniText&)>& edit,
                 const char* eolForNewFile)
{
    // The mutex is not recursive: edit must not call LoadIniFile or EditIniFile.
    std::lock_guard lock(g_mutex);
    auto text = std::make_shared<CIniText>(*LoadLocked(path, eolForNewFile));
    if (!edit(*text))
        return true;
    if (!WriteFileReplacing(path, text->ToString(), nullptr, false)) {
        g_cache.erase(path);
        return false;
    }
    g_cache[path] = Entry{StampOf(path), std::move(text)};
    return true;
}
