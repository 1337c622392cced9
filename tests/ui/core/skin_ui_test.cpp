// The picture buttons' marks and the Format bar's sizes, without windows.
#include "ui/core/format_sizes.h"
#include "ui/core/skin_caption.h"

#include <gtest/gtest.h>

TEST(SkinCaption, MarkedCaptionsGiveTheIconAndTheText)
{
    // A mark is '#', a number above 0 and a second '#'. What follows is the caption, further '#'
    // included, so "#7##x" gives "#x"; it may also be empty.
    const struct {
        const char* text;
        bool marked;
        int n;
        const char* caption;
    } cases[] = {
        {"#12#OK", true, 12, "OK"},     {"#7##x", true, 7, "#x"}, {"#3#", true, 3, ""},
        {"#0#Text", false, 0, ""},      {"#x#Text", false, 0, ""}, {"#12", false, 0, ""},
        {"OK", false, 0, ""},           {"", false, 0, ""},        {"#-4#A", false, 0, ""},
    };
    for (const auto& c : cases) {
        int n = 0;
        std::string caption;
        EXPECT_EQ(c.marked, ParseSkinCaption(c.text, n, caption)) << c.text;
        // For an unmarked text the contents of n and caption are not checked, so callers should go
        // by the result.
        if (c.marked) {
            EXPECT_EQ(c.n, n) << c.text;
            EXPECT_EQ(c.caption, caption) << c.text;
        }
    }
}

TEST(SkinCaption, AlignmentFromTheButtonFlags)
{
    EXPECT_EQ(0, SkinButtonAlignment(false, false, false));
    EXPECT_EQ(2, SkinButtonAlignment(true, false, false));
    EXPECT_EQ(3, SkinButtonAlignment(true, true, false));
    EXPECT_EQ(1, SkinButtonAlignment(true, false, true)) << "left and bottom: the later rule wins";
    EXPECT_EQ(1, SkinButtonAlignment(false, true, true));
    EXPECT_EQ(76, SkinGreyLevel(255, 0, 0));
    EXPECT_EQ(0, SkinGreyLevel(0, 0, 0));
    // The level is cut, not rounded: any blue weight below one half would otherwise round this up
    // to 255.
    EXPECT_EQ(254, SkinGreyLevel(255, 255, 254));
}

TEST(FormatSizes, TypedSizesAndTheirMessages)
{
    // -1 stands for a blank text, which brings no message, and -2 for one that isn't a plain
    // number. A number outside 2 to 1000 is still returned as typed, so the size alone doesn't
    // show that it is refused; FormatSizeMessage does.
    const struct {
        const char* text;
        int size;
        unsigned message;
    } cases[] = {
        {"12", 12, 0},    {"  14\t ", 14, 0}, {"2", 2, 0},      {"1000", 1000, 0}, {"1", 1, 1004},
        {"1001", 1001, 1004}, {"0", 0, 1004}, {"12pt", -2, 1003}, {"abc", -2, 1003}, {"-3", -2, 1003},
        {"", -1, 0},      {"   ", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.size, ReadFormatSize(c.text)) << "'" << c.text << "'";
        EXPECT_EQ(c.message, FormatSizeMessage(c.text)) << "'" << c.text << "'";
    }
    ASSERT_EQ(16u, StandardFontSizes().size());
    EXPECT_EQ(8, StandardFontSizes().front());
    EXPECT_EQ(72, StandardFontSizes().back());
}
