#pragma once
// The program's extended real is C++'s long double, and its code relies on
// that being the x87 80-bit extended format: a 64-bit significand with an
// explicit leading bit and a 15-bit exponent. The checked arithmetic and its
// tolerance (statistics/UExtendedTools.h) and the exact conversions between
// decimal text and extended values (input/UZahlText.cpp) are written for
// those bits, so every header of code that depends on the format includes
// this one, and a compiler with another long double stops here.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::is_iec559, "long double must follow IEEE 754");
