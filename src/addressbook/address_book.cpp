/*
 * Keeps the address book in a SQLite database and hands out its contacts. Open prepares the file
 * and leaves a table open on personne, through which contacts are added, changed and deleted. The
 * contact queries build a statement on PERSONNE that ends in RunQuery, which loads the whole
 * result into m_query and returns the first contact; GetNext then hands over the rest one by one.
 * There is one such list, so a new query discards what is left of the previous one. The statement
 * is kept with its values so that RunLatestQuery can repeat it after a change.
 */
#include "addressbook/address_book.h"

#include "addressbook/address_book_file.h"
#include "addressbook/address_book_globals.h"
#include "library/db_dialect.h"
#include "library/db_exception.h"
#include "library/db_recordset.h"
#include "library/db_tabledef.h"
#include "platform/core/ui_services.h"
#include "platform/paths/data_paths.h"
#include "resources/library_ids.h"

#include <cstdio>
#include <sqlite3.h>

namespace {

// The flag goes into the statement as text: just two fixed words can result, and any nonzero value
// gives TRUE.
const char* TruthLiteral(BOOL flag) { return flag ? "TRUE" : "FALSE"; }

// Column names go into statements, so only PERSONNE's own are taken.
bool IsPersonneColumn(const std::string& column)
{
    static const char* const kOthers[] = {
        "ref", "slogan", "rappelnaissance", "rappelfete", "nombreEnfants", "nbrpersonnes", "destinataire",
        "invitEvent1", "invitEvent2", "invitEvent3", "invitEvent4", "invitEvent5", "invite", "dateEnvoi",
        "dateReponse", "cadeau", "datereception", "dateremercier", "aremercier", "conjointinvite", "enfantsinvite",
    };
    // Both ends of the id range count. The whole name has to match, whatever its case, and the
    // caller's own spelling then goes into the statement.
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        if (CompareNoCase1252(column, GetFieldColumnName(id)) == 0)
            return true;
    for (const char* other : kOthers)
        if (CompareNoCase1252(column, other) == 0)
            return true;
    return false;
}

// Tells an equality search to turn its text into a date. A date column missing from this list
// would be compared with the text as typed.
bool IsDateColumn(const std::string& column)
{
    for (const char* c : {"datenaissance", "datefete", "dateEnvoi", "dateReponse", "datereception", "dateremercier"})
        if (CompareNoCase1252(column, c) == 0)
            return true;
    return false;
}

// The format must hold exactly one %ld. The longest one used here has 60 characters beside its
// number, so even a 20-digit value fits the buffer; snprintf would cut a longer text.
std::string WithNumber(const char* format, long value)
{
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The initials of each letter group, plain and accented (lower case: the comparison folds case).
struct LetterTab {
    char tab;
    const char* initials;
};
// The plain letters come before the \x codes because a hex escape takes in any hex digit that
// follows it: an "a" straight after a code would become part of that code.
const LetterTab kLetterTabs[] = {
    {'a', "abc\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7"},
    {'d', "def\xE8\xE9\xEA\xEB"},
    {'g', "ghijk\xEC\xED\xEE\xEF"},
    {'l', "lmn\xF1"},
    {'o', "opq\xF2\xF3\xF4\xF5\xF6\xF8\x9C"},
    {'r', "rst\x9A"},
    {'u', "uvw\xF9\xFA\xFB\xFC"},
    {'x', "xyz\xFD\xFF\x9E"},
};

} // namespace

// Only settles the path; nothing is opened until Open is called. The folder and the file name are
// joined with no separator added here.
CAddressBook::CAddressBook()
{
    std::string folder;
    GetDataPath(folder, kAddressBookFolder);
    // Without a shared folder each user keeps an address book of their own.
    if (folder.empty())
        folder = GetUserDataPath();
    m_strPath = folder + kFileName;
}

CAddressBook::~CAddressBook()
{
    if (IsOpen())
        Close();
}

// Can be called on an open book, which is closed first. A failure after the database has opened
// closes it again, so FALSE never leaves the book half open.
BOOL CAddressBook::Open()
{
    Close();
    const std::string nameDays = GetDataPath(kDataFolder) + kNameDayFile;
    std::string error;
    if (!CreateAddressBookFile(m_strPath, nameDays, error)) {
        ReportDbException(IDS_DB_OPEN, CDbException(0, m_strPath + ": " + error));
        return FALSE;
    }
    if (!m_db.Open(m_strPath, 0, nullptr, FALSE, FALSE))
        return FALSE;
    // Other users of a shared file may hold it for a moment.
    sqlite3_busy_timeout(m_db.Handle(), 5000);
    try {
        AddMissingAddressBookTables(m_db.Handle(), nameDays);
    } catch (const CDbException& e) {
        ReportDbException(IDS_DB_OPEN_TABLEDEF, e);
        Close();
        return FALSE;
    }
    m_pTableDef = m_db.OpenTableDef("personne");
    // A missing table definition leaves m_pTable null, so the one test below covers both failures.
    if (m_pTableDef)
        m_pTable = m_db.OpenTable(*m_pTableDef, "PK");
    if (!m_pTable) {
        Close();
        return FALSE;
    }
    return TRUE;
}

void CAddressBook::Close()
{
    m_query.clear();
    m_latestSql.clear();
    m_latestParams.clear();
    // The table goes before the definition it was opened from, and both before the database.
    m_pTable.reset();
    m_pTableDef.reset();
    if (m_db.IsOpen())
        m_db.Close();
}

// ---- the current query ----

std::unique_ptr<CContact> CAddressBook::RunQuery(const std::string& sql, const std::vector<DbValue>& params)
{
    // Emptied before the statement runs, so a failed query leaves nothing of the older result for
    // GetNext. The caller gets null both for a failure and for no rows.
    m_query.clear();
    m_latestSql = sql;
    m_latestParams = params;
    std::unique_ptr<CDbRecordset> rs = m_db.OpenQuery(sql, params);
    if (!rs)
        return nullptr;
    // Every row is read before returning, so the recordset is gone while the caller walks the list
    // and changes contacts. The queued contacts keep the values read here, whatever is saved
    // later.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto contact = std::make_unique<CContact>();
        contact->LoadFromRecord(*rs);
        m_query.push_back(std::move(contact));
    }
    return GetNext();
}

