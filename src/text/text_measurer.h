// How the layout measures text: the font of a run is made current, then extents are asked in
// it. A device context stands behind it when drawing; tests use fixed widths.
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <string>

class CStyle;

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Makes the run's font current; false when the run has no font.
    virtual bool SelectRunFont(CStyle& run) = 0;
    // Width and cell height of Windows-1252 text in the current font.
    virtual CSize Extent(const std::string& text) = 0;
    // A key of everything besides the runs that the extents depend on (device, mapping), when
    // extents measured earlier with the same key may be kept; false: measure every time.
    virtual bool CacheKey(std::uint64_t& key) const { return false; }
};
