/*
 * Checks that a new CDrawEffect takes its fields from the global default styles and that CopyTo
 * carries them to another effect. The defaults are read when the effect is constructed, so each
 * test sets the globals first and creates the effect afterwards.
 */
#include "document/style/default_styles.h"
#include "document/style/draw_effect.h"

#include <gtest/gtest.h>

// The default styles are globals shared by the whole test program. They are reset before each test
// so that it starts from known values, and after it so that its changes don't reach other tests.
class CDrawEffectDefaults : public ::testing::Test {
protected:
    void SetUp() override { ResetDefaultStyles(); }
    void TearDown() override { ResetDefaultStyles(); }
};

TEST_F(CDrawEffectDefaults, NewStyleTakesTheDefaultStyles)
{
    g_nDefShadowDistance = 8;
    g_nDefShadowDirection = 30;
    g_nDefFrameWidth = 3;
    g_bDefFrame = 0; // not read: the width alone decides
    CDrawEffect e;
    EXPECT_EQ(8, e.m_nShadowDistance);
    EXPECT_EQ(30, e.m_nShadowAngle);
    EXPECT_EQ(RGB(192, 192, 192), e.m_crShadow);
    EXPECT_EQ(0, e.m_nShadowSoftness);
    EXPECT_EQ(255, e.m_nTransparency);
    EXPECT_EQ(3, e.m_nFrameWidth);
    EXPECT_EQ(RGB(9, 181, 255), e.m_crFrame);
    EXPECT_EQ(RGB(255, 189, 117), e.m_crFill1);
    EXPECT_EQ(RGB(255, 255, 66), e.m_crFill2);
    EXPECT_EQ(GRADIENT_HORIZONTAL, e.m_nGradientDirection);
}

TEST_F(CDrawEffectDefaults, FillTypeFromTheFillAndGradientDefaults)
{
    struct Case {
        BOOL shapeFill, textFill, shapeGradient, textGradient;
        int fill;
    } cases[] = {
        {1, 0, 0, 0, FILL_SOLID},    {1, 0, 1, 0, FILL_GRADIENT}, {0, 1, 0, 1, FILL_GRADIENT},
        {0, 0, 1, 1, FILL_NONE},     {0, 1, 0, 0, FILL_SOLID},
    };
    for (const Case& c : cases) {
        g_bDefShapeFill = c.shapeFill;
        g_bDefTextFill = c.textFill;
        g_bDefShapeGradient = c.shapeGradient;
        g_bDefTextGradient = c.textGradient;
        EXPECT_EQ(c.fill, CDrawEffect().m_nFillType)
            << c.shapeFill << c.textFill << c.shapeGradient << c.textGradient;
    }
}

TEST_F(CDrawEffectDefaults, CopyToCopiesEveryStyleField)
{
    // Neighbouring fields get different values, so a copy that mixes up two of them is noticed.
    CDrawEffect a;
    a.m_nShadowDistance = 1;
    a.m_nShadowAngle = 2;
    a.m_crShadow = 3;
    a.m_nShadowSoftness = 4;
    a.m_nTransparency = 5;
    a.m_nFrameWidth = 6;
    a.m_crFrame = 7;
    a.m_crFill1 = 8;
    a.m_crFill2 = 9;
    a.m_nFillType = 2;
    a.m_nGradientDirection = 1;
    CDrawEffect b;
    a.CopyTo(&b);
    EXPECT_EQ(1, b.m_nShadowDistance);
    EXPECT_EQ(2, b.m_nShadowAngle);
    EXPECT_EQ(3u, b.m_crShadow);
    EXPECT_EQ(4, b.m_nShadowSoftness);
    EXPECT_EQ(5, b.m_nTransparency);
    EXPECT_EQ(6, b.m_nFrameWidth);
    EXPECT_EQ(7u, b.m_crFrame);
    EXPECT_EQ(8u, b.m_crFill1);
    EXPECT_EQ(9u, b.m_crFill2);
    EXPECT_EQ(2, b.m_nFillType);
    EXPECT_EQ(1, b.m_nGradientDirection);
}
