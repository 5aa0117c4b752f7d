// The scans ValGanz and ValReal, the conversions TextZuGanz and TextZuReal,
// their messages, positions in UTF-8 texts, texts of any length, and the
// error box and title texts.

#include "input/UZahlText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/NearestExtended.h"

namespace {

// ---------------------------------------------------------------------------
// ValGanz

struct WholeScanCase {
    std::string name;
    std::string s;
    std::int32_t position;
    std::int32_t value; // only checked when position is 0
};

class ValGanzTest : public testing::TestWithParam<WholeScanCase> {};

// Both outputs start at 12345, a value no case expects, so a scan that never writes its position
// is caught.
TEST_P(ValGanzTest, GivesValueAndPosition) {
    const WholeScanCase& c = GetParam();
    std::int32_t value = 12345;
    std::int32_t position = 12345;
    ValGanz(c.s, value, position);
    EXPECT_EQ(position, c.position);
    // The value is compared only when the scan succeeds; the failing cases leave it at 0 and make
    // no claim about what the scan stores on failure.
    if (c.position == 0) {
        EXPECT_EQ(value, c.value);
    }
}

// A failure position is the character where the scan stopped, or length plus one when the text
// ends too early ("" gives 1, "-" gives 2). A lone prefix gives length plus two ("$" gives 3, "0x"
// gives 4). "2147483648" and "-2147483649" are refused only after their last digit (11 and 12).
// "2147483650", "4294967295" and eleven nines all stop at the tenth digit (10). Hex takes eight
// digits as a 32-bit pattern, so "$FFFFFFFF" is -1 and a ninth significant digit fails in place.
const std::vector<WholeScanCase> ValGanzCases = {
    // Reference texts of the whole-number scan.
    {"Empty", "", 1, 0},
    {"Hash", "#", 1, 0},
    {"HashFirst", "#12", 1, 0},
    {"HashInside", "1#2", 2, 0},
    {"HashLast", "12#", 3, 0},
    {"DollarAfterDigits", "12$", 3, 0},
    {"DollarAloneIsLengthPlusTwo", "$", 3, 0},
    {"ZeroXAloneIsLengthPlusTwo", "0x", 4, 0},
    {"HexTwelve", "$12", 0, 18},
    {"HexHundred", "$64", 0, 100},
    {"ZeroCapitalX", "0X1f", 0, 31},
    {"HexAllOnesIsMinusOne", "$FFFFFFFF", 0, -1},
    {"MinusHexOne", "-$1", 0, -1},
    {"HexNineDigits", "$100000000", 10, 0},
    {"HexBadDigit", "$1G", 3, 0},
    {"LeadingBlank", " 7", 0, 7},
    {"TrailingBlank", "7 ", 2, 0},
    {"OnlyBlank", " ", 2, 0},
    {"OnlyMinus", "-", 2, 0},
    {"BlankAfterSign", "- 5", 2, 0},
    {"TwoSigns", "--5", 2, 0},
    {"MinusFive", "-5", 0, -5},
    {"PlusFive", "+5", 0, 5},
    {"DoubleZero", "00", 0, 0},
    {"Largest", "2147483647", 0, 2147483647},
    {"OneTooLargeFailsAtEnd", "2147483648", 11, 0},
    {"Smallest", "-2147483648", 0, std::numeric_limits<std::int32_t>::min()},
    {"OneTooSmallFailsAtEnd", "-2147483649", 12, 0},
    {"StopsAtTenthDigit", "2147483650", 10, 0},
    {"ElevenNines", "99999999999", 10, 0},
    // Further prefixes, signs and limits.
    {"SmallX", "x1f", 0, 31},
    {"CapitalX", "X1F", 0, 31},
    {"ZeroSmallX", "0x1A", 0, 26},
    {"CapitalXAlone", "X", 3, 0},
    {"MinusZeroXAlone", "-0x", 5, 0},
    {"BlankDollarAlone", " $", 4, 0},
    {"ZeroXBadDigit", "0x1g", 4, 0},
    {"ZeroXNineDigits", "0x100000000", 11, 0},
    {"HexTenDigits", "$FFFFFFFF0", 10, 0},
    {"HexSmallest", "$80000000", 0, std::numeric_limits<std::int32_t>::min()},
    {"MinusHexSmallestWraps", "-$80000000", 0, std::numeric_limits<std::int32_t>::min()},
    {"HexLargest", "$7FFFFFFF", 0, 2147483647},
    {"MinusHexLargest", "-$7FFFFFFF", 0, -2147483647},
    {"HexLeadingZerosCostNothing", "$0000000000001", 0, 1},
    {"HexSignAfterPrefix", "$-1", 2, 0},
    {"PlusMinus", "+-5", 2, 0},
    {"PlusLargest", "+2147483647", 0, 2147483647},
    {"MinusZero", "-0", 0, 0},
    {"Zero", "0", 0, 0},
    {"ExponentIsNoDigit", "1e3", 2, 0},
    {"CommaIsNoDigit", "1,5", 2, 0},
    {"BlankInside", "1 2", 2, 0},
    {"TwoBlanks", "  ", 3, 0},
    {"UnsignedMaximumStopsAtTenthDigit", "4294967295", 10, 0},
    {"TabIsNoBlank", "\t7", 1, 0},
    {"ZeroThenDigits", "0123", 0, 123},
};

// caseName is the instantiation's name generator for the cases.
INSTANTIATE_TEST_SUITE_P(Table, ValGanzTest, testing::ValuesIn(ValGanzCases),
                         caseName<WholeScanCase>);

// ---------------------------------------------------------------------------
// ValReal

struct RealScanCase {
    std::string name;
    std::string s;
    std::int32_t position;
    Extended value; // only checked when position is 0
};

class ValRealTest : public testing::TestWithParam<RealScanCase> {};

// This mirrors the ValGanz test: the 12345 starting values expose a scan that leaves its outputs
// unwritten.
TEST_P(ValRealTest, GivesValueAndPosition) {
    const RealScanCase& c = GetParam();
    Extended value = 12345;
    std::int32_t position = 12345;
    ValReal(c.s, value, position);
    EXPECT_EQ(position, c.position);
    if (c.position == 0) {
        EXPECT_EQ(value, c.value);
    }
}

// ValReal saturates to this value instead of failing, so the beyond-range cases expect position 0
// together with ±Largest.
constexpr Extended Largest = std::numeric_limits<Extended>::max();

// ValReal takes a point, not a comma, and needs no digits: ".", "E5", "-." and ".e1" read as
// signed zero. An exponent marker or sign at the end is refused at length plus one ("1e" gives 3).
// Exponents of any length saturate, "1e5000" to Largest, while a zero mantissa with a huge
// exponent stays 0.
const std::vector<RealScanCase> ValRealCases = {
    // Reference texts of the real scan.
    {"Empty", "", 1, 0},
    {"OneAndAHalf", "1.5", 0, 1.5},
    {"TrailingPoint", "1.", 0, 1.0},
    {"LeadingPoint", ".5", 0, 0.5},
    {"PointAlone", ".", 0, 0.0},
    {"SmallExponent", "1e3", 0, 1000.0},
    {"NegativeExponent", "1E-2", 0, 0.01_ext},
    {"ExponentWithoutMantissa", "E5", 0, 0.0},
    {"LeadingBlank", " 2", 0, 2.0},
    {"TrailingBlank", "2 ", 2, 0},
    {"Comma", "1,5", 2, 0},
    {"SecondPoint", "1.5.5", 4, 0},
    {"LetterAfterNumber", "1.5x", 4, 0},
    {"OnlyMinus", "-", 2, 0},
    {"EndsAfterE", "1e", 3, 0},
    {"EndsAfterExponentSign", "1e+", 4, 0},
    {"LetterInExponent", "1e5x", 4, 0},
    // Further cases.
    {"MinusPoint", "-.", 0, -0.0},
    {"PlusPointFive", "+.5", 0, 0.5},
    {"PlusExponent", "1e+3", 0, 1000.0},
    {"OnlyE", "e", 2, 0},
    {"MinusE", "-e5", 0, -0.0},
    {"PointInExponent", "1e5.5", 4, 0},
    {"PointThenExponent", ".e1", 0, 0.0},
    {"SmallValue", "1.5e-3", 0, 0.0015_ext},
    {"BlanksSignCapitalE", "  -2.5E+1", 0, -25.0},
    {"OnlyBlank", " ", 2, 0},
    {"OnlyPlus", "+", 2, 0},
    {"TwoSigns", "+-1", 2, 0},
    {"LetterFirst", "x", 1, 0},
    {"SignThenLetter", "-x", 2, 0},
    {"TwoPoints", "1..", 3, 0},
    {"ExponentSignThenLetter", "1e-x", 4, 0},
    {"OneTenthIsNearest", "0.1", 0, 0.1_ext},
    {"ThirtyDigitsRoundOnce", "123456789012345678901234567890", 0,
     123456789012345678901234567890.0_ext},
    {"NineteenDigits", "1.234567890123456789", 0, 1.234567890123456789_ext},
    {"LargestValue", "1.18973149535723176502e4932", 0, std::numeric_limits<Extended>::max()},
    {"SmallestDenormal", "3.6451995318824746025e-4951", 0,
     std::numeric_limits<Extended>::denorm_min()},
    {"BelowHalfSmallestDenormalIsZero", "1e-4952", 0, 0.0},
    {"TinyIsZero", "1e-99999", 0, 0.0},
    {"BeyondRangeGivesLargest", "1e5000", 0, Largest},
    {"MinusBeyondRangeGivesMinusLargest", "-1e99999", 0, -Largest},
    {"HugeExponentGivesLargest", "1e1000000000000000000000000", 0, Largest},
    {"ZeroWithHugeExponentIsZero", "0e1000000000000000000000000", 0, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Table, ValRealTest, testing::ValuesIn(ValRealCases),
                         caseName<RealScanCase>);

// ---------------------------------------------------------------------------
// TextZuGanz

struct WholeConversionCase {
    std::string name;
    std::string s;
    std::optional<std::int32_t> value; // nullopt: refused
};

class TextZuGanzTest : public testing::TestWithParam<WholeConversionCase> {};

// Both kinds of case run here; a present value means the call must not throw, and an escaping
// exception fails the test.
TEST_P(TextZuGanzTest, GivesValueOrRefusesWithMessage) {
    const WholeConversionCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(TextZuGanz(c.s), *c.value);
        return;
    }
    try {
        TextZuGanz(c.s);
        // Reached only when an input that should be refused produced a value.
        ADD_FAILURE() << "accepted '" << c.s << "'";
    } catch (const EConvertError& e) {
        // The message repeats the text as given, between single quotes, followed by the fixed
        // German wording.
        EXPECT_EQ(std::string(e.what()), "'" + c.s + "' ist kein gültiger Integerwert");
    }
}

// The accepted texts are ones ValGanz reads with position 0. The refused ones match its failing
// cases, e.g. "12#" (position 3) and "2147483648" (position 11).
const std::vector<WholeConversionCase> TextZuGanzCases = {
    {"Sixty", "60", 60},
    {"HexTwelve", "$12", 18},
    {"LeadingBlank", " 7", 7},
    {"MinusFive", "-5", -5},
    {"ZeroCapitalX", "0X1f", 31},
    {"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"HashLast", "12#", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyBlank", " ", std::nullopt},
    {"TrailingBlank", "7 ", std::nullopt},
    {"OnlyMinus", "-", std::nullopt},
    {"OneTooLarge", "2147483648", std::nullopt},
    {"DollarAlone", "$", std::nullopt},
    {"Comma", "1,5", std::nullopt},
    {"NonAsciiKeptInMessage", "5€", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, TextZuGanzTest, testing::ValuesIn(TextZuGanzCases),
                         caseName<WholeConversionCase>);

// Checks the empty text separately, since it yields a message with two adjacent quotes.
TEST(TextZuGanzMessage, EmptyTextNamesEmptyQuotes) {
    try {
        TextZuGanz("");
        FAIL() << "accepted the empty text";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein gültiger Integerwert");
    }
}

// ---------------------------------------------------------------------------
// TextZuReal

struct RealConversionCase {
    std::string name;
    std::string s;
    std::optional<Extended> value; // nullopt: refused
};

class TextZuRealTest : public testing::TestWithParam<RealConversionCase> {};

// The sign bit is compared as well because EXPECT_EQ treats -0 and +0 as equal, and "-," and
// "-1E-4999" must give -0.
TEST_P(TextZuRealTest, GivesValueOrRefusesWithMessage) {
    const RealConversionCase& c = GetParam();
    if (c.value) {
        const Extended value = TextZuReal(c.s);
        EXPECT_EQ(value, *c.value);
        EXPECT_EQ(ext::signbit(value), ext::signbit(*c.value));
        return;
    }
    try {
        TextZuReal(c.s);
        ADD_FAILURE() << "accepted '" << c.s << "'";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.s + "' ist kein gültiger Gleitkommawert");
    }
}

// 2^-64 has exactly 64 decimal places, so this text is that exact tie with nothing after it; the
// cases below append digits far beyond it.
const std::string OnePlusHalfUnit =
    "1,0000000000000000000542101086242752217003726400434970855712890625";

// TextZuReal takes a comma and allows blanks on both sides. An exponent marker with no digits adds
// nothing ("1E" is 1), but at least one mantissa character is needed ("E5" is refused). Unlike
// ValReal, a value beyond the range is refused. A tiny value reads as zero: "1E-4999" gives 0, yet
// "1E5000" and "1E-5000" are refused, so the exponent is limited before any rounding.
const std::vector<RealConversionCase> TextZuRealCases = {
    // Examples of the real conversion.
    {"OneAndAHalf", "1,5", 1.5},
    {"BlanksAround", " 1,5 ", 1.5},
    {"MinusCommaFive", "-,5", -0.5},
    {"WithExponent", "1,5E3", 1500.0},
    {"CommaAlone", ",", 0.0},
    {"MinusComma", "-,", -0.0},
    {"CommaWithExponent", ",E5", 0.0},
    {"EWithoutDigits", "1E", 1.0},
    {"EWithSignWithoutDigits", "1E+", 1.0},
    {"TrailingBlank", "1,5 ", 1.5},
    {"TinyIsZero", "1E-4999", 0.0},
    {"Point", "1.5", std::nullopt},
    {"Empty", "", std::nullopt},
    {"OnlyMinus", "-", std::nullopt},
    {"OnlyPlus", "+", std::nullopt},
    {"ExponentWithoutMantissa", "E5", std::nullopt},
    {"ExponentDigitLeftOver", "1E5000", std::nullopt},
    {"BeyondRange", "1E4999", std::nullopt},
    // Further cases.
    {"SmallExponent", "1e-2", 0.01_ext},
    {"ExponentThenBlanks", "1E5  ", 100000.0},
    {"LeadingZeros", "00000001", 1.0},
    {"PlusSign", "+3", 3.0},
    {"ExponentWithLeadingZero", "1E0500", 1e500_ext},
    {"NearTop", "1E4932", 1e4932_ext},
    {"LargestValue", "1,18973149535723176502E4932", std::numeric_limits<Extended>::max()},
    // The midpoint between the largest value and 2^16384 is
    // 1,18973149535723176505351158...E4932: below it the text reads as the
    // largest value, above it the value lies beyond the range.
    {"JustBelowMidpointAboveLargest", "1,1897314953572317650535E4932",
     std::numeric_limits<Extended>::max()},
    {"JustAboveMidpointAboveLargest", "1,1897314953572317650536E4932", std::nullopt},
    {"Denormal", "1E-4950", 1e-4950_ext},
    {"BelowHalfSmallestDenormal", "1E-4952", 0.0},
    {"MinusTinyIsMinusZero", "-1E-4999", -0.0},
    {"NineteenDigits", "1,234567890123456789", 1.234567890123456789_ext},
    // 1 + 2^-64 lies halfway between 1 and the next extended value: the
    // exact tie goes to the even 1, anything above it, even 20000 digits
    // further on, goes up.
    {"ExactTieGoesToEven", OnePlusHalfUnit, 1.0},
    {"TieWithFarDigitGoesUp", OnePlusHalfUnit + std::string(20000, '0') + "1",
     Extended(1) + 0x1p-63},
    {"TieWithFarZerosStays", OnePlusHalfUnit + std::string(30000, '0'), 1.0},
    {"OneTenth", "0,1", 0.1_ext},
    {"BeyondLargest", "1,1897314953572318E4932", std::nullopt},
    {"NegativeExponentDigitLeftOver", "1E-5000", std::nullopt},
    {"TwoCommas", "1,5,5", std::nullopt},
    {"BlankInside", "1 5", std::nullopt},
    {"TwoSigns", "--1", std::nullopt},
    {"TwoExponentSigns", "1E+-5", std::nullopt},
    {"BlankAfterE", "1,5E 3", std::nullopt},
    {"LetterAfter", "1,5x", std::nullopt},
    {"OnlyBlanks", "   ", std::nullopt},
    {"Hex", "$12", std::nullopt},
    {"TabIsNoBlank", "\t1", std::nullopt},
    {"NonAsciiKeptInMessage", "5€", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, TextZuRealTest, testing::ValuesIn(TextZuRealCases),
                         caseName<RealConversionCase>);

// A point separator is refused by TextZuReal even though ValReal reads the same text; the message
// quotes the point text.
TEST(TextZuRealMessage, PointTextAndEmptyText) {
    try {
        TextZuReal("1.5");
        FAIL() << "accepted 1.5";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' ist kein gültiger Gleitkommawert");
    }
    try {
        TextZuReal("");
        FAIL() << "accepted the empty text";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' ist kein gültiger Gleitkommawert");
    }
}

// ---------------------------------------------------------------------------
// Positions count characters of a UTF-8 text

struct Utf8Case {
    // Position expected from ValGanz for this text.
    std::string name;
    // Position expected from ValReal, which reads further than ValGanz on texts containing a
    // point.
    std::string s;
    std::int32_t wholePosition;
    std::int32_t realPosition;
    // Character count textLength must return.
    std::int32_t length;
};

class Utf8PositionTest : public testing::TestWithParam<Utf8Case> {};

// The positions are character indexes: in "1.5€" the euro sign starts at byte 4 and is character
// 4, and "é7" fails at 1 rather than at a byte offset.
TEST_P(Utf8PositionTest, CountsCharactersNotBytes) {
    const Utf8Case& c = GetParam();
    std::int32_t wholeValue = 0;
    std::int32_t position = -1;
    ValGanz(c.s, wholeValue, position);
    EXPECT_EQ(position, c.wholePosition);
    Extended realValue = 0;
    position = -1;
    ValReal(c.s, realValue, position);
    EXPECT_EQ(position, c.realPosition);
    EXPECT_EQ(textLength(c.s), c.length);
}

// A byte that starts no valid sequence counts as one character. So does each byte of a cut-off
// sequence, which makes "5\xE2\x82" three characters. An overlong "\xC0\xB1" is two characters,
// neither of them the digit 1.
const std::vector<Utf8Case> Utf8Cases = {
    {"EuroAfterDigit", "5€", 2, 2, 2},
    {"AccentFirst", "é7", 1, 1, 2},
    {"AccentLast", "77é", 3, 3, 3},
    {"EuroAfterDecimal", "1.5€", 2, 4, 4},
    {"AccentsBeforeBadCharacter", "éé#", 1, 1, 3},
    {"FourByteCharacter", "1😀", 2, 2, 2},
    {"StrayByteIsOneCharacter",
     "\xFF"
     "5",
     1, 1, 2},
    {"StrayByteAfterDigit", "5\xFF", 2, 2, 2},
    {"CutOffEuroIsTwoCharacters", "5\xE2\x82", 2, 2, 3},
    // An overlong encoding of "1" is no digit.
    {"OverlongDigit", "\xC0\xB1", 1, 1, 2},
    {"SignThenAccentAlone", "-é", 2, 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, Utf8PositionTest, testing::ValuesIn(Utf8Cases), caseName<Utf8Case>);

// The text mixes a stray byte, a two-byte letter, a blank and a three-byte sign; the message must
// carry all of them byte for byte.
TEST(Utf8Message, ConversionFaultRepeatsBytesUnchanged) {
    const std::string text = "x\xFF\xC3\xA9 €";
    try {
        TextZuReal(text);
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

// ---------------------------------------------------------------------------
// Texts of any length and shape: no fault, no undefined behaviour

struct LongTextCase {
    std::string name;
    std::string s;
    std::int32_t wholePosition;
    std::int32_t realPosition;
    std::optional<Extended> realValue;       // of ValReal when its position is 0
    std::optional<Extended> conversionValue; // of TextZuReal; nullopt: refused
};

class LongTextTest : public testing::TestWithParam<LongTextCase> {};

// Every text goes through ValGanz, ValReal and TextZuReal, so one long input exercises all three
// readers.
TEST_P(LongTextTest, ScansAndConvertsSafely) {
    const LongTextCase& c = GetParam();
    std::int32_t wholeValue = 0;
    std::int32_t position = -1;
    ValGanz(c.s, wholeValue, position);
    EXPECT_EQ(position, c.wholePosition);
    Extended value = 0;
    position = -1;
    ValReal(c.s, value, position);
    EXPECT_EQ(position, c.realPosition);
    // Unset when ValReal fails, where no value is promised.
    if (c.realValue) {
        EXPECT_EQ(value, *c.realValue);
    }
    if (c.conversionValue) {
        EXPECT_EQ(TextZuReal(c.s), *c.conversionValue);
    } else {
        // Unset conversionValue means TextZuReal must throw.
        EXPECT_THROW(TextZuReal(c.s), EConvertError);
    }
}

const std::string TenThousandNines(10000, '9');
const std::string TenThousandZeros(10000, '0');
// A million leading blanks followed by 7 must still read as 7; alone they fail at 1000001, which
// is length plus one.
const std::string MillionBlanks(1000000, ' ');

// Ten thousand nines stop ValGanz at the tenth digit, while ValReal saturates and TextZuReal
// refuses. Leading zeros cost nothing in either scan. "1" with 4932 zeros is 1e4932 and still in
// range, one more zero is beyond. In "," plus 4999 zeros plus "1E4999", the digits give 10^-5000
// and the exponent lifts that to 0.1, so fraction and exponent are combined before the range is
// judged. A zero byte is an ordinary bad character, not the end of the text. Thirty thousand
// threes round once to the value Extended(1)/3 produces.
const std::vector<LongTextCase> LongTextCases = {
    {"TenThousandNines", TenThousandNines, 10, 0, Largest, std::nullopt},
    {"MinusTenThousandNines", "-" + TenThousandNines, 11, 0, -Largest, std::nullopt},
    {"TenThousandZerosThenOne", TenThousandZeros + "1", 0, 0, 1.0, 1.0},
    {"TenThousandZeros", TenThousandZeros, 0, 0, 0.0, 0.0},
    {"HexTenThousandZerosThenOne", "$" + TenThousandZeros + "1", 0, 1, std::nullopt, std::nullopt},
    {"TinyFractionManyZeros", "," + TenThousandZeros + "1", 1, 1, std::nullopt, 0.0},
    {"ManyDigitsAndExponentMeet", "," + std::string(4999, '0') + "1E4999", 1, 1, std::nullopt,
     0.1_ext},
    {"OneWith4932Zeros", "1" + std::string(4932, '0'), 11, 0, 1e4932_ext, 1e4932_ext},
    {"OneWith4933ZerosIsBeyond", "1" + std::string(4933, '0'), 11, 0, Largest, std::nullopt},
    {"LongExponentOfNines", "1e" + TenThousandNines, 2, 0, Largest, std::nullopt},
    {"LongNegativeExponent", "1e-" + TenThousandNines, 2, 0, 0.0, std::nullopt},
    {"MillionBlanksThenSeven", MillionBlanks + "7", 0, 0, 7.0, 7.0},
    {"MillionBlanks", MillionBlanks, 1000001, 1000001, std::nullopt, std::nullopt},
    {"OnlySigns", "+-+-", 2, 2, std::nullopt, std::nullopt},
    {"ThousandMinus", std::string(1000, '-'), 2, 2, std::nullopt, std::nullopt},
    {"ZeroByte", std::string(1, '\0'), 1, 1, std::nullopt, std::nullopt},
    {"DigitThenZeroByte", std::string("7\0", 2), 2, 2, std::nullopt, std::nullopt},
    {"ManyDecimalsRoundCorrectly", "0," + std::string(30000, '3'), 2, 2, std::nullopt,
     Extended(1) / 3},
};

INSTANTIATE_TEST_SUITE_P(Table, LongTextTest, testing::ValuesIn(LongTextCases),
                         caseName<LongTextCase>);

// The two scans agree with the conversion beyond their separators: ValReal
// reads the point, TextZuReal the comma, on texts that both accept.
TEST(ScanAndConversion, SameValueForSameDecimal) {
    // The last but one pair lies in the denormal range, and "1e-4931" has no separator, so both
    // readers see the same text.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"1.5", "1,5"},
        {"-0.0005", "-0,0005"},
        {"1e-4931", "1e-4931"},
        {"12345.678E3", "12345,678E3"},
        {"3.6e-4951", "3,6e-4951"},
        {".1", ",1"},
    };
    // Each point text must scan completely, and its value must equal what TextZuReal gives for the
    // comma text beside it.
    for (const auto& [point, comma] : pairs) {
        Extended value = 0;
        std::int32_t position = -1;
        ValReal(point, value, position);
        EXPECT_EQ(position, 0) << point;
        EXPECT_EQ(value, TextZuReal(comma)) << comma;
    }
}

} // namespace
