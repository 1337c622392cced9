/*
 * Exercises an ordered choice of fields and composites and its expansion to 16-bit codes. Entries
 * are added by their position in the available list, so IndexOf turns an id into a position and
 * Ids reads the chosen order back. The sender or recipient choice is an argument of the expansion
 * and not part of the sequence.
 */
#include "support/recording_ui.h"
#include "text/field_codes.h"
#include "text/field_sequence.h"

#include <gtest/gtest.h>

namespace {
// An unknown id gives the size of the list, 39, which Add refuses, so a mistyped id cannot
// silently pick another entry.
int IndexOf(const CFieldSequence& s, int id)
{
    const auto& a = s.Available();
    return static_cast<int>(std::find(a.begin(), a.end(), id) - a.begin());
}
std::vector<int> Ids(const CFieldSequence& s)
{
    std::vector<int> v;
    for (int i = 0; i < s.Count(); ++i)
        v.push_back(s.IdAt(i));
    return v;
}
} // namespace

TEST(FieldCodeChoice, SenderAndRecipientCodes)
{
    // Choice 0 puts the field number on 0x2000 and choice 1 on 0x1000: field 34 is 0x22, hence
    // 0x1022.
    EXPECT_EQ(0x2002, FieldCodeForChoice(2, 0));
    EXPECT_EQ(0x1022, FieldCodeForChoice(34, 1));
}

TEST(CFieldSequence, OffersTheCompositesThenTheFields)
{
    CFieldSequence s;
    ASSERT_EQ(39, CFieldSequence::kAvailable);
    EXPECT_EQ(3350, s.Available()[0]);
    EXPECT_EQ(3353, s.Available()[3]);
    // The four composites take positions 0 to 3, so field 3400 + n sits at position 4 + n.
    EXPECT_EQ(3400, s.Available()[4]);
    EXPECT_EQ(3434, s.Available()[38]);
    EXPECT_EQ(0, s.Count());
    EXPECT_TRUE(s.Expand(1).empty());
}

TEST(CFieldSequence, AddRefusesDuplicatesByIdAndRemoveAndMoveKeepTheOrder)
{
    CFieldSequence s;
    EXPECT_TRUE(s.Add(IndexOf(s, 3402)));
    EXPECT_FALSE(s.Add(IndexOf(s, 3402)));
    EXPECT_TRUE(s.Add(IndexOf(s, 3403)));
    EXPECT_TRUE(s.Add(IndexOf(s, 3407)));
    EXPECT_FALSE(s.Add(-1));
    EXPECT_FALSE(s.Add(39));
    EXPECT_EQ((std::vector<int>{3402, 3403, 3407}), Ids(s));

    // The second argument is a direction, not a target position: entry 1 changes places with the
    // next one and its new index, 2, is returned.
    EXPECT_EQ(2, s.Move(1, 0)); // down
    EXPECT_EQ((std::vector<int>{3402, 3407, 3403}), Ids(s));
    EXPECT_EQ(2, s.Move(2, -1)); // the last stays
    EXPECT_EQ(0, s.Move(1, 1)); // up
    EXPECT_EQ(0, s.Move(0, 1)); // the first stays
    EXPECT_EQ((std::vector<int>{3407, 3402, 3403}), Ids(s));

    EXPECT_TRUE(s.Remove(1)); // the middle of three: the other two close up
    EXPECT_EQ((std::vector<int>{3407, 3403}), Ids(s));
    EXPECT_FALSE(s.Remove(2));
}

TEST(CFieldSequence, ExpandsCompositesWithTheRadioAtExpansionTime)
{
    CFieldSequence s;
    s.Add(IndexOf(s, 3352));
    const std::vector<WORD> couple = s.Expand(1);
    ASSERT_EQ(15u, couple.size());
    EXPECT_EQ((std::vector<WORD>{0x1003, 0x4000, 0x101F, 32, 0x1002, 13}),
              std::vector<WORD>(couple.begin(), couple.begin() + 6));
    // The same sequence, expanded again with the other choice, turns 0x1003 into 0x2003.
    EXPECT_EQ(0x2003, s.Expand(0)[0]);

    struct Case {
        int id;
        size_t codes;
    };
    // A plain field such as 3409 expands to a single code; composites bring their labels, spaces
    // and line ends with them.
    for (const Case c : {Case{3350, 10}, Case{3351, 13}, Case{3353, 21}, Case{3409, 1}}) {
        CFieldSequence one;
        one.Add(IndexOf(one, c.id));
        EXPECT_EQ(c.codes, one.Expand(1).size()) << c.id;
    }
    CFieldSequence card;
    card.Add(IndexOf(card, 3353));
    const auto codes = card.Expand(0);
    EXPECT_EQ((std::vector<WORD>{0x4003, 0x201B, 13}), std::vector<WORD>(codes.end() - 3, codes.end()));
}

TEST(CFieldSequence, EveryEntryOnceGivesAllTheirCodes)
{
    CFieldSequence s;
    for (int i = 0; i < CFieldSequence::kAvailable; ++i)
        EXPECT_TRUE(s.Add(i));
    EXPECT_EQ(39, s.Count());
    // 10 + 13 + 15 + 21 + 35 = 94 codes: well within 200.
    EXPECT_EQ(94u, s.Expand(1).size());

    EXPECT_FALSE(s.Add(0)); // every entry is in: nothing more goes in
}

TEST(FieldSequenceEntryText, FamilyLabelThenName)
{
    RecordingUi ui;
    ui.strings = {{3402, "Nom"}, {3737, "Dest. "}, {3738, "Exp. "}};
    EXPECT_EQ("Dest. Nom", FieldSequenceEntryText(3402, 1));
    EXPECT_EQ("Exp. Nom", FieldSequenceEntryText(3402, 0));
}
