// The pixels a one-pixel-sampled (not smoothed) stroke covers on a memory bitmap, kept per
// thread by everything the rasterisation depends on. Cairo takes long over outlines with many
// crossings (a freehand line crosses each row dozens of times); a repaint of unchanged objects
// then writes the same spans again instead. Internal to the drawing layer.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gdi_detail {

struct CoverageSpan {
    std::uint32_t start;   // the first pixel's index from the surface's start (row * stride / 4 + column)
    std::uint32_t length;  // in pixels
};

struct CachedStroke {
    std::vector<CoverageSpan> spans;  // inside the clip of the key
    int left = 0, top = 0, right = 0, bottom = 0;  // the spans' bounds, right and bottom excluded
    std::uint32_t pixel = 0;  // what Cairo wrote into the covered pixels
};

// A kept stroke with the bytes of its key; found by the key's hash.
struct KeptStroke {
    std::string key;
    CachedStroke stroke;
};

// What the table of drawings counted says of a stroke about to be drawn: kept once (look for it
// in the cache), to be kept now (its third drawing: strokes drawn once or twice, as in a drag, a
// print or a view scrolled on each frame, are not rasterised a second time to be kept), or only
// drawn. Each answer but the first counts the drawing. One look per stroke drawn.
enum class Sighting { Kept, Keep, Draw };
// Which table counts a stroke: those written into a section's own bits (24 bits) are counted
// apart from those Cairo draws on a surface, so that a page drawn often at one depth does not
// hold every slot against the same page drawn at the other (its strokes could never be kept).
enum class StrokeTable { Surface, Section };
Sighting Sight(std::uint64_t hash, StrokeTable table = StrokeTable::Surface);
// The stroke kept under hash, if still there (after Sight said Kept).
const KeptStroke* FindStroke(std::uint64_t hash);
// Sight(hash) == Sighting::Keep.
bool SeenBefore(std::uint64_t hash, StrokeTable table = StrokeTable::Surface);
void StoreStroke(std::uint64_t hash, std::string&& key, CachedStroke&& stroke, StrokeTable table = StrokeTable::Surface);
// How many strokes the thread keeps and their bytes, and the most it may keep (for tests).
std::size_t CachedStrokeCount();
std::size_t CachedStrokeBytes();
std::size_t StrokeCacheCapacity();
// Off: every stroke is drawn by Cairo and nothing is kept (for measuring what the cache wins).
void SetStrokeCacheEnabled(bool enabled);

// Whether the thread's scratch memory is all zero, as every drawing must leave it (for tests).
bool CoverageScratchIsClear();

// An A8 surface of the given size over the thread's scratch memory, all zero; whoever draws into
// it clears what was drawn before letting it go. 64 bytes past its last row may be read (and
// are zero). One at a time per thread.
class CoverageScratch {
public:
    CoverageScratch(int width, int height);
    ~CoverageScratch();
    CoverageScratch(const CoverageScratch&) = delete;
    CoverageScratch& operator=(const CoverageScratch&) = delete;
    cairo_surface_t* Surface() const { return m_surface; }  // null when the memory cannot be had

private:
    cairo_surface_t* m_surface = nullptr;
};

}  // namespace gdi_detail
