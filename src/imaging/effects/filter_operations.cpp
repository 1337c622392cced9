// Operations 65, 69, 70, 72, 74 to 78 and 92 to 99: the pixel filters, with their arguments
// taken from the parameters, and the neighbour passes composed from them.
#include "imaging/effects/engine_operations.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/filters/convolution.h"
#include "imaging/filters/filters.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

CRgbaImage RunWhiten(CRgbaImage& image, const ImageOpParams& params)
{
    return WhitenAboveThreshold(image, params.p[0]);
}

CRgbaImage RunDarkest(CRgbaImage& image, const ImageOpParams& params)
{
    return DarkestNeighbour(image, params.p[0]);
}

CRgbaImage RunBrightest(CRgbaImage& image, const ImageOpParams& params)
{
    return BrightestNeighbour(image, params.p[0]);
}

CRgbaImage RunEdgeDetect(CRgbaImage& image, const ImageOpParams&)
{
    // The result starts from the working image and is then given the convolved pixels, instead of
    // the convolution's own image being returned.
    CRgbaImage result = image;
    result.AssignPixels(ConvolveImage(image, MakeEdgeKernel()));
    return result;
}

// p1 to p3 are percentages when none passes 100, else pixels.
struct SpotPlace {
    bool bPercent;
    int nRadius;
    int nCx;
    int nCy;
};

SpotPlace PlaceOfSpot(const CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    // One value above 100 switches all three to pixels. The batch values 50, 50, 50 on a 400 x 300
    // picture give radius 150 and centre (200, 150), while 40, 120, 80 are taken as they stand.
    // The radius is a share of the height, not of the width.
    if (p[1] <= 100 && p[2] <= 100 && p[3] <= 100)
        return SpotPlace{true, PercentRounded(p[1], image.m_nHeight), PercentRounded(p[2], image.m_nWidth), PercentRounded(p[3], image.m_nHeight)};
    return SpotPlace{false, p[1], p[2], p[3]};
}

CRgbaImage RunSpotlight(CRgbaImage& image, const ImageOpParams& params)
{
    const SpotPlace at = PlaceOfSpot(image, params);
    // The first parameter counts tenths, so the batch value 50 passes 5.0.
    return SpotlightImage(image, static_cast<float>(params.p[0]) * 0.1f, at.nRadius, at.nCx, at.nCy);
}

CRgbaImage RunHalo(CRgbaImage& image, const ImageOpParams& params)
{
    const SpotPlace at = PlaceOfSpot(image, params);
    return HaloImage(image, static_cast<float>(params.p[0]) * 0.1f, at.nRadius, at.nCx, at.nCy);
}

CRgbaImage RunReliefLight(CRgbaImage& image, const ImageOpParams& params)
{
    const SpotPlace at = PlaceOfSpot(image, params);
    // As a percentage p[1] gives a radius, which is doubled into a side: 50 on a height of 300
    // gives radius 150 and side 300. In pixels p[1] is the side itself, so 120 stays 120. The
    // doubling is done in 64 bits and capped because twice a large radius does not fit an int.
    const int side = at.bPercent ? static_cast<int>(std::min<long long>(2LL * at.nRadius, INT32_MAX)) : params.p[1];
    return ReliefLightImage(image, side, side, at.nCx, at.nCy, params.p[0]);
}

CRgbaImage RunStripes(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    // The third parameter goes last, as a fraction: 35 becomes 0.35.
    return StripeImage(image, p[0], p[1], p[3], p[4], p[5], static_cast<float>(p[2]) * 0.01f);
}

CRgbaImage RunAddStripes(CRgbaImage& image, const ImageOpParams& params)
{
    const auto& p = params.p;
    // Scales one colour value by the percentage in p[2]: 255 at 35 gives 89.25, cut to 89. The
    // product is formed in 64 bits because two large parameters would overflow an int, and the
    // clamp comes before the cast because converting a float outside the int range is undefined.
    const auto part = [opacity = p[2]](int colour) {
        const float v = static_cast<float>(static_cast<long long>(colour) * opacity) * 0.01f;
        return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f));   // far past any channel either way
    };
    return AddStripes(image, p[0], p[1], part(p[3]), part(p[4]), part(p[5]));
}

