/*
 * Collects a scanner's frames in one top-down store of 8-bit samples and turns that store into a
 * packed DIB. AddFrame checks a frame's description against its bytes, sizes the store and fills
 * it through Sample, so the differing depths end there. Separate colour frames each fill their own
 * channel of the same store, so ToPackedDib belongs after the last of them.
 */
#include "platform/scan/scan_image.h"

#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>

BYTE CScanImage::Sample(const BYTE* line, int depth, int index)
{
    if (depth == 1)
        // Line art: a set bit is black.
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    // Copied out because the bytes need not be aligned for a 16-bit read; only the high half is
    // kept, so 0x12FF becomes 0x12.
    if (depth == 16) {
        std::uint16_t v;
        std::memcpy(&v, line + 2 * index, 2);
        return static_cast<BYTE>(v >> 8);
    }
    return line[index];
}

bool CScanImage::AddFrame(const CScanFrameFormat& f, const std::vector<BYTE>& bytes)
{
    if (f.depth != 1 && f.depth != 8 && f.depth != 16)
        return false;
    if (f.pixelsPerLine <= 0 || f.bytesPerLine <= 0)
        return false;
    const int samples = f.kind == SCAN_FRAME_RGB ? 3 : 1;
    // Rounded up to whole bytes: 10 grey pixels at 1 bit need 2. Refusing shorter lines keeps
    // Sample inside the line.
    const std::int64_t needed = (std::int64_t{f.pixelsPerLine} * samples * f.depth + 7) / 8;
    if (needed > f.bytesPerLine)
        return false;
    // A scanner that did not know its height gives it by the bytes it sent.
    const int lines = static_cast<int>(std::min<std::int64_t>(f.lines >= 0 ? f.lines : INT32_MAX,
                                                              static_cast<std::int64_t>(bytes.size()) / f.bytesPerLine));
    // The division drops an unfinished last line: 1000 bytes at 300 a line make 3 lines.
    if (lines <= 0)
        return false;

    const bool colourFrame = f.kind != SCAN_FRAME_GRAY;
    const bool separate = f.kind == SCAN_FRAME_RED || f.kind == SCAN_FRAME_GREEN || f.kind == SCAN_FRAME_BLUE;
    if (separate && m_bColour && (m_nWidth != f.pixelsPerLine))
        return false;
    // A grey or interleaved frame replaces the stored picture. A store begun by a single colour
    // starts at 0, so a channel that never arrives stays 0.
    if (!separate || m_pixels.empty()) {
        m_bColour = colourFrame;
        m_nWidth = f.pixelsPerLine;
        m_nHeight = lines;
        m_pixels.assign(static_cast<std::size_t>(m_nWidth) * m_nHeight * (m_bColour ? 3 : 1), separate ? 0 : 255);
    }
    // A later colour frame longer than the store is cut; a shorter one leaves the rest of its
    // channel as it was.
    const int rows = std::min(lines, m_nHeight);
    for (int y = 0; y < rows; ++y) {
        const BYTE* line = bytes.data() + static_cast<std::size_t>(y) * f.bytesPerLine;
        BYTE* out = m_pixels.data() + static_cast<std::size_t>(y) * m_nWidth * (m_bColour ? 3 : 1);
        for (int x = 0; x < m_nWidth; ++x) {
            switch (f.kind) {
            case SCAN_FRAME_GRAY: out[x] = Sample(line, f.depth, x); break;
            case SCAN_FRAME_RGB:
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = Sample(line, f.depth, 3 * x + c);
                break;
            // The enum order gives the channel: green at x = 4 goes to out[13].
            default: out[3 * x + (f.kind - SCAN_FRAME_RED)] = Sample(line, f.depth, x); break;
            }
        }
    }
    return true;
}

std::vector<BYTE> CScanImage::ToPackedDib() const
{
    if (IsEmpty())
        return {};
    const int bpp = m_bColour ? 24 : 8;
    const int tableEntries = m_bColour ? 0 : 256;
    // DIB rows are padded to a multiple of four bytes: 5 colour pixels take 16, not 15.
    const std::int64_t rowBytes = DibRowBytes(m_nWidth, bpp);
    BITMAPINFOHEADER header;
    header.biWidth = m_nWidth;
    header.biHeight = m_nHeight;
    header.biBitCount = static_cast<WORD>(bpp);
    header.biSizeImage = static_cast<DWORD>(rowBytes * m_nHeight);
    header.biClrUsed = static_cast<DWORD>(tableEntries);
    std::vector<BYTE> packed(sizeof(header) + tableEntries * sizeof(RGBQUAD) + static_cast<std::size_t>(rowBytes) * m_nHeight);
    std::memcpy(packed.data(), &header, sizeof(header));
    BYTE* table = packed.data() + sizeof(header);
    for (int i = 0; i < tableEntries; ++i) {
        const RGBQUAD grey{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        std::memcpy(table + i * sizeof(RGBQUAD), &grey, sizeof(grey));
    }
    BYTE* bits = table + tableEntries * sizeof(RGBQUAD);
    for (int y = 0; y < m_nHeight; ++y) {
        // The store's top row goes last: of 3 rows, y = 0 lands in slot 2.
        BYTE* row = bits + static_cast<std::size_t>(m_nHeight - 1 - y) * rowBytes;
        const BYTE* in = m_pixels.data() + static_cast<std::size_t>(y) * m_nWidth * (m_bColour ? 3 : 1);
        if (!m_bColour) {
            std::memcpy(row, in, static_cast<std::size_t>(m_nWidth));
            continue;
        }
        for (int x = 0; x < m_nWidth; ++x) {
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
    }
    return packed;
}
