/*
 * Runs the address book against real database files in scratch folders and checks what comes back
 * through its own queries. A query hands out its first contact and GetNext the following ones, so
 * a null first contact means that no row was found. Some tests open the same file through a
 * second, raw connection to see or alter what is stored. The fixture's folders and settings must
 * be in place before a book is made. The last test stands apart and reads the shipped calendar.
 */
#include "address_book_fixture.h"

#include "addressbook/address_book_file.h"
#include "addressbook/contact_dates.h"
#include "library/db_recordset.h"

#include <algorithm>

using Names = std::vector<std::string>;

TEST_F(AddressBookTest, MadeInTheUserFolderWithItsNameDaysWhenNoSharedFolderIsSet)
{
    CAddressBook book;
    // The path is known before the file exists; opening is what makes the file.
    EXPECT_EQ(book.GetPath(), UserBookPath());
    ASSERT_TRUE(book.Open());
    EXPECT_TRUE(std::filesystem::exists(UserBookPath()));
    // The starting date differs from the expected one, so a lookup that did nothing would fail.
    // Name days come back in the year 2000, whatever year the variable held.
    COleDateTime date(1999, 1, 1);
    book.GetNameDay("marie", date);
    EXPECT_EQ(date.m_dt, COleDateTime(2000, 8, 15).m_dt);
    book.Close();
    EXPECT_FALSE(book.IsOpen());
    // A second opening keeps what is there.
    ASSERT_TRUE(book.Open());
    CContact c = Person("Durand", "Marie");
    EXPECT_TRUE(book.AddContact(&c));
    book.Close();
    ASSERT_TRUE(book.Open());
    // The contact was added before the last Close, so finding it shows that opening again did not
    // rebuild the tables.
    EXPECT_EQ(Names{"Durand"}, Noms(book, book.QueryAll()));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AddressBookTest, SharedFolderOfTheMachineSettings)
{
    const std::string shared = Scratch("shared");
    // The folder has to exist beforehand: the book does not make a missing shared folder, as the
    // next test shows.
    std::filesystem::create_directories(shared);
    SetSharedFolder(shared);
    CAddressBook book;
    EXPECT_EQ(book.GetPath(), shared + "/Address.mdb");
    ASSERT_TRUE(book.Open());
    EXPECT_TRUE(std::filesystem::exists(shared + "/Address.mdb"));
    // The shared file replaces the one in the user folder, so no second file may appear there.
    EXPECT_FALSE(std::filesystem::exists(UserBookPath()));
}

TEST_F(AddressBookTest, SharedFolderThatIsNotThereFailsTheOpening)
{
    // The settings name this folder but nothing makes it. Opening must fail with one message and
    // not fall back on the user folder, and a query on the closed book must give null.
    SetSharedFolder(Scratch("missing"));
    CAddressBook book;
    EXPECT_FALSE(book.Open());
    EXPECT_FALSE(book.IsOpen());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(book.QueryAll(), nullptr);
}

TEST_F(AddressBookTest, MissingTablesAreAddedToAnExistingFile)
{
    // No book has been opened yet, so the folder for the hand-made file has to be made here.
    std::filesystem::create_directories(std::filesystem::path(UserBookPath()).parent_path());
    {
        // The inner scope closes this connection before the book opens the same file.
        CDbDatabase raw;
        std::ofstream(UserBookPath()).close(); // an empty file is an empty SQLite database
        ASSERT_TRUE(raw.Open(UserBookPath(), 0, nullptr, FALSE, FALSE));
    }
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    COleDateTime date;
    // The calendar has Jean twice, 27/12 and then 24/06. The capitals also show that case is
    // ignored when tables are filled on a later opening.
    book.GetNameDay("JEAN", date);
    EXPECT_EQ(date.m_dt, COleDateTime(2000, 12, 27).m_dt); // the first row of the name
}

