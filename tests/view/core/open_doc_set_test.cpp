/*
 * Checks how a COpenDocSet registers open drawings, keeps a copy count for each, and mirrors them
 * in a strip that only sees calls through IOpenDocStrip. The fixture attaches a recording strip
 * and adds three drawings, so a test can compare the set's answers with what the strip was told.
 * Walks take a position that starts at -1 and is moved on by each call until null comes back.
 * SetReference has to come before CountCompatible and NextCompatible, which work from the drawing
 * it names.
 */
#include "view/core/open_doc_set.h"

#include "addressbook/address_book_globals.h"
#include "document/draw_doc.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Keeps the items in the order they were added, so a strip index can be compared directly with an
// index in the set. Indexes are not checked here: the caller must pass one that exists.
class RecordingStrip : public IOpenDocStrip {
public:
    void AddDocument(CDrawDoc* doc) override { items.push_back(doc); }
    void RemoveItem(int index) override { items.erase(items.begin() + index); }
    void RefreshItem(int index) override { refreshed.push_back(index); }
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    void* GetItem(int index) const override { return items[index]; }

    std::vector<CDrawDoc*> items;
    std::vector<int> refreshed;
};

class OpenDocs : public ::testing::Test {
protected:
    OpenDocs()
    {
        // The strip is attached before the drawings are added, so it hears of each one as it
        // comes. The set is declared last and therefore destroyed first, while the strip and
        // drawings it points to still exist.
        set.SetStrip(&strip);
        for (CDrawDoc& d : docs)
            set.Add(&d);
    }
    std::array<CDrawDoc, 3> docs;
    RecordingStrip strip;
    COpenDocSet set;
};

} // namespace

TEST_F(OpenDocs, ClosingTheMiddleDrawingMovesTheLaterCopiesDown)
{
    set.SetCopies(0, 2);
    set.SetCopies(1, 3);
    set.SetCopies(2, 4);
    // Copies 2, 3, 4 become 2, 4: the third drawing's count follows it into slot 1, and the freed
    // slot 2 reads 0, as an index of -1 does.
    EXPECT_TRUE(set.Remove(&docs[1]));
    EXPECT_EQ(2, set.GetCount());
    EXPECT_EQ(2, set.GetCopies(0));
    EXPECT_EQ(4, set.GetCopies(1));
    EXPECT_EQ(0, set.GetCopies(2));
    EXPECT_EQ(0, set.GetCopies(-1));
    EXPECT_EQ((std::vector<CDrawDoc*>{&docs[0], &docs[2]}), strip.items);
    EXPECT_FALSE(set.Remove(&docs[1]));
}

TEST_F(OpenDocs, ADrawingIsRegisteredOnceAndTheTableHoldsTwenty)
{
    EXPECT_FALSE(set.Add(&docs[0]));
    EXPECT_EQ(3u, strip.items.size());
    // Three drawings from the fixture and 17 more fill the table of 20, so the next one is refused
    // and the last valid strip index is 19.
    std::array<CDrawDoc, 17> more;
    for (CDrawDoc& d : more)
        EXPECT_TRUE(set.Add(&d));
    CDrawDoc extra;
    EXPECT_FALSE(set.Add(&extra));
    EXPECT_EQ(COpenDocSet::kMaxDocuments, set.GetCount());
    EXPECT_EQ(nullptr, set.GetStripItem(20));
    EXPECT_EQ(&more[16], set.GetStripItem(19));
}

