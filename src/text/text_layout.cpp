// Measuring and breaking of the text buffer into lines, caret geometry and hit testing.
#include "text/text_buffer.h"

#include "text/field_codes.h"
#include "text/text_measurer.h"

#include <algorithm>
#include <cmath>
#include <vector>

int CTextBuffer::XAt(int i) const { return m_x[std::clamp(i, 0, m_nLength)]; }
int CTextBuffer::HeightAt(int i) const { return m_heights[std::clamp(i, 0, m_nLength)]; }

void CTextBuffer::LayoutInFrame(ITextMeasurer& measurer, int frameWidth, int* height, int num, int den)
{
    // A stored divisor of 0 (or below) would divide by zero: it counts as 1.
    const int divisor = m_nWidthDivisor > 0 ? m_nWidthDivisor : 1;
    const int w = frameWidth / divisor;
    m_nLayoutWidth = MulDiv(num, w, den);
    SetScale(num, den);
    int h = 0;
    Layout(measurer, &h, MulDiv(w - 4, num, den));
    h += 4;
    m_nLaidOutHeight = h;
    if (height)
        *height = h;
}

void CTextBuffer::Layout(ITextMeasurer& measurer, int* totalHeight, int breakWidth)
{
    m_nLines = 0;
    m_lineStarts.clear();
    m_lineEnds.clear();
    m_lineHeights.clear();
    int total = 0;
    if (m_nLength > 0) {
        MeasureRuns(measurer, MeasureRestart(measurer));
        m_x = m_measuredX;
        m_heights = m_measuredHeights;
        BreakLines(breakWidth);
        for (int k = 0; k < m_nLines; ++k)
            total += m_lineHeights[k];
    }
    if (totalHeight)
        *totalHeight = total;
    UpdateCaret();
}

int CTextBuffer::MeasureRestart(ITextMeasurer& measurer)
{
    std::uint64_t context = 0;
    // Field values may change between layouts (one copy per recipient), so texts holding
    // fields are measured every time.
    if (!m_measured.valid || !measurer.CacheKey(context) || context != m_measured.context ||
        m_nScaleNum != m_measured.num || m_nScaleDen != m_measured.den || HasFieldCodes(nullptr, nullptr) ||
        m_runs.size() != m_measured.runs.size())
        return 0;
    for (size_t i = 0; i < m_runs.size(); ++i)
        if (m_measured.runs[i] != std::make_pair(m_runs[i]->Serial(), m_runs[i]->FontGeneration()))
            return 0;
    if (m_nDirtyFrom == kClean)
        return m_nLength;
    // At least the last character again, so that the end of the text is measured anew.
    return std::clamp(m_nDirtyFrom, 0, m_nLength - 1);
}

void CTextBuffer::MeasureRuns(ITextMeasurer& measurer, int from)
{
    if (from >= m_nLength && m_measured.valid)
        return;
    auto startX = [this](const CStyle& run, int& x) {
        for (const auto& [serial, value] : m_measured.runStartX)
            if (serial == run.Serial()) {
                x = value;
                return true;
            }
        return false;
    };
    // A restart needs the start of the run that holds the first changed character.
    if (from > 0) {
        for (const auto& run : m_runs) {
            if (run->m_nLength == 0 || run->End() <= from)
                continue;
            int x = 0;
            if (!startX(*run, x))
                from = 0;
            break;
        }
    }
    if (from == 0)
        m_measured.runStartX.clear();
    m_measured.valid = false;

    int x0 = 0;
    std::string text;
    std::vector<int> ends;
    std::vector<CSize> extents;
    for (auto& run : m_runs) {
        if (run->m_nLength == 0)
            continue;
        const int first = std::clamp(run->m_nFirst, 0, m_nLength);
        const int end = std::clamp(run->End(), first, m_nLength);
        if (from > 0 && end <= from)
            continue; // unchanged, before the edit
        if (!measurer.SelectRunFont(*run))
            return;
        int i = first;
        int lastHeight = 0;
        text.clear();
        ends.clear();
        if (from > 0) {
            startX(*run, x0);
            if (from > first) {
                // Inside the run that changed: the prefixes before the change stand.
                i = from;
                ExpandText(&m_chars[first], from - first, &text);
                ends.push_back(static_cast<int>(text.size()));
                lastHeight = m_measuredHeights[from - 1];
            }
            from = 0; // every later run starts at a new x
        }
        std::erase_if(m_measured.runStartX, [&](const auto& e) { return e.first == run->Serial(); });
        m_measured.runStartX.emplace_back(run->Serial(), x0);
        // Each character is measured as the prefix of its run that it ends, so kerning inside a
        // run shows in the positions. A character's text follows the text of those before it.
        const std::size_t kept = ends.size();
        for (int j = i; j < end; ++j) {
            ExpandText(&m_chars[j], 1, &text);
            ends.push_back(static_cast<int>(text.size()));
        }
        extents.resize(ends.size());
        measurer.PrefixExtents(text, ends, extents);
        int width = kept ? extents[0].cx : 0;
        for (std::size_t k = kept; i < end; ++i, ++k) {
            m_measuredX[i] = x0 + width;
            m_measuredHeights[i] = extents[k].cy;
            lastHeight = extents[k].cy;
            width = extents[k].cx;
        }
        x0 += width;
        m_measuredX[end] = x0;
        m_measuredHeights[end] = lastHeight;
    }
    std::uint64_t context = 0;
    m_measured.valid = measurer.CacheKey(context);
    m_measured.context = context;
    m_measured.num = m_nScaleNum;
    m_measured.den = m_nScaleDen;
    m_measured.runs.clear();
    for (const auto& run : m_runs)
        m_measured.runs.emplace_back(run->Serial(), run->FontGeneration());
    m_nDirtyFrom = kClean;
}

