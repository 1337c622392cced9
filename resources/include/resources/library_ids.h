// String ids of the content library: the database layer's operation texts and the root of
// the category trees.
#pragma once

enum : unsigned {
    IDS_CATEGORY_ROOT = 51,
    IDS_DB_OPEN = 10000,
    IDS_DB_CLOSE = 10001, // closing a database (guarded here too)
    IDS_DB_OPEN_TABLEDEF = 10002,
    IDS_DB_CLOSE_TABLEDEF = 10006,
    IDS_DB_OPEN_TABLE = 10007,
    IDS_DB_CLOSE_RECORDSET = 10008,
    IDS_DB_GET_FIELD = 10009,
    IDS_DB_EDIT = 10010,
    IDS_DB_MOVE = 10011,
    IDS_DB_SET_FIELD = 10013,
    IDS_IMPORT_CATEGORY_MISSING = 10093, // a category of the import file is not in the database
    IDS_IMPORT_COUNT = 12100,            // "%d": rows stored by an import
};
