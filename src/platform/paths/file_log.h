// The program's log file "FileLog.txt" in the user data folder: one line per entry, numbered
// with the running folder import's file count. Failing to write is silent by design: the log
// must never stop the work it records.
#pragma once

#include <string>

// Files handled by the running folder import; every log line carries it.
extern int g_nImportedCount;

// Appends "<g_nImportedCount> : <text>\r\n". The text is Windows-1252 and written as UTF-8.
void AppendFileLog(const std::string& text);

// The log file's full path.
std::string FileLogPath();