TEST_F(AddressBookTest, NameDayIgnoresCaseAndLeavesTheDateAloneWhenUnknown)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // The calendar file spells the accented name in UTF-8, while the lookups use Windows-1252, so
    // the bytes C9 and E9 must both meet the converted, case-folded name. The text with a quote
    // would match rows if it were pasted into the SQL. The value 123.0 is the starting date and
    // stands for "not found".
    const struct {
        const char* prenom;
        double expected;
    } cases[] = {
        {"\xC9LODIE", COleDateTime(2000, 10, 22).m_dt}, // accented capital, Windows-1252
        {"\xE9lodie", COleDateTime(2000, 10, 22).m_dt},
        {"Elodie", 123.0},                               // a different letter
        {"Mar' OR 1=1 --", 123.0},
        {"NoDate", 123.0},                               // its line had no real date
        {"bad line", 123.0},
    };
    for (const auto& c : cases) {
        // The date is made afresh for each case, so a hit in one case can't pass for a hit in the
        // next.
        COleDateTime date(123.0);
        book.GetNameDay(c.prenom, date);
        EXPECT_EQ(date.m_dt, c.expected) << c.prenom;
    }
}

TEST_F(AddressBookTest, EveryFieldSurvivesSaveAndLoad)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact c;
    // The apostrophe in the street would break a statement built by joining text.
    ContactPrivateAddress address{"M.", "Dr", "Le Gall", "Yann", "3 rue d'Ys", "BP 12", "29000", "Quimper", "France"};
    c.SetPrivateAddress(address);
    // The private and professional values differ, so a mail or site saved in the other's column
    // would show.
    c.SetPrivateContact({"0298", "0299", "0297", "0601", "yann@exemple.fr", "yann.fr"});
    c.SetProfessional({"Atelier", "1 quai", "BP 3", "29200", "Brest", "France", "Le slogan", "G\xE9rant", "Direction"});
    c.SetProfessionalContact({"0211", "0212", "0213", "0614", "pro@exemple.fr", "pro.fr"});
    ContactPersonal personal{COleDateTime(1970, 2, 28), COleDateTime(2000, 12, 27), 1, 1, "Anne", "Notes\r\nligne 2", "Martin", 2};
    c.SetPersonal(personal);
    c.SetCompAdresse("R\xE9sidence");
    // The zero in the middle catches a photo stored or read as text, which would stop there with
    // three bytes of the five.
    c.SetPhoto({1, 2, 3, 0, 255});
    c.SetDestinataire(1);
    ASSERT_TRUE(book.AddContact(&c));
    EXPECT_EQ(c.GetRef(), 0); // not copied back

    // The added object keeps ref 0, so the stored ref has to come from a query.
    auto back = book.QueryAll();
    ASSERT_NE(back, nullptr);
    EXPECT_GT(back->GetRef(), 0);
    EXPECT_EQ(back->GetPrivateAddress().adresse, "3 rue d'Ys");
    EXPECT_EQ(back->GetPrivateAddress().pays, "France");
    EXPECT_EQ(back->GetMail(), "yann@exemple.fr");
    EXPECT_EQ(back->GetProfessional().slogan, "Le slogan");
    EXPECT_EQ(back->GetFonction(), "G\xE9rant");
    EXPECT_EQ(back->GetSsite(), "pro.fr");
    EXPECT_EQ(back->GetDateNaissance().m_dt, COleDateTime(1970, 2, 28).m_dt);
    EXPECT_EQ(back->GetDateFete().m_dt, COleDateTime(2000, 12, 27).m_dt);
    EXPECT_EQ(back->GetRappelNaissance(), 1);
    EXPECT_EQ(back->GetRappelFete(), 1);
    EXPECT_EQ(back->GetNotes(), "Notes\r\nligne 2");
    EXPECT_EQ(back->GetConjointNom(), "Martin");
    EXPECT_EQ(back->GetPersonal().nombreEnfants, 2);
    EXPECT_EQ(back->GetCompAdresse(), "R\xE9sidence");
    EXPECT_EQ(back->GetPhoto(), (std::vector<BYTE>{1, 2, 3, 0, 255}));
    // No logo was set: a missing picture must load as an empty vector.
    EXPECT_TRUE(back->GetLogo().empty());
    EXPECT_EQ(Names{"Le Gall"}, Noms(book, book.QueryByRecipientFlag(TRUE)));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AddressBookTest, DatesAreStoredAsDayMonthYearText)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact c = Person("Dupont", "Luc");
    ContactPersonal personal;
    // Day 21 can't be a month, so a swap of day and month can't pass unnoticed.
    personal.datenaissance = COleDateTime(1969, 7, 21);
    c.SetPersonal(personal);
    ASSERT_TRUE(book.AddContact(&c));
    // The file holds the day the text named, whichever way it is read.
    CDbDatabase raw;
    // Reading the columns directly leaves out the contact's own date handling, which could hide a
    // wrong stored value.
    ASSERT_TRUE(raw.Open(book.GetPath(), 0, nullptr, TRUE, FALSE));
    auto rs = raw.OpenQuery("SELECT datenaissance, datefete FROM PERSONNE");
    ASSERT_NE(rs, nullptr);
    DbValue birth, nameDay;
    ASSERT_TRUE(rs->GetValue("datenaissance", birth));
    ASSERT_TRUE(rs->GetValue("datefete", nameDay));
    EXPECT_EQ(birth.d, COleDateTime(1969, 7, 21).m_dt);
    EXPECT_EQ(nameDay.d, 0.0); // no date: 30/12/1899
}

