/*
 * Checks the byte layout of a stored drawing and how the reader treats altered, cut or foreign
 * bytes. The helpers rebuild the head of a new document and derive offsets from it, so a test can
 * store a small drawing, change bytes at a known place and load the result. Loading directly from
 * bytes shows the archive cause, while OnOpenDocument shows the message given and that the open
 * drawing survives. Other tests cover saving, to a file or to memory. The offsets are added up by
 * hand, so a change in a record's length must be carried into them.
 */
#include "doc_fixtures.h"

#include "document/document_host.h"
#include "document/draw_image.h"
#include "imaging/image_buffer.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "shapes/forme.h"
#include "support/recording_ui.h"
#include "support/temp_folder.h"
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

using Bytes = std::vector<BYTE>;

// Low byte first, as the archive stores integers: 0x8001 becomes 01 80. A negative value keeps its
// two's complement low 16 bits.
void Put16(Bytes& b, int v)
{
    b.push_back(BYTE(v & 0xFF));
    b.push_back(BYTE((v >> 8) & 0xFF));
}
void Put32(Bytes& b, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}
// The tag an archive writes the first time a class occurs: 0xFFFF, the schema number, the name's
// length and the name without a terminator. That is 6 bytes plus the name, so 15 for CDrawRect and
// 12 for CForme.
void PutName(Bytes& b, const char* name)
{
    Put16(b, 0xFFFF);
    Put16(b, 0);
    Put16(b, int(std::strlen(name)));
    b.insert(b.end(), name, name + std::strlen(name));
}
// Overwrites in place, so the length and all later offsets stay valid. The position is not
// checked; both bytes must already exist.
void Set16(Bytes& b, std::size_t at, int v)
{
    b[at] = BYTE(v & 0xFF);
    b[at + 1] = BYTE((v >> 8) & 0xFF);
}
int Get16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Header, guides and paper of a new document: what precedes the object list.
Bytes NewDocumentHead(const CDrawDoc& doc)
{
    // Gives 32 bytes: version at 0, background colour at 2, landscape flag at 6, four margins from
    // 8, guide count at 24 and the paper record at 26. Tests below patch these offsets directly.
    // They hold only while there are no guides, since guide records go in between the count and
    // the paper.
    Bytes b;
    Put16(b, 1);
    Put32(b, 0x00FFFFFF);
    Put16(b, 0);
    for (DWORD m : {31u, 59u, 31u, 59u})
        Put32(b, m);
    Put16(b, 0);
    Put16(b, 1); // paper record: version, id, duplex flag
    Put16(b, doc.GetPaper().id);
    Put16(b, doc.GetPaper().duplex);
    return b;
}

std::unique_ptr<CDrawRect> NewShape(const RECT& r, int type)
{
    auto rect = std::make_unique<CDrawRect>(r);
    rect->CreateShape(type);
    return rect;
}

// The range is not checked: from + count must not go beyond the end of b.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t count)
{
    return Bytes(b.begin() + long(from), b.begin() + long(from + count));
}

// Length of the record shared by all drawing objects, counted from its version number. Within it
// the page is at 2, the frame corners start at 4, the pinned flag takes the 4 bytes at 58 and the
// style starts at 62.
constexpr std::size_t kBaseRecord = 94;
// Counted from the record's own version number, after the class tag; the shape type follows at 2.
constexpr std::size_t kShapeRecord = 20;

// A document with one shape, its object list starting at `list`.
struct OneShape {
    CDrawDoc doc;
    Bytes bytes;
    std::size_t list = 0;
    std::size_t shapeTagAt = 0; // the CForme reference inside the shape object
    OneShape()
    {
        doc.Add(NewShape(CRect(10, 20, 110, 70), 3), 0);
        bytes = StoreDocument(doc);
        list = NewDocumentHead(doc).size();
        // The object count (2), the class tag of CDrawRect (6 + 9), the base record and the
        // version of the rectangle's own record (2) come first. With the list at 32 this gives 32
        // + 2 + 15 + 94 + 2 = 145.
        shapeTagAt = list + 2 + 6 + 9 + kBaseRecord + 2;
    }
};

