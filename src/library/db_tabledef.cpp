#include "library/db_tabledef.h"

#include "library/db_exception.h"
#include "resources/library_ids.h"

CDbTableDef::~CDbTableDef() { Close(); }

BOOL CDbTableDef::Close()
{
    // Nothing of the engine stays open for a table definition; the name is simply let go.
    m_db = nullptr;
    return TRUE;
}