TEST_F(AddressBookTest, ContactWithoutDatesKeepsNoDate)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact c = Person("Sansdate", "Ana");
    ContactPersonal personal;
    // The reminder flags are set on purpose: a flag without a date must not bring the contact into
    // either reminder list.
    personal.rappelnaissance = 1;
    personal.rappelfete = 1;
    c.SetPersonal(personal);
    ASSERT_TRUE(book.AddContact(&c));
    // Loaded, saved again and loaded: still no date, and no reminder finds it.
    auto loaded = book.QueryAll();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(IsNoDate(loaded->GetDateNaissance()));
    EXPECT_TRUE(IsNoDate(loaded->GetDateFete()));
    // Changing another field makes the update write the whole contact back, dates included. The
    // changed note then proves that the row was written.
    loaded->SetNotes("changed");
    ASSERT_TRUE(book.UpdateContact(loaded.get()));
    auto again = book.QueryRef(loaded->GetRef());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetNotes(), "changed");
    EXPECT_TRUE(IsNoDate(again->GetDateNaissance()));
    EXPECT_TRUE(IsNoDate(again->GetDateFete()));
    // The missing date must show as empty text and not as 30/12/1899.
    EXPECT_EQ(again->GetFieldText(CONTACT_FIELD_DATENAISSANCE), "");
    EXPECT_EQ(book.QueryBirthdayReminders(), nullptr);
    EXPECT_EQ(book.QueryNameDayReminders(), nullptr);
}

