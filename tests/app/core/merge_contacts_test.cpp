/*
 * Checks which contact fills the merge fields in a preview or a print. Refresh takes the first
 * recipient and the sender from the book, Ensure fills whatever is missing with samples, and
 * GetFieldText picks a contact from the field's code. A fake book stands in for the real one, so
 * each absence can be staged.
 */
#include "addressbook/address_book_globals.h"
#include "app/core/merge_contacts.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CContact> Named(const std::string& nom)
{
    auto c = std::make_unique<CContact>();
    c->SetNom(nom);
    return c;
}

class FakeBook final : public IAddressBookService {
public:
    bool opens = true;
    bool hasSender = false;
    int closes = 0;
    bool Open() override { return opens; }
    void Close() override { ++closes; }
    std::unique_ptr<CContact> QueryFirstRecipient() override { return Named("Durand"); }
    std::unique_ptr<CContact> QuerySender() override { return hasSender ? Named("Moi") : nullptr; }
};

} // namespace

TEST(PreviewContacts, RecipientAndSenderFromTheBookWithSamplesForTheMissing)
{
    // String 7002 is the sample surname.
    RecordingUi ui;
    ui.strings[7002] = "Martin";
    FakeBook book;
    CPreviewContacts contacts;
    contacts.Refresh(book);
    EXPECT_EQ(g_bAddressBookUnavailable, 0);
    EXPECT_EQ(book.closes, 1);
    contacts.Ensure();
    // 0x1002 reads the recipient and 0x2002 the sender; 0x4001 belongs to neither and returns the
    // label passed in.
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", false, nullptr), "Durand");
    EXPECT_EQ(contacts.GetFieldText(0x2002, "x", false, nullptr), "Martin");
    EXPECT_EQ(contacts.GetFieldText(0x4001, "label", false, nullptr), "label");

    book.opens = false;
    contacts.Refresh(book);
    EXPECT_EQ(g_bAddressBookUnavailable, 1);
    contacts.Ensure();
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", false, nullptr), "Martin");
    // The flag is a global and would carry over to later tests.
    g_bAddressBookUnavailable = 0;
}

TEST(PreviewContacts, FirstUseFillsSamplesAndMergePrintTakesThePrintsRecipient)
{
    RecordingUi ui;
    ui.strings[7002] = "Martin";
    CPreviewContacts contacts;
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", false, nullptr), "Martin");
    const auto current = Named("Leroy");
    // When merging, the contact passed in wins over the preview's own; without one, the sample is
    // used.
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", true, current.get()), "Leroy");
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", true, nullptr), "Martin");
}
