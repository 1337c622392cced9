// The engine's own 15-bit pseudo-random generator (values 0 to 32767). The program never
// seeds it, so a replayed random effect gives a different picture; tests seed it.
#pragma once

constexpr int ENGINE_RAND_MAX = 32767;

int EngineRand();
void SeedEngineRand(unsigned int seed);