// A document with one polygon of two points, the polygon's own record starting at `kind`
// (its point count at kind + 2, the size of its point array at kind + 4).
struct TwoPointPolygon {
    CDrawDoc doc;
    Bytes bytes;
    std::size_t kind = 0;
    TwoPointPolygon()
    {
        auto poly = std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0));
        poly->AddPoint(CPoint(0, 0), nullptr);
        poly->AddPoint(CPoint(50, 50), nullptr);
        doc.Add(std::move(poly), 0);
        bytes = StoreDocument(doc);
        // CDrawPoly has nine letters like CDrawRect, so the tag is again 15 bytes and the record
        // starts at 32 + 2 + 15 + 94 = 143.
        kind = NewDocumentHead(doc).size() + 2 + 6 + 9 + kBaseRecord;
    }
};

} // namespace

TEST(DocumentArchive, EmptyNewDocumentBytes)
{
    CDrawDoc doc;
    Bytes expected = NewDocumentHead(doc);
    Put16(expected, 0);
    EXPECT_EQ(expected, StoreDocument(doc));
}

// Classes and objects share one numbering in the archive, in order of appearance: 1 is the class
// CDrawRect, 2 the first rectangle, 3 the class CForme and 4 the first shape record. A known class
// is written as its number with the top bit set, an object already written as the bare number. The
// tests that forge references rely on this.
TEST(DocumentArchive, ShapeObjectsAndTheirClassTags)
{
    CDrawDoc doc;
    doc.Add(NewShape(CRect(10, 20, 110, 70), 3), 0);
    doc.Add(NewShape(CRect(0, 0, 50, 50), 6), 1);
    const Bytes bytes = StoreDocument(doc);
    std::size_t at = NewDocumentHead(doc).size();

    Bytes first;
    Put16(first, 2);
    PutName(first, "CDrawRect");
    EXPECT_EQ(first, Slice(bytes, at, first.size()));
    at += first.size();
    EXPECT_EQ(2, Get16(bytes, at)); // the base record's version
    EXPECT_EQ(0, Get16(bytes, at + 2));
    at += kBaseRecord;
    Bytes shape;
    Put16(shape, 1);
    PutName(shape, "CForme");
    Put16(shape, 1);
    Put16(shape, 3);
    EXPECT_EQ(shape, Slice(bytes, at, shape.size()));
    // Skips the rectangle's version (2), the CForme tag (6 + 6) and the shape record, which ends
    // the first object.
    at += 2 + 12 + kShapeRecord;

    EXPECT_EQ(0x8001, Get16(bytes, at)); // class index 1: CDrawRect
    EXPECT_EQ(1, Get16(bytes, at + 4));  // page
    at += 2 + kBaseRecord;
    EXPECT_EQ(1, Get16(bytes, at));
    EXPECT_EQ(0x8003, Get16(bytes, at + 2)); // class index 3: CForme
    EXPECT_EQ(6, Get16(bytes, at + 6));
    // Nothing follows the last shape record, so the object list is the end of the file. Tests that
    // append entries to the list depend on that.
    EXPECT_EQ(bytes.size(), at + 4 + kShapeRecord);
}

TEST(DocumentArchive, BaseRecordVersions)
{
    OneShape one;
    const std::size_t base = one.list + 2 + 6 + 9;
    // Version 1 has no pinned flag: the 4 bytes go and everything after moves up.
    Bytes v1 = one.bytes;
    Set16(v1, base, 1);
    // If the reader still expected the flag, it would take the next 4 bytes for it and shift all
    // that follows.
    v1.erase(v1.begin() + long(base + 58), v1.begin() + long(base + 62));
    CDrawDoc doc;
    LoadDocument(doc, v1);
    ASSERT_EQ(1, doc.GetObjects().GetCount());
    EXPECT_FALSE(doc.GetObjects().GetHead()->m_bPinned);
    EXPECT_EQ(CPoint(110, 70), doc.GetObjects().GetHead()->GetFrame()[CDrawObj::BR]);

    Bytes v3 = one.bytes;
    Set16(v3, base, 3);
    EXPECT_EQ(CArchiveException::badSchema, CauseOfReading(v3));
}

