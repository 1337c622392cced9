/*
 * Exercises the item database from opening a file to searching by keyword: rows are written, a
 * Query call selects some of them, and the Fetch calls then read them one by one. A query returns
 * FALSE when nothing matches, and its result stays in the database object, so a fetch depends on
 * the query made before it. An item row holds its keywords as a run of fixed-width codes, one for
 * each keyword id, and several tests turn on that run. The message boxes recorded in ui show which
 * failures speak to the user and which are silent.
 */
#include "item_database_fixture.h"

#include "library/db_database.h"
#include "library/db_tabledef.h"
#include "library/item_codes.h"
#include "library/db_dialect.h"
#include "library/keyword_index.h"
#include "resources/library_ids.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sqlite3.h>

namespace {

// Names of every row of a finished query, in the engine's order.
std::vector<std::string> Names(TestItemDatabase& db)
{
    std::vector<std::string> names;
    std::string name;
    while (db.FetchName(name))
        names.push_back(name);
    return names;
}

LONG KeywordRows(TestItemDatabase& db)
{
    LONG n = 0;
    std::string keyword;
    for (BOOL ok = db.NextKeyword(TRUE, keyword); ok; ok = db.NextKeyword(FALSE, keyword))
        ++n;
    return n;
}

TEST_F(ItemDatabaseTest, OpeningNeedsAFileNameAndTheTables)
{
    // An empty file name fails without a message, while a file that lacks a needed table fails
    // with one message box and leaves the database closed.
    TestItemDatabase unnamed("");
    EXPECT_FALSE(unnamed.Open(nullptr, TRUE));
    EXPECT_TRUE(ui.boxes.empty());

    MakeDb("quote", "nokeywords.mdb"); // no MOTCLE table
    TestItemDatabase noKeywords("nokeywords.mdb");
    EXPECT_FALSE(noKeywords.Open(nullptr, TRUE));
    EXPECT_FALSE(noKeywords.IsOpen());
    EXPECT_EQ(ui.boxes.size(), 1u); // the table definition that is missing

    TestItemDatabase db(m_file);
    EXPECT_TRUE(db.Open(nullptr, TRUE));
    db.Close();
    db.Close(); // safe twice
}

TEST_F(ItemDatabaseTest, KeywordListsAreTrimmedDeduplicatedAndCappedAtTen)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    // Empty entries are dropped, and duplicates are found without regard to case, the first
    // spelling winning. The three forms of Chat become one entry and chien the second.
    AddRow(db, "a.png", 0, 0, "Chat,  chat , CHAT,chien,,  ");
    std::string text;
    ASSERT_TRUE(db.GetKeywordText("a.png", text));
    EXPECT_EQ(text, "Chat,chien");
    EXPECT_EQ(KeywordRows(db), 2);

    // With Chat and chien already in the table, ten kept keywords take the count from 2 to 12;
    // adding k11 before the cut would give 13.
    AddRow(db, "b.png", 0, 0, "k1,k2,k3,k4,k5,k6,k7,k8,k9,k10,k11");
    ASSERT_TRUE(db.GetKeywordText("b.png", text));
    EXPECT_EQ(text, "k1,k2,k3,k4,k5,k6,k7,k8,k9,k10");
    EXPECT_EQ(KeywordRows(db), 12); // the eleventh is not even added

    ASSERT_TRUE(db.UpdateKeywords("a.png", " chien , oiseau"));
    ASSERT_TRUE(db.GetKeywordText("a.png", text));
    EXPECT_EQ(text, "chien,oiseau");
    EXPECT_FALSE(db.UpdateKeywords("missing.png", "chien"));
    EXPECT_FALSE(db.GetKeywordText("missing.png", text));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ItemDatabaseTest, DecodingAMissingKeywordLeavesAnEmptyName)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    auto def = db.Database().OpenTableDef("motcle");
    auto rs = db.Database().OpenTable(*def, "PK");
    ASSERT_TRUE(rs->AddNew());
    rs->SetLong("Id", 10);
    rs->SetString("nom", "dix");
    ASSERT_TRUE(rs->Update());
    std::string text;
    // A code is four characters and a space. 000A is 10 and gives dix; no row has the id of 0013,
    // so it gives an empty name after the comma, and the call still succeeds. An empty run also
    // succeeds, and clears the text left by the call before.
    EXPECT_TRUE(db.Keywords().DecodeKeywordCodes("000A 0013 ", text));
    EXPECT_EQ(text, "dix,");
    EXPECT_TRUE(db.Keywords().DecodeKeywordCodes("", text));
    EXPECT_EQ(text, "");
}

