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
// This header is the one place that knows which of the two it is: the type,
// the functions of namespace ext (ext::isnan, ext::fabs, ext::trunc, ...: the
// C library's functions for whichever type Extended is), and the way between
// a value and the format's fields (extFields, extFromFields, extConstant).
// Constants are written so that both types read them exactly: whole numbers,
// doubles, or the format's fields. A long double literal is not one of them:
// where long double is binary128 it is rounded there first and then once
// more to 64 bits, so SoftExtended takes a long double only explicitly.

#include <cstdint>
#include <limits>

// The x87 extended format's fields, in their canonical encodings: a normal
// value has the leading bit of its significand set, a denormal or zero has
// exponent 0 and that bit clear, an infinity exponent 0x7FFF and significand
// 2^63.
struct ExtendedFields {
    bool negative = false;
    std::uint16_t exponent = 0; // biased by 16383; 0x7FFF: infinity or NaN
    std::uint64_t significand = 0;

    friend bool operator==(const ExtendedFields&, const ExtendedFields&) = default;
};

// Between a value and its fields, for either type (defined below for the
// chosen one):
//
//   ExtendedFields extFields(Extended x);
//     The fields of x, exactly as stored.
//   Extended extFromFields(const ExtendedFields& f);
//     The value with these fields; the sign bit and the low 15 bits of the
//     exponent are used.
//   constexpr Extended extConstant(std::uint16_t exponent, std::uint64_t significand);
//     A positive normal constant from its biased exponent and significand, in
//     constant expressions of either type: for constants that no double holds.

#if BORVIK_SOFT_EXTENDED

#include "statistics/SoftExtended.h"

using Extended = SoftExtended;

inline ExtendedFields extFields(Extended x) {
    return {x.signBit(), x.biasedExponent(), x.significand()};
}

inline Extended extFromFields(const ExtendedFields& f) {
    return SoftExtended::fromFields(f.negative, f.exponent, f.significand);
}

constexpr Extended extConstant(std::uint16_t exponent, std::uint64_t significand) {
    return SoftExtended::fromFields(false, exponent, significand);
}

#else

#include <cmath>
#include <cstring>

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

// The x87 format in memory: the significand in the low 8 bytes, then sign
// and exponent in 2 bytes (little endian); the rest of sizeof(long double)
// is padding.
inline ExtendedFields extFields(Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, 10);
    ExtendedFields f;
    std::memcpy(&f.significand, bytes, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    f.negative = (signAndExponent >> 15) != 0;
    f.exponent = signAndExponent & 0x7FFF;
    return f;
}

inline Extended extFromFields(const ExtendedFields& f) {
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &f.significand, 8);
    const auto signAndExponent =
        static_cast<std::uint16_t>((f.negative ? 0x8000 : 0) | (f.exponent & 0x7FFF));
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double x = 0;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

constexpr Extended extConstant(std::uint16_t exponent, std::uint64_t significand) {
    // Each step scales by two exactly: the value stays normal on the way.
    long double x = static_cast<long double>(significand);
    for (int e = exponent - 16383 - 63; e > 0; --e) {
        x *= 2;
    }
    for (int e = exponent - 16383 - 63; e < 0; ++e) {
        x /= 2;
    }
    return x;
}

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
