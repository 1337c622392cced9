/*
 * Finds the removable volumes in the kernel's mount table and tells when that table has changed.
 * SystemVolumes reads the table whole and hands it to ParseMountInfo, which picks out optical
 * discs, device mounts under a media folder and devices flagged removable in sysfs, then asks a
 * callback for each label. Callers reach the source through Volumes. SetVolumes swaps the pointer
 * behind it, which owns nothing, so an installed source must outlive its use.
 */
#include "platform/volumes/volumes.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The mount table escapes blanks and a few others as a backslash and three octal digits;
// /dev/disk/by-label as a backslash, "x" and two hex digits.
std::string Unescape(const std::string& text, const char* lead, size_t digits, int base)
{
    const std::string leadText(lead);
    const char* valid = base == 8 ? "01234567" : "0123456789abcdefABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, leadText.size(), leadText) == 0 && i + leadText.size() + digits <= text.size()) {
            const std::string code = text.substr(i + leadText.size(), digits);
            if (code.find_first_not_of(valid) == std::string::npos) {
                out += static_cast<char>(std::stoi(code, nullptr, base));
                // Stops on the last digit, since the loop adds one more: for "\040" at index 0, i
                // becomes 3 and reading goes on at 4.
                i += leadText.size() + digits - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
std::string UnescapeOctal(const std::string& text) { return Unescape(text, "\\", 3, 8); }
std::string UnescapeHex(const std::string& text) { return Unescape(text, "\\x", 2, 16); }

std::string SystemLabelOf(const std::string& device)
{
    std::error_code ec;
    const fs::path target = fs::canonical(device, ec);
    if (ec)
        return {};
    for (fs::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, because the loop ends once ec is set: a dangling link is passed
        // over instead of ending the search.
        std::error_code linkError;
        if (fs::canonical(it->path(), linkError) == target && !linkError)
            return UnescapeHex(it->path().filename().string());
    }
    return {};
}

// A block device the kernel calls removable (sr0, a USB stick's sdb1...).
bool IsRemovableDevice(const std::string& device)
{
    std::error_code ec;
    std::string name = fs::canonical(device, ec).filename().string();
    if (ec || name.empty())
        return false;
    // A partition's flag is its disk's.
    for (int tries = 0; tries < 2; ++tries) {
        // The first round asks the device itself, the second its parent in sysfs: sdb1 has no flag
        // file of its own, and its link resolves to a folder inside that of sdb.
        std::ifstream flag("/sys/class/block/" + name + "/removable");
        int value = 0;
        if (flag >> value)
            return value == 1;
        const fs::path parent = fs::canonical("/sys/class/block/" + name, ec).parent_path();
        if (ec)
            return false;
        name = parent.filename().string();
    }
    return false;
}

bool UnderMediaFolder(const std::string& mountPoint)
{
    return mountPoint.rfind("/media/", 0) == 0 || mountPoint.rfind("/run/media/", 0) == 0;
}

class SystemVolumes final : public IVolumeSource {
public:
    bool List(std::vector<MountedVolume>& volumes) override
    {
        std::ifstream in("/proc/self/mountinfo");
        if (!in)
            return false;
        std::ostringstream all;
        all << in.rdbuf();
        volumes = ParseMountInfo(all.str(), &SystemLabelOf);
        return true;
    }

    bool Changed() override
    {
        // The kernel flags the mount table readable with an exceptional condition after a change.
        if (m_fd < 0) {
            // The first call only opens the table and reports nothing, so changes count from here.
            // When the open fails, the next call tries again.
            m_fd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
            return false;
        }
        pollfd p{m_fd, POLLPRI, 0};
        if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR))) {
            ::close(m_fd);
            // The new descriptor starts from the present table, so one change is reported once.
            m_fd = ::open("/proc/self/mounts", O_RDONLY | O_CLOEXEC);
            return true;
        }
        return false;
    }

    ~SystemVolumes() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd = -1;
};

SystemVolumes g_system;
IVolumeSource* g_source = &g_system;

} // namespace

std::vector<MountedVolume> ParseMountInfo(const std::string& text, std::string (*labelOf)(const std::string&))
{
    std::vector<MountedVolume> volumes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        std::istringstream fields(line);
        std::string id, parent, numbers, root, mountPoint, options, word;
        if (!(fields >> id >> parent >> numbers >> root >> mountPoint >> options))
            continue;
        // The optional fields vary in number, so words are skipped up to the lone dash. A line
        // that ends first leaves another word here and is dropped below.
        while (fields >> word && word != "-") {
        }
        std::string type, source;
        if (word != "-" || !(fields >> type >> source))
            continue;
        // Unescaped only now: a blank restored before the split would cut the path in two.
        mountPoint = UnescapeOctal(mountPoint);
        source = UnescapeOctal(source);
        const bool optical = type == "iso9660" || type == "udf";
        // In this order, sysfs is read just for device mounts outside the media folders. An
        // optical file system counts whatever its source is.
        const bool removable = optical || (source.rfind("/dev/", 0) == 0 && (UnderMediaFolder(mountPoint) || IsRemovableDevice(source)));
        if (!removable)
            continue;
        MountedVolume v;
        v.root = mountPoint.back() == '/' ? mountPoint : mountPoint + "/";
        v.optical = optical;
        v.label = labelOf ? labelOf(source) : std::string();
        // Desktop mounts are named after the label when there is one.
        if (v.label.empty() && UnderMediaFolder(mountPoint))
            v.label = fs::path(mountPoint).filename().string();
        volumes.push_back(v);
    }
    return volumes;
}

IVolumeSource& Volumes() { return *g_source; }

IVolumeSource* SetVolumes(IVolumeSource* source)
{
    // Null stands for the system's source in both directions, so handing the returned pointer back
    // restores what was there before.
    IVolumeSource* previous = g_source == &g_system ? nullptr : g_source;
    g_source = source ? source : &g_system;
    return previous;
}
