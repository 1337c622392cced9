/*
 * Tests how the contact sheet's pages are checked and saved, and the anniversary dates behind
 * them. A page's texts are loaded from a contact into a map keyed by control id, edited there,
 * checked as a whole, and then written back into the contact. The check reports a single error, so
 * the order of its stages decides what the user sees first. Saving the private page may also look
 * up a name day, which needs an open book and the current time.
 */
#include "address_book_fixture.h"

#include "addressbook/contact_checks.h"
#include "addressbook/contact_dates.h"
#include "addressbook/contact_sheet.h"
#include "resources/addressbook_dialog_ids.h"

TEST(ContactChecks, PhoneMailWebAndNames)
{
    const struct {
        FieldCheck check;
        const char* text;
        UINT expected;
    } cases[] = {
        {FieldCheck::Phone, "", 0},
        {FieldCheck::Phone, "01 23 45 67 89", 0},
        {FieldCheck::Phone, "+33 (0)1.23.45.67.89", 0},
        {FieldCheck::Phone, "1234", IDS_BAD_PHONE},        // fewer than 8 characters
        {FieldCheck::Phone, "01234a6789", IDS_BAD_PHONE},  // a letter among the digits
        {FieldCheck::Phone, "0123456789012345678901234567890", IDS_BAD_PHONE}, // 31
        {FieldCheck::Mail, "", 0},
        {FieldCheck::Mail, "claire@exemple", IDS_BAD_MAIL_FORM},
        {FieldCheck::Mail, "claire.martin@exemple", 0},
        {FieldCheck::Mail, "a.b@c", 0},                     // both, in any order
        {FieldCheck::Mail, "h\xE9l\xE8ne@exemple.fr", IDS_BAD_MAIL_CHARACTERS},
        {FieldCheck::Mail, "a b@exemple.fr", IDS_BAD_MAIL_CHARACTERS},
        {FieldCheck::WebSite, "", 0},
        {FieldCheck::WebSite, "exemple.fr", IDS_BAD_WEB_FORM},
        {FieldCheck::WebSite, "http://exemple.fr", 0},      // the scheme holds an h
        {FieldCheck::WebSite, "www.exemple.fr", 0},
        {FieldCheck::WebSite, "www.ex emple.fr", IDS_BAD_WEB_CHARACTERS},
        {FieldCheck::Name, "Jean-Pierre d'Arc", 0},
        {FieldCheck::Name, "\xE9lodie", 0},
        {FieldCheck::Name, "\xC9mile", 0},                  // an accented capital
        {FieldCheck::Name, "\xC7" "a", 0},
        {FieldCheck::Name, "Anne2", IDS_BAD_NAME},
        {FieldCheck::Name, "\xDF", IDS_BAD_NAME},
        {FieldCheck::None, "anything \x01", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckField(c.check, c.text), c.expected) << c.text;
}

TEST(ContactSheet, ChecksRunInTheExchangeOrderThenNamesThenLengths)
{
    CContact contact;
    SheetTexts texts = LoadSheetTexts(ContactPage::Private, contact);
    // Both names empty: the sheet is refused with 10018.
    EXPECT_EQ(CheckSheetTexts(ContactPage::Private, texts).message, IDS_CONTACT_NEEDS_NAME);
    // One name is enough, so filling nom lifts the first refusal although prenom is still empty.
    // At 51 characters the text then fails on its length.
    texts[1012] = std::string(51, 'a'); // nom
    SheetError e = CheckSheetTexts(ContactPage::Private, texts);
    EXPECT_EQ(e.message, 10067u);
    EXPECT_EQ(e.control, 1012);
    EXPECT_TRUE(e.stop);
    // A refused character comes before any length: fax (1053) is exchanged before mail (1037).
    texts[1053] = "12";
    texts[1037] = "nobody";
    e = CheckSheetTexts(ContactPage::Private, texts);
    EXPECT_EQ(e.control, 1053);
    EXPECT_EQ(e.message, IDS_BAD_PHONE);
    texts[1053] = "";
    // With the fax cleared, the mail error comes up although nom is still 51 characters long, so
    // lengths are looked at last.
    EXPECT_EQ(CheckSheetTexts(ContactPage::Private, texts).message, IDS_BAD_MAIL_FORM);
    texts[1037] = "";
    texts[1012] = "Martin";
    // An error without a message converts to false, which is how callers learn that the page may
    // be saved.
    EXPECT_FALSE(CheckSheetTexts(ContactPage::Private, texts));

    SheetTexts pro = LoadSheetTexts(ContactPage::Professional, contact);
    // The contact has no name here, yet the slogan's length is what gets reported: the demand for
    // a name does not hold up this page.
    pro[1020] = std::string(256, 's'); // slogan
    EXPECT_EQ(CheckSheetTexts(ContactPage::Professional, pro).message, 10082u);
    // The slogan is still too long, but the digit in fonction is a refused character and is
    // reported first.
    pro[1051] = "Chef 1"; // fonction takes a name
    EXPECT_EQ(CheckSheetTexts(ContactPage::Professional, pro).message, IDS_BAD_NAME);

    SheetTexts personal = LoadSheetTexts(ContactPage::Personal, contact);
    // Control 1053 is the fax on the private page and the notes here. Ids repeat between pages, so
    // a text map only makes sense together with its page.
    personal[1053] = std::string(256, 'n'); // notes
    EXPECT_EQ(CheckSheetTexts(ContactPage::Personal, personal).message, 10087u);
}

TEST_F(AddressBookTest, SavingThePrivatePageLooksUpTheNameDayOfANewFirstName)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact c = Person("Durand", "Paul");
    // This date is set by hand and differs from what a lookup would store, so it reveals whether
    // the save ran one.
    c.SetDateFete(COleDateTime(2001, 6, 29));
    const COleDateTime july14(2026, 7, 14, 10, 0, 0);

    SheetTexts texts = LoadSheetTexts(ContactPage::Private, c);
    texts[1027] = "1 rue Haute";
    SaveSheetTexts(ContactPage::Private, texts, c, &book, july14);
    EXPECT_EQ(c.GetDateFete().m_dt, COleDateTime(2001, 6, 29).m_dt); // first name unchanged
    EXPECT_EQ(c.GetAdresse(), "1 rue Haute");

    // A changed first name triggers the lookup. Marie's day, 15 August, is still ahead of 14 July
    // 2026, so the year stays 2026.
    texts[1014] = "Marie";
    SaveSheetTexts(ContactPage::Private, texts, c, &book, july14);
    EXPECT_EQ(c.GetDateFete().m_dt, COleDateTime(2026, 8, 15).m_dt);
    EXPECT_EQ(c.GetPrenom(), "Marie");

    texts[1014] = "Inconnu";
    // A first name missing from the calendar clears the date; keeping Marie's day would attach it
    // to the wrong name.
    SaveSheetTexts(ContactPage::Private, texts, c, &book, july14);
    EXPECT_TRUE(IsNoDate(c.GetDateFete()));

    // A name day already past this year falls next year.
    texts[1014] = "Jean"; // 27 December in the calendar
    SaveSheetTexts(ContactPage::Private, texts, c, &book, COleDateTime(2026, 12, 28));
    EXPECT_EQ(c.GetDateFete().m_dt, COleDateTime(2027, 12, 27).m_dt);
}

