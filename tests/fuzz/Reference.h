#pragma once
// Plain reference readings of number texts for the fuzz targets, written
// from the reading rules and sharing no code with input/: which texts each
// scan accepts and the value they denote. Decimal values come from the tests'
// reference reading (tests/support/NearestExtended.h: glibc's strtold in the
// "C" locale, which rounds correctly, or MPFR where long double is not x87).
//
// Every character that the scans can accept is ASCII, so the references work
// on bytes: any byte of a multi-byte character is simply a character that
// no rule accepts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/NearestExtended.h"

namespace fuzz {

inline bool isDigitByte(char ch) {
    return ch >= '0' && ch <= '9';
}

inline int hexDigitByte(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// The reference reading of a decimal text with a point; consumed tells how
// many bytes it read.
inline Extended strtoldC(const std::string& text, std::size_t& consumed) {
    return nearestExtended(text, consumed);
}

// The value of a whole-number text as ValGanz reads it, or nothing when the
// scan must refuse it: blanks, one sign, decimal digits up to 2147483647
// (2147483648 with "-"), or "$", "x", "X", "0x", "0X" and up to 32 bits of
// hexadecimal digits taken as two's complement, negated within 32 bits.
inline std::optional<std::int32_t> referenceWhole(const std::string& s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    std::string rest = s.substr(i);
    bool hexadecimal = false;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        hexadecimal = true;
        rest.erase(0, 1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hexadecimal = true;
        rest.erase(0, 2);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    for (const char ch : rest) {
        if (hexadecimal ? hexDigitByte(ch) < 0 : !isDigitByte(ch)) {
            return std::nullopt;
        }
    }
    // Leading zeros cost nothing in either base.
    const std::size_t first = rest.find_first_not_of('0');
    rest = first == std::string::npos ? "0" : rest.substr(first);
    if (hexadecimal) {
        if (rest.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t bits = static_cast<std::uint32_t>(std::strtoul(rest.c_str(), nullptr, 16));
        if (negative) {
            bits = 0u - bits;
        }
        return static_cast<std::int32_t>(bits);
    }
    if (rest.size() > 10) {
        return std::nullopt;
    }
    const long long magnitude = std::strtoll(rest.c_str(), nullptr, 10);
    if (magnitude > (negative ? 2147483648LL : 2147483647LL)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// How ValReal reads a text, by its grammar:
//   blanks, one sign, then at least one more character:
//   digits ["." digits] [("E"|"e") ["+"|"-"] digit {digit}]
struct RealReading {
    bool accepted = false;
    bool mantissaDigit = false;  // at least one digit before the exponent
    std::size_t numberStart = 0; // first byte after the leading blanks
};

inline RealReading referenceValReal(const std::string& s) {
    RealReading r;
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) {
        return r;
    }
    r.numberStart = i;
    if (s[i] == '+' || s[i] == '-') {
        ++i;
    }
    if (i == s.size()) {
        return r;
    }
    for (; i < s.size() && isDigitByte(s[i]); ++i) {
        r.mantissaDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigitByte(s[i]); ++i) {
            r.mantissaDigit = true;
        }
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (i == s.size() || !isDigitByte(s[i])) {
            return r;
        }
        while (i < s.size() && isDigitByte(s[i])) {
            ++i;
        }
    }
    r.accepted = i == s.size();
    return r;
}

// How TextZuReal reads a text, by its rules: blanks, one sign, a mantissa of
// digits and at most one "," (at least one character), an optional exponent
// ("E"/"e", a sign, digits taken while the exponent is below 500), blanks,
// the end. decimal is the same number written for strtold.
struct CommaReading {
    bool wellFormed = false;
    bool exponentLeftOver = false; // a digit remained after the exponent reached 500
    std::string decimal;
};

inline CommaReading referenceTextZuReal(const std::string& s) {
    CommaReading r;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    std::string decimal = "0";
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') {
            decimal.insert(decimal.begin(), '-');
        }
        ++i;
    }
    const std::size_t mantissaStart = i;
    for (; i < s.size() && isDigitByte(s[i]); ++i) {
        decimal.push_back(s[i]);
    }
    decimal.push_back('.');
    if (i < s.size() && s[i] == ',') {
        for (++i; i < s.size() && isDigitByte(s[i]); ++i) {
            decimal.push_back(s[i]);
        }
    }
    if (i == mantissaStart) {
        return r;
    }
    long exponent = 0;
    bool exponentNegative = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            ++i;
        }
        for (; i < s.size() && isDigitByte(s[i]) && exponent < 500; ++i) {
            exponent = exponent * 10 + (s[i] - '0');
        }
        r.exponentLeftOver = i < s.size() && isDigitByte(s[i]);
    }
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    if (i != s.size()) {
        return r;
    }
    r.wellFormed = true;
    decimal.push_back('e');
    if (exponentNegative) {
        decimal.push_back('-');
    }
    decimal.append(std::to_string(exponent));
    r.decimal = decimal;
    return r;
}

// What the key filters make of a typed character code, as the user is told:
// a whole-number field takes Backspace, Enter, Escape, "#", "$" and the ten
// digits; the table takes the same and ",", and types "." as ",". Every
// other code is swallowed (0).
inline char32_t referenceFilteredKey(char32_t typed, bool table) {
    constexpr std::u32string_view wholeFieldKeys = U"\b\r\033#$0123456789";
    if (table && (typed == U'.' || typed == U',')) {
        return U',';
    }
    return wholeFieldKeys.find(typed) != std::u32string_view::npos ? typed : 0;
}

} // namespace fuzz
