#pragma once
// Comparing an extended result with a value known to some units in the last
// place: the measures whose rounding depends on the order of the operations.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

// True when actual lies within the given number of units in the last place
// of expected; 0 asks for the exact value.
inline testing::AssertionResult withinUlps(long double actual, long double expected, int ulps) {
    const long double ulp = std::nextafter(std::fabs(expected), LDBL_MAX) - std::fabs(expected);
    if (std::fabs(actual - expected) <= static_cast<long double>(ulps) * ulp) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " is not within " << ulps << " ulp of " << expected;
}
