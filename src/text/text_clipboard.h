// The clipboard as the rich text sees it: a plain-text form (Windows-1252 bytes ending in 0)
// and the program's own block of character codes. The window layer implements it over the
// system clipboard.
#pragma once

#include "platform/core/wintypes.h"

#include <optional>
#include <vector>

class ITextClipboard {
public:
    virtual ~ITextClipboard() = default;
    // Replaces the clipboard's content by both forms; quietly does nothing when the clipboard
    // cannot be opened.
    virtual void Put(const std::vector<BYTE>& plainText, const std::vector<BYTE>& ownBlock) = 0;
    // The own block, when the clipboard holds one.
    virtual std::optional<std::vector<BYTE>> GetOwnBlock() = 0;
    // The plain-text block, when the clipboard holds one.
    virtual std::optional<std::vector<BYTE>> GetPlainText() = 0;
};
