// Measures text in the fonts of the runs, selected into a device context (its text extents come
// from Pango). Restores the DC's font when it goes.
#pragma once

#include "text/text_measurer.h"

class CDC;
class CFont;

class CDcTextMeasurer : public ITextMeasurer {
public:
    explicit CDcTextMeasurer(CDC& dc) : m_dc(dc) {}
    ~CDcTextMeasurer() override;
    CDcTextMeasurer(const CDcTextMeasurer&) = delete;
    CDcTextMeasurer& operator=(const CDcTextMeasurer&) = delete;

    bool SelectRunFont(CStyle& run) override;
    CSize Extent(const std::string& text) override;
    void PrefixExtents(const std::string& text, std::span<const int> ends, std::span<CSize> out) override;
    bool CacheKey(std::uint64_t& key) const override;

private:
    CDC& m_dc;
    CFont* m_previous = nullptr;
    bool m_selected = false;
};
