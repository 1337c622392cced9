// The effect steps that make a variant picture from its base: "flip:3#rgb:10,0,-10", steps
// separated by '#', each a name (any case), ':' and its parameters. The pixels are 24-bit,
// top-down rows of red, green, blue bytes.
#pragma once

#include "platform/core/wintypes.h"

#include <functional>
#include <string>
#include <vector>

struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bytes; // 3 * width * height

    BYTE* At(int x, int y) { return bytes.data() + (static_cast<size_t>(y) * width + x) * 3; }
    const BYTE* At(int x, int y) const { return bytes.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// Any picture file's bytes through the imaging kit; false when they do not decode.
bool DecodeRgbPixels(const std::vector<BYTE>& bytes, RgbPixels& pixels);
// The pixels as JPEG bytes; false when they cannot be encoded.
bool EncodeRgbPixelsJpeg(const RgbPixels& pixels, std::vector<BYTE>& bytes);

// The texture of a "merge" step by name; false when there is none.
using TextureLookup = std::function<bool(const std::string& name, RgbPixels& texture)>;

// Runs every step in order; false at the first step that is malformed or unknown, the steps
// before it having been applied.
bool RunVariantSteps(const std::string& steps, RgbPixels& pixels, const TextureLookup& textures);

// Hue in degrees, saturation 0 to 1, value 0 to 255, and back.
void RgbToHsv(int r, int g, int b, double& h, double& s, double& v);
void HsvToRgb(double h, double s, double v, int& r, int& g, int& b);
