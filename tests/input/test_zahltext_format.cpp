// The display formats FormatFest and FormatAllgemein, their 18-digit step and
// the whole-number text: whole strings compared exactly.

#include "input/UZahlText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/NearestExtended.h"

namespace {

// 12345 units of the smallest denormal, so far below the smallest normal value; both formats and
// the 18-digit step give zero for it, and its negative shows no sign.
const Extended Denormal = std::numeric_limits<Extended>::denorm_min() * 12345;

// One table row: the value and the whole text expected from the format, compared with EXPECT_EQ so
// any extra or missing character fails.
struct FormatCase {
    std::string name;
    Extended x;
    std::string expected;
};

// ---------------------------------------------------------------------------
// FormatFest

class FormatFestTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFestTest, ShowsExactText) {
    EXPECT_EQ(FormatFest(GetParam().x), GetParam().expected);
}

// Fixed layout per these rows: a comma and exactly three decimals, halves rounded away from zero,
// and a minus only when a nonzero digit remains (-0.0004 gives "0,000"). Digits are first cut to
// seven significant ones, so 1234567.891 shows "1234568,000"; once the rounded value reaches 10^7
// the text turns scientific, trailing zeros and a bare comma dropped, at least three exponent
// digits: 9999999.5 gives "1E007", 12345678 gives "1,234568E007".
const std::vector<FormatCase> FormatFestCases = {
    // Reference values of the fixed format.
    {"Zero", 0.0, "0,000"},
    {"NegativeZero", -0.0, "0,000"},
    {"Six", 6.0, "6,000"},
    {"TwoAndAHalf", 2.5, "2,500"},
    {"SixtyFourElevenths", Extended(64) / 11, "5,818"},
    {"MinusHalf", -0.5, "-0,500"},
    {"FourTenThousandths", 0.0004_ext, "0,000"},
    {"MinusFourTenThousandthsHasNoSign", -0.0004_ext, "0,000"},
    {"HairBelowTieRoundsUp", 0.0005_ext, "0,001"},
    {"MinusHairBelowTieRoundsUp", -0.0005_ext, "-0,001"},
    {"TwoPointZeroZeroZeroFive", 2.0005_ext, "2,001"},
    {"TenMillionth", 0.0000001_ext, "0,000"},
    {"SevenDigitsCutFirst", 1234567.891_ext, "1234568,000"},
    {"JustBelowLayoutSwitch", 9999999.4_ext, "9999999,000"},
    {"RoundsIntoScientific", 9999999.5, "1E007"},
    {"TenMillion", 10000000.0, "1E007"},
    {"EightDigits", 12345678.0, "1,234568E007"},
    {"MinusEightDigits", -12345678.0, "-1,234568E007"},
    {"TenToTwenty", 1e20, "1E020"},
    // Carries and cuts.
    {"CarryAddsIntegerPlace", 999.9995_ext, "1000,000"},
    {"CarryIntoOne", 0.9995_ext, "1,000"},
    {"CarryAtHundred", 99.99995_ext, "100,000"},
    {"SeventhDigitRoundsUp", 1234.5675_ext, "1234,568"},
    {"ThreeDecimalsCutFirst", 0.12345678_ext, "0,123"},
    {"OneHundredthAndAHalf", 0.0015_ext, "0,002"},
    {"TwoDecimalsShown", 0.0126_ext, "0,013"},
    {"WholeNumberPadsDecimals", 100.0, "100,000"},
    {"OneThousandth", 0.001_ext, "0,001"},
    {"OneHundredth", 0.01_ext, "0,010"},
    {"SevenDigitWhole", 7654321.0, "7654321,000"},
    {"MinusSevenDigitCut", -7654321.4999_ext, "-7654321,000"},
    {"MinusTinyHasNoSign", -0.0004999_ext, "0,000"},
    {"MinusVeryTinyHasNoSign", -1e-30_ext, "0,000"},
    {"CarryIntoScientific", 99999995.0, "1E008"},
    {"CarryAtSevenNines", 9999999.9996_ext, "1E007"},
    // Scientific layout: at least three exponent digits.
    {"ScientificWithDecimals", 1.5e10, "1,5E010"},
    {"ScientificTwelveDigits", 123456789012.0, "1,234568E011"},
    {"TenToHundred", 1e100_ext, "1E100"},
    {"TenToThousand", 1e1000_ext, "1E1000"},
    // Extremes.
    {"LargestValue", std::numeric_limits<Extended>::max(), "1,189731E4932"},
    {"MinusLargestValue", -std::numeric_limits<Extended>::max(), "-1,189731E4932"},
    {"SmallestNormal", std::numeric_limits<Extended>::min(), "0,000"},
    {"Denormal", Denormal, "0,000"},
    {"MinusDenormal", -Denormal, "0,000"},
    {"SmallestDenormal", std::numeric_limits<Extended>::denorm_min(), "0,000"},
};