TEST_F(AddressBookTest, InvalidEventDateIsStoredAsFirstJanuary2000)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // An invalid event date can only come from a row, so one is written there first.
    CContact c = Person("Invite", "Eve");
    ASSERT_TRUE(book.AddContact(&c));
    // Loaded just to learn the row's ref.
    auto loaded = book.QueryAll();
    ASSERT_NE(loaded, nullptr);
    {
        // The scope ends this connection before the book reads the altered row.
        CDbDatabase raw;
        ASSERT_TRUE(raw.Open(book.GetPath(), 0, nullptr, FALSE, FALSE));
        auto rs = raw.OpenQuery("UPDATE PERSONNE SET dateEnvoi = 'pas une date'");
    }
    auto odd = book.QueryRef(loaded->GetRef());
    ASSERT_NE(odd, nullptr);
    // The replacement happens on this write: the unreadable text loads as an invalid date, which
    // is stored as 1 January 2000. The reply date was not set and stays 0.0, so "invalid" and "no
    // date" remain distinct.
    ASSERT_TRUE(book.UpdateContact(odd.get()));
    CDbDatabase raw;
    ASSERT_TRUE(raw.Open(book.GetPath(), 0, nullptr, TRUE, FALSE));
    auto rs = raw.OpenQuery("SELECT dateEnvoi, dateReponse FROM PERSONNE");
    ASSERT_NE(rs, nullptr);
    DbValue sent, reply;
    rs->GetValue("dateEnvoi", sent);
    rs->GetValue("dateReponse", reply);
    EXPECT_EQ(sent.d, COleDateTime(2000, 1, 1).m_dt);
    EXPECT_EQ(reply.d, 0.0);
}

TEST_F(AddressBookTest, UpdateAndDeleteFindTheRowByRef)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // The refs come back in the order given, so refs[0] is Alpha and refs[1] is Beta.
    const auto refs = AddAll(book, {Person("Alpha", "A"), Person("Beta", "B")});
    auto beta = book.QueryRef(refs[1]);
    ASSERT_NE(beta, nullptr);
    beta->SetVille("Lyon");
    EXPECT_TRUE(book.UpdateContact(beta.get()));
    EXPECT_EQ(book.QueryRef(refs[1])->GetVille(), "Lyon");
    // Alpha's town must still be empty, which shows that the update touched one row and not the
    // table.
    EXPECT_EQ(book.QueryRef(refs[0])->GetVille(), "");

    // The object keeps its ref after its row is gone. The second delete and the update therefore
    // look for a missing row and must report failure.
    EXPECT_TRUE(book.DeleteContact(beta.get()));
    EXPECT_EQ(book.QueryRef(refs[1]), nullptr);
    EXPECT_FALSE(book.DeleteContact(beta.get()));
    EXPECT_FALSE(book.UpdateContact(beta.get()));
    EXPECT_FALSE(book.AddContact(nullptr));
    EXPECT_FALSE(book.AddContact(beta.get())); // a stored contact is not added twice
    EXPECT_EQ(Names{"Alpha"}, Noms(book, book.QueryAll()));
    // Numbers of deleted rows are not given again.
    CContact gamma = Person("Gamma", "G");
    ASSERT_TRUE(book.AddContact(&gamma));
    // The lower-case search text finds "Gamma", as equality ignores case.
    auto g = book.QueryFieldEquals("nom", "gamma", "nom", TRUE);
    ASSERT_NE(g, nullptr);
    // Beta had the highest ref. Numbering from the highest remaining row would give Beta's number
    // to Gamma, and a ref kept elsewhere would then point to the wrong person.
    EXPECT_GT(g->GetRef(), refs[1]);
}

