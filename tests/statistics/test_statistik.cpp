// Sorting and every measure of the statistics library.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "statistics/UStatistik.h"
#include "tests/statistics/FaultCheck.h"
#include "tests/statistics/Ulps.h"
#include "tests/support/CaseName.h"
#include "tests/support/NearestExtended.h"

namespace {

// 2^-63. The mode samples below build values a few such steps above 1, or below -1, by adding
// whole multiples of it.
const Extended ulpOfOne = 0x1p-63;

// Eleven values with sum 64, sorted 2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12. The expected moments and
// order measures below are traced from this order.
const tFeld startSample{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3};

// The sample 1..n in descending order, so that every measure has to sort it.
tFeld descending(int n) {
    tFeld a;
    // Counts down from n, so descending(3) is {3, 2, 1}. Sorted ascending, the value at one-based
    // position k is k itself, which lets the percentile grid use positions as expected values.
    for (int v = n; v >= 1; --v) {
        a.push_back(static_cast<Extended>(v));
    }
    return a;
}

// --- Sortiere -----------------------------------------------------------

struct SortCase {
    std::string name;
    tFeld input;
    // Only the first count values take part in the sort. Values from index count on stay where
    // they are, as the count5 and count2 rows show.
    int count;
    // Cast to tSortierRichtung in the test. 0 and 1 are the two directions the rows sort by; the
    // rows with 2, -1 and 255 expect no exchange at all.
    int direction;
    tFeld expected;
};

// gtest prints a parameter through PrintTo in test names and failure messages. Printing only the
// name keeps those short instead of dumping every sample value.
void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortiereTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortiereTest, SortsTheLeadingValues) {
    const SortCase& c = GetParam();
    // A copy, because GetParam() returns a const reference and Sortiere works in place.
    tFeld a = c.input;
    // A plain int cast lets rows pass directions outside the enumerators, so the out-of-range rows
    // can reach Sortiere at all.
    Sortiere(a, c.count, static_cast<tSortierRichtung>(c.direction));
    // Checked first and with ASSERT, so the loop never indexes expected beyond its end when the
    // lengths differ.
    ASSERT_EQ(a.size(), c.expected.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], c.expected[i]) << "index " << i;
        // Equal values keep their order: the sign of a zero tells them apart.
        EXPECT_EQ(ext::signbit(a[i]), ext::signbit(c.expected[i])) << "index " << i;
    }
}

// start_count5_ascending traced: the first five values {6, 12, 7, 4, 5} become {4, 5, 6, 7, 12},
// and {10, 6, 2, 4, 5, 3} stay behind them unchanged. For count2, {6, 12} is already ascending, so
// only the descending row exchanges them.
INSTANTIATE_TEST_SUITE_P(
    BubbleSort, SortiereTest,
    testing::ValuesIn(std::vector<SortCase>{
        {"start_ascending", startSample, 11, 0, {2, 3, 4, 4, 5, 5, 6, 6, 7, 10, 12}},
        {"start_descending", startSample, 11, 1, {12, 10, 7, 6, 6, 5, 5, 4, 4, 3, 2}},
        {"start_count5_ascending", startSample, 5, 0, {4, 5, 6, 7, 12, 10, 6, 2, 4, 5, 3}},
        {"start_count5_descending", startSample, 5, 1, {12, 7, 6, 5, 4, 10, 6, 2, 4, 5, 3}},
        {"start_count2_ascending", startSample, 2, 0, startSample},
        {"start_count2_descending", startSample, 2, 1, {12, 6, 7, 4, 5, 10, 6, 2, 4, 5, 3}},
        {"count0_leaves_all", startSample, 0, 0, startSample},
        {"count1_leaves_all", startSample, 1, 0, startSample},
        {"count1_descending_leaves_all", startSample, 1, 1, startSample},
        {"direction2_exchanges_nothing", startSample, 11, 2, startSample},
        {"direction_minus1_exchanges_nothing", startSample, 11, -1, startSample},
        {"direction255_exchanges_nothing", startSample, 11, 255, startSample},
        {"empty", {}, 0, 0, {}},
        {"stable_ascending", {0.0, -0.0, -1.0}, 3, 0, {-1.0, 0.0, -0.0}},
        {"stable_descending", {-0.0, 0.0, 1.0}, 3, 1, {1.0, -0.0, 0.0}},
        {"already_sorted", {1, 2, 3, 4}, 4, 0, {1, 2, 3, 4}},
        {"reverse_hundred", descending(100), 100, 0,
         [] {
             // descending(100) reversed is 1 to 100, the ascending order the row expects from
             // sorting 100 values that start in the worst order.
             tFeld a = descending(100);
             return tFeld(a.rbegin(), a.rend());
         }()},
    }),
    caseName<SortCase>);

// Checks both directions of the exchange with values that differ in sign and fraction, so a
// one-sided copy would fail.
TEST(TauscheTest, ExchangesBothValues) {
    Extended x = 1.5;
    Extended y = -2.25;
    Tausche(x, y);
    EXPECT_EQ(x, -2.25);
    EXPECT_EQ(y, 1.5);
}

// Sortiere against the bubble sort it replaced, written out plainly: every
// pass run, neighbours exchanged only when out of order. Arrays full of ties
// (-0 and +0 among them), partial counts, both directions, ranges already in
// order or the other way round, infinities and NaNs; the results must agree
// element by element, the sign of every zero included.

void referenceBubbleSort(tFeld& a, int count, int direction) {
    // Clamps count to the array length, so the row with length 7 and count 40 sorts all seven
    // values without reading past the end.
    if (count > static_cast<int>(a.size())) {
        count = static_cast<int>(a.size());
    }
    // Pass d walks i from the end down to d and leaves the d-th smallest (ascending) or largest
    // (descending) value at index d - 1. For count 0 or 1 no pass runs.
    for (int d = 1; d <= count - 1; ++d) {
        for (int i = count - 1; i >= d; --i) {
            // Strict comparisons only. Equal values, -0 and +0 among them, are never exchanged and
            // keep their order. Any comparison with a NaN is false, so a NaN is never exchanged,
            // and a direction other than 0 or 1 exchanges nothing.
            if ((direction == 0 && a[i - 1] > a[i]) || (direction == 1 && a[i - 1] < a[i])) {
                const Extended h = a[i - 1];
                a[i - 1] = a[i];
                a[i] = h;
            }
        }
    }
}

