#pragma once
// Shared helpers of the fuzz targets: turning the fuzzer's bytes into a text
// or an extended value, and the property check that stops the run with the
// input and the broken property.
//
// Every target defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer it is a libFuzzer program; built by the main project it
// is linked with ReplayMain.cpp and runs the committed corpus as a test.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/UZahlText.h"

namespace fuzz {

// The input as shown in a failure report: printable ASCII as it is, every
// other byte as \xHH.
inline std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F && ch != '"' && ch != '\\') {
            out.push_back(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out.append(hex);
        }
    }
    out.push_back('"');
    return out;
}

// Stops the run when a property does not hold; libFuzzer then saves the input
// as crash-<hash> and the replay test fails.
[[noreturn]] inline void broken(const char* property, const std::string& input,
                                const std::string& detail) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n  input:  %s\n  detail: %s\n", property,
                 quoted(input).c_str(), quoted(detail).c_str());
    std::abort();
}

#define FUZZ_REQUIRE(condition, input, detail)                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            ::fuzz::broken(#condition, (input), (detail));                                         \
        }                                                                                          \
    } while (false)

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Every byte of the input, and every group of four bytes from it read as one
// code, as a character code typed into a field.
template <class Check>
void forEachTypedCode(const std::uint8_t* data, std::size_t size, Check check) {
    for (std::size_t i = 0; i < size; ++i) {
        check(static_cast<char32_t>(data[i]));
        if (i + 4 <= size) {
            check(static_cast<char32_t>(data[i]) | static_cast<char32_t>(data[i + 1]) << 8 |
                  static_cast<char32_t>(data[i + 2]) << 16 |
                  static_cast<char32_t>(data[i + 3]) << 24);
        }
    }
}

inline std::string replaced(std::string s, char from, char to) {
    for (char& ch : s) {
        if (ch == from) {
            ch = to;
        }
    }
    return s;
}

// Characters counted independently of textLength: every byte that is not a
// UTF-8 continuation byte starts one. For well-formed UTF-8 this is exact; a
// malformed text has at least this many characters and at most one per byte.
inline std::size_t leadBytes(const std::string& s) {
    std::size_t count = 0;
    for (const char ch : s) {
        if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) {
            ++count;
        }
    }
    return count;
}

// The length in characters, the unit of every position, cross-checked
// against the byte counts.
inline std::int64_t charLength(const std::string& s) {
    const std::int32_t length = textLength(s);
    FUZZ_REQUIRE(length >= 0 && static_cast<std::size_t>(length) <= s.size(), s,
                 "textLength " + std::to_string(length));
    FUZZ_REQUIRE(static_cast<std::size_t>(length) >= leadBytes(s), s,
                 "textLength " + std::to_string(length));
    return length;
}

// The value and the text for a failure report.
inline std::string describe(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", static_cast<long double>(x));
    return text;
}

inline bool sameExtended(Extended a, Extended b) {
    return a == b && ext::signbit(a) == ext::signbit(b);
}

} // namespace fuzz
