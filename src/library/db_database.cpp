/*
 * Opens a database file through SQLite and hands out table definitions and recordsets over its
 * connection. Open must succeed first; it prepares the connection and tests that the file can be
 * read, and the other calls check the handle before using it. Engine errors travel as CDbException
 * inside each operation and are caught there, so that callers see only FALSE or null. Opening
 * again closes the former connection first.
 */
#include "library/db_database.h"

#include "library/db_dialect.h"
#include "library/db_exception.h"
#include "library/db_record_source.h"
#include "library/db_recordset.h"
#include "library/db_statement.h"
#include "library/db_tabledef.h"
#include "platform/paths/data_paths.h"
#include "resources/library_ids.h"

#include <sqlite3.h>

namespace {

void Throw(sqlite3* db, int rc) { throw CDbException::FromEngine(db, rc); }

} // namespace

CDbDatabase::~CDbDatabase() { Close(); }

BOOL CDbDatabase::Open(const std::string& fileName, int folderCode, const char* /*password*/, BOOL readOnly, BOOL exclusive)
{
    Close();
    std::string path = fileName;
    // Only '/' marks a path with a folder. The name is appended directly, so the folder must come
    // back with its separator at the end.
    if (fileName.find('/') == std::string::npos) {
        GetDataPath(path, kDataFolder, folderCode);
        path += fileName;
    }
    try {
        // Neither flag set includes SQLITE_OPEN_CREATE, so a missing file is an error and not a
        // new empty database.
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
        // SQLite usually gives a handle even when the open fails; the error is read from it before
        // the handler below closes it.
        if (rc != SQLITE_OK)
            Throw(m_db, rc);
        sqlite3_extended_result_codes(m_db, 1);
        // The dialect must be in place before queries run, since the content tables use a
        // collation that SQLite does not have built in.
        if (const int drc = RegisterDbDialect(m_db); drc != SQLITE_OK)
            Throw(m_db, drc);
        // The whole of a content index stays in memory between searches.
        ExecSql(m_db, "PRAGMA cache_size = -32768");
        if (exclusive) {
            // In this mode SQLite keeps its file locks after a transaction ends, so the lock taken
            // by the next statement outlasts its COMMIT. A read-only connection takes only a
            // shared lock, by reading the schema table.
            ExecSql(m_db, "PRAGMA locking_mode = EXCLUSIVE");
            // Take the lock now, so that a second user is refused at its open, not later.
            ExecSql(m_db, readOnly ? "BEGIN; SELECT count(*) FROM sqlite_master; COMMIT" : "BEGIN EXCLUSIVE; COMMIT");
        } else {
            // A file that is not a database is refused here rather than at first use.
            ExecSql(m_db, "SELECT count(*) FROM sqlite_master");
        }
    } catch (CDbException& e) {
        // A file that never opened gives the engine no name to report: the path asked for is it.
        if (e.m_strFileName.empty())
            e.m_strFileName = path;
        ReportDbException(IDS_DB_OPEN, e);
        // Closing also releases the handle of a failed open, and a null handle is harmless here.
        // Clearing m_db makes IsOpen false.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CDbDatabase::Close()
{
    if (!m_db)
        return;
    // close_v2 lets go even while a recordset is still alive; the connection ends with it.
    const int rc = sqlite3_close_v2(m_db);
    if (rc != SQLITE_OK)
        ReportDbException(IDS_DB_CLOSE, CDbException::FromEngine(m_db, rc));
    m_db = nullptr;
}

std::unique_ptr<CDbTableDef> CDbDatabase::OpenTableDef(const std::string& tableName)
{
    try {
        if (!m_db)
            throw CDbException(kDbErrNotOpen, "Object invalid or no longer set.");
        // The lookup ignores ASCII case, and the definition gets the name as the database spells
        // it, not as the caller typed it.
        DbStatement find(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        find.Bind(1, DbValue(tableName));
        if (!find.Step())
            throw CDbException(kDbErrItemNotFound, "Item not found in this collection: " + tableName);
        return std::unique_ptr<CDbTableDef>(new CDbTableDef(m_db, find.Column(0, DbKind::Text).s));
    } catch (const CDbException& e) {
        ReportDbException(IDS_DB_OPEN_TABLEDEF, e);
        return nullptr;
    }
}

std::unique_ptr<CDbRecordset> CDbDatabase::OpenQuery(const std::string& sql, const std::vector<DbValue>& params)
{
    // A closed database gives null without a log line, unlike OpenTableDef and OpenTable, which
    // report it.
    if (!m_db)
        return nullptr;
    try {
        return std::unique_ptr<CDbRecordset>(new CDbRecordset(MakeQuerySource(m_db, sql, params)));
    } catch (const CDbException& e) {
        LogDbException("OpenQuery: " + sql, e);
        return nullptr;
    }
}

std::unique_ptr<CDbRecordset> CDbDatabase::OpenTable(CDbTableDef& tableDef, const char* indexName)
{
    try {
        // A definition belongs to the connection it was opened on; one from another database is
        // refused, even if a table of that name exists here.
        if (!m_db || tableDef.Database() != m_db)
            throw CDbException(kDbErrNotOpen, "Object invalid or no longer set.");
        return std::unique_ptr<CDbRecordset>(new CDbRecordset(MakeTableSource(m_db, tableDef.Name(), indexName)));
    } catch (const CDbException& e) {
        ReportDbException(IDS_DB_OPEN_TABLE, e);
        return nullptr;
    }
}

BOOL CDbDatabase::OpenTableInKeyOrder(const std::string& tableName, std::unique_ptr<CDbTableDef>& tableDef,
                                      std::unique_ptr<CDbRecordset>& recordset)
{
    // The caller's old recordset is let go before the definition is replaced.
    recordset.reset();
    tableDef = OpenTableDef(tableName);
    if (tableDef)
        recordset = OpenTable(*tableDef, "PK");
    // A definition without its recordset is dropped, so the caller finds both set or both null.
    // Nothing is reported here because the two calls above have already done it.
    if (!recordset)
        tableDef.reset();
    return recordset != nullptr;
}
