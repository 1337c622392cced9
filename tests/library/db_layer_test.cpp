/*
 * Tests the database layer over SQLite: opening, keyed table recordsets, bound queries, field
 * conversions and the SQL dialect. Each test works on a fresh database made from the template; a
 * table definition is opened first, then a recordset on its key. Text passes through the layer as
 * Windows-1252 and is stored as UTF-8. Failed opens and field writes are checked through the
 * message boxes and log entries they leave, rejected queries through the log alone.
 */
#include "library_fixture.h"

#include "library/db_database.h"
#include "library/db_dialect.h"
#include "library/db_recordset.h"
#include "library/db_tabledef.h"
#include "resources/library_ids.h"

#include <sqlite3.h>

namespace {

// Runs raw SQL on a file, outside the layer, to make fixtures the schema has no table for.
void RawExec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite keeps custom functions and collations per connection, so the dialect has to be
    // registered on this handle too.
    RegisterDbDialect(db);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message stays null on success, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the first column of the first row, or an empty string when there is no row. It reads
// past the layer, so the stored bytes are seen unconverted.
std::string RawText(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    RegisterDbDialect(db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::string out;
    // The column text belongs to the statement and is gone after sqlite3_finalize, so it is copied
    // first.
    if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

class DbLayerTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        ui.strings[IDS_DB_OPEN] = "Ouverture de la base";
        ui.strings[IDS_DB_SET_FIELD] = "Ecriture d'un champ";
        m_file = MakeDb("template", "t.mdb");
    }

    // The definition is handed back through def. Callers declare def before the recordset, so the
    // recordset is destroyed first.
    std::unique_ptr<CDbRecordset> OpenItems(CDbDatabase& db, std::unique_ptr<CDbTableDef>& def, const char* table = "items")
    {
        def = db.OpenTableDef(table);
        EXPECT_TRUE(def);
        return def ? db.OpenTable(*def, "PK") : nullptr;
    }

    // An ASSERT in here leaves just this helper, not the calling test; the test goes on with the
    // failure recorded.
    void AddItem(CDbRecordset& rs, const std::string& name, LONG cat1)
    {
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetString("nom", name));
        ASSERT_TRUE(rs.SetLong("categorie1", cat1));
        ASSERT_TRUE(rs.Update());
    }

    std::string m_file;
};