TEST_F(ItemDatabaseTest, AKeywordWhoseIdWouldNotFitItsCodeIsNotAdded)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    auto def = db.Database().OpenTableDef("motcle");
    auto rs = db.Database().OpenTable(*def, "PK");
    rs->AddNew();
    // This is the highest id that four characters can hold, so one more keyword would need a
    // longer code and break the fixed width of a run. FindOrAdd still finds the existing keyword,
    // but answers 0 for the new one and adds no row.
    rs->SetLong("Id", kMaxKeywordId);
    rs->SetString("nom", "dernier");
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(db.Keywords().FindOrAdd("dernier"), kMaxKeywordId);
    EXPECT_EQ(db.Keywords().FindOrAdd("de trop"), 0);
    EXPECT_EQ(rs->GetRecordCount(), 1);
    std::string run;
    EXPECT_TRUE(db.Keywords().EncodeKeywordList("dernier, de trop", run));
    EXPECT_EQ(run, "ZZZZ 0000 "); // a keyword that cannot be added enters as id 0
}

TEST_F(ItemDatabaseTest, KeywordSearchFindsTheRunInOrderAndNeverWrites)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    // All four rows hold mer. A search for two keywords matches their codes when they stand side
    // by side in the order asked, which rules out reversed.png and also apart.png, where soleil
    // comes between them.
    AddRow(db, "both.png", 0, 0, "mer,plage");
    AddRow(db, "reversed.png", 0, 0, "plage,mer");
    AddRow(db, "apart.png", 0, 0, "mer,soleil,plage");
    AddRow(db, "one.png", 0, 0, "mer");
    const LONG before = KeywordRows(db);

    ASSERT_TRUE(db.QueryByKeywords("MER, plage"));
    EXPECT_EQ(Names(db), std::vector<std::string>{"both.png"});
    ASSERT_TRUE(db.QueryByKeywords("mer"));
    EXPECT_EQ(Names(db).size(), 4u);

    // One unknown keyword fails the whole search, whatever the others are. A search looks keywords
    // up without adding them, which the unchanged row count below confirms, and a list with no
    // keyword in it fails too.
    EXPECT_FALSE(db.QueryByKeywords("mer, licorne"));
    EXPECT_FALSE(db.QueryByKeywords("licorne"));
    EXPECT_FALSE(db.QueryByKeywords(" , "));
    std::string none;
    EXPECT_FALSE(db.FetchName(none)); // the failed search left no rows behind
    EXPECT_EQ(KeywordRows(db), before);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ItemDatabaseTest, NameSearchTakesQuotesAndWildcardsLiterally)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    // The names differ where a wildcard would blur them: if % and _ kept their LIKE meaning, the
    // search for 50%_ below would match the second and third names as well as the first.
    AddRow(db, "l'\xE9t\xE9 50%_off.png", 0, 0);
    AddRow(db, "l'\xE9t\xE9 50%Xoff.png", 0, 0);
    AddRow(db, "l'\xE9t\xE9 500_off.png", 0, 0);
    AddRow(db, "l ete 50 off.png", 0, 0);

    // In Latin-1 these bytes are the capital and small e with an acute accent, so a match shows
    // that case folding covers accented letters and not just ASCII.
    ASSERT_TRUE(db.QueryNameContains("'\xC9T\xC9 50%_"));
    EXPECT_EQ(Names(db), std::vector<std::string>{"l'\xE9t\xE9 50%_off.png"});
    ASSERT_TRUE(db.QueryByName("L'\xC9T\xC9 50%_OFF.PNG"));
    EXPECT_EQ(Names(db), std::vector<std::string>{"l'\xE9t\xE9 50%_off.png"});
    EXPECT_FALSE(db.QueryNameContains("' OR '1'='1"));
    EXPECT_FALSE(db.QueryByName("%"));
    EXPECT_TRUE(db.QueryNameContains("")); // asterisk, nothing, asterisk: everything
    EXPECT_EQ(Names(db).size(), 4u);
}

