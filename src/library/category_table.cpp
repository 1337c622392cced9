/*
 * Reads and extends a tree of categories kept as rows with an Id, a ParentId and two name columns;
 * a ParentId of 0 marks the top. Open has to succeed before rows can be read. All methods share
 * one recordset and its current row, so GetName, GetPath or FindOrAdd called during a Next or
 * NextChild walk moves the place from which the walk goes on.
 */
#include "library/category_table.h"

#include "library/db_database.h"
#include "library/db_dialect.h"
#include "library/db_recordset.h"
#include "library/db_tabledef.h"

CCategoryTable::CCategoryTable() = default;
CCategoryTable::~CCategoryTable() { Close(); }

BOOL CCategoryTable::Open(CDbDatabase& database)
{
    Close();
    if (!database.OpenTableInKeyOrder("cat", m_def, m_rs)) {
        // Drops whatever part of the pair was opened, so that IsOpen says no.
        Close();
        return FALSE;
    }
    return TRUE;
}

void CCategoryTable::Close()
{
    // The recordset goes before the table definition opened with it, the order in which the
    // members are destroyed too.
    m_rs.reset();
    m_def.reset();
}

// Reads the current row, so the callers check m_rs and position it first.
BOOL CCategoryTable::ReadRow(std::string& name, BOOL english, LONG& id, LONG& parentId)
{
    std::string us;
    if (english && m_rs->GetString("NomUS", us) && !us.empty())
        name = us;
    else if (!m_rs->GetString("Nom", name))
        return FALSE;
    return m_rs->GetLong("Id", id) && m_rs->GetLong("ParentId", parentId);
}

BOOL CCategoryTable::Next(BOOL first, std::string& name, BOOL english, LONG& id, LONG& parentId)
{
    if (!m_rs || !(first ? m_rs->MoveFirst() : m_rs->MoveNext()))
        return FALSE;
    return ReadRow(name, english, id, parentId);
}

BOOL CCategoryTable::NextChild(BOOL first, std::string& name, BOOL english, LONG& id, LONG parentId)
{
    LONG parent = 0;
    // Walks the whole table and passes over other parents' rows; with first false it goes on after
    // the last hit.
    for (BOOL ok = Next(first, name, english, id, parent); ok; ok = Next(FALSE, name, english, id, parent))
        if (parent == parentId)
            return TRUE;
    return FALSE;
}

BOOL CCategoryTable::GetName(LONG id, std::string& name, BOOL english)
{
    LONG found = 0, parent = 0;
    return m_rs && m_rs->SeekLong(id) && ReadRow(name, english, found, parent);
}

BOOL CCategoryTable::GetPath(LONG id, std::string& path, BOOL english)
{
    path.clear();
    // A broken file whose parents loop must not hang the program.
    for (int depth = 0; id != 0; ++depth) {
        if (!m_rs || depth > 1000 || !m_rs->SeekLong(id))
            return FALSE;
        std::string name;
        if (!m_rs->GetString(english ? "NomUS" : "Nom", name) || !m_rs->GetLong("ParentId", id))
            return FALSE;
        // Built from the leaf upwards: "C\", then "B\C\", then "A\B\C\". On failure the lower part
        // may already be in path.
        path = name + "\\" + path;
    }
    return TRUE;
}

LONG CCategoryTable::FindOrAdd(const std::string& name, const std::string& englishName, LONG parentId, BOOL add)
{
    if (name.empty() || !m_rs)
        return 0;
    std::string child;
    LONG id = 0;
    for (BOOL ok = NextChild(TRUE, child, FALSE, id, parentId); ok; ok = NextChild(FALSE, child, FALSE, id, parentId))
        if (CompareNoCase1252(child, name) == 0)
            return id;
    if (!add)
        return 0;
    if (!m_rs->AddNew())
        return 0;
    // The new Id is read while the row is still being edited; if any step fails, the row is given
    // up as a whole.
    if (!m_rs->SetString("Nom", name) || (!englishName.empty() && !m_rs->SetString("NomUS", englishName))
        || !m_rs->SetLong("ParentId", parentId) || !m_rs->GetLong("Id", id) || !m_rs->Update()) {
        m_rs->CancelUpdate();
        return 0;
    }
    return id;
}
