// What the statistics command computes for the largest sample, 100 values:
// the sorted copy, then the thirteen measures shown in the result fields.
//
// `bench_statistik --print_sample` (or `--print_sample=equal`) prints the
// sample of BM_StatisticsCommand (or of BM_StatisticsCommandManyEqual), one
// value a line, and times nothing: bench/python_statistics.py times Python's
// statistics module on the same values.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "statistics/Kennwerte.h"
#include "statistics/UStatistik.h"
#include "statistics/Zufall.h"

namespace {

// 100 values drawn by fill from a fixed seed, so that every run times the
// same sample.
tFeld drawnSample(std::uint64_t seed, void (*fill)(tFeld&, int, int, int), int hi) {
    randomSeed(seed);
    tFeld values(100, 0.0);
    fill(values, 0, hi, 100);
    return values;
}

// 100 random reals from 0 to 100, as the sample button makes them.
const tFeld& sample() {
    static const tFeld a = drawnSample(20240601, ZufallsfeldReal, 100);
    return a;
}

// 100 random whole numbers from 0 to 10, as "Ganzzahl-Feld erzeugen" would make
// them with a narrow range: every value about nine times, so every measure
// meets long runs of equal values.
const tFeld& sampleManyEqual() {
    static const tFeld a = drawnSample(20240602, ZufallsfeldInt, 10);
    return a;
}

constexpr int prozent = 60;

void BM_SortedCopy(benchmark::State& state) {
    for (auto _ : state) {
        tFeld sorted;
        sortedCopy(sample(), static_cast<int>(sample().size()), sorted);
        benchmark::DoNotOptimize(sorted.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortedCopy);

template <class Measure> void measure(benchmark::State& state, Measure m) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(m(sample()));
    }
}

void BM_Minimum(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Minimum(a); });
}
void BM_Maximum(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Maximum(a); });
}
void BM_Spannweite(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Spannweite(a); });
}
void BM_Modalwert(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Modalwert(a); });
}
void BM_Median(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Median(a, static_cast<int>(a.size())); });
}
void BM_Mittelwert(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Mittelwert(a); });
}
void BM_Varianz(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Varianz(a); });
}
void BM_Standardabweichung(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Standardabweichung(a); });
}
void BM_Perzentil(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Perzentil(prozent, a); });
}
void BM_Quartil1(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Quartil1(a); });
}
void BM_Quartil3(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Quartil3(a); });
}
// The interquartile range field shows Quartil3 - Quartil1, both computed again.
void BM_IQR(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return extSub(Quartil3(a), Quartil1(a)); });
}
void BM_Zaeune(benchmark::State& s) {
    measure(s, [](const tFeld& a) { return Zaeune(a)[1]; });
}

BENCHMARK(BM_Minimum);
BENCHMARK(BM_Maximum);
BENCHMARK(BM_Spannweite);
BENCHMARK(BM_Modalwert);
BENCHMARK(BM_Median);
BENCHMARK(BM_Mittelwert);
BENCHMARK(BM_Varianz);
BENCHMARK(BM_Standardabweichung);
BENCHMARK(BM_Perzentil);
BENCHMARK(BM_Quartil1);
BENCHMARK(BM_Quartil3);
BENCHMARK(BM_IQR);
BENCHMARK(BM_Zaeune);

// Everything the command computes in one click, by its own sequence: the
// sorted copy into FeldSortiert, then the thirteen measures in the order of
// the result fields. The texts, the table and the plot are the window's
// (bench/app/bench_window_statistik).
void runCommand(benchmark::State& state, const tFeld& feldXi) {
    const int anzahl = static_cast<int>(feldXi.size());
    MeasureSteps steps;
    steps.value = [](ResultField, Extended value) { benchmark::DoNotOptimize(value); };
    steps.percentage = [] { return prozent; };
    steps.fences = [](Extended lower, Extended upper) {
        benchmark::DoNotOptimize(lower);
        benchmark::DoNotOptimize(upper);
    };
    tFeld feldSortiert;
    for (auto _ : state) {
        sortedCopy(feldXi, anzahl, feldSortiert);
        computeMeasures(feldSortiert, anzahl, steps);
        benchmark::ClobberMemory();
    }
}

void BM_StatisticsCommand(benchmark::State& state) {
    runCommand(state, sample());
}
BENCHMARK(BM_StatisticsCommand)->Unit(benchmark::kMicrosecond);

void BM_StatisticsCommandManyEqual(benchmark::State& state) {
    runCommand(state, sampleManyEqual());
}
BENCHMARK(BM_StatisticsCommandManyEqual)->Unit(benchmark::kMicrosecond);

// --print_sample[=equal]: the values, each with the 21 significant digits
// that give back the same extended value.
bool printSample(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--print_sample") == 0 ||
            std::strcmp(arg, "--print_sample=equal") == 0) {
            const tFeld& values =
                std::strcmp(arg, "--print_sample") == 0 ? sample() : sampleManyEqual();
            for (const Extended x : values) {
                std::printf("%.21Lg\n", static_cast<long double>(x));
            }
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (printSample(argc, argv)) {
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
