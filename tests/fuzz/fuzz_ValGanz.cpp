// ValGanz on any text: the position is 0 or lies in 1 .. length + 2, length + 2
// only right after a hexadecimal prefix; the scan accepts exactly the texts
// that the reference reading accepts, with the same value; a blank in front
// shifts the position by one; a stop inside the text is a real stop.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

#include <optional>

namespace {

void scan(const std::string& s, std::int32_t& value, std::int32_t& position) {
    value = -77;
    position = -77;
    ValGanz(s, value, position);
}

bool endsInHexPrefix(const std::string& s) {
    return !s.empty() && (s.back() == '$' || s.back() == 'x' || s.back() == 'X');
}

bool isAscii(const std::string& s) {
    for (const char ch : s) {
        if ((static_cast<unsigned char>(ch) & 0x80u) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    std::int32_t value = 0;
    std::int32_t position = 0;
    scan(s, value, position);
    const std::int64_t length = fuzz::charLength(s);
    const std::string got = "position " + std::to_string(position) + " value " +
                            std::to_string(value) + " length " + std::to_string(length);

    FUZZ_REQUIRE(position == 0 || (position >= 1 && position <= length + 2), s, got);
    FUZZ_REQUIRE(!s.empty() || position == 1, s, got);
    FUZZ_REQUIRE(position != length + 2 || endsInHexPrefix(s), s, got);

    const std::optional<std::int32_t> expected = fuzz::referenceWhole(s);
    FUZZ_REQUIRE((position == 0) == expected.has_value(), s, got);
    if (position == 0) {
        FUZZ_REQUIRE(value == *expected, s, got + " expected " + std::to_string(*expected));
        // The whole-number text of the value reads back to it.
        std::int32_t again = 0;
        std::int32_t againPosition = 0;
        scan(wholeNumberText(value), again, againPosition);
        FUZZ_REQUIRE(againPosition == 0 && again == value, s, wholeNumberText(value));
    }

    // Leading blanks are skipped: one more shifts every position by one.
    std::int32_t shiftedValue = 0;
    std::int32_t shifted = 0;
    scan(" " + s, shiftedValue, shifted);
    FUZZ_REQUIRE(shifted == (position == 0 ? 0 : position + 1), s,
                 got + " with a blank in front: " + std::to_string(shifted));
    FUZZ_REQUIRE(position != 0 || shiftedValue == value, s, got);

    // A stop at a character of the text does not depend on what follows it.
    if (isAscii(s) && position >= 1 && position <= length) {
        const std::string cut = s.substr(0, static_cast<std::size_t>(position)) + "#";
        std::int32_t cutValue = 0;
        std::int32_t cutPosition = 0;
        scan(cut, cutValue, cutPosition);
        FUZZ_REQUIRE(cutPosition == position, s,
                     got + " cut " + cut + ": " + std::to_string(cutPosition));
    }
    return 0;
}
