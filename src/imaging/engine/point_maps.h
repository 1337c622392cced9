// The coordinate maps of the pixel engine: for a destination pixel, the source position that
// feeds it. The concrete maps are final so that the warp drivers can call them directly; all
// of them but CJitterMap (which draws from the engine's generator) may run on several rows at
// once.
#pragma once

#include "imaging/engine/samplers.h"

#include <cmath>
#include <cstdint>

// The refraction index of the lens and sphere maps; their constructors store theirs here.
extern float g_fRefractionIndex;

// Distance of an integer offset, from its squares (exact while the offsets stay below 2^26,
// and never overflowing: offsets come from far-off centres too).
inline float IntDistance(std::int64_t dx, std::int64_t dy)
{
    const double x = static_cast<double>(dx);
    const double y = static_cast<double>(dy);
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// x - c without overflow, for centres anywhere in the int range.
inline std::int64_t Offset(int x, int c)
{
    return static_cast<std::int64_t>(x) - c;
}

class CPointMap {
public:
    virtual ~CPointMap() = default;
    virtual FloatPoint& Map(FloatPoint& out, int x, int y) const = 0;
};

class CScaleMap final : public CPointMap {
public:
    CScaleMap(float sx, float sy) : m_fSx(sx), m_fSy(sy) {}
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        out.x = static_cast<float>(x) * m_fSx;
        out.y = static_cast<float>(y) * m_fSy;
        return out;
    }
    float m_fSx;
    float m_fSy;
};

class CRotateMap final : public CPointMap {
public:
    CRotateMap(int cx, int cy, float cosA, float sinA) : m_nCx(cx), m_nCy(cy), m_fCos(cosA), m_fSin(sinA) {}
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        const float dx = static_cast<float>(Offset(x, m_nCx));
        const float dy = static_cast<float>(Offset(y, m_nCy));
        out.x = static_cast<float>(m_nCx) + dx * m_fCos + dy * m_fSin;
        out.y = static_cast<float>(m_nCy) - dx * m_fSin + dy * m_fCos;
        return out;
    }
    int m_nCx;
    int m_nCy;
    float m_fCos;
    float m_fSin;
};

// Turns the disc of the radius by an angle that grows toward the centre (k radians per pixel
// inside the rim). A radius below 1 is taken as 1.
class CTwirlMap final : public CPointMap {
public:
    CTwirlMap(int cx, int cy, int radius, float k) : m_nCx(cx), m_nCy(cy), m_nRadius(radius < 1 ? 1 : radius), m_fK(k) {}
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        const std::int64_t dx = Offset(x, m_nCx);
        const std::int64_t dy = Offset(y, m_nCy);
        const float d = IntDistance(dx, dy);
        if (d <= static_cast<float>(m_nRadius)) {
            const float a = (static_cast<float>(m_nRadius) - d) * m_fK;
            const float c = std::cos(a);
            const float s = std::sin(a);
            out.x = static_cast<float>(m_nCx) + static_cast<float>(dx) * c + static_cast<float>(dy) * s;
            out.y = static_cast<float>(m_nCy) - static_cast<float>(dx) * s + static_cast<float>(dy) * c;
        } else {
            out.x = static_cast<float>(x);
            out.y = static_cast<float>(y);
        }
        return out;
    }
    int m_nCx;
    int m_nCy;
    int m_nRadius;
    float m_fK;
};

// The maps that move a pixel along its ray from a centre: the offset times a factor of the
// distance. A radius below 1 is taken as 1.
class CRadialMap : public CPointMap {
public:
    CRadialMap(int cx, int cy, int radius) : m_nCx(cx), m_nCy(cy), m_nRadius(radius < 1 ? 1 : radius) {}
    int m_nCx;
    int m_nCy;
    int m_nRadius;

protected:
    FloatPoint& Along(FloatPoint& out, std::int64_t dx, std::int64_t dy, float f) const
    {
        out.x = static_cast<float>(m_nCx) + static_cast<float>(dx) * f;
        out.y = static_cast<float>(m_nCy) + static_cast<float>(dy) * f;
        return out;
    }
};

// Magnifies the disc toward its centre; it meets the picture at its rim.
class CCentreZoomMap final : public CRadialMap {
public:
    using CRadialMap::CRadialMap;
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        const std::int64_t dx = Offset(x, m_nCx);
        const std::int64_t dy = Offset(y, m_nCy);
        const float d = IntDistance(dx, dy);
        if (d <= static_cast<float>(m_nRadius))
            return Along(out, dx, dy, d / static_cast<float>(m_nRadius));
        out.x = static_cast<float>(x);
        out.y = static_cast<float>(y);
        return out;
    }
};

// Pulls the picture toward the centre; beyond the radius the source lies on the other side
// of the centre.
class CImplodeMap final : public CRadialMap {
public:
    using CRadialMap::CRadialMap;
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        const std::int64_t dx = Offset(x, m_nCx);
        const std::int64_t dy = Offset(y, m_nCy);
        return Along(out, dx, dy, 1.0f - IntDistance(dx, dy) / static_cast<float>(m_nRadius));
    }
};

