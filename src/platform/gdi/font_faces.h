// Whether a font face is installed, asked of the font map the drawing uses. A face that is
// missing is matched by fontconfig to whatever it likes best, which may be a symbol font.
#pragma once

#include <string>

// The face name in UTF-8, compared without case.
bool IsFontFaceInstalled(const std::string& face);
