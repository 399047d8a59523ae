// The loop over levels and seeds of the random player, its summary and the kept script.
#include "tools/autoplay/RandomRuns.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "tools/autoplay/RandomSession.h"

namespace autoplay {

namespace {

// Writes the script beside the others; the name says which play it replays.
std::string keepScript(const RandomRunOptions& options, const RandomPlayResult& result) {
    // Level 3 with seed 7 gives random-level-3-seed-7.txt. A later run that keeps the same pair
    // overwrites it.
    const std::string file = options.scriptDir + "/random-level-" + std::to_string(result.level) + "-seed-" +
                             std::to_string(result.seed) + ".txt";
    std::ofstream out(file);
    // Needs at least one broken invariant, which the caller checks first; front() is the earliest
    // one.
    out << "# " << result.broken.front().invariant << " broken at step " << result.broken.front().step << ": "
        << result.broken.front().what << "\n"
        << result.script;
    // An empty name tells the caller that the file could not be opened or written.
    return out ? file : std::string();
}

} // namespace

bool runRandomly(const RandomRunOptions& options) {
    using Clock = std::chrono::steady_clock;
    // A steady clock, so setting the system time does not shorten or stretch the run.
    const Clock::time_point end = Clock::now() + std::chrono::minutes(options.minutes);
    long plays = 0, steps = 0, wins = 0;
    auto summary = [&] {
        std::printf("random: %ld plays, %ld steps, %ld won\n", plays, steps, wins);
        std::fflush(stdout);
    };
    // With minutes set, lastSeed is ignored and only the clock ends the loop. Otherwise both ends
    // count: seeds 1 to 3 with two levels make six plays.
    for (unsigned seed = options.firstSeed; options.minutes > 0 || seed <= options.lastSeed; ++seed) {
        for (int level : options.levels) {
            // The time is looked at only between plays, so the last one started runs to its end
            // past the limit.
            if (options.minutes > 0 && Clock::now() >= end) {
                summary();
                std::printf("random: no broken invariant\n");
                return true;
            }
            const RandomPlayResult result =
                playRandomly(level, seed, options.resourceRoot, options.maxSteps, options.everyInvariant);
            ++plays;
            steps += result.steps;
            wins += result.won;
            // In this mode a break is printed and the loop goes on, so no script file is kept and
            // the run still returns true.
            if (options.everyInvariant) {
                if (!result.broken.empty())
                    std::printf("play %ld: %s\n", plays, describe(result).c_str());
                continue;
            }
            if (!result.broken.empty()) {
                summary();
                std::printf("random: first broken invariant, in play %ld: %s\n", plays,
                            describe(result).c_str());
                const std::string file = keepScript(options, result);
                if (file.empty()) {
                    std::printf("random: the script could not be written to %s\n", options.scriptDir.c_str());
                } else {
                    std::printf("random: it replays with: fenmarrow --script %s\n", file.c_str());
                }
                return false;
            }
        }
    }
    summary();
    std::printf("random: no broken invariant\n");
    return true;
}

} // namespace autoplay
