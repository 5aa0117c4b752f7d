#include "input/UZahlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

// stdint.h before mpfr.h gives mpfr_get_uj.
#include <cstdint>
#include <gmp.h>
#include <mpfr.h>

#include "statistics/Mpfr64.h"

// ---------------------------------------------------------------------------
// Characters

Utf8Char charAt(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {ReplacementChar, 1};
    }
    if (s.size() - i < length) {
        return {ReplacementChar, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0u) != 0x80u) {
            return {ReplacementChar, 1};
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) {
        return {ReplacementChar, 1};
    }
    return {code, length};
}

namespace {

std::u32string codePoints(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = charAt(s, i);
        out.push_back(c.code);
        i += c.bytes;
    }
    return out;
}

// A 1-based position or a length + 1 / + 2 as the signed 32-bit number the
// scans report. Texts of more than 2^31 characters do not occur in practice;
// they get the largest position instead of a wrapped one.
std::int32_t positionOf(std::size_t p) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(p, std::numeric_limits<std::int32_t>::max()));
}

// Every number text may start with blanks (code 32 only) and one sign.
// Advances i past them; true when the sign was "-".
bool skipBlanksAndSign(const std::u32string& c, std::size_t& i) {
    while (i < c.size() && c[i] == U' ') {
        ++i;
    }
    if (i < c.size() && (c[i] == U'+' || c[i] == U'-')) {
        return c[i++] == U'-';
    }
    return false;
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

int hexDigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A') + 10;
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a') + 10;
    }
    return -1;
}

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
// Decimal text to extended

// The extended value nearest to digits * 10^exponent (digits: decimal digits,
// leading and trailing zeros allowed). overflow is set when that value rounds
// beyond the largest finite extended value; a value too small for the format
// becomes a denormal or 0.
//
// MPFR reads the decimal number and rounds it once, to nearest with ties to
// even, to 64 significant bits, or to fewer for a denormal
// (mpfr_subnormalize): the same result on every C runtime and in every FPU
// rounding mode, for any number of digits.
Extended decimalToExtended(std::string_view digits, std::int64_t exponent, bool& overflow) {
    overflow = false;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0.0;
    }
    const std::size_t last = digits.find_last_not_of('0');
    const std::string_view significant = digits.substr(first, last - first + 1);
    // Value = 0.significant * 10^pointExponent.
    const std::int64_t pointExponent = exponent + static_cast<std::int64_t>(digits.size() - first);
    if (pointExponent > 4940) { // at least 10^4939, far beyond about 1.19E4932
        overflow = true;
        return 0.0;
    }
    if (pointExponent < -4960) { // below 10^-4960, far below half the smallest denormal
        return 0.0;
    }
    std::string text(significant);
    text += 'e';
    text += std::to_string(pointExponent - static_cast<std::int64_t>(significant.size()));

    Mpfr64 x;
    x.subnormalize(mpfr_strtofr(x.get(), text.c_str(), nullptr, 10, MPFR_RNDN));
    if (mpfr_inf_p(x.get()) != 0) {
        overflow = true;
        return 0.0;
    }
    return extFromFields(x.fields());
}

// Exponents of absurd length stop growing here; any such exponent already puts
// the value far outside the extended range.
constexpr std::int64_t ExponentCeiling = 1'000'000'000'000;

