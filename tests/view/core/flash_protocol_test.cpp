// The palette protocol without windows: command texts, colour texts, property changes on the
// first selected object or on the defaults, and what is written into the movies.
#include "view_fixtures.h"

#include "document/colour_dialog.h"
#include "document/flash_style.h"
#include "document/style/default_styles.h"
#include "document/undo_op.h"
#include "resources/property_ids.h"
#include "shapes/forme.h"
#include "text/text_defaults.h"
#include "view/core/flash_command.h"
#include "view/core/flash_property.h"
#include "view/core/flash_push.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Stands in for a movie and keeps variable writes and frame calls in one list, in the order they
// came, so that a test can check not only the values but also what was sent before what.
class RecordingMovie : public IFlashMovie {
public:
    void SetVariable(const std::string& name, const std::string& value) override { writes.emplace_back(name, value); }
    // The frame number is dropped. The call is stored under the name "TCallFrame" with its target
    // as the value, so Last and Count find it like a variable.
    void TCallFrame(const std::string& target, long frame) override { writes.emplace_back("TCallFrame", target); }
    // The last value written to name; "-" when never written.
    std::string Last(const std::string& name) const
    {
        // The dash keeps "never written" apart from "written as an empty string". The loop runs to
        // the end of the list on purpose: a later write replaces an earlier one.
        std::string value = "-";
        for (const auto& [n, v] : writes)
            if (n == name)
                value = v;
        return value;
    }
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const auto& w : writes)
            n += w.first == name;
        return n;
    }
    std::vector<std::pair<std::string, std::string>> writes;
};

// The default styles are globals shared by all tests of the program, so they are reset before each
// test and again after it. A test that changes another default must have it put back in the
// destructor as well.
class Defaults : public ::testing::Test {
protected:
    Defaults() { ResetDefaultStyles(); }
    ~Defaults() override
    {
        ResetDefaultStyles();
        // The text defaults written by the tests below are put back one by one: bold, alignment,
        // face and size.
        g_bDefTextBold = 0;
        g_nDefTextAlign = 0;
        g_strDefTextFont = "Arial";
        g_nDefTextSize = 12;
    }
};

} // namespace

TEST(FlashCommand, FieldsOfTheCommandText)
{
    // The word "menuid" stands here twice, first as the value of type and then as a key. The
    // lookup must match a key with its equals sign, or it would stop at the wrong place instead of
    // giving 33262.
    const std::string text = "|bar=2|type=menuid|menuid=33262|varname=epaisseur|";
    EXPECT_EQ("2", GetFSCommandField(text, "bar"));
    EXPECT_EQ("33262", GetFSCommandField(text, "menuid"));
    EXPECT_EQ("epaisseur", GetFSCommandField(text, "varname"));
    // An absent field gives an empty string and no error, so a caller cannot tell it from a field
    // with an empty value.
    EXPECT_EQ("", GetFSCommandField(text, "mask"));
    EXPECT_EQ("", GetFSCommandField(text, "Type")) << "keys are case-sensitive";
    EXPECT_EQ("", GetFSCommandField("|type=menuid|menuid=33262", "menuid")) << "a field must be closed";
}

TEST(FlashCommand, WhatTheBarMakesOfACommandText)
{
    const struct {
        const char* text;
        // Passed as the second argument of the decoder. In these rows it matters for "mask" only:
        // with true the text becomes a ValueProperty carrying "Arial", with false the kind is None
        // and the text is empty, though the id 33273 is still read.
        bool first;
        FlashCommand::Kind kind;
        // A missing or unclosed menuid reads as 0, and the kind is still Command. Whoever runs the
        // command must expect an id of 0.
        int id;
        const char* value;
    } cases[] = {
        {"|type=menuid|menuid=32770|", true, FlashCommand::Command, 32770, ""},
        {"|type=menuid|menuid=33262|varname=x|", true, FlashCommand::VariableProperty, 33262, "x"},
        {"|type=menuid|menuid=33262|varname=x|", false, FlashCommand::VariableProperty, 33262, "x"},
        {"|type=mask|menuid=33273|varname=Arial|", true, FlashCommand::ValueProperty, 33273, "Arial"},
        {"|type=mask|menuid=33273|varname=Arial|", false, FlashCommand::None, 33273, ""},
        {"|type=menuid|menuid=33262", true, FlashCommand::Command, 0, ""},
        {"|type=menuid|", true, FlashCommand::Command, 0, ""},
        {"|type=other|menuid=5|", true, FlashCommand::None, 5, ""},
    };
    for (const auto& c : cases) {
        const FlashCommand command = DecodeFlashCommand(c.text, c.first);
        EXPECT_EQ(c.kind, command.kind) << c.text;
        EXPECT_EQ(c.id, command.id) << c.text;
        EXPECT_EQ(c.value, command.text) << c.text;
    }
}

