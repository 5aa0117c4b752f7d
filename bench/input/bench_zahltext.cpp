// Timing of the number text's reading: TextZuReal on the texts a table cell
// holds in a lesson, and on the longest and most extreme texts it accepts.

#include "input/UZahlText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// What the statistics command reads from 100 cells: short decimals as
// students type them and as the sample buttons write them.
void BM_TextZuRealCells(benchmark::State& state) {
    const std::vector<std::string> cells = {"5,818", "-36,5636", "12", "0,001", "34,7434",
                                            "1E3",   "99,99",    "-7", "3,25",  "1000000"};
    for (auto _ : state) {
        for (const std::string& cell : cells) {
            benchmark::DoNotOptimize(TextZuReal(cell));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(cells.size()));
}
BENCHMARK(BM_TextZuRealCells);

// The extremes: 19 significant digits, the top and the bottom of the range,
// and a text of 20000 digits.
void BM_TextZuRealExtreme(benchmark::State& state) {
    const std::vector<std::string> texts = {"1,234567890123456789", "1,18973149535723176502E4932",
                                            "3,6451995318824746025E-4951",
                                            "1," + std::string(20000, '3')};
    const std::string& text = texts[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextZuReal(text));
    }
}
BENCHMARK(BM_TextZuRealExtreme)->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
