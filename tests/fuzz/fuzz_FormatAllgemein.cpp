// FormatAllgemein on any 80-bit pattern: "0" exactly for zero and denormals,
// a fixed layout from 0,0001 to below 10^15 after rounding that never ends in
// a zero after the comma, a scientific layout outside it with the shortest
// exponent, at most 15 significant digits, never "-" before a zero, and a
// text that reads back to x rounded as shown.

#include "tests/fuzz/ShownNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    const Extended x = fuzz::extendedFromBytes(data);
    const std::string text = FormatAllgemein(x);
    FUZZ_REQUIRE(!text.empty(), text, fuzz::describe(x));
    if (!fuzz::isCanonical(data)) {
        return 0;
    }
    if (!ext::isfinite(x)) {
        fuzz::checkNonFinite(x, text);
        return 0;
    }
    fuzz::checkShownValue(x, text, FormatAllgemein, 15, -1);

    const std::string what = fuzz::describe(x) + " shown as " + text;
    FUZZ_REQUIRE((text == "0") == (ext::fpclassify(x) != FP_NORMAL), text, what);
    fuzz::Shown shown;
    fuzz::parseShown(text, shown);
    if (text == "0") {
        return 0;
    }
    FUZZ_REQUIRE(!shown.comma || shown.fraction.back() != '0', text, what);
    if (shown.scientific) {
        const long power = shown.exponent();
        FUZZ_REQUIRE(power < -4 || power >= 15, text, what);
        FUZZ_REQUIRE(shown.exponentDigits.size() == 1 || shown.exponentDigits[0] != '0', text,
                     what);
    } else {
        FUZZ_REQUIRE(shown.integerPart.size() <= 15, text, what);
        // From 0,0001 on: at most three zeros between the comma and the first digit.
        FUZZ_REQUIRE(shown.integerPart != "0" || shown.fraction.find_first_not_of('0') <= 3, text,
                     what);
    }
    return 0;
}
