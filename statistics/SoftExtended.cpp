#include "statistics/SoftExtended.h"

#include <ostream>

#include "statistics/Mpfr64.h"

namespace {

// The fields of the software type, whichever type the build's Extended is
// (the comparison with the x87 unit builds this file beside long double).
ExtendedFields fieldsOf(SoftExtended x) {
    return {x.signBit(), x.biasedExponent(), x.significand()};
}

SoftExtended fromFieldsOf(const ExtendedFields& f) {
    return SoftExtended::fromFields(f.negative, f.exponent, f.significand);
}

// An operand as an MPFR number, in place.
class Number : public Mpfr64 {
  public:
    Number() = default;
    explicit Number(SoftExtended v) : Mpfr64(fieldsOf(v)) {}

    // Rounds a result computed at precision 64 to the bits the x87 format
    // keeps at its size, given the ternary value of the first rounding.
    SoftExtended finish(int ternary, mpfr_rnd_t rounding = MPFR_RNDN) {
        subnormalize(ternary, rounding);
        return value();
    }

    SoftExtended value() const { return fromFieldsOf(fields()); }
};

template <class Operation> SoftExtended binary(SoftExtended a, SoftExtended b, Operation op) {
    Number x(a);
    Number y(b);
    Number r;
    return r.finish(op(r.get(), x.get(), y.get(), MPFR_RNDN));
}

template <class Operation> SoftExtended unary(SoftExtended a, Operation op) {
    Number x(a);
    Number r;
    return r.finish(op(r.get(), x.get()));
}

} // namespace

SoftExtended::SoftExtended(long double x) {
    Number r;
    *this = r.finish(mpfr_set_ld(r.get(), x, MPFR_RNDN));
}

SoftExtended::operator double() const {
    Number x(*this);
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

SoftExtended::operator long double() const {
    Number x(*this);
    return mpfr_get_ld(x.get(), MPFR_RNDN);
}

std::int64_t SoftExtended::toInt64() const {
    Number x(*this);
    return static_cast<std::int64_t>(mpfr_get_sj(x.get(), MPFR_RNDZ));
}

std::uint64_t SoftExtended::toUint64() const {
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
