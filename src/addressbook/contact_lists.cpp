/*
 * Turns the state of a contact list (view, letter tab, search, sort slot) into one CAddressBook
 * query, and a contact into the text of its cells. The query functions hand back the first contact
 * and leave the book on that query, so a caller walks the rest with GetNext before running another
 * query on the same book. AddUniqueContact does such a walk itself. The chosen sender lives in the
 * global g_nSenderRef, where 0 means that no card is chosen.
 */
#include "addressbook/contact_lists.h"

#include "addressbook/address_book.h"
#include "addressbook/address_book_globals.h"
#include "addressbook/contact_dates.h"
#include "resources/addressbook_dialog_ids.h"

std::unique_ptr<CContact> RunContactListQuery(const ContactListQuery& q, const CContactColumns& columns,
                                              CAddressBook& listBook, CAddressBook& searchBook)
{
    // A slot whose field has no column name falls back to nom, so the query still has a column to
    // order by.
    const std::string order = GetFieldColumnName(columns.At(q.sortSlot));
    const std::string sort = order.empty() ? GetFieldColumnName(CONTACT_FIELD_NOM) : order;
    const bool up = q.ascending;
    if (q.view == VIEW_LETTERS) {
        // Tab 0 and a tab outside 1 to 8 both list the whole book, so no label id is computed from
        // an index that has no letter group.
        if (q.letterTab <= 0 || q.letterTab >= kLetterTabCount)
            return up ? listBook.QueryByRecipientFlagOrdered(sort, TRUE) : listBook.QueryByRecipientFlagOrderedDesc(sort, TRUE);
        const UINT label = IDS_LETTER_TAB_FIRST + q.letterTab;
        return up ? listBook.QueryLetterGroup(label, sort, TRUE) : listBook.QueryLetterGroupDesc(label, sort, TRUE);
    }
    if (q.view != VIEW_SEARCH)
        return nullptr;
    const std::string field = GetFieldColumnName(kFirstContactField + q.searchField);
    // This has to come before the switch, whose default case would otherwise run SEARCH_NONE as a
    // begins-with search.
    if (field.empty() || q.searchMode == SEARCH_NONE)
        return up ? searchBook.QueryByRecipientFlagOrdered(sort, TRUE) : searchBook.QueryByRecipientFlagOrderedDesc(sort, TRUE);
    switch (q.searchMode) {
    case SEARCH_EQUALS:
        return up ? searchBook.QueryFieldEquals(field, q.searchText, sort, TRUE)
                  : searchBook.QueryFieldEqualsDesc(field, q.searchText, sort, TRUE);
    case SEARCH_CONTAINS:
        return up ? searchBook.QueryFieldContains(field, q.searchText, sort, TRUE)
                  : searchBook.QueryFieldContainsDesc(field, q.searchText, sort, TRUE);
    default:
        return up ? searchBook.QueryFieldBeginsWith(field, q.searchText, sort, TRUE)
                  : searchBook.QueryFieldBeginsWithDesc(field, q.searchText, sort, TRUE);
    }
}

std::unique_ptr<CContact> RunSenderListQuery(CAddressBook& book, const CContactColumns& columns, int sortSlot,
                                             bool ascending)
{
    std::string sort = GetFieldColumnName(columns.At(sortSlot));
    if (sort.empty())
        sort = GetFieldColumnName(CONTACT_FIELD_NOM);
    return ascending ? book.QueryByRecipientFlagOrdered(sort, FALSE) : book.QueryByRecipientFlagOrderedDesc(sort, FALSE);
}

std::string ContactCellText(const CContact& contact, int fieldId, const COleDateTime& now)
{
    // The two dates are taken out before the general case, so that they pass through the date
    // formatter and not through GetFieldText.
    if (fieldId == CONTACT_FIELD_DATENAISSANCE)
        return FormatShortDate(contact.GetDateNaissance());
    if (fieldId == CONTACT_FIELD_DATEFETE)
        return FormatShortDate(NextAnniversaryFrom(contact.GetDateFete(), now));
    if (!IsContactField(fieldId))
        return {};
    return contact.GetFieldText(fieldId);
}

std::string CardBirthDate(const CContact& contact)
{
    const COleDateTime date = contact.GetDateNaissance();
    if (date.GetStatus() != COleDateTime::valid || IsNoDate(date))
        return {};
    return date.Format("%d/%m/%y");
}

AddContactResult AddUniqueContact(CAddressBook& book, CContact& contact, BOOL recipient)
{
    const std::string nom = contact.GetNom(), prenom = contact.GetPrenom();
    // The comparison is exact, so "Durand" and "DURAND" are two different names. The walk replaces
    // the book's current query, and a match leaves it part-way.
    for (auto c = book.QueryByRecipientFlagOrdered("nom", recipient); c; c = book.GetNext())
        if (c->GetNom() == nom && c->GetPrenom() == prenom)
            return AddContactResult::Duplicate;
    // Tested after the walk: a nameless contact gives Duplicate, not NoName, when a nameless card
    // of the same kind is already stored.
    if (nom.empty() && prenom.empty())
        return AddContactResult::NoName;
    // Set only once the contact has passed both tests, so a refused contact keeps the flag it came
    // with.
    contact.SetDestinataire(recipient);
    return book.AddContact(&contact) ? AddContactResult::Added : AddContactResult::Failed;
}

bool ToggleSenderCard(LONG ref)
{
    // With g_nSenderRef at 12, a click on card 12 stores 0 and a click on card 15 stores 15, so
    // there is one sender card at most.
    if (ref == g_nSenderRef) {
        g_nSenderRef = 0;
        return false;
    }
    g_nSenderRef = ref;
    return true;
}

namespace {

// A field column uses its field id as its title id too. The order matters, since
// RecipientSortColumn takes the list's column number as an index into the table.
const std::vector<RecipientColumn> kMailColumns = {
    {IDS_RECIPIENT_MAIL_NAME, 160, 0},
    {CONTACT_FIELD_MAIL, 100, CONTACT_FIELD_MAIL},
    {CONTACT_FIELD_VILLE, 100, CONTACT_FIELD_VILLE},
    {CONTACT_FIELD_TEL1, 100, CONTACT_FIELD_TEL1},
};
const std::vector<RecipientColumn> kPrintColumns = {
    {IDS_RECIPIENT_NAME, 160, 0},
    {CONTACT_FIELD_VILLE, 100, CONTACT_FIELD_VILLE},
    {CONTACT_FIELD_TEL1, 100, CONTACT_FIELD_TEL1},
};

} // namespace

const std::vector<RecipientColumn>& RecipientColumns(bool mailMode) { return mailMode ? kMailColumns : kPrintColumns; }

std::string RecipientSortColumn(bool mailMode, int column)
{
    const std::vector<RecipientColumn>& columns = RecipientColumns(mailMode);
    // The name column has no field of its own and sorts by nom, as does an index out of range.
    // Index 2 gives ville in mail mode but tel1 in print mode.
    if (column <= 0 || column >= static_cast<int>(columns.size()))
        return GetFieldColumnName(CONTACT_FIELD_NOM);
    return GetFieldColumnName(columns[column].fieldId);
}

std::string RecipientCellText(const CContact& contact, const RecipientColumn& column)
{
    if (column.fieldId == 0)
        return contact.GetNom() + " " + contact.GetPrenom();
    return contact.GetFieldText(column.fieldId);
}
