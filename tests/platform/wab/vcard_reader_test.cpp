/*
 * Feeds vCard text of versions 2.1, 3.0 and 4.0 to the parser and checks the entries, their
 * properties and the count of entries it could not use. Input arrives as UTF-8, in a named charset
 * or as raw bytes, and the expected text is in Windows-1252. The cards are literals passed to
 * ParseVCards; the last test alone goes through ReadVCardFile.
 */
#include "platform/wab/vcard_reader.h"

#include <gtest/gtest.h>

namespace {

// Returns a reference into the file's own list, so the VCardFile must outlive it; callers keep it
// in a local variable.
const VCardEntry& Only(const VCardFile& file)
{
    EXPECT_EQ(1u, file.entries.size());
    // Static so that the reference stays valid after the return. A failed EXPECT does not stop the
    // test, and front() of an empty list would be undefined.
    static const VCardEntry kNone;
    return file.entries.empty() ? kNone : file.entries.front();
}

std::string Value(const VCardEntry& entry, const char* name)
{
    const VCardProperty* p = entry.Find(name);
    // The marker keeps an absent property apart from one with an empty value.
    return p ? p->value : std::string("<missing>");
}

} // namespace

TEST(VCardReader, FoldedLinesEscapesAndUtf8Become1252Text)
{
    const VCardFile file = ParseVCards("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                                       "N:Lef\xC3\xA8vre;H\xC3\xA9l\xC3\xA8ne;;Mme;\r\n"
                                       "NOTE:Premi\xC3\xA8re ligne\\, suite\\;\\nseconde \r\n"
                                       " ligne pli\xC3\xA9\r\n\tetc. 5 \xE2\x82\xAC\r\n"
                                       "item1.EMAIL;type=INTERNET;type=pref:a@b.fr\r\n"
                                       "END:VCARD\r\n");
    const VCardEntry& e = Only(file);
    EXPECT_EQ("3.0", e.version);
    const VCardProperty* n = e.Find("N");
    ASSERT_NE(nullptr, n);
    EXPECT_EQ("Lef\xE8vre", n->Component(0));
    EXPECT_EQ("H\xE9l\xE8ne", n->Component(1));
    // Empty components keep their place: the third is blank, so "Mme" is still at index 3. An
    // index past the end gives an empty string.
    EXPECT_EQ("Mme", n->Component(3));
    EXPECT_EQ("", n->Component(9));
    // Unfolding removes the break and one blank or tab. "seconde " keeps its own blank, while the
    // tab leaves nothing between the last two words. The literal is split because "\xE9" would
    // otherwise take the following "e" as a hex digit. The euro sign is 0x80 in Windows-1252.
    EXPECT_EQ("Premi\xE8re ligne, suite;\r\nseconde ligne pli\xE9" "etc. 5 \x80", Value(e, "NOTE"));
    const VCardProperty* mail = e.Find("EMAIL");
    ASSERT_NE(nullptr, mail);
    // The "item1." prefix is split off as the group, which lets Find match the bare name EMAIL.
    EXPECT_EQ("item1", mail->group);
    EXPECT_TRUE(mail->HasType("Internet"));
    // The 3.0 form "type=pref" counts as preference 1.
    EXPECT_EQ(1, mail->Pref());
    EXPECT_EQ(0, file.unreadable);
}

TEST(VCardReader, Version21QuotedPrintableCharsetsAndBareTypes)
{
    // Soft breaks join lines; a quoted-printable line break is a real one; CHARSET names the
    // bytes' set; 2.1 keeps backslashes but for "\;".
    const VCardFile file = ParseVCards(
        "BEGIN:VCARD\nVERSION:2.1\n"
        "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6rg\n"
        "ADR;HOME;CHARSET=ISO-8859-15;ENCODING=QUOTED-PRINTABLE:;;3 all=E9e des=0D=0A=\nTilleuls;Lyon;;69003;France\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-15:Prix : 10 =A4, dossier C:\\temp\\new\n"
        "TEL;WORK;FAX:04 00 00 00 01\n"
        "TEL;PREF;CELL:06 00 00 00 02\n"
        "ORG:Soci\xE9t\xE9 Dupont\\; fils;Ventes\n"
        "END:VCARD\n");
    const VCardEntry& e = Only(file);
    EXPECT_EQ("M\xFCller", e.Find("N")->Component(0));
    EXPECT_EQ("J\xF6rg", e.Find("N")->Component(1));
    const VCardProperty* adr = e.Find("ADR");
    EXPECT_TRUE(adr->HasType("home"));
    // "=0D=0A" decodes to a real line break, and the "=" that ends the line only joins it to the
    // next.
    EXPECT_EQ("3 all\xE9" "e des\r\nTilleuls", adr->Component(2));
    EXPECT_EQ("69003", adr->Component(5));
    // Byte A4 is the euro sign in ISO-8859-15, so it must be converted to 0x80. The backslash
    // before "new" stays, since 2.1 has no "\n" escape.
    EXPECT_EQ("Prix : 10 \x80, dossier C:\\temp\\new", Value(e, "NOTE"));
    // No CHARSET and no valid UTF-8: the Windows code page of older writers.
    EXPECT_EQ("Soci\xE9t\xE9 Dupont; fils", e.Find("ORG")->Component(0));
    EXPECT_EQ("Ventes", e.Find("ORG")->Component(1));
    const std::vector<const VCardProperty*> tels = e.FindAll("TEL");
    ASSERT_EQ(2u, tels.size());
    // The fax number stands first in the card, so this order comes from PREF and not from the
    // file.
    EXPECT_EQ("06 00 00 00 02", tels[0]->value) << "the preferred one first";
    EXPECT_TRUE(tels[1]->HasType("fax"));
    EXPECT_TRUE(tels[1]->HasType("WORK"));
}

