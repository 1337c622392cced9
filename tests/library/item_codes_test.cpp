/*
 * Tests the text codes for keyword and category ids: both are base 36 with upper-case letters,
 * written at a fixed width so that codes can be joined and read back by position. Ids that do not
 * fit are refused.
 */
#include "library/item_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemCodes, KeywordCodesAreFourBase36DigitsAndASpace)
{
    // For example 39 is 1 * 36 + 3, hence "0013 "; each code is also decoded back to its id.
    const struct { LONG id; const char* code; } cases[] = {
        {0, "0000 "}, {10, "000A "}, {39, "0013 "}, {1295, "00ZZ "}, {1296, "0100 "}, {kMaxKeywordId, "ZZZZ "},
    };
    for (const auto& c : cases) {
        std::string code = "junk";
        EXPECT_TRUE(EncodeKeywordCode(c.id, code)) << c.id;
        EXPECT_EQ(code, c.code) << c.id;
        EXPECT_EQ(DecodeKeywordCode(code), c.id);
    }
}

TEST(ItemCodes, CategoryCodesAreAnArrowAndTwoDigits)
{
    std::string run, code;
    for (const LONG id : {10, 39, 1295}) {
        ASSERT_TRUE(EncodeCategoryCode(id, code)) << id;
        run += code;
    }
    EXPECT_EQ(run, ">0A>13>ZZ");
    EXPECT_EQ(DecodeCategoryCode(run, 0), 10);
    EXPECT_EQ(DecodeCategoryCode(run, 1), 39);
    EXPECT_EQ(DecodeCategoryCode(run, 2), 1295);
    // Asking past the last code gives 0, which is also the answer for a malformed category code.
    EXPECT_EQ(DecodeCategoryCode(run, 3), 0);
}

TEST(ItemCodes, OnlyBase36DigitsDecode)
{
    // Lower case, punctuation and bytes above 127 are no digits, whatever they would count as.
    for (const char* code : {"000a ", "00:0 ", "0@00 ", "\xba\xba\xba\xba ", "00 0 ", "ZZZ\xff ", "0000x"})
        EXPECT_EQ(-1, DecodeKeywordCode(code)) << code;
    EXPECT_EQ(0, DecodeCategoryCode(">0a", 0));
    EXPECT_EQ(0, DecodeCategoryCode(">\xff0", 0));
    EXPECT_EQ(36, DecodeCategoryCode(">10", 0));
}

TEST(ItemCodes, IdsBeyondTheCodeAreRefusedNotWrapped)
{
    // The "junk" shows that a refusal also empties the output.
    std::string code = "junk";
    EXPECT_FALSE(EncodeKeywordCode(kMaxKeywordId + 1, code));
    EXPECT_EQ(code, "");
    EXPECT_FALSE(EncodeKeywordCode(-1, code));
    // 1296 would need a third digit, as two reach 1295 at most.
    EXPECT_FALSE(EncodeCategoryCode(1296, code));
    EXPECT_EQ(code, "");
    EXPECT_FALSE(EncodeCategoryCode(-5, code));
}

} // namespace
