// fenmarrow-content: draws, packs and synthesizes the game's whole resource folder.
//   fenmarrow-content [--jobs N] [--only PATH]... OUTDIR
//   fenmarrow-content --sheet DIR        contact sheets for a person to look at
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "content/Catalog.h"
#include "content/ContactSheet.h"
#include "content/Generator.h"

namespace {

constexpr const char* kMarker = ".fenmarrow-content";

void usage() {
    std::fprintf(stderr,
                 "usage: fenmarrow-content [--jobs N] [--only PATH]... [--list] [--sheet DIR] [OUTDIR]\n"
                 "  OUTDIR       resource folder to write (note2); emptied first on a full run\n"
                 "  --jobs N     worker threads (default: FEN_JOBS, else every core this process may use)\n"
                 "  --only PATH  make only outputs whose path starts with PATH (repeatable)\n"
                 "  --list       print every output path and frame name, then stop\n"
                 "  --sheet DIR  write PNG contact sheets of everything into DIR\n");
}

// A full run starts from an empty folder so no stale file survives; only a folder
// this program made (it holds the marker) is ever emptied. Into any other folder the
// files are written over whatever is there.
void prepareOutput(const std::filesystem::path& dir, bool full) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    if (!full)
        return;
    bool ours = fs::exists(dir / kMarker);
    if (!ours && !fs::is_empty(dir)) {
        std::fprintf(
            stderr, "fenmarrow-content: %s was not made by this program; writing over it, removing nothing\n",
            dir.c_str());
        return;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        fs::remove_all(e.path());
    std::FILE* f = std::fopen((dir / kMarker).c_str(), "w");
    if (f)
        std::fclose(f);
}

// The cores this process may run on (a CPU affinity mask, as taskset or a container sets
// it), which can be fewer than the machine has.
int usableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// FEN_JOBS, which sets the build's compile jobs, sets the worker threads too; unset or not a
// positive number: every usable core.
int defaultThreads() {
    const char* jobs = std::getenv("FEN_JOBS");
    const int wanted = jobs ? std::atoi(jobs) : 0;
    return wanted > 0 ? wanted : usableCores();
}

} // namespace

int main(int argc, char** argv) {
    content::GenerateOptions options;
    options.threads = defaultThreads();
    std::string outDir, sheetDir;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--jobs" && i + 1 < argc) {
            options.threads = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--only" && i + 1 < argc) {
            options.only.push_back(argv[++i]);
        } else if (a == "--sheet" && i + 1 < argc) {
            sheetDir = argv[++i];
        } else if (a == "--list") {
            list = true;
        } else if (a == "-h" || a == "--help") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] != '-' && outDir.empty()) {
            outDir = a;
        } else {
            std::fprintf(stderr, "fenmarrow-content: unknown argument '%s'\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (outDir.empty() && sheetDir.empty() && !list) {
        usage();
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        content::Catalog catalog = content::buildCatalog();
        if (list) {
            for (const auto& f : catalog.files())
                for (const auto& p : f.paths)
                    std::printf("file %s\n", p.c_str());
            for (const auto& f : catalog.frames())
                std::printf("frame %s %s\n", f.atlas.c_str(), f.name.c_str());
            return 0;
        }
        if (!sheetDir.empty())
            options.only.clear();
        content::Generated generated = content::generate(catalog, options);
        if (!outDir.empty()) {
            prepareOutput(outDir, options.only.empty());
            content::writeFiles(generated, outDir);
        }
        if (!sheetDir.empty())
            content::writeContactSheets(generated, sheetDir);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("fenmarrow-content: %zu files, %zu atlases in %.1f s on %d threads\n",
                    generated.files.size(), generated.atlases.size(), seconds, options.threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fenmarrow-content: %s\n", e.what());
        return 1;
    }
    return 0;
}
