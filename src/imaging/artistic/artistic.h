// The artistic effects of the pixel engine: tiles, ramps, streaks, radial blurs, sketch
// strokes, mirrors and repeats, paint dabs, brush strokes and scattered textures. Each follows
// the engine's progress and cancel protocol; a cancelled or failed effect gives the empty image.
// Random choices draw from the engine's generator, one draw after another on the calling
// thread, so that a seeded generator gives the same picture every time.
#pragma once

#include "imaging/engine/pixel_grid.h"

// Tiles of min(W, H) / tilesAcross pixels pushed away from the centre by up to the
// displacement percent of twice their size, over a background: 0 white, 1 black, 2 transparent
// light grey, 3 the picture, 4 the picture inverted. New image.
CRgbaImage ScatterTiles(const CRgbaImage& source, int tilesAcross, int displacementPercent, int background);
// Random white ramps of up to maxWidth pixels on all four edges. New image.
CRgbaImage BleachEdges(const CRgbaImage& source, int maxWidth);
// A brightness ramp from about -64 to +64 across every period of columns. New image.
CRgbaImage ShadeColumns(const CRgbaImage& source, int period);
// Streaks drawn from the edges found along each row: style 0 solid, 1 fading; direction 1 to
// the left, 0 to the right; other styles or directions give a copy. New image.
CRgbaImage StreakEdges(const CRgbaImage& source, int style, int direction, int threshold, int maxLength, int comparison);
// Each pixel averaged along its line to the centre, or along its circle about the centre,
// over a length that grows with its distance from the centre. New images.
CRgbaImage ZoomBlur(const CRgbaImage& source, int strength);
CRgbaImage SpinBlur(const CRgbaImage& source, int strength);
// Rebuilds the rows of one field (keptField 1 keeps the odd rows) by line doubling (method 0)
// or by the average of the rows around. New image.
CRgbaImage Deinterlace(const CRgbaImage& source, int keptField, int method);
// Black and white horizontal strokes of random length and depth around each pixel. The last
// argument is reserved and ignored. New image.
CRgbaImage StrokeSketch(const CRgbaImage& source, int strokeFactor, int threshold, int reserved);
// Square tiles lifted toward the viewer and pushed away from the centre, with shaded sides.
// New image.
CRgbaImage ExtrudeTiles(const CRgbaImage& source, int tileSize, int maxDisplacement);

// The order in which ExtrudeTiles sorts its tiles: the selection sort that swaps whenever a
// later entry is smaller, applied to the keys, as a permutation of their indices. Exact for
// ties too, in O(n log n) plus the square of the longest run of equal keys.
void SwapSelectionOrder(const long long* keys, int count, int* order);

// In place on the whole picture: the right half becomes the mirror of the left half, the
// bottom half that of the top half, or both (quarters).
CRgbaImage MirrorLeftHalf(CRgbaImage& image);
CRgbaImage MirrorTopHalf(CRgbaImage& image);
CRgbaImage MirrorQuarters(CRgbaImage& image);
// A mosaic of tiles each showing the picture around its centre at half size. New image.
CRgbaImage TileLensImage(const CRgbaImage& source, int tilesAcross, int tilesDown);
// The shrunken picture repeated across and down. New image.
CRgbaImage RepeatImage(const CRgbaImage& source, int across, int down);

// Circular dabs of the picture's colours laid over a white canvas (the nearest dab centre wins
// each pixel), over a transparent canvas on twice the grid, or with black outlines. Parts of
// the picture outside the processing rectangle (the selection rectangle for the transparent
// dabs) are kept. New images.
CRgbaImage PaintDabs(const CRgbaImage& source, int radius);
CRgbaImage PaintDabsTransparent(const CRgbaImage& source, int radius);
CRgbaImage PaintDabsOutlined(const CRgbaImage& source, int radius);
// One dab: the source colour at the centre (held inside the bounds) on every canvas pixel of
// the disc whose depth (0 at the centre, 255 at the rim) beats the depth stored there.
void StampDisc(CRgbaImage& canvas, int cx, int cy, int radius, CFloatImage& depth, const CRgbaImage& source);
// Pixels whose luminance differs from the average of their neighbours' become opaque black.
CRgbaImage OutlineFlatAreas(const CRgbaImage& image);

// Brush-stroke parameters; only the first three are read.
struct CBrushParams {
    int nErrorThreshold = 100;
    int nBrushSize = 8;
    int nIterations = 1;
    float fReserved1 = 1.0f;
    float fReserved2 = 1.0f;
    int nReserved3 = 0;
    int nReserved4 = 0;
    float fReserved5 = 1.0f;
    float fReserved6 = 1.0f;
    int nReserved7[6] = {};
};
// One pass of brush strokes: where the picture differs from its blurred self, the brush turned
// along the local edge is stamped in the blurred colour. Paints into the canvas; on cancel the
// canvas is freed. An empty canvas or brush paints nothing.
void BrushPaint(const CRgbaImage& source, CRgbaImage& canvas, const CBrushParams& params, const CRgbaImage& brush);
// One brush stamp centred on (x, y), blended by the brush's red channel, behind what earlier
// stamps of the pass covered more strongly.
void StampBrush(CRgbaImage& canvas, int x, int y, RgbaPixel colour, const CRgbaImage& brush, CMaskImage& coverage);
// Each pixel the average of the size x size square around it (cut at the picture's edges), at
// a cost per pixel that does not depend on the size. A size below 2 gives a copy. New image.
CRgbaImage BoxBlurImage(const CRgbaImage& source, int size);

struct CTextureScatter {
    int nCount = 100;
    int nMinSize = 10;
    int nMaxSize = 50;
    int nMinIntensity = 25;
    int nMaxIntensity = 100;
};
// count stamps of the texture, at random places, sizes and intensities, added to the picture;
// in place. Cancelled: the image is freed.
CRgbaImage ScatterTexture(CRgbaImage& image, const CTextureScatter& params, const CRgbaImage& texture);
void StampTexture(CRgbaImage& image, int x0, int y0, int size, int intensity, const CRgbaImage& texture);

// The thumbnail of a folded card: the front page curling open over the inside page, curl
// height added below. New image W x (H + curl height); no cancel.
CRgbaImage RenderPageTurn(const CRgbaImage& front, const CRgbaImage& inside, int curlWidthPercent, int curlHeightPercent,
                          int shadeWidthPercent, int darknessPercent);
