// The engine's own 15-bit pseudo-random generator (values 0 to 32767). The program never
// seeds it, so a replayed random effect gives a different picture; tests seed it.
#pragma once

#include <cstdint>

constexpr int ENGINE_RAND_MAX = 32767;

int EngineRand();
void SeedEngineRand(unsigned int seed);

// The generator's state, for effects that split their draws over several threads: each
// thread draws from a private stream moved ahead to its share, and the effect then leaves the
// generator where drawing everything in order would have left it.
std::uint32_t GetEngineRandState();
void SetEngineRandState(std::uint32_t state);

class CEngineRandStream {
public:
    explicit CEngineRandStream(std::uint32_t state) : m_nState(state) {}
    int Next()
    {
        m_nState = m_nState * kMul + kAdd;
        return static_cast<int>((m_nState >> 16) & 0x7FFF);
    }
    // Moves ahead by n draws at the cost of about log2(n) steps.
    void Skip(std::uint64_t n);
    std::uint32_t GetState() const { return m_nState; }

    static constexpr std::uint32_t kMul = 214013u;
    static constexpr std::uint32_t kAdd = 2531011u;

private:
    std::uint32_t m_nState;
};