TEST(FlashCommand, ColourTexts)
{
    // The text gives red, green, blue: 09 is 9, b5 is 181, ff is 255. A COLORREF holds red in its
    // lowest byte, so the same colour as a number is 0xffb509 and the text cannot simply be read
    // as one hex value.
    EXPECT_EQ(RGB(9, 181, 255), ParseFlashColor("0x09b5ff"));
    // Digits that are not hexadecimal leave their components at 0, while the red part 0x12 before
    // them is kept.
    EXPECT_EQ(RGB(0x12, 0, 0), ParseFlashColor("0x12zz"));
    EXPECT_EQ(RGB(0, 0, 0), ParseFlashColor("red"));
    // Each component takes two lower-case digits, so 9 is written as "09". Without the padding the
    // text would not read back as the same colour.
    EXPECT_EQ("0x09b5ff", FormatFlashColor(RGB(9, 181, 255)));
}

TEST_F(Defaults, PropertiesWithNothingSelectedGoToTheDefaultsInTheirRanges)
{
    CDrawDoc doc;
    TestView view(&doc);
    // A null object sends the value to the defaults. Transparency comes in percent and is stored
    // on a scale of 255: 50 gives 127.5, rounded to 128.
    ApplyFlashProperty(ID_PROP_TRANSPARENCY, "50", nullptr, view.GetUndo(), &doc);
    EXPECT_EQ(128, g_nDefTransparency);
    EXPECT_TRUE(doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES));
    const struct {
        int id;
        const char* value;
        // Points at the global that the id must change, so one loop can check defaults of
        // different meaning.
        int* field;
        int expected;
    } cases[] = {
        {ID_PROP_TRANSPARENCY, "150", &g_nDefTransparency, 255},
        {ID_PROP_TRANSPARENCY, "-20", &g_nDefTransparency, 0},
        {ID_PROP_FRAME_WIDTH, "-4", &g_nDefFrameWidth, 0},
        {ID_PROP_FRAME_WIDTH, "6", &g_nDefFrameWidth, 6},
        {ID_PROP_SHADOW_DISTANCE, "-1", &g_nDefShadowDistance, 0},
        {ID_PROP_SHADOW_ANGLE, "30", &g_nDefShadowDirection, 30},
        {33314, "1", &g_bDefTextBold, 1},
        {33319, "2", &g_nDefTextAlign, 2},
        {33321, "0", &g_bDefFrame, 0},
        {33322, "1", &g_bDefShadow, 1},
        {ID_PROP_FONT_SIZE, "20", &g_nDefTextSize, 20},
    };
    // The rows run in order on the same globals, and later rows overwrite earlier ones. The last
    // frame width row leaves 6, the value the final check of this test relies on.
    for (const auto& c : cases) {
        ApplyDefaultProperty(c.id, c.value);
        EXPECT_EQ(c.expected, *c.field) << c.id << " " << c.value;
    }
    ApplyDefaultProperty(ID_PROP_FONT_FACE, "DejaVu Sans");
    EXPECT_EQ("DejaVu Sans", g_strDefTextFont);
    // Both gradients are switched on first; otherwise the sum of 0 below would not show that
    // switching the fill off clears them too.
    g_bDefShapeGradient = g_bDefTextGradient = 1;
    ApplyDefaultProperty(ID_PROP_FILL_ON, "0");
    EXPECT_EQ(0, g_bDefShapeFill + g_bDefTextFill + g_bDefShapeGradient + g_bDefTextGradient);
    // Switching the gradient on brings both fills back with it: the four flags add up to 4, for
    // shapes and texts alike.
    ApplyDefaultProperty(ID_PROP_GRADIENT_ON, "1");
    EXPECT_EQ(4, g_bDefShapeFill + g_bDefTextFill + g_bDefShapeGradient + g_bDefTextGradient);
    // Copies are needed because the swap overwrites both globals. The swap takes no value, hence
    // the null text.
    const COLORREF frame = g_crDefFrame, shadow = g_crDefShadow;
    ApplyDefaultProperty(ID_PROP_SWAP_FRAME_SHADOW, nullptr);
    EXPECT_EQ(shadow, g_crDefFrame);
    EXPECT_EQ(frame, g_crDefShadow);
    ApplyDefaultProperty(33261, "9");
    ApplyDefaultProperty(33323, "9");
    EXPECT_EQ(6, g_nDefFrameWidth) << "outside the ids nothing changes";
}