std::unique_ptr<CContact> CAddressBook::RunLatestQuery()
{
    if (m_latestSql.empty()) {
        m_query.clear();
        return nullptr;
    }
    // RunQuery assigns to both members, so it is given copies rather than references to what it
    // overwrites.
    const std::string sql = m_latestSql;
    const std::vector<DbValue> params = m_latestParams;
    return RunQuery(sql, params);
}

// The caller becomes the owner of the contact. Null marks the end of the list.
std::unique_ptr<CContact> CAddressBook::GetNext()
{
    if (m_query.empty())
        return nullptr;
    std::unique_ptr<CContact> contact = std::move(m_query.front());
    m_query.pop_front();
    return contact;
}

// ---- changing contacts ----

BOOL CAddressBook::AddContact(CContact* contact)
{
    // A ref of 0 marks a contact that is not stored yet; one that has a ref must go through
    // UpdateContact.
    if (!contact || !m_pTable || contact->GetRef() != 0)
        return FALSE;
    return contact->SaveToRecord(*m_pTable);
}

// Moves the shared table to the contact's row. UpdateContact and DeleteContact act on that current
// row, so they go on only when the seek has succeeded.
BOOL CAddressBook::SeekContact(const CContact* contact)
{
    return contact && m_pTable && contact->GetRef() != 0 && m_pTable->SeekLong(contact->GetRef());
}

BOOL CAddressBook::UpdateContact(CContact* contact)
{
    return SeekContact(contact) && contact->SaveToRecord(*m_pTable);
}

BOOL CAddressBook::DeleteContact(CContact* contact)
{
    return SeekContact(contact) && m_pTable->Delete();
}

// ---- name days ----

void CAddressBook::GetNameDay(const std::string& firstName, COleDateTime& date)
{
    // Uses a recordset of its own, so the current list and the latest query stay as they are. The
    // lowest rowid wins when a first name occurs twice, and date is left untouched when there is
    // no match.
    std::unique_ptr<CDbRecordset> rs = m_db.OpenQuery("SELECT * FROM FETE WHERE prenom = ? ORDER BY rowid", {firstName});
    COleDateTime found;
    if (rs && !rs->IsEOF() && rs->GetDate("date", found))
        date = found;
}

// ---- the queries ----

BOOL CAddressBook::IsEmptyExceptSender()
{
    // Sender cards are the user's own, not contacts to write to.
    return RunQuery(WithNumber("SELECT * FROM PERSONNE WHERE ref <> %ld AND destinataire = TRUE", g_nSenderRef)) ? FALSE : TRUE;
}