// Random leaves the drawn order. Ascending and Descending pre-sort the leading count values, so
// Sortiere also meets ranges already in order or reversed.
enum class Arrangement { Random, Ascending, Descending };

struct SortReferenceCase {
    std::string name;
    // First seed of the row. The test draws twenty arrays from seed, seed + 1 and so on up to seed
    // + 19.
    std::uint64_t seed;
    int length;
    // May exceed length; referenceBubbleSort clamps it, and the {7, 40} row depends on that.
    int count;
    int direction;
    std::vector<Extended> pool; // values drawn with repetition
    Arrangement arrangement;
};

void PrintTo(const SortReferenceCase& c, std::ostream* os) {
    *os << c.name;
}

// length values drawn from the pool; for Ascending and Descending the first
// count of them are put in that order by the reference sort, ties in the
// order drawn.
tFeld drawArray(const SortReferenceCase& c) {
    // Seeded from the row, so every array is reproducible from the seed printed in a failure
    // message.
    std::mt19937_64 generator(c.seed);
    // Uniform over the indices 0 to size - 1 of the pool. size() - 1 is the largest index, so the
    // pool must hold at least one value.
    std::uniform_int_distribution<std::size_t> pick(0, c.pool.size() - 1);
    tFeld a;
    for (int i = 0; i < c.length; ++i) {
        a.push_back(c.pool[pick(generator)]);
    }
    if (c.arrangement == Arrangement::Ascending) {
        // Arranged with the same strict comparisons as the reference, so ties stay in the order
        // they were drawn.
        referenceBubbleSort(a, c.count, 0);
    } else if (c.arrangement == Arrangement::Descending) {
        referenceBubbleSort(a, c.count, 1);
    }
    return a;
}

// Returns an AssertionResult, so a failure message names the first differing index and both values
// rather than only reporting false.
testing::AssertionResult sameElements(const tFeld& actual, const tFeld& expected) {
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure()
               << "length " << actual.size() << " instead of " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Two NaNs count as equal here, since NaN != NaN would otherwise fail every array that
        // holds one.
        const bool bothNaN = ext::isnan(actual[i]) && ext::isnan(expected[i]);
        // The sign bit is compared even when the values are equal. This separates -0 from +0 and
        // NAN from -NAN, which the stable order must keep apart.
        if ((!bothNaN && actual[i] != expected[i]) ||
            ext::signbit(actual[i]) != ext::signbit(expected[i])) {
            return testing::AssertionFailure()
                   << "index " << i << ": " << actual[i] << " instead of " << expected[i];
        }
    }
    return testing::AssertionSuccess();
}

class SortiereReferenceTest : public testing::TestWithParam<SortReferenceCase> {};

TEST_P(SortiereReferenceTest, AgreesWithTheBubbleSort) {
    const SortReferenceCase& c = GetParam();
    // Twenty arrays per row from consecutive seeds.
    for (std::uint64_t k = 0; k < 20; ++k) {
        // A copy of the row with only the seed changed, so drawArray draws a fresh array while
        // length, count, direction, pool and arrangement stay as given.
        SortReferenceCase drawn = c;
        drawn.seed = c.seed + k;
        const tFeld input = drawArray(drawn);
        // Both sorts start from the same drawn input, so any difference comes from Sortiere alone.
        tFeld expected = input;
        referenceBubbleSort(expected, c.count, c.direction);
        tFeld actual = input;
        Sortiere(actual, c.count, static_cast<tSortierRichtung>(c.direction));
        EXPECT_TRUE(sameElements(actual, expected)) << "seed " << drawn.seed;
    }
}

// Five values with two zeros of different sign, so a length-100 array holds many ties, signed
// zeros among them.
const std::vector<Extended> zerosAndFew{-0.0, 0.0, 1, -1, 2};
const std::vector<Extended> onlyZeros{-0.0, 0.0};
// 0 and -0.0 compare equal, so their relative order after sorting shows whether ties are kept in
// place.
const std::vector<Extended> wholeZeroToTen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -0.0};
// Infinities, the largest finite values of both signs and both zeros, all of which must order by
// plain comparison like any other value.
const std::vector<Extended> withInfinities{-0.0,
                                           0.0,
                                           3,
                                           -std::numeric_limits<Extended>::max(),
                                           std::numeric_limits<Extended>::max(),
                                           INFINITY,
                                           -INFINITY};
// NAN and -NAN differ only in the sign bit. sameElements compares that bit, so a NaN moved into
// the other NaN's slot would be caught.
const std::vector<Extended> withNaN{-0.0, 0.0, 1, 2, NAN, -NAN};

