// Kit-bitmap helpers of the picture operations.
#include "imaging/bitmap/dib_bitmap.h"

#include "platform/kit/kit_transform.h"

#include <vector>

BOOL MixThroughMask(KITBITMAP& first, KITBITMAP& second, KITBITMAP& mask)
{
    if (!first.IsAllocated() || !second.IsAllocated() || !mask.IsAllocated())
        return FALSE;
    KitResize(second, first.Width, first.Height, KIT_RESIZE_SMOOTH);
    KitResize(mask, first.Width, first.Height, KIT_RESIZE_SMOOTH);
    // Rows of three-byte pixels are mixed; other depths are brought to 24 bits first.
    for (KITBITMAP* k : {&first, &second, &mask})
        if (k->BitsPerPixel != 24)
            KitChangeDepth(*k, *k, 24, KIT_DEPTH_FLAGS);
    std::vector<BYTE> a(static_cast<std::size_t>(first.BytesPerLine));
    std::vector<BYTE> b(a.size()), m(a.size());
    KitBeginAccess(first);
    for (int y = 0; y < first.Height; ++y) {
        KitGetRow(first, a.data(), y, first.BytesPerLine);
        KitGetRow(second, b.data(), y, second.BytesPerLine);
        KitGetRow(mask, m.data(), y, mask.BytesPerLine);
        for (int x = 0; x < first.Width; ++x) {
            const double w = m[3 * x] / 255.0;
            for (int c = 0; c < 3; ++c)
                a[3 * x + c] = static_cast<BYTE>(a[3 * x + c] * (1.0 - w) + b[3 * x + c] * w);
        }
        KitPutRow(first, a.data(), y, first.BytesPerLine);
    }
    KitEndAccess(first);
    return TRUE;
}

BOOL KitBitmapToRgbaImage(CRgbaImage& image, const KITBITMAP& kit)
{
    if (!kit.IsAllocated() || !image.Resize(kit.Width, kit.Height))
        return FALSE;
    // The kit keeps no region here: the bounds are the whole bitmap.
    image.SetProcessingRect(0, kit.Width, 0, kit.Height);
    image.SetSelectionRect(0, 0, kit.Width, kit.Height);
    // Kit rows run bottom-up and are turned here, so the image counts rows from the top.
    image.m_nRowOrientation = ROWS_FROM_TOP;
    std::vector<BYTE> bgra(static_cast<std::size_t>(kit.Width) * 4);
    for (int y = 0; y < kit.Height; ++y) {
        KitRowToBgra(kit, y, bgra.data());
        RgbaPixel* d = image.PixelAt(0, kit.Height - 1 - y);
        for (int x = 0; x < kit.Width; ++x)
            d[x] = RgbaPixel{bgra[4 * x + 2], bgra[4 * x + 1], bgra[4 * x], 255};
    }
    return TRUE;
}

BOOL LoadBitmapResourceToRgbaImage(WORD id, CRgbaImage& image)
{
    CDibBitmap dib;
    if (!dib.LoadBitmapResource(id) || dib.IsEmpty())
        return FALSE;
    KITBITMAP kit;
    if (dib.WrapInKitBitmap(kit) != KIT_SUCCESS)
        return FALSE;
    return KitBitmapToRgbaImage(image, kit);
}
