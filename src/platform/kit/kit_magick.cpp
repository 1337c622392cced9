/*
 * Carries pictures between kit bitmaps and GraphicsMagick images, and runs that library's
 * decoding, encoding, colour reduction and image operations. Pixels cross one row at a time: the
 * kit's rows are bottom-up B, G, R with alpha, the library's are top-down with opacity, which runs
 * the other way. Library objects are held by owners that release them on every return. Functions
 * that produce a kit bitmap build it locally and move it to the caller only once it is complete,
 * so a failure leaves the caller's bitmap as it was.
 */
#include "platform/kit/kit_magick.h"

#include <magick/api.h>

#include <cstdio>
#include <cstring>

// Frees the whole list the image belongs to, not just the one image, so an image still linked to
// others must be cut loose before a MagickImagePtr lets go of it.
void MagickImageDeleter::operator()(_Image* image) const
{
    if (image)
        DestroyImageList(image);
}

namespace {

// ExceptionInfo with its clean-up.
struct Exception {
    ExceptionInfo info;
    Exception() { GetExceptionInfo(&info); }
    ~Exception() { DestroyExceptionInfo(&info); }
};

struct InfoDeleter {
    void operator()(ImageInfo* i) const { DestroyImageInfo(i); }
};
using ImageInfoPtr = std::unique_ptr<ImageInfo, InfoDeleter>;

}  // namespace

// Opacity values count only while the matte flag is set; a null image has no alpha.
bool MagickHasAlpha(const _Image* image)
{
    return image && image->matte;
}

// Also null for a bitmap without pixels. Each row is fetched with SetImagePixels, filled and then
// stored with SyncImagePixels; without the sync the row's pixels may never reach the image.
MagickImagePtr KitToMagick(const KITBITMAP& kit)
{
    KitInitialize();
    if (!kit.IsAllocated())
        return nullptr;
    ImageInfoPtr info(CloneImageInfo(nullptr));
    MagickImagePtr image(AllocateImage(info.get()));
    if (!image)
        return nullptr;
    image->columns = static_cast<unsigned long>(kit.Width);
    image->rows = static_cast<unsigned long>(kit.Height);
    image->depth = 8;
    const bool alpha = kit.BitsPerPixel == 32;
    image->matte = alpha ? MagickTrue : MagickFalse;
    // Scratch for one row at four bytes a pixel, used for depths other than 24, which KitRowToBgra
    // expands first.
    std::vector<BYTE> bgra(static_cast<std::size_t>(kit.Width) * 4);
    for (int y = 0; y < kit.Height; ++y) {
        PixelPacket* q = SetImagePixels(image.get(), 0, y, image->columns, 1);
        if (!q)
            return nullptr;
        const BYTE* p;
        if (kit.BitsPerPixel == 24) {
            p = kit.Row(kit.Height - 1 - y);
            for (int x = 0; x < kit.Width; ++x, p += 3, ++q) {
                q->blue = ScaleCharToQuantum(p[0]);
                q->green = ScaleCharToQuantum(p[1]);
                q->red = ScaleCharToQuantum(p[2]);
                q->opacity = OpaqueOpacity;
            }
        } else {
            KitRowToBgra(kit, kit.Height - 1 - y, bgra.data());
            p = bgra.data();
            for (int x = 0; x < kit.Width; ++x, p += 4, ++q) {
                q->blue = ScaleCharToQuantum(p[0]);
                q->green = ScaleCharToQuantum(p[1]);
                q->red = ScaleCharToQuantum(p[2]);
                // Opacity is alpha reversed: alpha 255 becomes opacity 0, alpha 0 becomes MaxRGB.
                // Only 32-bit bitmaps carry alpha, so other depths are set opaque whatever the
                // fourth byte holds.
                q->opacity = alpha ? static_cast<Quantum>(MaxRGB - ScaleCharToQuantum(p[3])) : OpaqueOpacity;
            }
        }
        if (!SyncImagePixels(image.get()))
            return nullptr;
    }
    return image;
}

