#pragma once
// MPFR at precision 64 gives the x87 extended format's bits when its exponent
// range is the format's and mpfr_subnormalize follows each rounding. The
// software Extended (SoftExtended.cpp) and the number text's exact decimal
// reading (input/UZahlText.cpp) both compute this way.

// clang-format off
#include <cstdint>
#include <mpfr.h>
// clang-format on

// MPFR writes a value as 0.1xxx * 2^e, the x87 format as 1.xxx * 2^(E - 16383):
// e = E - 16382. The largest normal value has E = 32766, so e = 16384; the
// smallest denormal is 2^-16445 = 0.1 * 2^-16444. Values with e below
// MpfrMinNormalExponent are denormal: mpfr_subnormalize rounds them to the
// bits above 2^-16445.
inline constexpr mpfr_exp_t MpfrMinExponent = -16444;
inline constexpr mpfr_exp_t MpfrMaxExponent = 16384;
inline constexpr mpfr_exp_t MpfrMinNormalExponent = -16381;

// MPFR keeps its exponent range per thread. The program uses MPFR with no
// other range, so the x87 range is set on the first use in a thread and
// stays; the tests that compare with MPFR itself set the same range.
inline void useExtendedRange() {
    if (mpfr_get_emin() != MpfrMinExponent || mpfr_get_emax() != MpfrMaxExponent) {
        mpfr_set_emin(MpfrMinExponent);
        mpfr_set_emax(MpfrMaxExponent);
    }
}
