/*
 * Pins the byte layout of a stored text buffer and checks how older, unusual and damaged records
 * load. Rec builds records by hand, StoreBuffer and LoadBuffer run the serializer in each
 * direction, and LoadCause turns an archive exception into its cause number. Texts stored as
 * references are fetched during the load from the installed content source, so a ContentScope must
 * be in place before such a record is loaded.
 */
#include "text_fixture.h"

#include "platform/archive/archive.h"
#include "support/archive_bytes.h"
#include "text/text_content.h"
#include "text/text_defaults.h"

#include <gtest/gtest.h>


namespace {
using Bytes = std::vector<BYTE>;
using Spans = std::vector<std::pair<int, int>>;

// The cast is needed because one Serialize method serves both storing and loading and so cannot be
// const.
Bytes StoreBuffer(const CTextBuffer& b)
{
    return StoreSerialized(const_cast<CTextBuffer&>(b));
}

// If the load throws, the unique_ptr frees the partly filled buffer and the exception goes on to
// the caller.
std::unique_ptr<CTextBuffer> LoadBuffer(const Bytes& bytes)
{
    auto b = std::make_unique<CTextBuffer>();
    LoadSerialized(*b, bytes);
    return b;
}

// A result of 0 means that the record loaded. Exceptions of other types are not caught here and
// fail the test that called.
int LoadCause(const Bytes& bytes)
{
    try {
        LoadBuffer(bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return 0;
}

// Little-endian record builder.
struct Rec {
    // Each builder method appends to these bytes and returns the builder, so a chain of calls
    // lists the fields in stored order.
    Bytes b;
    Rec& u8(unsigned v) { b.push_back(static_cast<BYTE>(v)); return *this; }
    Rec& u16(unsigned v) { u8(v & 0xFF); return u8((v >> 8) & 0xFF); }
    Rec& u32(unsigned v) { u16(v & 0xFFFF); return u16(v >> 16); }
    // The length is a single byte, which matches the archive's string format only for strings
    // shorter than 255 bytes.
    Rec& str(const std::string& s) { u8(static_cast<unsigned>(s.size())); b.insert(b.end(), s.begin(), s.end()); return *this; }
    Rec& raw(const Bytes& r) { b.insert(b.end(), r.begin(), r.end()); return *this; }
    // The head up to the kind byte.
    Rec& head(unsigned version, unsigned language, unsigned kind) { return u16(version).u16(0).u16(100).u16(100).u8(language).u8(kind); }
    // The 32-bit count is in characters, while each character takes two bytes. Going through BYTE
    // keeps a character above 0x7F from being sign-extended into a code with high bits set.
    Rec& chars(const std::string& s) { u32(static_cast<unsigned>(s.size())); for (char c : s) u16(static_cast<BYTE>(c)); return *this; }
    // Texture, default text art, reserved values and divisor of a version-3 record.
    Rec& tail3(unsigned divisor = 1) { return str("").u32(0).u32(0).u8(0).u32(0).u32(0).u32(3).u32(0).u32(0).u16(0).u16(0).u16(divisor); }
    // The first object of a class carries its description: the new-class tag 0xFFFF, the schema,
    // then the length and letters of the name. The archive numbers the class 1 and this object 2,
    // and later records rely on those numbers.
    Rec& firstRun(unsigned first, unsigned length, unsigned colour = 0)
    {
        u16(0xFFFF).u16(0).u16(6);
        for (char c : std::string("CStyle")) u8(static_cast<BYTE>(c));
        return style(first, length, colour);
    }
    // 0x8001 is the class flag plus index 1, a new object of the class already described by
    // firstRun. It is therefore valid only after a firstRun in the same record.
    Rec& nextRun(unsigned first, unsigned length, unsigned colour = 0) { return u16(0x8001).style(first, length, colour); }
    Rec& style(unsigned first, unsigned length, unsigned colour) { return u16(1).u32(first).u32(length).u16(12).u32(0).u32(0).u32(colour).str("Arial"); }
};

// Knows one text, number 7, and one quotation, number 3 without categories; anything else is
// reported as not found. The call counter lets a test prove that the library was not consulted.
class FakeContent : public ITextContent {
public:
    bool GetText(int folderCode, int* number, int* cat1, int* cat2, int* cat3, int flags, std::string& text,
                 bool english) override
    {
        ++calls;
        if (*number != 7)
            return false;
        // A category passed as 0 is filled in through the pointer, which lets a test see whether
        // the buffer keeps what the lookup found.
        if (*cat1 == 0)
            *cat1 = 4;
        text = english ? "Hello\r\nworld" : "Bonjour\r\nmonde";
        return true;
    }
    bool GetQuote(int folderCode, int number, int cat1, int cat2, int cat3, std::string& text, bool english) override
    {
        ++calls;
        if (number != 3 || cat1 || cat2 || cat3)
            return false;
        text = "Carpe diem";
        return true;
    }
    void AppendFileLog(const std::string& line) override { log.push_back(line); }
    int calls = 0;
    std::vector<std::string> log;
};

// Puts the former content source back even when an ASSERT leaves the test early. Declare the
// content object before the scope, so that it is destroyed after it has been uninstalled.
struct ContentScope {
    explicit ContentScope(ITextContent* c) : previous(SetTextContent(c)) {}
    ~ContentScope() { SetTextContent(previous); }
    ITextContent* previous;
};
} // namespace

TEST(CTextBufferArchive, TypedTextRecordBytes)
{
    auto b = MakeText("AB");
    const Bytes expected = Rec().head(3, 0, 0).chars("AB").tail3().u16(1).firstRun(0, 2).b;
    EXPECT_EQ(expected, StoreBuffer(*b));
}

TEST(CTextBufferArchive, RoundTripKeepsEverySetting)
{
    auto b = MakeText("Hello\nyou");
    b->m_bEditing = TRUE;
    b->SetSelection(1, 3);
    // Colouring only a part of the text splits it into several runs; run 1 is the red one checked
    // after loading.
    b->SetColour(RGB(255, 0, 0));
    b->m_bEditing = FALSE;
    // Without a selection and with the caret at the end, the field code typed next becomes the
    // last character. Being wider than a byte, it also shows that codes are stored whole.
    b->SetSelection(-1, b->GetLength());
    b->TypeChar(0x1003);
    b->SetAlignment(TEXT_ALIGN_RIGHT);
    b->m_nLineSpacing = 120;
    b->m_nParaSpacing = 250;
    b->m_strTextureName = "bois";
    b->m_bTextureFill = TRUE;
    b->m_nReservedA = 0x1234;
    b->m_nReservedB = 0x5678;
    b->m_nWidthDivisor = 2;
    CTextArt& art = *b->GetTextArt();
    art.m_bEnabled = TRUE;
    art.m_nKind = 6;
    art.m_bOutline = TRUE;
    art.m_nDepth = 5;
    art.m_nExtra = 9;
    art.AddEffect(58);
    art.AddEffect(107);

    const Bytes bytes = StoreBuffer(*b);
    auto c = LoadBuffer(bytes);
    EXPECT_EQ(TextOf(*b), TextOf(*c));
    EXPECT_EQ(0x1003, c->CharAt(c->GetLength() - 1));
    EXPECT_EQ(RunSpans(*b), RunSpans(*c));
    EXPECT_EQ(RGB(255, 0, 0), c->Runs()[1]->m_crColour);
    EXPECT_EQ(TEXT_ALIGN_RIGHT, c->GetAlignment());
    EXPECT_EQ(120, c->m_nLineSpacing);
    EXPECT_EQ(250, c->m_nParaSpacing);
    EXPECT_EQ("bois", c->m_strTextureName);
    EXPECT_TRUE(c->m_bTextureFill);
    EXPECT_EQ(0x1234, c->m_nReservedA);
    EXPECT_EQ(0x5678, c->m_nReservedB);
    EXPECT_EQ(2, c->m_nWidthDivisor);
    const CTextArt& a2 = *c->GetTextArt();
    EXPECT_TRUE(a2.m_bEnabled);
    EXPECT_EQ(6, a2.m_nKind);
    EXPECT_TRUE(a2.m_bOutline);
    EXPECT_EQ(5, a2.m_nDepth);
    EXPECT_EQ(9, a2.m_nExtra);
    ASSERT_EQ(2, a2.m_nEffects);
    EXPECT_EQ(107, a2.m_effectCodes[1]);
    EXPECT_EQ(177, a2.m_strengths[8]); // strengths are not stored: defaults
    // Storing the loaded copy again must give identical bytes, which also covers stored fields
    // that have no check of their own above.
    EXPECT_EQ(bytes, StoreBuffer(*c));
}

TEST(CTextBufferArchive, OlderVersionsLoadWithDefaults)
{
    // In version 1 the runs follow the characters directly; the texture, text art, reserved values
    // and divisor are absent and keep their defaults.
    const Bytes v1 = Rec().head(1, 0, 0).chars("ok").u16(1).firstRun(0, 2).b;
    auto b = LoadBuffer(v1);
    EXPECT_EQ("ok", TextOf(*b));
    EXPECT_EQ("", b->m_strTextureName);
    EXPECT_EQ(0, b->m_nReservedA);
    EXPECT_EQ(1, b->m_nWidthDivisor);

    // Version 2 adds just the texture name and its fill flag before the runs.
    const Bytes v2 = Rec().head(2, 0, 0).chars("ok").str("pierre").u32(1).u16(1).firstRun(0, 2).b;
    auto c = LoadBuffer(v2);
    EXPECT_EQ("pierre", c->m_strTextureName);
    EXPECT_TRUE(c->m_bTextureFill);

    EXPECT_EQ(CArchiveException::badSchema, LoadCause(Rec().head(4, 0, 0).chars("ok").b));
    EXPECT_EQ(CArchiveException::badSchema, LoadCause(Rec().head(0, 0, 0).chars("ok").b));
}

TEST(CTextBufferArchive, CodesWithBit15KeepTheirLowByte)
{
    // 0x8041 has bit 15 set and shrinks to 0x41, whereas 0x1002 has it clear and stays a field
    // code.
    const Bytes rec = Rec().head(3, 0, 0).u32(2).u16(0x8041).u16(0x1002).tail3().u16(1).firstRun(0, 2).b;
    auto b = LoadBuffer(rec);
    EXPECT_EQ(0x41, b->CharAt(0));
    EXPECT_EQ(0x1002, b->CharAt(1));
}

TEST(CTextBufferArchive, OldTextKindHoldingCharactersIsReadAsTypedText)
{
    FakeContent content;
    ContentScope scope(&content);
    // Count 3, the first two codes in the category word (not above 0 as a signed value), then
    // the third (2 x 3 - 4 bytes); a code with bit 15 keeps its low byte, as in typed texts,
    // so that what is saved reads back the same.
    const Bytes rec = Rec().head(3, 0, 1).u32(3).u16('A').u16(0x8042).u16(0x9043).tail3().u16(1).firstRun(0, 3).b;
    // The first two codes together form the word 0x80420041, negative when signed, and that marks
    // the old character form in spite of the kind byte.
    auto b = LoadBuffer(rec);
    EXPECT_EQ("ABC", TextOf(*b));
    EXPECT_EQ(0x42, b->CharAt(1));
    EXPECT_EQ(0x43, b->CharAt(2));
    const Bytes saved = StoreBuffer(*b);
    EXPECT_EQ(saved, StoreBuffer(*LoadBuffer(saved)));
    EXPECT_EQ(TEXT_KIND_TYPED, b->m_nKind);
    EXPECT_EQ(0, content.calls);
    ASSERT_EQ(1u, content.log.size());
    EXPECT_EQ("Ce mod\xe8le contient un texte invalide.", content.log[0]);
}

TEST(CTextBufferArchive, QuotationIsStoredAsReferenceAndLoadsBack)
{
    FakeContent content;
    ContentScope scope(&content);
    auto b = MakeText("");
    ASSERT_EQ(1, b->InsertFromDatabase(3, 0, 0, 0, 0, TEXT_KIND_QUOTATION, TEXT_FOLDER_CODE, 0));
    EXPECT_EQ("Carpe diem", TextOf(*b));
    // Inserting from the library must not count as an edit, since an edited text is stored as
    // characters and loses its link to the library.
    EXPECT_FALSE(b->m_bModified);
    const Bytes bytes = StoreBuffer(*b);
    // After the kind come six 32-bit values: number, three categories, flags and folder code.
    const Bytes head = Rec().head(3, 0, 2).u32(3).u32(0).u32(0).u32(0).u32(0).u32(TEXT_FOLDER_CODE).b;
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(head, Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())));
    auto c = LoadBuffer(bytes);
    EXPECT_EQ("Carpe diem", TextOf(*c));
    EXPECT_EQ(TEXT_KIND_QUOTATION, c->m_nKind);
    EXPECT_EQ(3, c->m_nNumber);

