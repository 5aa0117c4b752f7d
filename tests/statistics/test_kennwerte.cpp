// The statistics command's measure sequence: which fields it hands over, in
// which order, with which values, and where a fault ends it.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "statistics/Kennwerte.h"
#include "tests/statistics/FaultCheck.h"
#include "tests/statistics/Ulps.h"
#include "tests/support/CaseName.h"

namespace {

// One entry per step: a field with its value, "percentage" or the fences.
// An expected value with ulps > 0 is known to that many units in the last
// place; every other one exactly.
struct Step {
    std::string what;
    Extended value = 0;
    Extended upper = 0;
    int ulps = 0;
};

// Runs the sequence on feldXi and records every step; prozent < 0 makes the
// percentage step raise a conversion-like fault.
std::vector<Step> record(const tFeld& feldXi, int prozent, FaultResult& fault) {
    std::vector<Step> steps;
    MeasureSteps sink;
    sink.value = [&](ResultField field, Extended value) {
        steps.push_back({std::string(resultFieldName(field)), value, 0});
    };
    sink.percentage = [&] {
        steps.push_back({"percentage", 0, 0});
        if (prozent < 0) {
            throw std::runtime_error("no whole number");
        }
        return prozent;
    };
    sink.fences = [&](Extended lower, Extended upper) { steps.push_back({"ZuZo", lower, upper}); };
    tFeld feldSortiert;
    fault = runCatching([&] {
        const int anzahl = static_cast<int>(feldXi.size());
        sortedCopy(feldXi, anzahl, feldSortiert);
        computeMeasures(feldSortiert, anzahl, sink);
    });
    return steps;
}

struct SequenceCase {
    std::string name;
    tFeld feldXi;
    int prozent;
    Fault fault;
    // The steps expected, with the values where the row gives them.
    std::vector<Step> expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class ComputeMeasuresTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(ComputeMeasuresTest, HandsOverEachFieldInTheCommandsOrder) {
    const SequenceCase& c = GetParam();
    FaultResult fault;
    const std::vector<Step> steps = record(c.feldXi, c.prozent, fault);
    EXPECT_EQ(fault.fault, c.fault) << fault.message;
    ASSERT_EQ(steps.size(), c.expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].what, c.expected[i].what) << "step " << i;
        if (c.expected[i].ulps > 0) {
            EXPECT_TRUE(withinUlps(steps[i].value, c.expected[i].value, c.expected[i].ulps))
                << "step " << i << " " << steps[i].what;
        } else {
            EXPECT_EQ(steps[i].value, c.expected[i].value) << "step " << i << " " << steps[i].what;
        }
        EXPECT_EQ(steps[i].upper, c.expected[i].upper) << "step " << i << " " << steps[i].what;
    }
}

const tFeld startSample{6, 12, 7, 4, 5, 10, 6, 2, 4, 5, 3};

// The start-up sample's results. The variance is 482 / 55 exactly; the
// extended sums of the two passes carry the rounding of the mean, so variance
// and standard deviation are known to 4 units in the last place, as in the
// measures' own tests.
std::vector<Step> startSteps(Extended perzentil) {
    return {{"Min", 2},
            {"Max", 12},
            {"Range", 10},
            {"Modalwert", 4},
            {"Median", 5},
            {"Mittelwert", Extended(64) / 11},
            {"Varianz2", Extended(482) / 55, 0, 4},
            {"Standardabweichung2", ext::sqrt(Extended(482) / 55), 0, 4},
            {"percentage"},
            {"Perzentil", perzentil},
            {"Q1", 4},
            {"Q3", 7},
            {"IQR", 3},
            {"ZuZo", -0.5, 11.5}};
}

std::vector<Step> firstSteps(const std::vector<Step>& all, std::size_t count) {
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
}

INSTANTIATE_TEST_SUITE_P(Samples, ComputeMeasuresTest,
                         testing::ValuesIn(std::vector<SequenceCase>{
                             {"start_p60", startSample, 60, Fault::None, startSteps(6)},
                             {"start_p50", startSample, 50, Fault::None, startSteps(5)},
                             // The percentage step fails: the first eight fields were handed over,
                             // nothing after it.
                             {"percentage_fault_stops_after_eight", startSample, -1,
                              Fault::OtherError, firstSteps(startSteps(6), 9)},
                             // max - min overflows: minimum and maximum were handed over first.
                             {"range_overflow_after_two",
                              {std::numeric_limits<Extended>::max(),
                               -std::numeric_limits<Extended>::max(), 1},
                              60,
                              Fault::Overflow,
                              {{"Min", -std::numeric_limits<Extended>::max()},
                               {"Max", std::numeric_limits<Extended>::max()}}},
                         }),
                         caseName<SequenceCase>);

// The sequence takes the fences of the sorted copy; the command shows those
// of FeldXi. Samples full of -0 and +0 and other ties, where the order of
// equal values decides the sign of a zero fence or quartile.
struct FenceCase {
    std::string name;
    std::vector<Extended> pool;
    int length;
};

class FencesOfSortedCopyTest : public testing::TestWithParam<FenceCase> {};

TEST_P(FencesOfSortedCopyTest, EqualThoseOfTheUnsortedSample) {
    const FenceCase& c = GetParam();
    std::mt19937_64 generator(static_cast<std::uint64_t>(c.length));
    std::uniform_int_distribution<std::size_t> pick(0, c.pool.size() - 1);
    for (int k = 0; k < 200; ++k) {
        tFeld feldXi;
        for (int i = 0; i < c.length; ++i) {
            feldXi.push_back(c.pool[pick(generator)]);
        }
        const tFeld expected = Zaeune(feldXi);
        FaultResult fault;
        const std::vector<Step> steps = record(feldXi, 60, fault);
        ASSERT_EQ(fault.fault, Fault::None) << fault.message;
        ASSERT_EQ(steps.back().what, "ZuZo");
        for (const auto& [actual, wanted] : {std::pair{steps.back().value, expected[0]},
                                             std::pair{steps.back().upper, expected[1]}}) {
            EXPECT_EQ(actual, wanted) << "sample " << k;
            EXPECT_EQ(ext::signbit(actual), ext::signbit(wanted)) << "sample " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TieRichSamples, FencesOfSortedCopyTest,
                         testing::ValuesIn(std::vector<FenceCase>{
                             {"zeros_n3", {-0.0, 0.0}, 3},
                             {"zeros_n4", {-0.0, 0.0}, 4},
                             {"zeros_n7", {-0.0, 0.0}, 7},
                             {"zeros_and_one_n5", {-0.0, 0.0, 1}, 5},
                             {"zeros_and_one_n10", {-0.0, 0.0, 1, -1}, 10},
                             {"zeros_and_few_n100", {-0.0, 0.0, 1, -1, 2}, 100},
                             {"zeros_and_few_n51", {-0.0, 0.0, 1, -1, 2}, 51},
                         }),
                         caseName<FenceCase>);

TEST(SortedCopyTest, ReplacesTheTargetWithTheAscendingCopy) {
    const tFeld feldXi{0.0, 3, -0.0, -1};
    tFeld feldSortiert{9, 9, 9, 9, 9, 9};
    sortedCopy(feldXi, 4, feldSortiert);
    const tFeld expected{-1, 0.0, -0.0, 3};
    ASSERT_EQ(feldSortiert.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(feldSortiert[i], expected[i]) << "index " << i;
        EXPECT_EQ(ext::signbit(feldSortiert[i]), ext::signbit(expected[i])) << "index " << i;
    }
    EXPECT_EQ(feldXi, (tFeld{0.0, 3, -0.0, -1}));
}

} // namespace
