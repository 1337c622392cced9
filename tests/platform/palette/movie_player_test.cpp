// The skins' movie files read into items, and the player's variables and command texts.
#include "platform/palette/core/movie_player.h"

#include <gtest/gtest.h>

namespace {

// The tests address items by their place here, counted from 0: group 0, toggle 1, colour 2, spin
// 3, the two tools 4 and 5, the second toggle 6, indicator 7. Adding or moving a line shifts these
// numbers, and the line number checked for the spin as well.
const char* const kMovie = R"(# a property panel
movie layout=column columns=3
group label="Cadre"
toggle var=_root.CadreCB label="Cadre" send=|bar=2|type=menuid|menuid=33321|varname=_root.CadreCB|
colour var=_root.CadreColor label="Couleur" send=|type=menuid|menuid=33263|varname=_root.CadreColor|
spin var=_root.txt_cadre min=0 max=20 send=|type=menuid|menuid=33262|varname=_root.txt_cadre|
tool var=_root.reset key=RECT icon=rect tip="Rectangle" send=|type=menuid|menuid=32772|
tool var=_root.reset key=SELECT send=|type=menuid|menuid=32770|
toggle var=_root.OmbreCB send=|type=mask|menuid=33267|varname=5| off=|type=mask|menuid=33267|varname=0|
indicator var=_root.numPage text.p0="Double page" text.p1="Page 1" other="?"
)";

// A text that fails to parse is reported with its error, but the test goes on with the movie as it
// stands, since a fatal assertion can't be used in a function that returns a value.
PaletteMovie Parse(const std::string& text)
{
    PaletteMovie movie;
    std::string error;
    EXPECT_TRUE(ParsePaletteMovie(text, movie, error)) << error;
    return movie;
}

} // namespace

TEST(PaletteMovie, ReadsItemsWithTheirVariablesCommandsAndSettings)
{
    const PaletteMovie movie = Parse(kMovie);
    EXPECT_FALSE(movie.horizontal);
    EXPECT_EQ(3, movie.columns);
    // Ten lines give eight items: the # line is skipped and the movie line only sets the layout
    // and columns.
    ASSERT_EQ(8u, movie.items.size());
    EXPECT_EQ(PaletteItemKind::Group, movie.items[0].kind);
    EXPECT_EQ("Cadre", movie.items[0].label);
    const PaletteItem& toggle = movie.items[1];
    EXPECT_EQ(PaletteItemKind::Toggle, toggle.kind);
    EXPECT_EQ("_root.CadreCB", toggle.variable);
    EXPECT_EQ("|bar=2|type=menuid|menuid=33321|varname=_root.CadreCB|", toggle.command);
    EXPECT_EQ(20, movie.items[3].max);
    EXPECT_EQ("RECT", movie.items[4].key);
    EXPECT_EQ("rect", movie.items[4].icon);
    EXPECT_EQ("Rectangle", movie.items[4].tip);
    EXPECT_EQ("Double page", movie.items[7].texts.at("p0"));
    EXPECT_EQ(6, movie.items[3].line);
}

TEST(PaletteMovie, RefusesFaultyTextsNamingTheLine)
{
    // One fault per text, matched to the exact message. Minimum above maximum and a missing var=
    // are faults of the item as a whole, the others of a single word or setting. A column count of
    // 0 is refused with the same message as an unknown setting.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"movie\nwidget var=x\n", "line 2: unknown item widget"},
        {"label label=\"open\n", "line 1: a quote is not closed"},
        {"spin var=x min=a\n", "line 1: bad setting min=a"},
        {"slider var=x min=5 max=1\n", "line 1: min is above max"},
        {"toggle label=x\n", "line 1: toggle needs var="},
        {"movie columns=0\n", "line 1: unknown movie setting columns"},
        {"button colour=red\n", "line 1: bad setting colour=red"},
        {"tool var=x key=a disabled.y=\n", "line 1: bad setting disabled.y"},
    };
    for (const auto& c : cases) {
        PaletteMovie movie;
        // No text here asks for 7 columns, so finding 7 afterwards shows that the refused parse
        // did not write to the movie.
        movie.columns = 7;
        std::string error;
        EXPECT_FALSE(ParsePaletteMovie(c.text, movie, error)) << c.text;
        EXPECT_EQ(c.fault, error);
        EXPECT_EQ(7, movie.columns) << "a faulty movie changes nothing";
    }
    PaletteMovie movie;
    std::string error;
    EXPECT_FALSE(LoadPaletteMovie("/nonexistent/left.dat", movie, error));
}

TEST(MoviePlayer, UserActionsSetTheVariableAndRaiseTheCommandText)
{
    CMoviePlayer player;
    player.Load(Parse(kMovie));
    // The second argument is the item's new value: it is stored in the item's variable, and the
    // item's send= text is returned for the program to act on.
    EXPECT_EQ("|bar=2|type=menuid|menuid=33321|varname=_root.CadreCB|", player.OnUserAction(1, "1"));
    EXPECT_EQ("1", player.GetVariable("_root.CadreCB"));
    EXPECT_TRUE(player.IsPressed(1));
    EXPECT_EQ("|type=menuid|menuid=33262|varname=_root.txt_cadre|", player.OnUserAction(3, "7"));
    EXPECT_EQ("7", player.GetVariable("_root.txt_cadre"));
    // A colour well leaves its colour to the program.
    player.SetVariable("_root.CadreColor", "0x102030");
    // With no value passed, the command is still raised but the variable keeps what the program
    // stored.
    EXPECT_FALSE(player.OnUserAction(2).empty());
    EXPECT_EQ("0x102030", player.GetVariable("_root.CadreColor"));
    // A tool takes its key; the other tools of the variable show up.
    EXPECT_EQ("|type=menuid|menuid=32772|", player.OnUserAction(4));
    EXPECT_TRUE(player.IsPressed(4));
    EXPECT_FALSE(player.IsPressed(5));
    EXPECT_EQ("", player.OnUserAction(7)) << "an indicator raises nothing";
    // A toggle may raise another text when switched off.
    EXPECT_EQ("|type=mask|menuid=33267|varname=5|", player.OnUserAction(6, "1"));
    EXPECT_EQ("|type=mask|menuid=33267|varname=0|", player.OnUserAction(6, "0"));
    EXPECT_EQ("0", player.GetVariable("_root.OmbreCB"));
    EXPECT_EQ("", player.OnUserAction(99));
}

