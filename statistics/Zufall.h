#pragma once
// The program-wide random generator: one state for the whole run.

#include <cstdint>

#include "statistics/Extended.h"

// Restarts the generator from the given seed (tests) or from the clock.
void randomSeed(std::uint64_t seed);
void randomSeedFromClock();

// Where randomSeedFromClock takes its seed. The program leaves it at the
// clock; a test that must replay the program's samples puts its own source in
// place, and every later clock reseed calls it and restarts the generator as
// randomSeed would with its answer. nullptr gives the clock back.
using RandomSeedSource = std::uint64_t (*)();
void setRandomSeedSource(RandomSeedSource source);

// Uniform whole number in 0..k-1 without modulo bias; k = 0 stands for the
// whole 32-bit range (2^32 values).
std::uint32_t randomWhole(std::uint32_t k);
// Uniform real in [0, 1) with the full 64-bit resolution of the extended format.
Extended randomReal();