TEST_F(ItemDatabaseTest, CategoryQueriesAndFetchesReadTheRows)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    AddRow(db, "a.png", 1, 2);
    AddRow(db, "b.png", 1, 3);
    AddRow(db, "c.png", 4, 2);
    ASSERT_TRUE(db.QueryCategory(2));
    std::string name;
    LONG c1 = 0, c2 = 0;
    std::vector<std::string> names;
    while (db.FetchItem(name, c1, c2)) {
        EXPECT_EQ(c2, 2);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "c.png"}));
    ASSERT_TRUE(db.QueryTopCategory(1));
    EXPECT_EQ(Names(db).size(), 2u);
    EXPECT_FALSE(db.QueryTopCategory(9));

    // The vector starts with a byte in it to show that a failed lookup leaves the caller's data as
    // it was.
    std::vector<BYTE> bytes{1};
    EXPECT_FALSE(db.GetThumbnail("a.png", bytes)); // no image stored
    EXPECT_EQ(bytes, std::vector<BYTE>{1});
    ASSERT_TRUE(db.Items()->SeekString("b.png"));
    ASSERT_TRUE(db.Items()->SetBytes("image", {7, 8}, TRUE));
    // The query is opened before the thumbnail lookup and read after it. GetThumbnail finds its
    // row by itself, without regard to case, and b.png is not even in category 2; had the lookup
    // moved the query, Names would not give both rows.
    ASSERT_TRUE(db.QueryCategory(2));
    EXPECT_TRUE(db.GetThumbnail("B.PNG", bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{7, 8}));
    EXPECT_EQ(Names(db).size(), 2u); // the thumbnail lookup left the query alone
}

