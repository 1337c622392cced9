// The picture operations that text art applies to its rendered glyphs. The text library sits
// below the picture holder and its dispatcher, so the application installs a runner that hands
// each operation to the dispatcher; without one the glyphs show without their effects.
#pragma once

#include "text/text_art.h"

#include <array>

class CDibBitmap;

// One picture operation as text art runs it: its code and the values it is called with.
struct TextArtOperation {
    int code = 0;
    std::array<int, 9> values{};
    int count = 0;
};

class ITextArtEffects {
public:
    virtual ~ITextArtEffects() = default;
    // Applies the operation to the picture (24 bits), not interactively; false when it did not
    // run (the picture is then as it was).
    virtual bool Apply(CDibBitmap& picture, const TextArtOperation& operation) = 0;
};

// Installs the runner (not owned; nullptr: none) and returns the previous one.
ITextArtEffects* SetTextArtEffects(ITextArtEffects* runner);
ITextArtEffects* TextArtEffects();

// The operation that an effect code stands for, with the strengths of the text art and the
// point size of the text's first run; false for a code that has no operation of its own.
bool TextArtEffectOperation(int code, const std::array<int, TEXTART_MAX_EFFECTS>& strengths, int firstRunSize,
                            TextArtOperation& operation);