TEST(DocumentArchive, NewerVersionIsToldWithItsMessageAndNothingInTheBackground)
{
    TempFolder folder;
    Bytes bytes = OneShape().bytes;
    // The first two bytes of the file are the document version; 1 is the one written now.
    Set16(bytes, 0, 2);
    const std::string path = folder.File("newer.tsl");
    TempFolder::Write(path, std::string(bytes.begin(), bytes.end()));

    RecordingUi ui;
    ui.strings[10058] = "trop récent";
    CDrawDoc doc;
    // An object put in beforehand, so that an open which cleared the document before failing would
    // show in the count.
    doc.Add(NewShape(CRect(0, 0, 5, 5), 3), 0);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ(path + "\ntrop récent", ui.boxes[0].text); // the file named, the message as it stands
    EXPECT_EQ(1, doc.GetObjects().GetCount()); // the document is as it was

    {
        COpenModeScope background(OPEN_BACKGROUND);
        EXPECT_FALSE(doc.OnOpenDocument(path));
    }
    EXPECT_EQ(1u, ui.boxes.size());
}

TEST(DocumentArchive, DamagedFilesAreToldAsReadErrors)
{
    TempFolder folder;
    RecordingUi ui;
    const OneShape one;
    // Seven bytes less cuts into the 20-byte shape record at the end, so the head and the base
    // record still read well and the failure comes late.
    const Bytes truncated = Slice(one.bytes, 0, one.bytes.size() - 7);
    const std::string damaged = folder.File("damaged.tsl");
    TempFolder::Write(damaged, std::string(truncated.begin(), truncated.end()));
    // A message with %s takes the path in its place. One without it, as in the test above, is
    // shown after the path and a line break.
    ui.strings[10110] = "endommagé %s";
    ui.strings[10112] = "impossible d'ouvrir %s";
    CDrawDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(damaged));
    EXPECT_FALSE(doc.OnOpenDocument(folder.File("missing.tsl")));
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ("endommagé " + damaged, ui.boxes[0].text);
    // The system's reason follows the file's name.
    EXPECT_EQ("impossible d'ouvrir " + folder.File("missing.tsl") + "\n" + std::strerror(ENOENT), ui.boxes[1].text);
}

// Only a file that begins as a drawing of a later version is called one; anything else that
// is not a drawing says so.
TEST(DocumentArchive, FilesThatAreNoDrawingAreToldAsSuch)
{
    TempFolder folder;
    RecordingUi ui;
    ui.strings[10058] = "plus récent";
    ui.strings[10113] = "pas un dessin %s";
    Bytes later = OneShape().bytes;
    Set16(later, 0, 7);
    Bytes laterButNoColour = later;
    // The colour takes bytes 2 to 5, low byte first, so its top byte is at 5. It is 0 in a stored
    // drawing, and another value there means the file is not taken for a drawing, even though its
    // version is 7.
    laterButNoColour[5] = 0x7F; // top byte of the background colour
    // The binary samples are built with an explicit length, because a plain literal would end at
    // its first zero byte. The three-byte sample begins with version 2 but is too short to be
    // called a later drawing.
    const struct {
        const char* name;
        std::string bytes;
        bool later;
    } cases[] = {
        {"random.tsl", std::string("\x93\x1f\xc2\x07\xee\x10\x44\x81\x00\x9a\x3b\x5c\xde\x01\x77\x20", 16), false},
        {"photo.tsl", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01", 16), false},
        {"image.tsl", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), false},
        {"bitmap.tsl", std::string("BM\x36\x00\x0c\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14), false},
        {"zero.tsl", std::string(40, '\0'), false},
        {"short.tsl", std::string("\x02\x00\x01", 3), false},
        {"nocolour.tsl", std::string(laterButNoColour.begin(), laterButNoColour.end()), false},
        {"later.tsl", std::string(later.begin(), later.end()), true},
    };
    for (const auto& c : cases) {
        ui.boxes.clear();
        const std::string path = folder.File(c.name);
        TempFolder::Write(path, c.bytes);
        CDrawDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path)) << c.name;
        ASSERT_EQ(1u, ui.boxes.size()) << c.name;
        EXPECT_EQ(c.later ? path + "\nplus récent" : "pas un dessin " + path, ui.boxes[0].text) << c.name;
    }
}