TEST_F(Defaults, ColourIdsOpenTheDialogOnTheDefault)
{
    // Notes the colour the dialog was opened with, then answers with a fixed colour that is
    // neither the default nor the one in the command text.
    struct Answer : IColourDialog {
        bool Choose(COLORREF* c) override
        {
            shown = *c;
            *c = RGB(1, 2, 3);
            return true;
        }
        COLORREF shown = 0;
    } answer;
    // The dialog is installed globally while answer is a local object, so the previous one must be
    // put back before the test ends. The checks in between are EXPECT and not ASSERT, so a failure
    // cannot skip that step.
    IColourDialog* previous = SetColourDialog(&answer);
    // The colour in the text is not used for this id: the dialog opens on the current default, and
    // its answer is what gets stored.
    ApplyDefaultProperty(ID_PROP_FRAME_COLOUR, "0x000000");
    EXPECT_EQ(RGB(9, 181, 255), answer.shown);
    EXPECT_EQ(RGB(1, 2, 3), g_crDefFrame);
    // With no dialog installed the request counts as cancelled, and the shadow keeps its grey.
    SetColourDialog(nullptr);
    ApplyDefaultProperty(ID_PROP_SHADOW_COLOUR, "0x000000");
    EXPECT_EQ(RGB(192, 192, 192), g_crDefShadow) << "a cancelled dialog stores nothing";
    SetColourDialog(previous);
}

TEST_F(Defaults, PropertiesGoToTheFirstSelectedUnlockedObjectWithTheirUndoRecord)
{
    CDrawDoc doc;
    MakeA4Pages(doc.GetPaper(), 1);
    TestView view(&doc);
    CDrawRect* first = AddBox(doc, CRect(100, 100, 300, 200), 0);
    CDrawRect* second = AddBox(doc, CRect(400, 100, 600, 200), 0);
    const int defaultWidth = g_nDefFrameWidth;
    // The list need not be empty at the start, so the test compares with this count instead of a
    // fixed number.
    const size_t records = view.GetUndo().GetOps().size();

    ApplyFlashProperty(ID_PROP_FRAME_WIDTH, "7", first, view.GetUndo(), &doc);
    EXPECT_EQ(7, first->GetEffect()->m_nFrameWidth);
    EXPECT_NE(7, second->GetEffect()->m_nFrameWidth);
    EXPECT_EQ(defaultWidth, g_nDefFrameWidth);
    // One record exactly. The assertion stops the test before back() is used on a list that did
    // not grow.
    ASSERT_EQ(records + 1, view.GetUndo().GetOps().size());
    EXPECT_EQ(UNDO_PROPERTIES, view.GetUndo().GetOps().back()->code);
    EXPECT_EQ(first->GetId(), view.GetUndo().GetOps().back()->GetObjectId());

    ApplyFlashProperty(ID_PROP_FONT_SIZE, "20", first, view.GetUndo(), &doc);
    EXPECT_EQ(UNDO_TEXT_FORMAT, view.GetUndo().GetOps().back()->code) << "recorded also where the kind ignores it";

    // Ids for the defaults only, and a locked object, change nothing and record nothing.
    const size_t before = view.GetUndo().GetOps().size();
    // With an object given, an id meant for the defaults is ignored altogether: it does not fall
    // back to the default value.
    ApplyFlashProperty(33314, "1", first, view.GetUndo(), &doc);
    EXPECT_EQ(0, g_bDefTextBold);
    first->m_bLocked = TRUE;
    ApplyFlashProperty(ID_PROP_FRAME_WIDTH, "2", first, view.GetUndo(), &doc);
    EXPECT_EQ(7, first->GetEffect()->m_nFrameWidth);
    EXPECT_EQ(before, view.GetUndo().GetOps().size());
    EXPECT_TRUE(doc.TestAndClearBarRefresh(FLASHBAR_PROPERTIES)) << "the palette is refreshed all the same";
}