    // Once edited, the characters are stored.
    c->TypeChar('!');
    const Bytes edited = StoreBuffer(*c);
    EXPECT_EQ(0, edited[11]);
}

TEST(CTextBufferArchive, DatabaseTextWritesBackTheCategoriesFoundAndBreaksLines)
{
    FakeContent content;
    ContentScope scope(&content);
    auto b = MakeText("");
    ASSERT_TRUE(b->InsertFromDatabase(7, 0, 0, 0, 0x100, TEXT_KIND_DATABASE, TEXT_FOLDER_CODE, 0));
    // The library's CR LF pair becomes a single line feed, so it counts as one character in the
    // run lengths.
    EXPECT_EQ("Bonjour\nmonde", TextOf(*b));
    // The insertion asked for category 0; the buffer keeps the 4 that the lookup wrote back, and
    // that is what gets stored.
    EXPECT_EQ(4, b->m_nCat1);
    auto c = LoadBuffer(StoreBuffer(*b));
    EXPECT_EQ("Bonjour\nmonde", TextOf(*c));
    EXPECT_EQ(0, MakeText("")->InsertFromDatabase(8, 0, 0, 0, 0, TEXT_KIND_DATABASE, TEXT_FOLDER_CODE, 0));
}

TEST(CTextBufferArchive, MissingDatabaseTextFailsTheLoadWithItsCause)
{
    FakeContent content;
    ContentScope scope(&content);
    // Quotation 99 is unknown to the fake, so the load has to throw rather than deliver an empty
    // text.
    const Bytes rec = Rec().head(3, 0, 2).u32(99).u32(0).u32(0).u32(0).u32(0).u32(TEXT_FOLDER_CODE).tail3().u16(1).firstRun(0, 5).b;
    EXPECT_EQ(10053, LoadCause(rec));
}

