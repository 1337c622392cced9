#include "platform/kit/kit_resample.h"

#include "platform/kit/kit_transform.h"
#include "platform/core/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// GraphicsMagick keeps 16 bits a channel: a byte v is v * 257, and a channel goes back to a
// byte by truncation.
constexpr double kMaxQuantum = 65535.0;
inline std::uint16_t RoundToQuantum(double v)
{
    return static_cast<std::uint16_t>(v < 0.0 ? 0u : v > kMaxQuantum ? 65535u : static_cast<unsigned>(v + 0.5));
}

// The source pixels one destination pixel of a pass draws on, and their weights.
struct Contributions {
    std::vector<int> start;
    std::vector<int> count;
    std::vector<double> weights;   // count[i] of them from offset[i]
    std::vector<std::size_t> offset;
};

double Triangle(double x)
{
    if (x < -1.0)
        return 0.0;
    if (x < 0.0)
        return 1.0 + x;
    if (x < 1.0)
        return 1.0 - x;
    return 0.0;
}

// One pass's weights along an axis of sourceSize pixels made destinationSize pixels. The
// expressions are kept in the order GraphicsMagick evaluates them: the weights, and so the
// pixels, then agree to the last bit.
Contributions Weigh(int sourceSize, int destinationSize)
{
    const double factor = static_cast<double>(destinationSize) / sourceSize;
    double scale = std::max(1.0 / factor, 1.0);
    double support = scale * 1.0;
    if (support <= 0.5) {
        support = 0.5 + 1.0e-12;
        scale = 1.0;
    }
    scale = 1.0 / scale;
    Contributions c;
    c.start.resize(destinationSize);
    c.count.resize(destinationSize);
    c.offset.resize(destinationSize);
    for (int x = 0; x < destinationSize; ++x) {
        const double center = (x + 0.5) / factor;
        const long start = static_cast<long>(std::max(center - support + 0.5, 0.0));
        const long stop = static_cast<long>(std::min(center + support + 0.5, static_cast<double>(sourceSize)));
        c.start[x] = static_cast<int>(start);
        c.offset[x] = c.weights.size();
        double density = 0.0;
        long n = 0;
        for (; n < stop - start; ++n) {
            const double w = Triangle(scale * (static_cast<double>(start) + n - center + 0.5));
            c.weights.push_back(w);
            density += w;
        }
        c.count[x] = static_cast<int>(n);
        if (density != 0.0 && density != 1.0) {
            density = 1.0 / density;
            for (long i = 0; i < n; ++i)
                c.weights[c.offset[x] + i] *= density;
        }
    }
    return c;
}

inline double Quantum(BYTE v) { return static_cast<double>(v * 257u); }
inline double Quantum(std::uint16_t v) { return static_cast<double>(v); }
inline void Store(BYTE& to, std::uint16_t q) { to = static_cast<BYTE>(q / 257u); }
inline void Store(std::uint16_t& to, std::uint16_t q) { to = q; }
// GraphicsMagick keeps opacity (0 opaque) where the kit keeps alpha (255 opaque).
inline double Opacity(BYTE alpha) { return static_cast<double>((255u - alpha) * 257u); }
inline double Opacity(std::uint16_t opacity) { return static_cast<double>(opacity); }
inline void StoreOpacity(BYTE& to, std::uint16_t q) { to = static_cast<BYTE>(255u - q / 257u); }
inline void StoreOpacity(std::uint16_t& to, std::uint16_t q) { to = q; }

// With alpha, GraphicsMagick weighs each colour by its pixel's opacity and the weights that
// reached it, and filters opacity by the plain weights.
constexpr double kEpsilon = 1.0e-12;
inline double Normaliser(double weights) { return 1.0 / (std::fabs(weights) <= kEpsilon ? 1.0 : weights); }

// Values a pixel holds in a row (B, G, R and, with alpha, opacity), and the sums that make one.
template <bool Alpha> constexpr int kValues = Alpha ? 4 : 3;
template <bool Alpha> constexpr int kSums = Alpha ? 5 : 3;

// One row filtered along itself: c says which pixels of from make each pixel of to.
template <bool Alpha, class In, class Out>
void FilterAlongRow(const In* from, const Contributions& c, Out* to)
{
    constexpr int n = kValues<Alpha>;
    const int width = static_cast<int>(c.start.size());
    for (int x = 0; x < width; ++x, to += n) {
        const double* w = c.weights.data() + c.offset[x];
        const In* p = from + static_cast<std::size_t>(c.start[x]) * n;
        double b = 0.0, g = 0.0, r = 0.0;
        if constexpr (Alpha) {
            double o = 0.0, weights = 0.0;
            for (int i = 0; i < c.count[x]; ++i, p += n) {
                const double opacity = Opacity(p[3]);
                const double coefficient = w[i] * (1 - opacity / kMaxQuantum);
                b += coefficient * Quantum(p[0]);
                g += coefficient * Quantum(p[1]);
                r += coefficient * Quantum(p[2]);
                o += w[i] * opacity;
                weights += coefficient;
            }
            const double k = Normaliser(weights);
            b *= k;
            g *= k;
            r *= k;
            StoreOpacity(to[3], RoundToQuantum(o));
        } else {
            for (int i = 0; i < c.count[x]; ++i, p += n) {
                b += w[i] * Quantum(p[0]);
                g += w[i] * Quantum(p[1]);
                r += w[i] * Quantum(p[2]);
            }
        }
        Store(to[0], RoundToQuantum(b));
        Store(to[1], RoundToQuantum(g));
        Store(to[2], RoundToQuantum(r));
    }
}

