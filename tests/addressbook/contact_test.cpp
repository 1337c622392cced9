/*
 * Tests the contact record itself: how field ids map to columns and texts, how grouped fields are
 * set together, how dates are written, read and carried forward, and how a sample contact is
 * filled. Most of it needs no database or user interface. The sample tests are the exception,
 * because their values come from a string table that the fixture fills before each test. Dates
 * without a value pass through many of these functions, and the tests fix what each one gives for
 * them.
 */
#include "addressbook/contact.h"
#include "addressbook/contact_dates.h"
#include "resources/addressbook_ids.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

TEST(ContactFields, IdsFollowTheColumnsAndSkipSlogan)
{
    // Ids run without a gap from 3400 to 3434, and the slogan has none: spays is 3420 and fonction
    // follows at 3421. Ids just outside the range, and 0, give an empty name rather than an error.
    const struct {
        int id;
        const char* column;
    } cases[] = {
        {3400, "qualite"}, {3402, "nom"}, {3413, "mail"}, {3420, "spays"}, {3421, "fonction"}, {3428, "ssite"},
        {3429, "datenaissance"}, {3430, "datefete"}, {3431, "conjoint"}, {3432, "conjointnom"}, {3433, "notes"},
        {3434, "compadresse"}, {3399, ""}, {3435, ""}, {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFieldColumnName(c.id), c.column) << c.id;
    // The low part of a merge code is the offset from 3400 and the high part is dropped: 0x1000 +
    // 21 gives 3421, and 0x2000 + 2 gives 3402.
    EXPECT_EQ(FieldIdOfMergeCode(0x1000 + 21), 3421);
    EXPECT_EQ(FieldIdOfMergeCode(0x2000 + 2), CONTACT_FIELD_NOM);
}

TEST(ContactFields, FieldTextOfEveryKind)
{
    CContact c;
    c.SetQualite("Madame");
    c.SetFonction("Chef");
    c.SetSsite("www.exemple.fr");
    c.SetConjointNom("Durand");
    c.SetCompAdresse("B\xE2timent B");
    c.SetDateNaissance(COleDateTime(1980, 5, 12));
    EXPECT_EQ(c.GetFieldText(3400), "Madame");
    EXPECT_EQ(c.GetFieldText(3421), "Chef");
    EXPECT_EQ(c.GetFieldText(3428), "www.exemple.fr");
    EXPECT_EQ(c.GetFieldText(3432), "Durand");
    EXPECT_EQ(c.GetFieldText(3434), "B\xE2timent B");
    // Only the presence of a text is checked, because the form of a short date depends on the
    // locale.
    EXPECT_FALSE(c.GetFieldText(3429).empty());
    EXPECT_EQ(c.GetFieldText(3430), ""); // no name day
    EXPECT_EQ(c.GetFieldText(3399), "");
    EXPECT_EQ(c.GetFieldText(3435), "");
}

TEST(ContactFields, GroupsCarrySloganThoughItHasNoId)
{
    CContact c;
    ContactProfessional pro;
    pro.societe = "Atelier";
    pro.slogan = "Toujours mieux";
    pro.service = "Ventes";
    // The group and the single getters read the same fields, so setting the group also changes
    // societe and service. It is the way to reach the slogan, which no field id covers.
    c.SetProfessional(pro);
    EXPECT_EQ(c.GetProfessional().slogan, "Toujours mieux");
    EXPECT_EQ(c.GetSociete(), "Atelier");
    EXPECT_EQ(c.GetService(), "Ventes");

    ContactPersonal personal;
    personal.rappelnaissance = 5; // any nonzero value is the flag set
    personal.nombreEnfants = 3;
    c.SetPersonal(personal);
    EXPECT_EQ(c.GetRappelNaissance(), 1);
    EXPECT_EQ(c.GetPersonal().nombreEnfants, 3);
}

TEST(ContactDates, ShortDateAndStoredText)
{
    const COleDateTime d(2003, 2, 7);
    EXPECT_EQ(StoredDateText(d), "07/02/2003");
    // No date is day zero of OLE dates, 30 December 1899. The stored form writes it out as such,
    // while the display form below leaves it empty.
    EXPECT_EQ(StoredDateText(NoDate()), "30/12/1899");
    EXPECT_EQ(FormatShortDate(d, "C"), "07/02/2003");
    EXPECT_EQ(FormatShortDate(NoDate(), "C"), "");
    COleDateTime invalid;
    // A date with an invalid status is also shown as empty, whatever number it holds.
    invalid.m_status = COleDateTime::invalid;
    EXPECT_EQ(FormatShortDate(invalid, "C"), "");
}

// The plain C locale, by whichever name the system gives it, has the American month/day/year
// as its short date; the program shows and reads day/month/year there instead.
TEST(ContactDates, ThePlainLocaleUnderAnyNameGivesDayMonthYear)
{
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsPlainDateLocale(name));
        EXPECT_EQ(FormatShortDate(COleDateTime(2026, 12, 20), name), "20/12/2026");
        // 05/01/27 must be read as 5 January, not 1 May, and its two-digit year as 2027. The order
        // with the year first is accepted as well, and blanks around the text are ignored.
        for (const auto& [text, year, month, day] : std::vector<std::tuple<const char*, int, int, int>>{
                 {"05/01/27", 2027, 1, 5}, {"20/12/2026", 2026, 12, 20}, {" 2026-12-20 ", 2026, 12, 20}}) {
            COleDateTime date;
            ASSERT_TRUE(ParseShortDate(text, date, name)) << text;
            EXPECT_EQ(date.m_dt, COleDateTime(year, month, day).m_dt) << text << " read as " << date.Format("%d/%m/%Y");
        }
        // A text that cannot be read leaves the caller's date as it was. Here 20 would have to be
        // the month, and the parser does not try the American order instead.
        COleDateTime untouched(2000, 1, 1);
        EXPECT_FALSE(ParseShortDate("12/20/26", untouched, name)) << "month 20";
        EXPECT_EQ(untouched.m_dt, COleDateTime(2000, 1, 1).m_dt);
    }
    // A locale the system does not have is the plain one too.
    EXPECT_TRUE(IsPlainDateLocale("xx_YY.nowhere"));
    EXPECT_EQ(FormatShortDate(COleDateTime(2026, 12, 20), "xx_YY.nowhere"), "20/12/2026");
}

