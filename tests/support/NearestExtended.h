#pragma once
// The extended value nearest to a decimal text with a point (the "C"
// locale's number syntax), read independently of the program's own scan: the
// tests' reference. Where long double is the x87 format (also in the build
// with the software Extended on x86-64) it is the C library's strtold, which
// glibc rounds correctly; elsewhere it is GNU MPFR's correctly rounded
// reading at 64 bits in the x87 exponent range, since rounding a binary128
// reading once more to 64 bits could round a near tie twice.
// A text beyond the range reads as an infinity, as from strtold. Outside
// glibc (MinGW-w64) strtold itself is the reference; the tests never set a
// locale, so it reads the "C" syntax there too.

#include <cstddef>
#include <string>

#include "statistics/Extended.h"

#if BORVIK_LONG_DOUBLE_IS_X87
#include <cstdlib>
#include <locale.h>
#else
// clang-format off
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mpfr.h>
// clang-format on
#endif

// consumed tells how many bytes of the text formed the number.
inline Extended nearestExtended(const std::string& text, std::size_t& consumed) {
    char* end = nullptr;
#if BORVIK_LONG_DOUBLE_IS_X87 && defined(__GLIBC__)
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const Extended value = strtold_l(text.c_str(), &end, c);
#elif BORVIK_LONG_DOUBLE_IS_X87
    const Extended value = std::strtold(text.c_str(), &end);
#else
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t x;
    mpfr_init2(x, 64);
    const int ternary = mpfr_strtofr(x, text.c_str(), &end, 10, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    // Every extended value is exact in this long double (binary128).
    const Extended value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
#endif
    consumed = static_cast<std::size_t>(end - text.c_str());
    return value;
}

inline Extended nearestExtended(const std::string& text) {
    std::size_t consumed = 0;
    return nearestExtended(text, consumed);
}
