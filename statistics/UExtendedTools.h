#pragma once
// Numeric core of the program: 80-bit extended arithmetic with explicit faults.
//
// Every value of the statistics is an Extended (statistics/Extended.h): the
// x87 extended format (64-bit significand, 15-bit exponent), in hardware on
// x86-64 and through MPFR elsewhere, with the same bits either way. Each
// operation below is one operation of that format rounded to nearest, ties to
// even, followed by a check of its result: the three arithmetic faults
// (invalid operation, division by zero, overflow) are raised as C++
// exceptions carrying the program's German messages, so that no infinity or
// NaN ever reaches a result. Underflow and inexact results stay silent, as on
// the FPU with those exceptions masked.
//
// The tolerant tests `ExtIsZero`, `ExtIsEqual` and `ExtIsWhole` compare
// extended reals with the tolerance `ExtEpsilon`, about four units in the last
// place of 1.0.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "statistics/Extended.h"

// Base of the three arithmetic faults; what() is the message the user sees.
class EMathError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide() : EMathError("Gleitkommadivision durch Null") {}
};

class EOverflow : public EMathError {
  public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

// 2^-61 * (1 + 561 * 2^-63): sign 0, biased exponent 0x3FC2, significand 0x8000000000000231,
// the extended value nearest to the decimal 4.336808689942018E-19. Written as
// its bits so that they do not depend on how a compiler reads a decimal.
// Why about four units in the last place of 1.0 (2^-63 each): the percentile's
// rank and the values the mode compares carry the rounding of a few extended
// operations, up to half a unit each, so a rank that is whole and values that
// are equal in exact arithmetic still test so; values that differ anywhere in
// the 15 digits a field shows are some 10^-15 apart relative to their size,
// far above the tolerance, and stay different.
inline constexpr Extended ExtEpsilon = extConstant(0x3FC2, 0x8000000000000231);

// Checked operations. Operands are finite; a result that would be an infinity
// or a NaN raises the matching fault instead.
Extended extAdd(Extended a, Extended b);
Extended extSub(Extended a, Extended b);
Extended extMul(Extended a, Extended b);
Extended extDiv(Extended a, Extended b); // 0/0: EInvalidOp, x/0: EZeroDivide
Extended extSqrt(Extended a);            // a < 0: EInvalidOp

// Conversion to a whole number: nearest with ties to even, or truncation toward
// zero. A value outside the signed 64-bit range raises EInvalidOp.
std::int64_t extRound(Extended x);
std::int64_t extTrunc(Extended x);

// True exactly when ExtEpsilon > |x|.
bool ExtIsZero(Extended x);
// Relative comparison against the larger of P and Q. Never faults: a
// difference or quotient beyond the extended range means "not equal".
bool ExtIsEqual(Extended P, Extended Q);
// True when x is within a relative ExtEpsilon of the nearest whole number.
bool ExtIsWhole(Extended x);
