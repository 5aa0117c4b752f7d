#pragma once
// The extended value nearest to a decimal text with a point (the "C"
// locale's number syntax), read independently of the program's own scan: the
// tests' reference. Where long double is the x87 format (also in the build
// with the software Extended on x86-64) it is the C library's strtold, which
// glibc rounds correctly; elsewhere it is GNU MPFR's correctly rounded
// reading at 64 bits in the x87 exponent range (Mpfr64), since rounding a
// binary128 reading once more to 64 bits could round a near tie twice.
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
#include "statistics/Mpfr64.h"
#endif

// consumed tells how many bytes of the text formed the number.
inline Extended nearestExtended(const std::string& text, std::size_t& consumed) {
    char* end = nullptr;
#if BORVIK_LONG_DOUBLE_IS_X87 && defined(__GLIBC__)
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const auto value = static_cast<Extended>(strtold_l(text.c_str(), &end, c));
#elif BORVIK_LONG_DOUBLE_IS_X87
    const auto value = static_cast<Extended>(std::strtold(text.c_str(), &end));
#else
    Mpfr64 x;
    x.subnormalize(mpfr_strtofr(x.get(), text.c_str(), &end, 10, MPFR_RNDN));
    const Extended value = extFromFields(x.fields());
#endif
    consumed = static_cast<std::size_t>(end - text.c_str());
    return value;
}

inline Extended nearestExtended(const std::string& text) {
    std::size_t consumed = 0;
    return nearestExtended(text, consumed);
}

// The extended value nearest to a decimal literal, rounded once on every
// platform: 0.1_ext, 1E4932_ext. A long double literal (0.1L) is rounded
// twice where long double is binary128, first to 113 bits by the compiler,
// then to 64; the tests write exact values as doubles or whole numbers and
// the others this way.
inline Extended operator""_ext(const char* literal) {
    return nearestExtended(literal);
}
