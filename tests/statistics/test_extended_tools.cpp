// Checked extended arithmetic and the tolerant tests ExtIsZero, ExtIsEqual
// and ExtIsWhole.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "statistics/UExtendedTools.h"
#include "tests/statistics/FaultCheck.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearestExtended.h"

namespace {

// One unit in the last place of 1.0.
const Extended ulpOfOne = 0x1p-63;

// --- ExtEpsilon ---------------------------------------------------------

// The tolerance is defined by its decimal: bit for bit the extended value
// nearest to it, as the tests' own reading gives it, whatever the header
// writes.
TEST(ExtEpsilonTest, IsTheExtendedValueNearestItsDecimal) {
    // Reads both as fields so that equality means equal bits. On failure the hex fields of both
    // are printed.
    const ExtendedFields f = extFields(ExtEpsilon);
    const ExtendedFields nearest = extFields(4.336808689942018E-19_ext);
    EXPECT_TRUE(f == nearest) << std::hex << f.exponent << ":" << f.significand << " against "
                              << nearest.exponent << ":" << nearest.significand;
    EXPECT_FALSE(f.negative);
}

// What the tolerant comparisons rely on: a little more than four units in the
// last place of 1.0 (2^-63 each), so that values a few roundings apart near 1
// count as equal (four units) and values five units apart do not.
TEST(ExtEpsilonTest, LiesBetweenFourAndFiveUnitsInTheLastPlaceOfOne) {
    // Four units of 1.0 is 2^-61 and five units is 5·2^-63, about 5.4E-19. ExtEpsilon, about
    // 4.34E-19, must lie strictly between them.
    EXPECT_GT(ExtEpsilon, 4 * ulpOfOne);
    EXPECT_LT(ExtEpsilon, 5 * ulpOfOne);
}

// --- ExtIsZero ----------------------------------------------------------

struct ZeroCase {
    std::string name;
    Extended x;
    bool expected;
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtIsZeroTest : public testing::TestWithParam<ZeroCase> {};

TEST_P(ExtIsZeroTest, Answers) {
    const ZeroCase& c = GetParam();
    // Checks only the answer. These cases do not go through runCatching.
    EXPECT_EQ(ExtIsZero(c.x), c.expected);
}

// The table pins the threshold from both sides. The value one step below ExtEpsilon still counts
// as zero, while ExtEpsilon itself and 2^-60 do not. The sign is ignored, and the smallest
// denormal counts as zero.
INSTANTIATE_TEST_SUITE_P(Boundaries, ExtIsZeroTest,
                         testing::ValuesIn(std::vector<ZeroCase>{
                             {"zero", 0.0, true},
                             {"negative_zero", -0.0, true},
                             {"two_pow_minus_62", 0x1p-62, true},
                             {"two_pow_minus_61", 0x1p-61, true},
                             {"minus_two_pow_minus_61", -0x1p-61, true},
                             {"just_below_ExtEpsilon", ext::nextafter(ExtEpsilon, 0.0), true},
                             {"ExtEpsilon", ExtEpsilon, false},
                             {"minus_ExtEpsilon", -ExtEpsilon, false},
                             {"two_pow_minus_60", 0x1p-60, false},
                             {"one", 1.0, false},
                             {"smallest_denormal", std::numeric_limits<Extended>::denorm_min(),
                              true},
                         }),
                         caseName<ZeroCase>);

// --- ExtIsEqual ---------------------------------------------------------

struct EqualCase {
    std::string name;
    Extended p;
    Extended q;
    bool expected;
};

void PrintTo(const EqualCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtIsEqualTest : public testing::TestWithParam<EqualCase> {};

TEST_P(ExtIsEqualTest, AnswersWithoutFault) {
    const EqualCase& c = GetParam();
    // Starting from the wrong answer means a fault before the assignment also fails the value
    // check.
    bool answer = !c.expected;
    // Runs under runCatching so a fault is caught and checked. For opposite signs near the largest
    // value the difference exceeds the range, and these cases require that no overflow fault
    // escapes.
    const FaultResult r = runCatching([&] { answer = ExtIsEqual(c.p, c.q); });
    EXPECT_EQ(r.fault, Fault::None) << r.message;
    EXPECT_EQ(answer, c.expected);
}

std::vector<EqualCase> equalCases() {
    // 1E-20 and 2E-20 both lie below ExtEpsilon, so they count as equal even though one is twice
    // the other. Zero against -3 or 1 does not.
    std::vector<EqualCase> cases{
        {"zero_and_zero", 0.0, 0.0, true},
        {"zero_and_minus_three", 0.0, -3.0, false},
        {"minus_three_and_zero", -3.0, 0.0, false},
        {"five_and_minus_five", 5.0, -5.0, false},
        {"minus_five_and_five", -5.0, 5.0, false},
        {"minus_two_and_minus_two", -2.0, -2.0, true},
        {"tiny_and_twice_tiny", 1E-20_ext, 2E-20_ext, true},
        {"twice_tiny_and_tiny", 2E-20_ext, 1E-20_ext, true},
        {"huge_opposite_signs", -1.1E4932_ext, 1.1E4932_ext, false},
        {"huge_opposite_signs_reversed", 1.1E4932_ext, -1.1E4932_ext, false},
        {"largest_and_minus_largest", std::numeric_limits<Extended>::max(),
         -std::numeric_limits<Extended>::max(), false},
        {"huge_negative_and_small_positive", -1E4925_ext, 1E-10_ext, false},
        {"small_positive_and_huge_negative", 1E-10_ext, -1E4925_ext, false},
        {"largest_and_itself", std::numeric_limits<Extended>::max(),
         std::numeric_limits<Extended>::max(), true},
        {"one_and_zero", 1.0, 0.0, false},
    };
    // 1 and 1 + k * 2^-63 differ by k units in the last place: within the
    // tolerance for k up to 4, outside from 5 on, in either order; the same
    // below -1.
    for (int k = 1; k <= 40; ++k) {
        // k·2^-63 and 1 ± k·2^-63 are exact for every k here, so the tested difference is exactly
        // k units.
        const Extended off = static_cast<Extended>(k) * ulpOfOne;
        const bool equal = k <= 4;
        const std::string ks = std::to_string(k);
        cases.push_back({"one_and_one_plus_" + ks + "_ulp", 1.0, 1.0 + off, equal});
        cases.push_back({"one_plus_" + ks + "_ulp_and_one", 1.0 + off, 1.0, equal});
        cases.push_back({"minus_one_and_minus_one_minus_" + ks + "_ulp", -1.0, -1.0 - off, equal});
        cases.push_back({"minus_one_minus_" + ks + "_ulp_and_minus_one", -1.0 - off, -1.0, equal});
    }
    // Much wider gaps, up to 2^40 units (1 + 2^-23), must never count as equal.
    for (Extended k : {100.0, 65536.0, 0x1p40}) {
        // The instance name uses the whole number of units, for example 65536.
        const std::string ks = std::to_string(static_cast<long long>(k));
        cases.push_back({"one_and_one_plus_" + ks + "_ulp", 1.0, 1.0 + k * ulpOfOne, false});
        cases.push_back({"one_plus_" + ks + "_ulp_and_one", 1.0 + k * ulpOfOne, 1.0, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Tolerance, ExtIsEqualTest, testing::ValuesIn(equalCases()),
                         caseName<EqualCase>);

// --- ExtIsWhole ---------------------------------------------------------

struct WholeCase {
    std::string name;
    Extended x;
    bool expected;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtIsWholeTest : public testing::TestWithParam<WholeCase> {};

TEST_P(ExtIsWholeTest, Answers) {
    const WholeCase& c = GetParam();
    // Starts from the wrong answer for the same reason as in the ExtIsEqual test.
    bool answer = !c.expected;
    const FaultResult r = runCatching([&] { answer = ExtIsWhole(c.x); });
    EXPECT_EQ(r.fault, Fault::None) << r.message;
    EXPECT_EQ(answer, c.expected);
}

// Around 1, the boundary matches ExtIsEqual: 1 + 4 units counts as whole, 1 + 5 units does not. 3
// - 2^-62 is one unit of 3 below it. (10/100)*10 may be moved off 1 by rounding and must still
// count as whole.
INSTANTIATE_TEST_SUITE_P(Boundaries, ExtIsWholeTest,
                         testing::ValuesIn(std::vector<WholeCase>{
                             {"zero", 0.0, true},
                             {"three", 3.0, true},
                             {"just_below_three", Extended(3) - 0x1p-62, true},
                             {"two_and_a_half", 2.5, false},
                             {"six_point_six", 6.6_ext, false},
                             {"minus_three", -3.0, true},
                             {"tiny_counts_as_zero", 1E-20_ext, true},
                             {"one_plus_4_ulp", 1.0 + 4.0 * ulpOfOne, true},
                             {"one_plus_5_ulp", 1.0 + 5.0 * ulpOfOne, false},
                             {"one_minus_two_pow_62", Extended(1) - 0x1p-62, true},
                             {"ninety_nine_point_nine", 99.9_ext, false},
                             {"rank_of_p10_n10", (Extended(10) / 100) * 10, true},
                         }),
                         caseName<WholeCase>);

TEST(ExtIsWholeFaultTest, BeyondSixtyFourBitsIsAnInvalidOperation) {
    // 2^64 is beyond the 64-bit whole-number range, so the test expects an invalid-operation fault
    // with the German message.
    const FaultResult r = runCatching([] { ExtIsWhole(0x1p64); });
    EXPECT_EQ(r.fault, Fault::InvalidOp);
    EXPECT_EQ(r.message, "Ungültige Gleitkommaoperation");
}

// --- Checked operations -------------------------------------------------

struct OpCase {
    std::string name;
    std::function<Extended()> op;
    Fault fault;
    // Compared only when fault is None, so faulting cases leave it 0.
    Extended expected; // when no fault
};

void PrintTo(const OpCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckedOpTest : public testing::TestWithParam<OpCase> {};

TEST_P(CheckedOpTest, GivesValueOrFault) {
    const OpCase& c = GetParam();
    Extended value = 0.0;
    const FaultResult r = runCatching([&] { value = c.op(); });
    EXPECT_EQ(r.fault, c.fault);
    // The message is checked for every case. With no fault, the message must equal
    // expectedMessage(Fault::None).
    EXPECT_EQ(r.message, expectedMessage(c.fault));
    if (c.fault == Fault::None) {
        EXPECT_EQ(value, c.expected);
        // A successful result must also be finite, so no overflow may return infinity silently.
        EXPECT_TRUE(ext::isfinite(value));
    }
}

// 0/0 is invalid, while a nonzero value over either signed zero, even a denormal one, is a zero
// divide. sqrt of -0 gives 0. 1E2467² is about 1E4934, above the largest value, about 1.19E4932.
// 1E-8000 is below the smallest denormal and rounds silently to 0. 1 + 2^-64 is half a unit of 1
// and ties to even 1, while (1 + 1 unit) + 2^-64 ties up to 1 + 2 units.
INSTANTIATE_TEST_SUITE_P(
    Faults, CheckedOpTest,
    testing::ValuesIn(std::vector<OpCase>{
        {"zero_by_zero", [] { return extDiv(0.0, 0.0); }, Fault::InvalidOp, 0},
        {"one_by_zero", [] { return extDiv(1.0, 0.0); }, Fault::ZeroDivide, 0},
        {"minus_one_by_zero", [] { return extDiv(-1.0, 0.0); }, Fault::ZeroDivide, 0},
        {"one_by_negative_zero", [] { return extDiv(1.0, -0.0); }, Fault::ZeroDivide, 0},
        {"tiny_by_zero", [] { return extDiv(std::numeric_limits<Extended>::denorm_min(), 0.0); },
         Fault::ZeroDivide, 0},
        {"sqrt_of_minus_one", [] { return extSqrt(-1.0); }, Fault::InvalidOp, 0},
        {"sqrt_of_minus_tiny", [] { return extSqrt(-std::numeric_limits<Extended>::denorm_min()); },
         Fault::InvalidOp, 0},
        {"sqrt_of_negative_zero", [] { return extSqrt(-0.0); }, Fault::None, 0.0},
        {"sqrt_of_four", [] { return extSqrt(4.0); }, Fault::None, 2.0},
        {"add_overflow",
         [] {
             return extAdd(std::numeric_limits<Extended>::max(),
                           std::numeric_limits<Extended>::max());
         },
         Fault::Overflow, 0},
        {"add_negative_overflow", [] { return extAdd(-1E4932_ext, -1E4932_ext); }, Fault::Overflow,
         0},
        {"sub_overflow", [] { return extSub(1E4932_ext, -1E4932_ext); }, Fault::Overflow, 0},
        {"mul_overflow", [] { return extMul(1E2467_ext, 1E2467_ext); }, Fault::Overflow, 0},
        {"div_overflow", [] { return extDiv(1E4932_ext, 1E-10_ext); }, Fault::Overflow, 0},
        {"add_largest_and_tiny_stays",
         [] { return extAdd(std::numeric_limits<Extended>::max(), 1.0); }, Fault::None,
         std::numeric_limits<Extended>::max()},
        {"mul_underflow_is_silent", [] { return extMul(1E-4000_ext, 1E-4000_ext); }, Fault::None,
         0.0},
        {"div_to_denormal_is_silent",
         [] { return extDiv(std::numeric_limits<Extended>::min(), 4.0); }, Fault::None,
         std::numeric_limits<Extended>::min() / 4.0},
        {"inexact_is_silent", [] { return extDiv(1.0, 3.0); }, Fault::None, Extended(1) / 3},
        {"add_rounds_to_even", [] { return extAdd(1.0, 0x1p-64); }, Fault::None, 1.0},
        {"add_rounds_tie_up_to_even", [] { return extAdd(1.0 + ulpOfOne, 0x1p-64); }, Fault::None,
         1.0 + 2.0 * ulpOfOne},
    }),
    caseName<OpCase>);

// --- Conversions to whole numbers ---------------------------------------

struct WholeConversionCase {
    std::string name;
    Extended x;
    Fault fault;
    std::int64_t rounded;   // extRound, when no fault
    std::int64_t truncated; // extTrunc, when no fault
};

void PrintTo(const WholeConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class WholeConversionTest : public testing::TestWithParam<WholeConversionCase> {};

TEST_P(WholeConversionTest, RoundsAndTruncates) {
    const WholeConversionCase& c = GetParam();
    std::int64_t rounded = 0;
    std::int64_t truncated = 0;
    const FaultResult r1 = runCatching([&] { rounded = extRound(c.x); });
    // Rounding and truncation must raise the same fault. Only the rounding message is compared
    // with the expected text.
    const FaultResult r2 = runCatching([&] { truncated = extTrunc(c.x); });
    EXPECT_EQ(r1.fault, c.fault);
    EXPECT_EQ(r2.fault, c.fault);
    EXPECT_EQ(r1.message, expectedMessage(c.fault));
    if (c.fault == Fault::None) {
        EXPECT_EQ(rounded, c.rounded);
        EXPECT_EQ(truncated, c.truncated);
    }
}

// Ties go to even: 2.5 gives 2, 3.5 gives 4, -0.5 gives 0. Adding 2·2^-63 to 2.5 is one unit of
// 2.5 above the tie, so it rounds to 3. 2^63 - 1 is exact in 64 bits and converts. -2^63 converts,
// but 2^63 and -2^64 are invalid.
INSTANTIATE_TEST_SUITE_P(TiesAndRange, WholeConversionTest,
                         testing::ValuesIn(std::vector<WholeConversionCase>{
                             {"two_and_a_half", 2.5, Fault::None, 2, 2},
                             {"three_and_a_half", 3.5, Fault::None, 4, 3},
                             {"minus_two_and_a_half", -2.5, Fault::None, -2, -2},
                             {"minus_three_and_a_half", -3.5, Fault::None, -4, -3},
                             {"half", 0.5, Fault::None, 0, 0},
                             {"minus_half", -0.5, Fault::None, 0, 0},
                             {"two_point_nine_nine", 2.99_ext, Fault::None, 3, 2},
                             {"minus_two_point_nine_nine", -2.99_ext, Fault::None, -3, -2},
                             {"six_point_six", 6.6_ext, Fault::None, 7, 6},
                             {"just_above_a_tie", 2.5 + 2.0 * ulpOfOne, Fault::None, 3, 2},
                             {"largest_below_two_pow_63", Extended(0x1p63) - 1, Fault::None,
                              INT64_MAX, INT64_MAX},
                             {"minus_two_pow_63", -0x1p63, Fault::None, INT64_MIN, INT64_MIN},
                             {"two_pow_63", 0x1p63, Fault::InvalidOp, 0, 0},
                             {"minus_two_pow_64", -0x1p64, Fault::InvalidOp, 0, 0},
                             {"huge", 1E4000_ext, Fault::InvalidOp, 0, 0},
                         }),
                         caseName<WholeConversionCase>);

} // namespace