TEST(ContactDates, NextOccurrenceOfAnniversaries)
{
    // Here today still counts, even at 18:00, and the result is the plain day without a time.
    // NextAnniversaryFrom differs: once midnight has passed it moves on to the next year. A 29
    // February goes to the next real one, so from March 2096 it skips 2100 and lands in 2104.
    const struct {
        COleDateTime anniversary, today, expected;
    } cases[] = {
        {COleDateTime(1980, 5, 12), COleDateTime(2026, 5, 11), COleDateTime(2026, 5, 12)},
        {COleDateTime(1980, 5, 12), COleDateTime(2026, 5, 12, 18, 0, 0), COleDateTime(2026, 5, 12)}, // today counts
        {COleDateTime(1980, 5, 12), COleDateTime(2026, 5, 13), COleDateTime(2027, 5, 12)},
        {COleDateTime(1984, 2, 29), COleDateTime(2026, 1, 10), COleDateTime(2028, 2, 29)},
        {COleDateTime(1984, 2, 29), COleDateTime(2028, 2, 29), COleDateTime(2028, 2, 29)},
        {COleDateTime(1984, 2, 29), COleDateTime(2028, 3, 1), COleDateTime(2032, 2, 29)},
        {COleDateTime(1984, 2, 29), COleDateTime(2096, 3, 1), COleDateTime(2104, 2, 29)}, // 2100 is no leap year
    };
    for (const auto& c : cases) {
        const COleDateTime next = NextOccurrence(c.anniversary, c.today);
        EXPECT_EQ(next.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(next.m_dt, c.expected.m_dt) << c.today.Format("%d/%m/%Y") << " -> " << next.Format("%d/%m/%Y");
    }
    EXPECT_NE(NextOccurrence(NoDate(), COleDateTime(2026, 1, 1)).GetStatus(), COleDateTime::valid);
}

// Supplies the strings that FillSample reads. They have to be in place before the call, so SetUp
// writes them for each test.
class SampleContact : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each text carries its own offset, so sample16 must turn up in field 3416; a shift by one
        // in the mapping would show at once. The 29 strings cover 3400 to 3428, and the later
        // fields have strings of their own below.
        for (int i = 0; i <= 28; ++i)
            ui.strings[IDS_SAMPLE_FIELD_FIRST + i] = "sample" + std::to_string(i);
        ui.strings[IDS_SAMPLE_BIRTH_DATE] = "23/04/1975";
        // The name day has no year; FillSample picks one from the time it is given.
        ui.strings[IDS_SAMPLE_NAME_DAY] = "14/07";
        ui.strings[IDS_SAMPLE_CONJOINT] = "Paul";
        ui.strings[IDS_SAMPLE_CONJOINT_NOM] = "Martin";
        ui.strings[IDS_SAMPLE_NOTES] = "Notes";
        ui.strings[IDS_SAMPLE_COMP_ADRESSE] = "Escalier A";
    }
    RecordingUi ui;
};

TEST_F(SampleContact, TakesTheStringTable)
{
    CContact c;
    ContactProfessional pro;
    // An old slogan is planted because the slogan has no string of its own: filling the sample
    // must empty it, not leave it from an earlier contact.
    pro.slogan = "old";
    c.SetProfessional(pro);
    c.FillSample(COleDateTime(2026, 3, 1, 10, 0, 0));
    EXPECT_EQ(c.GetFieldText(3400), "sample0");
    EXPECT_EQ(c.GetFieldText(3416), "sample16");
    EXPECT_EQ(c.GetFieldText(3421), "sample21");
    EXPECT_EQ(c.GetFieldText(3428), "sample28");
    EXPECT_EQ(c.GetProfessional().slogan, "");
    EXPECT_EQ(c.GetDateNaissance().m_dt, COleDateTime(1975, 4, 23).m_dt);
    // Seen from 1 March 2026, 14/07 is still ahead and takes the year 2026.
    EXPECT_EQ(c.GetDateFete().m_dt, COleDateTime(2026, 7, 14).m_dt);
    EXPECT_EQ(c.GetConjoint(), "Paul");
    EXPECT_EQ(c.GetConjointNom(), "Martin");
    EXPECT_EQ(c.GetNotes(), "Notes");
    EXPECT_EQ(c.GetCompAdresse(), "Escalier A");
    EXPECT_EQ(c.GetRef(), 0);
}

TEST_F(SampleContact, NameDayOfTodayShowsNextYear)
{
    CContact today, tomorrow;
    // At 09:30 on the day itself the sample already shows 2027, whereas 23:00 on the evening
    // before still gives 2026.
    today.FillSample(COleDateTime(2026, 7, 14, 9, 30, 0));
    EXPECT_EQ(today.GetDateFete().m_dt, COleDateTime(2027, 7, 14).m_dt);
    tomorrow.FillSample(COleDateTime(2026, 7, 13, 23, 0, 0));
    EXPECT_EQ(tomorrow.GetDateFete().m_dt, COleDateTime(2026, 7, 14).m_dt);
}