TEST_F(AddressBookTest, LetterGroupsFoldCaseAndAccents)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // Fabre alone has recipient flag 0, so the same letter group gives different lists for TRUE
    // and FALSE.
    AddAll(book, {Person("alice", ""), Person("Bernard", ""), Person("\xC9lodie", ""), Person("\xE9mile", ""),
                  Person("Dupont", ""), Person("Zo\xE9", ""), Person("1er", ""), Person("\x8Cuvre", ""),
                  Person("Fabre", "", 0)});
    // A group's letters are read from the string table by id. The forms tried are a range, a plain
    // list of letters, a range with spaces around the hyphen and a text with no letter at all.
    ui.strings[500] = "A-C";
    ui.strings[501] = "def";
    ui.strings[502] = "O - Q";
    ui.strings[503] = "XYZ";
    ui.strings[504] = "#";
    EXPECT_EQ((Names{"alice", "Bernard"}), Noms(book, book.QueryLetterGroup(500, "nom", TRUE)));
    // The accented names sort among the plain letters: Dupont, then l before m in the two names
    // under E. By byte value the capital C9 and the small E9 would not fall under E at all.
    EXPECT_EQ((Names{"Dupont", "\xC9lodie", "\xE9mile"}), Noms(book, book.QueryLetterGroup(501, "nom", TRUE)));
    EXPECT_EQ((Names{"\xE9mile", "\xC9lodie", "Dupont"}), Noms(book, book.QueryLetterGroupDesc(501, "nom", TRUE)));
    EXPECT_EQ((Names{"Fabre"}), Noms(book, book.QueryLetterGroup(501, "nom", FALSE)));
    // Byte 8C is the joined capital OE in Windows-1252, which must count as O and so fall in the
    // range O to Q.
    EXPECT_EQ((Names{"\x8Cuvre"}), Noms(book, book.QueryLetterGroup(502, "nom", TRUE)));
    EXPECT_EQ((Names{"Zo\xE9"}), Noms(book, book.QueryLetterGroup(503, "nom", TRUE)));
    EXPECT_EQ(book.QueryLetterGroup(504, "nom", TRUE), nullptr);
    EXPECT_EQ(book.QueryLetterGroup(505, "nom", TRUE), nullptr); // "#505" from the string table
    // A column name can't be bound as a value, so one that isn't a known column must be refused
    // before any SQL runs. The count of nine below shows that the table is intact.
    EXPECT_EQ(book.QueryLetterGroup(500, "nom; DROP TABLE PERSONNE", TRUE), nullptr);
    EXPECT_EQ(9u, Noms(book, book.QueryAll()).size());
}

TEST_F(AddressBookTest, SearchesBindTheirText)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact obrien = Person("O'Brien", "Sean");
    obrien.SetVille("Dublin");
    CContact percent = Person("Cent%", "Pour");
    percent.SetVille("Paris");
    // Same nom as the first contact but with recipient flag 0, so the two equality searches below
    // each find just one of them.
    CContact sender = Person("O'Brien", "Moi", 0);
    // Brie has no town. Ordered by town downwards, the list is Paris, Dublin and then the empty
    // one, which puts Brie last.
    AddAll(book, {obrien, percent, Person("Brie", "Anne"), sender});
    EXPECT_EQ((Names{"O'Brien"}), Noms(book, book.QueryFieldContains("nom", "'br", "nom", TRUE)));
    EXPECT_EQ((Names{"O'Brien"}), Noms(book, book.QueryFieldEquals("nom", "o'brien", "nom", TRUE)));
    EXPECT_EQ((Names{"O'Brien"}), Noms(book, book.QueryFieldEquals("nom", "o'brien", "nom", FALSE)));
    EXPECT_EQ((Names{"Brie"}), Noms(book, book.QueryFieldBeginsWith("nom", "BRI", "nom", TRUE)));
    // The percent sign must be matched as a character. As a wildcard it would bring back the three
    // recipients.
    EXPECT_EQ((Names{"Cent%"}), Noms(book, book.QueryFieldContains("nom", "%", "nom", TRUE)));
    // The underscore would likewise match any one character, yet no nom contains it, so nothing
    // may be found.
    EXPECT_EQ(book.QueryFieldContains("nom", "_", "nom", TRUE), nullptr);
    // "bri" stands at the start of Brie and inside O'Brien, so this search finds both where the
    // begins-with search above found one.
    EXPECT_EQ((Names{"Brie", "O'Brien"}), Noms(book, book.QueryFieldContains("nom", "bri", "nom", TRUE)));
    EXPECT_EQ((Names{"O'Brien", "Brie"}), Noms(book, book.QueryFieldContainsDesc("nom", "bri", "nom", TRUE)));
    // An empty text begins every value; the order column is the town.
    EXPECT_EQ((Names{"Cent%", "O'Brien", "Brie"}), Noms(book, book.QueryFieldBeginsWithDesc("ville", "", "ville", TRUE)));
    EXPECT_EQ(book.QueryFieldEquals("nom' OR '1'='1", "x", "nom", TRUE), nullptr);
    EXPECT_EQ(4u, Noms(book, book.QueryAll()).size());
}

