#pragma once
// Extended: the program's one extended real, the x87 80-bit format (sign,
// 15-bit exponent with bias 16383, 64-bit significand with its leading bit
// stored), every operation rounded to nearest with ties to even.
//
// Where the processor has that format (x86-64, also with MinGW-w64) Extended
// is long double, and the compiler uses the x87 unit directly. Elsewhere
// (ARM64, where long double is binary128 or binary64), and on any machine
// with the CMake option -DBORVIK_SOFT_EXTENDED=ON, it is SoftExtended
// (statistics/SoftExtended.h), which computes the same bits through GNU MPFR.
//
// Code that works on an Extended calls the functions of namespace ext
// (ext::isnan, ext::fabs, ext::trunc, ...), the C library's functions for
// whichever type Extended is. Constants are written so that both types read
// them exactly: whole numbers, doubles, or the format's fields.

#include <cstdint>
#include <cstring>
#include <limits>

#include "statistics/SoftExtended.h"

#if BORVIK_SOFT_EXTENDED

using Extended = SoftExtended;

#else

#include <cmath>

using Extended = long double;

namespace ext {
using std::copysign;
using std::fabs;
using std::floor;
using std::fmod;
using std::fpclassify;
using std::frexp;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::isnormal;
using std::ldexp;
using std::log10;
using std::nearbyint;
using std::nextafter;
using std::pow;
using std::round;
using std::signbit;
using std::sqrt;
using std::trunc;
} // namespace ext

#endif

// The check that no build computes with another format: the chosen type must
// be the x87 extended format, in its range and precision and with denormals.
// A target whose long double is something else stops here; configure it with
// -DBORVIK_SOFT_EXTENDED=ON (CMake does that by itself where long double is
// not the x87 format).
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381 &&
                  std::numeric_limits<Extended>::has_denorm == std::denorm_present &&
                  std::numeric_limits<Extended>::is_iec559,
              "Extended must be the x87 80-bit extended format; where long double is not, "
              "build with -DBORVIK_SOFT_EXTENDED=ON");

// A positive normal constant from its biased exponent and significand, in
// constant expressions of either type: for constants that no double holds.
constexpr Extended extConstant(std::uint16_t exponent, std::uint64_t significand) {
#if BORVIK_SOFT_EXTENDED
    return SoftExtended::fromFields({false, exponent, significand});
#else
    // Each step scales by two exactly: the value stays normal on the way.
    long double x = static_cast<long double>(significand);
    for (int e = exponent - 16383 - 63; e > 0; --e) {
        x *= 2;
    }
    for (int e = exponent - 16383 - 63; e < 0; ++e) {
        x /= 2;
    }
    return x;
#endif
}

// The fields of an Extended, and an Extended made from them (canonical
// encodings, as ExtendedFields describes).
inline ExtendedFields extFields(Extended x) {
#if BORVIK_SOFT_EXTENDED
    return x.fields();
#else
    // The x87 format in memory: the significand in the low 8 bytes, then sign
    // and exponent in 2 bytes (little endian).
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, 10);
    ExtendedFields f;
    std::memcpy(&f.significand, bytes, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    f.negative = (signAndExponent >> 15) != 0;
    f.exponent = signAndExponent & 0x7FFF;
    return f;
#endif
}

inline Extended extFromFields(const ExtendedFields& f) {
#if BORVIK_SOFT_EXTENDED
    return SoftExtended::fromFields(f);
#else
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &f.significand, 8);
    const auto signAndExponent =
        static_cast<std::uint16_t>((f.negative ? 0x8000 : 0) | (f.exponent & 0x7FFF));
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double x = 0;
    std::memcpy(&x, bytes, sizeof x);
    return x;
#endif
}