// The where text carries one ? for each value in params, in the same order. When the sort column
// is refused the list is empty, but RunLatestQuery still repeats the last statement that was
// really run.
std::unique_ptr<CContact> CAddressBook::Ordered(const std::string& where, const std::vector<DbValue>& params,
                                                const std::string& column, const char* direction)
{
    m_query.clear();
    if (!IsPersonneColumn(column)) {
        LogDbException("Address book query", CDbException(kDbErrItemNotFound, "not a contact column: " + column));
        return nullptr;
    }
    return RunQuery("SELECT * FROM PERSONNE WHERE " + where + " ORDER BY " + column + " " + direction, params);
}

// Has no condition on ref or destinataire, so sender cards and contacts not marked as recipients
// are included.
std::unique_ptr<CContact> CAddressBook::QueryAll() { return RunQuery("SELECT * FROM PERSONNE ORDER BY nom ASC"); }

std::unique_ptr<CContact> CAddressBook::QueryByRecipientFlag(BOOL recipient)
{
    return RunQuery(std::string("SELECT * FROM PERSONNE WHERE destinataire = ") + TruthLiteral(recipient) + " ORDER BY nom ASC");
}

std::unique_ptr<CContact> CAddressBook::QueryByRecipientFlagOrdered(const std::string& column, BOOL recipient)
{
    return Ordered(std::string("destinataire = ") + TruthLiteral(recipient), {}, column, "ASC");
}

// For the column cadeau and a true flag the statement ends in WHERE destinataire = TRUE ORDER BY
// cadeau DESC.
std::unique_ptr<CContact> CAddressBook::QueryByRecipientFlagOrderedDesc(const std::string& column, BOOL recipient)
{
    return Ordered(std::string("destinataire = ") + TruthLiteral(recipient), {}, column, "DESC");
}

std::unique_ptr<CContact> CAddressBook::LetterGroup(UINT tabLabelId, const std::string& column, BOOL recipient,
                                                    const char* direction)
{
    m_query.clear();
    const std::string label = LoadResString(tabLabelId);
    if (label.empty())
        return nullptr;
    // The cast keeps codes from 0x80 up from becoming negative where char is signed.
    const char tab = static_cast<char>(FoldCp1252(static_cast<unsigned char>(label[0])));
    for (const LetterTab& group : kLetterTabs) {
        if (group.tab != tab)
            continue;
        // AND binds tighter than OR: without the brackets the recipient condition would apply to
        // the last initial alone. A label whose first letter folds to 'x' gives six LIKE terms and
        // six patterns.
        std::string where = "(";
        std::vector<DbValue> params;
        for (const char* c = group.initials; *c; ++c) {
            where += params.empty() ? "nom LIKE ? ESCAPE '\\'" : " OR nom LIKE ? ESCAPE '\\'";
            params.push_back(DbLikePattern("", std::string(1, *c), "*"));
        }
        where += std::string(") AND (destinataire = ") + TruthLiteral(recipient) + ")";
        return Ordered(where, params, column, direction);
    }
    // The label's first letter belongs to no group; the list was already emptied above.
    return nullptr;
}

std::unique_ptr<CContact> CAddressBook::QueryLetterGroup(UINT tabLabelId, const std::string& column, BOOL recipient)
{
    return LetterGroup(tabLabelId, column, recipient, "ASC");
}

std::unique_ptr<CContact> CAddressBook::QueryLetterGroupDesc(UINT tabLabelId, const std::string& column, BOOL recipient)
{
    return LetterGroup(tabLabelId, column, recipient, "DESC");
}

