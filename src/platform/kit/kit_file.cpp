#include "platform/kit/kit_file.h"

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_jpeg.h"
#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_memory.h"
#include "platform/kit/kit_psd.h"
#include "platform/core/file_replace.h"

#include <magick/api.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>

namespace {

// A whole file's bytes. The buffer is not cleared first: the read overwrites all of it, and
// clearing tens of megabytes costs as much as reading them.
struct FileBytes {
    struct Release {
        std::size_t size;
        void operator()(BYTE* p) const { KitRelease(p, size); }
    };
    std::unique_ptr<BYTE[], Release> data{nullptr, Release{0}};
    std::size_t size = 0;
};

bool ReadWholeFile(const std::string& path, FileBytes& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    in.seekg(0);
    try {
        const std::size_t count = static_cast<std::size_t>(size);
        bytes.data = std::unique_ptr<BYTE[], FileBytes::Release>(static_cast<BYTE*>(KitAllocate(count)), FileBytes::Release{count});
        bytes.size = count;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return in.read(reinterpret_cast<char*>(bytes.data.get()), size) && in.gcount() == size;
}

// A picture decoded by the coder its bytes and name call for. GraphicsMagick allocates the
// whole pixel cache before it reads a row, so the size is pinged and checked first.
MagickImagePtr Decode(const BYTE* bytes, std::size_t count, const char* coder, bool pingOnly)
{
    MagickImagePtr pinged = MagickDecode(bytes, count, coder, true);
    if (!pinged || !KitPlausibleSize(pinged->columns, pinged->rows, count, coder))
        return nullptr;
    return pingOnly ? std::move(pinged) : MagickDecode(bytes, count, coder, false);
}

int BitsOf(const _Image* image)
{
    if (image->matte)
        return 32;
    if (image->storage_class == PseudoClass && image->colors > 0 && image->colors <= 256)
        return image->colors <= 2 ? 1 : image->colors <= 16 ? 4 : 8;
    if (image->colorspace == GRAYColorspace || image->is_grayscale)
        return 8;
    return 24;
}

// GraphicsMagick's ping does not report a PNG's alpha; its header says everything.
bool PngBits(const BYTE* bytes, std::size_t count, int& bitsPerPixel)
{
    static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (count < 29 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    const int depth = bytes[24];
    switch (bytes[25]) {
    case 0:   // grey
    case 3:   // palette
        bitsPerPixel = depth <= 1 ? 1 : depth <= 4 ? 4 : 8;
        return true;
    case 2:
        bitsPerPixel = 24;
        return true;
    case 4:   // grey with alpha
    case 6:
        bitsPerPixel = 32;
        return true;
    default:
        return false;
    }
}

}  // namespace

int KitMemoryInfo(const BYTE* bytes, std::size_t count, KITFILEINFO& info, std::string_view extension)
{
    info = KITFILEINFO{};
    const char* coder = KitCoderOf(bytes, count, extension);
    if (!coder)
        return KIT_BAD_FORMAT;
    if (std::strcmp(coder, "PSD") == 0) {
        if (!PsdInfo(bytes, count, info.Width, info.Height, info.BitsPerPixel))
            return KIT_BAD_FORMAT;
        info.Format = "PSD";
        return KIT_SUCCESS;
    }
    if (IsJpeg(bytes, count) && JpegInfo(bytes, count, info.Width, info.Height, info.BitsPerPixel)) {
        info.Format = "JPEG";
        return KIT_SUCCESS;
    }
    MagickImagePtr image = Decode(bytes, count, coder, true);
    if (!image)
        return KIT_BAD_FORMAT;
    info.Width = static_cast<int>(image->columns);
    info.Height = static_cast<int>(image->rows);
    if (!PngBits(bytes, count, info.BitsPerPixel))
        info.BitsPerPixel = BitsOf(image.get());
    info.Format = image->magick;
    return KIT_SUCCESS;
}

int KitFileInfo(const std::string& path, KITFILEINFO& info)
{
    FileBytes bytes;
    if (!ReadWholeFile(path, bytes))
        return KIT_FILE_ERROR;
    return KitMemoryInfo(bytes.data.get(), bytes.size, info, KitExtensionOf(path));
}

int KitLoadMemory(const BYTE* bytes, std::size_t count, KITBITMAP& kit, int bitsPerPixel, std::string_view extension)
{
    const char* coder = KitCoderOf(bytes, count, extension);
    if (!coder)
        return KIT_BAD_FORMAT;
    KITBITMAP out;
    int rc;
    if (std::strcmp(coder, "PSD") == 0) {
        rc = PsdDecode(bytes, count, out);
    } else if (IsJpeg(bytes, count) && bitsPerPixel != 32 && (rc = JpegDecode(bytes, count, out)) != KIT_FAILURE) {
        // decoded, or refused as broken
    } else if (std::strcmp(coder, "BMP") == 0 && bitsPerPixel != 32 && BmpDecode24(bytes, count, out)) {
        rc = KIT_SUCCESS;
    } else {
        MagickImagePtr image = Decode(bytes, count, coder, false);
        if (!image)
            return KIT_BAD_FORMAT;
        rc = MagickToKit(image.get(), out, bitsPerPixel == 32 || (bitsPerPixel <= 0 && image->matte));
    }
    if (rc != KIT_SUCCESS)
        return rc;
    if (bitsPerPixel > 0 && bitsPerPixel != out.BitsPerPixel && (rc = KitChangeDepth(out, out, bitsPerPixel, KIT_DEPTH_FLAGS)) != KIT_SUCCESS)
        return rc;
    kit = std::move(out);
    return KIT_SUCCESS;
}

int KitLoadFile(const std::string& path, KITBITMAP& kit, int bitsPerPixel)
{
    FileBytes bytes;
    if (!ReadWholeFile(path, bytes))
        return KIT_FILE_ERROR;
    return KitLoadMemory(bytes.data.get(), bytes.size, kit, bitsPerPixel, KitExtensionOf(path));
}

namespace {

// Encodes the bitmap: GraphicsMagick's formats leave their bytes in blob, the kit's own in out.
int Encode(std::vector<BYTE>& out, MagickBlob& blob, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    out.clear();
    blob = MagickBlob{};
    const KitFormat* f = FindKitFormat(format);
    if (!f)
        return KIT_BAD_FORMAT;
    if (!kit.IsAllocated())
        return KIT_FAILURE;
    int bpp = bitsPerPixel > 0 ? bitsPerPixel : kit.BitsPerPixel;
    if (f->jpeg)
        bpp = 24;
    // A copy at the asked depth when it differs; the caller's bitmap stays as it is.
    KITBITMAP converted;
    const KITBITMAP* source = &kit;
    if (bpp != kit.BitsPerPixel) {
        KITBITMAP& src = const_cast<KITBITMAP&>(kit);
        const int rc = KitChangeDepth(converted, src, bpp, KIT_DEPTH_FLAGS);
        if (rc != KIT_SUCCESS)
            return rc;
        source = &converted;
    }
    if (!f->magick)
        return PsdEncode(*source, out) ? KIT_SUCCESS : KIT_FAILURE;
    if (f->jpeg)
        return JpegEncode(*source, KitJpegQuality(qualityFactor), out) ? KIT_SUCCESS : KIT_FAILURE;

    std::string magick = f->magick;
    if (magick == "BMP3" && bpp == 24)
        return BmpEncode24(*source, out) ? KIT_SUCCESS : KIT_NO_MEMORY;
    MagickImagePtr image = KitToMagick(*source);
    if (!image)
        return KIT_NO_MEMORY;
    if (bpp <= 8) {
        SetImageType(image.get(), bpp == 1 ? BilevelType : PaletteType);
        if (magick == "PNG")
            magick = "PNG8";
    } else {
        SetImageType(image.get(), bpp == 32 ? TrueColorMatteType : TrueColorType);
        if (magick == "PNG")
            magick = bpp == 32 ? "PNG32" : "PNG24";
    }
    const int quality = f->jpeg ? KitJpegQuality(qualityFactor) : 0;
    return MagickEncodeBlob(image.get(), magick.c_str(), quality, blob) ? KIT_SUCCESS : KIT_FAILURE;
}

}  // namespace

int KitSaveMemory(std::vector<BYTE>& out, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    MagickBlob blob;
    const int rc = Encode(out, blob, kit, format, bitsPerPixel, qualityFactor);
    if (rc != KIT_SUCCESS || !blob.data)
        return rc;
    try {
        const BYTE* bytes = static_cast<const BYTE*>(blob.data.get());
        out.assign(bytes, bytes + blob.size);
    } catch (const std::exception&) {
        out.clear();
        return KIT_NO_MEMORY;
    }
    return KIT_SUCCESS;
}

int KitSaveFile(const std::string& path, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    // GraphicsMagick's encoded bytes are written from its own buffer, not copied out first.
    std::vector<BYTE> bytes;
    MagickBlob blob;
    const int rc = Encode(bytes, blob, kit, format, bitsPerPixel, qualityFactor);
    if (rc != KIT_SUCCESS)
        return rc;
    const std::string_view contents = blob.data ? std::string_view(static_cast<const char*>(blob.data.get()), blob.size)
                                                : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Written beside the old file and renamed over it, so a failed or interrupted save never
    // leaves a half picture under the name; the picture is not forced to the disk first (a
    // sync of tens of megabytes stalls the save for as long as the disk takes).
    return WriteFileReplacing(path, contents, nullptr, false) ? KIT_SUCCESS : KIT_FILE_ERROR;
}
