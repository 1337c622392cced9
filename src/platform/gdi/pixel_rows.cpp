#include "platform/gdi/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace gdi_detail {

// The words are moved as little-endian B, G, R(, A) bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels a step by byte shuffles: the conversion then goes at the memory's pace. Every
// x86 processor of the last fifteen years has the instruction; the others take the words below.
const bool kHasShuffle = __builtin_cpu_supports("ssse3");

__attribute__((target("ssse3"))) inline void StoreThree(BYTE* out, __m128i a, __m128i b, __m128i c, __m128i d)
{
    // a..d hold 12 bytes each at their start.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
}

// Four words from p, their bytes picked by order.
__attribute__((target("ssse3"))) inline __m128i Picked(const std::uint32_t* p, __m128i order)
{
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), order);
}

__attribute__((target("ssse3"))) int PackByShuffle(const std::uint32_t* in, int n, BYTE* out)
{
    const __m128i drop = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 16 <= n; x += 16, in += 16, out += 48)
        StoreThree(out, Picked(in, drop), Picked(in + 4, drop), Picked(in + 8, drop), Picked(in + 12, drop));
    return x;
}

__attribute__((target("ssse3"))) int PackBackwardsByShuffle(const std::uint32_t* last, int n, BYTE* out)
{
    const __m128i turn = _mm_setr_epi8(12, 13, 14, 8, 9, 10, 4, 5, 6, 0, 1, 2, -1, -1, -1, -1);
    int x = 0;
    for (; x + 16 <= n; x += 16, last -= 16, out += 48)
        StoreThree(out, Picked(last - 3, turn), Picked(last - 7, turn), Picked(last - 11, turn), Picked(last - 15, turn));
    return x;
}

// Four opaque words from the 16 bytes at from, their bytes picked by order.
__attribute__((target("ssse3"))) inline void ExpandFour(const BYTE* from, __m128i order, std::uint32_t* to)
{
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), order), opaque));
}

__attribute__((target("ssse3"))) int ExpandByShuffle(const BYTE* in, int n, std::uint32_t* out)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int x = 0;
    // Each step reads 16 bytes at 36 past its start: 52 bytes, so two more pixels must follow.
    for (; x + 18 <= n; x += 16, in += 48, out += 16)
        for (int i = 0; i < 4; ++i) ExpandFour(in + 12 * i, spread, out + 4 * i);
    if (n < 16) return x;
    // The rest sixteen pixels at a time, the last four of each read from 4 bytes earlier so that
    // nothing past the row's end is touched; the last group ends at the row's end, overlapping
    // pixels already done (with the same values).
    const __m128i spreadLate = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    while (x < n) {
        const int start = std::min(x, n - 16);
        const BYTE* from = in + 3 * (start - x);
        std::uint32_t* to = out + (start - x);
        for (int i = 0; i < 3; ++i) ExpandFour(from + 12 * i, spread, to + 4 * i);
        ExpandFour(from + 32, spreadLate, to + 12);
        in += 3 * (start + 16 - x);
        out += start + 16 - x;
        x = start + 16;
    }
    return n;
}

// Groups of four pixels of a sampled row by the plan's shuffles, from its first column on:
// as B, G, R bytes into out (3 n bytes) or as opaque words; the groups that have no window are
// taken one pixel at a time; what follows the last whole group is left to the caller.
__attribute__((target("ssse3"))) int ShuffledBytes(const BYTE* row, int size, const ColumnPlan& plan, int n, BYTE* out)
{
    const int groups = static_cast<int>(plan.windows.size());
    const int* columns = plan.columns + plan.first;
    for (int g = 0; g < groups; ++g) {
        const int i = 4 * g;
        if (plan.windows[static_cast<std::size_t>(g)] < 0) {
            for (int j = i; j < i + 4; ++j) std::memcpy(out + 3 * j, row + std::ptrdiff_t{size} * columns[j], 3);
            continue;
        }
        const __m128i v = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + plan.windows[static_cast<std::size_t>(g)])),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.orders[static_cast<std::size_t>(g)].data())));
        if (3 * i + 16 <= 3 * n) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * i), v);  // its last 4 bytes written over next
        } else {
            BYTE bytes[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), v);
            std::memcpy(out + 3 * i, bytes, 12);
        }
    }
    return 4 * groups;
}

