// TextZuReal on any text: it accepts exactly the texts that its reading rules
// accept and whose value lies in the extended range, gives their correctly
// rounded value, and otherwise raises EConvertError (and nothing else) with
// the text unchanged in its message. Where ValReal accepts the same text with
// points and without trailing blanks, both give the same value.

#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/Reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s = fuzz::textOf(data, size);
    const fuzz::CommaReading reading = fuzz::referenceTextZuReal(s);
    Extended expected = 0;
    if (reading.wellFormed) {
        std::size_t consumed = 0;
        expected = fuzz::strtoldC(reading.decimal, consumed);
        FUZZ_REQUIRE(consumed == reading.decimal.size(), s, reading.decimal);
    }
    const bool accept = reading.wellFormed && ext::isfinite(expected);

    Extended value = 0;
    try {
        value = TextZuReal(s);
    } catch (const EConvertError& e) {
        FUZZ_REQUIRE(!accept, s, "refused, expected " + fuzz::describe(expected));
        const std::string message = "'" + s + "' ist kein gültiger Gleitkommawert";
        // what() is a C string: a text with a NUL character shows up to it.
        FUZZ_REQUIRE(std::strcmp(e.what(), message.c_str()) == 0, s, e.what());
        return 0;
    } catch (...) {
        fuzz::broken("only EConvertError escapes", s, "");
    }
    FUZZ_REQUIRE(accept, s, "accepted " + fuzz::describe(value));
    FUZZ_REQUIRE(ext::isfinite(value), s, fuzz::describe(value));
    FUZZ_REQUIRE(fuzz::sameExtended(value, expected), s,
                 fuzz::describe(value) + " expected " + fuzz::describe(expected));

    std::string pointText = fuzz::replaced(s, ',', '.');
    const std::size_t end = pointText.find_last_not_of(' ');
    pointText.resize(end == std::string::npos ? 0 : end + 1);
    Extended scanned = 0;
    std::int32_t position = -1;
    ValReal(pointText, scanned, position);
    FUZZ_REQUIRE(position != 0 || fuzz::sameExtended(scanned, value), s,
                 "ValReal " + fuzz::describe(scanned));
    return 0;
}
