// The frames a scanner sends for one picture (grey, colour interleaved, or one frame per
// colour), at 1, 8 or 16 bits a sample, made into a packed DIB: 8-bit grey with its grey
// colour table, or 24-bit colour, rows bottom-up. No SANE here: the device code hands in the
// frames' description and bytes.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>

enum ScanFrameKind : int { SCAN_FRAME_GRAY, SCAN_FRAME_RGB, SCAN_FRAME_RED, SCAN_FRAME_GREEN, SCAN_FRAME_BLUE };

struct CScanFrameFormat {
    int kind = SCAN_FRAME_GRAY;
    int depth = 8;            // bits a sample: 1, 8 or 16 (16-bit samples in the host's order)
    int pixelsPerLine = 0;
    int bytesPerLine = 0;     // may hold padding beyond the pixels
    int lines = -1;           // -1: not known before the end (hand scanners)
};

class CScanImage {
public:
    // Adds one frame with its bytes as read; false when its description cannot be taken (an
    // unknown depth, lines shorter than their pixels, or a colour frame of another width than
    // the first).
    bool AddFrame(const CScanFrameFormat& format, const std::vector<BYTE>& bytes);
    bool IsEmpty() const { return m_nWidth == 0 || m_nHeight == 0; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // The packed DIB (header, colour table for grey, rows); empty when no frame was added.
    std::vector<BYTE> ToPackedDib() const;

private:
    // One sample of a line as 8 bits.
    static BYTE Sample(const BYTE* line, int depth, int index);

    bool m_bColour = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    // Top-down, 3 bytes (R, G, B) or 1 byte (grey) a pixel.
    std::vector<BYTE> m_pixels;
};