TEST(VCardReader, Version40QuotedParametersAndPreference)
{
    const VCardFile file = ParseVCards("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana\r\n"
                                       "TEL;VALUE=uri;TYPE=\"voice,home\";PREF=2:tel:+33-1-00\r\n"
                                       "TEL;TYPE=work;PREF=1:+33-2-00\r\n"
                                       "ADR;LABEL=\"12 rue X:Y\";TYPE=home:;;12 rue X;Nantes;;44000;\r\n"
                                       "END:VCARD\r\n");
    const VCardEntry& e = Only(file);
    const auto tels = e.FindAll("TEL");
    ASSERT_EQ(2u, tels.size());
    // The lower PREF number ranks higher, so the second TEL line comes out first.
    EXPECT_EQ("+33-2-00", tels[0]->value);
    EXPECT_TRUE(tels[1]->HasType("home"));
    // The value starts after the first colon outside quotes, and the one in "tel:" is part of it.
    EXPECT_EQ("tel:+33-1-00", tels[1]->value);
    // The quoted colon must not end the parameters, or the address would begin at "Y".
    EXPECT_EQ("12 rue X:Y", e.Find("ADR")->Param("LABEL"));
    EXPECT_EQ("Nantes", e.Find("ADR")->Component(3));
}

TEST(VCardReader, PicturesNestedCardsAndBrokenEntries)
{
    // A 2.1 picture whose base64 lines are not folded, a nested AGENT card, an entry with no
    // property and one cut short by the end of the file.
    const VCardFile file = ParseVCards("BEGIN:VCARD\nVERSION:2.1\nN:Un;\n"
                                       "PHOTO;TYPE=JPEG;ENCODING=BASE64:\n /9j/4AAQSkZJRgABAQEASABIAAD\n"
                                       "4AAQSkZJRgABAQEASABIAAD2wBDAAMCAgMCAgMDAwMEAwMEBQgF\n\n"
                                       "AGENT:\nBEGIN:VCARD\nVERSION:2.1\nN:Agent;\nEND:VCARD\n"
                                       "TEL:01\nEND:VCARD\n"
                                       "BEGIN:VCARD\nEND:VCARD\n"
                                       "junk between entries\n"
                                       "BEGIN:VCARD\nVERSION:3.0\nN:Deux;\nEND:VCARD\n"
                                       "BEGIN:VCARD\nVERSION:3.0\nN:Coupé;\n");
    ASSERT_EQ(2u, file.entries.size());
    // Counts the entry without properties and the one that ends without END:VCARD. The junk line
    // between entries adds nothing.
    EXPECT_EQ(2, file.unreadable);
    const VCardEntry& first = file.entries[0];
    EXPECT_EQ("Un", first.Find("N")->Component(0));
    EXPECT_EQ("01", Value(first, "TEL"));
    EXPECT_EQ(1u, first.FindAll("N").size()) << "the agent's name is not the entry's";
    // The line with a leading blank is joined to the empty value. The unfolded base64 lines after
    // it are left out, and the entry still reads on to its TEL.
    EXPECT_EQ("/9j/4AAQSkZJRgABAQEASABIAAD", Value(first, "PHOTO"));
    EXPECT_EQ("Deux", file.entries[1].Find("N")->Component(0));
}

TEST(VCardReader, MissingFileIsNotRead)
{
    VCardFile file;
    EXPECT_FALSE(ReadVCardFile("/nonexistent/contacts.vcf", file));
}