TEST(CTextBufferArchive, WithoutContentLibraryADatabaseTextIsAPlaceholderThatKeepsItsReference)
{
    ContentScope scope(nullptr);
    const Bytes rec = Rec().head(3, 0, 1).u32(7).u32(4).u32(0).u32(0).u32(0x100).u32(TEXT_FOLDER_CODE).tail3().u16(2)
                          .firstRun(0, 3).nextRun(3, 9, RGB(255, 0, 0)).b;
    auto b = LoadBuffer(rec);
    EXPECT_TRUE(b->IsPlaceholder());
    EXPECT_EQ("[texte 7]", TextOf(*b));
    // The stored runs cover 3 + 9 = 12 characters but the placeholder has 9, so a single run over
    // the placeholder replaces them.
    EXPECT_EQ((Spans{{0, 9}}), RunSpans(*b));
    // The reference has to be written back instead of the placeholder's characters; otherwise
    // saving without the library would lose the real text for good.
    const Bytes again = StoreBuffer(*b);
    const Bytes head(rec.begin(), rec.begin() + 36);
    EXPECT_EQ(head, Bytes(again.begin(), again.begin() + 36));
}

TEST(CTextBufferArchive, LanguageChangeRefitsDatabaseTextsButKeepsTypedFormatting)
{
    FakeContent content;
    ContentScope scope(&content);
    const BOOL saved = g_bDisplayUS;
    g_bDisplayUS = TRUE;

    // Typed characters do not depend on the language, so their two runs survive while the recorded
    // language changes from 0 to 1.
    const Bytes typed = Rec().head(3, 0, 0).chars("abcd").tail3().u16(2).firstRun(0, 2).nextRun(2, 2, RGB(255, 0, 0)).b;
    auto t = LoadBuffer(typed);
    EXPECT_EQ((Spans{{0, 2}, {2, 2}}), RunSpans(*t));
    EXPECT_EQ(1, t->m_nLanguage);

    // The stored runs fit the 13 characters of the French text. The English one fetched instead
    // has 11, so the old spans no longer apply and one run covers it all.
    const Bytes db = Rec().head(3, 0, 1).u32(7).u32(4).u32(0).u32(0).u32(0).u32(TEXT_FOLDER_CODE).tail3().u16(2)
                         .firstRun(0, 7).nextRun(7, 6, RGB(255, 0, 0)).b;
    auto d = LoadBuffer(db);
    EXPECT_EQ("Hello\nworld", TextOf(*d));
    EXPECT_EQ((Spans{{0, 11}}), RunSpans(*d));
    g_bDisplayUS = saved;
}

