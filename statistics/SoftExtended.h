#pragma once
// SoftExtended: the x87 80-bit extended real in software, for processors
// without that format (ARM64, where long double is binary128 or binary64)
// and for the build with -DBORVIK_SOFT_EXTENDED=ON on x86-64.
//
// A value is the x87 format's three fields: sign, 15-bit biased exponent and
// 64-bit significand with its leading bit stored. The type is trivially
// copyable, 16 bytes, and a tFeld of them copies like one of long doubles.
//
// Arithmetic is GNU MPFR's, never hand-written: each operation reads its
// operands into MPFR numbers of precision 64 that use the significand in
// place (MPFR's custom interface, no allocation), rounds the exact result to
// nearest with ties to even, and then with `mpfr_subnormalize` to the fewer
// bits a denormal keeps, under the x87 exponent range (MPFR exponents -16444
// to 16384). That is the x87 unit's rounding to nearest at 64 bits, with
// gradual underflow and overflow to infinity; invalid operations give a NaN.
// Only exact steps are done here directly: sign changes, comparisons of the
// fields and the conversions from whole numbers and doubles, which every
// value of those types survives unrounded.
//
// A NaN is always the x87 unit's default NaN (sign 1, exponent 0x7FFF,
// significand 0xC000000000000000); payloads are not carried. The program
// never lets a NaN through its checks, so none is ever shown.
//
// The functions of namespace `ext` below complete the type: classification,
// sign, scaling and the whole-number roundings. Code of the program reaches
// the type through statistics/Extended.h, which also reads and makes its
// fields as ExtendedFields.

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>

class SoftExtended {
  public:
    static constexpr int ExponentBias = 16383;
    static constexpr std::uint16_t ExponentAllOnes = 0x7FFF;

    constexpr SoftExtended() = default;

    // Whole numbers up to 64 bits fit the significand: exact.
    template <std::integral T> constexpr SoftExtended(T v) { // NOLINT: implicit, as for long double
        if constexpr (std::is_signed_v<T>) {
            if (v < 0) {
                *this = fromMagnitude(true, static_cast<std::uint64_t>(0) -
                                                static_cast<std::uint64_t>(v));
                return;
            }
        }
        *this = fromMagnitude(false, static_cast<std::uint64_t>(v));
    }

    // Every double, denormals included, is a normal extended value: exact.
    // The bits are read with memcpy, since not every standard library the
    // core is built with has std::bit_cast; so this conversion is not
    // constexpr (constants that must be are written as whole numbers or
    // fields).
    SoftExtended(double d) { // NOLINT: implicit, as for long double
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        const bool negative = (bits >> 63) != 0;
        const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (biased == 0x7FF) {
            m_signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | ExponentAllOnes);
            m_significand = fraction == 0 ? std::uint64_t{1} << 63
                                          : (std::uint64_t{3} << 62) | (fraction << 11);
            return;
        }
        if (biased == 0) {
            // Zero, or a denormal double: fraction * 2^-1074.
            *this = fromMagnitude(negative, fraction);
            if (fraction != 0) {
                m_signExponent = static_cast<std::uint16_t>(m_signExponent - 1074);
            }
            return;
        }
        m_signExponent =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (biased - 1023 + ExponentBias));
        m_significand = (std::uint64_t{1} << 63) | (fraction << 11);
    }

    // Rounded to the format where long double holds more (binary128): exact
    // for every value that is an extended value, and for every long double
    // of an x87 machine. Explicit: a decimal long double literal that is not
    // exact in both formats would be rounded twice on the way. Nor does a
    // long double become one implicitly through double, which would round it
    // to 53 bits.
    explicit SoftExtended(long double x);
    template <std::same_as<long double> T> SoftExtended(T) = delete;

    // The value with these fields (the low 15 bits of exponent), and the
    // fields of a value, exactly as stored.
    static constexpr SoftExtended fromFields(bool negative, std::uint16_t exponent,
                                             std::uint64_t significand) {
        SoftExtended x;
        x.m_signExponent =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & 0x7FFF));
        x.m_significand = significand;
        return x;
    }
    constexpr bool signBit() const { return (m_signExponent & 0x8000) != 0; }
    constexpr std::uint16_t biasedExponent() const { return m_signExponent & 0x7FFF; }
    constexpr std::uint64_t significand() const { return m_significand; }

    // A NaN, or an encoding the x87 unit refuses as an invalid operand (an
    // unnormal, pseudo-infinity or pseudo-NaN: leading bit clear above
    // exponent 0), which it, and glibc's classification, treat as a NaN.
    constexpr bool isNan() const {
        const std::uint64_t leadingBit = std::uint64_t{1} << 63;
        if (biasedExponent() == ExponentAllOnes) {
            return m_significand != leadingBit;
        }
        return biasedExponent() != 0 && (m_significand & leadingBit) == 0;
    }
    constexpr bool isInf() const {
        return biasedExponent() == ExponentAllOnes && m_significand == std::uint64_t{1} << 63;
    }
    constexpr bool isZero() const { return biasedExponent() == 0 && m_significand == 0; }

    // The conversions of C++ for a floating-point value: toward zero for
    // whole numbers (a value outside the target's range has no defined
    // result, as for long double), nearest for double.
    template <std::integral T>
    requires(!std::same_as<T, bool>) explicit operator T() const {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(toInt64());
        } else {
            return static_cast<T>(toUint64());
        }
    }
    explicit operator bool() const { return !isZero(); }
    explicit operator double() const;
    explicit operator long double() const;

    constexpr SoftExtended operator-() const {
        SoftExtended r = *this;
        r.m_signExponent ^= 0x8000;
        return r;
    }
    constexpr SoftExtended operator+() const { return *this; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered, -0 equals +0.
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan()) {
            return std::partial_ordering::unordered;
        }
        if (a.isZero() && b.isZero()) {
            return std::partial_ordering::equivalent;
        }
        if (a.signBit() != b.signBit()) {
            return a.signBit() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        // Same sign: for canonical encodings the magnitude orders as the
        // pair (exponent, significand), the exponent first.
        const std::strong_ordering magnitude = a.scaleExponent() != b.scaleExponent()
                                                   ? a.scaleExponent() <=> b.scaleExponent()
                                                   : a.m_significand <=> b.m_significand;
        if (magnitude == 0) {
            return std::partial_ordering::equivalent;
        }
        const bool smaller = (magnitude < 0) != a.signBit();
        return smaller ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return (a <=> b) == std::partial_ordering::equivalent;
    }

  private:
    // The biased exponent that gives the value's scale: a pseudo-denormal
    // has the scale of exponent 1.
    constexpr unsigned scaleExponent() const {
        return biasedExponent() == 0 && (m_significand >> 63) != 0 ? 1u : biasedExponent();
    }
    static constexpr SoftExtended fromMagnitude(bool negative, std::uint64_t v) {
        SoftExtended x;
        if (v == 0) {
            x.m_signExponent = negative ? 0x8000 : 0;
            return x;
        }
        const int shift = std::countl_zero(v);
        x.m_significand = v << shift;
        x.m_signExponent =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (ExponentBias + 63 - shift));
        return x;
    }
    std::int64_t toInt64() const;
    std::uint64_t toUint64() const;

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

