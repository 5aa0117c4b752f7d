#include "statistics/SoftExtended.h"

// clang-format off
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mpfr.h>
// clang-format on

#include "statistics/MpfrRange.h"

#include <ostream>

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "one 64-bit GMP limb holds the extended significand");

namespace {

constexpr mpfr_prec_t Precision = 64;
// An MPFR number of precision 64 whose significand is the one limb here: no
// allocation, nothing to free. Not copyable, since the number points into it.
class Number {
  public:
    Number() { mpfr_custom_init_set(m_x, MPFR_ZERO_KIND, 0, Precision, &m_limb); }

    explicit Number(SoftExtended v) {
        const ExtendedFields f = v.fields();
        const int sign = f.negative ? -1 : 1;
        if (f.exponent == SoftExtended::ExponentAllOnes) {
            const bool infinite = (f.significand << 1) == 0;
            mpfr_custom_init_set(m_x, infinite ? sign * MPFR_INF_KIND : MPFR_NAN_KIND, 0, Precision,
                                 &m_limb);
            return;
        }
        if (f.significand == 0) {
            // Zero; an exponent with a zero significand is an unnormal, an
            // invalid operand for the x87 unit.
            mpfr_custom_init_set(m_x, f.exponent == 0 ? sign * MPFR_ZERO_KIND : MPFR_NAN_KIND, 0,
                                 Precision, &m_limb);
            return;
        }
        const int shift = std::countl_zero(f.significand);
        if (f.exponent != 0 && shift != 0) {
            mpfr_custom_init_set(m_x, MPFR_NAN_KIND, 0, Precision, &m_limb);
            return;
        }
        m_limb = f.significand << shift;
        // A denormal (exponent 0) has the scale of the smallest normal
        // exponent; its leading zeros move it down.
        const mpfr_exp_t e = f.exponent == 0 ? MpfrMinNormalExponent - shift
                                             : static_cast<mpfr_exp_t>(f.exponent) - 16382;
        mpfr_custom_init_set(m_x, sign * MPFR_REGULAR_KIND, e, Precision, &m_limb);
    }

    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;

    mpfr_ptr get() { return m_x; }

    // Rounds a result computed in MPFR's own exponent range from precision 64
    // to the bits the x87 format keeps at its size, given the ternary value of
    // the first rounding, and reads the fields.
    SoftExtended finish(int ternary, mpfr_rnd_t rounding = MPFR_RNDN) {
        mpfr_subnormalize(m_x, ternary, rounding);
        return value();
    }

    SoftExtended value() const {
        if (mpfr_nan_p(m_x)) {
            // The x87 unit's default NaN, the "real indefinite".
            return SoftExtended::fromFields({true, SoftExtended::ExponentAllOnes, 3ULL << 62});
        }
        const bool negative = mpfr_signbit(m_x) != 0;
        if (mpfr_inf_p(m_x)) {
            return SoftExtended::fromFields({negative, SoftExtended::ExponentAllOnes, 1ULL << 63});
        }
        if (mpfr_zero_p(m_x)) {
            return SoftExtended::fromFields({negative, 0, 0});
        }
        const mpfr_exp_t e = mpfr_get_exp(m_x);
        if (e >= MpfrMinNormalExponent) {
            return SoftExtended::fromFields(
                {negative, static_cast<std::uint16_t>(e + 16382), m_limb});
        }
        // Denormal: subnormalized, so the bits shifted out are zero.
        return SoftExtended::fromFields(
            {negative, 0, m_limb >> static_cast<unsigned>(MpfrMinNormalExponent - e)});
    }

  private:
    mp_limb_t m_limb = 0;
    mpfr_t m_x;
};

template <class Operation> SoftExtended binary(SoftExtended a, SoftExtended b, Operation op) {
    useExtendedRange();
    Number x(a);
    Number y(b);
    Number r;
    return r.finish(op(r.get(), x.get(), y.get(), MPFR_RNDN));
}

template <class Operation> SoftExtended unary(SoftExtended a, Operation op) {
    useExtendedRange();
    Number x(a);
    Number r;
    return r.finish(op(r.get(), x.get()));
}

} // namespace

