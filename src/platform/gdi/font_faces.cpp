/*
 * Tells whether a font face is installed by comparing its name, ASCII case aside, with each family
 * in the shared Pango context's font map.
 */
#include "platform/gdi/font_faces.h"

#include "platform/gdi/pango_cache.h"

#include <glib.h>
#include <pango/pango.h>

bool IsFontFaceInstalled(const std::string& face)
{
    PangoFontMap* map = pango_context_get_font_map(gdi_detail::SharedPangoContext());
    if (!map)
        return false;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face.c_str()) == 0;
    // Only the array is ours to free; the families belong to the map.
    g_free(families);
    return found;
}
