#include "input/UZahlText.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Characters

// One character of a UTF-8 text: its code point and how many bytes it takes.
// A byte that does not start a well-formed sequence (stray continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut-off sequence) counts as one
// character of its own, U+FFFD, so that no malformed text can smuggle in a
// digit or a sign.
struct Utf8Char {
    char32_t code;
    std::size_t bytes;
};

constexpr char32_t ReplacementChar = 0xFFFD;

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
// Exact arithmetic for the 18-digit step

// A non-negative whole number of any size, just the operations the exact
// scaling below needs. Limbs are 32 bits, least significant first, with no
// leading zero limb (zero is the empty vector).
class BigNat {
  public:
    explicit BigNat(std::uint64_t v = 0) {
        while (v != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    bool isZero() const { return m_limbs.empty(); }

    std::size_t bitLength() const {
        if (m_limbs.empty()) {
            return 0;
        }
        return 32 * (m_limbs.size() - 1) + static_cast<std::size_t>(std::bit_width(m_limbs.back()));
    }

    void mulSmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        }
        trim();
    }

    void addSmall(std::uint32_t term) {
        std::uint64_t carry = term;
        for (std::size_t i = 0; i < m_limbs.size() && carry != 0; ++i) {
            const std::uint64_t t = std::uint64_t{m_limbs[i]} + carry;
            m_limbs[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // The whole number written by a string of decimal digits.
    static BigNat fromDigits(std::string_view digits) {
        BigNat n;
        std::size_t i = 0;
        while (i < digits.size()) {
            const std::size_t chunk = std::min<std::size_t>(9, digits.size() - i);
            std::uint32_t part = 0;
            std::uint32_t scale = 1;
            for (std::size_t k = 0; k < chunk; ++k, ++i) {
                part = part * 10 + static_cast<std::uint32_t>(digits[i] - '0');
                scale *= 10;
            }
            n.mulSmall(scale);
            n.addSmall(part);
        }
        return n;
    }

    void mulPow5(int k) {
        constexpr std::uint32_t Pow5To13 = 1220703125; // the largest power of 5 below 2^32
        for (; k >= 13; k -= 13) {
            mulSmall(Pow5To13);
        }
        for (; k > 0; --k) {
            mulSmall(5);
        }
    }

    void mulPow10(int k) {
        mulPow5(k);
        shiftLeft(static_cast<std::size_t>(k));
    }

    void shiftLeft(std::size_t bits) {
        if (m_limbs.empty() || bits == 0) {
            return;
        }
        const std::size_t whole = bits / 32;
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                m_limbs.push_back(carry);
            }
        }
        m_limbs.insert(m_limbs.begin(), whole, 0);
    }

    void shiftRightOne() {
        std::uint32_t carry = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            const std::uint32_t next = m_limbs[i] << 31;
            m_limbs[i] = (m_limbs[i] >> 1) | carry;
            carry = next;
        }
        trim();
    }

    // *this -= other; other must not be larger.
    void subtract(const BigNat& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t t = std::int64_t{m_limbs[i]} - borrow;
            if (i < other.m_limbs.size()) {
                t -= other.m_limbs[i];
            }
            borrow = t < 0 ? 1 : 0;
            m_limbs[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        trim();
    }

    friend int compare(const BigNat& a, const BigNat& b) {
        if (a.m_limbs.size() != b.m_limbs.size()) {
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        }
        for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i]) {
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
            }
        }
        return 0;
    }

  private:
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0) {
            m_limbs.pop_back();
        }
    }

    std::vector<std::uint32_t> m_limbs;
};

