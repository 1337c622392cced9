// The category tree of an item database (table "cat"): names in French and English, paths,
// and finding or adding a child by name.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <string>

class CDbDatabase;
class CDbTableDef;
class CDbRecordset;

class CCategoryTable {
public:
    CCategoryTable();
    ~CCategoryTable();
    CCategoryTable(const CCategoryTable&) = delete;
    CCategoryTable& operator=(const CCategoryTable&) = delete;

    BOOL Open(CDbDatabase& database);
    void Close();
    BOOL IsOpen() const { return m_rs != nullptr; }

    // Rows in id order; the name is NomUS when English is asked for and NomUS is not empty.
    BOOL Next(BOOL first, std::string& name, BOOL english, LONG& id, LONG& parentId);
    BOOL NextChild(BOOL first, std::string& name, BOOL english, LONG& id, LONG parentId);
    BOOL GetName(LONG id, std::string& name, BOOL english);
    // "A\B\C\" for C under B under the top category A; empty and TRUE for id 0.
    BOOL GetPath(LONG id, std::string& path, BOOL english);
    // The child of parentId named name (without regard to case), added when missing and add
    // is set; 0 when there is none or on failure.
    LONG FindOrAdd(const std::string& name, const std::string& englishName, LONG parentId, BOOL add);

private:
    BOOL ReadRow(std::string& name, BOOL english, LONG& id, LONG& parentId);

    std::unique_ptr<CDbTableDef> m_def;
    std::unique_ptr<CDbRecordset> m_rs;
};
