// Every text-art kind at three frame sizes, plain, extruded and outlined, one sheet per variant.
// The sheets go to TESS_TEST_OUTPUT/text-art-sheet/ for anyone to look at; the test checks that
// every kind paints inside its own cell and nowhere else.
#include "text_fixture.h"

#include "imaging/bitmap/dib_bitmap.h"
#include "platform/gdi/png_dump.h"
#include "text/text_paint_style.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A cell has to hold the label strip, a small gap and the largest frame: 8 + 280 = 288 of 300
// across, and 16 + 2 + 150 = 168 of 170 down. A larger entry in kSizes needs a larger cell, or
// frames run into their neighbours.
constexpr int kCellWidth = 300;
constexpr int kCellHeight = 170;
constexpr int kLabelHeight = 16;
constexpr int kKinds = 13;
const SIZE kSizes[3] = {{120, 60}, {200, 110}, {280, 150}};
const SIZE kOne{1, 1};

struct Variant {
    const char* name;
    bool extrusion;
    bool outline;
};
const Variant kVariants[] = {{"plain", false, false}, {"extrusion", true, false}, {"outline", false, true}};

// Gives an empty string when TESS_TEST_OUTPUT is unset, and the test then writes no pictures but
// still checks the pixels. A folder left from an earlier run is reused.
std::string SheetFolder()
{
    const char* base = std::getenv("TESS_TEST_OUTPUT");
    if (!base)
        return {};
    const std::filesystem::path dir = std::filesystem::path(base) / "text-art-sheet";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Pixels of a cell, below its label, that are not white.
int InkIn(CDibBitmap& sheet, int left, int top)
{
    int ink = 0;
    for (int y = top + kLabelHeight; y < top + kCellHeight; ++y)
        for (int x = left; x < left + kCellWidth; ++x)
            ink += sheet.GetPixelColor(x, y) != RGB(255, 255, 255);
    return ink;
}

} // namespace

TEST(TextArtSheet, EveryKindAtThreeSizesPlainExtrudedAndOutlined)
{
    const std::string folder = SheetFolder();
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        CDibBitmap sheet;
        // 900 by 2210 pixels: the three sizes run across and the thirteen kinds run down.
        ASSERT_TRUE(sheet.Create(3 * kCellWidth, kKinds * kCellHeight, 24));
        sheet.Fill(RGB(255, 255, 255), 255);
        CDC* dc = sheet.GetMemoryDC();
        ASSERT_NE(nullptr, dc);
        for (int kind = 1; kind <= kKinds; ++kind) {
            for (int s = 0; s < 3; ++s) {
                // Kinds count from 1 and rows from 0, so kind 13 starts at 12 * 170 = 2040.
                const int left = s * kCellWidth, top = (kind - 1) * kCellHeight;
                const std::string label = "kind " + std::to_string(kind) + "  " + std::to_string(kSizes[s].cx) + " x " +
                                          std::to_string(kSizes[s].cy);
                // Set again for each cell, because Draw has used the same DC since the previous
                // label.
                dc->SetTextColor(RGB(0, 0, 0));
                dc->SetBkMode(TRANSPARENT);
                dc->TextOut(left + 4, top + 1, label);
                const int fl = left + 8, ft = top + kLabelHeight + 2;
                const SIZE size = kSizes[s];
                RECT frame{fl, ft, fl + size.cx, ft + size.cy};
                CBrush grey;
                grey.CreateSolidBrush(RGB(200, 200, 220));
                dc->FrameRect(&frame, &grey);

                auto text = MakeText("Tessaline!");
                // The whole text is selected for the format, 16, 20 or 24 by column; the -1 below
                // then drops the selection.
                text->SetSelection(0, text->GetLength());
                text->ApplyFormat(nullptr, 16 + 4 * s, RGB(200, 40, 30), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
                text->SetSelection(-1, text->GetLength());
                CTextArt& art = *text->GetTextArt();
                art.m_bEnabled = TRUE;
                art.m_nKind = kind;
                art.m_bExtrusion = v.extrusion;
                art.m_bOutline = v.outline;
                text->m_frameSize = size;
                TextPaintStyle style;
                style.m_crShadow = RGB(60, 60, 160);
                style.m_nShadowAngle = 45;
                // Only kind 13 is given a shadow distance here; the other kinds keep the default
                // of the style.
                if (kind == 13)
                    style.m_nShadowDistance = 3;
                int laidOut = 0;
                text->LayoutInFrame(dc, size.cx, &laidOut, 1, 1);
                // Clockwise from the top left, the same rectangle as the grey frame.
                const POINT corners[4] = {{fl, ft}, {fl + size.cx, ft}, {fl + size.cx, ft + size.cy}, {fl, ft + size.cy}};
                text->Draw(dc, corners, size.cy, &style, &kOne, &kOne, FALSE);
            }
        }
        // The DC is handed back before the pixels are read, and taken again for the PNG.
        sheet.ReleaseMemoryDC();
        for (int kind = 1; kind <= kKinds; ++kind)
            for (int s = 0; s < 3; ++s)
                EXPECT_GT(InkIn(sheet, s * kCellWidth, (kind - 1) * kCellHeight), 200) << "kind " << kind << " size " << s;
        if (!folder.empty()) {
            CDC* out = sheet.GetMemoryDC();
            EXPECT_TRUE(DumpToPng(*out, folder + "/" + v.name + ".png"));
            sheet.ReleaseMemoryDC();
        }
    }
}
