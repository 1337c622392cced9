/*
 * Captures a device context's path as points and type bytes, then moves the saved points in place
 * by an affine matrix and emits them as a new path, so repeated transforms accumulate.
 */
#include "text/saved_path.h"

#include "platform/gdi/dc.h"

int CSavedPath::Capture(HDC dc)
{
    m_points.clear();
    m_types.clear();
    const int n = dc->GetPath(nullptr, nullptr, 0);
    if (n <= 0)
        return 0;
    m_points.resize(n);
    m_types.resize(n);
    const int got = dc->GetPath(m_points.data(), m_types.data(), n);
    if (got <= 0) {
        m_points.clear();
        m_types.clear();
        return 0;
    }
    m_points.resize(got);
    m_types.resize(got);
    return got;
}

void CSavedPath::Replay(HDC dc) const
{
    if (!m_points.empty())
        dc->PolyDraw(m_points.data(), m_types.data(), Count());
}

void CSavedPath::Transform(HDC dc)
{
    const auto& m = m_matrix;
    for (POINT& p : m_points) {
        const double x = p.x, y = p.y;
        p.x = static_cast<LONG>(m[0] * x + m[1] * y + m[2]);
        p.y = static_cast<LONG>(m[3] * x + m[4] * y + m[5]);
    }
    dc->BeginPath();
    Replay(dc);
    dc->EndPath();
}

void CSavedPath::MirrorAbout(HDC dc, const POINT* centre)
{
    m_matrix = MirrorMatrix(*centre);
    Transform(dc);
}

std::array<float, 9> MirrorMatrix(POINT c)
{
    // With c.x = 10 the first row gives x' = 20 - x, so 3 becomes 17 and 10 stays put; y is
    // unchanged.
    return {-1.0f, 0.0f, 2.0f * static_cast<float>(c.x), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}
