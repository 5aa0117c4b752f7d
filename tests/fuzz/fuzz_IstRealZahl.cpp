// IstRealZahl on any table cell text: it is ValReal on the text with commas
// turned into points, except that a text ending in "," or "." is invalid at
// its last character; true exactly for a non-empty text with position 0.
// A cell that it accepts reaches TextZuReal unchanged when the statistics
// command reads the table: where TextZuReal accepts it too, the values agree,
// and a refusal (an error box for the user) has one of TextZuReal's own
// reasons. The key filter of the table lets through exactly its 16 codes.

#include "form/KeyFilter.h"
#include "input/UZahlenEditfeldCheck.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

#include <cfloat>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    const std::string pointText = fuzz::replaced(s, ',', '.');
    Extended scanned = 0;
    std::int32_t scannedPosition = 0;
    ValReal(pointText, scanned, scannedPosition);

    Extended value = -1;
    std::int32_t position = -1;
    const bool valid = IstRealZahl(s, value, position);
    const std::string got = "valid " + std::to_string(valid) + " position " +
                            std::to_string(position) + " ValReal " +
                            std::to_string(scannedPosition);

    const bool endsInSeparator = !s.empty() && (s.back() == ',' || s.back() == '.');
    const std::int32_t expectedPosition = endsInSeparator ? textLength(s) : scannedPosition;
    FUZZ_REQUIRE(position == expectedPosition, s, got);
    FUZZ_REQUIRE(valid == (position == 0 && !s.empty()), s, got);
    FUZZ_REQUIRE(!valid || fuzz::sameExtended(value, scanned), s, got);
    FUZZ_REQUIRE(!valid || ext::isfinite(value), s, got);

    if (valid) {
        try {
            const Extended converted = TextZuReal(s);
            FUZZ_REQUIRE(fuzz::sameExtended(converted, value), s,
                         got + " TextZuReal " + fuzz::describe(converted));
        } catch (const EConvertError&) {
            // A point (only pasted text has one), no mantissa ("E5"), an
            // exponent past 500, or a value beyond the range.
            const fuzz::CommaReading reading = fuzz::referenceTextZuReal(s);
            const bool ownReason = s.find('.') != std::string::npos || !reading.wellFormed ||
                                   ext::fabs(value) == std::numeric_limits<Extended>::max();
            FUZZ_REQUIRE(ownReason, s, got + " refused by TextZuReal");
        }
    }

    fuzz::forEachTypedCode(data, size, [&](char32_t typed) {
        char32_t key = typed;
        TabellenTastenFilter(key);
        FUZZ_REQUIRE(key == fuzz::referenceFilteredKey(typed, true), s,
                     "code " + std::to_string(typed) + " -> " + std::to_string(key));
    });
    return 0;
}
