// Building level tracks: all 72 levels (both tracks where there are two), and one long one.
#include <benchmark/benchmark.h>

#include "track/LevelTable.h"
#include "track/LevelTracks.h"

namespace {

void BM_BuildAllLevelTracks(benchmark::State& state) {
    LevelTracks tracks;
    size_t samples = 0;
    for (auto _ : state) {
        // Starting again from zero makes the counter report the samples of one pass over the
        // levels, however many iterations are run.
        samples = 0;
        for (int level = 1; level <= kLevelCount; ++level) {
            // The same object is refilled for level after level, so its sizes are added up before
            // the next build replaces them.
            buildLevelTracks(level, tracks);
            samples += tracks.curvePoints.size() + tracks.secondCurvePoints.size();
        }
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_BuildAllLevelTracks)->Unit(benchmark::kMillisecond);

void BM_BuildLevelOne(benchmark::State& state) {
    LevelTracks tracks;
    for (auto _ : state) {
        buildLevelTracks(1, tracks);
        // Handing out the data pointer keeps the compiler from treating the build as unused work.
        benchmark::DoNotOptimize(tracks.curvePoints.data());
    }
}
BENCHMARK(BM_BuildLevelOne)->Unit(benchmark::kMicrosecond);

} // namespace
