/*
 * Sorts the arguments in one left-to-right pass: an argument is tried as a switch first, and what
 * no switch claims competes for the single file slot. A shell command overrides a file already
 * found and keeps later ones from being taken.
 */
#include "app/core/command_line.h"

#include <strings.h>

namespace {

bool IsSwitch(const std::string& a) { return a.size() > 1 && (a[0] == '-' || a[0] == '/'); }

// Needs a non-empty argument, which IsSwitch has ensured; "--nosplash", "-nosplash" and
// "/nosplash" all compare as "nosplash".
bool SwitchIs(const std::string& a, const char* name)
{
    std::string s = a.substr(a.compare(0, 2, "--") == 0 ? 2 : 1);
    return strcasecmp(s.c_str(), name) == 0;
}

} // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args)
{
    CCommandLineInfo info;
    bool endOfSwitches = false;
    for (const std::string& a : args) {
        // A path of this system starts with '/': it is a switch only when it names one.
        if (!endOfSwitches && a == "--") {
            endOfSwitches = true;
            continue;
        }
        if (!endOfSwitches && IsSwitch(a)) {
            if (SwitchIs(a, "nosplash") || SwitchIs(a, "Embedding") || SwitchIs(a, "Automation")) {
                info.showSplash = false;
                continue;
            }
            if (SwitchIs(a, "p") || SwitchIs(a, "pt") || SwitchIs(a, "dde") || SwitchIs(a, "Register") ||
                SwitchIs(a, "Regserver") || SwitchIs(a, "Unregister") || SwitchIs(a, "Unregserver")) {
                info.kind = CCommandLineInfo::ShellCommand;
                continue;
            }
            // Only a dash makes an unknown name a switch to drop; "/home/a" goes on to be taken as
            // a file.
            if (a[0] == '-')
                continue;
        }
        if (a.empty() || info.kind != CCommandLineInfo::FileNothing)
            continue;
        info.kind = CCommandLineInfo::FileOpen;
        info.file = a;
    }
    return info;
}