// The same into words from a row of 3-byte pixels (made opaque) or of words (as they are).
__attribute__((target("ssse3"))) int ShuffledWords(const BYTE* row, int size, const ColumnPlan& plan, std::uint32_t* out)
{
    const int groups = static_cast<int>(plan.windows.size());
    const int* columns = plan.columns + plan.first;
    const std::uint32_t fill = size == 3 ? 0xFF000000u : 0;
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(fill));
    for (int g = 0; g < groups; ++g) {
        const int i = 4 * g;
        if (plan.windows[static_cast<std::size_t>(g)] < 0) {
            for (int j = i; j < i + 4; ++j) {
                const BYTE* p = row + size * static_cast<std::ptrdiff_t>(columns[j]);
                out[j] = fill | p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                         (size == 4 ? std::uint32_t{p[3]} << 24 : 0);
            }
            continue;
        }
        const __m128i v = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + plan.windows[static_cast<std::size_t>(g)])),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan.orders[static_cast<std::size_t>(g)].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(v, opaque));
    }
    return 4 * groups;
}
#endif

void StorePixel24(BYTE* p, std::uint32_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
}

}  // namespace

void PackRow24(const std::uint32_t* in, int n, BYTE* out)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHasShuffle) x = PackByShuffle(in, n, out);
#endif
    in += x;
    out += 3 * x;
    for (; x + 4 <= n; x += 4, out += 12, in += 4) {  // four pixels into three words
        const std::uint32_t a = in[0] & 0xFFFFFFu, b = in[1] & 0xFFFFFFu;
        const std::uint32_t c = in[2] & 0xFFFFFFu, d = in[3] & 0xFFFFFFu;
        const std::uint32_t w0 = a | (b << 24), w1 = (b >> 8) | (c << 16), w2 = (c >> 16) | (d << 8);
        std::memcpy(out, &w0, 4);
        std::memcpy(out + 4, &w1, 4);
        std::memcpy(out + 8, &w2, 4);
    }
    for (; x < n; ++x, out += 3) StorePixel24(out, *in++);
}

void PackRowBackwards24(const std::uint32_t* last, int n, BYTE* out)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHasShuffle) x = PackBackwardsByShuffle(last, n, out);
#endif
    last -= x;
    out += 3 * x;
    for (; x < n; ++x, out += 3) StorePixel24(out, *last--);
}

void ExpandRow24(const BYTE* in, int n, std::uint32_t* out)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (kHasShuffle) x = ExpandByShuffle(in, n, out);
#endif
    in += 3 * x;
    out += x;
    for (; x + 4 <= n; x += 4, in += 12, out += 4) {  // four pixels from three words
        std::uint32_t w0, w1, w2;
        std::memcpy(&w0, in, 4);
        std::memcpy(&w1, in + 4, 4);
        std::memcpy(&w2, in + 8, 4);
        out[0] = 0xFF000000u | (w0 & 0xFFFFFFu);
        out[1] = 0xFF000000u | (w0 >> 24) | ((w1 & 0xFFFFu) << 8);
        out[2] = 0xFF000000u | (w1 >> 16) | ((w2 & 0xFFu) << 16);
        out[3] = 0xFF000000u | (w2 >> 8);
    }
    for (; x < n; ++x, in += 3) *out++ = 0xFF000000u | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
}

void CopyRowBackwards24(const BYTE* last, int n, BYTE* out)
{
    for (int x = 0; x < n; ++x, last -= 3, out += 3) std::memcpy(out, last, 3);
}

