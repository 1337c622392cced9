/*
 * Runs vCard text through the import path: CWabImport opens a file and keeps its usable entries,
 * ContactFromVCard turns one entry's properties into a CContact, and ImportEntries stores chosen
 * entries in an address book. The position of a name in FillList is also the index that
 * GetEntryProps and ImportEntries take. Expected strings hold accents as single Windows-1252
 * bytes, so the comparisons also check the conversion from the card's own encoding. SetUp opens a
 * fresh CAddressBook for each test.
 */
#include "address_book_fixture.h"

#include "addressbook/contact_dates.h"
#include "addressbook/wab_import.h"

namespace {

std::string Fixture(const char* name)
{
    // Without TESS_SOURCE_DIR the path is relative, so the test then has to run from the root of
    // the source tree.
    const char* source = std::getenv("TESS_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/addressbook/fixtures/" + name;
}

} // namespace

class WabImportTest : public AddressBookTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first; holding the book by pointer delays its construction until
        // then. A failed ASSERT_TRUE here keeps the test body from running.
        AddressBookTest::SetUp();
        m_bookOwner = std::make_unique<CAddressBook>();
        ASSERT_TRUE(Book().Open());
    }
    CAddressBook& Book() { return *m_bookOwner; }
    std::string WriteCards(const std::string& text)
    {
        const std::string path = Scratch("cards.vcf");
        // Binary mode keeps the line endings exactly as the test wrote them. The temporary stream
        // closes at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::unique_ptr<CAddressBook> m_bookOwner;
};

// A file as a desktop address book exports it: pictures, folded lines, grouped properties,
// several kinds of telephone, a group and a nameless card.
TEST_F(WabImportTest, ADesktopExportGivesTheRightFields)
{
    ASSERT_TRUE(std::filesystem::exists(Fixture("desktop_contacts.vcf")));
    CWabImport wab(Fixture("desktop_contacts.vcf"));
    ASSERT_TRUE(wab.IsOpen());
    EXPECT_EQ((std::vector<std::string>{"H\xE9l\xE8ne Lef\xE8vre", "Bao Nguyen", "Boulangerie du March\xE9"}), wab.FillList());
    EXPECT_EQ(1, wab.GetSkippedCount()) << "the nameless card; the group is no contact";

    CContact c;
    ASSERT_TRUE(ContactFromVCard(*wab.GetEntryProps(0), c));
    EXPECT_EQ("Lef\xE8vre", c.GetNom());
    EXPECT_EQ("H\xE9l\xE8ne", c.GetPrenom());
    EXPECT_EQ("Mme", c.GetQualite());
    // The literal is split after \xC9 because a hex escape takes in every hex digit that follows,
    // and the "c" of "coles" is one. The notes below are split for the same reason.
    EXPECT_EQ("12 rue des \xC9" "coles\r\nEscalier 3", c.GetAdresse());
    EXPECT_EQ("B\xE2timent B", c.GetCompAdresse());
    EXPECT_EQ("75005", c.GetCp());
    EXPECT_EQ("Paris", c.GetVille());
    EXPECT_EQ("France", c.GetPays());
    EXPECT_EQ("BP 42", c.GetSbp());
    EXPECT_EQ("8 quai de la Tournelle", c.GetSadresse());
    EXPECT_EQ("+33 1 42 00 11 22", c.GetTel1());
    EXPECT_EQ("+33 1 42 00 11 23", c.GetTel2());
    EXPECT_EQ("+33 6 12 34 56 78", c.GetTelmob());
    EXPECT_EQ("+33 1 53 00 44 55", c.GetStel1());
    EXPECT_EQ("", c.GetStel2());
    EXPECT_EQ("+33 1 53 00 44 56", c.GetSfax());
    EXPECT_EQ("", c.GetFax());
    EXPECT_EQ("helene.lefevre@exemple.fr", c.GetMail()) << "the preferred address first";
    EXPECT_EQ("helene@atelier-lumiere.fr", c.GetSmail());
    EXPECT_EQ("https://www.atelier-lumiere.fr/equipe/helene-lefevre/portfolio/tirages-grand-format", c.GetSite());
    EXPECT_EQ("https://www.atelier-lumiere.fr", c.GetSsite());
    EXPECT_EQ("Atelier Lumi\xE8re", c.GetSociete());
    EXPECT_EQ("Tirages d'art", c.GetService());
    EXPECT_EQ("Directrice artistique", c.GetFonction());
    EXPECT_EQ(COleDateTime(1975, 5, 3).m_dt, c.GetDateNaissance().m_dt);
    EXPECT_TRUE(IsNoDate(c.GetDateFete()));
    EXPECT_EQ("Antoine Lef\xE8vre", c.GetConjoint());
    EXPECT_EQ("Rencontr\xE9" "e au salon de la photo, porte de Versailles.\r\nPr\xE9" "f\xE8re les tirages mats; rappeler en septembre.",
              c.GetNotes());

    // The same CContact is filled again, so the missing birthday below also shows that the first
    // card's 1975 date does not survive.
    ASSERT_TRUE(ContactFromVCard(*wab.GetEntryProps(1), c));
    EXPECT_EQ("06 98 76 54 32", c.GetTelmob());
    EXPECT_EQ("06 55 44 33 22", c.GetStelmob());
    EXPECT_EQ("bao@exemple.net", c.GetMail());
    EXPECT_TRUE(IsNoDate(c.GetDateNaissance())) << "a birthday without a year is no date";

    // Only a display name: it is the nom.
    ASSERT_TRUE(ContactFromVCard(*wab.GetEntryProps(2), c));
    EXPECT_EQ("Boulangerie du March\xE9", c.GetNom());
    EXPECT_EQ("", c.GetPrenom());
    EXPECT_EQ("04 78 00 00 01", c.GetStel1());
    // Three entries give indexes 0 to 2. The skipped card and the group take no index, so 3 is
    // already past the end.
    EXPECT_EQ(nullptr, wab.GetEntryProps(3));
}