INSTANTIATE_TEST_SUITE_P(Table, FormatFestTest, testing::ValuesIn(FormatFestCases),
                         caseName<FormatCase>);

// ---------------------------------------------------------------------------
// FormatAllgemein

class FormatAllgemeinTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatAllgemeinTest, ShowsExactText) {
    EXPECT_EQ(FormatAllgemein(GetParam().x), GetParam().expected);
}

// General layout per these rows: at most 15 significant digits, trailing zeros dropped and no
// comma for whole values; from 1E-4 up to below 1E15 the plain layout, otherwise scientific with
// an unpadded exponent ("1E-5", "1E15"). The choice is made after rounding to 15 digits, so
// 999999999999999.5 already shows as "1E15".
const std::vector<FormatCase> FormatAllgemeinCases = {
    // Reference values of the general format.
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Hundred", 100.0, "100"},
    {"Half", 0.5, "0,5"},
    {"MinusHalf", -0.5, "-0,5"},
    {"ElevenAndAHalf", 11.5, "11,5"},
    {"SixtyFourElevenths", Extended(64) / 11, "5,81818181818182"},
    {"OneThird", Extended(1) / 3, "0,333333333333333"},
    {"TwoThirds", Extended(2) / 3, "0,666666666666667"},
    {"VarianceLike", Extended(964) / 110, "8,76363636363636"},
    {"ItsSquareRootDropsZero", ext::sqrt(Extended(964) / 110), "2,9603439603594"},
    {"TenThousandth", 0.0001_ext, "0,0001"},
    {"HundredThousandth", 0.00001_ext, "1E-5"},
    {"Millionth", 0.000001_ext, "1E-6"},
    {"OneAndHalfTenMillionths", 0.00000015_ext, "1,5E-7"},
    {"FifteenNines", 999999999999999.0, "999999999999999"},
    {"TenToFifteen", 1e15, "1E15"},
    {"SixteenDigits", 1234567890123456.0, "1,23456789012346E15"},
    {"TenToTwenty", 1e20, "1E20"},
    // Layout switches after rounding to 15 digits.
    {"RoundsUpToTenThousandth", 0.000099999999999999995_ext, "0,0001"},
    {"StaysBelowTenThousandth", 0.00009999999999999_ext, "9,999999999999E-5"},
    {"FifteenNinesAndLessThanHalf", 999999999999999.4_ext, "999999999999999"},
    {"FifteenNinesAndAHalf", 999999999999999.5, "1E15"},
    {"MinusHundredThousandth", -0.00001_ext, "-1E-5"},
    {"OneSeventh", Extended(1) / 7, "0,142857142857143"},
    {"MinusWithDecimals", -1234.5, "-1234,5"},
    {"TwoDecimals", 100.25, "100,25"},
    {"OneThousandth", 0.001_ext, "0,001"},
    {"TwoToSixtyThree", 9223372036854775808.0, "9,22337203685478E18"},
    {"EighteenDigits", 123456789012345678.0_ext, "1,23456789012346E17"},
    // Extremes.
    {"LargestValue", std::numeric_limits<Extended>::max(), "1,18973149535723E4932"},
    {"MinusLargestValue", -std::numeric_limits<Extended>::max(), "-1,18973149535723E4932"},
    {"SmallestNormal", std::numeric_limits<Extended>::min(), "3,36210314311209E-4932"},
    {"NearSmallestNormal", 1e-4931_ext, "1E-4931"},
    {"Denormal", Denormal, "0"},
    {"MinusDenormal", -Denormal, "0"},
};

