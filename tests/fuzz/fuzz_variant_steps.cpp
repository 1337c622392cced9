// The effect steps of a picture variant, read from a content database row, run on a small
// picture (with a texture for the merge step).
#include "fuzz_support.h"

#include "library/variant_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzFolder();
    if (size > 4096)
        return 0;
    RgbPixels pixels;
    pixels.width = 23;
    pixels.height = 17;
    pixels.bytes.resize(3u * 23 * 17);
    for (std::size_t i = 0; i < pixels.bytes.size(); ++i)
        pixels.bytes[i] = static_cast<BYTE>(i * 7);
    const TextureLookup textures = [](const std::string& name, RgbPixels& texture) {
        if (name.empty())
            return false;
        texture.width = 5;
        texture.height = 3;
        texture.bytes.assign(45, static_cast<BYTE>(name.size()));
        return true;
    };
    RunVariantSteps(std::string(reinterpret_cast<const char*>(data), size), pixels, textures);
    return 0;
}
