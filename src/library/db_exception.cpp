#include "library/db_exception.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/paths/file_log.h"

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sqlite3.h>

namespace {

bool DebuggerAttached()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atoi(line.c_str() + 10) != 0;
    return false;
}

std::string ErrorText(const std::string& operation, const CDbException& e)
{
    char number[32];
    std::snprintf(number, sizeof number, "%d", e.m_nError);
    return operation + "\n" + e.m_strDescription + "   (" + number + ")";
}

} // namespace

CDbException CDbException::FromEngine(sqlite3* db, int code)
{
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return CDbException(db ? sqlite3_extended_errcode(db) : code, Utf8ToCp1252(text ? text : ""));
}

void ReportDbException(UINT stringId, const CDbException& e)
{
    const std::string text = ErrorText(LoadResString(stringId), e) + "\n\nDebugger l'application ?";
    AppendFileLog(text);
    if (AfxMessageBox(text, MB_YESNO | MB_ICONERROR) == IDYES && DebuggerAttached())
        std::raise(SIGTRAP);
}

void LogDbException(const std::string& operation, const CDbException& e) { AppendFileLog(ErrorText(operation, e)); }