TEST(DocumentArchive, FillTypeThreeReadsAsGradientAndVerticalGradientsStayVertical)
{
    OneShape one;
    // The style starts at 62 in the base record, with the fill type 20 bytes into it and the
    // gradient direction at 22.
    const std::size_t style = one.list + 2 + 6 + 9 + 62;
    Bytes b = one.bytes;
    Set16(b, style + 20, 3);
    Set16(b, style + 22, 1);
    CDrawDoc doc;
    LoadDocument(doc, b);
    EXPECT_EQ(FILL_GRADIENT, doc.GetObjects().GetHead()->GetEffect()->m_nFillType);
    EXPECT_EQ(GRADIENT_VERTICAL, doc.GetObjects().GetHead()->GetEffect()->m_nGradientDirection);
}

TEST(DocumentArchive, RecordsOutsideTheFormatAreRefused)
{
    OneShape one;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;

    Bytes shapeType = one.bytes;
    // The CForme tag takes 12 bytes and the record's version 2 more, which puts the type at 14.
    // The case list holds copies, so the buffer can be patched again for type 1.
    Set16(shapeType, one.shapeTagAt + 14, 87);
    cases.push_back({"shape type 87", shapeType});
    Set16(shapeType, one.shapeTagAt + 14, 1);
    cases.push_back({"shape type 1", shapeType});

    // Cut just where the shape's class tag would begin; the zero added next is a null reference in
    // its place.
    Bytes noShape = Slice(one.bytes, 0, one.shapeTagAt);
    Put16(noShape, 0);
    cases.push_back({"shape object without shape", noShape});

    // A second shape whose shape refers to the first one's: one part with two owners.
    Bytes shared = one.bytes;
    // The count goes to 2 and a second rectangle is appended: known class 1, a copy of the first
    // base record, version 1, then the forged reference.
    Set16(shared, one.list, 2);
    Put16(shared, 0x8001);
    shared.insert(shared.end(), one.bytes.begin() + long(one.list + 2 + 6 + 9),
                  one.bytes.begin() + long(one.list + 2 + 6 + 9 + kBaseRecord));
    Put16(shared, 1);
    Put16(shared, 4); // object index 4: the first shape's CForme
    cases.push_back({"shared shape", shared});

    // A list entry that refers to the shape record, not to a drawing object.
    Bytes notAnObject = one.bytes;
    Set16(notAnObject, one.list, 2);
    Put16(notAnObject, 4);
    cases.push_back({"list entry is a shape", notAnObject});

    CDrawDoc plain;
    Bytes guides = NewDocumentHead(plain);
    Set16(guides, 24, 33);
    // Each guide record is 6 bytes long, and inserting at 26 + i * 6 keeps all 33 between the
    // count at 24 and the paper record. The count therefore matches the data, and only the number
    // of guides is out of range.
    for (int i = 0; i < 33; ++i) {
        guides.insert(guides.begin() + 26 + i * 6, {0, 0, 10, 0, 0, 0});
    }
    Put16(guides, 0);
    cases.push_back({"33 guides", guides});

    // Coordinates no drawing of this program holds (beyond a kilometre): their painting would
    // overflow 32 bits.
    auto set32 = [](Bytes& b, std::size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = BYTE(v >> (8 * i));
    };
    Bytes farCorner = one.bytes;
    // Offset 4 of the base record, just after its version and page, is the first frame coordinate.
    set32(farCorner, one.list + 2 + 6 + 9 + 4, DWORD(-2147483000));
    cases.push_back({"frame corner near the end of the range", farCorner});
    Bytes farMargin = one.bytes;
    set32(farMargin, 8, 0x7FFFFF00);
    cases.push_back({"margin near the end of the range", farMargin});

    Bytes nullObject = NewDocumentHead(plain);
    Put16(nullObject, 1);
    Put16(nullObject, 0); // a null reference
    cases.push_back({"null reference in the object list", nullObject});

    // The drawing itself is complete and readable here; reading must also end exactly at the last
    // byte. A single extra zero is enough to be refused.
    Bytes trailing = one.bytes;
    for (int i = 0; i < 300; ++i)
        trailing.push_back(BYTE(i * 37 + 11));
    cases.push_back({"bytes after the drawing", trailing});
    Bytes oneMore = one.bytes;
    oneMore.push_back(0);
    cases.push_back({"one byte after the drawing", oneMore});

    // Only the refusal is checked, not its cause, which may differ between the cases.
    for (const Case& c : cases)
        EXPECT_NE(CArchiveException::none, CauseOfReading(c.bytes)) << c.what;
}