// The depth of the result follows withAlpha, not the image: without it alpha is dropped, with it
// an image that has none gets 255 throughout.
int MagickToKit(_Image* image, KITBITMAP& kit, bool withAlpha)
{
    if (!image)
        return KIT_FAILURE;
    const int width = static_cast<int>(image->columns);
    const int height = static_cast<int>(image->rows);
    KITBITMAP out;
    // Every byte is written below, the rows' padding included.
    if (!out.AllocateForOverwrite(width, height, withAlpha ? 32 : 24))
        return KIT_NO_MEMORY;
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    const bool matte = image->matte;
    Exception exception;
    BYTE* bits = out.MutableBits();
    for (int y = 0; y < height; ++y) {
        const PixelPacket* p = AcquireImagePixels(image, 0, y, image->columns, 1, &exception.info);
        if (!p)
            return KIT_FAILURE;
        BYTE* row = bits + static_cast<std::size_t>(height - 1 - y) * out.BytesPerLine;
        // The bitmap was allocated uncleared, so the padding is zeroed here. At 24 bits a row of 5
        // pixels uses 15 bytes, and the rest up to BytesPerLine is cleared.
        std::memset(row + pixelBytes, 0, out.BytesPerLine - pixelBytes);
        if (withAlpha) {
            for (int x = 0; x < width; ++x, ++p, row += 4) {
                row[0] = ScaleQuantumToChar(p->blue);
                row[1] = ScaleQuantumToChar(p->green);
                row[2] = ScaleQuantumToChar(p->red);
                row[3] = matte ? static_cast<BYTE>(255 - ScaleQuantumToChar(p->opacity)) : 255;
            }
        } else {
            for (int x = 0; x < width; ++x, ++p, row += 3) {
                row[0] = ScaleQuantumToChar(p->blue);
                row[1] = ScaleQuantumToChar(p->green);
                row[2] = ScaleQuantumToChar(p->red);
            }
        }
    }
    kit = std::move(out);
    return KIT_SUCCESS;
}

// The library picks the colours and gives each pixel an index; the colormap then becomes the
// palette and the indexes are packed into rows. Depths other than 8 and 4 are packed as 1 bit.
int KitQuantize(const KITBITMAP& src, KITBITMAP& out, int bitsPerPixel)
{
    MagickImagePtr image = KitToMagick(src);
    if (!image)
        return KIT_NO_MEMORY;
    // Palette entries hold only red, green and blue, so alpha is switched off before the colours
    // are chosen.
    image->matte = MagickFalse;
    QuantizeInfo q;
    GetQuantizeInfo(&q);
    q.number_colors = 1u << bitsPerPixel;
    q.dither = MagickFalse;
    // Only a PseudoClass image has a colormap and indexes to read below, and more colours than
    // asked for would not fit the index bits.
    if (!QuantizeImage(&q, image.get()) || image->storage_class != PseudoClass || image->colors > q.number_colors)
        return KIT_FAILURE;
    KITBITMAP result;
    // The 4-bit and 1-bit pixels are put in with OR, so the rows have to start at zero.
    if (!result.Allocate(src.Width, src.Height, bitsPerPixel))
        return KIT_NO_MEMORY;
    result.ColorCount = static_cast<int>(image->colors);
    for (unsigned i = 0; i < image->colors; ++i) {
        const PixelPacket& c = image->colormap[i];
        // Entries are 0x00RRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456.
        result.Palette[i] = (ScaleQuantumToChar(c.red) << 16) | (ScaleQuantumToChar(c.green) << 8) | ScaleQuantumToChar(c.blue);
    }
    Exception exception;
    for (int y = 0; y < src.Height; ++y) {
        if (!AcquireImagePixels(image.get(), 0, y, image->columns, 1, &exception.info))
            return KIT_FAILURE;
        // The indexes belong to the row acquired just before, so this call has to follow
        // AcquireImagePixels for each row.
        const IndexPacket* idx = AccessImmutableIndexes(image.get());
        if (!idx)
            return KIT_FAILURE;
        BYTE* row = result.MutableRow(src.Height - 1 - y);
        for (int x = 0; x < src.Width; ++x) {
            const unsigned v = idx[x];
            // The leftmost pixel takes the highest bits. At 4 bits, indexes 0xA and 0x3 make the
            // byte 0xA3; at 1 bit, pixel 10 goes to byte 1, shifted left by 5.
            if (bitsPerPixel == 8)
                row[x] = static_cast<BYTE>(v);
            else if (bitsPerPixel == 4)
                row[x >> 1] |= static_cast<BYTE>((v & 0xF) << ((x & 1) ? 0 : 4));
            else
                row[x >> 3] |= static_cast<BYTE>((v & 1) << (7 - (x & 7)));
        }
    }
    out = std::move(result);
    return KIT_SUCCESS;
}

