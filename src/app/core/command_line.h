// The program's command line: nothing, or the path of a drawing or picture file to open; a
// switch turns the splash off; the framework's other shell commands end the program.
#pragma once

#include <string>
#include <vector>

struct CCommandLineInfo {
    enum Kind { FileNothing, FileOpen, ShellCommand };
    Kind kind = FileNothing;
    std::string file;       // native path, for FileOpen
    bool showSplash = true; // false with -nosplash (or /nosplash, /Embedding, /Automation)
};

// args without the program name. Unknown switches are ignored, as the framework did; a
// second file is ignored too.
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args);
