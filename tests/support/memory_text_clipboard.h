// A clipboard of the rich text kept in memory: what was put is what is got.
#pragma once

#include "text/text_clipboard.h"

class MemoryTextClipboard : public ITextClipboard {
public:
    void Put(const std::vector<BYTE>& plainText, const std::vector<BYTE>& ownBlock) override
    {
        plain = plainText;
        own = ownBlock;
    }
    std::optional<std::vector<BYTE>> GetOwnBlock() override { return own; }
    std::optional<std::vector<BYTE>> GetPlainText() override { return plain; }

    std::optional<std::vector<BYTE>> plain;
    std::optional<std::vector<BYTE>> own;
};
