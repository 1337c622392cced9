/*
 * Intersects and unites rectangles and fits pictures into frames. Both rectangle operations finish
 * reading their operands before writing, so either operand may be the rectangle itself.
 */
#include "platform/core/geometry.h"

#include <algorithm>

bool CRect::IntersectRect(const RECT& a, const RECT& b)
{
    // Rectangles that only touch, such as 0..10 and 10..20, give left = right = 10 and count as
    // empty.
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

bool CRect::UnionRect(const RECT& a, const RECT& b)
{
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    if (ra.IsRectEmpty()) { *this = rb; return true; }
    if (rb.IsRectEmpty()) { *this = ra; return true; }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return true;
}

RECT FitPictureInRect(const RECT& r, int w, int h)
{
    const int rw = r.right - r.left;
    const int rh = r.bottom - r.top;
    if ((rw == w && rh == h) || w <= 0 || h <= 0)
        return r;
    const double sx = static_cast<double>(rw) / w;
    const float sy = static_cast<float>(rh) / static_cast<float>(h);
    // The smaller ratio keeps both sides inside: 200 x 100 in a 100 x 100 frame scales by 0.5 to
    // 100 x 50, placed 25 below the frame's top.
    const double scale = sx < sy ? sx : sy;
    const int nw = static_cast<int>(w * scale + 0.5);
    const int nh = static_cast<int>(h * scale + 0.5);
    const int left = r.left + (rw - nw) / 2;
    const int top = r.top + (rh - nh) / 2;
    return RECT{left, top, left + nw, top + nh};
}
