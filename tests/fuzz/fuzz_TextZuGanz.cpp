// TextZuGanz on any text: it gives a value exactly when ValGanz reports
// position 0, the same value; otherwise it raises EConvertError (and nothing
// else) with the text unchanged in its message, which the error box shows
// with a full stop added.

#include "form/BoxText.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    std::int32_t scanned = 0;
    std::int32_t position = 0;
    ValGanz(s, scanned, position);
    const std::string got = "ValGanz position " + std::to_string(position);

    try {
        const std::int32_t value = TextZuGanz(s);
        FUZZ_REQUIRE(position == 0, s, got + " but accepted " + std::to_string(value));
        FUZZ_REQUIRE(value == scanned, s, got + " value " + std::to_string(value));
    } catch (const EConvertError& e) {
        const std::string expected = "'" + s + "' ist kein gültiger Integerwert";
        FUZZ_REQUIRE(position != 0, s, got + " but refused");
        // what() is a C string: a text with a NUL character shows up to it.
        FUZZ_REQUIRE(std::strcmp(e.what(), expected.c_str()) == 0, s, e.what());
        // The message ends in "Integerwert": the error box adds the full stop.
        if (s.find('\0') == std::string::npos) {
            const std::string shown = errorBoxText(e.what());
            FUZZ_REQUIRE(shown == expected + ".", s, shown);
        }
    } catch (...) {
        fuzz::broken("only EConvertError escapes", s, got);
    }
    return 0;
}
