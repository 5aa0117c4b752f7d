// FormatFest on any 80-bit pattern: fixed layout with exactly three decimals
// below 10^7 after rounding, "d,ddddddE0ee" from there on (exponent at least
// 7, three digits or more), at most 7 significant digits, never "-" before a
// zero, and a text that reads back to x rounded as shown.

#include "tests/fuzz/ShownNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    const Extended x = fuzz::extendedFromBytes(data);
    const std::string text = FormatFest(x);
    FUZZ_REQUIRE(!text.empty(), text, fuzz::describe(x));
    if (!fuzz::isCanonical(data)) {
        return 0;
    }
    if (!ext::isfinite(x)) {
        fuzz::checkNonFinite(x, text);
        return 0;
    }
    fuzz::checkShownValue(x, text, FormatFest, 7, 3);

    fuzz::Shown shown;
    fuzz::parseShown(text, shown);
    const std::string what = fuzz::describe(x) + " shown as " + text;
    if (shown.scientific) {
        FUZZ_REQUIRE(shown.exponent() >= 7 && shown.exponentDigits.size() >= 3, text, what);
        FUZZ_REQUIRE(shown.exponentDigits.size() == 3 || shown.exponentDigits[0] != '0', text,
                     what);
    } else {
        FUZZ_REQUIRE(shown.comma && shown.fraction.size() == 3, text, what);
        FUZZ_REQUIRE(shown.integerPart.size() <= 7, text, what);
    }
    // Zero and denormals show as zero.
    if (ext::fpclassify(x) != FP_NORMAL) {
        FUZZ_REQUIRE(text == "0,000", text, what);
    }
    return 0;
}
