#pragma once
// The program-wide random generator: one state for the whole run.

#include <cstdint>

// Restarts the generator from the given seed (tests) or from the clock.
void randomSeed(std::uint64_t seed);
void randomSeedFromClock();

// Uniform whole number in 0..k-1 without modulo bias; k = 0 stands for the
// whole 32-bit range (2^32 values).
std::uint32_t randomWhole(std::uint32_t k);
// Uniform real in [0, 1) with the full 64-bit resolution of the extended format.
long double randomReal();
