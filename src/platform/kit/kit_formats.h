// The kit's file format numbers and how each is written.
#pragma once

constexpr int KIT_FORMAT_PCX = 1;
constexpr int KIT_FORMAT_TIFF = 3;
constexpr int KIT_FORMAT_TGA = 4;
constexpr int KIT_FORMAT_JPEG_ALT = 5;      // written like JPEG
constexpr int KIT_FORMAT_BMP = 6;
constexpr int KIT_FORMAT_JPEG = 10;
constexpr int KIT_FORMAT_EPS = 16;
constexpr int KIT_FORMAT_PCD = 57;
constexpr int KIT_FORMAT_PNG = 75;
constexpr int KIT_FORMAT_PSD = 76;
constexpr int KIT_FORMAT_JPEG_422 = 164;    // written like JPEG

// The program's usual quality factor for JPEG.
constexpr int KIT_DEFAULT_QUALITY_FACTOR = 25;

struct KitFormat {
    int number;
    const char* magick;     // GraphicsMagick coder; null for the kit's own PSD coder
    bool jpeg;              // takes a quality factor
};

// The row of a format number; null for a number the kit does not know.
const KitFormat* FindKitFormat(int number);

// The kit's quality factor (2 = best, 255 = smallest file; 0 or less = the usual 25) as a
// libjpeg quality of 1 to 100.
int KitJpegQuality(int qualityFactor);
