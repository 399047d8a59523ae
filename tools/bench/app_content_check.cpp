// What the launch's content check costs before the first frame: the whole check, its file
// figures alone (every file read for its size and CRC-32) and the atlases, particle files and
// fonts read for what they name. The files are in the page cache after the first run, as on
// a second launch; the first launch after a boot also waits for the disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/ContentCheck.h"

namespace {

// The resource folder is generated next to bin/ in the build directory.
std::string contentFolder() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "note2").string();
}

template <std::string (*Check)(const std::string&)> void BM_ContentCheck(benchmark::State& state) {
    const std::string folder = contentFolder();
    for (auto _ : state) {
        const std::string problem = Check(folder);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ContentCheck<ContentCheck::firstProblem>)
    ->Name("BM_ContentCheck/whole")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentCheck<ContentCheck::firstDifference>)
    ->Name("BM_ContentCheck/figures")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentCheck<ContentCheck::firstInconsistency>)
    ->Name("BM_ContentCheck/inconsistency")
    ->Unit(benchmark::kMillisecond);

} // namespace
