// How the layout measures text: the font of a run is made current, then extents are asked in
// it. A device context stands behind it when drawing; tests use fixed widths.
#pragma once

#include "platform/core/geometry.h"

#include <string>

class CStyle;

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Makes the run's font current; false when the run has no font.
    virtual bool SelectRunFont(CStyle& run) = 0;
    // Width and cell height of Windows-1252 text in the current font.
    virtual CSize Extent(const std::string& text) = 0;
};
