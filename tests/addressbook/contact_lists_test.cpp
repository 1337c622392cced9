/*
 * Tests the column layout, list queries, cell texts and mail or web links that the address book's
 * list views are built from. The layout tests work on plain id vectors, while the query tests need
 * an opened book and the fixture's string table. A query takes its sort column as a slot in the
 * layout, so the layout has to exist first, and its result is read back through the book that
 * belongs to the chosen view. The sender tests share one global reference, and the link tests are
 * pure string conversions.
 */
#include "address_book_fixture.h"

#include "addressbook/contact_columns.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_lists.h"
#include "addressbook/contact_mail.h"
#include "resources/addressbook_dialog_ids.h"

using Names = std::vector<std::string>;

TEST(ContactColumns, SettingsLayoutDropsUnknownAndRepeatedIdsAndHoldsAtMost41)
{
    EXPECT_EQ(CContactColumns::FromSettings({}).Ids(), (std::vector<int>{3402, 3403, 3409, 3413, 3404, 3406, 3407}));
    EXPECT_EQ(CContactColumns::FromSettings({0, 7}).Ids(), CContactColumns::Default().Ids());
    // Order of first appearance wins: 3407 and 3402 are kept, the second 3407, then 9999, 0 and
    // the repeated 3402 are dropped, and 3434, the last known id, closes the list.
    EXPECT_EQ(CContactColumns::FromSettings({3407, 3402, 3407, 9999, 0, 3402, 3434}).Ids(),
              (std::vector<int>{3407, 3402, 3434}));
    // Three rounds of 35 ids give 105 entries. Only the 35 distinct ones become columns, yet the
    // settings are written with 41 entries.
    std::vector<int> many;
    for (int round = 0; round < 3; ++round)
        for (int id = 3400; id <= 3434; ++id)
            many.push_back(id);
    const CContactColumns full = CContactColumns::FromSettings(many);
    EXPECT_EQ(full.Count(), 35);
    EXPECT_EQ(full.ToSettings().size(), 41u);
    EXPECT_EQ(full.NameSlot(), 2);
    // Without a name column the slot is still 0, so a result of 0 does not prove that column 0
    // holds the name.
    EXPECT_EQ(CContactColumns::FromSettings({3407}).NameSlot(), 0);
}

TEST(ContactColumns, AddRemoveAndMove)
{
    CContactColumns c = CContactColumns::FromSettings({3402, 3403, 3409, 3413, 3404});
    EXPECT_FALSE(c.Add(3409)); // already a column
    EXPECT_FALSE(c.Add(3399));
    EXPECT_EQ(c.Remove(2), 0u); // column 2 of 5: the later ones close up
    EXPECT_EQ(c.Ids(), (std::vector<int>{3402, 3403, 3413, 3404}));
    // Four columns are left after the removal, so slot 4 is past the end and reads as 0 instead of
    // failing.
    EXPECT_EQ(c.At(4), 0);
    EXPECT_EQ(c.Remove(0), 0u); // nom goes while prenom stays
    // The result is a message id, with 0 for no objection. 3402 has already gone, so 3403 is the
    // last name column and has to stay.
    EXPECT_EQ(c.Remove(c.SlotOf(3403)), IDS_KEEP_A_NAME_COLUMN);
    EXPECT_TRUE(c.Contains(3403));
    EXPECT_EQ(c.Remove(30), 0u); // no such column
    EXPECT_EQ(c.Ids(), (std::vector<int>{3403, 3413, 3404}));

    // The second argument is the direction, 1 for up and -1 for down, and the result is the slot
    // where the column ends up. A move past either end returns the slot unchanged.
    EXPECT_EQ(c.Move(0, 1), 0);  // the first cannot go up
    EXPECT_EQ(c.Move(2, -1), 2); // the last cannot go down
    EXPECT_EQ(c.Move(0, -1), 1);
    EXPECT_EQ(c.Ids(), (std::vector<int>{3413, 3403, 3404}));
    EXPECT_EQ(c.Move(2, 1), 1);
    EXPECT_EQ(c.Ids(), (std::vector<int>{3413, 3404, 3403}));
    EXPECT_TRUE(c.Add(3402));
    EXPECT_EQ(c.Count(), 4);
}

