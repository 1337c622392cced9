// The address-book database "Address.mdb": contacts (table PERSONNE) and the calendar of name
// days (table FETE). It lies in the shared folder the machine settings name, else in the user's
// data folder, and is made, with the shipped name days, when it is missing. Each user of the
// address book opens its own; several may be open at once. The queries hand out new contacts
// one at a time; every outside text reaches the engine as a parameter, and every column name
// put into a statement must be one of PERSONNE's own.
#pragma once

#include "addressbook/contact.h"
#include "library/db_database.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CDbRecordset;
class CDbTableDef;

class CAddressBook {
public:
    // Works out the path; opens nothing.
    CAddressBook();
    virtual ~CAddressBook();
    CAddressBook(const CAddressBook&) = delete;
    CAddressBook& operator=(const CAddressBook&) = delete;

    // Opens the database shared and read-write (making it first when missing), then PERSONNE
    // with its primary key. Any failure closes everything and gives FALSE.
    BOOL Open();
    void Close();
    BOOL IsOpen() const { return m_db.IsOpen(); }
    const std::string& GetPath() const { return m_strPath; }

    // The statement becomes the current query; its first contact, or null (then there is no
    // current query). params fill the statement's '?' marks.
    std::unique_ptr<CContact> RunQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    // The next contact of the current query; null at its end or without one.
    std::unique_ptr<CContact> GetNext();
    // The latest statement run again from its start (what a list filled from this book shows);
    // null when no statement has run since the book was opened.
    std::unique_ptr<CContact> RunLatestQuery();
    bool HasLatestQuery() const { return !m_latestSql.empty(); }

    // contact's ref must be 0; the new row's ref is the database's and is not copied back.
    BOOL AddContact(CContact* contact);
    // FALSE when no row has the contact's ref.
    BOOL UpdateContact(CContact* contact);
    BOOL DeleteContact(CContact* contact);

    // The name day of the first FETE row whose prenom equals firstName without regard to case;
    // date is left alone when there is none.
    void GetNameDay(const std::string& firstName, COleDateTime& date);
    // TRUE when there is no recipient besides the sender card.
    BOOL IsEmptyExceptSender();

    std::unique_ptr<CContact> QueryAll();
    std::unique_ptr<CContact> QueryByRecipientFlag(BOOL recipient);
    std::unique_ptr<CContact> QueryByRecipientFlagOrdered(const std::string& column, BOOL recipient);
    std::unique_ptr<CContact> QueryByRecipientFlagOrderedDesc(const std::string& column, BOOL recipient);
    // The contacts whose nom begins with a letter of the group that the tab label (a string
    // id) begins with; accented initials count as their plain letter.
    std::unique_ptr<CContact> QueryLetterGroup(UINT tabLabelId, const std::string& column, BOOL recipient);
    std::unique_ptr<CContact> QueryLetterGroupDesc(UINT tabLabelId, const std::string& column, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldEquals(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldEqualsDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldContains(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldContainsDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldBeginsWith(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QueryFieldBeginsWithDesc(const std::string& column, const std::string& text, const std::string& orderColumn, BOOL recipient);
    std::unique_ptr<CContact> QuerySender();
    std::unique_ptr<CContact> QueryRef(LONG ref);
    // Null list or empty list: none. Several refs come by nom.
    std::unique_ptr<CContact> QueryRefs(const std::vector<LONG>* refs);
    // The recipients but the sender card, by the column.
    std::unique_ptr<CContact> QueryAllExceptSender(const std::string& column);
    std::unique_ptr<CContact> QueryAllExceptSenderDesc(const std::string& column);
    std::unique_ptr<CContact> QueryBirthdayReminders();
    std::unique_ptr<CContact> QueryNameDayReminders();

    // The file name inside the address-book folder.
    static constexpr const char* kFileName = "Address.mdb";
    // The shipped name days (lines "prenom;dd/mm", UTF-8) in the data folder.
    static constexpr const char* kNameDayFile = "fetes.txt";

private:
    std::unique_ptr<CContact> LetterGroup(UINT tabLabelId, const std::string& column, BOOL recipient, const char* direction);
    enum class Match { Equals, Contains, BeginsWith };
    std::unique_ptr<CContact> FieldSearch(Match match, const std::string& column, const std::string& text,
                                          const std::string& orderColumn, BOOL recipient, const char* direction);
    std::unique_ptr<CContact> Ordered(const std::string& where, const std::vector<DbValue>& params,
                                      const std::string& column, const char* direction);
    BOOL SeekContact(const CContact* contact);

    CDbDatabase m_db;
    std::unique_ptr<CDbTableDef> m_pTableDef;
    std::unique_ptr<CDbRecordset> m_pTable;
    // The rows of the current query, read whole when it runs so that no read stays pending
    // against the other users of the file.
    std::deque<std::unique_ptr<CContact>> m_query;
    std::string m_latestSql;
    std::vector<DbValue> m_latestParams;
    std::string m_strPath;
};
