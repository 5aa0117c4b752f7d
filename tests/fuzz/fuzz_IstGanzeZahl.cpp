// IstGanzeZahl on any text: true exactly for a non-empty text that ValGanz
// reads to its end, handing out ValGanz's value and position; and the key
// filter of the whole-number fields lets through exactly its 15 codes.

#include "input/UZahlenEditfeldCheck.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool wholeFieldCode(char32_t key) {
    return key == 8 || key == 13 || key == 27 || key == U'#' || key == U'$' ||
           (key >= U'0' && key <= U'9');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    std::int32_t scanned = 0;
    std::int32_t scannedPosition = 0;
    ValGanz(s, scanned, scannedPosition);

    std::int32_t value = -1;
    std::int32_t position = -1;
    const bool valid = IstGanzeZahl(s, value, position);
    const std::string got = "valid " + std::to_string(valid) + " position " +
                            std::to_string(position) + " ValGanz " +
                            std::to_string(scannedPosition);
    FUZZ_REQUIRE(valid == (scannedPosition == 0 && !s.empty()), s, got);
    FUZZ_REQUIRE(position == scannedPosition, s, got);
    FUZZ_REQUIRE(!valid || value == scanned, s, got + " value " + std::to_string(value));

    // Each byte and each group of four bytes as a typed character code.
    for (std::size_t i = 0; i < size; ++i) {
        char32_t keys[2] = {data[i], 0};
        if (i + 4 <= size) {
            keys[1] = static_cast<char32_t>(data[i]) | static_cast<char32_t>(data[i + 1]) << 8 |
                      static_cast<char32_t>(data[i + 2]) << 16 |
                      static_cast<char32_t>(data[i + 3]) << 24;
        }
        for (const char32_t typed : keys) {
            char32_t key = typed;
            GanzzahlTastenFilter(key);
            FUZZ_REQUIRE(key == (wholeFieldCode(typed) ? typed : 0), s,
                         "code " + std::to_string(typed) + " -> " + std::to_string(key));
        }
    }
    return 0;
}
