// Runs the catalogue: every frame and file recipe on a pool of worker threads, then
// packs and encodes the atlases. The results do not depend on the number of threads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Atlas.h"
#include "content/Catalog.h"

namespace content {

struct GenerateOptions {
    int threads = 1;
    // Only outputs whose path starts with one of these; empty means everything.
    std::vector<std::string> only;
};

struct Generated {
    std::vector<Atlas> atlases; // in the order of the five stems
    std::vector<OutFile> files; // atlas plists and pages first, then the other files
};

bool wanted(const GenerateOptions& options, const std::string& path);

Generated generate(const Catalog& catalog, const GenerateOptions& options);

// Writes every file below `root`, creating folders as needed. Throws on failure.
void writeFiles(const Generated& generated, const std::string& root);

// Runs `count` tasks on `threads` workers; `task(i)` for every i. The first exception
// thrown by a task is rethrown after all workers stop.
void runParallel(size_t count, int threads, const std::function<void(size_t)>& task);

} // namespace content
