/*
 * Copies a file's bytes unaltered into a string through a stream buffer.
 */
#include "platform/core/file_read.h"

#include <fstream>
#include <sstream>

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    // An empty file sets failbit on all, not on in, so it still succeeds.
    all << in.rdbuf();
    if (in.bad())
        return false;
    bytes = all.str();
    return true;
}
