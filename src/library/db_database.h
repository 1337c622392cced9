// One open database file of the database layer, over SQLite. Every operation reports an engine
// error once (log line and message box) and returns failure; nothing throws out of it.
#pragma once

#include "library/db_value.h"
#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class CDbTableDef;
class CDbRecordset;

class CDbDatabase {
public:
    CDbDatabase() = default;
    ~CDbDatabase();
    CDbDatabase(const CDbDatabase&) = delete;
    CDbDatabase& operator=(const CDbDatabase&) = delete;

    // A file name without a folder is taken in the data folder. The password belongs to the
    // content databases' settings and is not used by the files. Exclusive use locks the file
    // against other connections for as long as it is open.
    BOOL Open(const std::string& fileName, int folderCode, const char* password, BOOL readOnly, BOOL exclusive);
    // Also guarded: an engine error is reported, and the database counts as closed after it.
    void Close();
    BOOL IsOpen() const { return m_db != nullptr; }

    std::unique_ptr<CDbTableDef> OpenTableDef(const std::string& tableName);
    // The SQL text is one of the program's fixed statements; every outside value goes in
    // params, one for each '?'. Null when the engine rejects the query; a failed query is
    // logged but not shown. A query selecting no row gives a recordset with count 0.
    std::unique_ptr<CDbRecordset> OpenQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    // A table recordset in the order of the named index ("PK": the primary key), or null.
    std::unique_ptr<CDbRecordset> OpenTable(CDbTableDef& tableDef, const char* indexName);
    // The named table's definition and a recordset over it in primary-key order; FALSE, with
    // both null, when either cannot be opened.
    BOOL OpenTableInKeyOrder(const std::string& tableName, std::unique_ptr<CDbTableDef>& tableDef,
                             std::unique_ptr<CDbRecordset>& recordset);

    // The connection, for the layer's own classes.
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};
