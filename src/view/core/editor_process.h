// Programs started apart from this one and noticed when they end, without a shell and without
// waiting for them: the photo editor and the query of the desktop's default program. Model code
// over POSIX; the windows only poll.
#pragma once

#include <string>
#include <vector>

// Starts argv[0] (looked up on PATH when it has no '/') with the rest as its arguments; its
// process id, or 0 when it cannot be started.
int StartProgram(const std::vector<std::string>& argv);
// True once the process has ended (also when it is no child of ours any more).
bool ProgramEnded(int pid);
// Runs argv to its end and gives what it wrote on its standard output; false when it could not
// be started or did not end successfully.
bool RunProgramForOutput(const std::vector<std::string>& argv, std::string& output);