TEST_F(AddressBookTest, ListViewsRunTheirQueries)
{
    // These are the letters behind letter tab 3 used below: Hugo and Gide start with one of them,
    // Zola does not.
    ui.strings[3203] = "GHIJK";
    CAddressBook listBook, searchBook;
    ASSERT_TRUE(listBook.Open());
    ASSERT_TRUE(searchBook.Open());
    CContact z = Person("Zola", "Emile");
    z.SetVille("Paris");
    CContact h = Person("Hugo", "Victor");
    h.SetVille("Besan\xE7on");
    CContact g = Person("Gide", "Andr\xE9");
    g.SetVille("Paris");
    // Contacts are added through listBook alone, yet the search queries below find them through
    // searchBook, so both books work on the same stored data. Sand carries flag 0 and is a sender,
    // which keeps her out of the recipient lists.
    AddAll(listBook, {z, h, g, Person("Sand", "George", 0)});
    const CContactColumns columns = CContactColumns::Default();

    ContactListQuery q;
    q.sortSlot = columns.NameSlot();
    EXPECT_EQ(Names({"Gide", "Hugo", "Zola"}), Noms(listBook, RunContactListQuery(q, columns, listBook, searchBook)));
    q.ascending = false;
    EXPECT_EQ(Names({"Zola", "Hugo", "Gide"}), Noms(listBook, RunContactListQuery(q, columns, listBook, searchBook)));
    // The descending order from the previous query still applies, so Hugo comes before Gide.
    q.letterTab = 3;
    EXPECT_EQ(Names({"Hugo", "Gide"}), Noms(listBook, RunContactListQuery(q, columns, listBook, searchBook)));

    // The search view before any search lists every recipient, from the search book.
    q = {};
    q.view = VIEW_SEARCH;
    EXPECT_EQ(Names({"Gide", "Hugo", "Zola"}), Noms(searchBook, RunContactListQuery(q, columns, listBook, searchBook)));
    // The search field is an offset from the first contact field, not the field id itself.
    q.searchField = CONTACT_FIELD_VILLE - kFirstContactField;
    q.searchText = "Paris";
    q.searchMode = SEARCH_EQUALS;
    EXPECT_EQ(Names({"Gide", "Zola"}), Noms(searchBook, RunContactListQuery(q, columns, listBook, searchBook)));
    q.searchText = "an";
    q.searchMode = SEARCH_CONTAINS;
    EXPECT_EQ(Names({"Hugo"}), Noms(searchBook, RunContactListQuery(q, columns, listBook, searchBook)));
    q.searchText = "Bes";
    q.searchMode = SEARCH_BEGINS;
    EXPECT_EQ(Names({"Hugo"}), Noms(searchBook, RunContactListQuery(q, columns, listBook, searchBook)));
    // Sorted by the town column, descending.
    q.searchText = "";
    // An empty search text lists all three recipients again, whatever the mode left over from
    // above. Two of them share Paris, so only the last place, Besan\xE7on, is certain.
    q.sortSlot = columns.SlotOf(CONTACT_FIELD_VILLE);
    q.ascending = false;
    const Names byTown = Noms(searchBook, RunContactListQuery(q, columns, listBook, searchBook));
    ASSERT_EQ(byTown.size(), 3u);
    EXPECT_EQ(byTown.back(), "Hugo");
    // The card view has no list to run, so callers must expect a null result here.
    q.view = VIEW_CARD;
    EXPECT_EQ(RunContactListQuery(q, columns, listBook, searchBook), nullptr);

    EXPECT_EQ(Names({"Sand"}), Noms(listBook, RunSenderListQuery(listBook, columns, 0, true)));
}

TEST_F(AddressBookTest, NewContactsAreRefusedWhenTheirNamesRepeatExactly)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact first = Person("Martin", "Claire");
    EXPECT_EQ(AddUniqueContact(book, first, TRUE), AddContactResult::Added);
    CContact again = Person("Martin", "Claire");
    EXPECT_EQ(AddUniqueContact(book, again, TRUE), AddContactResult::Duplicate);
    // Names are compared with case, so MARTIN and Martin can both be recipients.
    CContact otherCase = Person("MARTIN", "Claire");
    EXPECT_EQ(AddUniqueContact(book, otherCase, TRUE), AddContactResult::Added);
    // A sender card of the same name is another kind of contact.
    CContact card = Person("Martin", "Claire", 0);
    EXPECT_EQ(AddUniqueContact(book, card, FALSE), AddContactResult::Added);
    CContact nobody;
    EXPECT_EQ(AddUniqueContact(book, nobody, TRUE), AddContactResult::NoName);
    // Only the counts are compared, which leaves the order of MARTIN and Martin open. It also
    // shows that the refused duplicate and the nameless contact were not stored as recipients.
    EXPECT_EQ(Names({"MARTIN", "Martin"}).size(), Noms(book, book.QueryByRecipientFlag(TRUE)).size());
    EXPECT_EQ(Names({"Martin"}), Noms(book, book.QueryByRecipientFlag(FALSE)));
}