std::vector<SortReferenceCase> sortReferenceCases() {
    std::vector<SortReferenceCase> cases;
    // Rows are the product of pools, arrangements, length/count pairs and directions: 5 × 3 × 7 ×
    // 2 = 210 rows, each with twenty arrays.
    const std::vector<std::pair<std::string, Arrangement>> arrangements{
        {"random", Arrangement::Random},
        {"ascending", Arrangement::Ascending},
        {"descending", Arrangement::Descending}};
    const std::vector<std::pair<std::string, const std::vector<Extended>*>> pools{
        {"zeros_and_few", &zerosAndFew},
        {"only_zeros", &onlyZeros},
        {"whole_0_to_10", &wholeZeroToTen},
        {"infinities", &withInfinities},
        {"nan", &withNaN}};
    // Full counts, half counts (100/50, 11/5), the tiny lengths 2 and 3, and a count beyond the
    // length (7/40).
    const std::vector<std::pair<int, int>> lengthAndCount{{100, 100}, {100, 50}, {11, 11}, {11, 5},
                                                          {3, 3},     {2, 2},    {7, 40}};
    std::uint64_t seed = 1;
    for (const auto& [poolName, pool] : pools) {
        for (const auto& [arrangementName, arrangement] : arrangements) {
            for (const auto& [length, count] : lengthAndCount) {
                for (int direction : {0, 1}) {
                    // Names read like "nan_random_n7_count40_aufsteigend", unique across rows,
                    // since each combination appears once.
                    cases.push_back({poolName + "_" + arrangementName + "_n" +
                                         std::to_string(length) + "_count" + std::to_string(count) +
                                         (direction == 0 ? "_aufsteigend" : "_absteigend"),
                                     seed, length, count, direction, *pool, arrangement});
                    // Each row draws from twenty consecutive seeds. Steps of 100 keep the seed
                    // ranges of neighbouring rows from overlapping.
                    seed += 100;
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomArrays, SortiereReferenceTest,
                         testing::ValuesIn(sortReferenceCases()), caseName<SortReferenceCase>);

// --- Sum, extremes, mean, variance --------------------------------------

struct MomentCase {
    std::string name;
    tFeld sample;
    Extended summe;
    Extended minimum;
    Extended maximum;
    Extended spannweite;
    Extended mittelwert;
    Extended varianz;
    Extended standardabweichung;
    // Only the variance and the standard deviation are compared within this tolerance; sum,
    // extremes, range and mean must match exactly.
    int ulps; // for Varianz and Standardabweichung
};

void PrintTo(const MomentCase& c, std::ostream* os) {
    *os << c.name;
}

class MomentTest : public testing::TestWithParam<MomentCase> {};

// One row checks every moment. Spannweite is expected as maximum minus minimum, e.g. 12 - 2 = 10
// for the start sample.
TEST_P(MomentTest, Measures) {
    const MomentCase& c = GetParam();
    EXPECT_EQ(Summe(c.sample), c.summe);
    EXPECT_EQ(Minimum(c.sample), c.minimum);
    EXPECT_EQ(Maximum(c.sample), c.maximum);
    EXPECT_EQ(Spannweite(c.sample), c.spannweite);
    EXPECT_EQ(Mittelwert(c.sample), c.mittelwert);
    EXPECT_TRUE(withinUlps(Varianz(c.sample), c.varianz, c.ulps));
    EXPECT_TRUE(withinUlps(Standardabweichung(c.sample), c.standardabweichung, c.ulps));
}

// Varianz divides the squared deviations by n - 1. For {9, 3, 7, 1, 5} the mean is 5, the squares
// 16 + 4 + 4 + 16 + 0 = 40, and 40 / 4 = 10. For the start sample 460 - 4096/11 = 964/11, divided
// by 10, gives 482/55.
INSTANTIATE_TEST_SUITE_P(Samples, MomentTest,
                         testing::ValuesIn(std::vector<MomentCase>{
                             {"start", startSample, 64, 2, 12, 10, Extended(64) / 11,
                              Extended(482) / 55, ext::sqrt(Extended(482) / 55), 4},
                             {"one_two_three", {1, 2, 3}, 6, 1, 3, 2, 2, 1, 1, 0},
                             {"nine_three_seven_one_five",
                              {9, 3, 7, 1, 5},
                              25,
                              1,
                              9,
                              8,
                              5,
                              10,
                              ext::sqrt(Extended(10)),
                              0},
                             {"four_one_three_two",
                              {4, 1, 3, 2},
                              10,
                              1,
                              4,
                              3,
                              2.5,
                              Extended(5) / 3,
                              ext::sqrt(Extended(5) / 3),
                              0},
                             {"zero_five_zero",
                              {0, 5, 0},
                              5,
                              0,
                              5,
                              5,
                              Extended(5) / 3,
                              Extended(25) / 3,
                              ext::sqrt(Extended(25) / 3),
                              4},
                             {"four_fives", {5, 5, 5, 5}, 20, 5, 5, 0, 5, 0, 0, 0},
                             // Deviations from a mean of 10^15 + 2 are exact; a one-pass formula
                             // with the sum of squares would lose the variance entirely.
                             {"large_mean_small_spread",
                              {Extended(1E15) + 1, Extended(1E15) + 2, Extended(1E15) + 3},
                              Extended(3E15) + 6,
                              Extended(1E15) + 1,
                              Extended(1E15) + 3,
                              2,
                              Extended(1E15) + 2,
                              1,
                              1,
                              0},
                             {"negative", {-3, -1, -2}, -6, -3, -1, 2, -2, 1, 1, 0},
                         }),
                         caseName<MomentCase>);

// An empty sample sums to zero without a fault, unlike the measures in the fault table that divide
// by or index into it.
TEST(SummeTest, EmptyIsZero) {
    EXPECT_EQ(Summe(tFeld{}), 0.0);
}

// --- Mode ---------------------------------------------------------------

struct IndexMaximumCase {
    std::string name;
    std::vector<int> values;
    // Zero-based index of the first largest value in values.
    int expected;
};

void PrintTo(const IndexMaximumCase& c, std::ostream* os) {
    *os << c.name;
}

class IndexMaximumTest : public testing::TestWithParam<IndexMaximumCase> {};

TEST_P(IndexMaximumTest, FindsFirstLargest) {
    EXPECT_EQ(IndexMaximum(GetParam().values), GetParam().expected);
}

// Ties go to the earliest index: in {4, 2, 4, 1} both fours are largest and index 0 wins, as in
// "first_largest".
INSTANTIATE_TEST_SUITE_P(Values, IndexMaximumTest,
                         testing::ValuesIn(std::vector<IndexMaximumCase>{
                             {"one_three_two_three", {1, 3, 2, 3}, 1},
                             {"single", {7}, 0},
                             {"all_zero", {0, 0, 0}, 0},
                             {"last_largest", {1, 2, 3}, 2},
                             {"first_largest", {4, 2, 4, 1}, 0},
                         }),
                         caseName<IndexMaximumCase>);

struct ModeCase {
    std::string name;
    tFeld sample;
    // Expected mode. Where values count as equal, it is the first member of the winning group, as
    // the rows below show.
    Extended expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalwertTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModalwertTest, FindsModeWithoutFault) {
    const ModeCase& c = GetParam();
    Extended mode = 0.0;
    // runCatching turns a fault into a FaultResult, so the ASSERT below stops before comparing a
    // mode that was never set.
    const FaultResult r = runCatching([&] { mode = Modalwert(c.sample); });
    ASSERT_EQ(r.fault, Fault::None) << r.message;
    EXPECT_EQ(mode, c.expected);
}

// tie_goes_to_smaller traced: sorted 3, 3, 5, 8, 8 gives groups of size 2, 1 and 2. The first
// largest group, 3, wins. In last_place_group, 1, 1 + u and 1 + 2u outnumber the two fives, so 1
// is the mode.
INSTANTIATE_TEST_SUITE_P(
    Samples, ModalwertTest,
    testing::ValuesIn(std::vector<ModeCase>{
        {"start", startSample, 4},
        {"all_distinct", {9, 3, 7, 1, 5}, 1},
        {"tie_goes_to_smaller", {8, 3, 8, 3, 5}, 3},
        {"seven_thrice", {2, 7, 7, 7, 2}, 7},
        {"zeros", {0, 5, 0}, 0},
        {"two_zeros_three_threes", {0, 0, 3, 3, 3}, 3},
        {"three_zeros_two_threes", {0, 0, 0, 3, 3}, 0},
        {"single", {3.25}, 3.25},
        {"last_place_group", {5, 5, 1, 1.0 + ulpOfOne, 1.0 + 2.0 * ulpOfOne}, 1},
        // 1 + 4u joins the group of 1; 1 + 6u is too far from 1 and opens a
        // group that both 1 + 8u join, since they are compared with 1 + 6u
        // and not with the last member of the group of 1.
        {"groups_keep_first_member",
         {1.0 + 8.0 * ulpOfOne, 1.0 + 8.0 * ulpOfOne, 1, 1.0 + 4.0 * ulpOfOne,
          1.0 + 6.0 * ulpOfOne},
         1.0 + 6.0 * ulpOfOne},
        {"negative_group_by_first_member",
         {-1, -1.0 - 4.0 * ulpOfOne, -1.0 - 5.0 * ulpOfOne},
         -1.0 - 5.0 * ulpOfOne},
        // Differences beyond the extended range mean "not equal", no fault.
        {"huge_both_signs", {-1.1E4932_ext, 1.1E4932_ext, 1E4932_ext}, -1.1E4932_ext},
        {"huge_both_signs_with_pair",
         {1E4932_ext, -1.1E4932_ext, 1.1E4932_ext, 1E4932_ext},
         1E4932_ext},
        {"largest_both_signs",
         {std::numeric_limits<Extended>::max(), -std::numeric_limits<Extended>::max(),
          -std::numeric_limits<Extended>::max()},
         -std::numeric_limits<Extended>::max()},
        // The quotient of 1E4925 by 1E-10 lies beyond the range.
        {"huge_against_small", {-1E4925_ext, 1E-10_ext, 1E-10_ext}, 1E-10_ext},
        {"huge_pair_against_small", {1E-10_ext, -1E4925_ext, -1E4925_ext}, -1E4925_ext},
    }),
    caseName<ModeCase>);

// Modalwert against the grouping written out plainly: the reference bubble
// sort, then every value tried against every group from the first, joining
// the first group whose first member it counts as equal to. Samples full of
// values a few units in the last place apart, where a value counts as equal
// to more than one group, and of zeros and values that count as zero.

Extended referenceModalwert(tFeld a) {
    // The sample is taken by value, so sorting it here leaves the caller's array alone. Values are
    // then grouped in ascending order.
    referenceBubbleSort(a, static_cast<int>(a.size()), 0);
    std::vector<Extended> first;
    std::vector<int> members;
    for (const Extended x : a) {
        std::size_t j = 0;
        // Tries the groups from the first and stops at the first whose first member ExtIsEqual
        // accepts. A value near two groups joins the earlier one.
        while (j < first.size() && !ExtIsEqual(x, first[j])) {
            ++j;
        }
        if (j == first.size()) {
            first.push_back(x);
            members.push_back(1);
        } else {
            ++members[j];
        }
    }
    std::size_t best = 0;
    for (std::size_t j = 1; j < members.size(); ++j) {
        // Strict >, so on equal counts the earlier group, the one with the smaller first member,
        // stays best.
        if (members[j] > members[best]) {
            best = j;
        }
    }
    return first[best];
}

// Gives steps + 1 values, base + k × unit for k from 0 to steps; unitsAbove(1.0, ulpOfOne, 16)
// runs from 1 to 1 + 16u.
std::vector<Extended> unitsAbove(Extended base, Extended unit, int steps) {
    std::vector<Extended> values;
    for (int k = 0; k <= steps; ++k) {
        values.push_back(base + static_cast<Extended>(k) * unit);
    }
    return values;
}

class ModalwertReferenceTest : public testing::TestWithParam<SortReferenceCase> {};

TEST_P(ModalwertReferenceTest, AgreesWithThePlainGrouping) {
    const SortReferenceCase& c = GetParam();
    for (std::uint64_t k = 0; k < 20; ++k) {
        SortReferenceCase drawn = c;
        drawn.seed = c.seed + k;
        // count and direction are not used by Modalwert; Random leaves the drawn order, so the
        // mode must do its own sorting.
        const tFeld sample = drawArray(drawn);
        const Extended expected = referenceModalwert(sample);
        Extended mode = 0.0;
        const FaultResult r = runCatching([&] { mode = Modalwert(sample); });
        ASSERT_EQ(r.fault, Fault::None) << r.message << ", seed " << drawn.seed;
        // Wrapped as one-element arrays, so a NaN mode or the sign of a zero mode is compared just
        // as in the sort tests.
        EXPECT_TRUE(sameElements({mode}, {expected})) << "seed " << drawn.seed;
    }
}

std::vector<SortReferenceCase> modeReferenceCases() {
    // Pools dense in values ExtIsEqual may join across groups. around_zero runs from -8 ExtEpsilon
    // to +8 ExtEpsilon in halves of ExtEpsilon, 33 values.
    const std::vector<std::pair<std::string, std::vector<Extended>>> pools{
        {"one_plus_units", unitsAbove(1.0, ulpOfOne, 16)},
        {"minus_one_minus_units", unitsAbove(-1.0 - 16.0 * ulpOfOne, ulpOfOne, 16)},
        {"around_zero", unitsAbove(-8.0 * ExtEpsilon, ExtEpsilon / 2, 32)},
        {"zeros_and_tiny",
         {-0.0, 0.0, ExtEpsilon / 2, -ExtEpsilon / 2, ExtEpsilon, 2 * ExtEpsilon}},
        {"whole_0_to_10", wholeZeroToTen},
        {"huge_and_small",
         {-1.1E4932_ext, 1.1E4932_ext, 1E4932_ext, std::numeric_limits<Extended>::max(), 1E-10_ext,
          -1E4925_ext}},
        {"infinities", withInfinities},
        {"nan", withNaN}};
    std::vector<SortReferenceCase> cases;
    std::uint64_t seed = 7;
    for (const auto& [poolName, pool] : pools) {
        // Count equals length; with 8 pools and 5 lengths this gives 40 rows, the smallest a
        // single value.
        for (int length : {100, 50, 11, 3, 1}) {
            cases.push_back({poolName + "_n" + std::to_string(length), seed, length, length, 0,
                             pool, Arrangement::Random});
            // Same spacing of 100 as the sort rows, so the twenty seeds per row never overlap.
            seed += 100;
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomSamples, ModalwertReferenceTest,
                         testing::ValuesIn(modeReferenceCases()), caseName<SortReferenceCase>);

// --- Median, percentile, quartiles, fences ------------------------------

struct OrderCase {
    std::string name;
    tFeld sample;
    Extended median;
    int p;
    Extended perzentil;
    Extended quartil1;
    Extended quartil3;
    Extended quartilsabstand;
    // Expected fences: Q1 - 1.5 × IQR and Q3 + 1.5 × IQR, e.g. 4 - 4.5 = -0.5 and 7 + 4.5 = 11.5
    // for the start sample.
    Extended lowerFence;
    Extended upperFence;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class OrderMeasuresTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderMeasuresTest, Measures) {
    const OrderCase& c = GetParam();
    const int n = static_cast<int>(c.sample.size());
    // The count is the whole sample here; MedianCountTest covers shorter counts.
    EXPECT_EQ(Median(c.sample, n), c.median);
    EXPECT_EQ(Perzentil(c.p, c.sample), c.perzentil);
    EXPECT_EQ(Quartil1(c.sample), c.quartil1);
    EXPECT_EQ(Quartil3(c.sample), c.quartil3);
    EXPECT_EQ(Quartilsabstand(c.sample), c.quartilsabstand);
    const tFeld fences = Zaeune(c.sample);
    // Zaeune returns lower then upper fence, so the ASSERT guards both indices below.
    ASSERT_EQ(fences.size(), 2u);
    EXPECT_EQ(fences[0], c.lowerFence);
    EXPECT_EQ(fences[1], c.upperFence);
}

// Quartiles are medians of the lower and upper halves, with the middle value left out for odd n.
// For {9, 3, 7, 1, 5}: sorted 1, 3, 5, 7, 9, halves {1, 3} and {7, 9}, Q1 2, Q3 8, IQR 6, fences 2
// - 9 = -7 and 8 + 9 = 17.
INSTANTIATE_TEST_SUITE_P(
    Samples, OrderMeasuresTest,
    testing::ValuesIn(std::vector<OrderCase>{
        {"start", startSample, 5, 60, 6, 4, 7, 3, -0.5, 11.5},
        {"nine_three_seven_one_five", {9, 3, 7, 1, 5}, 5, 60, 6, 2, 8, 6, -7, 17},
        {"four_one_three_two", {4, 1, 3, 2}, 2.5, 50, 2.5, 1.5, 3.5, 2, -1.5, 6.5},
        {"six_one_five_two_four_three", {6, 1, 5, 2, 4, 3}, 3.5, 50, 3.5, 2, 5, 3, -2.5, 9.5},
        {"one_two_three", {1, 2, 3}, 2, 50, 2, 1, 3, 2, -2, 6},
        {"zero_five_zero", {0, 5, 0}, 0, 50, 0, 0, 5, 5, -7.5, 12.5},
        {"ten_down_to_one", descending(10), 5.5, 50, 5.5, 3, 8, 5, -4.5, 15.5},
    }),
    caseName<OrderCase>);

struct MedianCountCase {
    std::string name;
    tFeld sample;
    int count;
    // Median of the first count values only. start_count4 takes {6, 12, 7, 4}, sorted 4, 6, 7, 12,
    // giving (6 + 7) / 2 = 6.5.
    Extended expected;
};

void PrintTo(const MedianCountCase& c, std::ostream* os) {
    *os << c.name;
}

class MedianCountTest : public testing::TestWithParam<MedianCountCase> {};

TEST_P(MedianCountTest, UsesOnlyTheFirstValues) {
    const MedianCountCase& c = GetParam();
    EXPECT_EQ(Median(c.sample, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, MedianCountTest,
                         testing::ValuesIn(std::vector<MedianCountCase>{
                             {"start_count5", startSample, 5, 6},
                             {"start_count4", startSample, 4, 6.5},
                             {"start_count1", startSample, 1, 6},
                             {"start_count2", startSample, 2, 9},
                             {"start_count11", startSample, 11, 5},
                         }),
                         caseName<MedianCountCase>);

struct PercentileCase {
    std::string name;
    tFeld sample;
    int p;
    Extended expected;
};

void PrintTo(const PercentileCase& c, std::ostream* os) {
    *os << c.name;
}

class PerzentilTest : public testing::TestWithParam<PercentileCase> {};

TEST_P(PerzentilTest, Value) {
    const PercentileCase& c = GetParam();
    EXPECT_EQ(Perzentil(c.p, c.sample), c.expected);
}

// Rank t is n × p / 100. ten_p10 has the whole rank 1, giving the mean of positions 1 and 2, 1.5.
// ten_p29 (rank 2.9) stays at position 3, and three_p66 (rank 1.98) moves past ceil to position 3.
INSTANTIATE_TEST_SUITE_P(
    Samples, PerzentilTest,
    testing::ValuesIn(std::vector<PercentileCase>{
        {"ten_p9", descending(10), 9, 2},       {"ten_p10", descending(10), 10, 1.5},
        {"ten_p19", descending(10), 19, 3},     {"ten_p29", descending(10), 29, 3},
        {"ten_p39", descending(10), 39, 4},     {"ten_p49", descending(10), 49, 6},
        {"ten_p50", descending(10), 50, 5.5},   {"ten_p59", descending(10), 59, 6},
        {"ten_p60", descending(10), 60, 6.5},   {"ten_p69", descending(10), 69, 8},
        {"ten_p79", descending(10), 79, 9},     {"ten_p89", descending(10), 89, 10},
        {"ten_p90", descending(10), 90, 9.5},   {"ten_p98", descending(10), 98, 10},
        {"three_p1", {1, 2, 3}, 1, 1},          {"three_p29", {1, 2, 3}, 29, 1},
        {"three_p30", {1, 2, 3}, 30, 2},        {"three_p50", {1, 2, 3}, 50, 2},
        {"three_p66", {1, 2, 3}, 66, 3},        {"three_p96", {1, 2, 3}, 96, 3},
        {"five_p18", {1, 2, 3, 4, 5}, 18, 2},   {"five_p20", {1, 2, 3, 4, 5}, 20, 1.5},
        {"five_p38", {1, 2, 3, 4, 5}, 38, 3},   {"five_p58", {1, 2, 3, 4, 5}, 58, 3},
        {"five_p60", {1, 2, 3, 4, 5}, 60, 3.5}, {"five_p78", {1, 2, 3, 4, 5}, 78, 4},
        {"five_p97", {1, 2, 3, 4, 5}, 97, 5},   {"start_p9", startSample, 9, 3},
        {"start_p60", startSample, 60, 6},      {"start_p90", startSample, 90, 12},
    }),
    caseName<PercentileCase>);

// The pairs of n and p for which trunc(t + 0.1) reaches n although the rank
// t is not whole: the percentile is then the largest value.
struct PastTheEndCase {
    std::string name;
    int n;
    int p;
};

void PrintTo(const PastTheEndCase& c, std::ostream* os) {
    *os << c.name;
}

class PerzentilPastTheEndTest : public testing::TestWithParam<PastTheEndCase> {};

TEST_P(PerzentilPastTheEndTest, GivesLargestValue) {
    const PastTheEndCase& c = GetParam();
    // Zero-based index n is one past the last position, yet the percentile must still give the
    // largest value, as checked at the end.
    EXPECT_EQ(percentileIndex(percentileRank(c.p, c.n)), c.n);
    // The rank is not whole, so the mean-of-two-positions branch is not the one taken.
    EXPECT_FALSE(ExtIsWhole(percentileRank(c.p, c.n)));
    // Distinct values, largest first, so that only a sorted copy finds it.
    tFeld a;
    for (int i = c.n; i >= 1; --i) {
        // n = 3 gives {30.5, 20.5, 10.5}; the largest value, 30.5, is the expected percentile.
        a.push_back(10.0 * i + 0.5);
    }
    Extended value = 0.0;
    const FaultResult r = runCatching([&] { value = Perzentil(c.p, a); });
    ASSERT_EQ(r.fault, Fault::None) << r.message;
    EXPECT_EQ(value, 10.0 * c.n + 0.5);
}

// n3_p97 traced: rank 2.91, plus 0.1 is 3.01, truncated 3 = n. n3_p96 gives 2.98 and stays below
// n.
const std::vector<PastTheEndCase> pastTheEndPairs{
    {"n3_p97", 3, 97}, {"n3_p98", 3, 98}, {"n3_p99", 3, 99}, {"n4_p98", 4, 98},
    {"n4_p99", 4, 99}, {"n5_p98", 5, 98}, {"n5_p99", 5, 99}, {"n6_p99", 6, 99},
    {"n7_p99", 7, 99}, {"n8_p99", 8, 99}, {"n9_p99", 9, 99}, {"n10_p99", 10, 99},
};

INSTANTIATE_TEST_SUITE_P(Pairs, PerzentilPastTheEndTest, testing::ValuesIn(pastTheEndPairs),
                         caseName<PastTheEndCase>);

TEST(PerzentilPastTheEndTest, NoOtherPairReachesTheEnd) {
    std::set<std::pair<int, int>> found;
    // Beyond n = 10, p = 99 gives n - n/100 + 0.1, which stays below n, so the twelve listed pairs
    // must be the whole set.
    for (int n = 3; n <= 100; ++n) {
        for (int p = 1; p <= 99; ++p) {
            if (percentileIndex(percentileRank(p, n)) >= n) {
                found.insert({n, p});
            }
        }
    }
    std::set<std::pair<int, int>> expected;
    for (const PastTheEndCase& c : pastTheEndPairs) {
        expected.insert({c.n, c.p});
    }
    EXPECT_EQ(found, expected);
}

// Every percentage for one sample size, against the decimal rank n * p / 100
// computed exactly in whole numbers: a whole rank gives the mean of positions
// t and t + 1, a fraction below .9 position ceil(t), above .9 position
// ceil(t) + 1 (the largest value where that passes n). Fractions of exactly .9
// depend on the extended roundings and are counted separately below.
class PerzentilGridTest : public testing::TestWithParam<int> {};

TEST_P(PerzentilGridTest, MatchesDecimalRank) {
    const int n = GetParam();
    const tFeld a = descending(n);
    for (int p = 1; p <= 99; ++p) {
        // The rank times 100 as an int, so whole and fraction below come out exact, free of any
        // extended rounding.
        const int hundredfold = n * p;
        const int whole = hundredfold / 100;
        const int fraction = hundredfold % 100;
        // A fraction of exactly .9 (e.g. n = 10, p = 59) is left to FractionNineTenthsMovesOrStays
        // below.
        if (fraction == 90) {
            continue;
        }
        Extended expected;
        if (fraction == 0) {
            // A whole rank gives the mean of positions whole and whole + 1, e.g. n = 10, p = 50:
            // (5 + 6) / 2 = 5.5.
            expected = (static_cast<Extended>(whole) + (whole + 1)) / 2.0;
        } else {
            // n = 3, p = 99: 297 gives whole 2, fraction 97 and position 4, clamped to n = 3, the
            // largest value.
            const int position = fraction < 90 ? whole + 1 : whole + 2;
            expected = static_cast<Extended>(position > n ? n : position);
        }
        EXPECT_EQ(Perzentil(p, a), expected) << "n = " << n << ", p = " << p;
    }
}

// n from 3 to 100. The name lambda gives "n3" style names instead of the default parameter index.
INSTANTIATE_TEST_SUITE_P(SampleSizes, PerzentilGridTest, testing::Range(3, 101),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string name = "n";
                             name += std::to_string(info.param);
                             return name;
                         });

TEST(PerzentilRankTest, FractionNineTenthsMovesOrStays) {
    int pairs = 0;
    int moved = 0;
    // The pairs whose percentile stays at position ceil(t) rather than moving one further.
    std::set<std::pair<int, int>> stayed;
    for (int n = 3; n <= 100; ++n) {
        for (int p = 1; p <= 99; ++p) {
            if (n * p % 100 != 90) {
                continue;
            }
            ++pairs;
            // Zero-based index of position ceil(t) is the whole part of t.
            const std::int64_t staysAt = n * p / 100;
            const std::int64_t k = percentileIndex(percentileRank(p, n));
            EXPECT_FALSE(ExtIsWhole(percentileRank(p, n))) << "n = " << n << ", p = " << p;
            // Index staysAt + 1 means the .9 fraction moved the percentile one position past
            // ceil(t).
            if (k == staysAt + 1) {
                ++moved;
            } else if (k == staysAt) {
                stayed.insert({n, p});
            } else {
                // Any index other than the two candidates is a failure for that pair.
                ADD_FAILURE() << "n = " << n << ", p = " << p << ": index " << k;
            }
        }
    }
    // Of the 157 pairs with fraction .9 between n 3 and 100, 127 move and 30 stay.
    EXPECT_EQ(pairs, 157);
    EXPECT_EQ(moved, 127);
    EXPECT_EQ(stayed.size(), 30u);
    for (const auto& pair : std::vector<std::pair<int, int>>{
             {5, 58}, {5, 78}, {6, 65}, {10, 29}, {10, 39}, {10, 59}}) {
        EXPECT_TRUE(stayed.count(pair)) << "n = " << pair.first << ", p = " << pair.second;
    }
}

// --- Faults -------------------------------------------------------------

struct MeasureFaultCase {
    std::string name;
    // Run under runCatching, so a measure that raises ends only its own row.
    std::function<void()> measure;
    Fault fault;
};

void PrintTo(const MeasureFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class MeasureFaultTest : public testing::TestWithParam<MeasureFaultCase> {};

TEST_P(MeasureFaultTest, RaisesWithMessage) {
    const MeasureFaultCase& c = GetParam();
    const FaultResult r = runCatching(c.measure);
    EXPECT_EQ(r.fault, c.fault);
    // The text must be the one expectedMessage gives for that fault kind, not only the kind.
    EXPECT_EQ(r.message, expectedMessage(c.fault));
}

// Varianz of one value has n - 1 = 0 to divide by, and Perzentil takes only p from 1 to 99. Each
// "_fine" row runs the steps before the one named and expects no fault, which pins the overflow to
// that last step. E.g. for {0, 7, 1E4932}, IQR 1E4932 fits and 1.5 × IQR overflows.
INSTANTIATE_TEST_SUITE_P(
    Limits, MeasureFaultTest,
    testing::ValuesIn(std::vector<MeasureFaultCase>{
        {"mittelwert_empty", [] { Mittelwert({}); }, Fault::InvalidOp},
        {"varianz_one_value", [] { Varianz({4}); }, Fault::InvalidOp},
        {"standardabweichung_one_value", [] { Standardabweichung({4}); }, Fault::InvalidOp},
        {"maximum_empty", [] { Maximum({}); }, Fault::InvalidOp},
        {"minimum_empty", [] { Minimum({}); }, Fault::InvalidOp},
        {"modalwert_empty", [] { Modalwert({}); }, Fault::InvalidOp},
        {"median_count0",
         [] {
             Median({1, 2}, 0);
         },
         Fault::InvalidOp},
        {"median_count_beyond",
         [] {
             Median({1, 2}, 3);
         },
         Fault::InvalidOp},
        {"perzentil_empty", [] { Perzentil(50, {}); }, Fault::InvalidOp},
        {"perzentil_p0",
         [] {
             Perzentil(0, {1, 2, 3});
         },
         Fault::InvalidOp},
        {"perzentil_p100",
         [] {
             Perzentil(100, {1, 2, 3});
         },
         Fault::InvalidOp},
        {"perzentil_p_minus5",
         [] {
             Perzentil(-5, {1, 2, 3});
         },
         Fault::InvalidOp},
        {"perzentil_p1000",
         [] {
             Perzentil(1000, {1, 2, 3});
         },
         Fault::InvalidOp},
        {"quartil1_one_value", [] { Quartil1({1}); }, Fault::InvalidOp},
        {"summe_overflow",
         [] {
             Summe({1E4932_ext, 1E4932_ext});
         },
         Fault::Overflow},
        {"summe_negative_overflow",
         [] {
             Summe({-1E4932_ext, 5, -1E4932_ext});
         },
         Fault::Overflow},
        {"mittelwert_overflow",
         [] {
             Mittelwert({1E4932_ext, 1E4932_ext, 1});
         },
         Fault::Overflow},
        {"varianz_square_overflow",
         [] {
             Varianz({-1E2467_ext, 1E2467_ext, 0});
         },
         Fault::Overflow},
        {"varianz_deviation_overflow",
         [] {
             Varianz({-1.1E4932_ext, 1.1E4932_ext, 1.1E4932_ext});
         },
         Fault::Overflow},
        {"varianz_sum_of_squares_overflow",
         [] {
             // Mean 0; each square is 6.4E4931, and it is their sum, 1.28E4932, that the test
             // expects to overflow.
             Varianz({-8E2465_ext, 8E2465_ext});
         },
         Fault::Overflow},
        {"standardabweichung_overflow",
         [] {
             Standardabweichung({-1E2467_ext, 1E2467_ext, 0});
         },
         Fault::Overflow},
        {"spannweite_overflow",
         [] {
             Spannweite({-1E4932_ext, 0, 1E4932_ext});
         },
         Fault::Overflow},
        {"median_overflow",
         [] {
             Median({1E4932_ext, 1.1E4932_ext, 1E4932_ext, 1.1E4932_ext}, 4);
         },
         Fault::Overflow},
        {"median_count2_overflow",
         [] {
             Median({1E4932_ext, 1E4932_ext, 0}, 2);
         },
         Fault::Overflow},
        {"perzentil_whole_rank_overflow",
         [] {
             Perzentil(50, {1E4932_ext, 1E4932_ext, 1E4932_ext, 1E4932_ext});
         },
         Fault::Overflow},
        // Three values: each quartile is a single value, so no median sums two
        // huge values and the fault comes from the step named.
        {"quartilsabstand_overflow",
         [] {
             Quartilsabstand({-1E4932_ext, 0, 1E4932_ext});
         },
         Fault::Overflow},
        {"zaeune_product_overflow",
         [] {
             Zaeune({0, 7, 1E4932_ext});
         },
         Fault::Overflow},
        {"quartilsabstand_before_product_fine",
         [] {
             Quartilsabstand({0, 7, 1E4932_ext});
         },
         Fault::None},
        {"zaeune_upper_overflow",
         [] {
             Zaeune({5E4931_ext, 7E4931_ext, 1E4932_ext});
         },
         Fault::Overflow},
        {"product_before_upper_fine",
         [] {
             extMul(1.5, Quartilsabstand({5E4931_ext, 7E4931_ext, 1E4932_ext}));
         },
         Fault::None},
        {"zaeune_lower_overflow",
         [] {
             Zaeune({-1E4932_ext, -7E4931_ext, -5E4931_ext});
         },
         Fault::Overflow},
        {"product_before_lower_fine",
         [] {
             extMul(1.5, Quartilsabstand({-1E4932_ext, -7E4931_ext, -5E4931_ext}));
         },
         Fault::None},
        {"zaeune_near_largest_without_overflow",
         [] {
             Zaeune({5E4931_ext, 5.5E4931_ext, 6E4931_ext});
         },
         Fault::None},
        {"median_halves_overflow",
         [] {
             // The upper half {1E4932, 1E4932} is added before halving, so its median overflows
             // although the result would fit.
             Quartil3({0, 0, 1E4932_ext, 1E4932_ext});
         },
         Fault::Overflow},
        {"modalwert_huge_without_fault",
         [] {
             Modalwert({-1.1E4932_ext, 1.1E4932_ext, 1E4932_ext});
         },
         Fault::None},
    }),
    caseName<MeasureFaultCase>);

// --- The caller's array -------------------------------------------------

struct MeasureCase {
    std::string name;
    // Takes the array by const reference; the test still compares contents afterwards.
    std::function<void(const tFeld&)> measure;
};

void PrintTo(const MeasureCase& c, std::ostream* os) {
    *os << c.name;
}

class CallersArrayTest : public testing::TestWithParam<MeasureCase> {};

// Each measure runs on the start sample. An exact comparison afterwards catches any that leaves
// the caller's array sorted or otherwise changed.
TEST_P(CallersArrayTest, StaysInEnteredOrder) {
    // A copy, so startSample stays as the untouched original for the comparison.
    tFeld feldXi = startSample;
    GetParam().measure(feldXi);
    EXPECT_EQ(feldXi, startSample);
}

INSTANTIATE_TEST_SUITE_P(Measures, CallersArrayTest,
                         testing::ValuesIn(std::vector<MeasureCase>{
                             {"summe", [](const tFeld& a) { Summe(a); }},
                             {"minimum", [](const tFeld& a) { Minimum(a); }},
                             {"maximum", [](const tFeld& a) { Maximum(a); }},
                             {"spannweite", [](const tFeld& a) { Spannweite(a); }},
                             {"mittelwert", [](const tFeld& a) { Mittelwert(a); }},
                             {"varianz", [](const tFeld& a) { Varianz(a); }},
                             {"standardabweichung", [](const tFeld& a) { Standardabweichung(a); }},
                             {"modalwert", [](const tFeld& a) { Modalwert(a); }},
                             {"median",
                              [](const tFeld& a) { Median(a, static_cast<int>(a.size())); }},
                             {"median_count5", [](const tFeld& a) { Median(a, 5); }},
                             {"perzentil", [](const tFeld& a) { Perzentil(60, a); }},
                             {"quartil1", [](const tFeld& a) { Quartil1(a); }},
                             {"quartil3", [](const tFeld& a) { Quartil3(a); }},
                             {"quartilsabstand", [](const tFeld& a) { Quartilsabstand(a); }},
                             {"zaeune", [](const tFeld& a) { Zaeune(a); }},
                         }),
                         caseName<MeasureCase>);

} // namespace
