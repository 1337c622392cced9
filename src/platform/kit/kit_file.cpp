#include "platform/kit/kit_file.h"

#include "platform/kit/kit_bmp.h"
#include "platform/kit/kit_coders.h"
#include "platform/kit/kit_jpeg.h"
#include "platform/kit/kit_magick.h"
#include "platform/kit/kit_memory.h"
#include "platform/kit/kit_pcx.h"
#include "platform/kit/kit_png.h"
#include "platform/kit/kit_psd.h"
#include "platform/kit/kit_sink.h"
#include "platform/kit/kit_targa.h"
#include "platform/kit/kit_tiff.h"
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

// The kit's own readers of the plain kinds of GraphicsMagick's formats, with GraphicsMagick's
// pixels; false (out untouched) for every other file, which GraphicsMagick then reads.
bool OwnDecode(const char* coder, const BYTE* bytes, std::size_t count, KITBITMAP& out)
{
    if (std::strcmp(coder, "BMP") == 0)
        return BmpDecode24(bytes, count, out);
    if (std::strcmp(coder, "TGA") == 0)
        return TgaDecode24(bytes, count, out);
    if (std::strcmp(coder, "PCX") == 0)
        return PcxDecode24(bytes, count, out);
    if (std::strcmp(coder, "TIFF") == 0)
        return TiffDecode24(bytes, count, out);
    return false;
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
    } else if (std::strcmp(coder, "PNG") == 0
               && PngDecode(bytes, count, bitsPerPixel == 32 || (bitsPerPixel <= 0 && PngHasAlpha(bytes, count)), out)) {
        rc = KIT_SUCCESS;
    } else if (bitsPerPixel != 32 && OwnDecode(coder, bytes, count, out)) {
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

// A bitmap made ready to be written: either one of the kit's own writers and the pixels it
// writes, or the bytes of an encoder that leaves them in memory (the kit's JPEG and PSD writers
// in bytes, GraphicsMagick's in blob).
using OwnWriter = bool (*)(const KITBITMAP&, KitSink&);

struct Encoding {
    KITBITMAP converted;                  // the bitmap at the asked depth, when it differs
    const KITBITMAP* source = nullptr;
    OwnWriter own = nullptr;
    std::vector<BYTE> bytes;
    MagickBlob blob;

    bool Write(KitSink& sink) const { return own(*source, sink) && sink.Finish(); }
    std::string_view Contents() const
    {
        return blob.data ? std::string_view(static_cast<const char*>(blob.data.get()), blob.size)
                         : std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};

bool WriteTiff(const KITBITMAP& kit, KitSink& sink) { return TiffEncode24(kit, GetMagickVersion(nullptr), sink); }

// The kit's own writer of a GraphicsMagick format, for the plain kinds it writes with
// GraphicsMagick's very bytes; null where GraphicsMagick writes it.
OwnWriter OwnWriterOf(const std::string& magick, const KITBITMAP& kit)
{
    if (magick == "PNG" && PngEncodes(kit))
        return PngEncode;
    if (kit.BitsPerPixel != 24)
        return nullptr;
    if (magick == "BMP3")
        return BmpEncode24;
    if (magick == "TGA" && TgaEncodes(kit))
        return TgaEncode24;
    if (magick == "PCX" && PcxEncodes(kit))
        return PcxEncode24;
    if (magick == "TIFF")
        return WriteTiff;
    return nullptr;
}

int Prepare(Encoding& e, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    const KitFormat* f = FindKitFormat(format);
    if (!f)
        return KIT_BAD_FORMAT;
    if (!kit.IsAllocated())
        return KIT_FAILURE;
    int bpp = bitsPerPixel > 0 ? bitsPerPixel : kit.BitsPerPixel;
    if (f->jpeg)
        bpp = 24;
    // A copy at the asked depth when it differs; the caller's bitmap stays as it is.
    e.source = &kit;
    if (bpp != kit.BitsPerPixel) {
        KITBITMAP& src = const_cast<KITBITMAP&>(kit);
        const int rc = KitChangeDepth(e.converted, src, bpp, KIT_DEPTH_FLAGS);
        if (rc != KIT_SUCCESS)
            return rc;
        e.source = &e.converted;
    }
    if (!f->magick)
        return PsdEncode(*e.source, e.bytes) ? KIT_SUCCESS : KIT_FAILURE;
    if (f->jpeg)
        return JpegEncode(*e.source, KitJpegQuality(qualityFactor), e.bytes) ? KIT_SUCCESS : KIT_FAILURE;

    std::string magick = f->magick;
    if ((e.own = OwnWriterOf(magick, *e.source)))
        return KIT_SUCCESS;
    MagickImagePtr image = KitToMagick(*e.source);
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
    return MagickEncodeBlob(image.get(), magick.c_str(), 0, e.blob) ? KIT_SUCCESS : KIT_FAILURE;
}

}  // namespace

int KitSaveMemory(std::vector<BYTE>& out, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    out.clear();
    Encoding e;
    const int rc = Prepare(e, kit, format, bitsPerPixel, qualityFactor);
    if (rc != KIT_SUCCESS)
        return rc;
    try {
        if (e.own) {
            // About the size of every plain format's file, so the bytes are seldom moved.
            out.reserve(e.source->ImageSize() + 4096);
            KitSink sink([&out](const BYTE* bytes, std::size_t count) {
                out.insert(out.end(), bytes, bytes + count);
                return true;
            });
            if (!e.Write(sink)) {
                out.clear();
                return KIT_FAILURE;
            }
        } else if (e.blob.data) {
            const std::string_view bytes = e.Contents();
            out.assign(bytes.begin(), bytes.end());
        } else {
            out = std::move(e.bytes);
        }
    } catch (const std::exception&) {
        out.clear();
        return KIT_NO_MEMORY;
    }
    return KIT_SUCCESS;
}

int KitSaveFile(const std::string& path, const KITBITMAP& kit, int format, int bitsPerPixel, int qualityFactor)
{
    Encoding e;
    const int rc = Prepare(e, kit, format, bitsPerPixel, qualityFactor);
    if (rc != KIT_SUCCESS)
        return rc;
    // Written beside the old file and renamed over it, so a failed or interrupted save never
    // leaves a half picture under the name; the picture is not forced to the disk first (a
    // sync of tens of megabytes stalls the save for as long as the disk takes). The kit's own
    // writers hand the file its bytes a piece at a time, and GraphicsMagick's bytes are written
    // from its own buffer: neither is copied whole first.
    bool encoded = true;
    const bool written = WriteFileReplacingWith(
        path,
        [&](const FilePieceWriter& write) {
            if (!e.own)
                return write(e.Contents());
            KitSink sink([&write](const BYTE* bytes, std::size_t count) {
                return write(std::string_view(reinterpret_cast<const char*>(bytes), count));
            });
            encoded = e.Write(sink) || sink.Failed();
            return encoded && !sink.Failed();
        },
        nullptr, false);
    if (written)
        return KIT_SUCCESS;
    return encoded ? KIT_FILE_ERROR : KIT_FAILURE;
}