TEST(CTextBufferArchive, RecordsThatDoNotFitTheirBytesAreRefused)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int cause;
    };
    // Runs must follow each other from 0 without gaps and end exactly at the text's length. The
    // negative case has lengths -1 and 3, whose sum of 2 equals the text length, so checking the
    // total alone would let it through. In "one run twice", 0x0002 refers back to the run object
    // already read, which would put the same object in the list two times.
    const Case cases[] = {
        {"count beyond the record", Rec().head(3, 0, 0).u32(1000000).u16('a').b, CArchiveException::endOfFile},
        {"runs short of the text", Rec().head(3, 0, 0).chars("abcd").tail3().u16(1).firstRun(0, 3).b, CArchiveException::badSchema},
        {"runs past the text", Rec().head(3, 0, 0).chars("ab").tail3().u16(1).firstRun(0, 3).b, CArchiveException::badSchema},
        {"a gap between runs", Rec().head(3, 0, 0).chars("abcd").tail3().u16(2).firstRun(0, 1).nextRun(2, 2).b, CArchiveException::badSchema},
        {"negative run length", Rec().head(3, 0, 0).chars("ab").tail3().u16(2).firstRun(0, 0xFFFFFFFFu).nextRun(0, 3).b, CArchiveException::badSchema},
        {"one run twice", Rec().head(3, 0, 0).chars("ab").tail3().u16(2).firstRun(0, 2).u16(0x0002).b, CArchiveException::badSchema},
        {"unknown kind", Rec().head(3, 0, 5).b, CArchiveException::badSchema},
        {"old text form with a count below 2", Rec().head(3, 0, 1).u32(1).u32(0).b, CArchiveException::badSchema},
        {"run count beyond the record", Rec().head(3, 0, 0).chars("ab").tail3().u16(40000).firstRun(0, 2).b, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadCause(c.bytes)) << c.what;
}

