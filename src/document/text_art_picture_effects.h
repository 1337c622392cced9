// Runs the picture effects of text art through the picture holder, and so through the
// operation dispatcher that the application installs for every picture.
#pragma once

#include "text/text_art_effects.h"

class CTextArtPictureEffects final : public ITextArtEffects {
public:
    bool Apply(CDibBitmap& picture, const TextArtOperation& operation) override;
};