TEST(DocumentArchive, ADamagedFileIsToldAndTheOpenDrawingStaysAsItWas)
{
    TempFolder folder;
    RecordingUi ui;
    OneShape one;
    Bytes trailing = one.bytes;
    trailing.insert(trailing.end(), 3000, BYTE(0xA5));
    const std::string path = folder.File("trailing.tsl");
    TempFolder::Write(path, std::string(trailing.begin(), trailing.end()));
    CDrawDoc doc;
    doc.Add(NewShape(CRect(0, 0, 10, 10), 3), 0);
    doc.Add(NewShape(CRect(5, 5, 20, 20), 3), 0);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(2, doc.GetObjects().GetCount());
    ASSERT_EQ(1u, ui.boxes.size());
    // No text is set for this message, so the recorded box shows its number instead.
    EXPECT_NE(std::string::npos, ui.boxes[0].text.find("#10110")) << ui.boxes[0].text; // damaged
}

TEST(DocumentArchive, PolygonWithMorePointsThanItsArrayIsRefused)
{
    TwoPointPolygon p;
    EXPECT_EQ(2, Get16(p.bytes, p.kind + 2));
    EXPECT_EQ(10, Get16(p.bytes, p.kind + 4));
    // Two points are claimed for an array of one. Two points in an array of 10, as stored, are
    // fine.
    Set16(p.bytes, p.kind + 4, 1);
    EXPECT_EQ(CArchiveException::badIndex, CauseOfReading(p.bytes));
}

TEST(DocumentArchive, GuideCountZeroOrBelowFreesEverySlot)
{
    CDrawDoc doc;
    doc.AddGuide(0, 100, 1);
    doc.AddGuide(2, 40, 0);
    Bytes bytes = StoreDocument(doc);
    EXPECT_EQ(2, Get16(bytes, 24));
    // The first guide record starts at 26 and is 6 bytes long, so the second starts at 32, with
    // its page.
    EXPECT_EQ(2, bytes[32]); // second guide's page
    CDrawDoc back;
    LoadDocument(back, bytes);
    int position = 0, orientation = 0;
    back.GetGuide(2, 0, &position, &orientation);
    EXPECT_EQ(40, position);

    CDrawDoc minusOne;
    Bytes empty = NewDocumentHead(minusOne);
    // As a signed 16-bit number 0xFFFF is -1. No guide records follow, and the paper record comes
    // straight after the count.
    Set16(empty, 24, 0xFFFF);
    Put16(empty, 0);
    // The document already holds guides when it is loaded again, so the zero at the end shows that
    // reading cleared them rather than adding to them.
    back.AddGuide(5, 5, 0);
    LoadDocument(back, empty);
    EXPECT_EQ(0, back.GetUsedGuideCount());
}

TEST(DocumentArchive, PictureFramesStoreTheirLinkedFlagAndNoPicture)
{
    CDrawDoc doc;
    doc.Add(std::make_unique<CDrawImage>(CRect(0, 0, 80, 60)), 0);
    Bytes bytes = StoreDocument(doc);
    // CDrawImage has ten letters, hence 6 + 10 for its tag. The frame's own record is 8 bytes: the
    // version, a 4-byte linked flag at 2 and a zero at 6 for the absent picture.
    const std::size_t kind = NewDocumentHead(doc).size() + 2 + 6 + 10 + kBaseRecord;
    EXPECT_EQ(2, Get16(bytes, kind));
    EXPECT_EQ(0, Get16(bytes, kind + 2) | Get16(bytes, kind + 4));
    EXPECT_EQ(0, Get16(bytes, kind + 6));
    EXPECT_EQ(bytes.size(), kind + 8);

    // Version 1 has no linked flag.
    Bytes v1 = bytes;
    Set16(v1, kind, 1);
    v1.erase(v1.begin() + long(kind + 2), v1.begin() + long(kind + 6));
    EXPECT_EQ(CArchiveException::none, CauseOfReading(v1));
    EXPECT_EQ(1, g_nImageLoadWidth);

    Bytes linked = bytes;
    // Only an unlinked picture is accepted: a nonzero flag is refused as a bad schema.
    linked[kind + 2] = 1;
    EXPECT_EQ(CArchiveException::badSchema, CauseOfReading(linked));
}

