// The statistics command at n = 100: through the model (FormModel::click),
// and as the page runs it (WebForm::click, then the state the page draws).
// The sample is the start-up sample followed by zeros up to 100 values, as
// the page has it after the count is set to 100.

#include <benchmark/benchmark.h>

#include "form/FormModel.h"
#include "web/WebForm.h"

namespace {

void BM_ModelCommand100(benchmark::State& state) {
    FormModel model;
    model.create();
    model.scrollTo(100);
    for (auto _ : state) {
        Reaction reaction = model.click(Control::ButtonBerechne_Stat);
        benchmark::DoNotOptimize(reaction);
        benchmark::DoNotOptimize(model.takeChanges());
    }
}
BENCHMARK(BM_ModelCommand100)->Unit(benchmark::kMicrosecond);

void BM_WebFormCommand100(benchmark::State& state) {
    WebForm form;
    form.scroll(100);
    for (auto _ : state) {
        std::string answer = form.click("ButtonBerechne_Stat");
        std::string shown = form.state();
        benchmark::DoNotOptimize(answer);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WebFormCommand100)->Unit(benchmark::kMicrosecond);

void BM_WebFormState100(benchmark::State& state) {
    WebForm form;
    form.scroll(100);
    form.click("ButtonBerechne_Stat");
    for (auto _ : state) {
        std::string shown = form.state();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WebFormState100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
