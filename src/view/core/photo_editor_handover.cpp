/*
 * Prepares what is needed to open a picture in an external editor, without starting anything.
 * DesktopDataDirs, FindDesktopEntry and DesktopEntryExec lead from a desktop entry's id to its
 * Exec command. PhotoEditorArguments chooses between the settings' editor and that command, which
 * DesktopExecArguments splits into arguments before it fills in the field codes. Failures come
 * back as false or as an empty result.
 */
#include "view/core/photo_editor_handover.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

std::string PhotoEditorHandOverText(const std::string& picturePath, long long handle)
{
    // Source and destination are the same path, so the edited picture is expected in the file that
    // was handed over. Each line but the last ends with a space before its CR LF.
    return "Version 1 \r\nSender Tessaline \r\nSource " + picturePath + " \r\nDestination " + picturePath
           + " \r\nHandle " + std::to_string(handle);
}

namespace {

// Splits a command into arguments as the desktop-entry rules quote them: double quotes around
// an argument, and inside them a backslash before ", `, $ and \.
bool SplitExec(const std::string& exec, std::vector<std::string>& args)
{
    args.clear();
    std::string current;
    // inArgument is kept apart from current being empty, so that a quoted empty string still
    // counts as an argument, while a run of blanks adds none.
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            // A quote opens within the argument at hand rather than starting a new one: a"b c"d
            // gives the single argument ab cd.
            quoted = inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // A quote still open at the end makes the whole command invalid.
    if (quoted)
        return false;
    if (inArgument)
        args.push_back(current);
    return !args.empty();
}

} // namespace

bool DesktopExecArguments(const std::string& exec, const std::string& file, std::vector<std::string>& argv)
{
    // Splitting comes before the codes are filled in, so a file path with spaces or quotes in it
    // stays one argument. With /tmp/a b.png, the command edit --new %F gives edit, --new and
    // /tmp/a b.png.
    std::vector<std::string> args;
    if (!SplitExec(exec, args))
        return false;
    argv.clear();
    bool fileGiven = false;
    for (const std::string& arg : args) {
        if (arg == "%f" || arg == "%F" || arg == "%u" || arg == "%U") {
            argv.push_back(file);
            fileGiven = true;
            continue;
        }
        std::string out;
        bool dropped = false;
        for (std::size_t i = 0; i < arg.size(); ++i) {
            // A percent sign at the very end has no code after it and is copied as it is.
            if (arg[i] != '%' || i + 1 >= arg.size()) {
                out += arg[i];
                continue;
            }
            const char code = arg[++i];
            if (code == '%') {
                out += '%';
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                // A code inside a longer argument is replaced in place: --open=%f becomes
                // --open=/tmp/a.png.
                out += file;
                fileGiven = true;
            } else {
                dropped = true;
            }
        }
        // An argument made only of a code that gives nothing (%i, %c, %k) leaves no empty one.
        if (!out.empty() || !dropped)
            argv.push_back(out);
    }
    // Reached when the command held nothing but codes that give nothing, such as %i alone: there
    // is no program to start.
    if (argv.empty())
        return false;
    if (!fileGiven)
        argv.push_back(file);
    return true;
}

std::string DesktopEntryExec(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only; a carriage return left from a CR LF ending would
        // spoil the comparison with the group header and end up in the command.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Other groups of the file may have an Exec key of their own, so each header switches
            // the search on or off.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (inEntry && line.rfind("Exec=", 0) == 0)
            return line.substr(5);
    }
    return {};
}

std::string FindDesktopEntry(const std::string& id, const std::vector<std::string>& dataDirs)
{
    // An id names no folder: nothing outside the applications folders is ever read.
    if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos)
        return {};
    for (const std::string& dir : dataDirs) {
        const std::filesystem::path path = std::filesystem::path(dir) / "applications" / id;
        // With an error code, a folder that is missing or cannot be read counts as not holding the
        // entry, instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

std::vector<std::string> DesktopDataDirs()
{
    std::vector<std::string> dirs;
    // A variable that is set but empty is treated as unset. With neither variable usable, the
    // system folders alone are searched.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
        dirs.emplace_back(home);
    else if (const char* user = std::getenv("HOME"); user && *user)
        dirs.push_back(std::string(user) + "/.local/share");
    const char* system = std::getenv("XDG_DATA_DIRS");
    std::istringstream list(system && *system ? system : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(list, dir, ':'))
        if (!dir.empty())
            dirs.push_back(dir);
    return dirs;
}

std::vector<std::string> PhotoEditorArguments(const std::string& settingsEditor, const std::string& defaultExec,
                                              const std::string& handOverFile, const std::string& picturePath)
{
    // The setting is passed on whole, never split, so a program path may contain spaces.
    if (!settingsEditor.empty())
        return {settingsEditor, handOverFile};
    std::vector<std::string> argv;
    if (!defaultExec.empty() && DesktopExecArguments(defaultExec, picturePath, argv))
        return argv;
    return {};
}
