/*
 * Turns and rescales images by visiting each destination pixel, mapping it back to a source point
 * and sampling there. A turn towards a vector passes from its angle to whole degrees and then to
 * the turn itself. Both operations hold their own handle on the source before resizing the
 * destination, so the two may be the same image.
 */
#include "imaging/engine/image_transforms.h"

#include "imaging/engine/parallel_rows.h"
#include "imaging/engine/point_maps.h"
#include "imaging/engine/samplers.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Every destination pixel from the map and sampler, on every core.
template <class Map, class Sampler>
void SampleAll(CRgbaImage& destination, const CRgbaImage& source, const Map& map, const Sampler& sampler)
{
    const int w = destination.m_nWidth;
    // Each row has its own point for the map to write to, so threads do not overwrite one
    // another's.
    ForEachRow(0, destination.m_nHeight, w, nullptr, [&](int y) {
        RgbaPixel* dst = destination.PixelAt(0, y);
        FloatPoint p;
        for (int x = 0; x < w; ++x)
            sampler.Sample(dst[x], source, map.Map(p, x, y));
    });
}
}

float VectorAngle(float x, float y)
{
    const double len = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    if (!(len > 0.0))
        return 0.0f;
    // The angle is first found as if both coordinates were positive, then placed by their signs:
    // (-1, 1) gives pi/4, then 3 pi/4. Rounding can push the ratio just above 1, where acos would
    // return NaN, hence the cap.
    const double a = std::acos(std::min(1.0, std::fabs(static_cast<double>(x)) / len));
    double angle;
    if (x >= 0 && y >= 0)
        angle = a;
    else if (x < 0 && y >= 0)
        angle = kPi - a;
    else if (x < 0)
        angle = kPi + a;
    else
        angle = 2.0 * kPi - a;
    return static_cast<float>(angle);
}

int RotationDegrees(float dirX, float dirY)
{
    float len = std::sqrt(dirX * dirX + dirY * dirY);
    // Written as a negation so that a NaN length also takes the default direction.
    if (!(len >= 0.001f)) {
        dirX = 1.0f;
        dirY = 0.0f;
        len = 1.0f;
    }
    // A quarter turn is subtracted, so (0, 1) gives 0 and (1, 0) gives -90. The cast cuts towards
    // zero.
    const double theta = static_cast<double>(VectorAngle(dirX / len, dirY / len)) - kPi / 2.0;
    return static_cast<int>(theta * 57.29577951308232);
}

bool RotateImageByDegrees(const CRgbaImage& source, CRgbaImage& destination, int degrees)
{
    const CRgbaImage src = source;   // keeps the pixels alive when both name one image
    const double radians = static_cast<double>(degrees) * 0.017453292519943295;
    if (!destination.Resize(src.m_nWidth, src.m_nHeight))
        return false;
    // An empty destination counts as success only when the source was empty too.
    if (destination.IsEmpty())
        return src.IsEmpty();
    std::fill_n(destination.GetBits(), destination.GetPixelCount(), RgbaPixel{0, 0, 0, 0});
    const CRotateMap map(src.m_nWidth / 2, src.m_nHeight / 2, static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)));
    SampleAll(destination, src, map, CClippedNearestSampler());
    return true;
}

bool RotateImage(const CRgbaImage& source, CRgbaImage& destination, float dirX, float dirY)
{
    return RotateImageByDegrees(source, destination, RotationDegrees(dirX, dirY));
}

bool ScaleImage(CRgbaImage& destination, const CRgbaImage& source, int newWidth, int newHeight)
{
    const CRgbaImage src = source;
    if (!destination.Resize(std::max(newWidth, 0), std::max(newHeight, 0)))
        return false;
    // Leaves before the divisions below, because a new width or height of 0 or less has made the
    // destination empty. An empty source also returns true, with nothing sampled.
    if (destination.IsEmpty() || src.IsEmpty())
        return true;
    // The factors are source size over new size: going from 200 to 100 wide gives 2.0, two source
    // pixels for each destination step.
    const CScaleMap map(static_cast<float>(src.m_nWidth) / static_cast<float>(newWidth),
                        static_cast<float>(src.m_nHeight) / static_cast<float>(newHeight));
    SampleAll(destination, src, map, CBilinearSampler());
    return true;
}