// Rounds the positive ratio num/den, known to lie in [2^56, 2^60), once to the
// 64-bit significand of an extended real (nearest, ties to even) and then to a
// whole number (nearest, ties to even). Both roundings are done on exact
// integers, so the result does not depend on the FPU's rounding mode.
std::uint64_t roundExtendedThenWhole(const BigNat& num, const BigNat& den) {
    // q = floor(num * 2^t / den) with 2^65 <= q < 2^67: the 64 bits of the
    // significand, a guard bit and at least one more bit for the sticky test.
    const long t = 66 - (static_cast<long>(num.bitLength()) - static_cast<long>(den.bitLength()));
    BigNat rest = num;
    rest.shiftLeft(static_cast<std::size_t>(t));
    BigNat step = den;
    step.shiftLeft(66);
    unsigned __int128 q = 0;
    for (int bit = 66; bit >= 0; --bit) {
        if (compare(rest, step) >= 0) {
            rest.subtract(step);
            q |= static_cast<unsigned __int128>(1) << bit;
        }
        step.shiftRightOne();
    }
    const int length = 64 + std::bit_width(static_cast<std::uint64_t>(q >> 64));
    const int dropped = length - 64;
    std::uint64_t significand = static_cast<std::uint64_t>(q >> dropped);
    const bool guard = ((q >> (dropped - 1)) & 1) != 0;
    const unsigned __int128 below = q & ((static_cast<unsigned __int128>(1) << (dropped - 1)) - 1);
    const bool sticky = below != 0 || !rest.isZero();
    bool carriedOut = false;
    if (guard && (sticky || (significand & 1) != 0)) {
        ++significand;
        carriedOut = significand == 0;
    }
    // The extended value is significand * 2^-fractionBits.
    const int fractionBits = static_cast<int>(t) - dropped;
    if (carriedOut) {
        return std::uint64_t{1} << (64 - fractionBits);
    }
    std::uint64_t whole = significand >> fractionBits;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    if (fraction > half || (fraction == half && (whole & 1) != 0)) {
        ++whole;
    }
    return whole;
}

// ---------------------------------------------------------------------------
// Decimal text to extended

// The x87 extended format: a 64-bit significand with an explicit leading
// bit, normal values from 2^-16382 up to below 2^16384, denormals down to
// 2^-16445 (the last place of the smallest exponent).
constexpr long LowestPlace = -16445;
constexpr long HighestPlace = 16384 - 64;