bool WholePixelSamples(double k, double offset, int first, int last, int size, int* out)
{
    if ((k != 1 && k != -1) || offset != std::floor(offset) || std::abs(offset) > 1e9) return false;
    // floor(k (X + 0.5) + offset) in whole numbers: X + offset forwards, offset - X - 1 backwards.
    const long long o = static_cast<long long>(offset);
    for (int X = first; X < last; ++X) {
        const long long u = k > 0 ? o + X : o - X - 1;
        *out++ = u >= 0 && u < size ? static_cast<int>(u) : -1;
    }
    return true;
}

ColumnPlan PlanColumns(const int* columns, int count)
{
    ColumnPlan plan;
    plan.columns = columns;
    plan.count = count;
    int first = 0, last = count;
    while (first < last && columns[first] < 0) ++first;
    while (last > first && columns[last - 1] < 0) --last;
    plan.first = first;
    plan.last = last;
    bool forward = true, backward = true;
    for (int i = first + 1; i < last && (forward || backward); ++i) {
        forward = forward && columns[i] == columns[i - 1] + 1;
        backward = backward && columns[i] == columns[i - 1] - 1;
    }
    plan.kind = forward ? ColumnPlan::Forward : backward ? ColumnPlan::Backward : ColumnPlan::Sampled;
    return plan;
}

namespace {

// How many pixels of size bytes a shuffle's window holds.
constexpr int WindowPixels(int size) { return 16 / size; }

void AddShuffles(ColumnPlan& plan, int sourceBits, std::ptrdiff_t sourceRowBytes, int outBytes)
{
#if defined(__x86_64__) || defined(__i386__)
    if (!kHasShuffle) return;
    const int size = sourceBits / 8;
    // Words from words keep their fourth byte; any other pixel is its three colour bytes.
    const int kept = size == 4 && outBytes == 4 ? 4 : 3;
    std::size_t fitting = 0;
    for (int i = plan.first; i + 4 <= plan.last; i += 4) {
        const int* c = plan.columns + i;
        const int lo = std::min({c[0], c[1], c[2], c[3]}), hi = std::max({c[0], c[1], c[2], c[3]});
        const std::ptrdiff_t start = std::ptrdiff_t{size} * lo;
        std::array<signed char, 16> order;
        order.fill(-1);
        // The window must hold the four pixels and lie inside the row.
        const bool fits = hi - lo < WindowPixels(size) && start + 16 <= sourceRowBytes;
        for (int j = 0; fits && j < 4; ++j)
            for (int b = 0; b < kept; ++b)
                order[static_cast<std::size_t>(outBytes * j + b)] = static_cast<signed char>(size * (c[j] - lo) + b);
        plan.windows.push_back(fits ? start : -1);
        plan.orders.push_back(order);
        fitting += fits;
    }
    // A stretch that shrinks more is read a pixel at a time.
    if (2 * fitting < plan.windows.size()) {
        plan.windows.clear();
        plan.orders.clear();
    }
#else
    (void)plan;
    (void)sourceBits;
    (void)sourceRowBytes;
    (void)outBytes;
#endif
}

}  // namespace

bool FourMayShareWindow(double k, int size, double reach)
{
    // The first and last of four samples lie more than 3 |k| - 1 - 2 reach columns apart.
    return 3 * std::abs(k) - 1 - 2 * reach < WindowPixels(size) - 1;
}

void PlanReads(ColumnPlan& plan, int sourceBits, std::ptrdiff_t sourceRowBytes, int outBytes)
{
    plan.windows.clear();
    plan.orders.clear();
    plan.offsets.clear();
    plan.wordsFrom = plan.wordsTo = 0;
    if (plan.kind != ColumnPlan::Sampled) return;
    AddShuffles(plan, sourceBits, sourceRowBytes, outBytes);
    const int size = sourceBits / 8;
    const int n = plan.last - plan.first;
    plan.offsets.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) plan.offsets[static_cast<std::size_t>(i)] = size * plan.columns[plan.first + i];
    // The columns run one way, so the pixels too near the row's end for a word lie at one end.
    auto word = [&](int i) { return plan.offsets[static_cast<std::size_t>(i)] + 4 <= sourceRowBytes; };
    int from = 0, to = n;
    while (from < n && !word(from)) ++from;
    while (to > from && !word(to - 1)) --to;
    for (int i = from; i < to; ++i)
        if (!word(i)) to = from;  // not so: every pixel read byte by byte
    plan.wordsFrom = from;
    plan.wordsTo = to;
}

