#include "doc_fixtures.h"

#include "document/document_host.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/item_names.h"
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CDrawRect> NewShape(int type = 3)
{
    auto rect = std::make_unique<CDrawRect>(CRect(0, 0, 100, 50));
    rect->CreateShape(type);
    return rect;
}

} // namespace

TEST(CDrawDoc, NewDocumentDefaults)
{
    CDrawDoc doc;
    EXPECT_TRUE(doc.GetObjects().IsEmpty());
    EXPECT_EQ(0, doc.GetUsedGuideCount());
    EXPECT_EQ(0x00FFFFFFu, doc.m_crBackground);
    EXPECT_FALSE(doc.m_bLandscape);
    // A new document starts with these three refresh requests raised. The first test of a bar
    // consumes its request, so the second one answers FALSE.
    for (int n : {FLASHBAR_TOOLS, FLASHBAR_TOP, FLASHBAR_PROPERTIES}) {
        EXPECT_TRUE(doc.TestAndClearBarRefresh(n));
        EXPECT_FALSE(doc.TestAndClearBarRefresh(n));
    }
    EXPECT_FALSE(doc.TestAndClearBarRefresh(0));
    EXPECT_FALSE(doc.TestAndClearBarRefresh(4));
}

TEST(CDrawDoc, MarginsTurnWithTheOrientation)
{
    CDrawDoc doc;
    RECT r;
    doc.GetMargins(&r);
    // The rectangle holds four distances, not corners: 31 left and right, 59 top and bottom.
    // Setting the landscape flag alone swaps the pairs, because GetMargins looks at the flag on
    // the call.
    EXPECT_EQ(CRect(31, 59, 31, 59), CRect(r));
    doc.m_bLandscape = TRUE;
    doc.GetMargins(&r);
    EXPECT_EQ(CRect(59, 31, 59, 31), CRect(r));
}

TEST(CDrawDoc, ModifiedFlagRaisesThePropertyPaletteEitherWay)
{
    CDrawDoc doc;
    // The request is already raised on a new document. Without clearing it first, the check after
    // SetModifiedFlag(FALSE) would pass even if that call raised nothing.
    doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES);
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES));
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(2, doc.SetBarRefresh(2));
}

TEST(CDrawDoc, ObjectListAddRemoveFindReplace)
{
    CDrawDoc doc;
    RecordingDocView view;
    doc.AddView(&view);
    CDrawRect* a = doc.Add(NewShape(), 2);
    CDrawRect* b = doc.Add(NewShape(), 0);
    EXPECT_EQ(&doc, static_cast<CDrawDoc*>(a->GetDocument()));
    EXPECT_EQ(2, a->GetPage());
    EXPECT_EQ(b, doc.GetObjects().GetTail());
    EXPECT_EQ(a, doc.FindObject(a->GetId()));
    EXPECT_EQ(nullptr, doc.FindObject(-5));

    // Clone(TRUE) keeps the id, so the replacement is still found under it, and it takes the old
    // object's place at the head of the list. From here on a dangles; only raw may be used.
    CDrawObj* raw = doc.ReplaceObject(a->Clone(TRUE), a->GetId()); // a is deleted
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(raw, doc.GetObjects().GetHead());
    EXPECT_EQ(nullptr, doc.ReplaceObject(NewShape(), -5)); // nothing has that id: nothing happens
    EXPECT_EQ(2, doc.GetObjects().GetCount());

    // Remove hands ownership back, so b stays valid as long as removed lives. That is what allows
    // b to be compared and passed to Remove again below.
    std::unique_ptr<CDrawObj> removed = doc.Remove(b);
    EXPECT_EQ(b, removed.get());
    ASSERT_EQ(1u, view.unselected.size());
    EXPECT_EQ(b, view.unselected[0]);
    EXPECT_EQ(1, doc.GetObjects().GetCount());
    EXPECT_EQ(nullptr, doc.Remove(b)); // no longer in the list: nothing to give back

    // An object repaints through the document in every view.
    raw->Invalidate();
    ASSERT_FALSE(view.updates.empty());
    EXPECT_EQ(HINT_OBJECT, view.updates.back().first);
    EXPECT_EQ(raw, view.updates.back().second);
}

TEST(CDrawDoc, RemoveDuplicatesKeepsTheFirstOccurrence)
{
    CObList list;
    CDrawRect a(CRect(0, 0, 1, 1)), b(CRect(0, 0, 1, 1));
    for (CObject* o : {static_cast<CObject*>(&a), static_cast<CObject*>(&b), static_cast<CObject*>(&a),
                       static_cast<CObject*>(&b), static_cast<CObject*>(&a)})
        list.AddTail(o);
    // The list stores bare pointers to objects on the stack, so dropping a repeat must not delete
    // the object. The order a, b, a, b, a shrinks to a, b.
    CDrawDoc::RemoveDuplicates(&list);
    ASSERT_EQ(2, list.GetCount());
    EXPECT_EQ(&a, list.GetHead());
    EXPECT_EQ(&b, list.GetTail());
}