// The extended value nearest to digits * 10^exponent (digits: decimal digits,
// leading and trailing zeros allowed). overflow is set when that value rounds
// beyond the largest finite extended value; a value too small for the format
// becomes a denormal or 0.
//
// The value is the exact ratio num/den of two whole numbers; it is rounded
// once, to nearest with ties to even, at the last place the format keeps for
// its size (64 significant bits, or fewer for a denormal). Working on exact
// integers makes the result the same on every C runtime and in every FPU
// rounding mode. More than 20000 significant digits are cut, with a final "1"
// standing for the nonzero rest: no two neighbouring extended values have a
// midpoint with that many significant digits, so the rounding stays the same.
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
    constexpr std::size_t MaxDigits = 20000;
    BigNat num;
    std::int64_t tens = pointExponent;
    if (significant.size() > MaxDigits) {
        num = BigNat::fromDigits(significant.substr(0, MaxDigits));
        num.mulSmall(10);
        num.addSmall(1);
        tens -= static_cast<std::int64_t>(MaxDigits + 1);
    } else {
        num = BigNat::fromDigits(significant);
        tens -= static_cast<std::int64_t>(significant.size());
    }
    BigNat den(1);
    if (tens >= 0) {
        num.mulPow10(static_cast<int>(tens));
    } else {
        den.mulPow10(static_cast<int>(-tens));
    }

    // 2^top <= num/den < 2^(top+1).
    long top = static_cast<long>(num.bitLength()) - static_cast<long>(den.bitLength());
    {
        BigNat a = num;
        BigNat b = den;
        if (top >= 0) {
            b.shiftLeft(static_cast<std::size_t>(top));
        } else {
            a.shiftLeft(static_cast<std::size_t>(-top));
        }
        if (compare(a, b) < 0) {
            --top;
        }
    }
    // The place of the last bit kept: 64 bits from the top, but not below the
    // last place of the denormals.
    long place = std::max(top - 63, LowestPlace);
    // significand = num / (den * 2^place), below 2^64, by long division.
    if (place >= 0) {
        den.shiftLeft(static_cast<std::size_t>(place));
    } else {
        num.shiftLeft(static_cast<std::size_t>(-place));
    }
    std::uint64_t significand = 0;
    BigNat step = den;
    step.shiftLeft(63);
    for (int bit = 63; bit >= 0; --bit) {
        if (compare(num, step) >= 0) {
            num.subtract(step);
            significand |= std::uint64_t{1} << bit;
        }
        step.shiftRightOne();
    }
    // num is now the remainder: compare it with half of den.
    num.shiftLeft(1);
    const int half = compare(num, den);
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) { // carried out of 64 bits
            significand = std::uint64_t{1} << 63;
            ++place;
        }
    }
    if (place > HighestPlace) {
        overflow = true;
        return 0.0;
    }
    // Both steps are exact: the significand has at most 64 bits, and the
    // result is a multiple of 2^place inside the format's range.
    return ext::ldexp(static_cast<Extended>(significand), static_cast<int>(place));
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
    BigNat num(m);
    BigNat den(1);
    if (k >= 0) {
        num.mulPow5(k);
    } else {
        den.mulPow5(-k);
    }
    const int twos = e + k;
    if (twos >= 0) {
        num.shiftLeft(static_cast<std::size_t>(twos));
    } else {
        den.shiftLeft(static_cast<std::size_t>(-twos));
    }
    for (;;) {
        BigNat low = den;
        low.mulPow10(17);
        if (compare(num, low) < 0) { // |x| < 10^(E-1)
            num.mulSmall(10);
            --E;
            continue;
        }
        BigNat high = low;
        high.mulSmall(10);
        if (compare(num, high) >= 0) { // |x| >= 10^E
            den.mulSmall(10);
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
// Error box and title

EConvertError::EConvertError(const std::string& text, const std::string& said)
    : std::runtime_error("'" + text + "'" + said), m_textBytes(text.size()) {}

std::string EConvertError::boxMessage() const {
    const std::string_view message = what();
    std::string shown(1, '\'');
    shown += quotedForBox(message.substr(1, m_textBytes));
    shown += message.substr(m_textBytes + 1);
    return shown;
}

std::string quotedForBox(std::string_view text) {
    std::string shown;
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < QuotedCharacters; ++count) {
        const Utf8Char c = charAt(text, i);
        // Line breaks (also U+0085, U+2028 and U+2029), tabs and the other
        // control characters would make the box taller or show as boxes.
        const bool control = c.code < 0x20 || (c.code >= 0x7F && c.code <= 0x9F) ||
                             c.code == 0x2028 || c.code == 0x2029;
        if (control) {
            shown.push_back(' ');
        } else {
            shown.append(text.substr(i, c.bytes));
        }
        i += c.bytes;
    }
    if (i < text.size()) {
        shown += "…";
    }
    return shown;
}

std::string errorBoxText(const std::string& message) {
    if (message.empty()) {
        return message;
    }
    // Find the start of the last character: step back over continuation bytes.
    std::size_t start = message.size() - 1;
    for (int back = 0;
         back < 3 && start > 0 && (static_cast<unsigned char>(message[start]) & 0xC0u) == 0x80u;
         ++back) {
        --start;
    }
    Utf8Char last = charAt(message, start);
    if (start + last.bytes != message.size()) {
        last.code = ReplacementChar; // the final bytes do not form one character
    }
    return last.code > U'.' ? message + "." : message;
}

std::string applicationTitle(const std::string& programPath) {
    const std::size_t slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    // Lower case for the letters A-Z and the capitals of Latin-1 (À..Þ but
    // not ×), which as UTF-8 differ from their small letters in one bit of
    // their last byte. Every other byte is kept as it is.
    std::size_t i = name.empty() ? 0 : charAt(name, 0).bytes;
    while (i < name.size()) {
        const Utf8Char c = charAt(name, i);
        if (c.code >= U'A' && c.code <= U'Z') {
            name[i] = static_cast<char>(name[i] + ('a' - 'A'));
        } else if (c.code >= 0xC0 && c.code <= 0xDE && c.code != 0xD7) {
            name[i + 1] = static_cast<char>(static_cast<unsigned char>(name[i + 1]) | 0x20u);
        }
        i += c.bytes;
    }
    return name;
}
