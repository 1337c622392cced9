// An index of the keyword codes held in the items' runs, so that a keyword search looks up its
// items instead of reading every row. Triggers on the items table keep it, so the imports, the
// keyword editor and any other writer of the runs keep it without knowing of it.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

// The statements that add the index to a database whose items hold keyword runs.
const std::vector<const char*>& KeywordIndexStatements();

// The item search for a run of codes, with two parameters: the run's first code, then the
// pattern of the whole run. Items come in the order of a full reading of the table.
extern const char* const kKeywordIndexQuery;

// TRUE when the database has the index; one without it gets it here when it can be written
// and its items hold keyword runs (built from the rows it already has).
bool EnsureKeywordIndex(sqlite3* db);
