// ValReal on any text: the position is 0 or lies in 1 .. length + 1; the scan
// accepts exactly the texts of its grammar; an accepted value is finite and
// is the correctly rounded value of the text (the largest finite value of its
// sign beyond the range, 0 without mantissa digits); TextZuReal on the same
// text with the comma as separator agrees wherever it accepts, and refuses
// only for its own reasons; a blank in front shifts the position by one.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

#include <cfloat>

namespace {

void scan(const std::string& s, Extended& value, std::int32_t& position) {
    value = -77.0;
    position = -77;
    ValReal(s, value, position);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    Extended value = 0;
    std::int32_t position = 0;
    scan(s, value, position);
    const std::int64_t length = fuzz::charLength(s);
    const std::string got = "position " + std::to_string(position) + " value " +
                            fuzz::describe(value) + " length " + std::to_string(length);

    FUZZ_REQUIRE(position == 0 || (position >= 1 && position <= length + 1), s, got);
    FUZZ_REQUIRE(!s.empty() || position == 1, s, got);

    const fuzz::RealReading reading = fuzz::referenceValReal(s);
    FUZZ_REQUIRE((position == 0) == reading.accepted, s, got);

    std::int32_t shifted = 0;
    Extended shiftedValue = 0;
    scan(" " + s, shiftedValue, shifted);
    FUZZ_REQUIRE(shifted == (position == 0 ? 0 : position + 1), s,
                 got + " with a blank in front: " + std::to_string(shifted));

    if (position != 0) {
        return 0;
    }
    FUZZ_REQUIRE(ext::isfinite(value), s, got);
    FUZZ_REQUIRE(fuzz::sameExtended(shiftedValue, value), s, got);

    if (reading.mantissaDigit) {
        std::size_t consumed = 0;
        const std::string number = s.substr(reading.numberStart);
        const Extended expected = fuzz::strtoldC(number, consumed);
        FUZZ_REQUIRE(consumed == number.size(), s, got);
        const Extended inRange = ext::isinf(expected)
                                     ? ext::copysign(std::numeric_limits<Extended>::max(), expected)
                                     : expected;
        FUZZ_REQUIRE(fuzz::sameExtended(value, inRange), s,
                     got + " expected " + fuzz::describe(inRange));
    } else {
        // "E5", "-.", "+.e7": no digit before the exponent reads as zero.
        FUZZ_REQUIRE(value == 0.0, s, got);
    }

    // The same text with the decimal comma through TextZuReal.
    const std::string commaText = fuzz::replaced(s, '.', ',');
    const fuzz::CommaReading comma = fuzz::referenceTextZuReal(commaText);
    try {
        const Extended converted = TextZuReal(commaText);
        FUZZ_REQUIRE(fuzz::sameExtended(converted, value), s,
                     got + " TextZuReal " + fuzz::describe(converted));
    } catch (const EConvertError&) {
        // TextZuReal wants a mantissa, stops reading the exponent at 500 and
        // refuses values beyond the range; ValReal accepts all three.
        const bool ownReason =
            !comma.wellFormed || ext::fabs(value) == std::numeric_limits<Extended>::max();
        FUZZ_REQUIRE(ownReason, s, got + " refused by TextZuReal");
    }
    return 0;
}
