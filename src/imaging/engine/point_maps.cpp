#include "imaging/engine/point_maps.h"

#include "imaging/engine/engine_random.h"

#include <algorithm>

float g_fRefractionIndex = 1.77f;

FloatPoint& CJitterMap::Map(FloatPoint& out, int x, int y) const
{
    const int r1 = EngineRand();
    const int r2 = EngineRand();
    return MapDrawn(out, x, y, r1, r2);
}

FloatPoint& CCylinderMap::Map(FloatPoint& out, int x, int y) const
{
    constexpr float kTwoPi = 6.2831853f;
    const bool horizontal = m_nVariant == 1 || m_nVariant == 3;
    const bool vertical = m_nVariant == 2 || m_nVariant == 4;
    out.x = static_cast<float>(x);
    out.y = static_cast<float>(y);
    if (!horizontal && !vertical)
        return out;
    const float q = horizontal ? std::cos(kTwoPi * static_cast<float>(y) / static_cast<float>(m_nHeight))
                               : std::cos(kTwoPi * static_cast<float>(x) / static_cast<float>(m_nWidth));
    const float s = m_nVariant <= 2 ? m_fDepth * (1.0f - q) : m_fDepth * (1.0f + q);
    // A squeeze of the whole side or more leaves no picture to sample: the background.
    if (horizontal) {
        const float span = static_cast<float>(m_nWidth) - 2.0f * s;
        out.x = span > 0.0f ? (static_cast<float>(x) - s) * static_cast<float>(m_nWidth) / span : -1.0f;
    } else {
        const float span = static_cast<float>(m_nHeight) - 2.0f * s;
        const float sy = span > 0.0f ? (static_cast<float>(y) - s) * static_cast<float>(m_nHeight) / span : -1.0f;
        out.y = (sy < 0.0f || sy > static_cast<float>(m_nHeight)) ? -1.0f : sy;
    }
    return out;
}

FloatPoint Refract(float rx2, float ry2, float r2, float u, float v)
{
    const float n = g_fRefractionIndex;
    const float z = std::sqrt(std::max(0.0f, (1.0f - u * u / rx2 - v * v / ry2) * r2));
    // The deviation of one component: theta = pi/2 - arccos(c / len) = arcsin(c / len), so
    // tan(theta) = c / z, and delta = theta - arcsin(sin(theta) / n). tan(delta) follows from
    // the two tangents without any arc function: tan(a - b) = (tan a - tan b) / (1 + tan a tan b).
    const auto shift = [n, z](float c) {
        const float len = std::sqrt(z * z + c * c);
        if (n == 1.0f || !(len > 0.0f) || !(z > 0.0f))
            return c;   // no bend (and none to compute on the rim)
        const float t = c / (len * n);
        if (!(std::fabs(t) < 1.0f)) {
            // An index below 1 can ask for a sine past 1: the ray grazes the surface.
            const float delta = std::asin(std::clamp(c / len, -1.0f, 1.0f)) - std::asin(std::clamp(t, -1.0f, 1.0f));
            return c - std::tan(delta) * z;
        }
        const float tanA = c / z;
        const float tanB = t / std::sqrt(1.0f - t * t);
        return c - z * (tanA - tanB) / (1.0f + tanA * tanB);
    };
    return FloatPoint{shift(u), shift(v)};
}

CRefractionMap::CRefractionMap(float index, float rx, float ry)
{
    m_fRx = rx > 0.0f ? rx : 1.0f;
    m_fRy = ry > 0.0f ? ry : 1.0f;
    m_fRx2 = m_fRx * m_fRx;
    m_fRy2 = m_fRy * m_fRy;
    m_fR = std::min(m_fRx, m_fRy);
    m_fR2 = m_fR * m_fR;
    m_fIndex = index;
    g_fRefractionIndex = index;
}
