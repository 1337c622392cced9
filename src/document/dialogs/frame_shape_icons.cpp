/*
 * Draws the frame shapes into a 32-bit memory bitmap through the GDI classes, copies the pixels
 * into wxWidgets images and collects them in list order, so that an icon's index is also its index
 * in kFrameShapeList.
 */
#include "document/dialogs/frame_shape_icons.h"

#include "document/object_property_sheet.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "shapes/forme.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

wxBitmap ShapeIcon(int shapeType)
{
    constexpr int side = kFrameShapeIconSide;
    wxImage image(side, side);
    CDC dc;
    CBitmap bitmap;
    // Without a drawing surface the icon stays the black of a new wxImage; returning one still
    // keeps the later icons at their indices.
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(side, side, 1, 32, nullptr))
        return wxBitmap(image);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.SetSmoothing(true);
    dc.FillSolidRect(0, 0, side, side, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(150, 190, 230));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    const CForme shape(shapeType, FALSE, FALSE);
    // A margin of 32 / 8 = 4 pixels puts the frame's corners at 4 and 28.
    const int m = side / 8;
    const POINT frame[4] = {{m, m}, {side - m, m}, {side - m, side - m}, {m, side - m}};
    shape.DrawOutline(&dc, frame);
    shape.DrawDetails(&dc, frame);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        }
    // The bitmap must leave the device context before it is destroyed.
    dc.SelectObject(old);
    return wxBitmap(image);
}

} // namespace

std::unique_ptr<wxImageList> MakeFrameShapeIcons()
{
    auto list = std::make_unique<wxImageList>(kFrameShapeIconSide, kFrameShapeIconSide, false,
                                              static_cast<int>(kFrameShapeList.size()));
    for (const FrameShapeEntry& entry : kFrameShapeList)
        list->Add(ShapeIcon(entry.shapeType));
    return list;
}
