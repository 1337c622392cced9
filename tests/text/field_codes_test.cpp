/*
 * Expands lists of 16-bit codes to text, first with field placeholders and then with field values.
 * The value source and the display flag are process-wide, so the test saves both and puts them
 * back at its end; the label strings come from the RecordingUi table.
 */
#include "support/recording_ui.h"
#include "text/field_codes.h"
#include "text/text_defaults.h"

#include <gtest/gtest.h>

namespace {
class Fields : public IFieldTextSource {
public:
    std::string GetFieldText(int code) override { return code == 0x1002 ? "Durand" : ""; }
};

std::string Expand(std::vector<WORD> codes, int* length = nullptr)
{
    std::string out;
    const int n = ExpandFieldCodes(codes.data(), static_cast<int>(codes.size()), &out);
    if (length)
        *length = n;
    return out;
}
} // namespace

TEST(FieldCodes, ExpandPlaceholdersValuesAndLabels)
{
    RecordingUi ui;
    ui.strings = {{3402, "nom"}, {3737, "Dest."}, {3738, "Exp."}, {3404, "adresse"}, {3481, "Tel : "}};
    Fields fields;
    IFieldTextSource* previous = SetFieldTextSource(&fields);
    const BOOL saved = g_bShowFieldValues;

    g_bShowFieldValues = FALSE;
    int n = 0;
    // Field n takes its name from string 3400 + n, so 0x1002 gives "nom" and 0x2004 gives
    // "adresse". Code 13 adds no text, which leaves 1 + 10 + 13 = 24 characters.
    EXPECT_EQ("a{Dest.nom}{Exp.adresse}", Expand({'a', 13, 0x1002, 0x2004}, &n));
    EXPECT_EQ(24, n);
    EXPECT_EQ("Tel : ", Expand({0x4001}));
    EXPECT_EQ(0, ExpandFieldCodes(std::vector<WORD>{13}.data(), 1, nullptr));
    EXPECT_EQ("ab", Expand({'a', 0x1023, 0x2FFF, 'b'}, &n)); // fields past the 35th are nothing
    EXPECT_EQ(2, n);

    g_bShowFieldValues = TRUE;
    EXPECT_EQ("Durand|", Expand({0x1002, 0x1003, '|'}, &n)); // an empty field shows nothing
    EXPECT_EQ(7, n);
    EXPECT_EQ("A", Expand({0x8041})); // bit 15 set: a plain character of its low byte

    g_bShowFieldValues = saved;
    SetFieldTextSource(previous);
}
