// The characters of a drawing's text object, as single bytes, for tests that check what a
// text says.
#pragma once

#include "document/draw_text.h"
#include "text/text_buffer.h"

#include <string>

inline std::string TextOf(const CDrawText& text)
{
    std::string s;
    const CTextBuffer* buffer = text.GetTextBuffer();
    for (int i = 0; i < buffer->GetLength(); ++i)
        s += static_cast<char>(buffer->CharAt(i) & 0xFF);
    return s;
}