// With pingOnly the image carries its size and attributes but no usable pixels. Null means no
// input or a failed decode.
MagickImagePtr MagickDecode(const BYTE* bytes, std::size_t count, const char* magick, bool pingOnly)
{
    KitInitialize();
    if (!bytes || !count)
        return nullptr;
    ImageInfoPtr info(CloneImageInfo(nullptr));
    if (magick && *magick) {
        // "CODER:" as the name makes the coder a given, not a guess from the bytes.
        std::strncpy(info->magick, magick, MaxTextExtent - 1);
        std::snprintf(info->filename, MaxTextExtent, "%s:", magick);
    }
    Exception exception;
    Image* image = pingOnly ? PingBlob(info.get(), bytes, count, &exception.info)
                            : BlobToImage(info.get(), bytes, count, &exception.info);
    MagickImagePtr result(image);
    if (result && result->next) {
        // Only the first picture of a multi-picture file is kept. The rest is cut off the list
        // before it goes: a list is destroyed from its head, wherever it is entered.
        Image* rest = result->next;
        result->next = nullptr;
        rest->previous = nullptr;
        DestroyImageList(rest);
    }
    return result;
}

// The encoded bytes come from GraphicsMagick's own allocator, so they go back through it and not
// through free or delete.
void MagickBlobDeleter::operator()(void* blob) const
{
    MagickFree(blob);
}

// Writes the coder's name into the image itself as well as the settings, so the caller's image is
// changed. The old contents of out are released first; after a failure it is empty.
bool MagickEncodeBlob(_Image* image, const char* magick, int quality, MagickBlob& out)
{
    KitInitialize();
    out = MagickBlob{};
    ImageInfoPtr info(CloneImageInfo(nullptr));
    std::strncpy(info->magick, magick, MaxTextExtent - 1);
    std::strncpy(image->magick, magick, MaxTextExtent - 1);
    // The file name only names the coder: the bytes go to memory.
    std::snprintf(image->filename, MaxTextExtent, "%s:", magick);
    std::snprintf(info->filename, MaxTextExtent, "%s:", magick);
    if (quality > 0)
        info->quality = static_cast<unsigned long>(quality);
    Exception exception;
    std::size_t length = 0;
    out.data.reset(ImageToBlob(info.get(), image, &length, &exception.info));
    // A buffer with no bytes counts as a failure too.
    if (!out.data || !length) {
        out.data.reset();
        return false;
    }
    out.size = length;
    return true;
}

bool MagickEncode(_Image* image, const char* magick, int quality, std::vector<BYTE>& out)
{
    MagickBlob blob;
    if (!MagickEncodeBlob(image, magick, quality, blob))
        return false;
    try {
        const BYTE* bytes = static_cast<const BYTE*>(blob.data.get());
        out.assign(bytes, bytes + blob.size);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// op has to return a new image, never the one it was given: source and result have separate
// owners, and each frees its own.
int KitThroughMagick(KITBITMAP& kit, _Image* (*op)(const _Image*, void*, void*), void* context)
{
    const int depth = kit.BitsPerPixel;
    MagickImagePtr image = KitToMagick(kit);
    if (!image)
        return KIT_NO_MEMORY;
    Exception exception;
    MagickImagePtr result(op(image.get(), context, &exception.info));
    if (!result)
        return KIT_FAILURE;
    KITBITMAP out;
    int rc = MagickToKit(result.get(), out, depth == 32);
    if (rc != KIT_SUCCESS)
        return rc;
    // MagickToKit makes only 24 or 32 bits, so a 16-bit bitmap is brought back to its depth here.
    if (depth == 16 && (rc = KitChangeDepth(out, out, 16, KIT_DEPTH_FLAGS)) != KIT_SUCCESS)
        return rc;
    kit = std::move(out);
    return KIT_SUCCESS;
}