void accumulateExponent(std::int64_t& exponent, char32_t digit) {
    if (exponent < ExponentCeiling) {
        exponent = exponent * 10 + static_cast<std::int64_t>(digit - U'0');
    }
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

[[noreturn]] void refuseInteger(const std::string& s) {
    throw EConvertError(s, " ist kein gültiger Integerwert");
}

[[noreturn]] void refuseReal(const std::string& s) {
    throw EConvertError(s, " ist kein gültiger Gleitkommawert");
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

// ---------------------------------------------------------------------------
// Scans

void ValGanz(const std::string& s, std::int32_t& value, std::int32_t& position) {
    value = 0;
    const std::u32string c = codePoints(s);
    const std::size_t n = c.size();
    if (n == 0) {
        position = 1;
        return;
    }
    std::size_t i = 0;
    const bool negative = skipBlanksAndSign(c, i);
    if (i == n) {
        position = positionOf(n + 1);
        return;
    }

    bool hexadecimal = false;
    if (c[i] == U'$' || c[i] == U'x' || c[i] == U'X') {
        hexadecimal = true;
        i += 1;
    } else if (c[i] == U'0' && i + 1 < n && (c[i + 1] == U'x' || c[i + 1] == U'X')) {
        hexadecimal = true;
        i += 2;
    }

    if (hexadecimal) {
        if (i == n) {
            position = positionOf(n + 2);
            return;
        }
        std::uint32_t bits = 0;
        for (; i < n; ++i) {
            const int digit = hexDigitValue(c[i]);
            // A further digit after FFFFFFF would need more than 32 bits.
            if (digit < 0 || bits > 0xFFFFFFFu) {
                position = positionOf(i + 1);
                return;
            }
            bits = bits * 16 + static_cast<std::uint32_t>(digit);
        }
        if (negative) {
            bits = 0u - bits;
        }
        value =
            static_cast<std::int32_t>(bits); // two's complement: 80000000..FFFFFFFF are negative
        position = 0;
        return;
    }

    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        // A further digit after more than 214748364 would pass 2147483648.
        if (!isDigit(c[i]) || magnitude > 214748364) {
            position = positionOf(i + 1);
            return;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c[i] - U'0');
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (magnitude > limit) {
        position = positionOf(n + 1);
        return;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
    position = 0;
}

void ValReal(const std::string& s, Extended& value, std::int32_t& position) {
    value = 0.0;
    const std::u32string c = codePoints(s);
    const std::size_t n = c.size();
    if (n == 0) {
        position = 1;
        return;
    }
    std::size_t i = 0;
    const bool negative = skipBlanksAndSign(c, i);
    if (i == n) {
        position = positionOf(n + 1);
        return;
    }

    std::string digits;
    std::int64_t decimalPlaces = 0;
    for (; i < n && isDigit(c[i]); ++i) {
        digits.push_back(static_cast<char>(c[i]));
    }
    if (i < n && c[i] == U'.') {
        for (++i; i < n && isDigit(c[i]); ++i) {
            digits.push_back(static_cast<char>(c[i]));
            ++decimalPlaces;
        }
    }

    std::int64_t exponent = 0;
    if (i < n) {
        if (c[i] != U'E' && c[i] != U'e') {
            position = positionOf(i + 1);
            return;
        }
        ++i;
        bool exponentNegative = false;
        if (i < n && (c[i] == U'+' || c[i] == U'-')) {
            exponentNegative = c[i] == U'-';
            ++i;
        }
        if (i == n) {
            position = positionOf(n + 1);
            return;
        }
        for (; i < n; ++i) {
            if (!isDigit(c[i])) {
                position = positionOf(i + 1);
                return;
            }
            accumulateExponent(exponent, c[i]);
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    bool overflow = false;
    Extended magnitude = decimalToExtended(digits, exponent - decimalPlaces, overflow);
    if (overflow) {
        // Beyond the extended range: the largest finite value stands in, so
        // that no infinity ever leaves a scan.
        magnitude = std::numeric_limits<Extended>::max();
    }
    value = negative ? -magnitude : magnitude;
    position = 0;
}

// ---------------------------------------------------------------------------
// Conversions

std::int32_t TextZuGanz(const std::string& s) {
    std::int32_t value = 0;
    std::int32_t position = 0;
    ValGanz(s, value, position);
    if (position != 0) {
        refuseInteger(s);
    }
    return value;
}

Extended TextZuReal(const std::string& s) {
    const std::u32string c = codePoints(s);
    const std::size_t n = c.size();
    std::size_t i = 0;
    const bool negative = skipBlanksAndSign(c, i);

    const std::size_t mantissaStart = i;
    std::string digits;
    std::int64_t decimalPlaces = 0;
    for (; i < n && isDigit(c[i]); ++i) {
        digits.push_back(static_cast<char>(c[i]));
    }
    if (i < n && c[i] == U',') {
        for (++i; i < n && isDigit(c[i]); ++i) {
            digits.push_back(static_cast<char>(c[i]));
            ++decimalPlaces;
        }
    }
    if (i == mantissaStart) {
        refuseReal(s);
    }

    std::int64_t exponent = 0;
    if (i < n && (c[i] == U'E' || c[i] == U'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (c[i] == U'+' || c[i] == U'-')) {
            exponentNegative = c[i] == U'-';
            ++i;
        }
        // Digits are taken only while the exponent is below 500; a digit
        // left over makes the text fail the end test below.
        for (; i < n && isDigit(c[i]) && exponent < 500; ++i) {
            exponent = exponent * 10 + static_cast<std::int64_t>(c[i] - U'0');
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    while (i < n && c[i] == U' ') {
        ++i;
    }
    if (i != n) {
        refuseReal(s);
    }

    bool overflow = false;
    const Extended magnitude = decimalToExtended(digits, exponent - decimalPlaces, overflow);
    if (overflow) {
        refuseReal(s);
    }
    return negative ? -magnitude : magnitude;
}

std::int32_t textLength(const std::string& s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += charAt(s, i).bytes) {
        ++count;
    }
    return positionOf(count);
}

// ---------------------------------------------------------------------------
// Pasted values

namespace {

// Format characters that show nothing: soft hyphen, Arabic letter mark,
// Mongolian vowel separator, zero-width space, non-joiner and joiner, the
// left-to-right and right-to-left marks, embeddings and overrides, the word
// joiner and invisible operators, the isolates and deprecated format
// controls, and the byte order mark (zero-width no-break space).
bool isInvisible(char32_t c) {
    return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

// Spaces of every width: the blank, no-break space, Ogham space mark, the
// typographic spaces from en quad to hair space (figure and thin space among
// them), narrow no-break space, medium mathematical space, ideographic space.
bool isSpace(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Dashes that stand for a minus: hyphen, non-breaking hyphen, figure dash, en
// and em dash, the minus sign, small and full-width hyphen-minus.
bool isDash(char32_t c) {
    return c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 || c == 0x2212 ||
           c == 0xFE63 || c == 0xFF0D;
}

} // namespace

std::string pastedNumberText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const Utf8Char c = charAt(value, i);
        if (isDash(c.code)) {
            out.push_back('-');
        } else if (!isInvisible(c.code) && !isSpace(c.code)) {
            out.append(value.substr(i, c.bytes));
        }
        i += c.bytes;
    }
    const std::size_t point = out.rfind('.');
    const std::size_t comma = out.rfind(',');
    if (point != std::string::npos && comma != std::string::npos) {
        // Both kinds: consider the last one the decimal separator.
        const std::size_t decimal = std::max(point, comma);
        const char thousands = out[decimal] == '.' ? ',' : '.';
        std::string kept;
        kept.reserve(out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (out[i] != thousands || i > decimal) {
                kept.push_back(out[i]);
            }
        }
        out = std::move(kept);
    }
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// ---------------------------------------------------------------------------
// The conversion fault

EConvertError::EConvertError(const std::string& text, const std::string& said)
    : std::runtime_error("'" + text + "'" + said), m_textBytes(text.size()) {}

std::string_view EConvertError::refusedText() const {
    return std::string_view(what()).substr(1, m_textBytes);
}

std::string_view EConvertError::afterText() const {
    return std::string_view(what()).substr(m_textBytes + 1);
}
