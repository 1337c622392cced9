#include "platform/kit/kit_coders.h"

#include <cstring>

namespace {

bool StartsWith(const BYTE* bytes, std::size_t count, const void* magic, std::size_t length, std::size_t at = 0)
{
    return count >= at + length && std::memcmp(bytes + at, magic, length) == 0;
}

bool IsExtension(std::string_view extension, std::string_view wanted)
{
    if (extension.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const char c = extension[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != wanted[i])
            return false;
    }
    return true;
}

// ZSoft's header: manufacturer 10, a known version, run-length or no encoding, a pixel depth.
bool IsPcx(const BYTE* b, std::size_t count)
{
    return count >= 128 && b[0] == 0x0A && (b[1] <= 5 && b[1] != 1) && b[2] <= 1
           && (b[3] == 1 || b[3] == 2 || b[3] == 4 || b[3] == 8);
}

}  // namespace

const char* KitCoderOf(const BYTE* bytes, std::size_t count, std::string_view extension)
{
    if (!bytes || count == 0)
        return nullptr;
    static const BYTE kJpeg[] = {0xFF, 0xD8, 0xFF};
    static const BYTE kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const BYTE kTiffLittle[] = {'I', 'I', 42, 0};
    static const BYTE kTiffBig[] = {'M', 'M', 0, 42};
    static const BYTE kEpsBinary[] = {0xC5, 0xD0, 0xD3, 0xC6};
    if (StartsWith(bytes, count, kJpeg, sizeof kJpeg))
        return "JPEG";
    if (StartsWith(bytes, count, kPng, sizeof kPng))
        return "PNG";
    if (StartsWith(bytes, count, "BM", 2))
        return "BMP";
    if (StartsWith(bytes, count, kTiffLittle, sizeof kTiffLittle) || StartsWith(bytes, count, kTiffBig, sizeof kTiffBig))
        return "TIFF";
    if (StartsWith(bytes, count, "8BPS", 4))
        return "PSD";
    if (StartsWith(bytes, count, "PCD_", 4, 2048))
        return "PCD";
    if (StartsWith(bytes, count, "%!PS", 4) || StartsWith(bytes, count, kEpsBinary, sizeof kEpsBinary))
        return IsExtension(extension, "eps") ? "EPS" : nullptr;
    if (IsPcx(bytes, count))
        return "PCX";
    // The program's own pictures in its resource library.
    if (StartsWith(bytes, count, "/* XPM */", 9))
        return "XPM";
    // Targa has no signature: only its name says what it is.
    if (IsExtension(extension, "tga"))
        return "TGA";
    return nullptr;
}

std::string KitExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

bool KitPlausibleSize(std::uint64_t width, std::uint64_t height, std::size_t encodedBytes, const char* coder)
{
    // A blank JPEG still costs every 8 x 8 block a few bits (some 6 bits for 256 pixels at the
    // least, progressive or not): 1,024 pixels a byte is beyond it with room to spare. Deflate,
    // run-length and fax coders go further on a blank page (a fax-coded A4 page at 300 dpi takes
    // about 2 kB): 32,768 pixels a byte for them.
    const std::uint64_t pixelsPerByte = coder && std::strcmp(coder, "JPEG") == 0 ? 1024 : 32768;
    if (width == 0 || height == 0 || width > KIT_MAX_PIXELS || height > KIT_MAX_PIXELS)
        return false;
    const std::uint64_t pixels = width * height;
    return pixels <= KIT_MAX_PIXELS && pixels <= static_cast<std::uint64_t>(encodedBytes) * pixelsPerByte;
}
