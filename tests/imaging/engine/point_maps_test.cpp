#include "imaging/engine/engine_random.h"
#include "imaging/engine/point_maps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

FloatPoint MapOf(const CPointMap& map, int x, int y)
{
    FloatPoint p;
    return map.Map(p, x, y);
}

void ExpectPoint(float x, float y, const FloatPoint& p)
{
    EXPECT_NEAR(x, p.x, 1e-4f);
    EXPECT_NEAR(y, p.y, 1e-4f);
}

TEST(PointMaps, TwirlTurnsInsideTheRadiusOnly)
{
    const CTwirlMap twirl(10, 10, 5, 0.1f);
    ExpectPoint(15, 10, MapOf(twirl, 15, 10));   // on the radius: angle 0
    ExpectPoint(20, 3, MapOf(twirl, 20, 3));     // outside
    // (13, 10): d = 3, a = 0.2
    ExpectPoint(10 + 3 * std::cos(0.2f), 10 - 3 * std::sin(0.2f), MapOf(twirl, 13, 10));
    ExpectPoint(10, 10, MapOf(CTwirlMap(10, 10, 0, 1.0f), 10, 10));   // a radius of 0 is 1
}

TEST(PointMaps, CentreZoomAndImplode)
{
    ExpectPoint(12, 10, MapOf(CCentreZoomMap(10, 10, 8), 14, 10));   // f = 4 / 8
    ExpectPoint(30, 10, MapOf(CCentreZoomMap(10, 10, 8), 30, 10));
    ExpectPoint(12, 10, MapOf(CImplodeMap(10, 10, 8), 14, 10));      // f = 1 - 4 / 8
    ExpectPoint(4, 10, MapOf(CImplodeMap(10, 10, 8), 22, 10));       // f = -0.5: other side
    FloatPoint p = MapOf(CImplodeMap(0, 0, 0), 3, 4);                // radius 0 taken as 1
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(PointMaps, ScaleRotateAndWave)
{
    ExpectPoint(1.5f, 9, MapOf(CScaleMap(0.5f, 3), 3, 3));
    ExpectPoint(3, 4, MapOf(CRotateMap(5, 5, 0.0f, 1.0f), 6, 3));
    // shiftX 4, one wave down the height 8: at y = 2 a quarter wave.
    ExpectPoint(4, 2, MapOf(CWaveMap(4, 0, 1.0f, 1.0f, 8, 8), 0, 2));
    ExpectPoint(2, -1, MapOf(CWaveMap(0, 3, 1.0f, 1.0f, 8, 8), 2, 2));
}

TEST(PointMaps, CylinderSqueezesAndLeavesNoDivisionByZero)
{
    // Variant 1 at y = 0: q = 1, s = 0: no change.
    ExpectPoint(5, 0, MapOf(CCylinderMap(1, 10, 10, 0.25f), 5, 0));
    // Variant 3 at y = 0: s = 2 x 2.5 = 5 of a width 10: nothing left, background.
    ExpectPoint(-1, 0, MapOf(CCylinderMap(3, 10, 10, 0.25f), 5, 0));
    // Variant 2 at x = 5 (half way): q = -1, s = 2 x 2 = 4; (y - 4) x 10 / 2.
    ExpectPoint(5, 5, MapOf(CCylinderMap(2, 10, 10, 0.2f), 5, 5));
    ExpectPoint(5, -1, MapOf(CCylinderMap(2, 10, 10, 0.2f), 5, 3));   // below 0
    ExpectPoint(5, 10, MapOf(CCylinderMap(2, 10, 10, 0.2f), 5, 6));   // the height itself stays
    ExpectPoint(5, -1, MapOf(CCylinderMap(2, 10, 10, 0.2f), 5, 7));   // above the height
    ExpectPoint(5, 7, MapOf(CCylinderMap(2, 10, 10, 0.0f), 5, 7));
}

TEST(PointMaps, JitterDrawsTheRowNumberFirst)
{
    SeedEngineRand(5);
    const int r1 = EngineRand();
    const int r2 = EngineRand();
    SeedEngineRand(5);
    ExpectPoint(10 + r2 % 6 - 3, 20 + r1 % 2 - 1, MapOf(CJitterMap(6, 1), 10, 20));
}

TEST(PointMaps, LensWithoutRefractionIsTheIdentityAndTheSphereCutsItsCorners)
{
    const CLensMap lens(1.0f, 4.0f, 3.0f);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ExpectPoint(static_cast<float>(x), static_cast<float>(y), MapOf(lens, x, y));
    const CSphereMap sphere(1.77f, 4.0f, 3.0f);
    EXPECT_FLOAT_EQ(1.77f, g_fRefractionIndex);
    ExpectPoint(-1, -1, MapOf(sphere, 0, 0));
    ExpectPoint(-1, -1, MapOf(sphere, 7, 5));
    const FloatPoint c = MapOf(sphere, 4, 3);   // near the middle the ray is hardly bent
    EXPECT_NEAR(4.0f, c.x, 0.5f);
    EXPECT_NEAR(3.0f, c.y, 0.5f);
}

// The refraction as first written: arc cosines, arc sines and a tangent, in double.
double LiteralShift(double c, double z, double n)
{
    const double theta = 3.14159265358979323846 / 2 - std::acos(c / std::sqrt(z * z + c * c));
    const double delta = theta - std::asin(std::sin(theta) / n);
    return c - std::tan(delta) * z;
}

TEST(PointMaps, RefractionMatchesTheArcFunctionForm)
{
    for (float n : {1.5f, 1.77f, 3.0f, 9.99f}) {
        g_fRefractionIndex = n;
        for (float u = -39.5f; u < 40.0f; u += 3.0f)
            for (float v = -29.5f; v < 30.0f; v += 3.0f) {
                const double q = 1.0 - u * u / 1600.0 - v * v / 900.0;
                if (q <= 0)
                    continue;
                const double z = std::sqrt(q * 900.0);
                const FloatPoint r = Refract(1600, 900, 900, u, v);
                EXPECT_NEAR(LiteralShift(u, z, n), r.x, 2e-3) << u << "," << v << " n " << n;
                EXPECT_NEAR(LiteralShift(v, z, n), r.y, 2e-3) << u << "," << v << " n " << n;
            }
    }
}

TEST(PointMaps, RefractionBendsTowardTheCentre)
{
    g_fRefractionIndex = 1.5f;
    const FloatPoint r = Refract(100, 100, 100, 6, 0);
    EXPECT_LT(r.x, 6.0f);
    EXPECT_GT(r.x, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, r.y);
}

}
