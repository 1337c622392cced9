// An open table definition of the database layer: names one existing table of a database.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

struct sqlite3;

class CDbTableDef {
public:
    ~CDbTableDef();
    CDbTableDef(const CDbTableDef&) = delete;
    CDbTableDef& operator=(const CDbTableDef&) = delete;

    BOOL Close();
    BOOL IsOpen() const { return m_db != nullptr; }
    // The table's name as the file spells it.
    const std::string& Name() const { return m_name; }
    sqlite3* Database() const { return m_db; }

private:
    friend class CDbDatabase;
    CDbTableDef(sqlite3* db, std::string name) : m_db(db), m_name(std::move(name)) {}

    sqlite3* m_db;
    std::string m_name;
};