INSTANTIATE_TEST_SUITE_P(Table, FormatAllgemeinTest, testing::ValuesIn(FormatAllgemeinCases),
                         caseName<FormatCase>);

// ---------------------------------------------------------------------------
// The 18-digit step

struct EighteenDigitCase {
    std::string name;
    Extended x;
    // 18 digits with no leading zero, from 10^17 to 10^18 - 1, or 0 for the zero, denormal,
    // infinite and NaN rows.
    std::uint64_t digits;
    // Decimal exponent with |x| about 0.digits times 10^exponent: 1.0 gives 10^17 and 1, 0.1 gives
    // 10^17 and 0.
    int exponent;
};

class RoundedTo18DigitsTest : public testing::TestWithParam<EighteenDigitCase> {};

TEST_P(RoundedTo18DigitsTest, GivesDigitsAndExponent) {
    // A value no case expects, so an exponent left unwritten fails the comparison.
    int exponent = -99999;
    EXPECT_EQ(roundedTo18Digits(GetParam().x, exponent), GetParam().digits);
    EXPECT_EQ(exponent, GetParam().exponent);
}

// The smallest 18-digit number; a rounding that carries to 10^18 comes back as it with the
// exponent one higher, as 999999999999999999.5 gives 10^17 and 19.
constexpr std::uint64_t TenTo17 = 100'000'000'000'000'000;

