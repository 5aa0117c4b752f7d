// The program-wide random generator and the two random fills.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "statistics/UStatistik.h"
#include "statistics/Zufall.h"
#include "tests/support/CaseName.h"

namespace {

// A value the fills never write, to see which slots they left alone.
const Extended untouched = -12345.25;

// Selects which fill a parameterised case calls: Int runs ZufallsfeldInt, Real runs
// ZufallsfeldReal.
enum class FillKind { Int, Real };

// A fill case writes count values into the leading slots of an array of length slots, each drawn
// between lo and hi. When count is below length, the remaining slots must still hold untouched.
struct FillCase {
    std::string name;
    FillKind kind;
    int lo;
    int hi;
    int count;
    int length;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class RandomFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(RandomFillTest, FillsLeadingValuesWithinBounds) {
    const FillCase& c = GetParam();
    // A fixed seed makes every case draw the same values on every run.
    randomSeed(20240601);
    // Every slot starts as untouched, so the second loop can tell written slots from skipped ones.
    tFeld a(c.length, untouched);
    if (c.kind == FillKind::Int) {
        ZufallsfeldInt(a, c.lo, c.hi, c.count);
    } else {
        ZufallsfeldReal(a, c.lo, c.hi, c.count);
    }
    // Each written value must lie in [lo, hi]. Int values must also be whole. Real values must
    // stay strictly below hi, but only when hi > lo, because equal bounds can give nothing but lo.
    for (int i = 0; i < c.count; ++i) {
        const Extended v = a[i];
        EXPECT_GE(v, static_cast<Extended>(c.lo)) << "index " << i;
        EXPECT_LE(v, static_cast<Extended>(c.hi)) << "index " << i;
        if (c.kind == FillKind::Int) {
            EXPECT_EQ(v, ext::trunc(v)) << "index " << i;
        } else if (c.hi > c.lo) {
            EXPECT_LT(v, static_cast<Extended>(c.hi)) << "index " << i;
        }
    }
    // std::max keeps the start index at 0 if count is negative. For int_partial, slots 4 to 10
    // (seven of them) must be untouched.
    for (int i = std::max(c.count, 0); i < c.length; ++i) {
        EXPECT_EQ(a[i], untouched) << "index " << i;
    }
}

// The cases cover equal bounds, count 0 (all ten slots untouched), a partial fill of 4 out of 11,
// a range below zero, and the whole int range from INT_MIN to INT_MAX, which spans 2^32 values.
INSTANTIATE_TEST_SUITE_P(Fills, RandomFillTest,
                         testing::ValuesIn(std::vector<FillCase>{
                             {"int_0_100", FillKind::Int, 0, 100, 5000, 5000},
                             {"real_0_100", FillKind::Real, 0, 100, 5000, 5000},
                             {"int_7_7", FillKind::Int, 7, 7, 50, 50},
                             {"real_7_7", FillKind::Real, 7, 7, 50, 50},
                             {"int_count0", FillKind::Int, 0, 100, 0, 10},
                             {"real_count0", FillKind::Real, 0, 100, 0, 10},
                             {"int_partial", FillKind::Int, 0, 100, 4, 11},
                             {"real_partial", FillKind::Real, 0, 100, 4, 11},
                             {"int_negative", FillKind::Int, -3, 2, 500, 500},
                             {"real_negative", FillKind::Real, -3, 2, 500, 500},
                             {"int_widest", FillKind::Int, INT_MIN, INT_MAX, 500, 500},
                             {"real_one_two", FillKind::Real, 1, 2, 500, 500},
                         }),
                         caseName<FillCase>);

// Without a seed the result still cannot vary: with bounds 7..7, whatever the generator's state,
// every one of the 20 slots becomes 7.
TEST(RandomFillValuesTest, EqualBoundsGiveThatValue) {
    tFeld a(20, untouched);
    ZufallsfeldInt(a, 7, 7, 20);
    EXPECT_EQ(a, tFeld(20, 7.0));
    tFeld b(20, untouched);
    ZufallsfeldReal(b, 7, 7, 20);
    EXPECT_EQ(b, tFeld(20, 7.0));
}

// 2000 whole draws spread over the 101 values 0..100 average about 19.8 per value. So every value,
// both bounds included, should appear at least once. seen.at throws for any value outside 0..100.
TEST(RandomFillValuesTest, WholeNumbersReachBothBounds) {
    randomSeed(7);
    tFeld a(2000, untouched);
    ZufallsfeldInt(a, 0, 100, 2000);
    std::vector<int> seen(101, 0);
    for (const Extended v : a) {
        ++seen.at(static_cast<std::size_t>(v));
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[100], 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "every value from 0 to 100";
}

// For each fill kind, reseeding with 99 must reproduce the same 100 values, and seed 100 must give
// different ones.
TEST(RandomFillValuesTest, SameSeedSameValues) {
    for (const FillKind kind : {FillKind::Int, FillKind::Real}) {
        tFeld first(100, 0.0);
        tFeld second(100, 0.0);
        tFeld other(100, 0.0);
        auto fill = [kind](tFeld& a) {
            kind == FillKind::Int ? ZufallsfeldInt(a, 0, 100, 100)
                                  : ZufallsfeldReal(a, 0, 100, 100);
        };
        randomSeed(99);
        fill(first);
        randomSeed(99);
        fill(second);
        randomSeed(100);
        fill(other);
        EXPECT_EQ(first, second);
        EXPECT_NE(first, other);
    }
}

TEST(RandomFillValuesTest, FillsDoNotReseed) {
    // Two fills in a row continue the generator: they differ.
    randomSeed(5);
    tFeld first(50, 0.0);
    tFeld second(50, 0.0);
    ZufallsfeldReal(first, 0, 100, 50);
    ZufallsfeldReal(second, 0, 100, 50);
    EXPECT_NE(first, second);
}

TEST(RandomFillValuesTest, OneDrawPerValue) {
    // A fill of count values leaves the generator where count real draws do.
    randomSeed(11);
    tFeld a(30, 0.0);
    ZufallsfeldReal(a, 0, 100, 30);
    // This draw is compared with the 31st draw after reseeding with 11. The two are equal only if
    // the fill used exactly 30 real draws.
    const Extended afterFill = randomReal();
    randomSeed(11);
    for (int i = 0; i < 30; ++i) {
        randomReal();
    }
    EXPECT_EQ(randomReal(), afterFill);
}

// --- Scaling a draw to the bounds ---------------------------------------

struct ScaleCase {
    std::string name;
    // A draw in [0, 1) as a real draw would give it; expected is the exact result scaleToRange
    // must return for it.
    Extended u;
    int lo;
    int hi;
    Extended expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleToRangeTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleToRangeTest, StaysBelowUpperBound) {
    const ScaleCase& c = GetParam();
    // The comparison is exact, so rounding of the scaled value is part of what each case checks.
    EXPECT_EQ(scaleToRange(c.u, c.lo, c.hi), c.expected);
}

// Draws are whole multiples of 2^-64 below 1, so this is the largest draw there can be.
const Extended largestDraw = Extended(1) - 0x1p-64;

// For 0..100 the exact product is 100 - 100·2^-64 = 100 - 0.78·2^-57. Below 100 the step between
// values is 2^-57, so the nearest value is 100 - 2^-57, still below hi. For -1..0 the result
// -2^-64 is exact.
INSTANTIATE_TEST_SUITE_P(Draws, ScaleToRangeTest,
                         testing::ValuesIn(std::vector<ScaleCase>{
                             {"zero_draw", 0.0, 0, 100, 0.0},
                             {"half_draw", 0.5, 0, 100, 50.0},
                             {"largest_draw_0_100", largestDraw, 0, 100, Extended(100) - 0x1p-57},
                             // 2 - 2^-64 is a tie between 2 - 2^-63 and 2 and would round to 2.
                             {"largest_draw_1_2", largestDraw, 1, 2, Extended(2) - 0x1p-63},
                             {"largest_draw_large_lo", largestDraw, 1000000, 1000001,
                              ext::nextafter(Extended(1000001), 0.0)},
                             {"largest_draw_negative", largestDraw, -1, 0, -0x1p-64},
                             {"equal_bounds", largestDraw, 7, 7, 7.0},
                             {"zero_draw_negative_lo", 0.0, -5, 5, -5.0},
                         }),
                         caseName<ScaleCase>);

// --- The generator ------------------------------------------------------

TEST(RandomGeneratorTest, WholeDrawsStayInRange) {
    randomSeed(3);
    // The bounds include 1, 2^31 + 1 and the largest uint32_t, so every draw must stay below its
    // bound even for odd and extreme bounds. With bound 1, the only possible draw is 0.
    for (const std::uint32_t k : {1u, 2u, 3u, 101u, 0x80000001u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 1000; ++i) {
            EXPECT_LT(randomWhole(k), k);
        }
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(randomWhole(1), 0u);
    }
}

TEST(RandomGeneratorTest, RealDrawsUseAllSixtyFourBits) {
    randomSeed(4);
    bool lowestBitSet = false;
    for (int i = 0; i < 200; ++i) {
        const Extended u = randomReal();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // Multiplying by a power of two only shifts the exponent, so scaled is whole exactly when
        // the draw is a multiple of 2^-64.
        const Extended scaled = u * 0x1p64; // exact
        ASSERT_EQ(scaled, ext::trunc(scaled));
        // An odd scaled value shows that the lowest of the 64 bits is used; 200 draws that are all
        // even would fail the check below.
        if (ext::fmod(scaled, 2.0) == 1.0) {
            lowestBitSet = true;
        }
    }
    EXPECT_TRUE(lowestBitSet) << "draws are multiples of 2^-63 or coarser";
}

// Chi-square over ten buckets with a fixed seed: 9 degrees of freedom, the
// bound 27.88 is exceeded by chance with probability 0.001.
double chiSquare(const std::vector<int>& buckets, int draws) {
    // With 100000 draws over ten buckets, each bucket expects 10000.
    const double expected = static_cast<double>(draws) / buckets.size();
    double sum = 0.0;
    for (const int b : buckets) {
        sum += (b - expected) * (b - expected) / expected;
    }
    return sum;
}

TEST(RandomGeneratorTest, WholeDrawsAreUniform) {
    randomSeed(12345);
    constexpr int draws = 100000;
    std::vector<int> buckets(10, 0);
    for (int i = 0; i < draws; ++i) {
        // randomWhole(10) gives 0..9, which indexes the ten buckets directly.
        ++buckets[randomWhole(10)];
    }
    EXPECT_LT(chiSquare(buckets, draws), 27.88);
}

TEST(RandomGeneratorTest, RealDrawsAreUniform) {
    randomSeed(54321);
    constexpr int draws = 100000;
    std::vector<int> buckets(10, 0);
    for (int i = 0; i < draws; ++i) {
        // A draw in [0, 1) times 10 lies in [0, 10); truncating it gives a bucket from 0 to 9.
        ++buckets[static_cast<std::size_t>(randomReal() * 10.0)];
    }
    EXPECT_LT(chiSquare(buckets, draws), 27.88);
}

TEST(RandomGeneratorTest, ClockSeedsDiffer) {
    // Two clock reseeds in quick succession must still lead to different first draws.
    randomSeedFromClock();
    const Extended first = randomReal();
    randomSeedFromClock();
    const Extended second = randomReal();
    EXPECT_NE(first, second);
}

// A seed source in the clock's place: every clock reseed calls it once and
// restarts the generator exactly as randomSeed does with its answer.
struct SeedSourceCase {
    std::string name;
    std::uint64_t seed;
};

void PrintTo(const SeedSourceCase& c, std::ostream* os) {
    *os << c.name;
}

class SeedSourceTest : public testing::TestWithParam<SeedSourceCase> {
  protected:
    // A plain static function, so its address can be passed to setRandomSeedSource. It counts its
    // calls and hands out consecutive seeds starting at given.
    static std::uint64_t next() {
        ++calls;
        return given++;
    }
    // Clears the source even after a failed assertion, so later tests reseed from the clock again.
    void TearDown() override { setRandomSeedSource(nullptr); }

    static inline std::uint64_t given = 0;
    static inline int calls = 0;
};

TEST_P(SeedSourceTest, ClockReseedTakesTheSourcesSeeds) {
    const std::uint64_t seed = GetParam().seed;
    // The reference draws: three draws after randomSeed(seed) and three after randomSeed(seed +
    // 1), the two seeds the source will hand out.
    std::vector<std::uint32_t> expected;
    for (std::uint64_t s : {seed, seed + 1}) {
        randomSeed(s);
        for (int i = 0; i < 3; ++i) {
            expected.push_back(randomWhole(0));
        }
    }

    given = seed;
    calls = 0;
    setRandomSeedSource(&next);
    std::vector<std::uint32_t> drawn;
    for (int reseed = 0; reseed < 2; ++reseed) {
        randomSeedFromClock();
        for (int i = 0; i < 3; ++i) {
            drawn.push_back(randomWhole(0));
        }
    }
    // Exactly one call to the source per clock reseed.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(drawn, expected);

    // Without a source the clock is back: two reseeds no longer repeat.
    setRandomSeedSource(nullptr);
    randomSeedFromClock();
    const std::uint32_t first = randomWhole(0);
    randomSeedFromClock();
    EXPECT_NE(randomWhole(0), first);
    // The count stays at 2: once cleared, the source is no longer called.
    EXPECT_EQ(calls, 2);
}

// UINT64_MAX - 1 is the largest seed for which seed + 1 does not wrap around.
INSTANTIATE_TEST_SUITE_P(Table, SeedSourceTest,
                         testing::Values(SeedSourceCase{"zero", 0}, SeedSourceCase{"one", 1},
                                         SeedSourceCase{"storm_seed_3", 3 * 1000003},
                                         SeedSourceCase{"largest", UINT64_MAX - 1}),
                         caseName<SeedSourceCase>);

} // namespace