TEST_F(AddressBookTest, OrderedQueriesByAnyColumn)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    CContact a = Person("Aa", ""), b = Person("Bb", ""), c = Person("Cc", "");
    a.SetVille("Zurich");
    // The small letter matters: by byte value "anvers" would come after Zurich, while the expected
    // order puts it first.
    b.SetVille("anvers");
    c.SetVille("Metz");
    AddAll(book, {a, b, c, Person("Dd", "", 0)});
    EXPECT_EQ((Names{"Bb", "Cc", "Aa"}), Noms(book, book.QueryByRecipientFlagOrdered("ville", TRUE)));
    // The column is given in capitals here, and must be accepted as the same column.
    EXPECT_EQ((Names{"Aa", "Cc", "Bb"}), Noms(book, book.QueryByRecipientFlagOrderedDesc("VILLE", TRUE)));
    EXPECT_EQ((Names{"Dd"}), Noms(book, book.QueryByRecipientFlag(FALSE)));
    // An unknown column gives no result, not a list in some other order.
    EXPECT_EQ(book.QueryByRecipientFlagOrdered("nosuchcolumn", TRUE), nullptr);
}

TEST_F(AddressBookTest, QueryRefsKeepsOneAloneAndOrdersSeveralByNom)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    const auto refs = AddAll(book, {Person("Zorro", ""), Person("Martin", ""), Person("Abel", ""), Person("Nobody", "")});
    // The three refs are listed as Zorro, Martin, Abel, so a result in list order would differ
    // from the expected order by nom.
    const std::vector<LONG> one{refs[1]}, three{refs[0], refs[1], refs[2]}, none;
    EXPECT_EQ((Names{"Martin"}), Noms(book, book.QueryRefs(&one)));
    EXPECT_EQ((Names{"Abel", "Martin", "Zorro"}), Noms(book, book.QueryRefs(&three)));
    EXPECT_EQ(book.QueryRefs(&none), nullptr);
    EXPECT_EQ(book.QueryRefs(nullptr), nullptr);
    // The refused calls must leave nothing to step through, though earlier queries had rows.
    EXPECT_EQ(book.GetNext(), nullptr);
}

TEST_F(AddressBookTest, RecipientListsLeaveOutSenderCards)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    // Both cards have recipient flag 0 but just the first becomes the sender. The second must be
    // left out as well, so the flag decides and not the sender's ref alone.
    const auto refs = AddAll(book, {Person("Moi", "", 0), Person("Autre carte", "", 0)});
    g_nSenderRef = refs[0];
    EXPECT_TRUE(book.IsEmptyExceptSender());
    EXPECT_EQ(book.QueryAllExceptSender("nom"), nullptr);
    EXPECT_EQ((Names{"Moi"}), Noms(book, book.QuerySender()));

    const auto more = AddAll(book, {Person("Ami", ""), Person("Cousin", "")});
    EXPECT_FALSE(book.IsEmptyExceptSender());
    EXPECT_EQ((Names{"Ami", "Cousin"}), Noms(book, book.QueryAllExceptSender("nom")));
    EXPECT_EQ((Names{"Cousin", "Ami"}), Noms(book, book.QueryAllExceptSenderDesc("nom")));

    // Without a sender ref there is no sender to find, even though the sender's card is still in
    // the file.
    g_nSenderRef = 0;
    CAddressBook other;
    ASSERT_TRUE(other.Open());
    EXPECT_FALSE(other.IsEmptyExceptSender());
    EXPECT_EQ(other.QuerySender(), nullptr);
}

