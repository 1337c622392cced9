// KitRotate by the kit itself, with GraphicsMagick's pixels: quarter turns only move pixels,
// other angles are GraphicsMagick's three shears (alpha included); 32-bit bit fields still go
// through it.
#include "platform/kit/kit_transform.h"

#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_resample.h"
#include "platform/kit/kit_shear.h"
#include "platform/core/work_pool.h"

#include <magick/api.h>

#include <cstring>
#include <utility>

namespace {

struct RotateArgs {
    double degrees;
    COLORREF fill;
};
_Image* DoRotate(const _Image* image, void* context, void* exception)
{
    const auto* a = static_cast<const RotateArgs*>(context);
    auto* source = const_cast<_Image*>(image);
    source->background_color.red = ScaleCharToQuantum(GetRValue(a->fill));
    source->background_color.green = ScaleCharToQuantum(GetGValue(a->fill));
    source->background_color.blue = ScaleCharToQuantum(GetBValue(a->fill));
    source->background_color.opacity = OpaqueOpacity;
    return RotateImage(source, a->degrees, static_cast<ExceptionInfo*>(exception));
}

// Quarter turns clockwise (0 to 3) when the angle is a whole number of them, else -1.
int QuarterTurns(int hundredths)
{
    if (hundredths % 9000 != 0)
        return -1;
    return ((hundredths / 9000) % 4 + 4) % 4;
}

// src turned clockwise by quarter turns, at its own depth (24 or 32 bits).
bool TurnQuarters(const KITBITMAP& src, KITBITMAP& out, int turns)
{
    const bool sideways = turns % 2 != 0;
    const int width = sideways ? src.Height : src.Width;
    const int height = sideways ? src.Width : src.Height;
    const int n = src.BitsPerPixel / 8;
    if (!out.AllocateForOverwrite(width, height, src.BitsPerPixel))
        return false;
    out.Compression = src.Compression;
    out.Masks = src.Masks;
    BYTE* bits = out.MutableBits();
    const int w = src.Width;
    const int h = src.Height;
    const bool spread = KitWorthSpreading(static_cast<std::int64_t>(out.ImageSize()));
    // Picture coordinates are top-down; kit rows bottom-up.
    ForEachUnitSpread(0, height, spread ? out.BytesPerLine : 0, [&](int y) {
        BYTE* to = bits + static_cast<std::size_t>(height - 1 - y) * out.BytesPerLine;
        for (int x = 0; x < width; ++x, to += n) {
            long sx, sy;
            KitQuarterTurnSource(turns, x, y, w, h, sx, sy);
            std::memcpy(to, src.Row(static_cast<int>(h - 1 - sy)) + static_cast<std::size_t>(sx) * n, n);
        }
        std::memset(to, 0, out.BytesPerLine - static_cast<std::size_t>(width) * n);
    });
    return true;
}

// The middle width x height of the turned picture (at 24 or 32 bits), the fill colour where the
// turned picture does not reach.
bool KeepSize(const KITBITMAP& turned, KITBITMAP& out, int width, int height, COLORREF fill)
{
    const int n = turned.BitsPerPixel / 8;
    if (!out.AllocateForOverwrite(width, height, turned.BitsPerPixel))
        return false;
    out.Compression = turned.Compression;
    out.Masks = turned.Masks;
    const BYTE colour[4] = {GetBValue(fill), GetGValue(fill), GetRValue(fill), 255};
    // Halves rounded toward zero either way, as the picture has always been centred.
    const int left = (turned.Width - width) / 2;
    const int top = (turned.Height - height) / 2;
    for (int y = 0; y < height; ++y) {
        BYTE* to = out.MutableRow(height - 1 - y);
        const int sy = y + top;
        for (int x = 0; x < width; ++x, to += n) {
            const int sx = x + left;
            if (sx >= 0 && sx < turned.Width && sy >= 0 && sy < turned.Height)
                std::memcpy(to, turned.Row(turned.Height - 1 - sy) + static_cast<std::size_t>(sx) * n, n);
            else
                std::memcpy(to, colour, n);
        }
        std::memset(to, 0, out.BytesPerLine - static_cast<std::size_t>(width) * n);
    }
    return true;
}

// A bitmap that reads the same pixels as kit, without a copy.
void ObserveSame(const KITBITMAP& kit, KITBITMAP& view)
{
    view.Width = kit.Width;
    view.Height = kit.Height;
    view.BitsPerPixel = kit.BitsPerPixel;
    view.BytesPerLine = kit.BytesPerLine;
    view.ColorCount = kit.ColorCount;
    view.Palette = kit.Palette;
    view.Compression = kit.Compression;
    view.Masks = kit.Masks;
    view.Observe(kit.Bits());
}

}  // namespace

int KitRotate(KITBITMAP& kit, int hundredths, int flags, COLORREF fill)
{
    if (!kit.IsAllocated())
        return KIT_FAILURE;
    const int width = kit.Width;
    const int height = kit.Height;
    const int turns = QuarterTurns(hundredths);
    return KitAtTrueColour(kit, [&](const KITBITMAP& source, KITBITMAP& out) {
        KITBITMAP turned;
        if (turns >= 0 && source.Compression != KIT_BI_BITFIELDS) {
            if (!TurnQuarters(source, turned, turns))
                return KIT_NO_MEMORY;
        } else if (source.BitsPerPixel == 24 || source.Compression != KIT_BI_BITFIELDS) {
            if (!KitShearRotate(source, hundredths / 100.0, fill, turned))
                return KIT_NO_MEMORY;
        } else {
            ObserveSame(source, turned);
            RotateArgs args{hundredths / 100.0, fill};
            const int rc = KitThroughMagick(turned, DoRotate, &args);
            if (rc != KIT_SUCCESS)
                return rc;
        }
        if (flags == KIT_ROTATE_GROW)
            out = std::move(turned);
        else if (!KeepSize(turned, out, width, height, fill))
            return KIT_NO_MEMORY;
        return KIT_SUCCESS;
    });
}
