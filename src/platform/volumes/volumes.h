// The mounted removable volumes (CD-ROMs, USB sticks, card readers) with their labels, and a
// notice when the set of mounted volumes changes. Read from the kernel's mount table; a test
// installs its own source.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct MountedVolume {
    std::string root;   // the mount point, ending in '/'
    std::string label;  // the volume's label, UTF-8; empty when it has none
    bool optical = false; // a CD or DVD (iso9660 or udf)
};

class IVolumeSource {
public:
    virtual ~IVolumeSource() = default;
    // Removable volumes in mount order; false when the mount table cannot be read.
    virtual bool List(std::vector<MountedVolume>& volumes) = 0;
    // True once after the mount table changed since the last call (never blocks).
    virtual bool Changed() = 0;
};

// The installed source: the system's mount table unless another is installed.
IVolumeSource& Volumes();
// Installs source (not owned; null restores the system's); returns the previous one.
IVolumeSource* SetVolumes(IVolumeSource* source);

// Parses the lines of /proc/self/mountinfo into the removable volumes they hold. labelOf maps
// a device path to its label (empty when unknown). Exposed for tests.
std::vector<MountedVolume> ParseMountInfo(const std::string& text, std::string (*labelOf)(const std::string& device));
