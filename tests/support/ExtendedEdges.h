#pragma once

// The edge values of the x87 format, for the tests that hold the two builds
// of Extended to the same bits: the differential test (value by value
// against the x87 unit) and the x87 unit's digests (where there is no unit).
// The digests are folded over these values in this order; a value added,
// removed or moved changes them, so take the new digests from the x87 build.

#include <cstdint>
#include <limits>
#include <vector>

#include "statistics/Extended.h"

// Zeros, denormals, the normal range's ends, the neighbours of 1, 2 and the
// powers of two where a 64-bit whole number ends, and infinity, each with
// both signs, then a NaN.
inline std::vector<Extended> extendedEdgeValues() {
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    const std::vector<ExtendedFields> positive{
        {false, 0, 0},                      // zero
        {false, 0, 1},                      // smallest denormal
        {false, 0, 2},                      //
        {false, 0, 3},                      //
        {false, 0, Top - 1},                // largest denormal
        {false, 0, Top >> 1},               // a denormal power of two
        {false, 1, Top},                    // smallest normal
        {false, 1, Top + 1},                //
        {false, 1, ~0ULL},                  //
        {false, 2, Top},                    //
        {false, 16383, Top},                // 1
        {false, 16383, Top + 1},            // 1 + ulp
        {false, 16382, ~0ULL},              // 1 - ulp/2
        {false, 16384, Top},                // 2
        {false, 16384, 0xC000000000000000}, // 3
        {false, 16382, Top},                // 0.5
        {false, 16383 + 62, ~0ULL},         // 2^63 - 1
        {false, 16383 + 63, Top},           // 2^63
        {false, 16383 + 63, ~0ULL},         // 2^64 - 1
        {false, 16383 + 64, Top},           // 2^64
        {false, 0x7FFE, ~0ULL},             // largest
        {false, 0x7FFE, Top},               // 2^16383
        {false, 0x7FFD, ~0ULL},             //
        {false, 0x7FFF, Top},               // infinity
    };
    std::vector<Extended> values;
    for (ExtendedFields f : positive) {
        values.push_back(extFromFields(f));
        f.negative = true;
        values.push_back(extFromFields(f));
    }
    values.push_back(std::numeric_limits<Extended>::quiet_NaN());
    return values;
}

// Encodings no operation produces (pseudo-denormal, unnormal,
// pseudo-infinity, pseudo-NaN). The x87 unit refuses all but the first as
// operands; classification and comparisons must still agree on them.
inline std::vector<Extended> extendedNonCanonicalValues() {
    constexpr std::uint64_t Top = std::uint64_t{1} << 63;
    const std::vector<ExtendedFields> fields{{false, 0, Top | 5}, {true, 0, Top},
                                             {false, 16383, 5},   {true, 1, 0},
                                             {false, 0x7FFF, 0},  {false, 0x7FFF, 5}};
    std::vector<Extended> values;
    for (const ExtendedFields& f : fields) {
        values.push_back(extFromFields(f));
    }
    return values;
}
