// A device-context path captured with a 3 by 3 transform and replayed as a new path: the text
// uses it to mirror and rotate glyph outlines before they become a clip region.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <array>
#include <vector>

class CSavedPath {
public:
    // Replaces the points by the DC's current path; returns the count (0 when it is empty).
    int Capture(HDC dc);
    // Draws the saved points into the DC (inside an open path they extend it).
    void Replay(HDC dc) const;
    // Applies the transform to every point, then begins a new path in the DC, replays and ends it.
    void Transform(HDC dc);
    // Sets the transform to the mirror about the vertical line through centre and applies it.
    void MirrorAbout(HDC dc, const POINT* centre);

    int Count() const { return static_cast<int>(m_points.size()); }
    const std::vector<POINT>& Points() const { return m_points; }

    // Row-major, applied to (x, y, 1).
    std::array<float, 9> m_matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};

private:
    std::vector<POINT> m_points;
    std::vector<BYTE> m_types;
};

// translate(centre) x scale(-1, 1) x translate(-centre).
std::array<float, 9> MirrorMatrix(POINT centre);
