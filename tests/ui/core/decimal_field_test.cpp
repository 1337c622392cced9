// Decimal and length fields: what they show, what they accept and which message refuses what.
#include "app/core/app_settings.h"
#include "resources/print_ids.h"
#include "support/recording_ui.h"
#include "ui/core/decimal_field.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(DecimalField, FormatsWithACommaAndNoNeedlessDecimals)
{
    // Whatever the locale says, the field's own rule holds.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // If that locale isn't installed, setlocale returns null and changes nothing, and the
    // expectations hold all the same. Zero shows as an empty field, and large values are written
    // out without an exponent.
    const std::pair<double, const char*> cases[] = {
        {12.5, "12,5"}, {12, "12"}, {0, ""}, {1.25, "1,25"}, {-3, "-3"}, {0.05, "0,05"}, {1e12, "1000000000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(text, FormatDecimal(value)) << value;
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(DecimalField, ParsesAndRefusesWithTheRightMessage)
{
    struct Case {
        const char* text;
        BOOL allowTrailing;
        BOOL ok;
        double value;
        UINT message; // 0: none
    };
    // A comma or a point is accepted, with two decimals at most. The limit of 90000000 is itself
    // allowed, and one hundredth more is not. An empty text reads as 0. allowTrailing lets a unit
    // follow the number but doesn't replace the number. "1.2.3" fails without a message, which
    // leaves the report to the caller.
    const Case cases[] = {
        {"  1,25  ", FALSE, TRUE, 1.25, 0},
        {"-3", FALSE, TRUE, -3, 0},
        {"1.255", FALSE, FALSE, 0, IDS_DECIMAL_TOO_MANY_DECIMALS},
        {"1.2.3", FALSE, FALSE, 0, 0},
        {"12abc", FALSE, FALSE, 0, IDS_DECIMAL_NOT_A_NUMBER},
        {"2,5 cm", TRUE, TRUE, 2.5, 0},
        {"cm", TRUE, FALSE, 0, IDS_DECIMAL_NOT_A_NUMBER},
        {"", FALSE, TRUE, 0, 0},
        {"90000000", FALSE, TRUE, 9e7, 0},
        {"90000000,01", FALSE, FALSE, 0, IDS_DECIMAL_TOO_LARGE},
        {"900000000000000000000000", FALSE, FALSE, 0, IDS_DECIMAL_TOO_LARGE}, // never wraps
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the number of boxes belongs to that case alone.
        RecordingUi ui;
        double value = 0;
        EXPECT_EQ(c.ok, ParseDecimal(c.text, &value, c.allowTrailing)) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(c.value, value) << c.text;
        if (c.message) {
            ASSERT_EQ(1u, ui.boxes.size()) << c.text;
            // A string id without a text in ui.strings shows as "#" and its number.
            EXPECT_EQ("#" + std::to_string(c.message), ui.boxes[0].text);
            EXPECT_EQ(MB_ICONERROR, ui.boxes[0].type & MB_ICONMASK);
        } else {
            EXPECT_TRUE(ui.boxes.empty()) << c.text;
        }
    }
}

TEST(DecimalField, AFieldShowsOneMessageForOneMistake)
{
    RecordingUi ui;
    double value = 0;
    EXPECT_FALSE(ParseDecimalField("1.2.3", &value)); // silent reading: the field's message
    EXPECT_FALSE(ParseDecimalField("1,234", &value)); // the reading's own message only
    // One box for each call: ParseDecimalField adds its message just where ParseDecimal stayed
    // silent.
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_EQ("#" + std::to_string(IDS_DECIMAL_NOT_A_NUMBER), ui.boxes[0].text);
    EXPECT_EQ("#" + std::to_string(IDS_DECIMAL_TOO_MANY_DECIMALS), ui.boxes[1].text);
}

TEST(LengthField, StoresTenthsOfMillimetresOrHundredthsOfInchRounded)
{
    RecordingUi ui;
    ui.strings[IDS_CENTIMETRES] = "cm";
    ui.strings[IDS_INCHES] = "pouces";
    g_bInch = FALSE;
    long stored = 0;
    // Stored metric values are hundredths of a centimetre, so 2,5 gives 250.
    ASSERT_TRUE(ParseLength("2,5 cm", &stored, FALSE));
    EXPECT_EQ(250, stored);
    EXPECT_EQ("2,5 cm", FormatLength(250, FALSE));
    // -0.005 * 100 is -0.5, which rounds to -1 and not to 0.
    EXPECT_EQ(-1, LengthToUnits(-0.005, FALSE)); // halves away from zero
    EXPECT_EQ(1, LengthToUnits(0.005, FALSE));
    EXPECT_EQ("", FormatLength(0, FALSE));
    g_bInch = TRUE;
    ASSERT_TRUE(ParseLength("1", &stored, TRUE));
    EXPECT_EQ(100, stored);
    EXPECT_EQ("1 pouces", FormatLength(100, TRUE));
    // FALSE says the stored value is metric, while g_bInch asks for inches: 8 / 25.4 is about
    // 0.315.
    EXPECT_NEAR(0.31, UnitsToLength(80, FALSE), 0.005); // 8 mm
    // g_bInch is global, so it must not stay set for later tests.
    g_bInch = FALSE;
    // 7 is a marker that shows a refused text leaves the caller's value untouched.
    stored = 7;
    EXPECT_FALSE(ParseLength("900000000 cm", &stored, FALSE)); // refused, never wrapped
    EXPECT_EQ(7, stored);
}
