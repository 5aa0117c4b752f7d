#pragma once
// Mpfr64: an MPFR number of precision 64 in the x87 exponent range. MPFR at
// precision 64 gives the x87 extended format's bits when its exponent range
// is the format's and mpfr_subnormalize follows each rounding. The software
// Extended (SoftExtended.cpp), the number text's exact decimal reading and
// scaling (input/UZahlText.cpp) and the tests' reference reading of decimals
// (tests/support/NearestExtended.h) all compute with it.

// clang-format off
#include <cstdint>
#include <mpfr.h>
// clang-format on

#include <bit>

#include "statistics/Extended.h"

// The 64-bit significand is one GMP limb on 64-bit targets, two 32-bit limbs
// where GMP's limbs have 32 bits (wasm32, i386, 32-bit ARM). Either way MPFR
// sees the same 64 bits of precision, so it rounds to the same result; only
// the way in and out of the limbs differs (Mpfr64::setSignificand,
// Mpfr64::significand).
static_assert((GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32) && GMP_NAIL_BITS == 0 &&
                  sizeof(mp_limb_t) * 8 == GMP_NUMB_BITS,
              "GMP limbs of 64 or 32 bits, without nails, hold the extended significand");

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
// stays; every Mpfr64 sets it before it computes.
inline void useExtendedRange() {
    if (mpfr_get_emin() != MpfrMinExponent || mpfr_get_emax() != MpfrMaxExponent) {
        mpfr_set_emin(MpfrMinExponent);
        mpfr_set_emax(MpfrMaxExponent);
    }
}

// The significand is the limbs inside the object (MPFR's custom interface):
// no allocation, nothing to free. Not copyable, since the number points into
// them. Any MPFR function may compute into get(); a rounded result becomes
// the format's value with subnormalize, and fields() reads it.
class Mpfr64 {
  public:
    // +0.
    Mpfr64() {
        useExtendedRange();
        mpfr_custom_init_set(m_x, MPFR_ZERO_KIND, 0, Precision, m_limbs);
    }

    // The value of the fields, exactly. An unnormal or pseudo-NaN (leading
    // bit clear above exponent 0), which the x87 unit refuses as an operand,
    // is a NaN, as there; a pseudo-denormal (exponent 0, leading bit set) has
    // the value of exponent 1.
    explicit Mpfr64(const ExtendedFields& f) {
        useExtendedRange();
        const int sign = f.negative ? -1 : 1;
        if (f.exponent == 0x7FFF) {
            const bool infinite = (f.significand << 1) == 0;
            mpfr_custom_init_set(m_x, infinite ? sign * MPFR_INF_KIND : MPFR_NAN_KIND, 0, Precision,
                                 m_limbs);
            return;
        }
        if (f.significand == 0) {
            // Zero; an exponent with a zero significand is an unnormal.
            mpfr_custom_init_set(m_x, f.exponent == 0 ? sign * MPFR_ZERO_KIND : MPFR_NAN_KIND, 0,
                                 Precision, m_limbs);
            return;
        }
        const int shift = std::countl_zero(f.significand);
        if (f.exponent != 0 && shift != 0) {
            mpfr_custom_init_set(m_x, MPFR_NAN_KIND, 0, Precision, m_limbs);
            return;
        }
        setSignificand(f.significand << shift);
        // A denormal (exponent 0) has the scale of the smallest normal
        // exponent; its leading zeros move it down.
        const mpfr_exp_t e = f.exponent == 0 ? MpfrMinNormalExponent - shift
                                             : static_cast<mpfr_exp_t>(f.exponent) - 16382;
        mpfr_custom_init_set(m_x, sign * MPFR_REGULAR_KIND, e, Precision, m_limbs);
    }

    Mpfr64(const Mpfr64&) = delete;
    Mpfr64& operator=(const Mpfr64&) = delete;

    mpfr_ptr get() { return m_x; }
    mpfr_srcptr get() const { return m_x; }

    // Rounds a result computed at precision 64 in this range to the bits the
    // x87 format keeps at its size (fewer for a denormal), given the ternary
    // value of the first rounding and its direction.
    void subnormalize(int ternary, mpfr_rnd_t rounding = MPFR_RNDN) {
        mpfr_subnormalize(m_x, ternary, rounding);
    }

    // The fields of a value of the format (a subnormalized result, or one
    // read from fields); a NaN is the x87 unit's default NaN, the "real
    // indefinite" (sign 1, significand 0xC000000000000000).
    ExtendedFields fields() const {
        if (mpfr_nan_p(m_x)) {
            return {true, 0x7FFF, std::uint64_t{3} << 62};
        }
        const bool negative = mpfr_signbit(m_x) != 0;
        if (mpfr_inf_p(m_x)) {
            return {negative, 0x7FFF, std::uint64_t{1} << 63};
        }
        if (mpfr_zero_p(m_x)) {
            return {negative, 0, 0};
        }
        const mpfr_exp_t e = mpfr_get_exp(m_x);
        if (e >= MpfrMinNormalExponent) {
            return {negative, static_cast<std::uint16_t>(e + 16382), significand()};
        }
        // Denormal: subnormalized, so the bits shifted out are zero.
        return {negative, 0, significand() >> static_cast<unsigned>(MpfrMinNormalExponent - e)};
    }

  private:
    static constexpr mpfr_prec_t Precision = 64;
    static constexpr int LimbCount = 64 / GMP_NUMB_BITS;

    // GMP keeps a number's limbs least significant first, and MPFR puts a
    // regular value's leading bit at the top of the last limb: with two
    // limbs the significand's high half is m_limbs[1]. Plain 64-bit shifts
    // move the halves; no wider type is needed.
    void setSignificand(std::uint64_t s) {
        for (int i = 0; i < LimbCount; ++i) {
            m_limbs[i] = static_cast<mp_limb_t>(s >> (i * GMP_NUMB_BITS));
        }
    }
    std::uint64_t significand() const {
        std::uint64_t s = 0;
        for (int i = 0; i < LimbCount; ++i) {
            s |= static_cast<std::uint64_t>(m_limbs[i]) << (i * GMP_NUMB_BITS);
        }
        return s;
    }

    mp_limb_t m_limbs[LimbCount] = {};
    mpfr_t m_x;
};