TEST_F(ItemDatabaseTest, CategoryPathsNamesAndFindOrAdd)
{
    TestItemDatabase db(m_file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    const LONG a = db.FindOrAddCategory("Animaux", "Animals", 0, TRUE);
    // Chats has an empty second name, which the lookups below treat differently: GetCategoryPath
    // keeps the empty part, giving two backslashes in a row, while GetCategoryName falls back to
    // the first name.
    const LONG b = db.FindOrAddCategory("Chats", "", a, TRUE);
    const LONG c = db.FindOrAddCategory("Siamois", "Siamese", b, TRUE);
    // A category is found by its name under one parent, without regard to case. ANIMAUX gives the
    // existing id although adding is allowed; chats exists under Animaux and not under 0, so with
    // adding off the answer is 0; an empty name is refused even with adding on.
    EXPECT_EQ(db.FindOrAddCategory("ANIMAUX", "", 0, TRUE), a);
    EXPECT_EQ(db.FindOrAddCategory("chats", "", 0, FALSE), 0); // not a top category
    EXPECT_EQ(db.FindOrAddCategory("", "x", 0, TRUE), 0);

    std::string text;
    ASSERT_TRUE(db.GetCategoryPath(c, text, FALSE));
    EXPECT_EQ(text, "Animaux\\Chats\\Siamois\\");
    ASSERT_TRUE(db.GetCategoryPath(c, text, TRUE));
    EXPECT_EQ(text, "Animals\\\\Siamese\\");
    ASSERT_TRUE(db.GetCategoryName(b, text, TRUE));
    EXPECT_EQ(text, "Chats");
    ASSERT_TRUE(db.GetCategoryPath(0, text, FALSE));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(db.GetCategoryName(99, text, FALSE));
    EXPECT_FALSE(db.GetCategoryPath(99, text, FALSE));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ItemDatabaseTest, CategoryTreesFollowThePrefixRules)
{
    ui.strings[IDS_CATEGORY_ROOT] = "Toutes";
    {
        // The end of this block destroys the writing database, so the two below open a finished
        // file. Ids follow the order of adding: Animaux 1, Chats 2, _Fonds 3, _Ciel 4, $Payant 5.
        TestItemDatabase db(m_file);
        ASSERT_TRUE(db.Open(nullptr, FALSE));
        const LONG a = db.FindOrAddCategory("Animaux", "", 0, TRUE);
        db.FindOrAddCategory("Chats", "", a, TRUE);
        const LONG u = db.FindOrAddCategory("_Fonds", "", 0, TRUE);
        db.FindOrAddCategory("_Ciel", "", u, TRUE);
        db.FindOrAddCategory("$Payant", "", 0, TRUE);
        // A child whose parent comes later in id order is not shown.
        auto def = db.Database().OpenTableDef("cat");
        auto rs = db.Database().OpenTable(*def, "PK");
        rs->AddNew();
        rs->SetString("Nom", "Orphelin");
        rs->SetLong("ParentId", 50);
        ASSERT_TRUE(rs->Update());
    }
    TestItemDatabase plain(m_file);
    ASSERT_TRUE(plain.Open(nullptr, TRUE));
    CCategoryTreeModel tree;
    EXPECT_TRUE(plain.FillCategoryTree(tree, FALSE));
    EXPECT_EQ(tree.Dump(), "Toutes=0\n  Animaux=1\n    Chats=2\n");
    EXPECT_EQ(tree.m_redraw, TRUE);
    EXPECT_EQ(tree.m_invalidated, 1);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_EQ(ui.waitCount, 1);
    EXPECT_EQ(tree.GetItemText(CItemDatabase::FindTreeItem(tree, TVI_ROOT, 2)), "Chats");
    // Id 3 is _Fonds, which this tree leaves out. TVI_ROOT is the answer for an id that is not
    // found, so a caller has to compare with it.
    EXPECT_EQ(CItemDatabase::FindTreeItem(tree, TVI_ROOT, 3), TVI_ROOT);
    plain.Close();

    // With _ as its prefix character the database shows just the names that begin with it, and
    // takes the character off. The same tree model is filled a second time and the old items are
    // gone from the dump, so a fill replaces what was there.
    TestItemDatabase filtered(m_file, '_', TRUE);
    ASSERT_TRUE(filtered.Open(nullptr, TRUE));
    filtered.FillCategoryTree(tree, FALSE);
    EXPECT_EQ(tree.Dump(), "Toutes=0\n  Fonds=3\n    Ciel=4\n");
}

// A file whose table b-tree no longer keeps its order: the cells after the first rows claim row
// id 0, so "the row after" leads back to the start. Row ids below 128 are one-byte varints right
// after each cell's payload size, so they are rewritten in place.
void BreakRowOrder(const std::string& file, const char* table, long long fromRowid)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    const long root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // The connection is closed before the bytes change, so that SQLite holds neither a lock nor an
    // old copy of the page.
    sqlite3_close(db);

    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t pageSize = std::size_t(bytes[16]) << 8 | bytes[17];
    // Page numbers start at 1, so root 3 with 4096-byte pages begins at byte 8192. Page 1 opens
    // with the 100-byte file header, and its b-tree header comes after that.
    const std::size_t page = (root - 1) * pageSize, header = page + (root == 1 ? 100 : 0);
    // 0x0D marks a table leaf page. Had the table grown to several pages, its root would be an
    // interior page without rows, and the edits below would hit the wrong bytes.
    ASSERT_EQ(0x0D, bytes[header]) << "a single leaf page of the table";
    const int cells = bytes[header + 3] << 8 | bytes[header + 4];
    for (int i = 0; i < cells; ++i) {
        // An array of two-byte cell offsets follows the 8-byte leaf header. The offsets count from
        // the start of the page, not from the b-tree header, hence page and not header in the sum.
        const std::size_t cell = page + (std::size_t(bytes[header + 8 + 2 * i]) << 8 | bytes[header + 9 + 2 * i]);
        // Both varints must be one byte long: after a longer payload size, the second byte of the
        // cell would not be the row id.
        ASSERT_LT(bytes[cell], 0x80);
        ASSERT_LT(bytes[cell + 1], 0x80);
        if (bytes[cell + 1] >= fromRowid)
            bytes[cell + 1] = 0;
    }
    // Reading through the buffer iterators sets no end-of-file flag on the stream, so the seek
    // works without clear(). The seek is also needed for the switch from reading to writing.
    f.seekp(0);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ItemDatabaseTest, ATableWhoseRowsComeBackInALoopIsWalkedOnceAndReported)
{
    ui.strings[IDS_CATEGORY_ROOT] = "Toutes";
    {
        TestItemDatabase db(m_file);
        ASSERT_TRUE(db.Open(nullptr, FALSE));
        for (int i = 1; i <= 16; ++i)
            db.FindOrAddCategory("C" + std::to_string(i), "", 0, TRUE);
    }
    // As the damaged file was found: twelve rows in order, then four that claim row id 0, so the
    // row after the twelfth is the first again.
    BreakRowOrder(DataFolder() + m_file, "cat", 13);
    TestItemDatabase damaged(m_file);
    ASSERT_TRUE(damaged.Open(nullptr, TRUE));
    CCategoryTreeModel tree;
    damaged.FillCategoryTree(tree, FALSE);   // ends
    EXPECT_EQ(0u, tree.Dump().find("Toutes=0\n  C1=1\n  C2=2\n")) << tree.Dump();
    // The search starts at 15, just past the first entry: the root line takes 9 characters and the
    // indent 2, so C1=1 fills positions 11 to 14. Names such as C10=10 do not contain the text.
    EXPECT_EQ(std::string::npos, tree.Dump().find("C1=1", 15)) << "a row shown twice";
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_NE(std::string::npos, ui.boxes.back().text.find("damaged")) << ui.boxes.back().text;
}

} // namespace

