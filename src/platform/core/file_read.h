// Reading a whole file into memory, as the readers of small text files need it.
#pragma once

#include <string>

// False when the file cannot be opened or read; bytes is then left empty.
bool ReadWholeFile(const std::string& path, std::string& bytes);
