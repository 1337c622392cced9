// Operations 58 to 67, 73 and 95: the warps, with their arguments taken from the parameters.
#include "imaging/effects/engine_operations.h"
#include "imaging/warps/warps.h"

namespace {

CRgbaImage RunTwirl(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    // The first parameter counts fifths, so the batch value 15 passes 3.0. The second and fourth
    // are shares of the height and the third of the width, each with its fraction dropped.
    return TwirlImage(image, static_cast<float>(p[0]) * 0.2f, PercentOf(p[1], image.m_nHeight), PercentOf(p[2], image.m_nWidth),
                      PercentOf(p[3], image.m_nHeight), p[4]);
}

CRgbaImage RunSphere(CRgbaImage& image, const ImageOpParams& params)
{
    return SphereImage(image, static_cast<float>(params.p[0]) * 0.01f, -1.0f, -1.0f);
}

// The variant is fixed at compile time, which gives each of operations 60 to 63 its own function
// with the signature the table needs.
template <int Variant>
CRgbaImage RunCylinder(CRgbaImage& image, const ImageOpParams& params)
{
    return CylinderImage(image, Variant, static_cast<float>(params.p[0]) * 0.01f, params.p[1]);
}

CRgbaImage RunJitter(CRgbaImage& image, const ImageOpParams& params)
{
    // One parameter serves as both amounts.
    return JitterImage(image, params.p[0], params.p[0]);
}

CRgbaImage RunWave(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    return WaveImage(image, p[0], static_cast<float>(p[1]), p[2], static_cast<float>(p[3]), p[4]);
}

CRgbaImage RunBubble(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    const int w = image.m_nWidth;
    const int h = image.m_nHeight;
    // The percentages alternate between width and height and are rounded, unlike the truncated
    // ones of the twirl: 50 of a width of 333 gives 167 here and 166 there. The first parameter
    // counts hundredths, so 177 passes 1.77.
    return BubbleImage(image, static_cast<float>(p[0]) * 0.01f, PercentRounded(p[1], w), PercentRounded(p[2], h),
                       PercentRounded(p[3], w), PercentRounded(p[4], h));
}

CRgbaImage RunCentreZoom(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    // On a 640 x 480 picture the batch values 50, 50, 50 pass 240, 320 and 240.
    return CentreZoomImage(image, PercentOf(p[0], image.m_nHeight), PercentOf(p[1], image.m_nWidth), PercentOf(p[2], image.m_nHeight));
}

CRgbaImage RunImplode(CRgbaImage& image, const ImageOpParams& params)
{
    return ImplodeImage(image, params.p[0], -1, -1);
}

constexpr EngineOperation kWarpRows[] = {
    {58, RunTwirl, 5, {{15, 50, 50, 50, 0}}},
    {59, RunSphere, 1, {{177}}},
    {60, RunCylinder<1>, 2, {{15, 2}}},
    {61, RunCylinder<2>, 2, {{15, 2}}},
    {62, RunCylinder<3>, 2, {{15, 2}}},
    {63, RunCylinder<4>, 2, {{15, 2}}},
    {64, RunJitter, 1, {{5}}},
    {66, RunWave, 5, {{10, 10, 4, 4, 2}}},
    {67, RunBubble, 5, {{177, 50, 50, 50, 50}}},
    {73, RunCentreZoom, 3, {{50, 50, 50}}},
    {95, RunImplode, 1, {{100}}},
};

}

std::span<const EngineOperation> WarpOperationRows()
{
    return kWarpRows;
}
