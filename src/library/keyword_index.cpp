/*
 * Builds and maintains a side table with one row per five-character code of each item's run.
 * EnsureKeywordIndex creates the table, its indexes and three triggers, then splits the rows
 * already present, all inside one savepoint. From then on the triggers do the splitting inside
 * SQLite, and the query uses the table to narrow the candidates before it compares whole runs.
 */
#include "library/keyword_index.h"

#include "library/item_codes.h"

#include <sqlite3.h>

#include <string>

namespace {

// Runs written by the program hold at most ten codes; a longer one (written by hand, or by a
// later version) is split as far as the slots go and marked '*', so that every search still
// reads it and finds what a full reading would.
#define SLOTS                                                                                                 \
    "(VALUES (0),(1),(2),(3),(4),(5),(6),(7),(8),(9),(10),(11),(12),(13),(14),(15),(16),(17),(18),(19),"     \
    "(20),(21),(22),(23),(24),(25),(26),(27),(28),(29),(30),(31))"
#define SLOT_COUNT "32"

// Slot n covers the characters from n * 5 + 1 and is used only when all five exist: a run of 12
// characters fills slots 0 and 1, and its last two characters are dropped. Above 160 characters a
// '*' row is added as well. A NULL run makes both conditions NULL and inserts nothing.
#define SPLIT(ROWID, RUN)                                                                                     \
    "INSERT INTO ITEMKEYWORDS (item, code) SELECT " ROWID ", substr(" RUN ", column1 * 5 + 1, 5) FROM " SLOTS \
    " WHERE column1 * 5 + 5 <= length(" RUN "); "                                                             \
    "INSERT INTO ITEMKEYWORDS (item, code) SELECT " ROWID ", '*' WHERE length(" RUN ") > " SLOT_COUNT " * 5;"

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

bool HasTable(sqlite3* db, const char* name)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", -1, &st,
                           nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

// Preparing the statement is the whole test: it fails when ITEMS or its motcle column does not
// exist, and no row is read.
bool ItemsHoldKeywords(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT motcle FROM ITEMS LIMIT 0", -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_finalize(st);
    return true;
}

} // namespace

static_assert(kKeywordCodeLength == 5, "the index splits runs into five-character codes");

const std::vector<const char*>& KeywordIndexStatements()
{
    static const std::vector<const char*> statements = {
        "CREATE TABLE ITEMKEYWORDS (item INTEGER NOT NULL, code TEXT COLLATE NOCASE NOT NULL)",
        "CREATE INDEX ITEMKEYWORDS_code ON ITEMKEYWORDS (code, item)",
        "CREATE INDEX ITEMKEYWORDS_item ON ITEMKEYWORDS (item)",
        "CREATE TRIGGER ITEMKEYWORDS_insert AFTER INSERT ON ITEMS BEGIN " SPLIT("NEW.rowid", "NEW.motcle") " END",
        "CREATE TRIGGER ITEMKEYWORDS_update AFTER UPDATE OF motcle ON ITEMS BEGIN "
        "DELETE FROM ITEMKEYWORDS WHERE item = OLD.rowid; " SPLIT("NEW.rowid", "NEW.motcle") " END",
        "CREATE TRIGGER ITEMKEYWORDS_delete AFTER DELETE ON ITEMS BEGIN DELETE FROM ITEMKEYWORDS WHERE item = OLD.rowid; END",
    };
    return statements;
}

// The code lookup only narrows the candidates; the LIKE on the run decides. Items marked '*' are
// candidates in each search, because codes beyond their 32nd are not in the table.
const char* const kKeywordIndexQuery =
    "SELECT * FROM ITEMS WHERE rowid IN (SELECT item FROM ITEMKEYWORDS WHERE code IN (?, '*')) "
    "AND motcle LIKE ? ESCAPE '\\' ORDER BY rowid";

bool EnsureKeywordIndex(sqlite3* db)
{
    if (!db)
        return false;
    if (HasTable(db, "ITEMKEYWORDS"))
        return true;
    // sqlite3_db_readonly gives 1 for a read-only database and -1 for an unknown name, so only 0
    // lets the index be built.
    if (sqlite3_db_readonly(db, "main") != 0 || !ItemsHoldKeywords(db))
        return false;
    // A savepoint also works when the caller already has a transaction open, where BEGIN would
    // fail.
    std::string sql = "SAVEPOINT keyword_index;";
    for (const char* statement : KeywordIndexStatements())
        sql += std::string(statement) + ";";
    // The rows already there, split as the triggers split a new one.
    sql += "INSERT INTO ITEMKEYWORDS (item, code) SELECT ITEMS.rowid, substr(motcle, column1 * 5 + 1, 5) FROM ITEMS, " SLOTS
           " WHERE column1 * 5 + 5 <= length(motcle);"
           "INSERT INTO ITEMKEYWORDS (item, code) SELECT rowid, '*' FROM ITEMS WHERE length(motcle) > " SLOT_COUNT " * 5;"
           "RELEASE keyword_index;";
    if (Exec(db, sql))
        return true;
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it has to be released as well.
    Exec(db, "ROLLBACK TO keyword_index; RELEASE keyword_index;");
    return false;
}