TEST_F(Defaults, StylePushedByMovieMode)
{
    // The two fills get different values so that the tests can tell which one a movie was left
    // with.
    CFlashStyle style;
    style.m_nTransparency = 128;
    style.m_bShapeFill = 0;
    style.m_bTextFill = 1;
    style.m_crFrame = RGB(9, 181, 255);
    style.m_nPaperCode = 5;

    RecordingMovie defaults;
    // The writes are bracketed: _root.IsFSC goes to "0" before anything else, then come the
    // values, then a frame call, and "1" is the very last write.
    PushStyleToMovies(2, style, defaults, nullptr, "", FALSE, 0);
    EXPECT_EQ("0", defaults.writes.front().second);
    EXPECT_EQ("_root.IsFSC", defaults.writes.front().first);
    EXPECT_EQ("0x09b5ff", defaults.Last("_root.CadreColor"));
    // The stored 128 goes back to percent: 128 * 100 / 255 is about 50.2, sent as "50".
    EXPECT_EQ("50", defaults.Last("_root.txt_opacite"));
    EXPECT_EQ(2, defaults.Count("_root.FondCB"));
    EXPECT_EQ("1", defaults.Last("_root.FondCB")) << "the text fill is written last and kept";
    EXPECT_EQ("Arial", defaults.Last("_root.Police"));
    EXPECT_EQ("-", defaults.Last("_root.SymHoriz"));
    // The index below is size() - 2 on an unsigned type; with fewer than two entries it would wrap
    // round to a huge number.
    ASSERT_GE(defaults.writes.size(), 2u);
    EXPECT_EQ("TCallFrame", defaults.writes[defaults.writes.size() - 2].first);
    EXPECT_EQ(std::make_pair(std::string("_root.IsFSC"), std::string("1")), defaults.writes.back());

    RecordingMovie shape;
    // This mode sends the shape fill alone, so FondCB stays "0", and it writes the symmetry
    // variable but no font.
    PushStyleToMovies(4, style, shape, nullptr, "", FALSE, 0);
    EXPECT_EQ("0", shape.Last("_root.FondCB"));
    EXPECT_EQ("0", shape.Last("_root.SymHoriz"));
    EXPECT_EQ("-", shape.Last("_root.Police"));

    RecordingMovie clipart;
    PushStyleToMovies(3, style, clipart, nullptr, "", FALSE, 0);
    EXPECT_EQ("-", clipart.Last("_root.txt_opacite"));
    EXPECT_EQ("0", clipart.Last("_root.IsExport"));

    RecordingMovie tools, pages;
    // The mode that uses the second movie: the tool keyword goes to the first, the page and paper
    // to the second. Pages count from 0, so 4 is the fifth page.
    PushStyleToMovies(1, style, tools, &pages, "RECT", FALSE, 4);
    EXPECT_EQ("RECT", tools.Last("_root.reset"));
    EXPECT_EQ("-", tools.Last("_root.CadreColor"));
    EXPECT_EQ("p1", pages.Last("_root.numPage")) << "a page above the fourth shows the first";
    EXPECT_EQ("5", pages.Last("_root.paperFormat"));
    EXPECT_EQ("1", pages.Last("_root.IsFSC"));

    RecordingMovie none;
    // Mode 0 writes nothing at all, not even the IsFSC bracket.
    PushStyleToMovies(0, style, none, nullptr, "", FALSE, 0);
    EXPECT_TRUE(none.writes.empty());
}

TEST(FlashPush, ToolKeywordsPagesAndPaperCodes)
{
    EXPECT_STREQ("RECT", ToolKeyword(3));
    EXPECT_STREQ("MYPICTUREHERE", ToolKeyword(91));
    // A kind without a keyword gives an empty string and not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ("", ToolKeyword(7));
    // The first flag wins over the tool number. When it is off, the second decides between the
    // tool's keyword and an empty text.
    EXPECT_EQ("SELECT2", ToolResetValue(true, true, 3));
    EXPECT_EQ("ELLIPSE", ToolResetValue(false, true, 6));
    EXPECT_EQ("", ToolResetValue(false, false, 6));
    // With TRUE the page number is ignored. Otherwise the index counts from 0 and the text from 1,
    // so 2 gives "p3".
    EXPECT_EQ("p0", PageIndicatorValue(TRUE, 2));
    EXPECT_EQ("p3", PageIndicatorValue(FALSE, 2));

    CPapier p;
    // Sets every field the cases vary on each call, since p is shared and would otherwise carry
    // values over from the case before. duplex and RV change together. start is the code handed
    // in, which comes back when no rule applies.
    const auto code = [&p](int type, int fold, int zones, int duplexRv, BOOL landscape, int start = 0) {
        p.type = type;
        p.pli = fold;
        p.nbZones = zones;
        p.duplex = p.RV = duplexRv;
        return PaperFormatCode(p, landscape, start);
    };
    EXPECT_EQ(7, code(3, 1, 1, 1, FALSE));
    EXPECT_EQ(9, code(6, 0, 1, 1, FALSE));
    EXPECT_EQ(8, code(6, 0, 1, 0, FALSE));
    EXPECT_EQ(3, code(9, 0, 1, 1, FALSE));
    EXPECT_EQ(12, code(9, 0, 2, 1, FALSE));
    EXPECT_EQ(11, code(9, 0, 3, 0, FALSE));
    EXPECT_EQ(4, code(9, 0, 4, 0, FALSE, 4)) << "other zone counts keep the code";
    // Folds 1 and 2 reach the same codes in opposite orientations: 2 with duplex, in landscape for
    // fold 1 and portrait for fold 2; 4 without it, in portrait for fold 1 and landscape for fold
    // 2.
    EXPECT_EQ(2, code(9, 1, 1, 1, TRUE));
    EXPECT_EQ(4, code(9, 1, 1, 0, FALSE));
    EXPECT_EQ(2, code(9, 2, 1, 1, FALSE));
    EXPECT_EQ(4, code(9, 2, 1, 0, TRUE));
    EXPECT_EQ(0, code(9, 3, 1, 0, TRUE));
}
