// The text-art wizard: the style dialog, then on request the effects gallery, back and forth
// until the user confirms or cancels.
#pragma once

class CTextArt;
class wxWindow;

// 1 when confirmed (the settings changed, to be rendered again), 0 when cancelled (unchanged).
int RunTextArtWizard(wxWindow* parent, CTextArt& target);
