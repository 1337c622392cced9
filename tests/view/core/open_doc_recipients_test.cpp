// The merge print's walk over the recipient contacts, on a real address book in a private
// folder.
#include "addressbook/address_book_fixture.h"
#include "addressbook/contact.h"
#include "view/core/open_doc_set.h"

#include <gtest/gtest.h>

class OpenDocRecipients : public AddressBookTest {};

TEST_F(OpenDocRecipients, WalksTheChosenContactsOfTheAddressBook)
{
    // The references outlive the inner block, while the book that made them is destroyed at its
    // end, before the set opens the address book itself.
    std::vector<LONG> refs;
    {
        CAddressBook book;
        ASSERT_TRUE(book.Open());
        refs = AddAll(book, {Person("Martin", "Anne"), Person("Bernard", "Luc"), Person("Petit", "Zoé")});
    }
    COpenDocSet set;
    // Leaving out refs[1] makes the walk prove its filter: Bernard is in the book but must not
    // appear among the names.
    set.SetRecipientRefs(std::make_unique<std::vector<LONG>>(std::vector<LONG>{refs[0], refs[2]}));
    ASSERT_TRUE(set.BeginRecipients());
    EXPECT_EQ(0, g_bAddressBookUnavailable);
    EXPECT_EQ(2, set.GetRecipientCount());
    ASSERT_TRUE(set.QueryRecipients());
    std::vector<std::string> noms{set.GetCurrentRecipient()->GetNom()};
    // QueryRecipients already stands on the first contact, so Martin is read before the loop and
    // NextRecipient only has to bring Petit.
    while (set.NextRecipient())
        noms.push_back(set.GetCurrentRecipient()->GetNom());
    EXPECT_EQ((std::vector<std::string>{"Martin", "Petit"}), noms); // by nom
    EXPECT_EQ(nullptr, set.GetCurrentRecipient());
    set.EndRecipients();
    EXPECT_EQ(1, set.GetRecipientCount());
}

TEST_F(OpenDocRecipients, AnAddressBookThatCannotOpenLetsThePrintGoOnWithoutContacts)
{
    // The shared folder is a file: the database cannot be made there.
    const std::string notAFolder = Scratch("plain-file");
    // The temporary stream closes at the end of this statement, so the file exists before it is
    // named as the shared folder.
    std::ofstream(notAFolder) << "x";
    SetSharedFolder(notAFolder);
    COpenDocSet set;
    set.SetRecipientRefs(std::make_unique<std::vector<LONG>>(std::vector<LONG>{1, 2}));
    EXPECT_FALSE(set.BeginRecipients());
    EXPECT_NE(0, g_bAddressBookUnavailable);
    EXPECT_EQ(1, set.GetRecipientCount());
    EXPECT_FALSE(set.QueryRecipients());
    // The flag is a global that outlives the test, so it is cleared for the tests that run later
    // in the same process.
    g_bAddressBookUnavailable = 0;
}
