// What the contact lists of the address-book dialog, the sender chooser and the recipients
// chooser show, without any window: which query a view runs (letter group, search, sort
// column and direction), the text of a cell, the rule that keeps one card per name, and the
// sender card's toggle.
#pragma once

#include "addressbook/contact.h"
#include "addressbook/contact_columns.h"

#include <memory>
#include <string>
#include <vector>

class CAddressBook;

// The address-book dialog's views: the list by letter group, the list by search, the card.
enum ContactView { VIEW_LETTERS = 0, VIEW_SEARCH = 1, VIEW_CARD = 2 };
// Search modes; SEARCH_NONE until the first search (the view then lists every recipient).
enum ContactSearchMode { SEARCH_NONE = -1, SEARCH_EQUALS = 0, SEARCH_CONTAINS = 1, SEARCH_BEGINS = 2 };

inline constexpr int kLetterTabCount = 9;

struct ContactListQuery {
    int view = VIEW_LETTERS;
    int letterTab = 0;              // 0 the whole book, 1 to 8 the letter groups (strings 3201..3208)
    int searchField = 2;            // index of the field id (3400 + index): nom
    int searchMode = SEARCH_NONE;
    std::string searchText;
    int sortSlot = 0;               // slot of the column layout whose field orders the list
    bool ascending = true;
};

// The first recipient of the view's query, the rest left in the book's current query (the
// letter view reads listBook, the search view searchBook); the card view runs none.
std::unique_ptr<CContact> RunContactListQuery(const ContactListQuery& query, const CContactColumns& columns,
                                              CAddressBook& listBook, CAddressBook& searchBook);

// The sender cards (recipient flag clear) ordered by the slot's field.
std::unique_ptr<CContact> RunSenderListQuery(CAddressBook& book, const CContactColumns& columns, int sortSlot,
                                             bool ascending);

// The text of a contact list's cell: the field's text; the birth date in the user's short
// form; the name day at its next occurrence from now; empty for no date and any other id.
std::string ContactCellText(const CContact& contact, int fieldId, const COleDateTime& now);

// The card view's birth date: "%d/%m/%y", empty for no date.
std::string CardBirthDate(const CContact& contact);

enum class AddContactResult { Added, Duplicate, NoName, Failed };
// Adds the contact as a recipient or a sender card unless it has neither nom nor prenom, or a
// contact of the same kind has exactly the same nom and prenom.
AddContactResult AddUniqueContact(CAddressBook& book, CContact& contact, BOOL recipient);

// Clicking the sender check on a card: the card becomes the sender card, or stops being it
// when it was. Gives whether it is the sender card afterwards.
bool ToggleSenderCard(LONG ref);

// The recipients chooser's columns and sort columns: e-mail mode shows name, mail, town and
// phone; print mode name, town and phone. The first column is "nom prenom".
struct RecipientColumn {
    UINT title;
    int width;
    int fieldId; // 0 for the name column
};
const std::vector<RecipientColumn>& RecipientColumns(bool mailMode);
std::string RecipientSortColumn(bool mailMode, int column);
std::string RecipientCellText(const CContact& contact, const RecipientColumn& column);
