#include "imaging/engine/engine_random.h"

namespace {
// A linear congruential generator whose 15 output bits are bits 16 to 30 of the state; it
// starts from 1 like an unseeded C library generator.
std::uint32_t g_nEngineRandState = 1;
}

int EngineRand()
{
    CEngineRandStream stream(g_nEngineRandState);
    const int value = stream.Next();
    g_nEngineRandState = stream.GetState();
    return value;
}

void SeedEngineRand(unsigned int seed)
{
    g_nEngineRandState = seed;
}

std::uint32_t GetEngineRandState()
{
    return g_nEngineRandState;
}

void SetEngineRandState(std::uint32_t state)
{
    g_nEngineRandState = state;
}

void CEngineRandStream::Skip(std::uint64_t n)
{
    // The step is s -> mul * s + add; squaring the affine map doubles the jump.
    std::uint32_t mul = kMul;
    std::uint32_t add = kAdd;
    std::uint32_t accMul = 1;
    std::uint32_t accAdd = 0;
    while (n) {
        if (n & 1) {
            accMul *= mul;
            accAdd = accAdd * mul + add;
        }
        add = add * (mul + 1);
        mul *= mul;
        n >>= 1;
    }
    m_nState = m_nState * accMul + accAdd;
}
