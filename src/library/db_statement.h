// Inside the database layer: a prepared SQLite statement owned for its lifetime, with the
// layer's conversions between field values and stored values (text as UTF-8, dates as day
// counts, yes/no as 0 and 1). Errors are thrown as CDbException.
#pragma once

#include "library/db_exception.h"
#include "library/db_value.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The kind a column's declared type stands for; Empty when the type says nothing.
DbKind KindOfDeclaredType(const char* declType);
// The value converted for storage in a column of the kind, as the engine converts on writes.
DbValue ConvertForColumn(const DbValue& value, DbKind columnKind);

class DbStatement {
public:
    DbStatement(sqlite3* db, const std::string& sql);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    void Bind(int index, const DbValue& value); // index from 1
    void BindAll(const std::vector<DbValue>& values, int first = 1);
    // True on a row, false when done.
    bool Step();
    void Reset();
    // Run to the end (statements without rows).
    void Run();

    int ColumnCount() const;
    const char* ColumnName(int column) const;
    DbKind DeclaredKind(int column) const;
    // The value of a column of the current row, of the kind given (Empty: by its storage).
    DbValue Column(int column, DbKind declared) const;
    long long ColumnInt(int column) const;

    sqlite3_stmt* Handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Quotes an identifier taken from the schema or from the program's fixed tables.
std::string QuoteIdentifier(const std::string& name);
// Runs one statement without parameters and rows.
void ExecSql(sqlite3* db, const std::string& sql);
