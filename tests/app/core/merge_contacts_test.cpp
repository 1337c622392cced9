#include "app/core/merge_contacts.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {

class FakeContact final : public IMergeContact {
public:
    explicit FakeContact(std::string name) : m_name(std::move(name)) {}
    std::string GetFieldText(int id) const override { return id == 3402 ? m_name : std::string(); }
    int GetRef() const override { return 1; }
    std::string GetMail() const override { return {}; }

private:
    std::string m_name;
};

class FakeBook final : public IAddressBookService {
public:
    bool opens = true;
    bool hasSender = false;
    int closes = 0;
    bool Open() override { return opens; }
    void Close() override { ++closes; }
    std::unique_ptr<IMergeContact> QueryFirstRecipient() override { return std::make_unique<FakeContact>("Durand"); }
    std::unique_ptr<IMergeContact> QuerySender() override
    {
        return hasSender ? std::make_unique<FakeContact>("Moi") : nullptr;
    }
};

std::time_t LocalMidnight(int year, int month, int day, int hour = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace

TEST(SampleContact, FieldsComeFromTheSampleStrings)
{
    RecordingUi ui;
    ui.strings[7002] = "Martin";
    ui.strings[7029] = "14/07/1980";
    ui.strings[7030] = "15/08";
    const CSampleContact sample(LocalMidnight(2026, 3, 1));
    EXPECT_EQ(sample.GetFieldText(3402), "Martin");
    EXPECT_EQ(sample.GetFieldText(3416), "#7016");
    EXPECT_EQ(sample.GetFieldText(3429), "14/07/1980");
    EXPECT_EQ(sample.GetFieldText(3430), "15/08/2026");
    EXPECT_EQ(sample.GetFieldText(3399), "");
    EXPECT_EQ(sample.GetFieldText(3435), "");
    // On the name day itself, after midnight, next year's date is shown.
    EXPECT_EQ(CSampleContact(LocalMidnight(2026, 8, 15, 9)).GetFieldText(3430), "15/08/2027");
    EXPECT_EQ(CSampleContact(LocalMidnight(2026, 8, 14, 23)).GetFieldText(3430), "15/08/2026");
}

TEST(PreviewContacts, RecipientAndSenderFromTheBookWithSamplesForTheMissing)
{
    RecordingUi ui;
    ui.strings[7002] = "Martin";
    FakeBook book;
    CPreviewContacts contacts;
    contacts.Refresh(&book);
    EXPECT_EQ(g_bAddressBookUnavailable, 0);
    EXPECT_EQ(book.closes, 1);
    contacts.Ensure();
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", false, nullptr), "Durand");
    EXPECT_EQ(contacts.GetFieldText(0x2002, "x", false, nullptr), "Martin");
    EXPECT_EQ(contacts.GetFieldText(0x4001, "label", false, nullptr), "label");

    book.opens = false;
    contacts.Refresh(&book);
    EXPECT_EQ(g_bAddressBookUnavailable, 1);
    contacts.Ensure();
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", false, nullptr), "Martin");
    g_bAddressBookUnavailable = 0;
}

TEST(PreviewContacts, MergePrintTakesThePrintsRecipient)
{
    RecordingUi ui;
    ui.strings[7002] = "Martin";
    CPreviewContacts contacts;
    const FakeContact current("Leroy");
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", true, &current), "Leroy");
    EXPECT_EQ(contacts.GetFieldText(0x1002, "x", true, nullptr), "Martin");
    EXPECT_EQ(contacts.GetFieldText(0x2002, "x", true, nullptr), "Martin");
}
