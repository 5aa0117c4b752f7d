// The validity tests of table cells and whole-number fields.

#include "input/UZahlenEditfeldCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace {

// One row of the table: the text s and, for each of the two checks, the expected result, the
// position it reports and the value read; the value fields are only compared when that check
// succeeds.
struct FieldCase {
    std::string name;
    std::string s;
    bool isReal;
    std::int32_t realPosition;
    Extended realValue; // checked when isReal
    bool isWhole;
    std::int32_t wholePosition;
    std::int32_t wholeValue; // checked when isWhole
};

class FieldCheckTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldCheckTest, RealAndWholeTests) {
    const FieldCase& c = GetParam();
    Extended realValue = 0;
    // Position starts at -1 so a check that never writes it fails the comparison; in the table
    // every success leaves 0 and every failure a position from 1 up, e.g. "12#" gives 3, the place
    // of '#'.
    std::int32_t position = -1;
    EXPECT_EQ(IstRealZahl(c.s, realValue, position), c.isReal);
    EXPECT_EQ(position, c.realPosition);
    if (c.isReal) {
        EXPECT_EQ(realValue, c.realValue);
    }
    std::int32_t wholeValue = 0;
    position = -1;
    EXPECT_EQ(IstGanzeZahl(c.s, wholeValue, position), c.isWhole);
    EXPECT_EQ(position, c.wholePosition);
    if (c.isWhole) {
        EXPECT_EQ(wholeValue, c.wholeValue);
    }
}

// The two checks differ row by row: the real test accepts a comma or point decimal and an exponent
// ("1,5E3" is 1500) but rejects "$12" and "0x1f", which the whole test reads as 18 and 31; twenty
// digits pass as real but fail the whole test at position 11.
const std::vector<FieldCase> FieldCases = {
    // Reference texts of both tests.
    {"Empty", "", false, 1, 0, false, 1, 0},
    {"Twelve", "12", true, 0, 12.0, true, 0, 12},
    {"CommaDecimal", "1,5", true, 0, 1.5, false, 2, 0},
    {"LeadingComma", ",5", true, 0, 0.5, false, 1, 0},
    {"TrailingComma", "5,", false, 2, 0, false, 2, 0},
    {"CommaAlone", ",", false, 1, 0, false, 1, 0},
    {"TwoCommas", "1,5,5", false, 4, 0, false, 2, 0},
    {"PointDecimal", "1.5", true, 0, 1.5, false, 2, 0},
    {"Hash", "#", false, 1, 0, false, 1, 0},
    {"HashLast", "12#", false, 3, 0, false, 3, 0},
    {"DollarAlone", "$", false, 1, 0, false, 3, 0},
    {"HexTwelve", "$12", false, 1, 0, true, 0, 18},
    {"LeadingBlank", " 7", true, 0, 7.0, true, 0, 7},
    {"TrailingBlank", "7 ", false, 2, 0, false, 2, 0},
    {"MinusThree", "-3", true, 0, -3.0, true, 0, -3},
    // Further cases.
    {"TrailingPoint", "1.", false, 2, 0, false, 2, 0},
    {"PointAlone", ".", false, 1, 0, false, 1, 0},
    {"WithExponent", "1,5E3", true, 0, 1500.0, false, 2, 0},
    {"OnlyMinus", "-", false, 2, 0, false, 2, 0},
    {"CommaDecimalTrailingBlank", "1,5 ", false, 4, 0, false, 2, 0},
    {"EndsAfterE", "1e", false, 3, 0, false, 2, 0},
    {"ExponentOnly", "E5", true, 0, 0.0, false, 1, 0},
    {"OnlyBlank", " ", false, 2, 0, false, 2, 0},
    {"ZeroXHex", "0x1f", false, 2, 0, true, 0, 31},
    {"TwentyDigits", "12345678901234567890", true, 0, Extended(12345678901234567890ULL), false, 11,
     0},
    {"EuroThenComma", "€,", false, 2, 0, false, 1, 0},
    {"EuroAfterDecimal", "1,5€", false, 4, 0, false, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, FieldCheckTest, testing::ValuesIn(FieldCases), caseName<FieldCase>);

} // namespace
