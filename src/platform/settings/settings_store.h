// The stand-in for the registry: the user's settings (sections of named integers, strings and
// binary values) in an INI file of the user's config folder, and a read-only machine-wide file
// for the values the program reads per machine. Values read back exactly as written.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/profile/profile.h"

#include <memory>
#include <string>
#include <vector>

class CSettingsStore {
public:
    // userFile is created, with its folder, on the first write; machineFile may be missing.
    CSettingsStore(std::string userFile, std::string machineFile);

    // $XDG_CONFIG_HOME (default ~/.config) + "/tessaline/settings.ini".
    static std::string DefaultUserFile();
    // $TESSALINE_MACHINE_SETTINGS when set, else the first "tessaline/machine.ini" found in
    // the folders of $XDG_CONFIG_DIRS (default /etc/xdg), else the one in the first folder.
    static std::string DefaultMachineFile();

    const std::string& UserFile() const { return m_userFile; }
    const std::string& MachineFile() const { return m_machineFile; }

    // Per user, in the framework's application-profile style.
    int GetProfileInt(ProfileArg section, ProfileArg entry, int defaultValue) const;
    std::string GetProfileString(ProfileArg section, ProfileArg entry, ProfileArg defaultValue = "") const;
    // False (data emptied) when the entry is missing or not a binary value.
    bool GetProfileBinary(ProfileArg section, ProfileArg entry, std::vector<BYTE>& data) const;
    BOOL WriteProfileInt(ProfileArg section, ProfileArg entry, int value);
    // A null value removes the entry; a null entry removes the whole section.
    BOOL WriteProfileString(ProfileArg section, ProfileArg entry, ProfileArg value);
    BOOL WriteProfileBinary(ProfileArg section, ProfileArg entry, const BYTE* data, UINT bytes);

    // Machine-wide, read only.
    int GetMachineInt(ProfileArg section, ProfileArg entry, int defaultValue) const;
    std::string GetMachineString(ProfileArg section, ProfileArg entry, ProfileArg defaultValue = "") const;

private:
    BOOL WriteRaw(const char* section, const char* entry, const std::string* raw);

    std::string m_userFile;
    std::string m_machineFile;
};

// The program's store; one at the standard places until another is set.
CSettingsStore& Settings();
// Installs store (null: a new one at the standard places, read from the environment again)
// and returns the previous one.
std::unique_ptr<CSettingsStore> SetSettings(std::unique_ptr<CSettingsStore> store);