void CTextBuffer::BreakLines(int W)
{
    int s = 0, b = 0, sx = 0;
    for (int i = 0; i < m_nLength; ++i) {
        const WORD c = m_chars[i];
        if (c == ' ' || (i > s && m_chars[i - 1] == '-'))
            b = i;
        if (m_x[i + 1] - sx < W && c != PARAGRAPH_BREAK)
            continue;
        if (c != PARAGRAPH_BREAK) {
            if (b != s)
                i = b;
            if (m_chars[i] == ' ')
                ++i;
        }
        int h = 0;
        AddLine(s, i, &h);
        s = i;
        b = i;
        sx = m_x[i];
    }
    int h = 0;
    AddLine(s, m_nLength, &h);
}

void CTextBuffer::AddLine(int start, int end, int* height)
{
    int h = 0;
    for (int j = start; j < end; ++j)
        h = std::max(h, m_heights[j]);
    if (h == 0) {
        // An empty line (before a leading break) takes the previous line's height, and the
        // cell height where it stands when it is the first.
        h = m_nLines > 0 ? m_lineHeights[m_nLines - 1] : m_heights[start];
    }
    m_lineStarts.push_back(start);
    m_lineEnds.push_back(end);
    m_lineHeights.push_back(h);
    ++m_nLines;
    if (height)
        *height = h;

    if (m_nAlignment == TEXT_ALIGN_JUSTIFY && m_chars[end] != PARAGRAPH_BREAK && end < m_nLength - 1) {
        const int extra = m_nLayoutWidth - (m_x[end] - m_x[start]);
        int n = 0;
        for (int j = start + 1; j <= end - 2; ++j)
            if (m_chars[j] == ' ')
                ++n;
        if (n > 0) {
            const double step = static_cast<double>(extra) / n;
            double acc = 0;
            // The end of the text moves with the characters, so that the caret and hits after
            // the last character of a justified text stay beside it.
            for (int j = start + 1; j <= m_nLength; ++j) {
                m_x[j] += static_cast<int>(acc + 0.5);
                if (j < m_nLength && m_chars[j] == ' ' && j <= end)
                    acc += step;
            }
        }
    }
}

void CTextBuffer::GetLineMetrics(int k, int* start, int* end, int* height, int* advance) const
{
    const int h = m_lineHeights[k];
    int a = h;
    if (k > 0) {
        a = MulDiv(h, m_nLineSpacing, 100);
        if (CharAt(m_lineEnds[k - 1]) == PARAGRAPH_BREAK)
            a = MulDiv(a, m_nParaSpacing, 100);
    }
    if (start)
        *start = m_lineStarts[k];
    if (end)
        *end = m_lineEnds[k];
    if (height)
        *height = h;
    if (advance)
        *advance = a;
}

int CTextBuffer::LineOffset(int k) const
{
    if (m_nAlignment != TEXT_ALIGN_CENTRE && m_nAlignment != TEXT_ALIGN_RIGHT)
        return 0;
    const int d = std::max(0, m_nLayoutWidth - (XAt(m_lineEnds[k]) - XAt(m_lineStarts[k])));
    return m_nAlignment == TEXT_ALIGN_CENTRE ? d / 2 : d;
}

void CTextBuffer::UpdateCaret()
{
    int k = 0;
    while (k < m_nLines && m_lineEnds[k] < m_nCaret)
        ++k;
    if (k >= m_nLines) {
        m_nCaretLine = m_nCaretColumn = m_nCaretX = m_nCaretY = 0;
        m_nCaretHeight = 20;
        return;
    }
    int y = 0;
    for (int j = 0; j < k; ++j) {
        int a = 0;
        GetLineMetrics(j, nullptr, nullptr, nullptr, &a);
        y += a;
    }
    int start = 0, height = 0, advance = 0;
    GetLineMetrics(k, &start, nullptr, &height, &advance);
    m_nCaretLine = k;
    m_nCaretColumn = m_nCaret - start;
    m_nCaretX = XAt(m_nCaret) - XAt(start) + LineOffset(k);
    m_nCaretY = y + advance - height;
    m_nCaretHeight = height;
}

int CTextBuffer::CharIndexFromPoint(const POINT* p) const
{
    const int px = MulDiv(p->x, m_nScaleNum, m_nScaleDen) - 2;
    const int py = MulDiv(p->y, m_nScaleNum, m_nScaleDen) - 2;
    int bottom = 0;
    for (int k = 0; k < m_nLines; ++k) {
        int start = 0, end = 0, advance = 0;
        GetLineMetrics(k, &start, &end, nullptr, &advance);
        bottom += advance;
        if (bottom <= py)
            continue;
        const int dx = px - LineOffset(k);
        if (dx <= 0)
            return start;
        if (dx >= XAt(end) - XAt(start))
            return end;
        for (int q = start; q < end; ++q)
            if (dx < (XAt(q) + XAt(q + 1)) / 2 - XAt(start))
                return q;
        return end;
    }
    return m_nLength;
}
