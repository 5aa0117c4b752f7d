#include "statistics/Zufall.h"

#include <chrono>
#include <random>

namespace {

// The one generator of the program. Until the first reseed it runs from the
// engine's default seed.
std::mt19937_64& generator() {
    static std::mt19937_64 engine;
    return engine;
}

RandomSeedSource seedSource = nullptr;

} // namespace

void randomSeed(std::uint64_t seed) {
    generator().seed(seed);
}

void setRandomSeedSource(RandomSeedSource source) {
    seedSource = source;
}

void randomSeedFromClock() {
    if (seedSource != nullptr) {
        randomSeed(seedSource());
        return;
    }
    // Wall clock and monotonic clock together, so that two reseeds within one
    // tick of the wall clock still differ.
    const auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto mono =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
                      static_cast<std::uint32_t>(mono), static_cast<std::uint32_t>(mono >> 32)};
    generator().seed(seq);
}

std::uint32_t randomWhole(std::uint32_t k) {
    if (k == 0) {
        // The whole 32-bit range, 2^32 values: every 32-bit pattern is fair.
        return static_cast<std::uint32_t>(generator()() >> 32);
    }
    // Rejection instead of a plain remainder: draws at or above the largest
    // multiple of k below 2^64 are thrown away, so that every remainder is
    // equally likely. limit = 2^64 - (2^64 mod k), computed without 2^64.
    const std::uint64_t range = k;
    const std::uint64_t rest = (0 - range) % range; // 2^64 mod k
    for (;;) {
        const std::uint64_t draw = generator()();
        if (rest == 0 || draw < 0 - rest) {
            return static_cast<std::uint32_t>(draw % range);
        }
    }
}

Extended randomReal() {
    // A 64-bit draw fits the 64-bit significand exactly, and scaling by 2^-64
    // only changes the exponent: every multiple of 2^-64 in [0, 1) is equally
    // likely, and the largest value is 1 - 2^-64.
    return static_cast<Extended>(generator()()) * 0x1p-64;
}