namespace {

// Opens content files of other kinds as an item database. The constructor sets the file name and
// the keyword flag ahead of Open, and Items is made public so that the test can fill rows
// directly.
class TextDatabase : public CItemDatabase {
public:
    TextDatabase(const std::string& file, BOOL keywords) : CItemDatabase(25665)
    {
        m_strFileName = file;
        m_bUseKeywords = keywords;
    }
    using CItemDatabase::Items;
};

TEST_F(LibraryTest, TextQuoteAndPictureRowsFetchTheirColumns)
{
    TextDatabase texts(MakeDb("text"), FALSE);
    ASSERT_TRUE(texts.Open(nullptr, FALSE));
    CDbRecordset* rs = texts.Items();
    ASSERT_TRUE(rs->AddNew());
    rs->SetLong("Index", 12);
    rs->SetLong("categorie1", 3);
    rs->SetString("nom", "Bonne f\xEAte");
    rs->SetString("nomus", "Happy day");
    rs->SetString("Titre", "F\xEAte");
    rs->SetString("titreus", "Day");
    rs->SetLong("HasVariant", 1);
    ASSERT_TRUE(rs->Update());
    ASSERT_TRUE(rs->SeekLong(12)); // the texts are sought by their number
    ASSERT_TRUE(texts.QueryTopCategory(3));
    std::string text, title;
    LONG index = 0, variant = 0;
    ASSERT_TRUE(texts.FetchText(text, title, index, TRUE, variant));
    EXPECT_EQ(text + "|" + title, "Happy day|Day");
    EXPECT_EQ(index, 12);
    EXPECT_EQ(variant, 1);
    EXPECT_FALSE(texts.FetchText(text, title, index, TRUE, variant)); // at the end
    ASSERT_TRUE(texts.QueryTopCategory(3));
    ASSERT_TRUE(texts.FetchQuote(text, index, FALSE));
    EXPECT_EQ(text, "Bonne f\xEAte");

    TextDatabase pictures(MakeDb("pictureindex"), TRUE);
    ASSERT_TRUE(pictures.Open(nullptr, FALSE));
    rs = pictures.Items();
    // b.jpg goes in first, yet NextPicture gives a.jpg first: it walks by name, not in the order
    // of adding. The number it returns is the row's DBID.
    for (const char* name : {"b.jpg", "a.jpg"}) {
        rs->AddNew();
        rs->SetString("nom", name);
        rs->SetLong("DBID", name[0] == 'a' ? 2 : 3);
        ASSERT_TRUE(rs->Update());
    }
    std::string name;
    int dbNumber = 0;
    ASSERT_TRUE(pictures.NextPicture(TRUE, name, dbNumber));
    EXPECT_EQ(name + std::to_string(dbNumber), "a.jpg2");
    ASSERT_TRUE(pictures.NextPicture(FALSE, name, dbNumber));
    EXPECT_EQ(name + std::to_string(dbNumber), "b.jpg3");
    EXPECT_FALSE(pictures.NextPicture(FALSE, name, dbNumber));
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace

namespace {

// What a reading of every row finds for a search, for comparing with the indexed search.
std::vector<std::string> ScannedNames(TestItemDatabase& db, const std::string& keywordText)
{
    std::string run;
    EXPECT_TRUE(db.Keywords().EncodeKeywordSearch(keywordText, run));
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db.Database().Handle(),
                                            "SELECT nom FROM ITEMS WHERE motcle LIKE ? ESCAPE '\\' ORDER BY rowid", -1,
                                            &st, nullptr));
    // The asterisks let other codes stand before and after the run, while the run itself is
    // matched as written. Each code ends in a space, so a match cannot begin in the middle of one.
    const std::string pattern = DbLikePattern("*", run, "*");
    sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::string> names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

std::vector<std::string> FoundNames(TestItemDatabase& db, const std::string& keywordText)
{
    // A search without matches returns FALSE and becomes an empty list here, so that it can equal
    // an empty scan.
    return db.QueryByKeywords(keywordText) ? Names(db) : std::vector<std::string>{};
}

} // namespace

// A database made before its keywords were indexed gets the index on opening, built from its
// rows; the index then follows every change of the runs, and finds what a full reading finds,
// runs longer than the program writes included.
TEST_F(ItemDatabaseTest, TheKeywordIndexIsBuiltForOlderFilesAndFollowsEveryChange)
{
    const ContentDbSchema* full = FindContentDbSchema("template");
    ContentDbSchema older = *full;
    // Cutting from the end works as long as the index statements are the last ones in the schema;
    // what remains creates the file without the keyword index.
    older.statements.resize(older.statements.size() - KeywordIndexStatements().size());
    const std::string file = "older.mdb";
    std::string error;
    ASSERT_TRUE(CreateContentDatabase(DataFolder() + file, older, error)) << error;
    {
        TestItemDatabase db(file);
        ASSERT_TRUE(db.Open(nullptr, FALSE));
        AddRow(db, "a.png", 0, 0, "mer,plage");
        AddRow(db, "b.png", 0, 0, "plage");
        AddRow(db, "c.png", 0, 0, "soleil,mer,plage");
        // A run of forty codes, written outside the program, with "mer" near its end.
        std::string run, code;
        // Ids 500 to 537 are filler; with mer and soleil they make forty codes. The normal way in
        // would stop at ten, so the row is added without keywords and its motcle column is written
        // directly.
        for (int i = 0; i < 38; ++i) {
            EncodeKeywordCode(500 + i, code);
            run += code;
        }
        EncodeKeywordCode(db.Keywords().Find("mer"), code);
        run += code;
        EncodeKeywordCode(db.Keywords().Find("soleil"), code);
        run += code;
        AddRow(db, "long.png", 0, 0);
        ASSERT_TRUE(db.Items()->SeekString("long.png"));
        ASSERT_TRUE(db.Items()->Edit());
        ASSERT_TRUE(db.Items()->SetString("motcle", run));
        ASSERT_TRUE(db.Items()->Update());
        // Opening it read-only leaves it as it is, and searches still work.
        db.Close();
        ASSERT_TRUE(db.Open(nullptr, TRUE));
        EXPECT_EQ(FoundNames(db, "mer"), (std::vector<std::string>{"a.png", "c.png", "long.png"}));
    }
    TestItemDatabase db(file);
    ASSERT_TRUE(db.Open(nullptr, FALSE));
    const std::vector<std::string> searches = {"mer", "plage", "mer, plage", "mer, soleil", "soleil"};
    auto expectSameAsScan = [&](const char* when) {
        for (const std::string& s : searches)
            EXPECT_EQ(FoundNames(db, s), ScannedNames(db, s)) << when << ": " << s;
    };
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db.Database().Handle(), "SELECT count(*) FROM ITEMKEYWORDS WHERE code = '*'",
                                            -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    EXPECT_EQ(1, sqlite3_column_int(st, 0));   // the long run, read by every search
    sqlite3_finalize(st);
    EXPECT_EQ(FoundNames(db, "mer"), (std::vector<std::string>{"a.png", "c.png", "long.png"}));
    expectSameAsScan("built from the rows");

    ASSERT_TRUE(db.SetKeywordsByName("b.png", "mer, plage", TRUE));
    ASSERT_TRUE(db.SetKeywordsByName("a.png", "soleil", TRUE));
    AddRow(db, "d.png", 0, 0, "soleil,mer");
    ASSERT_TRUE(db.Items()->SeekString("c.png"));
    ASSERT_TRUE(db.Items()->Delete());
    // a.png has lost the pair, c.png is deleted, and long.png has mer followed by soleil, so b.png
    // is left. Results come in row order, which puts d.png after long.png below.
    EXPECT_EQ(FoundNames(db, "mer, plage"), std::vector<std::string>{"b.png"});
    EXPECT_EQ(FoundNames(db, "soleil"), (std::vector<std::string>{"a.png", "long.png", "d.png"}));
    expectSameAsScan("after edits");
    EXPECT_TRUE(ui.boxes.empty());
}