SoftExtended::SoftExtended(long double x) {
    useExtendedRange();
    Number r;
    *this = r.finish(mpfr_set_ld(r.get(), x, MPFR_RNDN));
}

SoftExtended::operator double() const {
    useExtendedRange();
    Number x(*this);
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

SoftExtended::operator long double() const {
    useExtendedRange();
    Number x(*this);
    return mpfr_get_ld(x.get(), MPFR_RNDN);
}

std::int64_t SoftExtended::toInt64() const {
    useExtendedRange();
    Number x(*this);
    return static_cast<std::int64_t>(mpfr_get_sj(x.get(), MPFR_RNDZ));
}

std::uint64_t SoftExtended::toUint64() const {
    useExtendedRange();
    Number x(*this);
    return static_cast<std::uint64_t>(mpfr_get_uj(x.get(), MPFR_RNDZ));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return binary(a, b, mpfr_add);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return binary(a, b, mpfr_sub);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return binary(a, b, mpfr_mul);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return binary(a, b, mpfr_div);
}

std::ostream& operator<<(std::ostream& os, SoftExtended x) {
    useExtendedRange();
    Number n(x);
    char text[64];
    mpfr_snprintf(text, sizeof text, "%.21Rg", n.get());
    return os << text;
}

namespace ext {

SoftExtended sqrt(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_sqrt(r, a, MPFR_RNDN); });
}

// The whole-number roundings are exact: a whole number below 2^64 in
// magnitude has at most 64 bits.
SoftExtended trunc(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_trunc(r, a); });
}

SoftExtended floor(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_floor(r, a); });
}

SoftExtended round(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_round(r, a); });
}

SoftExtended nearbyint(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_rint(r, a, MPFR_RNDN); });
}

SoftExtended fmod(SoftExtended x, SoftExtended y) {
    return binary(x, y, mpfr_fmod);
}

SoftExtended nextafter(SoftExtended x, SoftExtended y) {
    if (x.isNan() || y.isNan()) {
        return x + y;
    }
    if (x == y) {
        return y;
    }
    if (x.isInf()) {
        // One step in from an infinity is the largest finite value.
        return x.signBit() ? std::numeric_limits<SoftExtended>::lowest()
                           : std::numeric_limits<SoftExtended>::max();
    }
    // The neighbour toward y is x moved by the smallest denormal and rounded
    // toward y: the first extended value beyond x.
    useExtendedRange();
    const bool up = y > x;
    const mpfr_rnd_t rounding = up ? MPFR_RNDU : MPFR_RNDD;
    const SoftExtended step = std::numeric_limits<SoftExtended>::denorm_min();
    Number a(x);
    Number b(up ? step : -step);
    Number r;
    const SoftExtended next = r.finish(mpfr_add(r.get(), a.get(), b.get(), rounding), rounding);
    // From the smallest denormal toward zero the step lands on a zero of x's sign.
    return next.isZero() ? ext::copysign(next, x) : next;
}

SoftExtended ldexp(SoftExtended x, int e) {
    return unary(x, [e](mpfr_ptr r, mpfr_srcptr a) { return mpfr_mul_2si(r, a, e, MPFR_RNDN); });
}

SoftExtended frexp(SoftExtended x, int* e) {
    *e = 0;
    if (x.isNan() || x.isInf() || x.isZero()) {
        return x;
    }
    useExtendedRange();
    Number a(x);
    Number r;
    mpfr_exp_t exponent = 0;
    mpfr_frexp(&exponent, r.get(), a.get(), MPFR_RNDN);
    *e = static_cast<int>(exponent);
    return r.value();
}

SoftExtended log10(SoftExtended x) {
    return unary(x, [](mpfr_ptr r, mpfr_srcptr a) { return mpfr_log10(r, a, MPFR_RNDN); });
}

SoftExtended pow(SoftExtended x, SoftExtended y) {
    return binary(x, y, mpfr_pow);
}

} // namespace ext
