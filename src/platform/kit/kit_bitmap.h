// The imaging kit's bitmap record and its in-memory operations: wrapping DIB pixels, packed
// DIBs, depth changes, row access. Rows are kept as in a DIB: bottom row first, each row
// padded to 4 bytes, B, G, R (and A at 32 bits), palettes at 8 bits and fewer. Knows nothing
// of the drawing layer: DIB headers are read and written as bytes.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/kit/kit_memory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

constexpr int KIT_SUCCESS = 1;
constexpr int KIT_FAILURE = -1;          // bad arguments or an operation that could not be done
constexpr int KIT_NO_MEMORY = -2;
constexpr int KIT_FILE_ERROR = -3;        // missing, unreadable or unwritable file
constexpr int KIT_BAD_FORMAT = -4;        // unknown format number or undecodable data

// Flags of KitChangeDepth and KitResize.
constexpr int KIT_DEPTH_FLAGS = 4;
constexpr int KIT_RESIZE_PLAIN = 0;
constexpr int KIT_RESIZE_SMOOTH = 2;
// Flags of KitRotate: 1 keeps the size, 3 grows the bitmap to hold the whole result.
constexpr int KIT_ROTATE_KEEP_SIZE = 1;
constexpr int KIT_ROTATE_GROW = 3;

constexpr std::uint32_t KIT_BI_RGB = 0;
constexpr std::uint32_t KIT_BI_BITFIELDS = 3;

// A kit bitmap. Filled by the kit, released by KitFree. Not copyable: a wrapped bitmap
// observes its caller's pixels until the first change, when it takes a copy of its own.
struct KITBITMAP {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    int BytesPerLine = 0;
    int ColorCount = 0;                        // palette entries used at 8 bits and fewer
    std::array<std::uint32_t, 256> Palette{};  // each entry 0x00RRGGBB (bytes B, G, R, 0)
    std::uint32_t Compression = KIT_BI_RGB;    // KIT_BI_BITFIELDS: Masks apply at 16 and 32 bits
    std::array<std::uint32_t, 3> Masks{};      // red, green, blue

    KITBITMAP() = default;
    KITBITMAP(const KITBITMAP&) = delete;
    KITBITMAP& operator=(const KITBITMAP&) = delete;
    KITBITMAP(KITBITMAP&&) noexcept = default;
    KITBITMAP& operator=(KITBITMAP&&) noexcept = default;

    bool IsAllocated() const { return m_pBits != nullptr; }
    const BYTE* Row(int kitRow) const { return m_pBits + static_cast<std::size_t>(kitRow) * BytesPerLine; }
    // Writable row; a wrapped bitmap first copies its pixels.
    BYTE* MutableRow(int kitRow);
    const BYTE* Bits() const { return m_pBits; }
    BYTE* MutableBits();
    std::size_t ImageSize() const { return static_cast<std::size_t>(BytesPerLine) * Height; }

    // Makes an owned, zeroed bitmap of that geometry; false when it cannot be held.
    bool Allocate(int width, int height, int bitsPerPixel);
    // As Allocate, but the bytes are left uncleared: for a caller that writes every one of them,
    // padding included (clearing a photo's pixels costs about as much as writing them).
    bool AllocateForOverwrite(int width, int height, int bitsPerPixel);
    // Replaces the pixels with an owned buffer (geometry fields are the caller's).
    void Adopt(std::vector<BYTE>&& pixels) { m_owned.assign(pixels.begin(), pixels.end()); m_pBits = m_owned.data(); }
    // Observes the caller's pixels (geometry fields are the caller's); copied on first change.
    void Observe(const BYTE* pixels) { Storage().swap(m_owned); m_pBits = const_cast<BYTE*>(pixels); }
    void Reset();

private:
    // Grows without clearing: resize leaves new bytes as they are, assign(n, 0) still clears.
    // Takes its memory as the kit's large buffers do.
    struct UnclearedAllocator : std::allocator<BYTE> {
        template <class U> struct rebind { using other = UnclearedAllocator; };
        UnclearedAllocator() = default;
        BYTE* allocate(std::size_t n) { return static_cast<BYTE*>(KitAllocate(n)); }
        void deallocate(BYTE* p, std::size_t n) noexcept { KitRelease(p, n); }
        template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <class U, class... Args> void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
    };
    using Storage = std::vector<BYTE, UnclearedAllocator>;
    bool Make(int width, int height, int bitsPerPixel, bool clear);

    Storage m_owned;
    BYTE* m_pBits = nullptr;   // into m_owned, or the wrapped caller's pixels
};

// Bytes of one DIB row of that width and depth, padded to 4; 0 when it would not fit an int.
int KitBytesPerLine(int width, int bitsPerPixel);

// Fills the kit bitmap over a DIB: bitmapInfo points at a 40-byte BITMAPINFOHEADER followed by
// its colour table (or three masks with bit fields); bits at its rows. The pixels are not
// copied until the kit changes them, so they must outlive the kit bitmap.
int KitWrapDib(KITBITMAP& kit, const void* bitmapInfo, const void* bits);
// A packed DIB (header, table or masks, rows); empty on failure.
std::vector<BYTE> KitToPackedDib(const KITBITMAP& kit);
// Changes the depth (1, 4, 8, 16, 24, 32) into dst, which may be src itself. 16 is 5-5-5;
// 8 and fewer take an optimised palette.
int KitChangeDepth(KITBITMAP& dst, KITBITMAP& src, int bitsPerPixel, int flags);
int KitFree(KITBITMAP& kit);

// Row access: kit row 0 is the bottom row, as in a DIB.
int KitBeginAccess(KITBITMAP& kit);
int KitEndAccess(KITBITMAP& kit);
// Copies up to byteCount bytes of a row; returns the count copied, or a negative error.
int KitGetRow(const KITBITMAP& kit, BYTE* buffer, int row, int byteCount);
int KitPutRow(KITBITMAP& kit, const BYTE* buffer, int row, int byteCount);

// Pixel x of a row at any depth as 0xAARRGGBB (alpha 255 below 32 bits, or when a 32-bit
// bitmap is said to have none).
std::uint32_t KitReadPixel(const KITBITMAP& kit, const BYTE* row, int x);
// width pixels of B, G, R bytes as R, G, B (or back), from one row into another.
void KitSwapRedBlue(const BYTE* from, BYTE* to, int width);
// Rows of B, G, R, A bytes, one for each pixel.
void KitRowToBgra(const KITBITMAP& kit, int kitRow, BYTE* bgra);
