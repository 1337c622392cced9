#include "platform/paths/file_log.h"

#include "platform/core/encoding.h"
#include "platform/paths/data_paths.h"

#include <cstdio>

int g_nImportedCount = 0;

std::string FileLogPath() { return GetUserDataPath() + "FileLog.txt"; }

void AppendFileLog(const std::string& text)
{
    // Opened and closed for every line, so that the log survives a crash right after it.
    std::FILE* file = std::fopen(FileLogPath().c_str(), "ab");
    if (!file)
        return;
    std::fprintf(file, "%d : %s\r\n", g_nImportedCount, Cp1252ToUtf8(text).c_str());
    std::fclose(file);
}
