// Texts that come from outside: a value pasted from a spreadsheet as the table
// stores it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/UZahlText.h"
#include "tests/support/CaseName.h"

namespace {

// One row: a pasted text as raw UTF-8 and the exact text the table should store.
struct TextCase {
    std::string name;
    std::string input;
    std::string expected;
};

// ---------------------------------------------------------------------------
// Pasted values

class PastedNumberTextTest : public testing::TestWithParam<TextCase> {};

// Whole strings are compared, so a leftover invisible character fails even though it prints as
// nothing.
TEST_P(PastedNumberTextTest, CleanedAsStored) {
    EXPECT_EQ(pastedNumberText(GetParam().input), GetParam().expected);
}

// These rows show the rules: with both separators present, the kind that comes last is the decimal
// one and the other is dropped as grouping; one kind alone, even repeated, becomes a comma.
// Unicode minus signs and dashes become '-'; blanks, no-break and thin spaces, zero-width and
// direction marks, the byte order mark and the soft hyphen are removed. Texts that are no number
// pass through the same rules, so "Wert x" loses its blank, and a byte outside UTF-8 is kept.
const std::vector<TextCase> PastedCases = {
    {"GermanDecimal", "1,5", "1,5"},
    {"EnglishDecimalBecomesComma", "3.25", "3,25"},
    {"WholeNumber", "42", "42"},
    {"GermanThousandsAndDecimal", "1.234,5", "1234,5"},
    {"EnglishThousandsAndDecimal", "1,234.5", "1234,5"},
    {"GermanMillions", "1.234.567,89", "1234567,89"},
    {"EnglishMillions", "-1,234,567.89", "-1234567,89"},
    // One kind alone is a decimal separator, as typed into the table.
    {"PointAloneIsDecimal", "1.234", "1,234"},
    {"CommaAloneIsDecimal", "1,234", "1,234"},
    {"TwoPointsStayTwoCommas", "1.5.2", "1,5,2"},
    {"MinusSign", "\u22123", "-3"},
    {"MinusSignBeforeDecimal", "\u22120,5", "-0,5"},
    {"EnDash", "\u20137", "-7"},
    {"EmDash", "\u20147", "-7"},
    {"FigureDash", "\u20127", "-7"},
    {"Hyphen", "\u20107", "-7"},
    {"NonBreakingHyphen", "\u20117", "-7"},
    {"FullWidthHyphenMinus", "\uFF0D7", "-7"},
    {"SmallHyphenMinus", "\uFE637", "-7"},
    {"NegativeExponent", "1,5E\u22123", "1,5E-3"},
    {"ZeroWidthSpace", "12\u200B,5", "12,5"},
    {"ZeroWidthSpaceAround", "\u200B7\u200B", "7"},
    {"ByteOrderMark", "\uFEFF7", "7"},
    {"LeftToRightMark", "\u200E-4,5\u200E", "-4,5"},
    {"RightToLeftMark", "\u200F9", "9"},
    {"Isolates", "\u2066-2\u2069", "-2"},
    {"Embedding", "\u202A5\u202C", "5"},
    {"SoftHyphen", "1\u00AD000", "1000"},
    {"WordJoiner", "1\u2060000", "1000"},
    {"BlankAsThousands", "1 234,5", "1234,5"},
    {"NoBreakSpaceAsThousands", "1\u00A0234,5", "1234,5"},
    {"NarrowNoBreakSpace", "1\u202F234\u202F567", "1234567"},
    {"ThinSpace", "12\u2009345.75", "12345,75"},
    {"FigureSpace", "\u20077", "7"},
    {"IdeographicSpace", "\u30007\u3000", "7"},
    {"BlanksAroundMinus", " - 5 ", "-5"},
    {"AllTogether", "\uFEFF\u2212 1\u202F234\u00A0567,5\u200B", "-1234567,5"},
    // Texts that are no number stay no number; only the rules above apply.
    {"HeaderWord", "Wert", "Wert"},
    {"HeaderWithBlank", "Wert x", "Wertx"},
    {"Letters", "abc", "abc"},
    {"Hexadecimal", "$12", "$12"},
    {"Empty", "", ""},
    {"OnlyInvisible", "\u200B\u200E\uFEFF", ""},
    {"Umlauts", "Größe", "Größe"},
    {"StrayByteKept", "1\xFF", "1\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Table, PastedNumberTextTest, testing::ValuesIn(PastedCases),
                         caseName<TextCase>);

} // namespace
