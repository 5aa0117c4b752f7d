#pragma once
// Number text: how extended reals and whole numbers become text and back.
//
// Texts are UTF-8 `std::string`s; positions count characters (code points)
// from 1, as the user sees them. The decimal separator is the comma everywhere
// except in `ValReal`, which reads the point. No function here depends on the
// locale or on Qt.

#include <cstdint>
#include <stdexcept>
#include <string>

// The conversion fault of TextZuGanz / TextZuReal; what() is the message.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fixed format: at most 7 significant digits, exactly three decimals, or the
// scientific layout "d,ddddddE0ee" from 10^7 on. Never fails.
std::string FormatFest(long double x);
// General format: up to 15 significant digits, fixed layout between 0.0001
// and 10^15, otherwise scientific. Never fails.
std::string FormatAllgemein(long double x);
// Decimal text of a signed 32-bit number.
std::string GanzText(std::int32_t n);

// Scans: position 0 when the whole text formed a number, otherwise the
// 1-based position where the scan stopped. value has no meaning then.
void ValGanz(const std::string& s, std::int32_t& value, std::int32_t& position);
void ValReal(const std::string& s, long double& value, std::int32_t& position);

// Conversions: the value, or EConvertError with
// "'s' ist kein gültiger Integerwert" / "'s' ist kein gültiger Gleitkommawert".
std::int32_t TextZuGanz(const std::string& s);
long double TextZuReal(const std::string& s);

// The text of the standard error box: the message with "." appended when its
// last character's code is above 46.
std::string errorBoxText(const std::string& message);
// The application title derived from the program's file path: folder dropped,
// cut at the first ".", first character kept, every further letter lower case
// ("/usr/bin/BorvikP" gives "Borvikp").
std::string applicationTitle(const std::string& programPath);
