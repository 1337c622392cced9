/*
 * Checks the values behind the options sheet, without a window. ReadOptions copies the settings
 * globals into a COptionsValues, the test edits it as a user would, and ApplyOptions stores it and
 * tells an IOptionsTarget what to refresh. The recording target keeps those calls as text, so both
 * their order and their absence can be compared.
 */
#include "app/core/app_settings.h"
#include "app/core/options_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingTarget : public IOptionsTarget {
public:
    void ApplyMenuStyle(int style) override { calls.push_back("menu " + std::to_string(style)); }
    void SetDrawingMargins(const RECT& m) override
    {
        calls.push_back("margins " + std::to_string(m.left) + " " + std::to_string(m.top) + " " +
                        std::to_string(m.right) + " " + std::to_string(m.bottom));
    }
    void ReloadPalettes() override { calls.push_back("palettes"); }
    void UpdateAllDocuments() override { calls.push_back("documents"); }
    std::vector<std::string> calls;
};

// Resets the globals on entry and again on exit, even when an ASSERT leaves the test early.
struct SettingsReset {
    SettingsReset() { ResetSettings(); }
    ~SettingsReset() { ResetSettings(); }
};

} // namespace

TEST(OptionsSheet, ReadsTheSettingsWithAuthorModeClear)
{
    SettingsReset reset;
    g_bAdmin = TRUE;
    g_nGridSize = 200;
    g_bInch = TRUE;
    g_strSkin = "Bleu";
    // A null pointer means no page setup, so the sheet has no margins to edit.
    COptionsValues v = ReadOptions(nullptr);
    EXPECT_FALSE(v.admin);
    EXPECT_EQ(200, v.gridSize);
    EXPECT_EQ(1, v.unit);
    EXPECT_EQ("Bleu", v.skin);
    EXPECT_FALSE(v.hasPageSetup);
    // The order is left, top, right, bottom.
    const int margins[4] = {10, 20, 30, 40};
    v = ReadOptions(margins);
    EXPECT_TRUE(v.hasPageSetup);
    EXPECT_EQ(20, v.marginTop);
    EXPECT_EQ(40, v.marginBottom);
}

TEST(OptionsSheet, AppliesInOrderAndKeepsAGridSizeOfZero)
{
    SettingsReset reset;
    g_bAdmin = TRUE;
    g_nGridSize = 157;
    g_nMenuType = 1;
    const int margins[4] = {10, 20, 30, 40};
    COptionsValues v = ReadOptions(margins);
    // Zero is not a usable size, so the stored 157 must survive.
    v.gridSize = 0;
    v.menuType = 2;
    v.unit = 1;
    v.skin = "Vert";
    v.marginLeft = 50;
    RecordingTarget target;
    ApplyOptions(v, target);
    EXPECT_FALSE(g_bAdmin); // OK without ticking author mode turns it off
    EXPECT_EQ(157, g_nGridSize);
    EXPECT_TRUE(g_bInch);
    EXPECT_EQ("Vert", g_strSkin);
    EXPECT_EQ(2, g_nMenuType);
    // Menu type 2 reaches the target as kit style 6, the value MenuKitStyle gives for it.
    const std::vector<std::string> expected{"menu 6", "margins 50 20 30 40", "palettes", "documents"};
    EXPECT_EQ(expected, target.calls);

    // The same menu style again is not applied again; a positive grid size is taken.
    v.gridSize = 300;
    // With no page setup the margins call must disappear from the list.
    v.hasPageSetup = false;
    target.calls.clear();
    ApplyOptions(v, target);
    EXPECT_EQ(300, g_nGridSize);
    EXPECT_EQ((std::vector<std::string>{"palettes", "documents"}), target.calls);
}

TEST(OptionsSheet, MenuStylesAndMargins)
{
    EXPECT_EQ(4, MenuKitStyle(0));
    EXPECT_EQ(2, MenuKitStyle(1));
    EXPECT_EQ(6, MenuKitStyle(2));
    const SIZE a4{827, 1169};
    EXPECT_TRUE(MarginsFitPage(31, 59, 31, 59, a4));
    // The margins must leave some page between them: 400 + 427 uses up all 827 of the width, and
    // 600 + 569 all 1169 of the height.
    EXPECT_FALSE(MarginsFitPage(400, 0, 427, 0, a4));
    EXPECT_FALSE(MarginsFitPage(0, 600, 0, 569, a4));
    EXPECT_FALSE(MarginsFitPage(-1, 0, 0, 0, a4));
}
