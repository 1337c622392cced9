/*
 * Reads and writes flat PSD pictures in memory. Decoding goes through PsdInfo, which puts the
 * signature, length and layout checks before stb_image sees any bytes, then turns stb_image's
 * top-down RGBA into the kit's BGR or BGRA rows, which run from the bottom up. Encoding takes the
 * opposite path: a fixed header with three empty sections, then one whole plane per channel. A
 * decode that fails leaves the caller's bitmap as it was.
 */
#include "platform/kit/kit_psd.h"

#include "platform/kit/kit_coders.h"

#include <stb_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

struct StbDeleter {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

// High byte first, so 0x1234 goes out as 12 34; the cast drops whatever lies above the low 16
// bits.
void PutBE16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back(static_cast<BYTE>(x >> 8));
    v.push_back(static_cast<BYTE>(x));
}
void PutBE32(std::vector<BYTE>& v, std::uint32_t x)
{
    PutBE16(v, x >> 16);
    PutBE16(v, x & 0xFFFF);
}

// stb_image takes the length as an int, so a larger count would change its value in the cast.
bool FitsStb(std::size_t count)
{
    return count > 0 && count <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

}  // namespace

// The 26 bytes are the fixed header, which PsdFits reads without checking the length again.
bool IsPsd(const BYTE* bytes, std::size_t count)
{
    return bytes && count >= 26 && std::memcmp(bytes, "8BPS", 4) == 0;
}

namespace {

// stb_image reads past a short file as zeros: the sections and the composite's rows must lie
// within the bytes, or the file is refused.
bool PsdFits(const BYTE* bytes, std::size_t count)
{
    auto be16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]); };
    auto be32 = [&](std::size_t at) { return be16(at) << 16 | be16(at + 2); };
    const std::uint64_t channels = be16(12);
    const std::uint64_t height = be32(14);
    const std::uint64_t width = be32(18);
    const std::uint64_t depth = be16(22);
    std::uint64_t at = 26;
    for (int section = 0; section < 3; ++section) {   // colour mode data, resources, layers
        if (at + 4 > count)
            return false;
        // The position is 64-bit, so a section length near 4 GB carries it past count instead of
        // wrapping, and the next check refuses the file.
        at += 4 + static_cast<std::uint64_t>(be32(static_cast<std::size_t>(at)));
    }
    if (at + 2 > count || channels == 0 || depth == 0)
        return false;
    const std::uint32_t compression = be16(static_cast<std::size_t>(at));
    at += 2;
    const std::uint64_t rows = height * channels;
    // Raw rows are padded to whole bytes: 10 pixels of 1 bit take 2 bytes, and 100 x 50 RGB at 8
    // bits needs 150 rows of 100 bytes.
    if (compression == 0)
        return at + rows * ((width * depth + 7) / 8) <= count;
    // Compression 1 begins with a 2-byte packed length for each row of each channel. That table
    // must fit before the loop below reads it; for 100 x 50 RGB it is 300 bytes.
    if (compression != 1 || at + 2 * rows > count)
        return false;
    std::uint64_t packed = 0;
    for (std::uint64_t r = 0; r < rows; ++r)
        packed += be16(static_cast<std::size_t>(at + 2 * r));
    return at + 2 * rows + packed <= count;
}

}  // namespace

bool PsdInfo(const BYTE* bytes, std::size_t count, int& width, int& height, int& bitsPerPixel)
{
    int comp = 0;
    // The order matters: IsPsd vouches for the header bytes PsdFits reads, and FitsStb for the
    // cast to int.
    if (!IsPsd(bytes, count) || !FitsStb(count) || !PsdFits(bytes, count)
        || !stbi_info_from_memory(bytes, static_cast<int>(count), &width, &height, &comp))
        return false;
    bitsPerPixel = comp == 4 || comp == 2 ? 32 : 24;
    return true;
}

