// A recordset of the database layer: either the rows of a query, read once forward, or a
// table in the order of one index, with seek and edits. Fields are addressed by column name
// without regard to case; text is Windows-1252. Every operation reports an engine error once
// and returns failure.
#pragma once

#include "library/db_date.h"
#include "library/db_value.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

class DbRecordSource;

class CDbRecordset {
public:
    ~CDbRecordset();
    CDbRecordset(const CDbRecordset&) = delete;
    CDbRecordset& operator=(const CDbRecordset&) = delete;

    BOOL MoveFirst();
    BOOL MoveNext();
    BOOL SeekLong(LONG key);
    BOOL SeekString(const std::string& key);

    BOOL GetLong(const char* column, LONG& value);
    BOOL GetShort(const char* column, int& value);
    BOOL GetString(const char* column, std::string& text, BOOL trimRight = FALSE);
    BOOL GetBytes(const char* column, std::vector<BYTE>& bytes);
    BOOL GetDate(const char* column, COleDateTime& date);
    // Any field as its value (for callers that need the kind).
    BOOL GetValue(const char* column, DbValue& value);

    // With edit set, the write is a whole change of the current row (edit, write, update).
    BOOL SetString(const char* column, const std::string& text, BOOL edit = FALSE);
    BOOL SetLong(const char* column, LONG value, BOOL edit = FALSE);
    BOOL SetBytes(const char* column, const std::vector<BYTE>& bytes, BOOL edit = FALSE);
    BOOL SetValue(const char* column, const DbValue& value, BOOL edit = FALSE);

    BOOL AddNew();
    BOOL Edit();
    BOOL Update();
    BOOL CancelUpdate();
    // Deletes the current row; guarded like the other operations.
    BOOL Delete();

    // Rows visited so far: any non-empty query counts at least 1 right after it is opened;
    // a table recordset counts all its rows.
    long GetRecordCount();
    // No current row (past the last one, or an empty recordset).
    BOOL IsEOF() const;
    void Close();

private:
    friend class CDbDatabase;
    explicit CDbRecordset(std::unique_ptr<DbRecordSource> source);

    std::unique_ptr<DbRecordSource> m_source;
};
