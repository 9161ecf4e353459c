// The steady-state ripple frame (17 living drops) at several picture sizes,
// for the engine and for the plain reference frame from the tests, with the
// ratios between them printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "saver/ReferenceEngine.h"
#include "saver/RippleEngine.h"

namespace quillmere {
namespace {

// A window that costs nothing: a patterned picture and uploads that go nowhere,
// so the numbers are the engine's own.
class BenchSurface : public PictureSurface {
public:
    BenchSurface(int w, int h) : m_w(w), m_h(h) {}
    double picInnerWidth() const override { return m_w; }
    double picInnerHeight() const override { return m_h; }
    bool readPicture(Pixel* dst, int width, int height) override
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                dst[static_cast<std::size_t>(y) * width + x] =
                    Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x ^ y), 0};
        return true;
    }
    void showBuffer(const Pixel* src, int, int, std::span<const Region> changed) override
    {
        benchmark::DoNotOptimize(src);
        benchmark::DoNotOptimize(changed.data());
    }

private:
    int m_w;
    int m_h;
};

constexpr int kWarmUpTicks = 40; // more than a drop's life: every later tick draws 17 drops

void engineFrame(benchmark::State& state)
{
    BenchSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RippleEngine engine(surface, [] {}, 1);
    engine.fillCircleTable();
    if (!engine.rebuild()) {
        state.SkipWithError("picture too large");
        return;
    }
    engine.dropReset();
    for (int i = 0; i < kWarmUpTicks; ++i) engine.Timer1_Timer();
    for (auto _ : state) {
        engine.Timer1_Timer();
        benchmark::DoNotOptimize(engine.WorkBuffer());
    }
}

void referenceFrame(benchmark::State& state)
{
    BenchSurface surface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    reference::ReferenceEngine engine(surface, [] {}, 1);
    engine.FillCircleTable();
    engine.Rebuild();
    engine.DropReset();
    for (int i = 0; i < kWarmUpTicks; ++i) engine.Timer1_Timer();
    for (auto _ : state) {
        engine.Timer1_Timer();
        benchmark::DoNotOptimize(engine.WorkBuffer.data());
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(engineFrame)->Apply(sizes);
BENCHMARK(referenceFrame)->Apply(sizes);

// Prints the console table as usual and keeps, per benchmark, the least CPU
// time per frame over its repetitions: on a shared machine the least is the
// closest to the frame's own cost.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const double micros = run.GetAdjustedCPUTime();
                const auto it = m_micros.find(run.benchmark_name());
                if (it == m_micros.end() || micros < it->second) m_micros[run.benchmark_name()] = micros;
            }
    }

    void printRatios() const
    {
        std::printf("\n%-11s %14s %14s %10s\n", "picture", "engine (us)", "reference (us)", "speed-up");
        for (const char* size : {"640/480", "1920/1080", "3840/2160", "7680/4320"}) {
            const double engine = find(std::string("engineFrame/") + size);
            const double reference = find(std::string("referenceFrame/") + size);
            std::printf("%-11s %14.2f %14.2f %9.1fx\n", size, engine, reference,
                        engine > 0 && reference > 0 ? reference / engine : 0.0);
        }
        const double small = find("engineFrame/640/480");
        const double large = find("engineFrame/7680/4320");
        if (small > 0 && large > 0) std::printf("engine 7680x4320 / 640x480: %.2f\n", large / small);
    }

private:
    double find(const std::string& name) const
    {
        const auto it = m_micros.find(name);
        return it == m_micros.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> m_micros;
};

} // namespace
} // namespace quillmere

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quillmere::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