namespace {

// Where the pixels read from a source row go, each read as a whole word or as the three bytes
// at p: into words (fill or-ed into each, a 24-bit pixel's fourth byte being the next pixel's),
// or into 3 bytes each, a whole word's fourth byte landing on the next pixel, which the caller
// writes after.
struct IntoWords {
    std::uint32_t* out;
    std::uint32_t fill;
    void Word(int i, std::uint32_t v) const { out[i] = fill | v; }
    void Three(int i, const BYTE* p) const { out[i] = fill | p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16); }
};
struct IntoBytes {
    BYTE* out;
    void Word(int i, std::uint32_t v) const { std::memcpy(out + 3 * i, &v, 4); }
    void Three(int i, const BYTE* p) const { std::memcpy(out + 3 * i, p, 3); }
};

// Pixels [from, to) of a sampled plan as words read at their offsets: each read is a cache line
// of its own when the pixels lie far apart, and eight to a step without a test between them
// keep more of those reads going at once.
template <class Store>
void WordsAtOffsets(const BYTE* row, const ColumnPlan& plan, int from, int to, Store store)
{
    const int* offsets = plan.offsets.data();
    int i = from;
    for (; i + 8 <= to; i += 8) {
#pragma GCC unroll 8
        for (int j = i; j < i + 8; ++j) {
            std::uint32_t v;
            std::memcpy(&v, row + offsets[j], 4);
            store.Word(j, v);
        }
    }
    for (; i < to; ++i) {
        std::uint32_t v;
        std::memcpy(&v, row + offsets[i], 4);
        store.Word(i, v);
    }
}

// Pixels [from, to) of a 24-bit source row at the plan's columns, read one at a time: a word
// where the source row has a pixel after it, else its three bytes.
template <class Store>
void EachRow24(const BYTE* row, int sourceWidth, const int* columns, int from, int to, Store store)
{
    for (int i = from; i < to; ++i) {
        const BYTE* p = row + 3 * static_cast<std::ptrdiff_t>(columns[i]);
        if (columns[i] + 1 < sourceWidth) {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            store.Word(i, v);
        } else {
            store.Three(i, p);
        }
    }
}

}  // namespace

