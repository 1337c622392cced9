#include "imaging/engine/engine_random.h"

#include <cstdint>

namespace {
// A linear congruential generator whose 15 output bits are bits 16 to 30 of the state; it
// starts from 1 like an unseeded C library generator.
std::uint32_t g_nEngineRandState = 1;
}

int EngineRand()
{
    g_nEngineRandState = g_nEngineRandState * 214013u + 2531011u;
    return static_cast<int>((g_nEngineRandState >> 16) & 0x7FFF);
}

void SeedEngineRand(unsigned int seed)
{
    g_nEngineRandState = seed;
}
