// Small pieces shared by the artistic effects.
#pragma once

#include "imaging/engine/pixel_grid.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

inline std::uint8_t ClampByte(int v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The unit direction from the picture's centre toward a point, on a scale of 30 at the edges;
// (1, 0) at the centre. Half sizes of 0 (one-pixel pictures) are taken as 1.
struct TileDirection {
    float ux;
    float uy;
};
inline TileDirection DirectionFromCentre(int cx, int cy, int w, int h)
{
    const int hw = std::max(w / 2, 1);
    const int hh = std::max(h / 2, 1);
    const float fx = 30.0f * static_cast<float>(cx - w / 2) / static_cast<float>(hw);
    const float fy = 30.0f * static_cast<float>(cy - h / 2) / static_cast<float>(hh);
    const float d = std::sqrt(fx * fx + fy * fy);
    if (d <= 0.001f)
        return TileDirection{1.0f, 0.0f};
    return TileDirection{fx / d, fy / d};
}
