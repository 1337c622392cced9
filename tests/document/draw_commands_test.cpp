/*
 * Runs numbered style commands on shapes, texts and picture frames and checks which field each one
 * changes and which stay as they were. A command carries its value as a string; where it opens the
 * colour dialog instead, FixedColourDialog stands in for the length of a scope and gives the
 * answer. The GetStyle tests go the other way and read an object into a CFlashStyle. The last test
 * checks the values a CFlashStyle starts with, which come from global defaults shared by the whole
 * process.
 */
#include "document/colour_dialog.h"
#include "document/draw_image.h"
#include "document/draw_poly.h"
#include "document/draw_rect.h"
#include "document/draw_text.h"
#include "document/flash_style.h"
#include "document/style/default_styles.h"
#include "shapes/forme.h"
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers every colour dialog with one colour, or cancels it.
class FixedColourDialog : public IColourDialog {
public:
    // Installs itself on construction and keeps the dialog it replaced, which the destructor puts
    // back. Nested instances therefore have to end in reverse order, as block scopes do.
    explicit FixedColourDialog(COLORREF colour, bool confirm = true) : m_colour(colour), m_confirm(confirm)
    {
        m_previous = SetColourDialog(this);
    }
    ~FixedColourDialog() override { SetColourDialog(m_previous); }
    bool Choose(COLORREF* colour) override
    {
        // The incoming colour is recorded before it is overwritten, so a test can see what the
        // dialog was opened on.
        shownWith.push_back(*colour);
        if (m_confirm)
            *colour = m_colour;
        return m_confirm;
    }
    std::vector<COLORREF> shownWith;

private:
    COLORREF m_colour;
    bool m_confirm;
    IColourDialog* m_previous = nullptr;
};

// CreateShape gives the rectangle its shape record, which the flip commands and GetShape() need.
std::unique_ptr<CDrawRect> Shape(int type = 16)
{
    auto rect = std::make_unique<CDrawRect>(CRect(0, 0, 100, 50));
    rect->CreateShape(type);
    return rect;
}

} // namespace

// Transparency arrives as a percentage and is stored on a scale of 0 to 255: 50 gives 127.5,
// rounded to 128. Values outside the range are clamped, so 150 ends as 255 and -20 as 0. The frame
// width is held between 0 and 50 in the same way, while a negative shadow angle is kept.
TEST(ExecuteCommand, ValuesOfThePalette)
{
    struct Case {
        int id;
        const char* value;
        std::function<int(const CDrawEffect&)> field;
        int expected;
    };
    auto transparency = [](const CDrawEffect& e) { return e.m_nTransparency; };
    auto width = [](const CDrawEffect& e) { return e.m_nFrameWidth; };
    auto fill = [](const CDrawEffect& e) { return e.m_nFillType; };
    const Case cases[] = {
        {33270, "50", transparency, 128},  {33270, "100", transparency, 255},
        {33270, "0", transparency, 0},     {33270, "150", transparency, 255},
        {33270, "-20", transparency, 0},   {33262, "7", width, 7},
        {33262, "80", width, 50},          {33262, "-3", width, 0},
        {33279, "1", fill, FILL_SOLID},    {33279, "0", fill, FILL_NONE},
        {33280, "1", fill, FILL_GRADIENT}, {33280, "0", fill, FILL_SOLID},
        {33267, "12", [](const CDrawEffect& e) { return e.m_nShadowDistance; }, 12},
        {33269, "-45", [](const CDrawEffect& e) { return e.m_nShadowAngle; }, -45},
    };
    for (const Case& c : cases) {
        auto shape = Shape();
        // With no fill to start from, switching the gradient off with 33280 is seen to set a solid
        // fill rather than leave the fill alone.
        shape->GetEffect()->m_nFillType = FILL_NONE;
        shape->ExecuteCommand(c.id, c.value);
        EXPECT_EQ(c.expected, c.field(*shape->GetEffect())) << c.id << " " << c.value;
    }
}

