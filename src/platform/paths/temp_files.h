// Temporary files of the running program, made inside its private folder so that no other
// program or other run can see, guess or delete them. No window code.
#pragma once

#include <string>

// A new empty file "<prefix>XXXXXX<suffix>" in the program's temporary folder, made with
// mode 0600 by mkstemps; its path, or empty when it could not be made.
std::string MakeProgramTempFile(const std::string& prefix, const std::string& suffix);

// Removes the temporary folders of earlier runs of this user whose process has ended (a run
// that crashed never removed its own); folders of running copies are left alone. Returns how
// many went.
int RemoveStaleProgramTempFolders();
