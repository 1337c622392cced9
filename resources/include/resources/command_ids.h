// Command ids in the windows. wx takes menu, tool and window ids only below 0x7FFF, while the
// program's own commands run from 0x8000 (and the framework's from 0xE000): the windows carry
// the program's commands moved down by a fixed offset. Menus and tool bars of the resource
// library keep the program's ids; loading them applies the same move.
#pragma once

inline constexpr int kFirstProgramCommand = 0x8000;
inline constexpr int kLastProgramCommand = 0xDFFF;
inline constexpr int kCommandOffset = 20000;

// The window id of a command id (ids outside the program's range are unchanged).
constexpr int WxCommand(int id)
{
    return id >= kFirstProgramCommand && id <= kLastProgramCommand ? id - kCommandOffset : id;
}
// The command id of a window id.
constexpr int ProgramCommand(int wxId)
{
    return wxId >= kFirstProgramCommand - kCommandOffset && wxId <= kLastProgramCommand - kCommandOffset
               ? wxId + kCommandOffset
               : wxId;
}
