// Integer points, sizes and rectangles with the semantics that the drawing and document code
// relies on: a rectangle's right and bottom edges lie outside it, and it may be stored
// un-normalised until NormalizeRect is called.
#pragma once

#include "platform/core/to_int.h"
#include "platform/core/wintypes.h"

#include <cstdint>

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CSize : public SIZE {
public:
    constexpr CSize() = default;
    constexpr CSize(int x, int y) : SIZE{x, y} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    constexpr CSize operator+(CSize o) const { return {cx + o.cx, cy + o.cy}; }
    constexpr CSize operator-(CSize o) const { return {cx - o.cx, cy - o.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};

class CPoint : public POINT {
public:
    constexpr CPoint() = default;
    constexpr CPoint(int x_, int y_) : POINT{x_, y_} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    constexpr explicit CPoint(CSize s) : POINT{s.cx, s.cy} {}

    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr void Offset(CSize s) { Offset(s.cx, s.cy); }
    constexpr void SetPoint(int x_, int y_) { x = x_; y = y_; }

    constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    constexpr CPoint operator+(CSize s) const { return {x + s.cx, y + s.cy}; }
    constexpr CPoint operator-(CSize s) const { return {x - s.cx, y - s.cy}; }
    constexpr CSize operator-(CPoint p) const { return {x - p.x, y - p.y}; }
    constexpr CPoint operator+(CPoint p) const { return {x + p.x, y + p.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(CSize s) { Offset(s); return *this; }
    constexpr CPoint& operator-=(CSize s) { Offset(-s.cx, -s.cy); return *this; }
    constexpr CPoint& operator+=(CPoint p) { Offset(p.x, p.y); return *this; }
    constexpr CPoint& operator-=(CPoint p) { Offset(-p.x, -p.y); return *this; }
};

class CRect : public RECT {
public:
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(RECT r) : RECT(r) {}
    constexpr CRect(CPoint topLeft, CSize size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty when it has no area: width or height zero or negative.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside.
    constexpr bool PtInRect(POINT p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void NormalizeRect()
    {
        if (left > right) { const LONG t = left; left = right; right = t; }
        if (top > bottom) { const LONG t = top; top = bottom; bottom = t; }
    }
    // Growing and moving stop at the ends of the range rather than wrap around.
    constexpr void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(int l, int t, int r, int b)
    {
        left = SaturateToInt(std::int64_t{left} - l);
        top = SaturateToInt(std::int64_t{top} - t);
        right = SaturateToInt(std::int64_t{right} + r);
        bottom = SaturateToInt(std::int64_t{bottom} + b);
    }
    constexpr void DeflateRect(int dx, int dy)
    {
        InflateRect(SaturateToInt(-std::int64_t{dx}), SaturateToInt(-std::int64_t{dy}));
    }
    constexpr void OffsetRect(int dx, int dy)
    {
        left = SaturateToInt(std::int64_t{left} + dx);
        right = SaturateToInt(std::int64_t{right} + dx);
        top = SaturateToInt(std::int64_t{top} + dy);
        bottom = SaturateToInt(std::int64_t{bottom} + dy);
    }
    constexpr void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    constexpr void OffsetRect(CPoint p) { OffsetRect(p.x, p.y); }

    // Intersection and union of normalised rectangles; an empty result is set to all zeros,
    // and the union ignores an empty operand.
    bool IntersectRect(const RECT& a, const RECT& b);
    bool UnionRect(const RECT& a, const RECT& b);

    constexpr bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The largest rectangle of a picture's w x h proportions centred in r; r itself when it already
// has that size or the picture has none. The horizontal ratio is a double and the vertical one a
// float, as pictures have always been fitted, so fitted frames keep their pixel positions.
RECT FitPictureInRect(const RECT& r, int w, int h);
