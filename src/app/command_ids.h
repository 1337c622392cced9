// Command ids in the windows. wx takes menu and tool ids only below 0x7FFF, while the program's
// commands run from 0x8000 (its own) and 0xE000 (the framework's): its own commands are moved
// down by a fixed offset, and the framework's take wx's ids for the same commands. Menus and
// tool bars of the resource library keep the program's ids; loading them applies the same move.
#pragma once

#include <wx/defs.h>

inline constexpr int kFirstProgramCommand = 0x8000;
inline constexpr int kLastProgramCommand = 0xDFFF;
inline constexpr int kCommandOffset = 20000;

constexpr int WxCommand(int id)
{
    return id >= kFirstProgramCommand && id <= kLastProgramCommand ? id - kCommandOffset : id;
}
constexpr int ProgramCommand(int wxId)
{
    return wxId >= kFirstProgramCommand - kCommandOffset && wxId <= kLastProgramCommand - kCommandOffset
               ? wxId + kCommandOffset
               : wxId;
}

inline constexpr int CMD_FILE_NEW = wxID_NEW;             // 57600
inline constexpr int CMD_FILE_OPEN = wxID_OPEN;           // 57601
inline constexpr int CMD_APP_ABOUT = wxID_ABOUT;          // 57664
inline constexpr int CMD_HELP_INDEX = wxID_HELP_CONTENTS; // 57667
