// A measurer for layout tests: every character is 10 units wide and a cell is as tall as the
// run's point size, so positions can be worked out by hand.
#pragma once

#include "text/style.h"
#include "text/text_measurer.h"

class FixedMeasurer : public ITextMeasurer {
public:
    bool SelectRunFont(CStyle& run) override
    {
        m_height = run.m_nSize * run.m_nScaleNum / run.m_nScaleDen;
        ++selects;
        return true;
    }
    CSize Extent(const std::string& text) override
    {
        return CSize(static_cast<int>(text.size()) * 10 * scale, m_height);
    }
    int scale = 1;
    int selects = 0;

private:
    int m_height = 0;
};