// The fade is a template argument so that each one yields a plain function the table can point to.
// It works on the image in place, and a FALSE from it becomes the empty result that means
// cancelled or failed.
template <BOOL (*Fade)(CRgbaImage&)>
CRgbaImage RunFade(CRgbaImage& image, const ImageOpParams&)
{
    if (!Fade(image))
        return CRgbaImage();
    return image;
}

using NeighbourPass = CRgbaImage (*)(const CRgbaImage&, int);

// The passes one after the other, each on the result of the one before and in its own share
// of the progress bar; the first cancelled pass ends the sequence.
CRgbaImage RunPasses(CRgbaImage& image, int radius, std::initializer_list<NeighbourPass> passes)
{
    // Two passes get 50 each and four get 25, so the shares fill the bar exactly. A list whose
    // length does not divide 100 would stop short of it, and an empty list would divide by zero.
    const int share = 100 / static_cast<int>(passes.size());
    CRgbaImage current = image;
    int start = 0;
    for (const NeighbourPass pass : passes) {
        SetProgressRange(start, start + share);
        current = pass(current, radius);
        start += share;
        if (current.IsEmpty())
            break;
    }
    // Also reached after a cancelled pass, so that the narrowed range does not stay in force for
    // later reports.
    ResetProgressRange();
    ReportProgress(100);
    return current;
}

CRgbaImage RunOpen(CRgbaImage& image, const ImageOpParams& params)
{
    // Darkest first removes bright specks smaller than the neighbourhood; brightest then grows
    // what is left back to about its former size. The order matters, since the reverse fills dark
    // specks instead.
    return RunPasses(image, params.p[0], {DarkestNeighbour, BrightestNeighbour});
}

CRgbaImage RunClose(CRgbaImage& image, const ImageOpParams& params)
{
    return RunPasses(image, params.p[0], {BrightestNeighbour, DarkestNeighbour});
}

CRgbaImage RunCloseOpen(CRgbaImage& image, const ImageOpParams& params)
{
    // A close followed by an open at the same radius. The two darkest passes in the middle stay
    // separate, so the radius reaches twice as far there.
    return RunPasses(image, params.p[0], {BrightestNeighbour, DarkestNeighbour, DarkestNeighbour, BrightestNeighbour});
}

CRgbaImage RunOpenClose(CRgbaImage& image, const ImageOpParams& params)
{
    return RunPasses(image, params.p[0], {DarkestNeighbour, BrightestNeighbour, BrightestNeighbour, DarkestNeighbour});
}

// The rows may stand in any order, as the joined table is sorted, but an id must be used once
// across all three lists because a lookup returns a single row.
constexpr EngineOperation kFilterRows[] = {
    {65, RunWhiten, 1, {{128}}},
    {69, RunDarkest, 2, {{1, 0}}},
    {70, RunBrightest, 2, {{1, 0}}},
    {72, RunEdgeDetect, 1, {}},
    {74, RunSpotlight, 4, {{50, 50, 50, 50}}},
    {75, RunHalo, 4, {{10, 30, 50, 50}}},
    {76, RunReliefLight, 4, {{50, 50, 50, 50}}},
    {77, RunStripes, 6, {{1, 1, 35, 0, 0, 0}}},
    {78, RunAddStripes, 6, {{1, 1, 35, 255, 255, 255}}},
    {92, RunFade<FadeToGreyHorizontal>, 0, {}},
    {93, RunFade<FadeToGreyVertical>, 0, {}},
    {94, RunFade<FadeToGreyRadial>, 0, {}},
    {96, RunOpen, 2, {{1, 0}}},
    {97, RunClose, 2, {{1, 0}}},
    {98, RunCloseOpen, 2, {{1, 0}}},
    {99, RunOpenClose, 2, {{1, 0}}},
};

}

std::span<const EngineOperation> FilterOperationRows()
{
    return kFilterRows;
}
