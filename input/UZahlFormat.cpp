// The display side of the number text: the 18-digit step, the digits to
// show and the two display formats. Exact through GMP and MPFR, so that the
// digits are the same on every platform and in every FPU rounding mode.

#include "input/UZahlText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// stdint.h before mpfr.h gives mpfr_get_uj.
#include <cstdint>
#include <gmp.h>
#include <mpfr.h>

#include "statistics/Mpfr64.h"

namespace {

// ---------------------------------------------------------------------------
// Exact arithmetic: whole numbers of any size through GMP, the one rounding
// to an extended real through MPFR

// A whole number of any size, freed with its scope.
class Whole {
  public:
    explicit Whole(std::uint64_t v = 0) {
        mpz_init(m_z);
        // Through the bytes: GMP's unsigned long has 32 bits on Windows.
        mpz_import(m_z, 1, 1, sizeof v, 0, 0, &v);
    }
    ~Whole() { mpz_clear(m_z); }
    Whole(const Whole&) = delete;
    Whole& operator=(const Whole&) = delete;

    mpz_ptr get() { return m_z; }
    mpz_srcptr get() const { return m_z; }

  private:
    mpz_t m_z;
};

void mulPow(Whole& n, unsigned long base, long k) {
    Whole power;
    mpz_ui_pow_ui(power.get(), base, static_cast<unsigned long>(k));
    mpz_mul(n.get(), n.get(), power.get());
}

// Rounds the positive ratio num/den, known to lie in [2^56, 2^60), once to the
// 64-bit significand of an extended real (nearest, ties to even) and then to a
// whole number (nearest, ties to even). Both roundings are MPFR's correct
// ones, so the result does not depend on the FPU's rounding mode.
std::uint64_t roundExtendedThenWhole(const Whole& num, const Whole& den) {
    mpq_t ratio;
    mpq_init(ratio);
    mpz_set(mpq_numref(ratio), num.get());
    mpz_set(mpq_denref(ratio), den.get());
    mpq_canonicalize(ratio);
    Mpfr64 x;
    mpfr_set_q(x.get(), ratio, MPFR_RNDN);
    mpq_clear(ratio);
    mpfr_rint(x.get(), x.get(), MPFR_RNDN);
    return static_cast<std::uint64_t>(mpfr_get_uj(x.get(), MPFR_RNDN));
}

// ---------------------------------------------------------------------------
// Layouts

// "d,dddE-x", the exponent written with at least minWidth digits.
std::string scientificLayout(const DecimalDigits& d, std::size_t minWidth) {
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    out.push_back(d.digits.front());
    if (d.digits.size() > 1) {
        out.push_back(',');
        out.append(d.digits, 1);
    }
    out.push_back('E');
    const int power = d.exponent - 1;
    if (power < 0) {
        out.push_back('-');
    }
    const std::string magnitude = std::to_string(power < 0 ? -power : power);
    if (magnitude.size() < minWidth) {
        out.append(minWidth - magnitude.size(), '0');
    }
    out.append(magnitude);
    return out;
}

// The digit at place i of the digit string, "0" beyond its end.
char digitOrZero(const std::string& digits, std::size_t i) {
    return i < digits.size() ? digits[i] : '0';
}

std::string nonFiniteText(Extended x) {
    if (ext::isnan(x)) {
        return "NAN";
    }
    return x < 0 ? "-INF" : "INF";
}

} // namespace

// ---------------------------------------------------------------------------
// The 18-digit step and the digits to show