TEST(DocumentArchive, SavingAsksTheFirstViewForItsGuidesAndReadingNeverCallsOne)
{
    CDrawDoc doc;
    RecordingDocView view;
    doc.AddView(&view);
    const Bytes bytes = StoreDocument(doc);
    EXPECT_EQ(1, view.savedGuides);
    CDrawDoc noView;
    EXPECT_NO_THROW(StoreDocument(noView));
    // The view is still attached while the document is read, so its counters would show a call
    // made by the reader.
    LoadDocument(doc, bytes);
    EXPECT_EQ(1, view.savedGuides);
    EXPECT_EQ(0, view.fittedPages);
}

TEST(DocumentArchive, RoundTripOfEveryKindOnAFoldedCardGivesTheSameBytes)
{
    ShippedPaper paper;
    CDrawDoc doc;
    ASSERT_TRUE(doc.GetPaper().Load(1005, FALSE));
    ASSERT_EQ(1, doc.GetPaper().pli);
    doc.m_crBackground = RGB(250, 240, 230);
    doc.m_bLandscape = TRUE;
    doc.m_margins[0] = 12;
    doc.AddGuide(1, 300, 1);
    auto shape = NewShape(CRect(10, 20, 210, 120), 16);
    shape->SetFlips(TRUE, FALSE);
    shape->GetEffect()->m_nFillType = FILL_GRADIENT;
    shape->GetEffect()->m_nGradientDirection = GRADIENT_VERTICAL;
    POINT turned[5];
    shape->RotateTo(turned, 0.3);
    doc.Add(std::move(shape), 0);
    auto poly = std::make_unique<CDrawPoly>(CRect(0, 0, 0, 0));
    // Thirteen points go past the array size of 10 seen with two points, so a grown array is
    // stored as well.
    for (int i = 0; i < 13; ++i)
        poly->AddPoint(CPoint(i * 7, (i * 13) % 40), nullptr);
    doc.Add(std::move(poly), 1);
    auto text = std::make_unique<CDrawText>(CRect(30, 30, 230, 110));
    for (const char* p = "Joyeux anniversaire"; *p; ++p)
        text->GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
    // Colours only the first word, so the stored text has more than one character format.
    text->GetTextBuffer()->SetSelection(0, 6);
    text->GetTextBuffer()->SetColour(RGB(200, 0, 0));
    doc.Add(std::move(text), 2);
    auto frame = std::make_unique<CDrawImage>(CRect(40, 40, 140, 140));
    frame->m_bLocked = TRUE;
    doc.Add(std::move(frame), 3);

    const Bytes first = StoreDocument(doc);
    CDrawDoc back;
    LoadDocument(back, first);
    ASSERT_EQ(4, back.GetObjects().GetCount());
    EXPECT_EQ(1005, back.GetPaper().id);
    EXPECT_TRUE(back.m_bLandscape);
    // Comparing the bytes of a second save covers all stored fields at once, including those not
    // checked by name above.
    EXPECT_EQ(first, StoreDocument(back));
}

TEST(DocumentArchive, FilesAndMemoryCarryTheSameBytes)
{
    TempFolder folder;
    CDrawDoc doc;
    doc.Add(NewShape(CRect(0, 0, 40, 40), 6), 0);
    const Bytes expected = StoreDocument(doc);
    const std::string path = folder.File("carte.tsl");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    const std::string onDisk = TempFolder::Read(path);
    EXPECT_EQ(std::string(expected.begin(), expected.end()), onDisk);

    CByteArray bytes;
    CDrawDoc fromTemplate;
    {
        // While this scope lives, saving and opening use the array and the path is not used. Both
        // calls have to stay inside it; after it, paths mean files again.
        CTemplateBytesScope memory(bytes);
        EXPECT_TRUE(doc.OnSaveDocument("ignored"));
        EXPECT_EQ(expected, bytes.Bytes());
        EXPECT_TRUE(fromTemplate.OnOpenDocument("ignored"));
    }
    EXPECT_EQ(nullptr, g_pTemplateBytes);
    EXPECT_EQ(expected, bytes.Bytes()); // the array keeps its bytes
    EXPECT_EQ(1, fromTemplate.GetObjects().GetCount());
}