TEST_F(WabImportTest, APhoneExportIn21WithQuotedPrintable)
{
    // In the note, =0D=0A decodes to a real line break, while an "=" at the end of a line only
    // joins it to the next: "tr=" and "=C3=A8s" give "tr\xE8s".
    CWabImport wab(WriteCards("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                              "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Fran=C3=A7ois;Ma=C3=AFt=C3=A9;;;\r\n"
                              "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ma=C3=AFt=C3=A9 Fran=C3=A7ois\r\n"
                              "TEL;CELL;PREF:+33611111111\r\nTEL;HOME:0422222222\r\nTEL;WORK:0433333333\r\n"
                              "TEL;HOME;FAX:0444444444\r\nEMAIL;INTERNET:m@f.fr\r\n"
                              "NOTE;ENCODING=QUOTED-PRINTABLE:ligne 1=0D=0Aligne 2 tr=\r\n=C3=A8s longue\r\n"
                              "BDAY:19800229\r\nEND:VCARD\r\n"));
    ASSERT_EQ(1, wab.GetEntryCount());
    CContact c;
    ASSERT_TRUE(ContactFromVCard(*wab.GetEntryProps(0), c));
    EXPECT_EQ("Fran\xE7ois", c.GetNom());
    EXPECT_EQ("Ma\xEFt\xE9", c.GetPrenom());
    EXPECT_EQ("+33611111111", c.GetTelmob());
    EXPECT_EQ("0422222222", c.GetTel1());
    EXPECT_EQ("0433333333", c.GetStel1());
    EXPECT_EQ("0444444444", c.GetFax());
    EXPECT_EQ("ligne 1\r\nligne 2 tr\xE8s longue", c.GetNotes());
    EXPECT_EQ(COleDateTime(1980, 2, 29).m_dt, c.GetDateNaissance().m_dt);
}

TEST_F(WabImportTest, SelectedEntriesAreAddedOnceAsRecipients)
{
    CContact existing = Person("Nguyen", "Bao");
    ASSERT_TRUE(Book().AddContact(&existing));
    CWabImport wab(Fixture("desktop_contacts.vcf"));
    // Entry 0 is new and entry 1 matches the stored Nguyen, hence one of each. In the second run 0
    // is now the duplicate, 2 is added, and 7, beyond the three entries, counts as neither.
    ContactImportReport report = wab.ImportEntries(Book(), {0, 1});
    EXPECT_EQ(1, report.added);
    EXPECT_EQ(1, report.duplicates);
    // A second run of the wizard brings nothing new.
    report = wab.ImportEntries(Book(), {0, 2, 7});
    EXPECT_EQ(1, report.added);
    EXPECT_EQ(1, report.duplicates);
    EXPECT_EQ((std::vector<std::string>{"Boulangerie du March\xE9", "Lef\xE8vre", "Nguyen"}),
              Noms(Book(), Book().QueryByRecipientFlagOrdered("nom", TRUE)));
    auto helene = Book().QueryFieldEquals("nom", "Lef\xE8vre", "nom", TRUE);
    ASSERT_TRUE(helene);
    EXPECT_EQ("+33 6 12 34 56 78", helene->GetTelmob());
    EXPECT_EQ(COleDateTime(1975, 5, 3).m_dt, helene->GetDateNaissance().m_dt);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(WabImportTest, TheDefaultFileComesFromTheSettings)
{
    // This check has to precede SetDefaultPath: an empty path stands for the default file, and
    // none is set yet.
    EXPECT_FALSE(CWabImport("").IsOpen());
    const std::string path = WriteCards("BEGIN:VCARD\nVERSION:3.0\nFN:Seul\nEND:VCARD\n");
    CWabImport::SetDefaultPath(path);
    EXPECT_EQ(path, CWabImport::DefaultPath());
    CWabImport wab("");
    EXPECT_TRUE(wab.IsOpen());
    EXPECT_EQ((std::vector<std::string>{"Seul"}), wab.FillList());
    // A default is set by now, so this also shows that a named file that is missing does not fall
    // back to it.
    EXPECT_FALSE(CWabImport(Scratch("missing.vcf")).IsOpen());
}