TEST_F(DbLayerTest, BareNameOpensInDataFolderAndFailedOpenReportsOnce)
{
    CDbDatabase db;
    EXPECT_TRUE(db.Open(m_file, 25665, "", FALSE, TRUE));
    db.Close();
    EXPECT_TRUE(db.Open(DataFolder() + m_file, 25665, nullptr, TRUE, TRUE));
    db.Close();
    EXPECT_TRUE(ui.boxes.empty());

    // An existing file that is no database fails for another reason than a missing one, and both
    // must be reported alike.
    std::ofstream(DataFolder() + "junk.mdb") << "not a database at all, just some text";
    for (const char* name : {"missing.mdb", "junk.mdb"}) {
        ui.boxes.clear();
        const size_t before = LogEntries();
        EXPECT_FALSE(db.Open(name, 0, nullptr, TRUE, TRUE)) << name;
        EXPECT_FALSE(db.IsOpen());
        ASSERT_EQ(ui.boxes.size(), 1u) << name;
        // The operation, the file and the engine's reason; a plain notice, never a question
        // whose answer could stop the program.
        const std::string& text = ui.boxes[0].text;
        // rfind with position 0 finds the text just at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind("Ouverture de la base\n" + DataFolder() + name + "\n", 0), 0u) << text;
        EXPECT_NE(text.find(name[0] == 'm' ? "unable to open" : "not a database"), std::string::npos) << text;
        EXPECT_EQ(text.find("Debugger"), std::string::npos) << text;
        EXPECT_EQ(ui.boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
        EXPECT_EQ(LogEntries(), before + 1);
    }
    // The next operation works normally.
    EXPECT_TRUE(db.Open(m_file, 0, nullptr, TRUE, TRUE));
}

TEST_F(DbLayerTest, ExclusiveOpenRefusesASecondUser)
{
    CDbDatabase first, second;
    // The first user holds the file until Close; the second open fails with one box and succeeds
    // once the file is free.
    ASSERT_TRUE(first.Open(m_file, 0, nullptr, FALSE, TRUE));
    EXPECT_FALSE(second.Open(m_file, 0, nullptr, TRUE, TRUE));
    EXPECT_EQ(ui.boxes.size(), 1u);
    first.Close();
    EXPECT_TRUE(second.Open(m_file, 0, nullptr, TRUE, TRUE));
}

TEST_F(DbLayerTest, TableRecordsetWalksKeyOrderSeeksAndNumbersNewRows)
{
    CDbDatabase db;
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, FALSE, TRUE));
    std::unique_ptr<CDbTableDef> def;
    auto rs = OpenItems(db, def);
    ASSERT_TRUE(rs);
    // Moving in an empty table reports no row.
    EXPECT_FALSE(rs->MoveFirst());
    // The names are added out of order, so the walk below shows the key order and not the
    // insertion order.
    for (const char* name : {"b.dsn", "\xC9t\xE9.dsn", "A.dsn", "c.dsn"})
        AddItem(*rs, name, 1);
    EXPECT_EQ(rs->GetRecordCount(), 4);

    std::vector<std::string> order;
    for (BOOL ok = rs->MoveFirst(); ok; ok = rs->MoveNext()) {
        std::string name;
        EXPECT_TRUE(rs->GetString("NOM", name));
        order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A.dsn", "b.dsn", "c.dsn", "\xC9t\xE9.dsn"}));

    // Seeking ignores case, also of accented letters; a miss keeps the current row.
    ASSERT_TRUE(rs->SeekString("\xE9T\xC9.DSN"));
    std::string name;
    rs->GetString("nom", name);
    EXPECT_EQ(name, "\xC9t\xE9.dsn");
    EXPECT_FALSE(rs->SeekString("zz.dsn"));
    rs->GetString("nom", name);
    EXPECT_EQ(name, "\xC9t\xE9.dsn");

    // Stored as UTF-8.
    rs.reset();
    def.reset();
    db.Close();
    // Descending order puts the accented name first; its \xC9 and \xE9 are each two bytes in the
    // file.
    EXPECT_EQ(RawText(DataFolder() + m_file, "SELECT nom FROM ITEMS ORDER BY nom DESC"), "\xC3\x89t\xC3\xA9.dsn");

    // Autonumber ids are readable between AddNew and Update and are not given twice.
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, FALSE, TRUE));
    auto cat = OpenItems(db, def, "cat");
    ASSERT_TRUE(cat);
    LONG ids[3] = {};
    for (LONG& id : ids) {
        ASSERT_TRUE(cat->AddNew());
        // The id is read while the row is still pending, so a caller can refer to a row before
        // saving it.
        EXPECT_TRUE(cat->GetLong("Id", id));
        cat->SetString("Nom", "x");
        ASSERT_TRUE(cat->Update());
    }
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[2], 3);
    // Deleting the row with the highest id is the telling case: counting on from the largest id
    // left would give 3 again, but the next id is 4.
    ASSERT_TRUE(cat->SeekLong(3));
    EXPECT_TRUE(cat->Delete());
    cat->AddNew();
    LONG next = 0;
    cat->GetLong("Id", next);
    EXPECT_EQ(next, 4);
    EXPECT_TRUE(cat->CancelUpdate());
    // Three rows were saved and one deleted; the cancelled row does not count.
    EXPECT_EQ(cat->GetRecordCount(), 2);
}

TEST_F(DbLayerTest, EditFlagWritesAWholeChangeAndAWriteWithoutEditFailsOnce)
{
    CDbDatabase db;
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, FALSE, TRUE));
    std::unique_ptr<CDbTableDef> def;
    auto rs = OpenItems(db, def);
    AddItem(*rs, "a", 1);
    AddItem(*rs, "b", 2);
    ASSERT_TRUE(rs->SeekString("a"));
    // With the last argument TRUE the call makes a complete change by itself, without a separate
    // Edit and Update.
    EXPECT_TRUE(rs->SetString("motcle", "000A ", TRUE));

    ui.strings[IDS_DB_SET_FIELD] = "Ecriture";
    EXPECT_FALSE(rs->SetString("motcle", "0013 ", FALSE)); // no AddNew or Edit pending
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(LogEntries(), 1u);
    // A column that does not exist fails with a box of its own, even when the call starts the edit
    // itself.
    EXPECT_FALSE(rs->SetLong("nocolumn", 1, TRUE));
    EXPECT_EQ(ui.boxes.size(), 2u);
    rs->CancelUpdate();

    ASSERT_TRUE(rs->MoveFirst());
    std::string keywords;
    EXPECT_TRUE(rs->GetString("motcle", keywords));
    EXPECT_EQ(keywords, "000A ");
    // The last argument TRUE strips the trailing space that the plain read above keeps.
    EXPECT_TRUE(rs->GetString("motcle", keywords, TRUE));
    EXPECT_EQ(keywords, "000A");
    ASSERT_TRUE(rs->MoveNext());
    EXPECT_TRUE(rs->GetString("motcle", keywords));
    // The keywords of "b" were not set, and such a field reads as an empty string with success.
    EXPECT_EQ(keywords, "");

    // Delete is guarded: reading the deleted row fails once, moving on still works.
    EXPECT_TRUE(rs->Delete());
    // Starts at 7 so that the 0 below shows the failed read resetting the value.
    LONG value = 7;
    EXPECT_FALSE(rs->GetLong("categorie1", value));
    EXPECT_EQ(value, 0);
    // The deleted "b" was the last row, so moving on finds nothing, though the recordset stays
    // usable.
    EXPECT_FALSE(rs->MoveNext());
    EXPECT_EQ(rs->GetRecordCount(), 1);
}