// The search column is checked here and the sort column in Ordered, since both are written into
// the statement. The searched text is always bound as a value.
std::unique_ptr<CContact> CAddressBook::FieldSearch(Match match, const std::string& column, const std::string& text,
                                                    const std::string& orderColumn, BOOL recipient, const char* direction)
{
    m_query.clear();
    if (!IsPersonneColumn(column))
        return nullptr;
    std::string where;
    DbValue value(text);
    switch (match) {
    case Match::Equals: {
        where = column + " = ?";
        // A date column holds day counts: the text is read as the date it names.
        double dayCount = 0;
        // Text that does not parse as a date stays text and is compared as it is.
        if (IsDateColumn(column) && COleDateTime::ParseDayMonthYear(text, dayCount))
            value = DbValue::Date(dayCount);
        break;
    }
    case Match::Contains:
        where = column + " LIKE ? ESCAPE '\\'";
        // In the statement the escape is a single backslash, and LIKE takes a % or _ that follows
        // it literally.
        value = DbValue(DbLikePattern("*", text, "*"));
        break;
    case Match::BeginsWith:
        where = column + " LIKE ? ESCAPE '\\'";
        value = DbValue(DbLikePattern("", text, "*"));
        break;
    }
    where += std::string(" AND destinataire = ") + TruthLiteral(recipient);
    return Ordered(where, {value}, orderColumn, direction);
}

// The six searches from here differ only in the kind of match and the direction; column is the one
// searched, orderColumn the one sorted by.
std::unique_ptr<CContact> CAddressBook::QueryFieldEquals(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::Equals, column, text, orderColumn, recipient, "ASC");
}
std::unique_ptr<CContact> CAddressBook::QueryFieldEqualsDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::Equals, column, text, orderColumn, recipient, "DESC");
}
std::unique_ptr<CContact> CAddressBook::QueryFieldContains(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::Contains, column, text, orderColumn, recipient, "ASC");
}
std::unique_ptr<CContact> CAddressBook::QueryFieldContainsDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::Contains, column, text, orderColumn, recipient, "DESC");
}
std::unique_ptr<CContact> CAddressBook::QueryFieldBeginsWith(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::BeginsWith, column, text, orderColumn, recipient, "ASC");
}
std::unique_ptr<CContact> CAddressBook::QueryFieldBeginsWithDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient)
{
    return FieldSearch(Match::BeginsWith, column, text, orderColumn, recipient, "DESC");
}

std::unique_ptr<CContact> CAddressBook::QuerySender() { return QueryRef(g_nSenderRef); }

std::unique_ptr<CContact> CAddressBook::QueryRef(LONG ref)
{
    return RunQuery(WithNumber("SELECT * FROM PERSONNE WHERE ref = %ld", ref));
}

// Several contacts come in name order, not in the order of the list, and a ref given twice still
// yields its contact once.
std::unique_ptr<CContact> CAddressBook::QueryRefs(const std::vector<LONG>* refs)
{
    if (!refs || refs->empty()) {
        m_query.clear();
        return nullptr;
    }
    std::string sql = WithNumber("SELECT * FROM PERSONNE WHERE ref = %ld", (*refs)[0]);
    if (refs->size() > 1) {
        // The space after each number parts it from the next word: refs 4 and 9 end in ref = 4 OR
        // ref = 9 ORDER BY nom ASC.
        for (size_t i = 1; i < refs->size(); ++i)
            sql += WithNumber(" OR ref = %ld ", (*refs)[i]);
        sql += "ORDER BY nom ASC";
    }
    return RunQuery(sql);
}

// Contacts not marked as recipients are left out as well, not just the sender.
std::unique_ptr<CContact> CAddressBook::QueryAllExceptSender(const std::string& column)
{
    return Ordered(WithNumber("ref <> %ld AND destinataire = TRUE", g_nSenderRef), {}, column, "ASC");
}

std::unique_ptr<CContact> CAddressBook::QueryAllExceptSenderDesc(const std::string& column)
{
    return Ordered(WithNumber("ref <> %ld AND destinataire = TRUE", g_nSenderRef), {}, column, "DESC");
}

// Sorting by month and day ignores the year: 3 February 1980 comes before 1 May 1950. The list
// runs from January, whatever today's date. MONTH and DAY are not SQLite's own functions, so the
// database layer has to provide for them.
std::unique_ptr<CContact> CAddressBook::QueryBirthdayReminders()
{
    return RunQuery("SELECT * FROM PERSONNE WHERE (datenaissance <> 0) AND (rappelnaissance = TRUE) "
                    "ORDER BY MONTH(datenaissance) ASC, DAY(datenaissance) ASC");
}

// Works as the birthday list does, on the name day and its own reminder flag; a date of 0 counts
// as none.
std::unique_ptr<CContact> CAddressBook::QueryNameDayReminders()
{
    return RunQuery("SELECT * FROM PERSONNE WHERE (datefete <> 0) AND (rappelfete = TRUE) "
                    "ORDER BY MONTH(datefete) ASC, DAY(datefete) ASC");
}
