#pragma once
// The two display formats under test: the layout of a shown text, the value
// it shows, and the properties every shown text must have.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

#include <cfloat>
#include <cstring>

namespace fuzz {

// The fuzzer's first 10 bytes as an x87 extended value (little endian: 64-bit
// significand, then sign and 15-bit exponent).
inline Extended extendedFromBytes(const std::uint8_t* data) {
    ExtendedFields f;
    std::memcpy(&f.significand, data, 8);
    const unsigned signAndExponent = data[8] | (data[9] << 8);
    f.negative = (signAndExponent & 0x8000u) != 0;
    f.exponent = static_cast<std::uint16_t>(signAndExponent & 0x7FFFu);
    return extFromFields(f);
}

// True for the encodings the FPU itself produces: zero, denormals, normals,
// infinities and NaNs whose explicit integer bit matches the exponent. The
// others (pseudo-denormals, unnormals, pseudo-infinities, pseudo-NaNs) are
// never the result of an operation; the formats only must not crash on them.
inline bool isCanonical(const std::uint8_t* data) {
    const unsigned exponent = (data[8] | (data[9] << 8)) & 0x7FFFu;
    const bool integerBit = (data[7] & 0x80u) != 0;
    return exponent == 0 ? !integerBit : integerBit;
}

// A shown text: ["-"] digits ["," digits] ["E" ["-"] digits].
struct Shown {
    bool negative = false;
    std::string integerPart;
    bool comma = false;
    std::string fraction;
    bool scientific = false;
    bool exponentNegative = false;
    std::string exponentDigits;

    std::string mantissa() const { return integerPart + fraction; }
    long exponent() const {
        const long e = std::strtol(exponentDigits.c_str(), nullptr, 10);
        return exponentNegative ? -e : e;
    }
    // Digits from the first to the last nonzero one.
    std::size_t significantDigits() const {
        const std::string m = mantissa();
        const std::size_t first = m.find_first_not_of('0');
        if (first == std::string::npos) {
            return 0;
        }
        return m.find_last_not_of('0') - first + 1;
    }
    bool showsZero() const { return significantDigits() == 0; }
};

inline bool parseShown(const std::string& text, Shown& out) {
    std::size_t i = 0;
    auto digits = [&](std::string& into) {
        while (i < text.size() && isDigitByte(text[i])) {
            into.push_back(text[i++]);
        }
        return !into.empty();
    };
    if (i < text.size() && text[i] == '-') {
        out.negative = true;
        ++i;
    }
    if (!digits(out.integerPart)) {
        return false;
    }
    if (i < text.size() && text[i] == ',') {
        out.comma = true;
        ++i;
        if (!digits(out.fraction)) {
            return false;
        }
    }
    if (i < text.size() && text[i] == 'E') {
        out.scientific = true;
        ++i;
        if (i < text.size() && text[i] == '-') {
            out.exponentNegative = true;
            ++i;
        }
        if (!digits(out.exponentDigits)) {
            return false;
        }
    }
    return i == text.size();
}

// 10^k in extended precision (about one unit in the last place).
inline Extended powerOfTen(long k) {
    return ext::pow(static_cast<Extended>(10), static_cast<Extended>(k));
}

// The place value of the last digit that the rounding kept.
inline Extended roundingUnit(const Shown& shown, int significant, int decimals) {
    if (shown.scientific) {
        return powerOfTen(shown.exponent() - (significant - 1));
    }
    const std::size_t first = shown.mantissa().find_first_not_of('0');
    if (first == std::string::npos) {
        return powerOfTen(-decimals); // zero shown: rounded at the last decimal
    }
    // Decimal exponent of the first digit: 10^lead <= magnitude < 10^(lead+1).
    const long lead = static_cast<long>(shown.integerPart.size()) - 1 - static_cast<long>(first);
    long place = lead - (significant - 1);
    if (decimals >= 0 && place < -decimals) {
        place = -decimals;
    }
    return powerOfTen(place);
}

// Every property of a text shown by one of the two formats for a canonical,
// finite x. significant/decimals: 7/3 for FormatFest, 15/-1 (no limit) for
// FormatAllgemein.
inline void checkShownValue(Extended x, const std::string& text, std::string (*format)(Extended),
                            int significant, int decimals) {
    const std::string what = describe(x) + " shown as " + text;
    Shown shown;
    FUZZ_REQUIRE(parseShown(text, shown), text, what);
    FUZZ_REQUIRE(shown.significantDigits() <= static_cast<std::size_t>(significant), text, what);
    // No "-0,000" and no "-0": a minus sign needs a digit other than zero.
    FUZZ_REQUIRE(!shown.negative || !shown.showsZero(), text, what);
    FUZZ_REQUIRE(!shown.negative || ext::signbit(x), text, what);
    FUZZ_REQUIRE(shown.integerPart.size() == 1 || shown.integerPart[0] != '0', text, what);
    if (shown.scientific) {
        FUZZ_REQUIRE(shown.integerPart.size() == 1 && shown.integerPart != "0", text, what);
        FUZZ_REQUIRE(!shown.comma || shown.fraction.back() != '0', text, what);
    }

    // It reads back, with both readers, to the extended value nearest to the
    // decimal shown.
    Extended read = 0;
    try {
        read = TextZuReal(text);
    } catch (const EConvertError& e) {
        broken("a shown text reads back", text, what + ": " + e.what());
    }
    const std::string pointText = replaced(text, ',', '.');
    std::size_t consumed = 0;
    const Extended nearest = strtoldC(pointText, consumed);
    FUZZ_REQUIRE(consumed == pointText.size() && sameExtended(read, nearest), text,
                 what + " read " + describe(read));
    Extended scanned = 0;
    std::int32_t position = -1;
    ValReal(pointText, scanned, position);
    FUZZ_REQUIRE(position == 0 && sameExtended(scanned, read), text, what);

    // The decimal shown is x rounded at its last digit: within half a unit
    // of that place, plus the 18-digit step (5E-18 relative) and the reading
    // (2^-64 relative).
    if (!shown.showsZero() || decimals >= 0) {
        const Extended unit = roundingUnit(shown, significant, decimals);
        const Extended bound = 0.5 * unit * (1.0 + 1e-15_ext) + ext::fabs(x) * 1e-17_ext +
                               ext::fabs(read) * 1e-19_ext +
                               2 * std::numeric_limits<Extended>::denorm_min();
        FUZZ_REQUIRE(ext::fabs(x - read) <= bound, text,
                     what + " read " + describe(read) + " unit " + describe(unit));
    }

    // Showing the value read gives the same text. Only a text shown for a
    // value at the very bottom of the normal range can read back as a
    // denormal, which both formats show as zero.
    const std::string again = format(read);
    if (ext::fpclassify(read) == FP_SUBNORMAL) {
        FUZZ_REQUIRE(again == format(0.0), text, what + " read denormal, shown as " + again);
    } else {
        FUZZ_REQUIRE(again == text, text, what + " read " + describe(read) + " shown as " + again);
    }
}

inline void checkNonFinite(Extended x, const std::string& text) {
    const std::string expected = ext::isnan(x) ? "NAN" : (x < 0 ? "-INF" : "INF");
    FUZZ_REQUIRE(text == expected, text, describe(x));
}

} // namespace fuzz