// Halves go to the even whole number (...998.5 stays ...998, ...997.5 goes to ...998), and the
// digits come from the product rounded to extended, so a value a hair below a tie can be read as
// the tie itself, as 0.0005_ext is.
const std::vector<EighteenDigitCase> EighteenDigitCases = {
    {"Zero", 0.0, 0, 0},
    {"NegativeZero", -0.0, 0, 0},
    {"Denormal", Denormal, 0, 0},
    {"Infinity", std::numeric_limits<Extended>::infinity(), 0, 0},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), 0, 0},
    {"One", 1.0, TenTo17, 1},
    {"Ten", 10.0, TenTo17, 2},
    {"MinusTen", -10.0, TenTo17, 2},
    {"OneTenth", 0.1_ext, TenTo17, 0},
    {"HairBelowTieReadsAsTie", 0.0005_ext, 500'000'000'000'000'000, -3},
    {"OneThird", Extended(1) / 3, 333'333'333'333'333'333, 0},
    {"TwoThirds", Extended(2) / 3, 666'666'666'666'666'667, 0},
    {"TieToEvenReachesTenTo18", 999999999999999999.5_ext, TenTo17, 19},
    {"TieToEvenStaysDown", 999999999999999998.5_ext, 999'999'999'999'999'998, 18},
    {"TieToEvenGoesUp", 999999999999999997.5_ext, 999'999'999'999'999'998, 18},
    {"JustBelowOneRoundsToOne", ext::nextafter(Extended(1), 0.0), TenTo17, 1},
    // 10x is exactly 500000000000000008.515625, a tie between two extended
    // values 1/32 apart: ties to even keep ...008.5, which then rounds to the
    // even ...008; rounding the tie up would give ...008.53125 and so ...009.
    {"ExtendedTieGoesToEven", 50000000000000000.8515625_ext, 500'000'000'000'000'008, 17},
    {"JustAboveExtendedTie", 50000000000000000.85546875_ext, 500'000'000'000'000'009, 17},
    {"TenTo27Exact", 1e27_ext, TenTo17, 28},
    {"JustBelowTenTo27", ext::nextafter(1e27_ext, 0.0), TenTo17, 28},
    // The exact expansion is 1.18973149535723176502...E4932, but the product
    // rounded to extended is ...176.5 exactly, and ties go to the even 176.
    {"LargestValueRoundsTwice", std::numeric_limits<Extended>::max(), 118'973'149'535'723'176,
     4933},
    {"SmallestNormal", std::numeric_limits<Extended>::min(), 336'210'314'311'209'351, -4931},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundedTo18DigitsTest, testing::ValuesIn(EighteenDigitCases),
                         caseName<EighteenDigitCase>);

// Deterministic values spread over the whole extended range: random sign,
// biased exponent 1..32766 and significand with its leading bit set.
std::vector<Extended> sweepValues(std::size_t count, unsigned seed, int minExponent,
                                  int maxExponent) {
    // A fixed seed makes each run draw the same values, so a failure names a value that
    // reproduces.
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponents(minExponent, maxExponent);
    std::vector<Extended> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Setting bit 63 makes the significand fill all 64 bits, so after ldexp by e - 63 the
        // value lies in [2^e, 2^(e+1)), with e drawn from the given exponent range.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        Extended x = ext::ldexp(static_cast<Extended>(significand), exponents(random) - 63);
        // One more random bit picks the sign.
        if ((random() & 1) != 0) {
            x = -x;
        }
        values.push_back(x);
    }
    return values;
}

// Where 10^(18-E) is exact in extended (E from -9 to 45), the 18 digits are
// |x| * 10^(18-E) or |x| / 10^(E-18) in one extended operation, rounded to a
// whole number with ties to even.
TEST(RoundedTo18DigitsSweep, AgreesWithOneExtendedOperationWherePowerIsExact) {
    // Exponents from -34 to 150 put most values where the power of ten used is exact, so the test
    // reaches its count at the end.
    const std::vector<Extended> values = sweepValues(20000, 7, -34, 150);
    int checked = 0;
    for (const Extended x : values) {
        int E = 0;
        const std::uint64_t digits = roundedTo18Digits(x, E);
        // A result of 10^17 with E one too high may come from the step back
        // from 10^18: take the exponent before it.
        for (const int tryE : {E, E - 1}) {
            // k is the power of ten that brings |x| into the 18-digit range; 10^27 is the largest
            // exact one, since 5^27 fits in 64 bits and 5^28 does not.
            const int k = 18 - tryE;
            if (k < -27 || k > 27) {
                continue;
            }
            // Multiplying by ten |k| times stays exact up to 10^27, so power carries no rounding
            // of its own.
            Extended power = 1.0;
            for (int i = 0; i < (k < 0 ? -k : k); ++i) {
                power *= 10.0;
            }
            // A single extended multiply or divide: the one rounding the digits are compared
            // against.
            const Extended scaled = k >= 0 ? ext::fabs(x) * power : ext::fabs(x) / power;
            // Only the exponent that puts the product between 10^17 and 10^18 is the right one;
            // the other try lands outside and is skipped.
            if (scaled < 1e17 || scaled > 1e18) {
                continue;
            }
            // nearbyint in the default rounding mode rounds halves to even.
            Extended whole = ext::nearbyint(scaled);
            int expectedE = tryE;
            // A round up from 999...999.5 to 10^18 is cut back to 10^17 with the exponent raised,
            // as the TieToEvenReachesTenTo18 row expects of the function.
            if (whole >= 1e18) {
                whole = ext::nearbyint(whole / 10.0);
                ++expectedE;
            }
            // A try counts only if it predicts the exponent the function gave; otherwise the
            // second try, E - 1, gets its turn.
            if (expectedE != E) {
                continue;
            }
            EXPECT_EQ(digits, static_cast<std::uint64_t>(whole)) << static_cast<double>(x);
            ++checked;
            break;
        }
    }
    // More than half of the 20000 values must be checked, so the skips cannot quietly empty the
    // test.
    EXPECT_GT(checked, 10000);
}

// Everywhere, including where 10^(18-E) lies beyond the extended range: the
// 18 digits agree with the exact decimal expansion printed by the C library,
// rounded half to even, or differ by one where the expansion lies so close to
// a half that the rounding to extended first may decide it.
TEST(RoundedTo18DigitsSweep, AgreesWithExactExpansionOverWholeRange) {
    // Unbiased exponents -16382 to 16383 cover every normal value; the extras add the extremes and
    // powers of ten near both ends and near 10^27.
    std::vector<Extended> values = sweepValues(4000, 11, 1 - 16383, 32766 - 16383);
    for (const Extended x : std::vector<Extended>{
             std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min(),
             ext::nextafter(std::numeric_limits<Extended>::min(), 1.0), 1e-4931_ext, 1e4932_ext,
             1e-4914_ext, 1e-4915_ext, 1e-4916_ext, 1e27_ext, 1e28_ext, 1e-10_ext}) {
        values.push_back(x);
    }
    for (const Extended x : values) {
        int E = 0;
        const std::uint64_t digits = roundedTo18Digits(x, E);
        char text[128];
        // %.40Le prints 41 significant digits, one before the point and 40 after.
        std::snprintf(text, sizeof text, "%.40Le", static_cast<long double>(ext::fabs(x)));
        // text = d.ddd...e±X; 41 digits of the exact expansion, correctly rounded.
        std::string mantissa = std::string(1, text[0]) + std::string(text + 2, 40);
        // The printed exponent counts d.ddd times 10^X, the function's counts 0.digits times 10^E,
        // so E is one more: 1.0 prints e+00 and gets E = 1.
        const int printedE = std::atoi(std::strchr(text, 'e') + 1) + 1;
        // The first 18 digits cut off, and the next 12 read as a fraction that tells how far the
        // rest lies towards a half.
        const std::uint64_t first18 = std::stoull(mantissa.substr(0, 18));
        const double rest = std::stod("0." + mantissa.substr(18, 12));
        SCOPED_TRACE(text);
        // The carry case: eighteen nines with a rest near or above a half round to 10^18, which
        // comes back as 10^17 with the exponent one higher.
        if (E == printedE + 1 && digits == TenTo17) {
            EXPECT_EQ(first18, 999'999'999'999'999'999u);
            EXPECT_GT(rest, 0.4);
            continue;
        }
        ASSERT_EQ(E, printedE);
        // Clearly below or above a half the rounding is fixed; between 0.4 and 0.6 the rounding
        // through extended first, as in LargestValueRoundsTwice, may go either way, so both
        // neighbours pass.
        if (rest < 0.4) {
            EXPECT_EQ(digits, first18);
        } else if (rest > 0.6) {
            EXPECT_EQ(digits, first18 + 1);
        } else {
            EXPECT_TRUE(digits == first18 || digits == first18 + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Digits to show

struct DigitsCase {
    std::string name;
    Extended x;
    // At most this many significant digits, and at most decimals digits after the comma; the
    // NoDecimalLimit row passes -1.
    int significant;
    int decimals;
    bool negative;
    // Digits with trailing zeros removed; empty when nothing is left after rounding, and then
    // negative is false and exponent 0.
    std::string digits;
    // Same sense as in the 18-digit step, value = 0.digits times 10^exponent: "25" and 1 is 2.5,
    // "1" and -2 is 0.001.
    int exponent;
};

class DecimalDigitsTest : public testing::TestWithParam<DigitsCase> {};

TEST_P(DecimalDigitsTest, CutsHalfUpOnTheDigitString) {
    const DigitsCase& c = GetParam();
    const DecimalDigits d = decimalDigits(c.x, c.significant, c.decimals);
    EXPECT_EQ(d.negative, c.negative);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
}

// The cut is half up on the digit string: 0.0005 with three decimals rounds up to 0.001, "1" at
// exponent -2; 9999999.5 with seven significant digits carries all nines into "1" at exponent 8.
const std::vector<DigitsCase> DigitsCases = {
    {"NoDigitLeftTurnsSignOff", -0.0004_ext, 7, 3, false, "", 0},
    {"KZeroRoundsToOne", 0.0005_ext, 7, 3, false, "1", -2},
    {"KNegativeIsZero", -0.00004_ext, 7, 3, false, "", 0},
    {"NinesCarryOut", 9999999.5, 7, 3, false, "1", 8},
    {"TrailingZerosRemoved", 2.5, 7, 3, false, "25", 1},
    {"SignKept", -12345678.0, 7, 3, true, "1234568", 8},
    {"NoDecimalLimit", -0.00000015_ext, 15, -1, true, "15", -6},
    {"FifteenDigits", Extended(2) / 3, 15, -1, false, "666666666666667", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, DecimalDigitsTest, testing::ValuesIn(DigitsCases),
                         caseName<DigitsCase>);

// ---------------------------------------------------------------------------
// Properties of both formats over many values

TEST(FormatSweep, NeverWritesPlusBlankOrMoreThanSevenSignificantDigits) {
    // Values of moderate size plus 1000 over the whole normal range, so both layouts and the
    // extremes are reached.
    std::vector<Extended> values = sweepValues(3000, 3, -80, 100);
    const std::vector<Extended> wide = sweepValues(1000, 5, -16382, 16383);
    values.insert(values.end(), wide.begin(), wide.end());
    for (const Extended x : values) {
        const std::string fest = FormatFest(x);
        const std::string allgemein = FormatAllgemein(x);
        SCOPED_TRACE(fest + " / " + allgemein);
        for (const std::string& text : {fest, allgemein}) {
            // Neither text may hold a plus sign, a blank or a point: the comma is the only
            // separator and an exponent carries only a minus.
            EXPECT_EQ(text.find_first_of("+ ."), std::string::npos);
        }
        // Significant digits: drop sign, exponent, comma and leading zeros.
        std::string mantissa = fest.substr(0, fest.find('E'));
        std::string significantDigits;
        for (const char ch : mantissa) {
            // Leading zeros are skipped before the first significant digit; inner zeros stay.
            if (ch >= '0' && ch <= '9' && !(ch == '0' && significantDigits.empty())) {
                significantDigits.push_back(ch);
            }
        }
        // Trailing zeros of the padded decimals are not significant.
        while (!significantDigits.empty() && significantDigits.back() == '0') {
            significantDigits.pop_back();
        }
        EXPECT_LE(significantDigits.size(), 7u);
        // Without an exponent the fixed text ends in a comma and three decimals; the shortest such
        // text is "0,000", hence at least five characters.
        if (fest.find('E') == std::string::npos) {
            ASSERT_GE(fest.size(), 5u);
            EXPECT_EQ(fest[fest.size() - 4], ',');
        }
        // The general format never ends in a zero after the comma or in a bare comma.
        const std::string generalMantissa = allgemein.substr(0, allgemein.find('E'));
        // Only a mantissa with a comma is checked, since a whole value like "100" ends in zero.
        if (generalMantissa.find(',') != std::string::npos) {
            EXPECT_NE(generalMantissa.back(), '0');
            EXPECT_NE(generalMantissa.back(), ',');
        }
    }
}

// ---------------------------------------------------------------------------
// Whole-number text

struct WholeTextCase {
    std::string name;
    std::int32_t n;
    std::string expected;
};

class WholeNumberTextTest : public testing::TestWithParam<WholeTextCase> {};

TEST_P(WholeNumberTextTest, WritesDecimalDigits) {
    // The whole string must match: no padding, and a minus only for negative values.
    EXPECT_EQ(wholeNumberText(GetParam().n), GetParam().expected);
}

// The extremes of std::int32_t, including its minimum, which has no positive counterpart in the
// type.
const std::vector<WholeTextCase> WholeTextCases = {
    {"Zero", 0, "0"},
    {"Seven", 7, "7"},
    {"Hundred", 100, "100"},
    {"MinusFive", -5, "-5"},
    {"Largest", 2147483647, "2147483647"},
    {"Smallest", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
};

INSTANTIATE_TEST_SUITE_P(Table, WholeNumberTextTest, testing::ValuesIn(WholeTextCases),
                         caseName<WholeTextCase>);

} // namespace
