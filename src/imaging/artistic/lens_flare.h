// The lens flare: glows, discs and rings along the line from a light point through the
// picture's centre, each added onto the picture in its colour.
#pragma once

#include "imaging/engine/pixel_grid.h"

#include <vector>

enum FlareKind {
    FLARE_GLOW = 0,   // brightest at the centre
    FLARE_RAMP = 1,   // brightening toward the rim
    FLARE_DISC = 2,
    FLARE_RIM = 3,
    FLARE_RING = 4,   // a ring at 0.9 of the radius
    FLARE_RAYS = 5,
};

// The grey value (0 to 255) of pixel (x, y) of a sprite of the kind and side; kinds 0 to 4
// only (the rays are random). Sides below 2 give black.
int FlareSpriteValue(int kind, int side, int x, int y);

struct CFlareElement {
    float fPosition = 0.0f;    // 0 the centre, -1 the light point, +1 its mirror image
    float fSizeFactor = 0.0f;  // of the flare's base size
    RgbaPixel colour;
    int nKind = FLARE_DISC;
    int nSide = 0;             // sprite side in pixels
    // Kind 5 only: the part of the sprite the rays reach (the rest is black), with its place
    // in the sprite. The other kinds are computed where they land on the picture, so that a
    // sprite larger than the picture never needs more memory than the picture.
    CRgbaImage sprite;
    int nSpriteLeft = 0;
    int nSpriteTop = 0;
};

class CLensFlare {
public:
    // Appends an element whose sprite side is base size x size factor; a kind above 5 (or
    // below 0) gives an element that adds nothing.
    void AddElement(int kind, float position, float sizeFactor, int r, int g, int b, int baseSize);
    // Adds every element, the last first, onto the picture at strength percent, in place; the
    // light point's row counts from the bottom when the picture says so. Cancelled: the image
    // is freed.
    void Render(CRgbaImage& image, int strengthPercent, int lightX, int lightY) const;

    bool m_bEnabled = false;
    std::vector<CFlareElement> m_elements;
};

// The flare of the lens-flare operation: base size p0 % of the picture's height, sixteen
// elements, enabled.
CLensFlare MakeStandardLensFlare(int baseSize);