std::uint64_t roundedTo18Digits(Extended x, int& exponent) {
    exponent = 0;
    if (!ext::isnormal(x)) {
        return 0;
    }
    // |x| = m * 2^e exactly, m a 64-bit whole number.
    int binaryExponent = 0;
    const Extended fraction = ext::frexp(ext::fabs(x), &binaryExponent);
    const auto m = static_cast<std::uint64_t>(ext::ldexp(fraction, 64));
    const int e = binaryExponent - 64;

    // log10 only gives a first guess of E: near a power of ten it can be one
    // off either way, and 10^(E-1) itself is not exact for most E. The loop
    // below settles E with exact comparisons.
    int E = static_cast<int>(ext::floor(ext::log10(ext::fabs(x)))) + 1;

    // |x| * 10^(18-E) as the exact ratio num/den. Working exactly makes the
    // single rounding to extended below the correctly rounded product for
    // every E, also where 10^(18-E) is not exact in extended (beyond 10^27) or
    // lies outside the extended range altogether (|x| below about 1E-4914).
    const int k = 18 - E;
    Whole num(m);
    Whole den(1);
    mulPow(k >= 0 ? num : den, 5, std::abs(k));
    const int twos = e + k;
    mpz_mul_2exp(twos >= 0 ? num.get() : den.get(), twos >= 0 ? num.get() : den.get(),
                 static_cast<mp_bitcnt_t>(std::abs(twos)));
    for (;;) {
        Whole bound;
        mpz_set(bound.get(), den.get());
        mulPow(bound, 10, 17);
        if (mpz_cmp(num.get(), bound.get()) < 0) { // |x| < 10^(E-1)
            mpz_mul_ui(num.get(), num.get(), 10);
            --E;
            continue;
        }
        mpz_mul_ui(bound.get(), bound.get(), 10);
        if (mpz_cmp(num.get(), bound.get()) >= 0) { // |x| >= 10^E
            mpz_mul_ui(den.get(), den.get(), 10);
            ++E;
            continue;
        }
        break;
    }

    std::uint64_t whole = roundExtendedThenWhole(num, den);
    constexpr std::uint64_t TenTo18 = 1'000'000'000'000'000'000;
    if (whole >= TenTo18) {
        // Only 10^18 itself can be reached; one digit less, ties to even.
        std::uint64_t tenth = whole / 10;
        const std::uint64_t rest = whole % 10;
        if (rest > 5 || (rest == 5 && (tenth & 1) != 0)) {
            ++tenth;
        }
        whole = tenth;
        ++E;
    }
    exponent = E;
    return whole;
}

DecimalDigits decimalDigits(Extended x, int significant, int decimals) {
    DecimalDigits result;
    int E = 0;
    const std::uint64_t whole = roundedTo18Digits(x, E);
    if (whole == 0) {
        return result;
    }
    const std::string digits18 = std::to_string(whole);
    int keep = decimals < 0 ? significant : E + decimals;
    if (keep < 0) {
        return result;
    }
    keep = std::min({keep, significant, 17});

    // Half up on the 18-digit string, not on the exact value: a value a hair
    // below a decimal tie whose 18 digits read as the tie rounds up.
    std::string digits = digits18.substr(0, static_cast<std::size_t>(keep));
    if (digits18[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            // Carry out of the first digit: all were nines, now one "1".
            digits.clear();
            digits.push_back('1');
            ++E;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    const std::size_t end = digits.find_last_not_of('0');
    if (end == std::string::npos) {
        return result;
    }
    digits.resize(end + 1);
    result.negative = ext::signbit(x);
    result.digits = std::move(digits);
    result.exponent = E;
    return result;
}

// ---------------------------------------------------------------------------
// Display formats

std::string FormatFest(Extended x) {
    if (!ext::isfinite(x)) {
        return nonFiniteText(x);
    }
    const DecimalDigits d = decimalDigits(x, 7, 3);
    if (d.exponent > 7) {
        return scientificLayout(d, 3);
    }
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    std::size_t used = 0;
    if (d.exponent <= 0) {
        out.push_back('0');
    } else {
        for (; used < static_cast<std::size_t>(d.exponent); ++used) {
            out.push_back(digitOrZero(d.digits, used));
        }
    }
    out.push_back(',');
    std::size_t decimalsWritten = 0;
    if (d.exponent < 0) {
        decimalsWritten = static_cast<std::size_t>(std::min(-d.exponent, 3));
        out.append(decimalsWritten, '0');
    }
    for (; decimalsWritten < 3; ++decimalsWritten, ++used) {
        out.push_back(digitOrZero(d.digits, used));
    }
    return out;
}

std::string FormatAllgemein(Extended x) {
    if (!ext::isfinite(x)) {
        return nonFiniteText(x);
    }
    const DecimalDigits d = decimalDigits(x, 15, -1);
    if (d.digits.empty()) {
        return "0";
    }
    if (d.exponent < -3 || d.exponent > 15) {
        return scientificLayout(d, 1);
    }
    std::string out;
    if (d.negative) {
        out.push_back('-');
    }
    if (d.exponent <= 0) {
        out.append("0,");
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out.append(d.digits);
        return out;
    }
    const auto integerPlaces = static_cast<std::size_t>(d.exponent);
    for (std::size_t i = 0; i < integerPlaces; ++i) {
        out.push_back(digitOrZero(d.digits, i));
    }
    if (d.digits.size() > integerPlaces) {
        out.push_back(',');
        out.append(d.digits, integerPlaces);
    }
    return out;
}

std::string wholeNumberText(std::int32_t n) {
    return std::to_string(n);
}
