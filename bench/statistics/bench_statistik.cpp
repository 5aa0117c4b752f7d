// What the statistics command computes for the largest sample, 100 values:
// the sorted copy, then the thirteen measures shown in the result fields.

#include <benchmark/benchmark.h>

#include "statistics/UStatistik.h"
#include "statistics/Zufall.h"

namespace {

// 100 random reals from 0 to 100, as the sample button makes them; fixed seed
// so that every run times the same sample.
const tFeld& sample() {
    static const tFeld a = [] {
        randomSeed(20240601);
        tFeld values(100, 0.0L);
        ZufallsfeldReal(values, 0, 100, 100);
        return values;
    }();
    return a;
}

constexpr int prozent = 60;

void BM_SortedCopy(benchmark::State& state) {
    for (auto _ : state) {
        tFeld sorted = sample();
        Sortiere(sorted, static_cast<int>(sorted.size()), aufsteigend);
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

// Everything of one click on the command, in its order.
void BM_StatisticsCommand(benchmark::State& state) {
    for (auto _ : state) {
        const tFeld& feldXi = sample();
        tFeld feldSortiert = feldXi;
        Sortiere(feldSortiert, static_cast<int>(feldSortiert.size()), aufsteigend);
        benchmark::DoNotOptimize(feldSortiert.data());
        benchmark::DoNotOptimize(Minimum(feldXi));
        benchmark::DoNotOptimize(Maximum(feldXi));
        benchmark::DoNotOptimize(Spannweite(feldXi));
        benchmark::DoNotOptimize(Modalwert(feldXi));
        benchmark::DoNotOptimize(Median(feldXi, static_cast<int>(feldXi.size())));
        benchmark::DoNotOptimize(Mittelwert(feldXi));
        benchmark::DoNotOptimize(Varianz(feldXi));
        benchmark::DoNotOptimize(Standardabweichung(feldXi));
        benchmark::DoNotOptimize(Perzentil(prozent, feldXi));
        benchmark::DoNotOptimize(Quartil1(feldXi));
        benchmark::DoNotOptimize(Quartil3(feldXi));
        benchmark::DoNotOptimize(extSub(Quartil3(feldXi), Quartil1(feldXi)));
        const tFeld zaeune = Zaeune(feldXi);
        benchmark::DoNotOptimize(zaeune.data());
    }
}
BENCHMARK(BM_StatisticsCommand);

} // namespace

BENCHMARK_MAIN();
