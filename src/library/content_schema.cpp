/*
 * Holds the SQL that lays out the content databases and builds an empty database file from it. A
 * caller looks a schema up by its kind, or walks the list, and hands it to the creating routine,
 * which runs its statements in list order inside one transaction. The list is made at its first
 * use and shared by later calls. A file is built under a temporary name and takes its final name
 * only after a successful close, so a failed run leaves an existing file as it was.
 */
#include "library/content_schema.h"

#include "library/db_dialect.h"
#include "library/keyword_index.h"

#include <cstdio>
#include <filesystem>
#include <sqlite3.h>

namespace {

// Text columns compare and sort without regard to case, as the program's queries expect.
#define TEXT_NC "TEXT COLLATE NOCASE1252"

// AUTOINCREMENT keeps SQLite from giving a deleted row's Id to a later row, so a number kept
// elsewhere cannot come to mean a different row.
const char* const kCat = "CREATE TABLE cat (Id INTEGER PRIMARY KEY AUTOINCREMENT, ParentId LONG NOT NULL DEFAULT 0, "
                         "Nom " TEXT_NC ", NomUS " TEXT_NC ")";
const char* const kKeywords = "CREATE TABLE MOTCLE (Id INTEGER PRIMARY KEY AUTOINCREMENT, nom " TEXT_NC ")";
const char* const kKeywordNames = "CREATE INDEX MOTCLE_nom ON MOTCLE (nom)";
// The primary key uses the collation of its column, so two names that differ only in case are the
// same key and the second insert fails.
const char* const kPictureIndexItems = "CREATE TABLE ITEMS (nom " TEXT_NC " PRIMARY KEY, image LONGBINARY, "
                                       "categorie2 " TEXT_NC ", motcle " TEXT_NC ", DBID SHORT NOT NULL DEFAULT 0)";
const char* const kFramePosition = "CREATE TABLE FRAMEPOSITION (NOM " TEXT_NC " PRIMARY KEY, largeur LONG, hauteur LONG, "
                                   "supgauchex LONG, supgauchey LONG, infdroitx LONG, infdroity LONG)";
const char* const kPictureItems = "CREATE TABLE ITEMS (nom " TEXT_NC " PRIMARY KEY, image LONGBINARY)";
const char* const kLevelc = "CREATE TABLE LEVELC (IMGID " TEXT_NC " PRIMARY KEY, Efts " TEXT_NC ")";
const char* const kTextures = "CREATE TABLE TEXTURES (TEXTUREID " TEXT_NC " PRIMARY KEY, image LONGBINARY)";
// INDEX is an SQL keyword, so this column name has to be quoted, here and in queries.
const char* const kTextItems = "CREATE TABLE ITEMS (numero LONG, categorie1 LONG NOT NULL DEFAULT 0, "
                               "categorie2 LONG NOT NULL DEFAULT 0, categorie3 LONG NOT NULL DEFAULT 0, "
                               "Titre " TEXT_NC ", titreus " TEXT_NC ", nom " TEXT_NC ", nomus " TEXT_NC ", "
                               "HasVariant LONG NOT NULL DEFAULT 0, \"Index\" INTEGER PRIMARY KEY AUTOINCREMENT)";
// Index numbers the texts and quotations as they are added; the choosers list and insert them by it.
const char* const kQuoteItems = "CREATE TABLE ITEMS (nom " TEXT_NC ", nomus " TEXT_NC ", "
                                "categorie2 LONG NOT NULL DEFAULT 0, \"Index\" INTEGER PRIMARY KEY AUTOINCREMENT)";
const char* const kTemplateItems = "CREATE TABLE ITEMS (nom " TEXT_NC " PRIMARY KEY, image LONGBINARY, file LONGBINARY, "
                                   "categorie1 LONG NOT NULL DEFAULT 0, categorie2 LONG NOT NULL DEFAULT 0, motcle " TEXT_NC ")";

} // namespace

const std::vector<ContentDbSchema>& ContentDbSchemas()
{
    // The databases whose items hold keyword runs also index them.
    auto withKeywordIndex = [](std::vector<const char*> statements) {
        const std::vector<const char*>& index = KeywordIndexStatements();
        // Added last, so that they run once the schema's own tables exist. Only the pointers are
        // copied: the texts behind them must live as long as the static list below.
        statements.insert(statements.end(), index.begin(), index.end());
        return statements;
    };
    static const std::vector<ContentDbSchema> schemas = {
        {"pictureindex", "bdimageindex.mdb",
         withKeywordIndex({kPictureIndexItems, kCat, kKeywords, kKeywordNames, kFramePosition})},
        {"clipartindex", "bdclipartindex.mdb", withKeywordIndex({kPictureIndexItems, kCat, kKeywords, kKeywordNames})},
        {"picture", "bdimage.mdb", {kPictureItems}},
        {"clipart", "bdclipart.mdb", {kPictureItems}},
        {"levelc", "bdlevelc.mdb", {kLevelc, kTextures}},
        {"text", "bdTexte.mdb", {kTextItems, kCat}},
        {"quote", "bdCitation.mdb", {kQuoteItems, kCat}},
        {"template", "bdmodele.mdb", withKeywordIndex({kTemplateItems, kCat, kKeywords, kKeywordNames})},
    };
    return schemas;
}

// The match is exact, case included, and an unknown kind gives null. The pointer leads into the
// static list, so it stays valid and is not the caller's to free.
const ContentDbSchema* FindContentDbSchema(const std::string& kind)
{
    for (const ContentDbSchema& s : ContentDbSchemas())
        if (kind == s.kind)
            return &s;
    return nullptr;
}

bool CreateContentDatabase(const std::string& path, const ContentDbSchema& schema, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string temporary = path + ".new";
    std::error_code ec;
    // A file left by an interrupted run would make the CREATE statements fail on tables that
    // already exist. Having nothing to remove is no error.
    fs::remove(temporary, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // This must come before the statements: the tables name the collation NOCASE1252, which SQLite
    // does not have built in, and CREATE TABLE fails on an unknown collation.
    if (rc == SQLITE_OK)
        rc = RegisterDbDialect(db);
    std::string sql = "BEGIN;";
    for (const char* statement : schema.statements)
        sql += std::string(statement) + ";";
    sql += "COMMIT;";
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The engine sets a message only when the statements ran; after a failed open or registration
    // the general text for the code is used.
    if (rc != SQLITE_OK)
        error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    // The handle is closed after a failed open too, since SQLite usually returns one even then. A
    // close error is reported only when nothing failed earlier, so the first error is the one
    // kept.
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "cannot close " + temporary;
    }
    if (rc == SQLITE_OK) {
        // The temporary file is in the same folder, so this is a plain rename, which also replaces
        // a file already at path.
        fs::rename(temporary, path, ec);
        if (ec) {
            error = ec.message();
            rc = SQLITE_ERROR;
        }
    }
    if (rc != SQLITE_OK)
        fs::remove(temporary, ec);
    return rc == SQLITE_OK;
}
