/*
 * Builds a CDbException from SQLite's current error and turns such an exception into one text for
 * the log, and for the message box when the user is to be told.
 */
#include "library/db_exception.h"

#include "platform/core/encoding.h"
#include "platform/core/ui_services.h"
#include "platform/paths/file_log.h"

#include <cstdio>
#include <sqlite3.h>

namespace {

// The operation, the database file when known, the engine's reason and its error number.
std::string ErrorText(const std::string& operation, const CDbException& e)
{
    char number[32];
    std::snprintf(number, sizeof number, "%d", e.m_nError);
    std::string text = operation;
    if (!e.m_strFileName.empty())
        text += "\n" + Utf8ToCp1252(e.m_strFileName);
    return text + "\n" + e.m_strDescription + "   (" + number + ")";
}

} // namespace

CDbException CDbException::FromEngine(sqlite3* db, int code)
{
    // With a connection, its message and extended code replace the plain code passed in, so this
    // must run before another call on that connection changes its error.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return CDbException(db ? sqlite3_extended_errcode(db) : code, Utf8ToCp1252(text ? text : ""), file ? file : "");
}

void ReportDbException(UINT stringId, const CDbException& e)
{
    // The log line is written before the box opens, so it is there even while the box waits.
    const std::string text = ErrorText(LoadResString(stringId), e);
    AppendFileLog(text);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void LogDbException(const std::string& operation, const CDbException& e) { AppendFileLog(ErrorText(operation, e)); }
