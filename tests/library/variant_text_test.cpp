/*
 * Checks texts that carry four wordings at once, and the short addresses that name an item and one
 * of its wordings. A group is written as five '#' around four wordings, and text outside groups is
 * common to the four. BuildVariantText folds four wordings into that form and SelectTextVariant
 * takes one back out, so the round trip through both is the main property tested. The address
 * tests stand apart and cover parsing and formatting of forms such as "12.b".
 */
#include "library/variant_text.h"

#include <gtest/gtest.h>

namespace {

std::string Select(int k, const std::string& text)
{
    // Starts non-empty so that a selection which appended to the output, or left it alone, would
    // show: an empty text has to turn "old" into "".
    std::string out = "old";
    SelectTextVariant(k, text, out);
    return out;
}

std::string Build(std::vector<std::string> wordings)
{
    // Holds addresses of the strings in the by-value parameter, which stays alive and unchanged
    // until the call below has returned.
    std::vector<const std::string*> texts;
    for (const std::string& w : wordings)
        texts.push_back(&w);
    return BuildVariantText(texts.data(), static_cast<int>(texts.size()));
}

} // namespace

TEST(TextItemAddress, ParsesNumberAndLetter)
{
    const struct {
        const char* text;
        bool valid;
        int number, variant;
    } cases[] = {
        {"12.b", true, 12, 1}, {"12", true, 12, -1}, {"1.a", true, 1, 0}, {"7.d", true, 7, 3}, {"12.", true, 12, -1},
        {"0.a", false, 0, 0}, {"12.e", false, 0, 0}, {"12.B", false, 0, 0}, {"abc", false, 0, 0}, {"", false, 0, 0},
        {"-3", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Reset for each case, so no result carries over. The two outputs are compared for valid
        // addresses only; what a refused parse leaves in them is not pinned down.
        int number = 0, variant = 0;
        EXPECT_EQ(ParseTextItemAddress(c.text, number, variant), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(number, c.number) << c.text;
            EXPECT_EQ(variant, c.variant) << c.text;
        }
    }
    EXPECT_EQ(FormatTextItemAddress(12, 1), "12.b");
    EXPECT_EQ(FormatTextItemAddress(12, -1), "12");
}

TEST(VariantText, SelectsOneWordingOfEveryGroup)
{
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the 'e' would become part of it. The second group's third wording is empty, which is why
    // variant 2 gives "bonne ." below.
    const std::string text = "Cher #ami#amie#amis#amies#, bonne #f\xEAte#ann\xE9" "e##chance#.";
    EXPECT_EQ(Select(0, text), "Cher ami, bonne f\xEAte.");
    EXPECT_EQ(Select(2, text), "Cher amis, bonne .");
    EXPECT_EQ(Select(3, text), "Cher amies, bonne chance.");
    // Outside 0 to 3 a group vanishes together with its marks, while the common text stays.
    EXPECT_EQ(Select(-1, text), "Cher , bonne .");
    EXPECT_EQ(Select(4, text), "Cher , bonne .");
    EXPECT_EQ(Select(1, "Sans groupe"), "Sans groupe");
    EXPECT_EQ(Select(1, ""), "");
    // A group short of its fifth '#' gives the whole text back.
    EXPECT_EQ(Select(1, "A #b#c#d# fin"), "A #b#c#d# fin");
    // One broken group undoes the whole selection: the complete first group is not reduced to "2"
    // either.
    EXPECT_EQ(Select(1, "#1#2#3#4# puis #x#y#"), "#1#2#3#4# puis #x#y#");
}

TEST(VariantText, BuildGivesEachWordingBack)
{
    const std::vector<std::vector<std::string>> cases = {
        {"Joyeux anniversaire !", "Joyeux anniversaire !", "Joyeux anniversaire !", "Joyeux anniversaire !"},
        {"Bonne f\xEAte Marie, avec toute notre affection.", "Bonne f\xEAte Paul, avec toute notre affection.",
         "Bonne f\xEAte Maman, avec toute notre affection.", "Bonne f\xEAte Papa, avec toute notre affection."},
        {"Merci pour tout", "Un grand merci pour tout ce que tu as fait", "Merci", "Merci infiniment pour ce cadeau magnifique"},
        {"Le d\xE9" "but commun, puis un milieu tr\xE8s diff\xE9rent, et enfin la fin commune.",
         "Le d\xE9" "but commun, puis autre chose encore, et enfin la fin commune.",
         "Le d\xE9" "but commun, et enfin la fin commune.",
         "Le d\xE9" "but commun, puis des mots, des mots, et enfin la fin commune."},
        {"a", "b", "c", "d"},
    };
    // The sets range from four equal wordings to four with nothing in common, with one wording
    // that is the beginning of another in between. How the text is cut into groups is left open
    // here; what counts is that variant k returns wording k.
    for (const auto& wordings : cases) {
        const std::string built = Build(wordings);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Select(k, built), wordings[k]) << built;
    }
}

TEST(VariantText, BuildShapes)
{
    EXPECT_EQ(Build({"M\xEAme texte", "M\xEAme texte", "M\xEAme texte", "M\xEAme texte"}), "M\xEAme texte");
    // The shared beginning and end are stored once, and just the differing names go into a group,
    // in the order of the wordings.
    EXPECT_EQ(Build({"Bonjour Anne, belle journ\xE9" "e \xE0 toi", "Bonjour Luc, belle journ\xE9" "e \xE0 toi",
                     "Bonjour Eve, belle journ\xE9" "e \xE0 toi", "Bonjour Tom, belle journ\xE9" "e \xE0 toi"}),
              "Bonjour #Anne#Luc#Eve#Tom#, belle journ\xE9" "e \xE0 toi");
    EXPECT_EQ(Build({"", "", "", ""}), "");
    // An absent wording keeps only the common runs.
    const std::string withAbsent = Build({"Salut les amis", "", "Salut la famille", "Salut tout le monde"});
    // Unlike the round trip above, the empty wording does not come back empty: it takes no part in
    // finding the common text, so variant 1 still yields "Salut ".
    EXPECT_EQ(Select(1, withAbsent), "Salut ");
    EXPECT_EQ(Select(2, withAbsent), "Salut la famille");
}
