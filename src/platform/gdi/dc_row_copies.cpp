// Copies of whole rows of 32-bit sections into one DC from several threads at once: each band of
// a repaint copies its own rows into the window's image as it ends, instead of the window's
// thread copying every band after all have ended.
#include "platform/gdi/dc.h"

#include "platform/gdi/dib.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

bool CDC::BeginRowCopies()
{
    cairo_surface_t* target = ImageTarget();
    if (!target || m_logging || !m_render || !m_target.plain || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        (m_bitmap && !m_bitmap->DrawsDirect()) || !SingleClipRect(m_rowCopyClip))
        return false;
    cairo_surface_flush(target);
    return true;
}

bool CDC::CopyRows(int x, int y, int width, int height, const CDC& source, int xSrc, int ySrc) const
{
    const CDibSection* section = source.m_bitmap;
    cairo_surface_t* target = ImageTarget();
    // BitBlt gives black where the source ends: only copies that lie wholly inside it are taken.
    if (!target || !section || !section->DrawsDirect() || !source.m_target.plain || width < 0 || height < 0 || xSrc < 0 || ySrc < 0 ||
        xSrc + width > section->Width() || ySrc + height > section->Height())
        return false;
    // What lies inside the target and its clip.
    const RECT& clip = m_rowCopyClip;
    const int left = std::max({x, static_cast<int>(clip.left), 0});
    const int top = std::max({y, static_cast<int>(clip.top), 0});
    const int right = std::min({x + width, static_cast<int>(clip.right), m_target.width});
    const int bottom = std::min({y + height, static_cast<int>(clip.bottom), m_target.height});
    if (left >= right || top >= bottom) return true;
    if (cairo_surface_t* drawn = source.ImageTarget()) cairo_surface_flush(drawn);
    unsigned char* const data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const std::size_t bytes = 4 * static_cast<std::size_t>(right - left);
    for (int row = top; row < bottom; ++row)
        std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride + 4 * static_cast<std::ptrdiff_t>(left),
                    section->Bits() + section->RowOffset(row - y + ySrc) + 4 * static_cast<std::ptrdiff_t>(left - x + xSrc), bytes);
    return true;
}

void CDC::EndRowCopies()
{
    if (cairo_surface_t* target = ImageTarget()) cairo_surface_mark_dirty(target);
}
