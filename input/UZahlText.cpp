// The number text's reading side: characters, the decimal scan, the scans
// that report where a text fails, the conversions with their faults and the
// cleaning of pasted values.

#include "input/UZahlText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

// Where both scans start: the text's characters and, past blanks and one
// sign, the first one that counts. A text that ends there, empty or only
// blanks and a sign, fails at 1 or at its length + 1.
struct ScanStart {
    std::u32string chars;
    std::size_t next = 0;
    bool negative = false;
    std::int32_t failedAt = 0; // 0: the scan goes on at next
};

ScanStart startScan(const std::string& s) {
    ScanStart start{codePoints(s)};
    if (start.chars.empty()) {
        start.failedAt = 1;
        return start;
    }
    start.negative = skipBlanksAndSign(start.chars, start.next);
    if (start.next == start.chars.size()) {
        start.failedAt = positionOf(start.chars.size() + 1);
    }
    return start;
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

[[noreturn]] void refuseInteger(const std::string& s) {
    throw EConvertError(s, " ist kein gültiger Integerwert");
}

[[noreturn]] void refuseReal(const std::string& s) {
    throw EConvertError(s, " ist kein gültiger Gleitkommawert");
}

} // namespace

// ---------------------------------------------------------------------------
// Scans

void ValGanz(const std::string& s, std::int32_t& value, std::int32_t& position) {
    value = 0;
    const ScanStart start = startScan(s);
    if (start.failedAt != 0) {
        position = start.failedAt;
        return;
    }
    const std::u32string& c = start.chars;
    const std::size_t n = c.size();
    std::size_t i = start.next;
    const bool negative = start.negative;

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
    const ScanStart start = startScan(s);
    if (start.failedAt != 0) {
        position = start.failedAt;
        return;
    }
    const std::u32string& c = start.chars;
    const std::size_t n = c.size();
    std::size_t i = start.next;
    const bool negative = start.negative;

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