// The hidden arguments of an open are put back however the open ends, an exception included,
// so that the next open never reads a dead array or a stale mode.
TEST(DocumentArchive, OpenArgumentsArePutBackWhenAnOpenThrows)
{
    CByteArray bytes;
    // The exception leaves while both scopes are alive, so their destructors must restore the
    // globals during unwinding. The array is declared outside and outlives them.
    auto throwingOpen = [&] {
        CTemplateBytesScope memory(bytes);
        COpenModeScope background(OPEN_BACKGROUND);
        EXPECT_EQ(&bytes, g_pTemplateBytes);
        EXPECT_FALSE(OpenModeShows());
        throw std::runtime_error("open failed");
    };
    EXPECT_THROW(throwingOpen(), std::runtime_error);
    EXPECT_EQ(nullptr, g_pTemplateBytes);
    EXPECT_EQ(OPEN_INTERACTIVE, g_nOpenMode);
}

namespace {

// A shape whose record fails half-way, as a full disk would.
class FailingShape : public CDrawRect {
public:
    explicit FailingShape(const RECT& r) : CDrawRect(r) { CreateShape(3); }
    void Serialize(CArchive& ar) override
    {
        // The whole record is written before the exception, so the save fails with output already
        // produced.
        CDrawRect::Serialize(ar);
        AfxThrowFileException(CFileException::diskFull);
    }
};

} // namespace

TEST(DocumentArchive, FailedSaveLeavesThePreviousFileAndNoTemporary)
{
    TempFolder folder;
    RecordingUi ui;
    const std::string path = folder.File("carte.tsl");
    TempFolder::Write(path, "previous drawing");
    CDrawDoc doc;
    doc.Add(std::make_unique<FailingShape>(CRect(0, 0, 10, 10)), 0);
    EXPECT_FALSE(doc.OnSaveDocument(path));
    // The document must stay marked as modified, or the changes that were not saved could be lost
    // on closing.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ("previous drawing", TempFolder::Read(path));
    ASSERT_EQ(1u, ui.boxes.size());
    EXPECT_EQ("#10111", ui.boxes[0].text.substr(path.size() + 1)); // after the file's name
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.is_regular_file();
    // One regular file means that only the earlier drawing is left; an abandoned temporary file
    // would make it two.
    EXPECT_EQ(1, files);

    CDrawDoc fine;
    ui.strings[10111] = "pas enregistré %s";
    const std::string nowhere = folder.File("no-such-folder/carte.tsl");
    EXPECT_FALSE(fine.OnSaveDocument(nowhere));
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ("pas enregistré " + nowhere + "\n" + std::strerror(ENOENT), ui.boxes[1].text);
}

TEST(DocumentArchive, ObjectListedTwiceIsReadOnceAndLandscapeGoesToThePrinter)
{
    struct Host : IDrawDocHost {
        void SetLandscape(BOOL landscape) override { given.push_back(landscape); }
        std::vector<BOOL> given;
    } host;
    // The host is a global pointer to a local object, so the previous one must be put back before
    // this test returns.
    IDrawDocHost* previous = SetDocHost(&host);
    OneShape one;
    Bytes twice = one.bytes;
    Set16(twice, one.list, 2);
    Put16(twice, 2); // object index 2: the shape object again
    // Offset 6 in the head is the landscape flag; once read, it must reach the host exactly once.
    Set16(twice, 6, 1);
    CDrawDoc doc;
    LoadDocument(doc, twice);
    EXPECT_EQ(1, doc.GetObjects().GetCount());
    EXPECT_TRUE(doc.m_bLandscape);
    ASSERT_EQ(1u, host.given.size());
    EXPECT_TRUE(host.given[0]);
    SetDocHost(previous);
}

TEST(DocumentArchive, PolygonArraySizeIsKeptWithoutBeingAllocated)
{
    TwoPointPolygon p;
    // The size is larger than the two points need, so it is valid, unlike a size below the point
    // count. It is kept as read, and the second save must give back the same bytes.
    Set16(p.bytes, p.kind + 4, 0xFFFF);
    CDrawDoc back;
    LoadDocument(back, p.bytes);
    auto* read = static_cast<CDrawPoly*>(back.GetObjects().GetHead());
    EXPECT_EQ(0xFFFF, read->GetAllocatedCount());
    EXPECT_EQ(p.bytes, StoreDocument(back));
}
