/*
 * Checks copying and pasting of text against an in-memory clipboard with two forms: the buffer's
 * own block, which keeps line breaks and field codes, and plain bytes. CopyToClipboard fills both,
 * and PasteFromClipboard takes the own block first and falls back to the plain text when that
 * block holds no codes.
 */
#include "text_fixture.h"

#include "support/memory_text_clipboard.h"
#include "support/recording_ui.h"

#include <gtest/gtest.h>

namespace {
using MemoryClipboard = MemoryTextClipboard;

// Built from iterators, so zero bytes inside the string are kept.
std::vector<BYTE> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
} // namespace

TEST(CTextBufferClipboard, OwnBlockHoldsCountAndCodes)
{
    auto b = MakeText("A\nB");
    b->SetSelection(0, 3);
    MemoryClipboard clip;
    b->CopyToClipboard(clip);
    // A four-byte count, low byte first, then two bytes per code and one closing zero: 4 + 3 * 2 +
    // 1 = 11 bytes. The break is stored as 13.
    const std::vector<BYTE> expected{0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x0D, 0x00, 0x42, 0x00, 0x00};
    EXPECT_EQ(expected, clip.own);
    EXPECT_EQ(Bytes(std::string("AB", 3)), clip.plain); // the break is dropped, a 0 ends it
}

TEST(CTextBufferClipboard, PastingTheOwnBlockRestoresBreaksAndFieldCodes)
{
    RecordingUi ui;
    auto src = MakeText("x\ny");
    src->TypeChar(0x1002);
    src->SetSelection(0, 4);
    MemoryClipboard clip;
    src->CopyToClipboard(clip);

    auto dst = MakeText("[]");
    dst->SetSelection(-1, 1);
    dst->PasteFromClipboard(clip);
    // Four codes go in between the brackets, and the caret ends behind them at 1 + 4 = 5.
    ASSERT_EQ(6, dst->GetLength());
    EXPECT_EQ(13, dst->CharAt(2));
    EXPECT_EQ(0x1002, dst->CharAt(4));
    EXPECT_EQ(5, dst->GetCaret());
}

TEST(CTextBufferClipboard, OwnBlockCountIsCutToTheCodesItHolds)
{
    MemoryClipboard clip;
    // The count claims 65535 codes while the four bytes after it hold two.
    clip.own = std::vector<BYTE>{0xFF, 0xFF, 0x00, 0x00, 'a', 0, 'b', 0};
    auto b = MakeText("");
    b->PasteFromClipboard(clip);
    EXPECT_EQ("ab", TextOf(*b));
}

TEST(CTextBufferClipboard, PlainTextLineEndsBecomeOneBreakAndControlBytesAreDropped)
{
    struct Case {
        std::string pasted;
        std::string expected;
    };
    // A zero byte ends the text, so "zz" is not pasted, and bytes above 0x7F are kept. The third
    // literal is split because "\x08c" would be read as one escape.
    const Case cases[] = {
        {std::string("a\r\nb\0zz", 7), "a\nb"},
        {"a\nb\rc", "a\nb\nc"},
        {"a\tb\x01\x08" "c\x7f", "abc"},
        {"\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const Case& c : cases) {
        MemoryClipboard clip;
        clip.plain = Bytes(c.pasted);
        auto b = MakeText("");
        b->PasteFromClipboard(clip);
        EXPECT_EQ(c.expected, TextOf(*b)) << c.pasted;
    }
}

TEST(CTextBufferClipboard, AnEmptyOwnBlockFallsBackToPlainText)
{
    MemoryClipboard clip;
    clip.own = std::vector<BYTE>{0, 0, 0, 0, 0};
    clip.plain = Bytes(std::string("hi", 3));
    auto b = MakeText("");
    b->PasteFromClipboard(clip);
    EXPECT_EQ("hi", TextOf(*b));
}
