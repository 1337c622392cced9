// What the program writes into the palette movies at idle time: the style of the selection or
// of the defaults by movie mode, the current tool's keyword, the page indicator and the paper
// format code. Written through IFlashMovie, so it runs without windows.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class CFlashStyle;
class CPapier;

class IFlashMovie {
public:
    virtual ~IFlashMovie() = default;
    virtual void SetVariable(const std::string& name, const std::string& value) = 0;
    virtual void TCallFrame(const std::string& target, long frame) = 0;
};

// The movie's keyword of a tool kind; the empty text for kinds without one.
const char* ToolKeyword(int kind);

// "_root.numPage": "p0" in spread mode, else "p1" to "p4" for pages 0 to 3 and "p1" above.
std::string PageIndicatorValue(BOOL spread, int currentPage);

// The paper format code 0 to 13 of a paper; code is kept for zone counts that have none.
int PaperFormatCode(const CPapier& paper, BOOL landscape, int code);

// The style for the movie of mode (0: nothing), then, with second, the page indicator and the
// paper format (style.m_nPaperCode) into it. toolReset (ToolResetValue) is written into a tool
// palette's movie (mode 1).
void PushStyleToMovies(int mode, const CFlashStyle& style, IFlashMovie& first, IFlashMovie* second,
                       const std::string& toolReset, BOOL spread, int currentPage);

// "_root.reset" of the tool palette: "SELECT2" while the first selected object edits its
// content, else the keyword of the current tool when it has a tool object, else empty.
std::string ToolResetValue(bool editingContent, bool toolExists, int kind);
