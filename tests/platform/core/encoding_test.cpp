#include "platform/core/encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, EveryCodePageByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(all, Utf8ToCp1252(Cp1252ToUtf8(all)));
}

TEST(Encoding, KnownCharacters)
{
    EXPECT_EQ("\xE2\x82\xAC", Cp1252ToUtf8("\x80"));   // euro sign
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", Cp1252ToUtf8("\xE9t\xE9"));
    EXPECT_EQ("\x9C", Utf8ToCp1252("\xC5\x93"));       // oe ligature
    EXPECT_EQ("\x92", Utf8ToCp1252("\xE2\x80\x99"));   // right single quote
}

TEST(Encoding, UnrepresentableAndMalformedBecomeReplacement)
{
    EXPECT_EQ("a?b", Utf8ToCp1252("a\xE4\xB8\xAD" "b"));  // a CJK character
    EXPECT_EQ("?A", Utf8ToCp1252("\xC3" "A"));             // lead byte without its continuation
    EXPECT_EQ("??", Utf8ToCp1252("\xC0\xAF"));             // overlong form: lead refused, then the stray byte
}