TEST_F(AddressBookTest, RemindersComeByMonthThenDay)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    auto person = [](const char* nom, COleDateTime birth, int remind) {
        CContact c = Person(nom, "");
        ContactPersonal p;
        p.datenaissance = birth;
        // Both dates take the same day, so one expected order serves the birthday and the name-day
        // queries.
        p.datefete = birth;
        p.rappelnaissance = remind;
        p.rappelfete = remind;
        c.SetPersonal(p);
        return c;
    };
    // By full date the order would be MarsTard, Dec, MarsTot. By month and day it is 2 March, 30
    // March, 1 December. Silencieux has the earliest day of the year but no reminder, so it must
    // be missing.
    AddAll(book, {person("Dec", COleDateTime(1990, 12, 1), 1), person("MarsTard", COleDateTime(1950, 3, 30), 1),
                  person("MarsTot", COleDateTime(2001, 3, 2), 1), person("Silencieux", COleDateTime(1980, 1, 1), 0)});
    EXPECT_EQ((Names{"MarsTot", "MarsTard", "Dec"}), Noms(book, book.QueryBirthdayReminders()));
    EXPECT_EQ((Names{"MarsTot", "MarsTard", "Dec"}), Noms(book, book.QueryNameDayReminders()));
}

TEST_F(AddressBookTest, QueryWithoutRowsLeavesNoCurrentQuery)
{
    CAddressBook book;
    ASSERT_TRUE(book.Open());
    AddAll(book, {Person("Un", ""), Person("Deux", "")});
    // One of the two rows is still waiting in this query. The empty query below must drop it, or
    // GetNext would hand out a contact from the wrong list.
    auto first = book.QueryAll();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(book.RunQuery("SELECT * FROM PERSONNE WHERE nom = ?", {DbValue("Trois")}), nullptr);
    EXPECT_EQ(book.GetNext(), nullptr);
    // A statement that fails, here on an unknown table, must clear the current query just as an
    // empty result does.
    EXPECT_EQ(book.RunQuery("SELECT * FROM NOWHERE"), nullptr);
    EXPECT_EQ(book.GetNext(), nullptr);
}

TEST_F(AddressBookTest, TwoBooksOpenAtOnce)
{
    CAddressBook list, edit;
    ASSERT_TRUE(list.Open());
    ASSERT_TRUE(edit.Open());
    AddAll(edit, {Person("Un", ""), Person("Deux", ""), Person("Trois", "")});
    // Taking just the first row leaves the list's reading unfinished, which must not lock the
    // other book out of writing.
    auto first = list.QueryAll();
    ASSERT_NE(first, nullptr);
    // The list's query is still being handed out while the other book writes.
    CContact four = Person("Quatre", "");
    EXPECT_TRUE(edit.AddContact(&four));
    first->SetVille("Nantes");
    EXPECT_TRUE(edit.UpdateContact(first.get()));
    // The first contact is already taken, so GetNext gives two more and the sum is 3. Quatre,
    // added meanwhile, does not join the running query; a new query sees all four.
    EXPECT_EQ(3u, Noms(list, list.GetNext()).size() + 1);
    EXPECT_EQ(4u, Noms(list, list.QueryAll()).size());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(ShippedNameDays, EveryLineIsANameAndADay)
{
    // The source folder comes from the environment, and the test fails at once when it is not set.
    const char* source = std::getenv("TESS_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string path = std::string(source) + "/content/addressbook/fetes.txt";
    const auto days = ReadNameDayFile(path);
    EXPECT_GT(days.size(), 300u);
    std::ifstream in(path);
    size_t lines = 0;
    // Counts the lines that are neither empty nor comments. The reader drops a line it can't
    // understand, so one malformed line makes the two counts differ.
    for (std::string line; std::getline(in, line);)
        lines += !line.empty() && line[0] != '#';
    EXPECT_EQ(days.size(), lines);
    const auto marie = std::find_if(days.begin(), days.end(), [](const NameDay& d) { return d.prenom == "Marie"; });
    ASSERT_NE(marie, days.end());
}
