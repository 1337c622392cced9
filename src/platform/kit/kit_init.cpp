// Kept apart: Magick++ puts the C interface into its own namespace, the rest of the kit uses
// the C interface as it is.
#include "platform/kit/kit_magick.h"

#include <Magick++.h>

#include <mutex>

void KitInitialize()
{
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}