TEST(ExecuteCommand, ColourIdsChangeOnlyTheirColourAndOnlyWhenConfirmed)
{
    auto shape = Shape();
    shape->SetFlips(TRUE, TRUE);
    CDrawEffect& e = *shape->GetEffect();
    // Copies, not references: e follows the live effect, so the colours from before the commands
    // have to be kept apart.
    const COLORREF fill1 = e.m_crFill1, frame = e.m_crFrame;
    {
        FixedColourDialog dialog(RGB(1, 2, 3));
        // The value string plays no part in the result: the colour stored is the dialog's answer,
        // not 0x102030.
        shape->ExecuteCommand(33266, "0x102030");
        ASSERT_EQ(1u, dialog.shownWith.size());
        EXPECT_EQ(RGB(255, 255, 66), dialog.shownWith[0]); // opened on the current colour
    }
    EXPECT_EQ(RGB(1, 2, 3), e.m_crFill2);
    EXPECT_EQ(fill1, e.m_crFill1);
    EXPECT_EQ(frame, e.m_crFrame);
    EXPECT_TRUE(shape->GetShape()->flipV);
    EXPECT_TRUE(shape->GetShape()->flipH);
    {
        FixedColourDialog cancelled(RGB(9, 9, 9), false);
        shape->ExecuteCommand(33263, "");
        shape->ExecuteCommand(33264, "");
    }
    EXPECT_EQ(frame, e.m_crFrame);
    EXPECT_EQ(fill1, e.m_crFill1);

    // These two copy a colour within the effect: 33282 takes the frame colour for the shadow, then
    // 33283 takes the first fill colour for the frame. The order matters, because after 33283 the
    // frame no longer has the colour the shadow is compared with.
    shape->ExecuteCommand(33282, "");
    EXPECT_EQ(frame, e.m_crShadow);
    shape->ExecuteCommand(33283, "");
    EXPECT_EQ(fill1, e.m_crFrame);
}

TEST(ExecuteCommand, FlipsKeepTheOtherFlagAndOnlyShapesHaveFills)
{
    auto shape = Shape();
    // 33271 sets the vertical flip and 33272 the horizontal one. Clearing the first after both are
    // on shows that the second survives.
    shape->ExecuteCommand(33271, "1");
    shape->ExecuteCommand(33272, "1");
    shape->ExecuteCommand(33271, "0");
    EXPECT_FALSE(shape->GetShape()->flipV);
    EXPECT_TRUE(shape->GetShape()->flipH);

    CDrawImage frame(CRect(0, 0, 10, 10));
    frame.ExecuteCommand(33279, "1");
    EXPECT_EQ(FILL_NONE, frame.GetEffect()->m_nFillType);
    frame.ExecuteCommand(33262, "4");
    EXPECT_EQ(4, frame.GetEffect()->m_nFrameWidth);
    frame.ExecuteCommand(33271, "1"); // no frame shape yet: nothing
    // Both start as TRUE, so the check passes only if GetFlips writes FALSE to each of them.
    BOOL v = TRUE, h = TRUE;
    frame.GetFlips(&v, &h);
    EXPECT_FALSE(v || h);
}

TEST(ExecuteCommand, TextFormatIds)
{
    CDrawText text(CRect(0, 0, 400, 100));
    for (const char* p = "Bonjour"; *p; ++p)
        text.GetTextBuffer()->TypeChar(static_cast<BYTE>(*p));
    text.ExecuteCommand(33273, "Courier New");
    text.ExecuteCommand(33274, "20");
    text.ExecuteCommand(33274, "0"); // ignored
    text.ExecuteCommand(33275, "150");
    CFlashStyle style;
    text.GetStyle(&style);
    EXPECT_EQ("Courier New", style.m_strFont);
    EXPECT_EQ(20, style.m_nTextSize);
    EXPECT_EQ(150, style.m_nLineSpacing);
    {
        FixedColourDialog dialog(RGB(0, 128, 0));
        text.ExecuteCommand(33278, "");
    }
    EXPECT_EQ(RGB(0, 128, 0), text.GetTextColour());
}