TEST(CDrawDoc, GuidesFillFreeSlotsPerPage)
{
    CDrawDoc doc;
    doc.AddGuide(0, 0, 1); // a guide at position 0 is a guide like any other
    doc.AddGuide(0, 150, 0);
    doc.AddGuide(1, 70, 1);
    EXPECT_EQ(2, doc.GetGuideCount(0));
    EXPECT_EQ(1, doc.GetGuideCount(1));
    EXPECT_EQ(3, doc.GetUsedGuideCount());
    int position = -1, orientation = -1;
    doc.GetGuide(0, 0, &position, &orientation);
    EXPECT_EQ(0, position);
    EXPECT_EQ(1, orientation);
    doc.GetGuide(0, 1, &position, &orientation);
    EXPECT_EQ(150, position);
    // Page 0 has guides 0 and 1 only. Presetting -1 shows that asking for index 2 leaves both
    // outputs untouched.
    position = orientation = -1;
    doc.GetGuide(0, 2, &position, &orientation);
    EXPECT_EQ(-1, position);
    EXPECT_EQ(-1, orientation);

    doc.RemoveGuides(0);
    EXPECT_EQ(0, doc.GetGuideCount(0));
    EXPECT_EQ(1, doc.GetUsedGuideCount());
    // One slot is still held by the guide on page 1, so page 3 can get at most kGuideSlots - 1.
    // The loop asks for more than fit, and the surplus is dropped without disturbing the others.
    for (int i = 0; i < 40; ++i)
        doc.AddGuide(3, 10 + i, 0);
    EXPECT_EQ(CDrawDoc::kGuideSlots - 1, doc.GetGuideCount(3)); // the table is full
}

TEST(CDrawDoc, BaseNameCutsOnlyInTheLastPathComponent)
{
    struct Case {
        const char* path;
        char separator;
        const char* expected;
    };
    // The dot in a.b or docs.old must not count, since it stands before the last slash or
    // backslash. With '/' as the separator the cut falls on the last slash itself, which leaves
    // the folder.
    const Case cases[] = {
        {"/home/a/carte.tsl", '.', "/home/a/carte"},
        {"/home/a/carte.v2.tsl", '.', "/home/a/carte.v2"},
        {"/home/a/carte", '.', "/home/a/carte"},
        {"/home/a.b/carte", '.', "/home/a.b/carte"},
        {"C:\\docs.old\\carte", '.', "C:\\docs.old\\carte"},
        {"carte.", '.', "carte"},
        {".", '.', ""},
        {"", '.', ""},
        {"/home/a/carte.tsl", '/', "/home/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CDrawDoc::GetBaseName(c.path, c.separator)) << c.path;
}

TEST(CDrawDoc, TemplateNameIsTitleAndNeverARecentFile)
{
    struct Host : IDrawDocHost {
        void AddToRecentFileList(const std::string& path) override { recent.push_back(path); }
        std::vector<std::string> recent;
    } host;
    IDrawDocHost* previous = SetDocHost(&host);
    CDrawDoc doc;
    // This name has neither folder nor extension. It serves unchanged as title and path, and the
    // host is not told about it, unlike the full path set further down.
    doc.SetPathName("Carte d'anniversaire");
    EXPECT_EQ("Carte d'anniversaire", doc.GetTitle());
    EXPECT_EQ("Carte d'anniversaire", doc.GetPathName());
    EXPECT_TRUE(host.recent.empty());
    doc.SetPathName("/home/u/carte.tsl");
    EXPECT_EQ("carte.tsl", doc.GetTitle());
    ASSERT_EQ(1u, host.recent.size());
    SetDocHost(previous);
}

TEST(CDrawDoc, ClosingTheLastDrawingHidesThePalettesUnlessAWindowKeepsThem)
{
    struct Host : IDrawDocHost {
        void UnregisterDocument(CDrawDoc*) override { ++unregistered; }
        bool KeepsPalettes() override { return keeps; }
        void ShowNoDocumentMode() override { ++hidden; }
        int unregistered = 0, hidden = 0;
        bool keeps = true;
    } host;
    IDrawDocHost* previous = SetDocHost(&host);
    CDrawDoc doc;
    doc.OnCloseDocument();
    EXPECT_EQ(1, host.unregistered);
    EXPECT_EQ(0, host.hidden);
    host.keeps = false;
    // The same document is closed twice, with only the host's answer changed. While keeps is TRUE
    // the palettes stay; once it is FALSE the close asks for the no-document mode.
    doc.OnCloseDocument();
    EXPECT_EQ(1, host.hidden);
    SetDocHost(previous);
}

TEST(CDrawDoc, KeywordsOfDatabaseTextsInListOrder)
{
    struct Names : IItemNames {
        BOOL GetCategoryName(LONG c, std::string& name, BOOL) override
        {
            name = "cat" + std::to_string(c);
            return TRUE;
        }
        BOOL GetKeywordText(const std::string&, std::string&) override { return FALSE; }
        BOOL GetCategoryPath(const std::string&, int, std::string&) override { return FALSE; }
    } names;
    CDrawDoc doc;
    doc.Add(std::make_unique<CDrawText>(CRect(0, 0, 10, 10)), 0);
    auto* fromDb = doc.Add(std::make_unique<CDrawText>(CRect(0, 0, 10, 10)), 0);
    CTextBuffer* buffer = fromDb->GetTextBuffer();
    // Only this text is marked as coming from the database, so the plain text before it and the
    // shape after it add no keywords. Category 0 means none and is skipped, which gives cat4,cat9
    // rather than three names.
    buffer->m_nKind = TEXT_KIND_DATABASE;
    buffer->m_nCat1 = 4;
    buffer->m_nCat2 = 0;
    buffer->m_nCat3 = 9;
    doc.Add(NewShape(), 0);
    std::string keywords;
    doc.CollectKeywords(&keywords, &names, &names);
    EXPECT_EQ("cat4,cat9", keywords);
}