class CWaveMap final : public CPointMap {
public:
    CWaveMap(int shiftX, int shiftY, float wavesY, float wavesX, int width, int height)
        : m_nShiftX(shiftX), m_nShiftY(shiftY), m_fWavesY(wavesY), m_fWavesX(wavesX),
          m_nWidth(width < 1 ? 1 : width), m_nHeight(height < 1 ? 1 : height)
    {
    }
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        constexpr float kTwoPi = 6.2831853f;
        out.x = static_cast<float>(x) + static_cast<float>(m_nShiftX) * std::sin(kTwoPi * static_cast<float>(y) * m_fWavesY / static_cast<float>(m_nHeight));
        out.y = static_cast<float>(y) - static_cast<float>(m_nShiftY) * std::sin(kTwoPi * static_cast<float>(x) * m_fWavesX / static_cast<float>(m_nWidth));
        return out;
    }
    int m_nShiftX;
    int m_nShiftY;
    float m_fWavesY;
    float m_fWavesX;
    int m_nWidth;
    int m_nHeight;
};

// A random displacement per pixel, -a/2 to a - 1 - a/2 across and likewise down; spans below
// 2 are taken as 2. Draws two numbers of the engine's generator per call (the row first).
class CJitterMap final : public CPointMap {
public:
    CJitterMap(int a, int b) : m_nA(a < 2 ? 2 : a), m_nB(b < 2 ? 2 : b), m_nHa(m_nA / 2), m_nHb(m_nB / 2) {}
    FloatPoint& Map(FloatPoint& out, int x, int y) const override;
    // The same displacement from two numbers already drawn.
    FloatPoint& MapDrawn(FloatPoint& out, int x, int y, int r1, int r2) const
    {
        out.x = static_cast<float>(static_cast<std::int64_t>(x) + r2 % m_nA - m_nHa);
        out.y = static_cast<float>(static_cast<std::int64_t>(y) + r1 % m_nB - m_nHb);
        return out;
    }
    int m_nA;
    int m_nB;
    int m_nHa;
    int m_nHb;
};

// The four cylinders: 1 and 3 squeeze the rows (horizontal), 2 and 4 the columns (vertical);
// 1 and 2 bulge at mid-picture, 3 and 4 at the edges. Where the squeeze leaves nothing of the
// picture, the position is -1 (the background).
class CCylinderMap final : public CPointMap {
public:
    CCylinderMap(int variant, int width, int height, float fraction)
        : m_nVariant(variant), m_nWidth(width < 1 ? 1 : width), m_nHeight(height < 1 ? 1 : height),
          m_fDepth(fraction * static_cast<float>(m_nHeight))
    {
    }
    FloatPoint& Map(FloatPoint& out, int x, int y) const override;
    int m_nVariant;
    int m_nWidth;
    int m_nHeight;
    float m_fDepth;
};

// (u', v') of a ray through the curved surface of the ellipse, with the process-wide index.
FloatPoint Refract(float rx2, float ry2, float r2, float u, float v);

// The ellipse of radii rx, ry centred on (rx, ry) of the image being warped, seen through
// glass: the lens leaves positions outside it in place, the sphere maps them to (-1, -1).
// Radii that are not above 0 are taken as 1.
class CRefractionMap : public CPointMap {
public:
    CRefractionMap(float index, float rx, float ry);
    // False outside the ellipse (out untouched).
    bool MapInside(FloatPoint& out, int x, int y) const
    {
        const float u = static_cast<float>(x) - m_fRx + 0.5f;
        const float v = (m_fRy - static_cast<float>(y)) - 0.5f;
        if (!(u * u / m_fRx2 + v * v / m_fRy2 < 1.0f))
            return false;
        // u and v are measured from the pixel's centre; the half pixel comes off again so
        // that an index of 1 (no refraction) maps every pixel onto itself.
        const FloatPoint r = Refract(m_fRx2, m_fRy2, m_fR2, u, v);
        out.x = r.x + m_fRx - 0.5f;
        out.y = m_fRy - r.y - 0.5f;
        return true;
    }
    float m_fRx;
    float m_fRx2;
    float m_fRy;
    float m_fRy2;
    float m_fR;
    float m_fR2;
    float m_fIndex;
};

class CLensMap final : public CRefractionMap {
public:
    using CRefractionMap::CRefractionMap;
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        if (!MapInside(out, x, y)) {
            out.x = static_cast<float>(x);
            out.y = static_cast<float>(y);
        }
        return out;
    }
};

class CSphereMap final : public CRefractionMap {
public:
    using CRefractionMap::CRefractionMap;
    FloatPoint& Map(FloatPoint& out, int x, int y) const override
    {
        if (!MapInside(out, x, y)) {
            out.x = -1.0f;
            out.y = -1.0f;
        }
        return out;
    }
};
