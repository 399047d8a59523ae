// Best runs: files written by the session's recorder, watched by a second game process.
#include "host/desktop/BestRuns.h"

#include "host/ScenarioRecorder.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>

// Turns the session's recording into one file per level and shows such a file by starting the
// given executable on it. levelStarted notes the recorder's frame, keep writes the session with
// that frame as its mark, and watch passes the kept file to a new process. The recorder is held by
// reference, so it must outlive this object.
extern char** environ;

namespace fenmarrow {

BestRuns::BestRuns(std::string dataDir, const oxakit::ScenarioRecorder& recorder, std::string executable)
    : dataDir_(std::move(dataDir)), recorder_(recorder), executable_(std::move(executable)) {}

std::string BestRuns::fileFor(int level) const {
    return (std::filesystem::path(dataDir_) / ("best-run-level-" + std::to_string(level) + ".txt")).string();
}

void BestRuns::levelStarted(int level) {
    // Starting a level again replaces its earlier frame, so keep marks the latest start.
    levelStart_[level] = recorder_.frame();
}

bool BestRuns::keep(int level) {
    const auto start = levelStart_.find(level);
    // A level whose start was not noted is marked from frame 0.
    if (recorder_.write(fileFor(level), start == levelStart_.end() ? 0 : start->second))
        return true;
    std::fprintf(stderr, "fenmarrow: cannot keep the best run of level %d in %s\n", level,
                 fileFor(level).c_str());
    return false;
}

bool BestRuns::has(int level) const {
    // With an error code, a folder that cannot be read counts as no best run instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(fileFor(level), error);
}

bool BestRuns::watch(int level) const {
    if (executable_.empty() || !has(level))
        return false;
    // The viewer is a process of its own; nobody waits for it, so it must not linger.
    std::signal(SIGCHLD, SIG_IGN);
    // Kept in a named string because argv below holds only its pointer, which must last through
    // the spawn.
    const std::string file = fileFor(level);
    const char* argv[] = {executable_.c_str(), "--replay", file.c_str(), nullptr};
    pid_t viewer = 0;
    if (posix_spawn(&viewer, executable_.c_str(), nullptr, nullptr, const_cast<char* const*>(argv),
                    environ) != 0) {
        std::fprintf(stderr, "fenmarrow: cannot start %s to show the best run of level %d\n",
                     executable_.c_str(), level);
        return false;
    }
    return true;
}

} // namespace fenmarrow