// Row y of a pass across rows, `pixels` wide: rowOf(i) gives source row i, sum holds
// kSums<Alpha> doubles a pixel. Each value still adds its contributions in GraphicsMagick's
// order (and 0 plus a product is the product).
template <bool Alpha, class RowOf, class Out>
void FilterAcrossRows(RowOf rowOf, const Contributions& c, int y, double* sum, std::size_t pixels, Out* to)
{
    constexpr int n = kValues<Alpha>;
    constexpr int m = kSums<Alpha>;
    const double* w = c.weights.data() + c.offset[y];
    std::fill(sum, sum + pixels * m, 0.0);
    for (int i = 0; i < c.count[y]; ++i) {
        const auto* p = rowOf(c.start[y] + i);
        const double weight = w[i];
        if constexpr (Alpha) {
            for (std::size_t x = 0; x < pixels; ++x, p += n) {
                double* s = sum + x * m;
                const double opacity = Opacity(p[3]);
                const double coefficient = weight * (1 - opacity / kMaxQuantum);
                s[0] += coefficient * Quantum(p[0]);
                s[1] += coefficient * Quantum(p[1]);
                s[2] += coefficient * Quantum(p[2]);
                s[3] += weight * opacity;
                s[4] += coefficient;
            }
        } else {
            for (std::size_t j = 0; j < pixels * n; ++j)
                sum[j] += weight * Quantum(p[j]);
        }
    }
    for (std::size_t x = 0; x < pixels; ++x, to += n) {
        const double* s = sum + x * m;
        if constexpr (Alpha) {
            const double k = Normaliser(s[4]);
            Store(to[0], RoundToQuantum(s[0] * k));
            Store(to[1], RoundToQuantum(s[1] * k));
            Store(to[2], RoundToQuantum(s[2] * k));
            StoreOpacity(to[3], RoundToQuantum(s[3]));
        } else {
            Store(to[0], RoundToQuantum(s[0]));
            Store(to[1], RoundToQuantum(s[1]));
            Store(to[2], RoundToQuantum(s[2]));
        }
    }
}

// Final rows are made in runs of this many, each from the middle rows it needs.
constexpr int kRowsARun = 64;

bool ClearPadding(KITBITMAP& out)
{
    const std::size_t pixels = static_cast<std::size_t>(out.Width) * out.BitsPerPixel / 8;
    for (int y = 0; y < out.Height; ++y)
        std::memset(out.MutableRow(y) + pixels, 0, out.BytesPerLine - pixels);
    return true;
}

template <int N>
void SampleRow(const BYTE* from, const std::vector<int>& column, BYTE* to)
{
    for (const int x : column) {
        std::memcpy(to, from + static_cast<std::size_t>(x) * N, N);
        to += N;
    }
}

}  // namespace