TEST(CTextArtArchive, EffectCountGivesTheCodeBytesAndAbove25IsRefused)
{
    CTextArt art(nullptr);
    art.m_nKind = 3;
    // The last four bytes are the effect count; at zero, no code bytes follow it and the record
    // ends there. The second 3 is the default depth.
    EXPECT_EQ((Bytes{0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), StoreSerialized(art));

    auto record = [](int count, DWORD depth) {
        Rec r;
        r.u32(1).u8(8).u32(0).u32(0).u32(depth).u32(0).u32(count);
        // The codes run from 1 to count, so the last slot, 24, must hold 25.
        for (int i = 0; i < count; ++i)
            r.u8(i + 1);
        r.u8(0xAB); // what follows the record
        return r.b;
    };
    {
        CMemFile in(record(25, 0xFFFFFFF0u));
        CArchive ar(&in, CArchive::load);
        CTextArt loaded(nullptr);
        loaded.Serialize(ar);
        EXPECT_EQ(25, loaded.m_nEffects);
        EXPECT_EQ(25, loaded.m_effectCodes[24]);
        EXPECT_EQ(TEXTART_MAX_DEPTH, loaded.m_nDepth); // a huge stored depth is held to the maximum
        // Reading the marker next proves that the loader took exactly 25 code bytes and left the
        // archive at the start of what follows.
        BYTE next = 0;
        ar >> next;
        EXPECT_EQ(0xAB, next);
    }
    // One effect more than the largest accepted count. ADD_FAILURE does not throw, so a load that
    // wrongly succeeds is reported without reaching the handler.
    CMemFile in(record(26, 3));
    CArchive ar(&in, CArchive::load);
    CTextArt loaded(nullptr);
    try {
        loaded.Serialize(ar);
        ADD_FAILURE() << "26 effects were accepted";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badSchema, e.m_cause);
    }
}
