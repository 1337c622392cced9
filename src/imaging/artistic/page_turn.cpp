// The folded card's thumbnail: the front page curling open over the inside page.
#include "imaging/artistic/artistic.h"

#include "imaging/engine/pixel_helpers.h"
#include "imaging/engine/progress_hooks.h"
#include "imaging/engine/samplers.h"
#include "imaging/engine/warp_driver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Stays visible wherever neither page covers the result, such as above the curl.
constexpr RgbaPixel kTransparentWhite{255, 255, 255, 0};

// Turns finished rows into percent. With 3 rows the step is 33.3 and the reports are 33, 67 and
// 100; the cap holds later reports at 100.
class CPageTurnProgress {
public:
    explicit CPageTurnProgress(int rows) : m_fStep(rows > 0 ? 100.0f / static_cast<float>(rows) : 100.0f) { ReportProgress(0); }
    void RowDone()
    {
        m_fDone += m_fStep;
        ReportProgress(static_cast<int>(std::min(m_fDone, 100.0f) + 0.5f));
    }

private:
    float m_fStep;
    float m_fDone = 0.0f;
};

}

// The first cw columns show the whole front page squeezed into the curl, and the inside page fills
// what lies below and to the right of it. The result is ch rows taller than the front, and the
// inside page starts at row ch.
CRgbaImage RenderPageTurn(const CRgbaImage& front, const CRgbaImage& inside, int curlWidthPercent, int curlHeightPercent,
                          int shadeWidthPercent, int darknessPercent)
{
    const int w = front.m_nWidth;
    const int h = front.m_nHeight;
    // Percentages outside 0 to 100 would curl more than the page, reach outside the result or
    // wrap the darkened channels.
    const int cwp = std::clamp(curlWidthPercent, 0, 100);
    const int chp = std::clamp(curlHeightPercent, 0, 100);
    const int swp = std::clamp(shadeWidthPercent, 0, 100);
    const long long cw = static_cast<long long>(w) * cwp / 100;
    const int ch = static_cast<int>(static_cast<long long>(h) * chp / 100);
    const long long sw = static_cast<long long>(w) * swp / 100;
    const float f = static_cast<float>(std::clamp(darknessPercent, 0, 100) * 0.01);
    CPageTurnProgress progress(h + ch);
    CRgbaImage result = MakeEffectImage(w, h + ch);
    if (result.IsEmpty() || front.IsEmpty()) {
        ReportProgress(100);
        return CRgbaImage();
    }
    std::fill_n(result.GetBits(), result.GetPixelCount(), kTransparentWhite);
    // An inside page of another size is read where it has pixels only.
    const auto insidePixel = [&](int x, int y, RgbaPixel& out) {
        if (x < 0 || y < 0 || x >= inside.m_nWidth || y >= inside.m_nHeight || inside.IsEmpty())
            return false;
        const RgbaPixel p = *inside.PixelAt(x, y);
        // Columns left of sw go through ScalePixel with f, which is 0.4 for a darkness of 40
        // percent.
        out = x < sw ? ScalePixel(p, f) : p;
        return true;
    };
    std::vector<int> curve(static_cast<std::size_t>(cw));
    std::vector<int> tops(static_cast<std::size_t>(cw));
    const float inverse = cw > 0 ? 1.0f / static_cast<float>(cw) : 0.0f;
    constexpr double kHalfPi = 1.5707963267948966;
    // The sine falls from 1 at column 0 towards 0 at column cw. With h 400, ch 40 and cw 90,
    // column 0 has curve 40 and top 440, while column 45 has 28 and 434.
    for (int j = 0; j < cw; ++j) {
        curve[j] = static_cast<int>(static_cast<double>(ch) * std::sin(j * kHalfPi * inverse + kHalfPi));
        tops[j] = curve[j] / 2 + h + ch / 2;
    }
    const CBilinearSampler sampler;
    for (int r = h + ch - 1; r >= 0; --r) {
        RgbaPixel* dst = result.PixelAt(0, r);
        for (int j = static_cast<int>(cw) - 1; j >= 0; --j) {
            const int a = curve[j];
            const int top = tops[j];
            if (a < r && r < top) {
                // Neither divisor can be 0: a cwp of 0 leaves the loop no columns, and a < r < top
                // keeps top - a positive. With w 300, h 400, cwp 30 and chp 10, column 45 at row
                // 231 reads the front at (150, 200).
                const FloatPoint p{static_cast<float>(j) * 100.0f / static_cast<float>(cwp), static_cast<float>(h) * static_cast<float>(r - a) / static_cast<float>(top - a)};
                sampler.Sample(dst[j], front, p);
            } else if (r >= top) {
                insidePixel(j, r - ch, dst[j]);
            }
        }
        progress.RowDone();
    }
    for (int row = h - 1; row >= 0; --row) {
        RgbaPixel* dst = result.PixelAt(0, row + ch);
        for (int x = w - 1; x >= cw; --x)
            insidePixel(x, row, dst[x]);
        progress.RowDone();
    }
    ReportProgress(100);
    return result;
}