TEST_F(OpenDocs, FindByPathMatchesTheSameFileAndNextDocumentWalksInOrder)
{
    // The process id in the folder name keeps test runs going on at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("tess-open-docs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Cartes");
    std::ofstream(dir / "Cartes" / "Noel.tes") << "x";
    std::filesystem::create_symlink(dir / "Cartes", dir / "lien");
    docs[1].SetPathName((dir / "Cartes" / "Noel.tes").string(), FALSE);
    EXPECT_EQ(&docs[1], set.FindByPath((dir / "Cartes" / ".." / "Cartes" / "Noel.tes").string()));
    // The path through the link differs in its text, so this match needs the file itself to be
    // compared, not the spelling.
    EXPECT_EQ(&docs[1], set.FindByPath((dir / "lien" / "Noel.tes").string()));
    // Another file on Linux, even when it does not exist.
    EXPECT_EQ(nullptr, set.FindByPath((dir / "Cartes" / "noel.tes").string()));
    EXPECT_EQ(nullptr, set.FindByPath((dir / "CARTES" / "Noel.TES").string()));
    EXPECT_EQ(nullptr, set.FindByPath((dir / "other.tes").string()));
    std::filesystem::remove_all(dir);
    int position = -1;
    std::vector<CDrawDoc*> walked;
    while (CDrawDoc* d = set.NextDocument(position))
        walked.push_back(d);
    EXPECT_EQ((std::vector<CDrawDoc*>{&docs[0], &docs[1], &docs[2]}), walked);
    set.RefreshThumbnail(&docs[2]);
    EXPECT_EQ(std::vector<int>{2}, strip.refreshed);
}

TEST(OpenDocSet, AStripGivenLaterListsTheDrawingsAlreadyOpen)
{
    std::array<CDrawDoc, 2> docs;
    COpenDocSet set;
    for (CDrawDoc& d : docs)
        set.Add(&d);
    RecordingStrip strip;
    set.SetStrip(&strip);
    EXPECT_EQ((std::vector<CDrawDoc*>{&docs[0], &docs[1]}), strip.items);
    // Giving the same strip again must not list the drawings twice.
    set.SetStrip(&strip);
    EXPECT_EQ(2u, strip.items.size());
    // Once detached, the strip hears nothing of the removal and keeps its two items.
    set.SetStrip(nullptr);
    set.Remove(&docs[0]);
    EXPECT_EQ(2u, strip.items.size());
}

TEST_F(OpenDocs, CompatibleDrawingsShareThePaperAndOrientation)
{
    // One drawing differs from docs[0] by orientation and the other by paper, so docs[0] is
    // compatible with itself alone until the twin is added.
    docs[1].m_bLandscape = TRUE;
    docs[2].GetPaper().id = docs[0].GetPaper().id + 1;
    CDrawDoc unregistered;

    // Without the all-documents flag only the reference drawing, once.
    EXPECT_EQ(-1, set.SetReference(&unregistered, FALSE));
    int position = -1;
    EXPECT_EQ(&unregistered, set.NextCompatible(position, TRUE));
    EXPECT_EQ(nullptr, set.NextCompatible(position, TRUE));

    EXPECT_EQ(0, set.SetReference(&docs[0], TRUE));
    EXPECT_EQ(1, set.CountCompatible());
    CDrawDoc twin;
    set.Add(&twin);
    EXPECT_EQ(2, set.CountCompatible());
    position = -1;
    EXPECT_EQ(&docs[0], set.NextCompatible(position, TRUE));
    EXPECT_EQ(&twin, set.NextCompatible(position, TRUE));
    EXPECT_EQ(nullptr, set.NextCompatible(position, TRUE));

    // With TRUE the walk passes over a drawing that has zero copies; with FALSE it still returns
    // it.
    set.SetCopies(0, 0);
    position = -1;
    EXPECT_EQ(&twin, set.NextCompatible(position, TRUE));
    position = -1;
    EXPECT_EQ(&docs[0], set.NextCompatible(position, FALSE));
}

TEST_F(OpenDocs, RecipientCountIsOneWithoutAnAddressBook)
{
    // Three references are given, but with no address book begun the count stays 1, so a print
    // still runs once.
    auto refs = std::make_unique<std::vector<LONG>>(std::vector<LONG>{4, 7, 9});
    set.SetRecipientRefs(std::move(refs));
    EXPECT_EQ(1, set.GetRecipientCount());
    EXPECT_FALSE(set.QueryRecipients());
    EXPECT_FALSE(set.NextRecipient());
    EXPECT_EQ(nullptr, set.GetCurrentRecipient());
}
