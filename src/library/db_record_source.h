// Inside the database layer: what a recordset reads its rows from. Operations throw
// CDbException; CDbRecordset turns that into one report and a failure.
#pragma once

#include "library/db_exception.h"
#include "library/db_statement.h"
#include "library/db_value.h"

#include <memory>
#include <string>
#include <vector>

class DbRecordSource {
public:
    virtual ~DbRecordSource() = default;
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;
    virtual bool Seek(const DbValue& key) { Unsupported(); }
    virtual DbValue Field(const char* column) = 0;
    virtual void SetField(const char* column, const DbValue& value) { Unsupported(); }
    virtual void AddNew() { Unsupported(); }
    virtual void Edit() { Unsupported(); }
    virtual void Update() { Unsupported(); }
    virtual void CancelUpdate() { Unsupported(); }
    virtual void Delete() { Unsupported(); }
    virtual long RecordCount() = 0;
    // No current row: past the end, or not moved yet in an empty table.
    virtual bool AtEnd() const = 0;

protected:
    [[noreturn]] static void Unsupported() { throw CDbException(3251, "Operation is not supported for this type of object."); }
    [[noreturn]] static void NoCurrentRecord() { throw CDbException(kDbErrNoCurrentRecord, "No current record."); }
    [[noreturn]] static void NoSuchColumn(const char* column)
    {
        throw CDbException(kDbErrItemNotFound, std::string("Item not found in this collection: ") + (column ? column : ""));
    }
};

// ASCII compare without case, as the engine matches column names.
bool SameName(const char* a, const char* b);

std::unique_ptr<DbRecordSource> MakeQuerySource(sqlite3* db, const std::string& sql, const std::vector<DbValue>& params);
std::unique_ptr<DbRecordSource> MakeTableSource(sqlite3* db, const std::string& table, const char* indexName);
