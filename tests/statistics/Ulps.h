#pragma once
// Comparing an extended result with a value known to some units in the last
// place: the measures whose rounding depends on the order of the operations.

#include <gtest/gtest.h>

#include <limits>

#include "statistics/Extended.h"

// True when actual lies within the given number of units in the last place
// of expected; 0 asks for the exact value.
inline testing::AssertionResult withinUlps(Extended actual, Extended expected, int ulps) {
    const Extended ulp = ext::nextafter(ext::fabs(expected), std::numeric_limits<Extended>::max()) -
                         ext::fabs(expected);
    if (ext::fabs(actual - expected) <= static_cast<Extended>(ulps) * ulp) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " is not within " << ulps << " ulp of " << expected;
}
