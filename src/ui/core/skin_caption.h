// The marks of the picture buttons in dialog layouts, without windows: a button whose caption
// reads "#n#caption" becomes a picture button with the icons n+1 (pointed at, pressed) and n
// (normal), showing the caption after the second "#".
#pragma once

#include <string>

// true with n and the caption when text is marked (n above 0, a second "#" after it).
bool ParseSkinCaption(const std::string& text, int& n, std::string& caption);

// The icon's place by the native button's alignment flags: 0 by default, 2 left, 3 top or
// bottom, 1 bottom (the later rule wins).
int SkinButtonAlignment(bool left, bool top, bool bottom);

// A skinned window makes at most this many picture buttons; the others keep their marked text.
inline constexpr int kMaxSkinButtons = 20;

// The grey level of a colour pixel in the grey copy of an icon (truncated).
inline int SkinGreyLevel(int r, int g, int b) { return static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b); }