TEST(MoviePlayer, RaisesNothingWhileTheProgramWritesAndForgetsVariablesOnLoad)
{
    CMoviePlayer player;
    player.Load(Parse(kMovie));
    // Holding "0" here mutes every text the test asks for until "1" is written. A player in which
    // the variable was never set does raise texts, as the test above relies on.
    player.SetVariable("_root.IsFSC", "0");
    EXPECT_EQ("", player.OnUserAction(1, "1"));
    player.SetVariable("_root.IsFSC", "1");
    EXPECT_NE("", player.OnUserAction(1, "1"));
    // The action just before left "1" in _root.CadreCB, so the empty string read next shows that
    // loading clears the variables, even when the movie is the same.
    player.Load(Parse(kMovie));
    EXPECT_EQ("", player.GetVariable("_root.CadreCB"));
}

TEST(MoviePlayer, ShowsValuesHeldInRangeAndIndicatorTexts)
{
    CMoviePlayer player;
    player.Load(Parse(kMovie));
    // The spin's limits are 0 and 20: 55 reads as 20 and -3 as 0.
    player.SetVariable("_root.txt_cadre", "55");
    EXPECT_EQ(20, player.IntValue(3));
    player.SetVariable("_root.txt_cadre", "-3");
    EXPECT_EQ(0, player.IntValue(3));
    player.SetVariable("_root.numPage", "p0");
    EXPECT_EQ("Double page", player.IndicatorText(7));
    // There is text for p0 and p1 only, so p9 falls back to the other= text.
    player.SetVariable("_root.numPage", "p9");
    EXPECT_EQ("?", player.IndicatorText(7));
}

TEST(MoviePlayer, ItemsGreyedOutByAnotherVariableRaiseNothing)
{
    CMoviePlayer player;
    // The first tool has two rules and either is enough to grey it: paperFormat equal to 4 or 5,
    // or x equal to 1. The second has none.
    player.Load(Parse("tool var=_root.numPage key=p3 disabled._root.paperFormat=4,5 disabled.x=1 send=|menuid=3|\n"
                      "tool var=_root.numPage key=p1 send=|menuid=1|\n"));
    ASSERT_EQ(2u, player.Movie().items.size());
    EXPECT_EQ((std::set<std::string>{"4", "5"}), player.Movie().items[0].disabledWhen.at("_root.paperFormat"));
    // "45" must leave the tool enabled: values are compared whole against the list, not searched
    // for in its text. The last case greys the tool through x alone, as paper 3 is not listed.
    const struct {
        const char* paper;
        const char* x;
        bool enabled;
    } cases[] = {
        {"", "", true}, {"4", "", false}, {"5", "0", false}, {"3", "", true}, {"45", "", true}, {"3", "1", false},
    };
    for (const auto& c : cases) {
        player.SetVariable("_root.paperFormat", c.paper);
        player.SetVariable("x", c.x);
        // Every case starts from p1, so p3 afterwards can only come from the action of this case.
        player.SetVariable("_root.numPage", "p1");
        EXPECT_EQ(c.enabled, player.IsEnabled(0)) << c.paper << " " << c.x;
        EXPECT_EQ(c.enabled ? "|menuid=3|" : "", player.OnUserAction(0)) << c.paper << " " << c.x;
        EXPECT_EQ(c.enabled ? "p3" : "p1", player.GetVariable("_root.numPage")) << "a greyed tool is not taken";
        EXPECT_TRUE(player.IsEnabled(1)) << "an item without a rule";
    }
    // There are two items, so index 2 is past the end and counts as not enabled.
    EXPECT_FALSE(player.IsEnabled(2));
}

TEST(MoviePlayer, ColourTextsAndFontLists)
{
    int r = 0, g = 0, b = 0;
    // The form is 0x and exactly six hex digits, two per channel in the order red, green, blue: 09
    // is 9, b5 is 181, ff is 255.
    EXPECT_TRUE(ParseMovieColour("0x09b5ff", r, g, b));
    EXPECT_EQ(9, r);
    EXPECT_EQ(0xB5, g);
    EXPECT_EQ(0xFF, b);
    // In turn: empty, no prefix, five digits, a letter that is no hex digit, seven digits.
    for (const char* bad : {"", "09b5ff", "0x09b5f", "0x09b5fg", "0x09b5ff0"})
        EXPECT_FALSE(ParseMovieColour(bad, r, g, b)) << bad;
    EXPECT_EQ((std::vector<std::string>{"Arial", "DejaVu Sans"}), ParseMovieFontList("num=2&F1=Arial&F2=DejaVu Sans"));
    // F2 is missing although num says 3, and F3 after the gap is not taken.
    EXPECT_EQ((std::vector<std::string>{"Arial"}), ParseMovieFontList("num=3&F1=Arial&F3=x"));
    EXPECT_TRUE(ParseMovieFontList("").empty());
}
