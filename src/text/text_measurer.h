// How the layout measures text: the font of a run is made current, then extents are asked in
// it. A device context stands behind it when drawing; tests use fixed widths.
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <span>
#include <string>

class CStyle;

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Makes the run's font current; false when the run has no font.
    virtual bool SelectRunFont(CStyle& run) = 0;
    // Width and cell height of Windows-1252 text in the current font.
    virtual CSize Extent(const std::string& text) = 0;
    // The extent of each prefix of the text that ends at one of `ends` (ascending byte counts),
    // into `out`: each what Extent of that prefix gives. A measurer that can share the work
    // between prefixes does so.
    virtual void PrefixExtents(const std::string& text, std::span<const int> ends, std::span<CSize> out)
    {
        for (std::size_t j = 0; j < ends.size(); ++j)
            out[j] = Extent(text.substr(0, static_cast<std::size_t>(ends[j])));
    }
    // A key of everything besides the runs that the extents depend on (device, mapping), when
    // extents measured earlier with the same key may be kept; false: measure every time.
    virtual bool CacheKey(std::uint64_t& key) const { return false; }
};
