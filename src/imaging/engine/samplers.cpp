/*
 * Stores the colour that samplers return outside an image; it starts as transparent black, and a
 * change applies to later samples in the whole process.
 */
#include "imaging/engine/samplers.h"

RgbaPixel g_rgbaSamplerBackground{0, 0, 0, 0};

void SetSamplerBackground(const RgbaPixel& pixel)
{
    g_rgbaSamplerBackground = pixel;
}

void SetSamplerBackgroundChoice(int choice)
{
    switch (choice) {
    case 0:
        SetSamplerBackground({255, 255, 255, 255});
        break;
    case 1:
        SetSamplerBackground({0, 0, 0, 255});
        break;
    case 2:
        SetSamplerBackground(SAMPLER_GREY_BACKGROUND);
        break;
    default:
        break;
    }
}