TEST_F(DbLayerTest, QueriesBindTheirValuesAndEmptyOrRejectedQueriesBehave)
{
    CDbDatabase db;
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, FALSE, TRUE));
    {
        // The recordset and definition go out of scope before the queries run.
        std::unique_ptr<CDbTableDef> def;
        auto rs = OpenItems(db, def);
        AddItem(*rs, "it's 100%_sure.dsn", 5);
        AddItem(*rs, "its 1000 sure.dsn", 5);
        AddItem(*rs, "other.dsn", 6);
    }
    // The stars become wildcards and the middle part is escaped, which gives %'s 100\%\_% and
    // matches one of the three names.
    auto q = db.OpenQuery("SELECT nom FROM ITEMS WHERE nom LIKE ? ESCAPE '\\'", {DbLikePattern("*", "'s 100%_", "*")});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetRecordCount(), 1);
    std::string name;
    q->GetString("nom", name);
    EXPECT_EQ(name, "it's 100%_sure.dsn");
    EXPECT_FALSE(q->MoveNext());

    // Two rows have category 5. The open query stands on the first of them, and MoveNext brings
    // the count to 2.
    q = db.OpenQuery("SELECT nom FROM ITEMS WHERE categorie1 = ?", {5});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetRecordCount(), 1); // counts the rows visited so far
    EXPECT_TRUE(q->MoveNext());
    EXPECT_EQ(q->GetRecordCount(), 2);

    q = db.OpenQuery("SELECT nom FROM ITEMS WHERE nom = ?", {"nothing"});
    // A query without rows is still a valid recordset; a null result means that the query was
    // rejected.
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetRecordCount(), 0);

    const size_t logged = LogEntries();
    // A rejected query is logged but shows no box, unlike a failed open or field write.
    EXPECT_FALSE(db.OpenQuery("SELECT nom FROM NOWHERE WHERE x = ?", {1}));
    EXPECT_FALSE(db.OpenQuery("SELECT nom FROM ITEMS WHERE nom = ?", {})); // a value missing
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(LogEntries(), logged + 2);
}

