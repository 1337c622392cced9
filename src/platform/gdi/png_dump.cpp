/*
 * A DC with a bitmap selected hands it to the section overload, which copies the pixels into a
 * fresh image surface and writes that; a DC without one has its own image surface written
 * directly. Both return true only once the finished file carries the requested name.
 */
#include "platform/gdi/png_dump.h"

#include <cairo.h>

#include <cstdio>

bool DumpToPng(CDibSection& section, const std::string& path)
{
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, section.Width(), section.Height());
    cairo_surface_t* src = section.CreateSourceSurface(false);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, src, 0, 0);
    // SOURCE replaces instead of blending, so the new surface's black cannot show through.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(src);
    // Written beside the target and renamed over it, so a failed write leaves any old file.
    const std::string temp = path + ".tmp";
    const bool ok = cairo_surface_write_to_png(out, temp.c_str()) == CAIRO_STATUS_SUCCESS &&
                    std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    cairo_surface_destroy(out);
    return ok;
}

bool DumpToPng(CDC& dc, const std::string& path)
{
    if (HBITMAP b = dc.GetSelectedBitmap()) return DumpToPng(*b, path);
    cairo_t* cr = dc.GetCairo();
    if (!cr) return false;
    cairo_surface_t* target = cairo_get_target(cr);
    // The target is borrowed from cr, so no path here destroys it.
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    cairo_surface_flush(target);
    const std::string temp = path + ".tmp";
    const bool ok = cairo_surface_write_to_png(target, temp.c_str()) == CAIRO_STATUS_SUCCESS &&
                    std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}