TEST(GetStyle, NeverChangesTheObject)
{
    auto shape = Shape();
    // Written straight into the effect, past the limit the command applies. The style reports the
    // width cut to 50, while the object must still hold 80 afterwards.
    shape->GetEffect()->m_nFrameWidth = 80;
    shape->m_bLocked = TRUE;
    CFlashStyle style;
    shape->GetStyle(&style);
    EXPECT_EQ(50, style.m_nFrameWidth);
    EXPECT_TRUE(style.m_bFrame);
    EXPECT_TRUE(style.m_bLocked);
    EXPECT_EQ(80, shape->GetEffect()->m_nFrameWidth);
}

TEST(GetStyle, FillFlagsByKind)
{
    struct Case {
        const char* kind;
        std::unique_ptr<CDrawObj> obj;
        int fill;
        BOOL shapeFill, shapeGradient, textFill, textGradient;
    };
    std::vector<Case> cases;
    cases.push_back({"shape gradient", Shape(), FILL_GRADIENT, TRUE, TRUE, -1, -1});
    cases.push_back({"shape solid", Shape(), FILL_SOLID, TRUE, FALSE, -1, -1});
    cases.push_back({"polygon gradient", std::make_unique<CDrawPoly>(CRect(0, 0, 1, 1)), FILL_GRADIENT, FALSE, TRUE, -1, -1});
    cases.push_back({"polygon solid", std::make_unique<CDrawPoly>(CRect(0, 0, 1, 1)), FILL_SOLID, TRUE, FALSE, -1, -1});
    cases.push_back({"text gradient", std::make_unique<CDrawText>(CRect(0, 0, 1, 1)), FILL_GRADIENT, -1, -1, TRUE, TRUE});
    cases.push_back({"text none", std::make_unique<CDrawText>(CRect(0, 0, 1, 1)), FILL_NONE, -1, -1, FALSE, FALSE});
    for (Case& c : cases) {
        c.obj->GetEffect()->m_nFillType = c.fill;
        CFlashStyle style;
        // The value -1 marks a flag as untouched. A shape or polygon must leave the text flags at
        // -1, and a text the shape flags. A polygon with a gradient also differs from a shape: it
        // reports the gradient without the fill.
        style.m_bShapeFill = style.m_bShapeGradient = style.m_bTextFill = style.m_bTextGradient = -1;
        c.obj->GetStyle(&style);
        EXPECT_EQ(c.shapeFill, style.m_bShapeFill) << c.kind;
        EXPECT_EQ(c.shapeGradient, style.m_bShapeGradient) << c.kind;
        EXPECT_EQ(c.textFill, style.m_bTextFill) << c.kind;
        EXPECT_EQ(c.textGradient, style.m_bTextGradient) << c.kind;
    }
    CDrawImage frame(CRect(0, 0, 1, 1));
    CFlashStyle style;
    frame.GetStyle(&style);
    EXPECT_TRUE(style.m_bExport);
}

TEST(CFlashStyle, StartsFromTheDefaultStyles)
{
    // An earlier test may have changed the global defaults, so they are reset first. The reset at
    // the end keeps the transparency of 200 from reaching later tests.
    ResetDefaultStyles();
    g_nDefTransparency = 200;
    CFlashStyle style;
    EXPECT_EQ(200, style.m_nTransparency);
    EXPECT_EQ(1, style.m_nFrameWidth);
    EXPECT_EQ(RGB(9, 181, 255), style.m_crFrame);
    EXPECT_EQ("Arial", style.m_strFont);
    EXPECT_TRUE(style.m_strExtra.empty());
    EXPECT_EQ(0, style.m_nPaperCode);
    CFlashStyle copy;
    copy.Copy(style);
    EXPECT_EQ(200, copy.m_nTransparency);
    ResetDefaultStyles();
}
