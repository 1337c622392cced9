// Rows of pixels moved between Cairo's 32-bit words (0xAARRGGBB) and the B,G,R bytes of 24-bit
// sections: whole runs, runs read backwards (a mirrored copy) and runs sampled at given columns.
// Internal to the drawing layer.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi_detail {

// How many rows ahead of the one being written (or copied) rows of pixels are asked for.
constexpr int kRowsAhead = 4;

// Asks for the cache line holding p. As an instruction of its own: the compiler's builtin is
// dropped from some of the loops that need it.
inline void Prefetch(const void* p)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const BYTE*>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
}

// A short row about to be written asked for ahead: rows lie a stride apart, which the
// processor's own prefetching learns only some way into each row (long rows it keeps up with).
inline void PrefetchRow(const BYTE* row, std::size_t bytes)
{
    if (bytes > 1024) return;
    for (std::size_t k = 0; k < bytes; k += 64) Prefetch(row + k);
}

// n words packed into 3 n bytes (the alpha byte dropped).
void PackRow24(const std::uint32_t* in, int n, BYTE* out);
// n words ending at last (last, last - 1, ...) packed into 3 n bytes: a mirrored run.
void PackRowBackwards24(const std::uint32_t* last, int n, BYTE* out);
// 3 n bytes expanded into n opaque words.
void ExpandRow24(const BYTE* in, int n, std::uint32_t* out);
// n pixels of 3 bytes ending at last (a mirrored run) into 3 n bytes.
void CopyRowBackwards24(const BYTE* last, int n, BYTE* out);

// The source column (or row) that each destination column (row) first..last-1 samples, when a
// copy keeps the size, at most mirrored, at a whole-pixel offset (k = +-1, offset whole): Cairo
// then samples pixel centres, which no rounding of its fixed-point matrix moves (it draws such a
// copy as a plain offset). -1 outside the source; false for any other stretch.
bool WholePixelSamples(double k, double offset, int first, int last, int size, int* out);

// How the destination columns of a copy sample the source row: -1 for a column outside the
// source (written black, as Cairo leaves it transparent), which a nearest sampling of a run
// that does not turn can only have at its two ends; between them the columns run one way.
struct ColumnPlan {
    const int* columns = nullptr;
    int count = 0;
    int first = 0, last = 0;  // the columns inside the source: [first, last)
    enum Kind { Forward, Backward, Sampled } kind = Sampled;  // forward and backward: one apart
    // Of a sampled plan (PlanReads), the pixels first, first + 4, ... four at a time picked from
    // one 16-byte window of the source row by a byte shuffle, where their source pixels lie that
    // close (a stretch that grows or shrinks a little): each group's window start in bytes (-1:
    // its pixels taken one by one) and its shuffle's byte order. Built once for all the rows.
    std::vector<std::ptrdiff_t> windows;
    std::vector<std::array<signed char, 16>> orders;
    // Of a sampled plan (PlanReads), each pixel's byte offset in the source row, from first on,
    // and the pixels [wordsFrom, wordsTo) of those whose four bytes from there lie in the row:
    // those are read as one word, a 24-bit pixel's fourth byte dropped. Sampled pixels far apart
    // each cost a cache line; the fewer instructions a pixel takes, the more of those lines the
    // processor has in flight at once.
    std::vector<int> offsets;
    int wordsFrom = 0, wordsTo = 0;
};
ColumnPlan PlanColumns(const int* columns, int count);
// How a sampled plan reads rows of sourceRowBytes bytes, sourceBits a pixel, into pixels of
// outBytes (3: B, G, R bytes; 4: words, their alpha byte left 0 unless they come from words):
// its shuffles and offsets.
void PlanReads(ColumnPlan& plan, int sourceBits, std::ptrdiff_t sourceRowBytes, int outBytes);
// Whether four pixels of size bytes sampled at a column step of k source pixels a destination
// pixel, each within reach of where it falls exactly, may lie in one shuffle's 16-byte window:
// false where no group of a sampled plan can have a window, whatever the columns.
bool FourMayShareWindow(double k, int size, double reach);

// One destination row of 3 count bytes from a source row of sourceWidth pixels of 24 or 32 bits.
void WriteSampledRow24(const BYTE* sourceRow, int sourceBits, int sourceWidth, const ColumnPlan& plan, BYTE* out);
// One destination row of count opaque words from a 24-bit source row of sourceWidth pixels, 0
// (transparent) where a column is outside the source.
void ReadSampledRow24(const BYTE* sourceRow, int sourceWidth, const ColumnPlan& plan, std::uint32_t* out);
// One destination row of count words from a source row of 24 or 32 bits (the words of a 32-bit
// one as they are, those of a 24-bit one opaque), 0 where a column is outside the source.
void ReadSampledWords(const BYTE* sourceRow, int sourceBits, int sourceWidth, const ColumnPlan& plan, std::uint32_t* out);

}  // namespace gdi_detail
