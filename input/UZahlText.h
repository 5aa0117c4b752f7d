#pragma once
// Number text: how extended reals and whole numbers become text and back.
//
// Texts are UTF-8 `std::string`s; positions count characters (code points)
// from 1, as the user sees them. The decimal separator is the comma everywhere
// except in `ValReal`, which reads the point. No function here depends on the
// locale or on Qt.
//
// How the display formats work: `decimalDigits` first rounds |x| exactly once
// to 18 significant decimal digits (the product |x| * 10^(18-E) rounded to
// extended, then to a whole number), then cuts that digit string half up to
// the digits the format allows. `FormatFest` and `FormatAllgemein` only lay
// out the resulting digits. Reading goes the other way: the scans collect the
// decimal digits and the exponent, and one correctly rounded decimal-to-
// extended conversion gives the value, so that every shown text reads back to
// the extended value nearest to the decimal shown.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "statistics/Extended.h"

// The conversion fault of TextZuGanz / TextZuReal. what() is the whole
// message: the refused text in single quotes, unchanged, then what is said of
// it (" ist kein gültiger Integerwert").
class EConvertError : public std::runtime_error {
  public:
    EConvertError(const std::string& text, const std::string& said);
    // The refused text, between the quotes of what(), and what follows it
    // (the closing quote and what is said). A pasted text may be megabytes
    // long: a box quotes it cut (boxMessage, form/BoxText.h).
    std::string_view refusedText() const;
    std::string_view afterText() const;

  private:
    std::size_t m_textBytes;
};

// Fixed format: at most 7 significant digits, exactly three decimals, or the
// scientific layout "d,ddddddE0ee" from 10^7 on. Never fails.
std::string FormatFest(Extended x);
// General format: up to 15 significant digits, fixed layout between 0.0001
// and 10^15, otherwise scientific. Never fails.
std::string FormatAllgemein(Extended x);
// Decimal text of a signed 32-bit number.
std::string wholeNumberText(std::int32_t n);

// Scans: position 0 when the whole text formed a number, otherwise the
// 1-based position where the scan stopped. value has no meaning then.
// ValReal on a text whose value lies beyond the extended range gives the
// largest finite value of that sign (position rules unchanged); it never faults.
void ValGanz(const std::string& s, std::int32_t& value, std::int32_t& position);
void ValReal(const std::string& s, Extended& value, std::int32_t& position);

// Conversions: the value, or EConvertError with
// "'s' ist kein gültiger Integerwert" / "'s' ist kein gültiger Gleitkommawert".
// TextZuReal also refuses a text whose value rounds beyond the extended range.
std::int32_t TextZuGanz(const std::string& s);
Extended TextZuReal(const std::string& s);

// A value pasted from a spreadsheet or a text, as the table stores it. What
// spreadsheets and text editors put into a number is cleaned away:
// invisible format characters (soft hyphen, zero-width characters, bidi
// marks, the byte order mark) and spaces of every width (no-break and thin
// spaces serve as thousands separators) are dropped; the minus sign U+2212
// and the other dashes become "-". Of a value holding both "." and ",", the
// last of them is the decimal separator and every other "." or "," is
// dropped as a thousands separator ("1.234,5" and "1,234.5" give "1234,5").
// Then every "." becomes ",", as typing a point into the table makes it.
// Nothing is checked: a text that is no number stays one.
std::string pastedNumberText(std::string_view value);

// One character of a UTF-8 text: its code point and how many bytes it takes.
// A byte that does not start a well-formed sequence (stray continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut-off sequence) counts as one
// character of its own, U+FFFD, so that no malformed text can smuggle in a
// digit or a sign.
struct Utf8Char {
    char32_t code;
    std::size_t bytes;
};
inline constexpr char32_t ReplacementChar = 0xFFFD;
// The character that starts at byte i (i < s.size()).
Utf8Char charAt(std::string_view s, std::size_t i);

// The length of a text in characters, the unit of every position: UTF-8 code
// points, each byte that forms no well-formed character counting as one.
// Saturates at the largest signed 32-bit number.
std::int32_t textLength(const std::string& s);

// Building blocks of the two display formats, open for tests.

// The magnitude of a normal, finite x rounded to 18 significant digits: the
// whole number N (10^17 <= N < 10^18) and the exponent E, so that |x| is about
// N * 10^(E-18). Precisely: E is the exponent with 10^(E-1) <= |x| < 10^E, N is |x| * 10^(18-E)
// rounded once to extended and then to a whole number (ties to even); if N
// reached 10^18 it becomes 10^17 and E grows by 1. Returns 0 for zero,
// denormal or non-finite x.
std::uint64_t roundedTo18Digits(Extended x, int& exponent);

// The digits of x to be shown: magnitude 0.digits * 10^exponent, no leading
// or trailing zero in digits, at most `significant` (up to 17) of them, cut half up
// after `decimals` decimals (decimals < 0: no limit). Empty digits mean zero;
// negative is then false.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits decimalDigits(Extended x, int significant, int decimals);
