// main() of the window benches: a QApplication, one shown window for the whole
// run, then the benchmarks that the program was linked with.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/app/WindowBench.h"

namespace {

TForm1* window = nullptr;
RecordingPlatform* platform = nullptr;

} // namespace

TForm1& benchWindow() {
    return *window;
}

RecordingPlatform& benchPlatform() {
    return *platform;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingPlatform recording;
    {
        TForm1 form(recording);
        form.show();
        QApplication::processEvents();
        platform = &recording;
        window = &form;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
        platform = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
