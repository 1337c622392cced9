/*
 * Checks the path of contacts through CSV text in both directions: splitting text into records,
 * quoting fields, importing rows into an address book and writing them out again. Imports go from
 * a scratch file to a row table of limited size, then through a column mapping into the book, and
 * a report counts what was added, repeated, unreadable or cut. The last test joins the two
 * directions by importing its own export into a new database.
 */
#include "address_book_fixture.h"

#include "addressbook/contact_csv.h"
#include "addressbook/contact_dates.h"
#include "platform/core/file_replace.h"

#include <algorithm>
#include <sstream>

namespace {

using Fields = std::vector<std::string>;

std::vector<Fields> Records(const std::string& text, const std::string& separator)
{
    CCsvRecordReader reader(text, separator);
    std::vector<Fields> records;
    // The same vector is passed again for the next record, so fields left over from a longer
    // record would show up in a shorter one.
    for (Fields f; reader.Next(f);)
        records.push_back(f);
    return records;
}

std::string ReadAll(const std::string& path)
{
    // Binary mode keeps CR LF as two bytes, so the text compares exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Column c of the file goes to ids[c].
std::vector<int> Mapping(std::vector<int> ids)
{
    // Columns without an entry get -1, which stands for "not taken".
    ids.resize(kCsvHeaderColumns, -1);
    return ids;
}

} // namespace

TEST(CsvRecords, Rfc4180FieldsWithAnySeparator)
{
    struct Case {
        std::string text;
        const char* separator;
        std::vector<Fields> records;
    };
    // Longer than a usual fixed line buffer, to show that a long line isn't split into two
    // records.
    const std::string longField(5000, 'x');
    const Case cases[] = {
        // A separator of several characters splits only where it stands whole.
        {"a;;b;c\r\n", ";;", {{"a", "b;c"}}},
        // Quotes around a field go; quotes inside an unquoted field stay.
        {"\"Dupont\";Jean \"Jo\" Luc\n", ";", {{"Dupont", "Jean \"Jo\" Luc"}}},
        // Separators, doubled quotes and line breaks inside quotes are the field's own.
        {"\"a;b\";\"dit \"\"oui\"\"\";\"ligne 1\r\nligne 2\"\r\nnext;x\r\n", ";",
         {{"a;b", "dit \"oui\"", "ligne 1\r\nligne 2"}, {"next", "x"}}},
        // LF, CR LF and a lone CR end lines; the last line needs no end; empty fields count.
        {"a,b\nc,,d\re\r\nf", ",", {{"a", "b"}, {"c", "", "d"}, {"e"}, {"f"}}},
        // An empty line is an empty record, not the end of the text.
        {"a\r\n\r\nb\r\n", ";", {{"a"}, {""}, {"b"}}},
        // Lines of any length stay one record.
        {longField + ";y\n", ";", {{longField, "y"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.records, Records(c.text, c.separator)) << c.text;
}

TEST(CsvQuoting, OnlyFieldsThatNeedItAreQuoted)
{
    EXPECT_EQ("Dupont", QuoteCsvField("Dupont", ";"));
    // Whether a field needs quotes depends on the separator in use: the same text stays bare when
    // the separator is a comma. Quotes and line breaks inside a field call for quoting as well.
    EXPECT_EQ("\"a;b\"", QuoteCsvField("a;b", ";"));
    EXPECT_EQ("a;b", QuoteCsvField("a;b", ","));
    EXPECT_EQ("\"dit \"\"oui\"\"\"", QuoteCsvField("dit \"oui\"", ";"));
    EXPECT_EQ("\"1\r\n2\"", QuoteCsvField("1\r\n2", ";"));
    EXPECT_EQ("Dupont;Jean", JoinCsvField("Dupont", ";", "Jean"));
    EXPECT_EQ("x||\"a||b\"", JoinCsvField("x", "||", "a||b"));
}

class ContactCsvTest : public AddressBookTest {
protected:
    void SetUp() override
    {
        // The base class prepares the folders and settings that the book's path depends on, so it
        // has to run first.
        AddressBookTest::SetUp();
        // Made once the test's folders are set: the book finds its file when it is made.
        m_bookOwner = std::make_unique<CAddressBook>();
        ASSERT_TRUE(m_book().Open());
    }
    std::string WriteFile(const char* name, const std::string& bytes)
    {
        const std::string path = Scratch(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Writes the text over the same scratch file and reads it into a new row table, so calls in
    // one test share the book but not their rows.
    ContactImportReport Import(const std::string& text, const std::vector<int>& mapping, const std::string& separator = ";")
    {
        CsvRows rows;
        EXPECT_TRUE(ReadCsvRows(WriteFile("in.csv", text), separator, rows));
        return ImportCsvRows(m_book(), rows, Mapping(mapping));
    }
    // Lists recipients only, so a sender card in the book doesn't appear.
    std::vector<std::string> AllNoms() { return Noms(m_book(), m_book().QueryByRecipientFlagOrdered("nom", TRUE)); }

    std::unique_ptr<CAddressBook> m_bookOwner;
    CAddressBook& m_book() { return *m_bookOwner; }
};

TEST_F(ContactCsvTest, HeaderIsTheFirstLineUpToFortyOneColumns)
{
    // The second title holds the separator inside quotes and must count as one column. With the
    // fifty added below the line has 52 columns, of which 41 are kept.
    std::string line = "Nom;\"Pr\xE9nom;usuel\"";
    for (int i = 0; i < 50; ++i)
        line += ";c" + std::to_string(i);
    std::vector<std::string> header;
    ASSERT_TRUE(ReadCsvHeader(WriteFile("h.csv", line + "\r\nDupont;Jean\r\n"), ";", header));
    ASSERT_EQ(41u, header.size());
    EXPECT_EQ("Pr\xE9nom;usuel", header[1]);
    EXPECT_FALSE(ReadCsvHeader(Scratch("missing.csv"), ";", header));
}

TEST_F(ContactCsvTest, DuplicatesByNomAndPrenomAreAddedOnce)
{
    CContact existing = Person("Martin", "Paul");
    ASSERT_TRUE(m_book().AddContact(&existing));
    CContact sender = Person("Roux", "Eva", 0);
    ASSERT_TRUE(m_book().AddContact(&sender));
    // Of the five rows, the first Dupont is new and the second repeats it. Martin is already in
    // the book, "martin" differs by case, and Roux exists just as a sender card. That makes three
    // added and two duplicates.
    const ContactImportReport report =
        Import("nom;prenom\r\nDupont;Jean\r\nDupont;Jean\r\nMartin;Paul\r\nmartin;Paul\r\nRoux;Eva\r\n",
               {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM});
    EXPECT_EQ(3, report.added);
    EXPECT_EQ(2, report.duplicates);
    // Case counts; a sender card is no recipient to repeat.
    std::vector<std::string> noms = AllNoms();
    // Sorted again by byte value, which puts "martin" after the capitals, because the book's own
    // order ignores case and would leave the two Martins tied.
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ((std::vector<std::string>{"Dupont", "Martin", "Roux", "martin"}), noms);
}

TEST_F(ContactCsvTest, WithoutAPrenomColumnEveryRowIsAdded)
{
    CContact existing = Person("Martin", "");
    ASSERT_TRUE(m_book().AddContact(&existing));
    // A nom alone doesn't identify a person. With no prenom column the duplicate test is off, and
    // both rows join the Martin already there.
    EXPECT_EQ(2, Import("nom\r\nMartin\r\nMartin\r\n", {CONTACT_FIELD_NOM}).added);
    EXPECT_EQ(3u, AllNoms().size());
}

TEST_F(ContactCsvTest, TheDuplicateTestUsesTheColumnsTheContactTakes)
{
    // Two columns go to nom: the contact takes the first, and so does the duplicate test.
    CContact existing = Person("Dupont", "Jean");
    ASSERT_TRUE(m_book().AddContact(&existing));
    // Had the test compared the last nom column, "Autre" would match nobody and Jean Dupont would
    // be added a second time.
    const ContactImportReport report =
        Import("nom;prenom;nom2\r\nDupont;Jean;Autre\r\n", {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM, CONTACT_FIELD_NOM});
    EXPECT_EQ(0, report.added);
    EXPECT_EQ(1, report.duplicates);
}

TEST_F(ContactCsvTest, EmptyLinesAndEmptyFirstFieldsDoNotEndTheImport)
{
    // The third column is not taken: a line with text only there brings no empty contact.
    const ContactImportReport report = Import("societe;nom;x\r\nA;Un\r\n\r\n;;\r\n;Deux\r\n;;seul\r\nC;Trois\r\n",
                                              {CONTACT_FIELD_SOCIETE, CONTACT_FIELD_NOM});
    EXPECT_EQ(3, report.added);
    EXPECT_EQ((std::vector<std::string>{"Deux", "Trois", "Un"}), AllNoms());
}

TEST_F(ContactCsvTest, DatesThatDoNotReadAreNoDateWithoutAMessage)
{
    // The two bad dates are both in row B: a word, and a 31 February. Row A's empty date is simply
    // no date and isn't counted. Row C shows that the year-first form is read too.
    const ContactImportReport report =
        Import("nom;naissance;fete\r\nA;03/05/1975;\r\nB;demain;31/02/2000\r\nC;1980-12-24;2000-06-24\r\n",
               {CONTACT_FIELD_NOM, CONTACT_FIELD_DATENAISSANCE, CONTACT_FIELD_DATEFETE});
    EXPECT_EQ(3, report.added);
    EXPECT_EQ(2, report.badDates);
    auto a = m_book().QueryFieldEquals("nom", "A", "nom", TRUE);
    ASSERT_TRUE(a);
    EXPECT_EQ(COleDateTime(1975, 5, 3).m_dt, a->GetDateNaissance().m_dt);
    EXPECT_TRUE(IsNoDate(a->GetDateFete()));
    auto b = m_book().QueryFieldEquals("nom", "B", "nom", TRUE);
    ASSERT_TRUE(b);
    EXPECT_TRUE(IsNoDate(b->GetDateNaissance()));
    EXPECT_TRUE(IsNoDate(b->GetDateFete()));
    auto c = m_book().QueryFieldEquals("nom", "C", "nom", TRUE);
    ASSERT_TRUE(c);
    EXPECT_EQ(COleDateTime(2000, 6, 24).m_dt, c->GetDateFete().m_dt);
    // Bad dates are reported by the count alone, with no message box.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ContactCsvTest, WhatTheRowTableCannotHoldIsCounted)
{
    std::string text = "nom\r\n";
    // The table takes 1000 rows below the header, so 3 of these 1003 are left out and counted.
    for (int i = 0; i < 1003; ++i)
        text += "N" + std::to_string(i) + "\r\n";
    const ContactImportReport many = Import(text, {CONTACT_FIELD_NOM});
    EXPECT_EQ(1000, many.added);
    EXPECT_EQ(3, many.linesLeftOut);

    std::string wide = "nom", row = "Large";
    for (int i = 1; i < 40; ++i) {
        wide += ";c";
        // The row has 40 fields with text in the first and in the one at index 38. The table keeps
        // 35, so "perdu" is lost and the line counts as cut. Had the fields past the limit been
        // empty, nothing would be lost and the line would not count.
        row += i == 38 ? ";perdu" : ";";
    }
    CsvRows rows;
    ASSERT_TRUE(ReadCsvRows(WriteFile("wide.csv", wide + "\r\n" + row + "\r\nEtroit\r\n"), ";", rows));
    ASSERT_EQ(2u, rows.rows.size());
    EXPECT_EQ(35u, rows.rows[0].size());
    EXPECT_EQ(1, rows.linesCut) << "only lines that lose a field";
    std::vector<int> mapping = Mapping({CONTACT_FIELD_NOM});
    EXPECT_EQ(1, ImportCsvRows(m_book(), rows, mapping).linesCut);
    mapping[38] = CONTACT_FIELD_NOTES; // a column past the table brings nothing
    EXPECT_EQ(2, ImportCsvRows(m_book(), rows, mapping).linesCut);
}

TEST_F(ContactCsvTest, ASecondShorterFileImportsOnlyItsOwnRows)
{
    EXPECT_EQ(3, Import("nom\r\nA\r\nB\r\nC\r\n", {CONTACT_FIELD_NOM}).added);
    // Without a prenom column, rows left over from the first file would be added again and not
    // caught as duplicates, so the total would pass 4.
    EXPECT_EQ(1, Import("nom\r\nD\r\n", {CONTACT_FIELD_NOM}).added);
    EXPECT_EQ(4u, AllNoms().size());
}

TEST_F(ContactCsvTest, ExportWritesRecipientsWithLabelsQuotedWhereNeeded)
{
    // The column titles come from the string table under the field ids. The third one contains the
    // separator, which makes the header need quoting too.
    ui.strings[CONTACT_FIELD_NOM] = "Nom";
    ui.strings[CONTACT_FIELD_PRENOM] = "Pr\xE9nom";
    ui.strings[CONTACT_FIELD_NOTES] = "Notes; libres";
    CContact dupont = Person("Dupont", "Jean");
    CContact other = Person("Zola", "\xC9mile");
    other.SetNotes("dit \"non\"; puis\r\npart");
    CContact sender = Person("Moi", "M\xEAme", 0);
    for (CContact* c : {&dupont, &other, &sender})
        ASSERT_TRUE(m_book().AddContact(c));
    // The 0 ends the list of columns: the town after it appears neither in the header nor in the
    // rows.
    const std::vector<int> chosen = {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM, CONTACT_FIELD_NOTES, 0, CONTACT_FIELD_VILLE};
    EXPECT_EQ("Nom;Pr\xE9nom;\"Notes; libres\"\r\n"
              "Dupont;Jean;\r\n"
              "Zola;\xC9mile;\"dit \"\"non\"\"; puis\r\npart\"\r\n",
              BuildCsvText(m_book(), m_book().QueryByRecipientFlagOrdered("nom", TRUE), chosen, ";"));
    // The shown list is the book's latest query, run again.
    m_book().QueryFieldBeginsWith("nom", "Z", "nom", TRUE);
    // Just one contact begins with Z, so this steps past the end of the list. Running the latest
    // query again must still start from its first row.
    m_book().GetNext();
    EXPECT_EQ("Nom|Pr\xE9nom\r\nZola|\xC9mile\r\n",
              BuildCsvText(m_book(), m_book().RunLatestQuery(), {CONTACT_FIELD_NOM, CONTACT_FIELD_PRENOM}, "|"));
}

TEST_F(ContactCsvTest, AnEmptyBookGivesTheHeaderAlone)
{
    ui.strings[CONTACT_FIELD_NOM] = "Nom";
    EXPECT_EQ("Nom\r\n", BuildCsvText(m_book(), m_book().QueryByRecipientFlagOrdered("nom", TRUE), {CONTACT_FIELD_NOM}, ";"));
    // A book that has not run a query has none to repeat, so callers can ask before using
    // RunLatestQuery.
    EXPECT_FALSE(CAddressBook().HasLatestQuery());
}

TEST_F(ContactCsvTest, TheFileCheckLeavesExistingFilesAndMakesNone)
{
    const std::string existing = WriteFile("old.csv", "keep me");
    EXPECT_TRUE(CanWriteFile(existing));
    EXPECT_EQ("keep me", ReadAll(existing));
    const std::string fresh = Scratch("new.csv");
    // Trying a new path must answer yes without leaving an empty file behind.
    EXPECT_TRUE(CanWriteFile(fresh));
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_FALSE(CanWriteFile(Scratch("no/such/folder/x.csv")));
    // An empty name added to the scratch folder gives the folder itself, which can't be written as
    // a file.
    EXPECT_FALSE(CanWriteFile(Scratch("")));
    EXPECT_FALSE(CanWriteFile(""));
}

// Every field out and back in: an export read by the import gives the same contacts.
TEST_F(ContactCsvTest, RoundTripKeepsEveryField)
{
    std::vector<int> ids;
    for (int id = kFirstContactField; id <= kLastContactField; ++id)
        ids.push_back(id);
    CContact full;
    // Tries the text fields one at a time in a one-column row, so a failure names the field before
    // the whole contact is put together. The two dates are left out because this text would not
    // read as a date.
    for (int id : ids)
        if (id != CONTACT_FIELD_DATENAISSANCE && id != CONTACT_FIELD_DATEFETE) {
            CContact probe;
            // Each text says which field it is, with the characters that need quoting.
            const std::string text = "F" + std::to_string(id) + (id % 3 == 0 ? " a;b \"c\"" : id % 3 == 1 ? " l1\r\nl2 \x80\xE9" : "");
            std::vector<std::string> row(1, text);
            CContact one = ContactFromRow(row, Mapping({id}));
            ASSERT_EQ(text, one.GetFieldText(id)) << id;
        }
    // Build the contact through the import itself so that every field is set.
    std::vector<std::string> row;
    // The text varies with the id's remainder by 3: 0 adds a separator and quotes, 1 adds a line
    // break and characters above 127, and 2 stays plain. The column order is that of ids, which
    // also serves as the mapping.
    for (int id : ids) {
        if (id == CONTACT_FIELD_DATENAISSANCE)
            row.push_back("03/05/1975");
        else if (id == CONTACT_FIELD_DATEFETE)
            row.push_back("24/06/2000");
        else
            row.push_back("F" + std::to_string(id) + (id % 3 == 0 ? " a;b \"c\"" : id % 3 == 1 ? " l1\r\nl2 \x80\xE9" : ""));
    }
    full = ContactFromRow(row, Mapping(ids));
    // The export below asks for recipients, so without this flag the contact would not be written.
    full.SetDestinataire(1);
    // Nearly all fields are empty here, to show that empty fields come back empty and do not shift
    // their neighbours.
    CContact second = Person("Second", "");
    ASSERT_TRUE(m_book().AddContact(&full));
    ASSERT_TRUE(m_book().AddContact(&second));

    const std::string path = Scratch("out.csv");
    ASSERT_TRUE(WriteFileReplacing(path, BuildCsvText(m_book(), m_book().QueryByRecipientFlagOrdered("nom", TRUE), ids, ";")));

    // Names the same file as the fixture's book. That book is closed and the file removed before
    // this one opens, so the import starts from an empty database; otherwise both contacts would
    // be found there and counted as duplicates.
    CAddressBook empty;
    m_book().Close();
    std::filesystem::remove(empty.GetPath());
    ASSERT_TRUE(empty.Open());
    CsvRows rows;
    ASSERT_TRUE(ReadCsvRows(path, ";", rows));
    const ContactImportReport report = ImportCsvRows(empty, rows, Mapping(ids));
    EXPECT_EQ(2, report.added) << ReadAll(path) << report.duplicates << " " << report.notSaved << " " << rows.rows.size();
    EXPECT_EQ(0, report.badDates);
    auto back = empty.QueryFieldEquals("nom", full.GetNom(), "nom", TRUE);
    ASSERT_TRUE(back);
    for (int id : ids)
        EXPECT_EQ(full.GetFieldText(id), back->GetFieldText(id)) << "field " << id;
    // The loop compares texts, which would also agree if both dates had failed to read and were
    // empty, so one date is checked by its value.
    EXPECT_EQ(COleDateTime(1975, 5, 3).m_dt, back->GetDateNaissance().m_dt);
    auto secondBack = empty.QueryFieldEquals("nom", "Second", "nom", TRUE);
    ASSERT_TRUE(secondBack);
    for (int id : ids)
        EXPECT_EQ(second.GetFieldText(id), secondBack->GetFieldText(id)) << "field " << id;
}