void WriteSampledRow24(const BYTE* sourceRow, int sourceBits, int sourceWidth, const ColumnPlan& plan, BYTE* out)
{
    std::memset(out, 0, 3 * static_cast<std::size_t>(plan.first));
    std::memset(out + 3 * plan.last, 0, 3 * static_cast<std::size_t>(plan.count - plan.last));
    const int n = plan.last - plan.first;
    if (n <= 0) return;
    const int* columns = plan.columns + plan.first;
    out += 3 * plan.first;
    if (sourceBits == 32) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(sourceRow);
        switch (plan.kind) {
        case ColumnPlan::Forward: PackRow24(words + columns[0], n, out); return;
        case ColumnPlan::Backward: PackRowBackwards24(words + columns[0], n, out); return;
        case ColumnPlan::Sampled: {
            int i = 0;
#if defined(__x86_64__) || defined(__i386__)
            if (!plan.windows.empty()) i = ShuffledBytes(sourceRow, 4, plan, n, out);
            if (i >= n) return;
#endif
            // Each pixel as a whole word: its fourth byte lands on the next pixel, written after.
            if (!plan.offsets.empty() && i < n - 1) {
                WordsAtOffsets(sourceRow, plan, i, n - 1, IntoBytes{out});
                i = n - 1;
            }
            for (; i + 1 < n; ++i) std::memcpy(out + 3 * i, words + columns[i], 4);
            StorePixel24(out + 3 * (n - 1), words[columns[n - 1]]);
            return;
        }
        }
    }
    switch (plan.kind) {
    case ColumnPlan::Forward: std::memcpy(out, sourceRow + 3 * static_cast<std::ptrdiff_t>(columns[0]), 3 * static_cast<std::size_t>(n)); return;
    case ColumnPlan::Backward: CopyRowBackwards24(sourceRow + 3 * static_cast<std::ptrdiff_t>(columns[0]), n, out); return;
    case ColumnPlan::Sampled: {
        int i = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (!plan.windows.empty()) i = ShuffledBytes(sourceRow, 3, plan, n, out);
        if (i >= n) return;
#endif
        const int to = plan.offsets.empty() ? i : std::min(plan.wordsTo, n - 1);
        if (i < to) {
            const int from = std::min(std::max(i, plan.wordsFrom), to);
            EachRow24(sourceRow, sourceWidth, columns, i, from, IntoBytes{out});
            WordsAtOffsets(sourceRow, plan, from, to, IntoBytes{out});
            i = to;
        }
        EachRow24(sourceRow, sourceWidth, columns, i, n - 1, IntoBytes{out});
        std::memcpy(out + 3 * (n - 1), sourceRow + 3 * static_cast<std::ptrdiff_t>(columns[n - 1]), 3);
        return;
    }
    }
}

void ReadSampledRow24(const BYTE* sourceRow, int sourceWidth, const ColumnPlan& plan, std::uint32_t* out)
{
    std::fill(out, out + plan.first, 0u);
    std::fill(out + plan.last, out + plan.count, 0u);
    const int n = plan.last - plan.first;
    if (n <= 0) return;
    const int* columns = plan.columns + plan.first;
    out += plan.first;
    if (plan.kind == ColumnPlan::Forward) {
        ExpandRow24(sourceRow + 3 * static_cast<std::ptrdiff_t>(columns[0]), n, out);
        return;
    }
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (!plan.windows.empty()) i = ShuffledWords(sourceRow, 3, plan, out);
#endif
    if (!plan.offsets.empty() && i < plan.wordsTo) {
        const int from = std::max(i, plan.wordsFrom);
        EachRow24(sourceRow, sourceWidth, columns, i, from, IntoWords{out, 0xFF000000u});
        WordsAtOffsets(sourceRow, plan, from, plan.wordsTo, IntoWords{out, 0xFF000000u});
        i = plan.wordsTo;
    }
    EachRow24(sourceRow, sourceWidth, columns, i, n, IntoWords{out, 0xFF000000u});
}

void ReadSampledWords(const BYTE* sourceRow, int sourceBits, int sourceWidth, const ColumnPlan& plan, std::uint32_t* out)
{
    if (sourceBits == 24) {
        ReadSampledRow24(sourceRow, sourceWidth, plan, out);
        return;
    }
    std::fill(out, out + plan.first, 0u);
    std::fill(out + plan.last, out + plan.count, 0u);
    const auto* words = reinterpret_cast<const std::uint32_t*>(sourceRow);
    const int n = plan.last - plan.first;
    const int* columns = plan.columns + plan.first;
    out += plan.first;
    if (n > 0 && plan.kind == ColumnPlan::Forward) {
        std::memcpy(out, words + columns[0], 4 * static_cast<std::size_t>(n));
        return;
    }
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (!plan.windows.empty()) i = ShuffledWords(sourceRow, 4, plan, out);
#endif
    if (!plan.offsets.empty() && i < n) {
        WordsAtOffsets(sourceRow, plan, i, n, IntoWords{out, 0});
        return;
    }
    for (; i < n; ++i) out[i] = words[columns[i]];
}

}  // namespace gdi_detail
