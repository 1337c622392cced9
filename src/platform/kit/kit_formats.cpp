#include "platform/kit/kit_formats.h"

#include <algorithm>
#include <cmath>

namespace {

// "BMP3" writes the classic 40-byte header that every reader knows; "EPS" writes an
// Encapsulated PostScript picture (read back through Ghostscript).
constexpr KitFormat kFormats[] = {
    {KIT_FORMAT_PCX, "PCX", false},
    {KIT_FORMAT_TIFF, "TIFF", false},
    {KIT_FORMAT_TGA, "TGA", false},
    {KIT_FORMAT_JPEG_ALT, "JPEG", true},
    {KIT_FORMAT_BMP, "BMP3", false},
    {KIT_FORMAT_JPEG, "JPEG", true},
    {KIT_FORMAT_EPS, "EPS", false},
    {KIT_FORMAT_PCD, "PCD", false},
    {KIT_FORMAT_PNG, "PNG", false},
    {KIT_FORMAT_PSD, nullptr, false},
    {KIT_FORMAT_JPEG_422, "JPEG", true},
};

}  // namespace

const KitFormat* FindKitFormat(int number)
{
    for (const KitFormat& f : kFormats)
        if (f.number == number)
            return &f;
    return nullptr;
}

// The quality factor runs the other way from a libjpeg quality: small is better. The usual
// factor 25 gives 85, a good photo at about a tenth of the raw size; from there the scale is
// linear both ways: 2 (the best the factor allows) gives 100, 255 gives 10.
int KitJpegQuality(int qualityFactor)
{
    int qf = qualityFactor <= 0 ? KIT_DEFAULT_QUALITY_FACTOR : std::clamp(qualityFactor, 2, 255);
    double q;
    if (qf <= KIT_DEFAULT_QUALITY_FACTOR)
        q = 100.0 - (qf - 2) * 15.0 / 23.0;
    else
        q = 85.0 - (qf - KIT_DEFAULT_QUALITY_FACTOR) * 75.0 / 230.0;
    return std::clamp(static_cast<int>(std::lround(q)), 1, 100);
}
