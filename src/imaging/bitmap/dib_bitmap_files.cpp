// CDibBitmap's files, memory forms and resources, all through the imaging kit.
#include "imaging/bitmap/dib_bitmap.h"

#include "platform/kit/kit_file.h"

namespace {

IBitmapResources* g_pBitmapResources = nullptr;

bool IsJpegFormat(int format)
{
    return format == KIT_FORMAT_JPEG || format == KIT_FORMAT_JPEG_ALT || format == KIT_FORMAT_JPEG_422;
}

}  // namespace

const char* const RT_BITMAP_TYPE = "BITMAP";
const char* const RT_RCDATA_TYPE = "RCDATA";

// The pointer is kept but not owned: nothing here deletes it, so the object must outlive its use.
// Handing back the previous one lets a caller restore it afterwards.
IBitmapResources* SetBitmapResources(IBitmapResources* resources)
{
    IBitmapResources* previous = g_pBitmapResources;
    g_pBitmapResources = resources;
    return previous;
}

BOOL CDibBitmap::LoadFromFile(const std::string& path, int bitsPerPixel)
{
    // The old picture goes before the file is even examined, so a failed load leaves the bitmap
    // empty.
    Destroy();
    KITFILEINFO info;
    if (KitFileInfo(path, info) != KIT_SUCCESS)
        return FALSE;
    // Files of 8 bits or fewer load at 24 whatever the caller asked for; above that, -1 is passed
    // to the kit as 0 and other values go through as given. A 4-bit file requested at 16 loads at
    // 24, a 24-bit file requested at 16 loads at 16.
    const int bpp = info.BitsPerPixel <= 8 ? 24 : bitsPerPixel == -1 ? 0 : bitsPerPixel;
    KITBITMAP kit;
    if (KitLoadFile(path, kit, bpp) != KIT_SUCCESS)
        return FALSE;
    const BOOL ok = FromKitBitmap(kit);
    KitFree(kit);
    return ok;
}

BOOL CDibBitmap::SaveToFile(const std::string& path, int format, int bitsPerPixel, int quality)
{
    KITBITMAP kit;
    if (WrapInKitBitmap(kit) != KIT_SUCCESS)
        return FALSE;
    // Zero stands for the bitmap's own depth. The JPEG branch ignores this value and writes 24
    // bits.
    int bpp = bitsPerPixel == 0 ? GetBitsPerPixel() : bitsPerPixel;
    int rc;
    if (format == KIT_FORMAT_JPEG) {
        if (kit.BitsPerPixel == 32 && KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
            return FALSE;
        rc = KitSaveFile(path, kit, format, 24, quality == -1 ? KIT_DEFAULT_QUALITY_FACTOR : quality);
    } else {
        rc = KitSaveFile(path, kit, format, bpp, 0);
    }
    KitFree(kit);
    return rc == KIT_SUCCESS;
}

BOOL CDibBitmap::LoadFromMemory(const std::vector<BYTE>& bytes)
{
    Destroy();
    KITBITMAP kit;
    if (KitLoadMemory(bytes.data(), bytes.size(), kit, 0) != KIT_SUCCESS)
        return FALSE;
    const BOOL ok = FromKitBitmap(kit);
    KitFree(kit);
    return ok;
}

BOOL CDibBitmap::SaveToMemory(std::vector<BYTE>& bytes, int format, int bitsPerPixel)
{
    // Cleared here and again after a failed save, so a FALSE result leaves the caller with an
    // empty buffer, not a partial picture.
    bytes.clear();
    KITBITMAP kit;
    if (WrapInKitBitmap(kit) != KIT_SUCCESS)
        return FALSE;
    int rc;
    if (IsJpegFormat(format)) {
        if (kit.BitsPerPixel == 32 && KitChangeDepth(kit, kit, 24, KIT_DEPTH_FLAGS) != KIT_SUCCESS)
            return FALSE;
        rc = KitSaveMemory(bytes, kit, format, 24, KIT_DEFAULT_QUALITY_FACTOR);
    } else {
        rc = KitSaveMemory(bytes, kit, format, bitsPerPixel == 0 ? GetBitsPerPixel() : bitsPerPixel, 0);
    }
    if (rc != KIT_SUCCESS)
        bytes.clear();
    return rc == KIT_SUCCESS;
}

BOOL CDibBitmap::LoadBitmapResource(WORD id)
{
    std::vector<BYTE> bytes;
    // The bitmap type is tried first. Once it is found, a failure to unpack it ends the load
    // without trying the raw data type.
    if (g_pBitmapResources && g_pBitmapResources->GetResource(id, RT_BITMAP_TYPE, bytes)) {
        // A bitmap resource is a packed DIB; like a device bitmap it comes out at 16 bits or more.
        CDibBitmap dib;
        KITBITMAP kit;
        if (!dib.CreateFromPackedDib(bytes) || dib.WrapInKitBitmap(kit) != KIT_SUCCESS)
            return FALSE;
        return FromKitBitmap(kit);
    }
    if (g_pBitmapResources && g_pBitmapResources->GetResource(id, RT_RCDATA_TYPE, bytes))
        return LoadFromMemory(bytes);
    // With neither resource found, the current picture is untouched, and the answer tells whether
    // there is one.
    return !IsEmpty();
}

BOOL CDibBitmap::LoadCustomResource(WORD id, const char* type)
{
    std::vector<BYTE> bytes;
    // The current picture survives a missing resource, because LoadFromMemory destroys it only
    // after the bytes have been found.
    if (!g_pBitmapResources || !type || !g_pBitmapResources->GetResource(id, type, bytes))
        return FALSE;
    return LoadFromMemory(bytes);
}
