// Best runs: files written by the session's recorder, watched by a second game process.
#include "host/desktop/BestRuns.h"

#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"
#include "host/ReplaceFile.h"
#include "host/ScenarioRecorder.h"
#include "screens/LevelSelectLayerRecords.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of this variable to the program. watch() passes it on so that the
// viewer gets the same environment as the game.
extern char** environ;

namespace fenmarrow {
namespace {

namespace fs = std::filesystem;

// fileFor builds names from these two and levelOfFile takes them apart, so they must change
// together. Files kept under an older name would no longer be found.
constexpr const char* kFilePrefix = "best-run-level-";
constexpr const char* kFileSuffix = ".txt";
// The comment line a kept run ends with.
constexpr const char* kScoreLine = "# best score ";

// The level a kept run's file name names, or nullopt.
std::optional<int> levelOfFile(const std::string& name) {
    const std::string prefix = kFilePrefix, suffix = kFileSuffix;
    // The `<=` demands at least one character between prefix and suffix, so "best-run-level-.txt"
    // names no level.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // With at most three characters, all digits, std::stoi can neither throw nor overflow.
    // "best-run-level-12.txt" gives 12.
    if (digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

// The score a kept run ends with, or nullopt when it names none.
std::optional<long long> scoreOfRun(const fs::path& file) {
    // A file that cannot be opened yields no lines and so no score, and removeStale then leaves it
    // in place.
    std::ifstream in(file, std::ios::binary);
    std::optional<long long> score;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(kScoreLine, 0) == 0) {
            const std::string digits = line.substr(std::string(kScoreLine).size());
            // At most 11 digits always fit a long long, so std::stoll cannot throw. If several
            // lines match, the last valid one wins.
            if (!digits.empty() && digits.size() < 12 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                score = std::stoll(digits);
        }
    }
    return score;
}

} // namespace

// The recorder is held by reference and has to outlive this object.
BestRuns::BestRuns(std::string dataDir, const oxakit::ScenarioRecorder& recorder, std::string executable)
    : dataDir_(std::move(dataDir)), recorder_(recorder), executable_(std::move(executable)) {}

std::string BestRuns::fileFor(int level) const {
    return (fs::path(dataDir_) / (kFilePrefix + std::to_string(level) + kFileSuffix)).string();
}

void BestRuns::levelStarted(int level) {
    // Starting the same level again overwrites its earlier frame, so a kept run is marked from the
    // latest start.
    levelStart_[level] = recorder_.frame();
}

bool BestRuns::keep(int level) {
    if (engine::KeyValueStore::shared().path() == ":memory:")
        return false;
    const auto start = levelStart_.find(level);
    const int score = oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager()->getCurrentScore(false);
    // A level with no noted start is marked from frame 0. The score line goes last, in the form
    // scoreOfRun reads back.
    const std::string text = recorder_.script(start == levelStart_.end() ? 0 : start->second) + kScoreLine +
                             std::to_string(score) + "\n";
    if (oxakit::replaceFile(fileFor(level), text))
        return true;
    std::fprintf(stderr, "fenmarrow: cannot keep the best run of level %d in %s\n", level,
                 fileFor(level).c_str());
    return false;
}

void BestRuns::removeStale() const {
    // Only the copy of the game that owns the store tidies: another one may be writing.
    if (engine::KeyValueStore::shared().path() == ":memory:")
        return;
    // The error_code overloads do not throw: a data folder that is missing or cannot be read just
    // ends the loop.
    std::error_code error;
    for (fs::directory_iterator it(dataDir_, error), end; !error && it != end; it.increment(error)) {
        const fs::path file = it->path();
        const std::string name = file.filename().string();
        const std::optional<int> level = levelOfFile(name);
        bool stale = false;
        if (name.rfind(kFilePrefix, 0) == 0 && file.extension() == ".part") {
            stale = true; // a write cut short
        } else if (level) {
            const std::optional<long long> score = scoreOfRun(file);
            const std::optional<LevelRecord> record = LevelSelectLayerRecords::readStoredRecord(*level);
            // A run with score 500 goes when the level's record says 700 or when there is no
            // record. Without a score it is kept.
            stale = score && (!record || record->bestScore != *score);
        }
        // Kept apart from `error`, so a file that cannot be removed does not stop the loop.
        std::error_code ignored;
        if (stale)
            fs::remove(file, ignored);
    }
}

bool BestRuns::has(int level) const {
    std::error_code error;
    return fs::is_regular_file(fileFor(level), error);
}

bool BestRuns::watch(int level) {
    if (executable_.empty() || !has(level))
        return false;
    const std::string file = fileFor(level);
    // The arguments go straight to the new process without a shell, so blanks in the path need no
    // quoting. The list must end in a null pointer.
    const char* argv[] = {executable_.c_str(), "--replay", file.c_str(), nullptr};
    pid_t viewer = 0;
    if (posix_spawn(&viewer, executable_.c_str(), nullptr, nullptr, const_cast<char* const*>(argv),
                    environ) != 0) {
        std::fprintf(stderr, "fenmarrow: cannot start %s to show the best run of level %d\n",
                     executable_.c_str(), level);
        return false;
    }
    // The process id is kept so that viewerClosed can reap the viewer later.
    viewers_.push_back(viewer);
    return true;
}

bool BestRuns::viewerClosed() {
    for (auto it = viewers_.begin(); it != viewers_.end(); ++it) {
        // With WNOHANG, 0 means the viewer is still running. Its process id means it has ended,
        // and -1 means it cannot be waited for; both drop it from the list.
        if (waitpid(*it, nullptr, WNOHANG) != 0) {
            viewers_.erase(it);
            // Returning at once matters, as erase invalidates `it`. If two viewers have closed,
            // two calls return true.
            return true;
        }
    }
    return false;
}

} // namespace fenmarrow
