/*
 * Builds a new address-book database under a temporary name, gives it its tables and name days,
 * and only then puts it at its final path, so that no half-made file appears there. Tables and
 * name days go in as one transaction, which can also be run by itself on an open database. Engine
 * failures travel as CDbException; CreateAddressBookFile turns them into false and a message,
 * while a direct caller of AddMissingAddressBookTables must catch them.
 */
#include "addressbook/address_book_file.h"

#include "library/db_date.h"
#include "library/db_dialect.h"
#include "library/db_statement.h"
#include "platform/core/encoding.h"

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <unistd.h>

namespace {

#define TEXT_NC " TEXT COLLATE NOCASE1252"
#define DATE " DATETIME NOT NULL DEFAULT 0"
#define YESNO " YESNO NOT NULL DEFAULT 0"
#define LONGINT " LONG NOT NULL DEFAULT 0"

// AUTOINCREMENT keeps SQLite from giving a deleted contact's ref to a later one, so a stored ref
// cannot come to mean someone else. The column "table" is quoted because the word is an SQL
// keyword.
const char* const kPersonne =
    "CREATE TABLE IF NOT EXISTS PERSONNE (ref INTEGER PRIMARY KEY AUTOINCREMENT,"
    " qualite" TEXT_NC ", titre" TEXT_NC ", nom" TEXT_NC ", prenom" TEXT_NC ", adresse" TEXT_NC ", bp" TEXT_NC
    ", cp" TEXT_NC ", ville" TEXT_NC ", pays" TEXT_NC ", tel1" TEXT_NC ", tel2" TEXT_NC ", fax" TEXT_NC
    ", telmob" TEXT_NC ", mail" TEXT_NC ", site" TEXT_NC ", societe" TEXT_NC ", sadresse" TEXT_NC ", sbp" TEXT_NC
    ", scp" TEXT_NC ", sville" TEXT_NC ", spays" TEXT_NC ", slogan" TEXT_NC ", fonction" TEXT_NC ", service" TEXT_NC
    ", stel1" TEXT_NC ", stel2" TEXT_NC ", sfax" TEXT_NC ", stelmob" TEXT_NC ", smail" TEXT_NC ", ssite" TEXT_NC
    ", datenaissance" DATE ", datefete" DATE ", rappelnaissance" YESNO ", rappelfete" YESNO
    ", conjoint" TEXT_NC ", conjointnom" TEXT_NC ", notes" TEXT_NC ", nombreEnfants" LONGINT ", nbrpersonnes" LONGINT
    ", photo LONGBINARY, logo LONGBINARY, destinataire" YESNO ", invitEvent1" YESNO ", invitEvent2" YESNO
    ", invitEvent3" YESNO ", invitEvent4" YESNO ", invitEvent5" YESNO ", dateEnvoi" DATE ", dateReponse" DATE
    ", \"table\"" TEXT_NC ", cadeau" TEXT_NC ", datereception" DATE ", dateremercier" DATE ", aremercier" YESNO
    ", invite" YESNO ", conjointinvite" YESNO ", enfantsinvite" YESNO ", compadresse" TEXT_NC ")";
const char* const kPersonneNames = "CREATE INDEX IF NOT EXISTS PERSONNE_nom ON PERSONNE (nom)";
const char* const kFete = "CREATE TABLE IF NOT EXISTS FETE (prenom" TEXT_NC ", \"date\" DATETIME)";
const char* const kFeteNames = "CREATE INDEX IF NOT EXISTS FETE_prenom ON FETE (prenom)";

// count(*) yields a row even when nothing matches, so the single Step always leaves a value to
// read.
bool HasTable(sqlite3* db, const char* name)
{
    DbStatement find(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    find.Bind(1, DbValue(name));
    find.Step();
    return find.ColumnInt(0) > 0;
}

void FillNameDays(sqlite3* db, const std::string& nameDayFile)
{
    DbStatement insert(db, "INSERT INTO FETE (prenom, \"date\") VALUES (?, ?)");
    for (const NameDay& day : ReadNameDayFile(nameDayFile)) {
        insert.Bind(1, DbValue(day.prenom));
        insert.Bind(2, DbValue::Date(day.date));
        insert.Run();
        insert.Reset();
    }
}

} // namespace

const std::vector<const char*>& AddressBookSchema()
{
    static const std::vector<const char*> statements = {kPersonne, kPersonneNames, kFete, kFeteNames};
    return statements;
}

std::vector<NameDay> ReadNameDayFile(const std::string& path)
{
    std::vector<NameDay> days;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of CRLF lines; it goes first so that a line
        // holding nothing else counts as blank.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos || semicolon == 0)
            continue;
        int day = 0, month = 0;
        if (std::sscanf(line.c_str() + semicolon + 1, "%d/%d", &day, &month) != 2)
            continue;
        // The day comes first in the text: "Anne;26/07" gives day 26 and month 7. As 2000 is a
        // leap year, 29/02 is accepted, while 31/02 is no valid date and its line is dropped.
        const COleDateTime date(2000, month, day);
        if (date.GetStatus() == COleDateTime::valid)
            days.push_back({Utf8ToCp1252(line.substr(0, semicolon)), date.m_dt});
    }
    return days;
}

void AddMissingAddressBookTables(sqlite3* db, const std::string& nameDayFile)
{
    // Asked before the schema runs, since afterwards FETE exists either way. A FETE that is
    // already there is not refilled, even when it is empty.
    const bool hadFete = HasTable(db, "FETE");
    ExecSql(db, "BEGIN");
    try {
        for (const char* statement : AddressBookSchema())
            ExecSql(db, statement);
        if (!hadFete)
            FillNameDays(db, nameDayFile);
        ExecSql(db, "COMMIT");
    } catch (...) {
        // Calls the engine directly and ignores the result, so that the exception passed on is the
        // one that caused the rollback.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool CreateAddressBookFile(const std::string& path, const std::string& nameDayFile, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(path, ec))
        return true;
    // A name of its own, so that two programs making the file at once do not meet.
    const std::string temporary = path + ".new" + std::to_string(::getpid());
    fs::remove(temporary, ec);
    sqlite3* db = nullptr;
    bool ok = false;
    try {
        const int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK)
            throw CDbException::FromEngine(db, rc);
        // Must come before the tables: their indexes use NOCASE1252, a collation SQLite does not
        // have built in.
        if (const int drc = RegisterDbDialect(db); drc != SQLITE_OK)
            throw CDbException::FromEngine(db, drc);
        AddMissingAddressBookTables(db, nameDayFile);
        ok = true;
    } catch (const CDbException& e) {
        error = e.m_strDescription;
    }
    // Reached after failures too, as SQLite can hand back a handle even when opening fails;
    // closing null does nothing. An earlier error message is kept.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        error = "cannot close " + temporary;
    }
    // A link never replaces: when another program made the file meanwhile, its file is kept.
    // Where the folder takes no links, the rename is the next best.
    if (ok) {
        fs::create_hard_link(temporary, path, ec);
        // A failed link with a file now at path means another program was first, which counts as
        // success.
        if (ec && !fs::exists(path)) {
            fs::rename(temporary, path, ec);
            if (ec) {
                ok = false;
                error = ec.message();
            }
        }
    }
    // After a link this removes only the spare name and the data stays under path; after a failure
    // it removes the unfinished file.
    fs::remove(temporary, ec);
    return ok;
}
