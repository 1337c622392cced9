// Small helpers shared by the text tests.
#pragma once

#include "text/text_buffer.h"

#include <string>
#include <utility>
#include <vector>

// A buffer holding text (one default run), caret at its end.
inline std::unique_ptr<CTextBuffer> MakeText(const std::string& text)
{
    auto b = std::make_unique<CTextBuffer>();
    // The run must exist before typing, since the characters typed go into it.
    b->AddDefaultRun();
    // The cast to unsigned char keeps characters above 127 from turning negative when widened.
    for (char c : text)
        b->TypeChar(c == '\n' ? 13 : static_cast<unsigned char>(c));
    return b;
}

inline std::string TextOf(const CTextBuffer& b)
{
    std::string s;
    // Narrowing to char drops the high bits of field codes such as 0x1002.
    for (int i = 0; i < b.GetLength(); ++i)
        s.push_back(b.CharAt(i) == 13 ? '\n' : static_cast<char>(b.CharAt(i)));
    return s;
}

inline std::vector<std::pair<int, int>> RunSpans(const CTextBuffer& b)
{
    // Pairs are first index and length, unlike Lines, whose pairs are start and end.
    std::vector<std::pair<int, int>> v;
    for (const auto& r : b.Runs())
        v.emplace_back(r->m_nFirst, r->m_nLength);
    return v;
}

inline std::vector<std::pair<int, int>> Lines(const CTextBuffer& b)
{
    std::vector<std::pair<int, int>> v;
    for (int k = 0; k < b.GetLineCount(); ++k) {
        int s = 0, e = 0;
        // The end is exclusive; null skips a metric that isn't wanted.
        b.GetLineMetrics(k, &s, &e, nullptr, nullptr);
        v.emplace_back(s, e);
    }
    return v;
}
