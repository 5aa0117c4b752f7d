// IstGanzeZahl on any text, against the reference reading of a whole number:
// true exactly for a text that the reading accepts, with its value; position
// 0 then, and otherwise the place of the fault, from 1 to length + 2, one
// further right with a blank in front. The key filter of the whole-number
// fields lets through exactly the codes the user is told of.

#include "form/KeyFilter.h"
#include "input/UZahlenEditfeldCheck.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    std::int32_t value = -1;
    std::int32_t position = -1;
    const bool valid = IstGanzeZahl(s, value, position);
    const std::int64_t length = fuzz::charLength(s);
    const std::string got = "valid " + std::to_string(valid) + " position " +
                            std::to_string(position) + " value " + std::to_string(value);

    const std::optional<std::int32_t> expected = fuzz::referenceWhole(s);
    FUZZ_REQUIRE(valid == expected.has_value(), s, got);
    FUZZ_REQUIRE(!valid || value == *expected, s, got + " expected " + std::to_string(*expected));
    FUZZ_REQUIRE(valid == (position == 0), s, got);
    FUZZ_REQUIRE(valid || (position >= 1 && position <= length + 2), s, got);

    std::int32_t shiftedValue = 0;
    std::int32_t shifted = 0;
    IstGanzeZahl(" " + s, shiftedValue, shifted);
    FUZZ_REQUIRE(shifted == (valid ? 0 : position + 1), s,
                 got + " with a blank in front: " + std::to_string(shifted));

    fuzz::forEachTypedCode(data, size, [&](char32_t typed) {
        char32_t key = typed;
        GanzzahlTastenFilter(key);
        FUZZ_REQUIRE(key == fuzz::referenceFilteredKey(typed, false), s,
                     "code " + std::to_string(typed) + " -> " + std::to_string(key));
    });
    return 0;
}
