// Kept apart: Magick++ puts the C interface into its own namespace, the rest of the kit uses
// the C interface as it is.
#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_magick.h"

#include <Magick++.h>

#include <mutex>

void KitInitialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // A picture whose header claims more than the kit decodes is refused before its pixel
        // cache is allocated.
        const auto limit = static_cast<MagickLib::magick_int64_t>(KIT_MAX_PIXELS);
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, limit);
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, limit);
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, limit);
    });
}