namespace {

template <bool Alpha>
bool FilterResize(const KITBITMAP& src, KITBITMAP& out, int width, int height)
{
    constexpr int n = kValues<Alpha>;
    if (!src.IsAllocated() || src.BitsPerPixel != 8 * n || (Alpha && src.Compression == KIT_BI_BITFIELDS) || width <= 0 || height <= 0)
        return false;
    KITBITMAP result;
    if (!result.AllocateForOverwrite(width, height, 8 * n))
        return false;
    result.MutableBits();
    if (width == src.Width && height == src.Height) {
        for (int y = 0; y < height; ++y)
            std::memcpy(result.MutableRow(y), src.Row(y), static_cast<std::size_t>(width) * n);
    } else {
        // The pass that leaves the smaller middle picture goes first, as in GraphicsMagick. The
        // middle picture is never held whole: each core makes the middle rows its own rows need.
        const bool horizontalFirst = static_cast<double>(width) * (static_cast<std::size_t>(src.Height) + height)
                                     > static_cast<double>(height) * (static_cast<std::size_t>(src.Width) + width);
        const Contributions across = Weigh(src.Width, width);
        const Contributions down = Weigh(src.Height, height);
        const auto sourceRow = [&src](int y) { return src.Row(src.Height - 1 - y); };
        const auto resultRow = [&result, height](int y) { return result.MutableRow(height - 1 - y); };
        const bool spread = KitWorthSpreading(static_cast<std::int64_t>(result.BytesPerLine) * height);
        // Each thread's own sums and middle rows, made when it first takes a unit.
        struct Scratch {
            std::vector<std::uint16_t> middle;
            std::vector<double> sum;
        };
        std::vector<Scratch> scratch(static_cast<std::size_t>(WorkThreadSlots()));
        std::atomic<bool> failed{false};
        const std::size_t sumPixels = static_cast<std::size_t>(horizontalFirst ? width : src.Width);
        const std::int64_t rowBytes = result.BytesPerLine;
        if (!horizontalFirst) {
            ForEachUnitSpread(0, height, spread ? rowBytes : 0, [&](int y) {
                Scratch& own = scratch[static_cast<std::size_t>(WorkThreadIndex())];
                try {
                    own.sum.resize(sumPixels * kSums<Alpha>);
                    own.middle.resize(sumPixels * n);
                } catch (const std::exception&) {
                    failed.store(true, std::memory_order_relaxed);
                    return;
                }
                FilterAcrossRows<Alpha>(sourceRow, down, y, own.sum.data(), static_cast<std::size_t>(src.Width), own.middle.data());
                FilterAlongRow<Alpha>(own.middle.data(), across, resultRow(y));
            });
        } else {
            const std::size_t values = static_cast<std::size_t>(width) * n;
            const int runs = (height + kRowsARun - 1) / kRowsARun;
            ForEachUnitSpread(0, runs, spread ? rowBytes * kRowsARun : 0, [&](int run) {
                Scratch& own = scratch[static_cast<std::size_t>(WorkThreadIndex())];
                const int first = run * kRowsARun;
                const int last = std::min(first + kRowsARun, height);
                int top = down.start[first];
                int bottom = top;
                for (int y = first; y < last; ++y)
                    bottom = std::max(bottom, down.start[y] + down.count[y]);
                try {
                    own.sum.resize(sumPixels * kSums<Alpha>);
                    own.middle.resize(static_cast<std::size_t>(bottom - top) * values);
                } catch (const std::exception&) {
                    failed.store(true, std::memory_order_relaxed);
                    return;
                }
                std::uint16_t* middle = own.middle.data();
                for (int y = top; y < bottom; ++y)
                    FilterAlongRow<Alpha>(sourceRow(y), across, middle + (y - top) * values);
                const auto middleRow = [middle, top, values](int y) { return middle + (y - top) * values; };
                for (int y = first; y < last; ++y)
                    FilterAcrossRows<Alpha>(middleRow, down, y, own.sum.data(), static_cast<std::size_t>(width), resultRow(y));
            });
        }
        if (failed)
            return false;
    }
    ClearPadding(result);
    out = std::move(result);
    return true;
}

}  // namespace

bool KitFilterResize24(const KITBITMAP& src, KITBITMAP& out, int width, int height)
{
    return FilterResize<false>(src, out, width, height);
}

bool KitFilterResize32(const KITBITMAP& src, KITBITMAP& out, int width, int height)
{
    return FilterResize<true>(src, out, width, height);
}

bool KitSampleResize(const KITBITMAP& src, KITBITMAP& out, int width, int height)
{
    const int bpp = src.BitsPerPixel;
    if (!src.IsAllocated() || (bpp != 24 && bpp != 32) || width <= 0 || height <= 0)
        return false;
    KITBITMAP result;
    if (!result.AllocateForOverwrite(width, height, bpp))
        return false;
    result.Compression = src.Compression;
    result.Masks = src.Masks;
    const int n = bpp / 8;
    std::vector<int> column(width);
    for (int x = 0; x < width; ++x)
        column[x] = static_cast<int>(static_cast<double>(x) * src.Width / static_cast<double>(width));
    result.MutableBits();
    // Sampling only moves bytes: one core keeps up with the memory, and waking the others for
    // it cost more than it saved on a loaded machine.
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<double>(y) * src.Height / static_cast<double>(height));
        const BYTE* from = src.Row(src.Height - 1 - sy);
        BYTE* to = result.MutableRow(height - 1 - y);
        if (n == 3)
            SampleRow<3>(from, column, to);
        else
            SampleRow<4>(from, column, to);
    }
    ClearPadding(result);
    out = std::move(result);
    return true;
}

int KitAtTrueColour(KITBITMAP& kit, const std::function<int(const KITBITMAP& source, KITBITMAP& out)>& op)
{
    const int depth = kit.BitsPerPixel;
    KITBITMAP trueColour;
    const KITBITMAP* source = &kit;
    if (depth != 24 && depth != 32) {
        const int rc = KitChangeDepth(trueColour, kit, 24, KIT_DEPTH_FLAGS);
        if (rc != KIT_SUCCESS)
            return rc;
        source = &trueColour;
    }
    KITBITMAP out;
    int rc = op(*source, out);
    if (rc == KIT_SUCCESS && depth == 16)
        rc = KitChangeDepth(out, out, 16, KIT_DEPTH_FLAGS);
    if (rc == KIT_SUCCESS)
        kit = std::move(out);
    return rc;
}
