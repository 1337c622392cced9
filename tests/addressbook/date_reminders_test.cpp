/*
 * Tests which birthdays and name days are due within a number of days. A window is made from the
 * current time and a day count, each stored date is moved to its next anniversary, and that day is
 * kept if it falls inside the window. The later test runs the same window over contacts in an open
 * book, where the reminder flags decide as well. The window carries its own validity, so an
 * impossible day count ends in an empty list.
 */
#include "address_book_fixture.h"

#include "addressbook/contact_dates.h"
#include "addressbook/date_reminders.h"

namespace {

// Gives the anniversary as text, or a dash when it is outside the window, so each expectation
// below fits on one line.
std::string Shown(const COleDateTime& stored, const COleDateTime& now, long long days)
{
    COleDateTime shown;
    if (!AnniversaryInWindow(stored, MakeReminderWindow(now, days), shown))
        return "-";
    return shown.Format("%d/%m/%Y");
}

} // namespace

TEST(DateReminders, WindowFromNowToTheNthDay)
{
    // Five days from 10 March at 14:00 reach 15 March, and that last day is included. The 10th
    // itself is out because its midnight lies before 14:00.
    const COleDateTime march10(2026, 3, 10, 14, 0, 0);
    EXPECT_EQ(Shown(COleDateTime(1980, 3, 10), march10, 5), "-"); // today: already past 00:00
    EXPECT_EQ(Shown(COleDateTime(1980, 3, 11), march10, 5), "11/03/2026");
    EXPECT_EQ(Shown(COleDateTime(1975, 3, 15), march10, 5), "15/03/2026");
    EXPECT_EQ(Shown(COleDateTime(1980, 3, 16), march10, 5), "-");
    EXPECT_EQ(MakeReminderWindow(march10, 5).end.Format("%d/%m/%Y"), "15/03/2026");
    EXPECT_EQ(Shown(COleDateTime(1980, 3, 11), march10, 0), "-");
    // A negative count puts the end, 7 March, before the start, so nothing can fall inside.
    EXPECT_EQ(Shown(COleDateTime(1980, 3, 11), march10, -3), "-");
    EXPECT_EQ(MakeReminderWindow(march10, -3).end.Format("%d/%m/%Y"), "07/03/2026");

    // Across the turn of the year.
    EXPECT_EQ(Shown(COleDateTime(1990, 1, 5), COleDateTime(2026, 12, 20, 9, 0, 0), 30), "05/01/2027");

    // 29 February: this leap year's before the day; the coming leap year's from the year before.
    EXPECT_EQ(Shown(COleDateTime(2000, 2, 29), COleDateTime(2028, 2, 20, 8, 0, 0), 10), "29/02/2028");
    // 29 February 2028 is 90 days after 1 December 2027, inside the 100. The year has to come from
    // the coming leap year, not from the current one.
    EXPECT_EQ(Shown(COleDateTime(2000, 2, 29), COleDateTime(2027, 12, 1, 8, 0, 0), 100), "29/02/2028");
    EXPECT_EQ(Shown(COleDateTime(2000, 2, 29), COleDateTime(2027, 2, 20, 8, 0, 0), 10), "-");
    // 2100 is no leap year: from 2097 the next 29 February is in 2104.
    EXPECT_EQ(Shown(COleDateTime(2000, 2, 29), COleDateTime(2099, 12, 1, 8, 0, 0), 100), "-");
    EXPECT_EQ(Shown(COleDateTime(2000, 2, 29), COleDateTime(2103, 12, 1, 8, 0, 0), 100), "29/02/2104");

    // A day count beyond the calendar holds nothing, either way.
    for (long long days : {3615898LL, 100000000LL, -3615898LL, 9223372036854775807LL}) {
        // The end is marked as not valid instead of wrapping round to some other date, even for
        // the largest 64-bit count.
        const ReminderWindow w = MakeReminderWindow(march10, days);
        EXPECT_NE(w.end.GetStatus(), COleDateTime::valid) << days;
        EXPECT_EQ(Shown(COleDateTime(1980, 3, 11), march10, days), "-") << days;
    }
    EXPECT_EQ(Shown(NoDate(), march10, 365), "-");
}

TEST_F(AddressBookTest, ReminderListsTakeTheFlaggedContactsInWindowInQueryOrder)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // The personal group is written back as a whole, so the builder starts from the contact's
    // current one and changes four fields.
    auto person = [](const char* nom, COleDateTime birth, int remind, COleDateTime fete, int remindFete) {
        CContact c = Person(nom, "X");
        ContactPersonal p = c.GetPersonal();
        p.datenaissance = birth;
        p.rappelnaissance = remind;
        p.datefete = fete;
        p.rappelfete = remindFete;
        c.SetPersonal(p);
        return c;
    };
    // The references come back in the order of this list, so refs[1] belongs to Bis.
    const std::vector<LONG> refs = AddAll(book, {
        person("Avril", COleDateTime(1980, 3, 14), 1, NoDate(), 0),
        person("Bis", COleDateTime(1980, 3, 12), 1, COleDateTime(2000, 3, 11), 1),
        person("Sans", COleDateTime(1980, 3, 12), 0, COleDateTime(2000, 3, 13), 0), // no reminders asked
        person("Loin", COleDateTime(1980, 6, 1), 1, NoDate(), 0),
    });
    const ReminderWindow w = MakeReminderWindow(COleDateTime(2026, 3, 10, 14, 0, 0), 5);
    // Sans has a birthday inside the window but no flag, and Loin has the flag but a day in June.
    // Bis on the 12th comes before Avril on the 14th, although Avril was added first.
    const std::vector<ReminderRow> births = CollectReminders(book, REMINDER_BIRTHDAYS, w);
    ASSERT_EQ(births.size(), 2u);
    EXPECT_EQ(births[0].nom, "Bis"); // by month and day
    EXPECT_EQ(births[0].ref, refs[1]);
    EXPECT_EQ(births[0].date.Format("%d/%m/%Y"), "12/03/2026");
    EXPECT_EQ(births[1].nom, "Avril");
    const std::vector<ReminderRow> names = CollectReminders(book, REMINDER_NAME_DAYS, w);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].date.Format("%d/%m/%Y"), "11/03/2026");
    EXPECT_TRUE(HasEventWithin(book, REMINDER_BIRTHDAYS, w));
    // By 12 March the name day of Bis on the 11th has passed. Sans has one on the 13th, inside the
    // window, but without a flag it does not count.
    EXPECT_FALSE(HasEventWithin(book, REMINDER_NAME_DAYS, MakeReminderWindow(COleDateTime(2026, 3, 12, 1, 0, 0), 30)));
    // A count of 2 to the power 40 days has no valid end, and the list is then empty, not
    // unlimited.
    EXPECT_TRUE(CollectReminders(book, REMINDER_BIRTHDAYS, MakeReminderWindow(w.now, 1LL << 40)).empty());
}
