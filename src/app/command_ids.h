// The framework's own commands (ids from 57600 up) take wx's ids for the same commands; the
// program's other commands are moved into wx's range by WxCommand.
#pragma once

#include "resources/command_ids.h"

#include <wx/defs.h>

inline constexpr int CMD_FILE_NEW = wxID_NEW;             // 57600
inline constexpr int CMD_FILE_OPEN = wxID_OPEN;           // 57601
inline constexpr int CMD_APP_ABOUT = wxID_ABOUT;          // 57664
inline constexpr int CMD_HELP_INDEX = wxID_HELP_CONTENTS; // 57667
