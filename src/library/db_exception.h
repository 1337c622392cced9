// The engine's error as the database layer sees it, and the one report every guarded
// operation gives: a line in the log file and a message box by the operation's string id,
// naming the database file and the engine's reason. A report never stops the program.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

struct sqlite3;

class CDbException {
public:
    CDbException(int error, std::string description, std::string fileName = {})
        : m_nError(error), m_strDescription(std::move(description)), m_strFileName(std::move(fileName))
    {
    }
    // The current error of a connection, with the connection's database file.
    static CDbException FromEngine(sqlite3* db, int code);

    int m_nError;                 // the engine's error number
    std::string m_strDescription; // the engine's text, Windows-1252
    std::string m_strFileName;    // the database file (UTF-8), empty when not known
};

// Error numbers the layer raises itself; callers and the log compare against them, so they keep
// their values.
enum : int {
    kDbErrNoCurrentRecord = 3021,
    kDbErrUpdateWithoutEdit = 3020,
    kDbErrItemNotFound = 3265,
    kDbErrTypeMismatch = 3464,
    kDbErrNotOpen = 3420,
    kDbErrDamaged = 3049,        // the file is damaged (its rows, not its engine, say so)
};

// Logs the report of a failed operation and shows it; the operation then returns failure.
void ReportDbException(UINT stringId, const CDbException& e);
// The report text of a failed operation without the box: for failures the user is not told of.
void LogDbException(const std::string& operation, const CDbException& e);
