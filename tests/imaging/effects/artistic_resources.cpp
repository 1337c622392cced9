// The brushes and textures of the painting operations, as the resource library would hold
// them: small packed DIBs, installed for every test of this program.
#include "imaging/bitmap/dib_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// A bottom-up 24-bit packed DIB whose red channel is a soft disc (the brush shape) and whose
// green and blue vary, so that textures add colour.
std::vector<BYTE> DiscDib(int side)
{
    const int stride = (side * 3 + 3) & ~3;
    std::vector<BYTE> bytes(40 + static_cast<std::size_t>(stride) * side, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(side));
    put32(8, static_cast<std::uint32_t>(side));
    bytes[12] = 1;
    bytes[14] = 24;
    const int r = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int d2 = (x - r) * (x - r) + (y - r) * (y - r);
            BYTE* p = &bytes[40 + static_cast<std::size_t>(y) * stride + 3 * x];
            p[0] = static_cast<BYTE>(x * 20);                                   // B
            p[1] = static_cast<BYTE>(y * 20);                                   // G
            p[2] = d2 <= r * r ? static_cast<BYTE>(255 - 200 * d2 / (r * r + 1)) : 0;   // R
        }
    return bytes;
}

class CArtisticResources : public IBitmapResources {
public:
    bool GetResource(WORD id, const char* type, std::vector<BYTE>& bytes) override
    {
        static const WORD kIds[] = {221, 233, 234, 235, 237, 244, 245, 246, 240, 258, 262, 266, 267};
        if (std::strcmp(type, RT_BITMAP_TYPE) != 0 || std::find(std::begin(kIds), std::end(kIds), id) == std::end(kIds))
            return false;
        bytes = DiscDib(id % 2 ? 9 : 7);
        return true;
    }
};

class CResourcesEnvironment : public testing::Environment {
public:
    void SetUp() override { SetBitmapResources(&m_resources); }
    void TearDown() override { SetBitmapResources(nullptr); }

private:
    CArtisticResources m_resources;
};

const auto* const g_environment = testing::AddGlobalTestEnvironment(new CResourcesEnvironment);

}