TEST(ContactLists, SenderToggleAndCellTexts)
{
    // The sender reference is a global, so it is reset before use; 0 means no sender. Choosing 7
    // and then 9 replaces the sender, and choosing 9 again clears it, which is when the toggle
    // returns false.
    g_nSenderRef = 0;
    EXPECT_TRUE(ToggleSenderCard(7));
    EXPECT_EQ(g_nSenderRef, 7);
    EXPECT_TRUE(ToggleSenderCard(9));
    EXPECT_EQ(g_nSenderRef, 9);
    EXPECT_FALSE(ToggleSenderCard(9));
    EXPECT_EQ(g_nSenderRef, 0);

    CContact c;
    c.SetNom("Martin");
    c.SetDateFete(COleDateTime(2000, 7, 14));
    const COleDateTime july13(2026, 7, 13, 12, 0, 0), july14(2026, 7, 14, 12, 0, 0);
    // The stored year 2000 is not shown: the cell gives the next name day after the passed time.
    // At noon on 13 July that is the next day, at noon on 14 July it is already 2027.
    EXPECT_EQ(ContactCellText(c, CONTACT_FIELD_DATEFETE, july13), FormatShortDate(COleDateTime(2026, 7, 14)));
    EXPECT_EQ(ContactCellText(c, CONTACT_FIELD_DATEFETE, july14), FormatShortDate(COleDateTime(2027, 7, 14)));
    EXPECT_EQ(ContactCellText(c, CONTACT_FIELD_DATENAISSANCE, july14), "");
    EXPECT_EQ(CardBirthDate(c), "");
    c.SetDateNaissance(COleDateTime(1979, 5, 2));
    EXPECT_EQ(CardBirthDate(c), "02/05/79");
    EXPECT_EQ(ContactCellText(c, CONTACT_FIELD_NOM, july14), "Martin");
    EXPECT_EQ(ContactCellText(c, 0, july14), "");

    // The flag swaps the third column between telephone and town. Slot 9 is out of range and falls
    // back to sorting by nom.
    EXPECT_EQ(RecipientSortColumn(false, 2), "tel1");
    EXPECT_EQ(RecipientSortColumn(true, 2), "ville");
    EXPECT_EQ(RecipientSortColumn(true, 0), "nom");
    EXPECT_EQ(RecipientSortColumn(true, 9), "nom");
    c.SetPrenom("Claire");
    EXPECT_EQ(RecipientCellText(c, RecipientColumns(true)[0]), "Martin Claire");
}

TEST(ContactMail, AddressesCannotAddHeadersAndOnlyWebSitesOpen)
{
    EXPECT_EQ(MailToUri("claire@exemple.fr", ""), "mailto:claire@exemple.fr");
    // In a mailto link, ? starts the header fields and & separates them. Percent-encoding them,
    // along with = and /, keeps the whole text inside the address, while @ stays readable.
    EXPECT_EQ(MailToUri("a@b.fr?cc=x@y.fr&attach=/etc/passwd", ""),
              "mailto:a@b.fr%3Fcc%3Dx@y.fr%26attach%3D%2Fetc%2Fpasswd");
    // The subject is converted from its single-byte form to UTF-8 before encoding, so \xEA becomes
    // %C3%AA. A literal % must become %25, or it would read as the start of an escape.
    EXPECT_EQ(MailToUri("100%@b.fr", "Bonne f\xEAte"), "mailto:100%25@b.fr?subject=Bonne%20f%C3%AAte");
    EXPECT_EQ(MailToUri("  ", ""), "");
    // An empty setting falls back to xdg-email. The command is a list of separate arguments, with
    // the link as one element.
    EXPECT_EQ(MailCommand("", "mailto:a@b.fr"), (std::vector<std::string>{"xdg-email", "mailto:a@b.fr"}));
    EXPECT_EQ(MailCommand("/usr/bin/my-mail", "u"), (std::vector<std::string>{"/usr/bin/my-mail", "u"}));

    const struct {
        const char* site;
        const char* expected;
    } cases[] = {
        {"www.exemple.fr", "http://www.exemple.fr"},
        {" https://exemple.fr/page ", "https://exemple.fr/page"},
        {"HTTP://exemple.fr", "HTTP://exemple.fr"},
        {"exemple.fr:8080/x", "http://exemple.fr:8080/x"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://exemple.fr", ""},
        {"", ""},
        {"caf\xE9.fr", "http://caf\xC3\xA9.fr"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContactWebAddress(c.site), c.expected) << c.site;
}
