// Which coder may read a picture. The first bytes say what a picture is; the name's extension
// decides only what has no signature (TGA) and whether PostScript, which runs Ghostscript, is
// wanted at all (only under an "eps" name). Nothing is left to a library's guess, so a file
// under a picture's name never reaches a coder the program does not mean to use.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The coder's name ("JPEG", "PNG", "BMP", "TIFF", "PCX", "PCD", "EPS", "TGA", "PSD", and "XPM"
// for the pictures of the program's resource library), or null
// when these bytes are no picture the program reads. extension: without its dot, any case;
// empty for bytes without a name (clipboard, database), which are told by their bytes alone.
const char* KitCoderOf(const BYTE* bytes, std::size_t count, std::string_view extension);
// The extension of a path's last component, without the dot ("" when there is none).
std::string KitExtensionOf(const std::string& path);

// The largest picture the kit decodes, in pixels (about 400 MB at 24 bits).
constexpr std::uint64_t KIT_MAX_PIXELS = std::uint64_t{1} << 27;
// Whether a picture of that size can come from that many encoded bytes of the coder: within the
// kit's limit, and no more pixels per byte than the coder's best compression of a blank picture
// gives, so a header claiming gigabytes in a few hundred bytes is refused before anything is
// allocated.
bool KitPlausibleSize(std::uint64_t width, std::uint64_t height, std::size_t encodedBytes, const char* coder);