TEST(ContactSheet, PagesKeepWhatTheyDoNotShow)
{
    CContact c;
    c.SetNom("Martin");
    c.SetPrenom("Claire");
    c.SetSociete("Atelier");
    c.SetConjoint("Paul");
    SheetTexts pro = LoadSheetTexts(ContactPage::Professional, c);
    pro[1020] = "Toujours mieux";
    // No book is passed, since these two saves do not change the first name and so need no name
    // day. Only control 1020 differs from the loaded map, and societe comes back as it was.
    SaveSheetTexts(ContactPage::Professional, pro, c, nullptr, CurrentDateTime());
    EXPECT_EQ(c.GetProfessional().slogan, "Toujours mieux");
    EXPECT_EQ(c.GetSociete(), "Atelier");
    SheetTexts personal = LoadSheetTexts(ContactPage::Personal, c);
    EXPECT_EQ(personal[1052], "Paul");
    // Control 507 is the partner's surname, held apart from the contact's own nom, which must
    // remain Martin.
    personal[507] = "Dupont";
    SaveSheetTexts(ContactPage::Personal, personal, c, nullptr, CurrentDateTime());
    EXPECT_EQ(c.GetConjointNom(), "Dupont");
    EXPECT_EQ(c.GetNom(), "Martin");
    // Counts out of range become 0 rather than the nearest limit.
    EXPECT_EQ(SheetChildrenCount(300), 0);
    EXPECT_EQ(SheetChildrenCount(-1), 0);
    EXPECT_EQ(SheetChildrenCount(3), 3);
}

TEST(ContactDates, NextAnniversaryKeepsGregorianLeapYears)
{
    // The anniversary counts as midnight of its day and is compared with the full time of now. At
    // 09:00 on 14 July that midnight has passed, so the result is 2027, while at exactly 00:00 it
    // is still 2026. A 29 February waits for the next leap year and is not moved to a neighbouring
    // day.
    const struct {
        COleDateTime stored, now, expected;
    } cases[] = {
        {COleDateTime(1990, 7, 14), COleDateTime(2026, 7, 13, 23, 0, 0), COleDateTime(2026, 7, 14)},
        {COleDateTime(1990, 7, 14), COleDateTime(2026, 7, 14, 9, 0, 0), COleDateTime(2027, 7, 14)}, // on the day: next year's
        {COleDateTime(1990, 7, 14), COleDateTime(2026, 7, 14), COleDateTime(2026, 7, 14)},         // exactly midnight
        {COleDateTime(2000, 2, 29), COleDateTime(2028, 1, 15), COleDateTime(2028, 2, 29)},
        {COleDateTime(2000, 2, 29), COleDateTime(2028, 3, 1), COleDateTime(2032, 2, 29)},
        {COleDateTime(2000, 2, 29), COleDateTime(2097, 3, 1), COleDateTime(2104, 2, 29)}, // 2100 is no leap year
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextAnniversaryFrom(c.stored, c.now).Format("%d/%m/%Y"), c.expected.Format("%d/%m/%Y"))
            << c.now.Format("%d/%m/%Y %H:%M");
    // A missing date has no anniversary, so the result must be tested for a valid status before
    // use.
    EXPECT_NE(NextAnniversaryFrom(NoDate(), COleDateTime(2026, 1, 1)).GetStatus(), COleDateTime::valid);
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_TRUE(IsLeapYear(2000));
}