// Printed with 21 significant digits (GoogleTest's messages, diagnostics).
std::ostream& operator<<(std::ostream& os, SoftExtended x);

// The C library's functions for the type, each as the x87 unit and glibc
// compute them for a long double (statistics/Extended.h puts them beside the
// long double ones).
namespace ext {
inline constexpr bool isnan(SoftExtended x) {
    return x.isNan();
}
inline constexpr bool isinf(SoftExtended x) {
    return x.isInf();
}
inline constexpr bool isfinite(SoftExtended x) {
    return !x.isNan() && !x.isInf();
}
// Finite, not zero and not denormal.
// A pseudo-denormal (exponent 0, leading bit set) has a normal value, and
// counts as normal, as on the x87 unit.
inline constexpr bool isnormal(SoftExtended x) {
    return !x.isNan() && !x.isInf() && (x.biasedExponent() != 0 || (x.significand() >> 63) != 0);
}
inline constexpr int fpclassify(SoftExtended x) {
    if (x.isNan()) {
        return FP_NAN;
    }
    if (x.isInf()) {
        return FP_INFINITE;
    }
    if (x.significand() == 0) {
        return FP_ZERO;
    }
    return isnormal(x) ? FP_NORMAL : FP_SUBNORMAL;
}
inline constexpr bool signbit(SoftExtended x) {
    return x.signBit();
}
inline constexpr SoftExtended fabs(SoftExtended x) {
    return x.signBit() ? -x : x;
}
inline constexpr SoftExtended copysign(SoftExtended x, SoftExtended y) {
    return x.signBit() == y.signBit() ? x : -x;
}
SoftExtended sqrt(SoftExtended x);
SoftExtended trunc(SoftExtended x);     // toward zero
SoftExtended floor(SoftExtended x);     // toward minus infinity
SoftExtended round(SoftExtended x);     // nearest, ties away from zero
SoftExtended nearbyint(SoftExtended x); // nearest, ties to even
SoftExtended fmod(SoftExtended x, SoftExtended y);
SoftExtended nextafter(SoftExtended x, SoftExtended y);
SoftExtended ldexp(SoftExtended x, int e);
SoftExtended frexp(SoftExtended x, int* e);
// Correctly rounded; the hardware's log10l and powl are within an ulp or so
// of these. The program only takes a first guess from log10.
SoftExtended log10(SoftExtended x);
SoftExtended pow(SoftExtended x, SoftExtended y);
} // namespace ext

template <> class std::numeric_limits<SoftExtended> {
  public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr bool has_denorm_loss = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = true;

    static constexpr SoftExtended min() { return SoftExtended::fromFields(false, 1, 1ULL << 63); }
    static constexpr SoftExtended lowest() { return -max(); }
    static constexpr SoftExtended max() { return SoftExtended::fromFields(false, 0x7FFE, ~0ULL); }
    static constexpr SoftExtended epsilon() {
        return SoftExtended::fromFields(false, 16383 - 63, 1ULL << 63);
    }
    static constexpr SoftExtended round_error() {
        return SoftExtended::fromFields(false, 16382, 1ULL << 63);
    }
    static constexpr SoftExtended infinity() {
        return SoftExtended::fromFields(false, 0x7FFF, 1ULL << 63);
    }
    static constexpr SoftExtended quiet_NaN() {
        return SoftExtended::fromFields(false, 0x7FFF, 3ULL << 62);
    }
    static constexpr SoftExtended signaling_NaN() {
        return SoftExtended::fromFields(false, 0x7FFF, (1ULL << 63) | 1);
    }
    static constexpr SoftExtended denorm_min() { return SoftExtended::fromFields(false, 0, 1); }
};