int PsdDecode(const BYTE* bytes, std::size_t count, KITBITMAP& kit)
{
    int width = 0, height = 0, bpp = 0;
    if (!PsdInfo(bytes, count, width, height, bpp) || !KitPlausibleSize(width, height, count, "PSD"))
        return KIT_BAD_FORMAT;
    int comp = 0;
    // Asking for 4 components gives 4 bytes a pixel whatever the file holds, hence the fixed step
    // of 4 below.
    std::unique_ptr<unsigned char, StbDeleter> rgba(stbi_load_from_memory(bytes, static_cast<int>(count), &width, &height, &comp, 4));
    if (!rgba)
        return KIT_BAD_FORMAT;
    KITBITMAP out;
    if (!out.Allocate(width, height, bpp))
        return KIT_NO_MEMORY;
    const int n = bpp / 8;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = rgba.get() + static_cast<std::size_t>(y) * width * 4;
        BYTE* row = out.MutableRow(height - 1 - y);
        for (int x = 0; x < width; ++x, p += 4, row += n) {
            row[0] = p[2];
            row[1] = p[1];
            row[2] = p[0];
            if (n == 4)
                row[3] = p[3];
        }
    }
    kit = std::move(out);
    return KIT_SUCCESS;
}

bool PsdEncode(const KITBITMAP& kit, std::vector<BYTE>& out)
{
    if (!kit.IsAllocated() || kit.Width > 30000 || kit.Height > 30000)
        return false;
    const int channels = kit.BitsPerPixel == 32 ? 4 : 3;
    const std::size_t plane = static_cast<std::size_t>(kit.Width) * kit.Height;
    out.clear();
    try {
        // 40 is the 26-byte header, three 4-byte section lengths and the 2-byte compression field.
        // Reserving everything here makes a shortage of memory return false, and the later appends
        // and resize need no further allocation.
        out.reserve(40 + plane * channels);
    } catch (const std::exception&) {
        return false;
    }
    for (char c : {'8', 'B', 'P', 'S'})
        out.push_back(static_cast<BYTE>(c));
    PutBE16(out, 1);                       // version
    out.insert(out.end(), 6, 0);           // reserved
    PutBE16(out, static_cast<unsigned>(channels));
    PutBE32(out, static_cast<std::uint32_t>(kit.Height));
    PutBE32(out, static_cast<std::uint32_t>(kit.Width));
    PutBE16(out, 8);                       // bits per channel
    PutBE16(out, 3);                       // RGB colour mode
    PutBE32(out, 0);                       // colour mode data
    PutBE32(out, 0);                       // image resources
    PutBE32(out, 0);                       // layers and masks: none, the picture is flat
    PutBE16(out, 0);                       // raw image data
    const std::size_t start = out.size();
    out.resize(start + plane * channels);
    std::vector<BYTE> bgra(static_cast<std::size_t>(kit.Width) * 4);
    static constexpr int kFromBgra[4] = {2, 1, 0, 3};   // planes R, G, B, A
    for (int y = 0; y < kit.Height; ++y) {
        KitRowToBgra(kit, kit.Height - 1 - y, bgra.data());
        // The composite of a picture with alpha is stored matted against white, as readers
        // (stb_image among them) expect.
        if (channels == 4)
            for (int x = 0; x < kit.Width; ++x) {
                const int a = bgra[4 * x + 3];
                // Adding 127 rounds to nearest: colour 100 at alpha 128 gives (12800 + 32385 +
                // 127) / 255 = 177. Alpha 0 gives white and alpha 255 keeps the colour.
                for (int k = 0; k < 3; ++k)
                    bgra[4 * x + k] = static_cast<BYTE>((bgra[4 * x + k] * a + 255 * (255 - a) + 127) / 255);
            }
        for (int c = 0; c < channels; ++c) {
            // Planes follow one another, top row first. In a 4 x 2 picture a plane is 8 bytes, so
            // green's second row starts at 40 + 8 + 4 = 52.
            BYTE* dst = out.data() + start + c * plane + static_cast<std::size_t>(y) * kit.Width;
            for (int x = 0; x < kit.Width; ++x)
                dst[x] = bgra[4 * x + kFromBgra[c]];
        }
    }
    return true;
}
