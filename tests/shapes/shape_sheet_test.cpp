// Every shape type painted in its default 100 x 50 frame with a few styles (solid, gradients,
// translucent fills, shadows), one sheet per style, over a checkerboard that shows what is
// translucent. The sheets go to TESS_TEST_OUTPUT/shape-sheet/ for anyone to look at; the test
// checks that each type with an outline paints its cell and each type without one leaves it alone.
#include "shapes/forme.h"
#include "shapes/shape_outlines.h"

#include "document/style/draw_effect.h"
#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/png_dump.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kColumns = 10;
constexpr int kCellWidth = 140;
constexpr int kCellHeight = 100;
constexpr int kLabelHeight = 20;
constexpr int kFrameLeft = 18;  // the frame's place in its cell
constexpr int kFrameTop = 30;
constexpr int kTypeCount = kLastShapeType - kFirstShapeType + 1;
constexpr int kRows = (kTypeCount + kColumns - 1) / kColumns;
const SIZE kOne{1, 1};

COLORREF Checker(int x, int y) { return ((x / 10 + y / 10) % 2) ? RGB(225, 225, 225) : RGB(255, 255, 255); }

struct SheetStyle {
    const char* name;
    int fillType;
    int transparency;
    int direction;
    int frameWidth;
    int shadowDistance;
};

const SheetStyle kStyles[] = {
    {"solid", FILL_SOLID, 255, GRADIENT_HORIZONTAL, 2, 6},
    {"gradient-horizontal", FILL_GRADIENT, 255, GRADIENT_HORIZONTAL, 1, 0},
    {"gradient-vertical-translucent", FILL_GRADIENT, 150, GRADIENT_VERTICAL, 1, 6},
    {"solid-translucent", FILL_SOLID, 110, GRADIENT_HORIZONTAL, 1, 6},
    {"outline-only", FILL_NONE, 255, GRADIENT_HORIZONTAL, 2, 5},
};

std::unique_ptr<CDrawEffect> MakeStyle(const SheetStyle& s)
{
    auto style = std::make_unique<CDrawEffect>();
    style->m_nFillType = s.fillType;
    style->m_nTransparency = s.transparency;
    style->m_nGradientDirection = s.direction;
    style->m_nFrameWidth = s.frameWidth;
    style->m_crFrame = RGB(20, 40, 120);
    style->m_crFill1 = RGB(230, 60, 40);
    style->m_crFill2 = RGB(250, 220, 60);
    style->m_nShadowDistance = s.shadowDistance;
    style->m_nShadowAngle = 315;  // down and to the right
    style->m_crShadow = RGB(110, 110, 120);
    return style;
}

CPoint CellOrigin(int type)
{
    const int index = type - kFirstShapeType;
    return CPoint((index % kColumns) * kCellWidth, (index / kColumns) * kCellHeight);
}

// What a shape object does: the shadow first, as a silhouette when filled, then the shape.
void PaintShape(CDC* dc, const CForme& shape, const POINT frame[5], CDrawEffect* style)
{
    if (style->m_nShadowDistance > 0) {
        if (style->m_nFillType != FILL_NONE)
            shape.DrawShadowFill(dc, frame, style, &kOne, &kOne);
        else
            shape.DrawShadowOutline(dc, frame, style, &kOne, &kOne);
    }
    shape.Draw(dc, frame, style, &kOne, &kOne, FALSE);
}

// Pixels of the cell below its label that differ from the checkerboard.
int ChangedPixels(CDC* dc, int type)
{
    const CPoint o = CellOrigin(type);
    int changed = 0;
    for (int y = o.y + kLabelHeight; y < o.y + kCellHeight; ++y)
        for (int x = o.x; x < o.x + kCellWidth; ++x)
            changed += dc->GetPixel(x, y) != Checker(x, y);
    return changed;
}

std::string SheetFolder()
{
    const char* base = std::getenv("TESS_TEST_OUTPUT");
    if (!base)
        return {};
    const std::filesystem::path dir = std::filesystem::path(base) / "shape-sheet";
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(ShapeSheet, EveryTypeInEveryStyle)
{
    const std::string folder = SheetFolder();
    for (const SheetStyle& s : kStyles) {
        SCOPED_TRACE(s.name);
        CDibBitmap sheet;
        ASSERT_TRUE(sheet.Create(kColumns * kCellWidth, kRows * kCellHeight, 24));
        CDC* dc = sheet.GetMemoryDC();
        ASSERT_NE(nullptr, dc);
        for (int y = 0; y < sheet.GetHeight(); ++y)
            for (int x = 0; x < sheet.GetWidth(); ++x)
                dc->SetPixel(x, y, Checker(x, y));
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        auto style = MakeStyle(s);
        for (int type = kFirstShapeType; type <= kLastShapeType; ++type) {
            const CPoint o = CellOrigin(type);
            const std::string label = std::to_string(type);
            dc->TextOut(o.x + 4, o.y + 2, label.c_str(), static_cast<int>(label.size()));
            const int left = o.x + kFrameLeft;
            const int top = o.y + kFrameTop;
            const POINT frame[5] = {{left, top}, {left + 100, top}, {left + 100, top + 50}, {left, top + 50},
                                    {left + 50, top - 10}};
            const CForme shape(type, FALSE, FALSE);
            PaintShape(dc, shape, frame, style.get());
        }
        for (int type = kFirstShapeType; type <= kLastShapeType; ++type) {
            const bool drawn = ShapeOutlines::Instance().OutlineFigures(type).count > 0;
            const int changed = ChangedPixels(dc, type);
            if (drawn)
                EXPECT_GT(changed, 0) << "type " << type;
            else
                EXPECT_EQ(0, changed) << "type " << type;
        }
        if (!folder.empty()) {
            EXPECT_TRUE(DumpToPng(*dc, folder + "/" + s.name + ".png"));
        }
        sheet.ReleaseMemoryDC();
    }
}