TEST_F(DbLayerTest, FieldKindsReadAsTheEngineGivesThem)
{
    // The table is created before the layer opens the file. Its three rows cover set, null and
    // fractional values, and the recordset walks them in key order.
    RawExec(DataFolder() + m_file,
            "CREATE TABLE KINDS (Id INTEGER PRIMARY KEY, flag YESNO, born DATETIME, small SHORT, data LONGBINARY, "
            "amount DOUBLE, label TEXT);"
            "INSERT INTO KINDS VALUES (1, 1, 0, -2, NULL, 1.5, 'x');"
            "INSERT INTO KINDS VALUES (2, 0, NULL, 7, x'0102', NULL, NULL);"
            "INSERT INTO KINDS VALUES (3, 0, 36961.25, 0, x'', NULL, NULL);");
    CDbDatabase db;
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, FALSE, TRUE));
    std::unique_ptr<CDbTableDef> def;
    auto rs = OpenItems(db, def, "kinds");
    ASSERT_TRUE(rs && rs->MoveFirst());

    std::string text;
    rs->GetString("flag", text);
    EXPECT_EQ(text, "TRUE");
    LONG flag = 0;
    rs->GetLong("flag", flag);
    // A yes/no field stored as 1 reads as -1 in a LONG and as "TRUE" in a string.
    EXPECT_EQ(flag, -1);
    rs->GetString("amount", text);
    EXPECT_EQ(text, "1.500000e+00");
    int small = 0;
    rs->GetShort("small", small);
    EXPECT_EQ(small, -2);
    COleDateTime date;
    EXPECT_TRUE(rs->GetDate("born", date));
    // A stored date of 0 reads as 1 January 2000, the same as the null date in the second row.
    EXPECT_EQ(date.Format("%d/%m/%Y %H:%M:%S"), "01/01/2000 00:00:00");
    // The 9 is a marker: a null field must leave the buffer alone, while the unknown column
    // further down must empty it.
    std::vector<BYTE> bytes{9};
    EXPECT_FALSE(rs->GetBytes("data", bytes)); // null: untouched
    EXPECT_EQ(bytes, std::vector<BYTE>{9});

    ASSERT_TRUE(rs->MoveNext());
    rs->GetString("flag", text);
    EXPECT_EQ(text, "FALSE");
    EXPECT_TRUE(rs->GetDate("born", date));
    EXPECT_EQ(date.Format("%d/%m/%Y"), "01/01/2000");
    EXPECT_TRUE(rs->GetBytes("data", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 2}));
    rs->GetString("data", text);
    EXPECT_EQ(text, "Unsupported type");
    EXPECT_FALSE(rs->GetBytes("nodata", bytes)); // an error empties it
    EXPECT_TRUE(bytes.empty());

    ASSERT_TRUE(rs->MoveNext());
    rs->GetDate("born", date);
    // Day counts start at 30 December 1899: 36892 is 1 January 2001, 69 days more give 11 March,
    // and .25 is six hours.
    EXPECT_EQ(date.Format("%d/%m/%Y %H:%M"), "11/03/2001 06:00");
    rs->GetString("born", text);
    // As a string the same value loses its time and keeps two digits of the year.
    EXPECT_EQ(text, "11/03/01");

    // Dates written as "day/month/year" text become day counts; MONTH and DAY work on them.
    ASSERT_TRUE(rs->SetString("born", "29/02/2004", TRUE));
    rs->GetDate("born", date);
    EXPECT_EQ(date.GetYear(), 2004);
    // Of the other rows, one has a null date and the other a day count of 0, so just the row
    // changed above matches.
    auto q = db.OpenQuery("SELECT Id FROM KINDS WHERE MONTH(born) = ? AND DAY(born) = ?", {2, 29});
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetRecordCount(), 1);
    // Text that is no date is refused instead of being stored as it stands.
    EXPECT_FALSE(rs->SetString("born", "not a date", TRUE));
    rs->CancelUpdate();
}

TEST_F(DbLayerTest, LikeFoldsWindows1252CaseAndKeepsEscapedWildcards)
{
    CDbDatabase db;
    ASSERT_TRUE(db.Open(m_file, 0, nullptr, TRUE, TRUE));
    // The first case needs case folding beyond ASCII. In "xabcabd" against "%ab_" the first "ab"
    // leaves text over, so the matcher has to go back and try the second one.
    const struct { const char* text; const char* pattern; bool match; } cases[] = {
        {"\xC9t\xE9 \x8C", "%\xE9T\xC9 \x9C%", true},
        {"abc", "a_c", true},
        {"abc", "a%", true},
        {"abc", "%b", false},
        {"a%c", "a\\%c", true},
        {"abc", "a\\%c", false},
        {"a_c", "%\\_%", true},
        {"abc", "%\\_%", false},
        {"xabcabd", "%ab_", true},
        {"", "%", true},
    };
    for (const auto& c : cases) {
        // Text and pattern are both bound, so no table is needed and a returned row means a match.
        auto q = db.OpenQuery("SELECT 1 WHERE ? LIKE ? ESCAPE '\\'", {c.text, c.pattern});
        ASSERT_TRUE(q) << c.pattern;
        EXPECT_EQ(q->GetRecordCount() > 0, c.match) << c.text << " LIKE " << c.pattern;
    }
}

TEST(DbDialect, LikePatternsKeepTheValueLiteral)
{
    // A star as first or last argument becomes %, while a star inside the value stays a star. The
    // value's own %, _ and backslash are escaped, so they match literally.
    EXPECT_EQ(DbLikePattern("*", "a%b_c\\d*e", "*"), "%a\\%b\\_c\\\\d*e%");
    EXPECT_EQ(DbLikePattern("", "x", "*"), "x%");
    EXPECT_EQ(CompareNoCase1252("\xC9t\xE9", "\xE9T\xC9"), 0);
    // The sign gives the order: "abc" comes before "ABD" whatever the case.
    EXPECT_LT(CompareNoCase1252("abc", "ABD"), 0);
    EXPECT_EQ(CompareNoCase1252("\x8C", "\x9C"), 0);
}

} // namespace
