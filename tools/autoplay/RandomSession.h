// One headless play of one level by the random player, with the level's invariants checked
// after every step and the inputs recorded, so a broken invariant comes with the scenario
// script that replays the play up to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace autoplay {

struct RandomPlayResult {
    int level = 0;
    unsigned seed = 0;
    bool finished = false; // the result screen came within the bound
    bool won = false;
    long steps = 0;
    int shots = 0;
    int replays = 0;
    struct Broken {
        std::string invariant;
        std::string what;
        long step = 0;
    };
    // The first broken invariant; with `everyInvariant` the first break of each one.
    std::vector<Broken> broken;
    std::string script; // with a break: the inputs up to the first one
};

// `maxSteps` bounds each attempt (a replay starts a new one). The play stops at the first
// broken invariant unless `everyInvariant` asks it to go on and note each one once.
RandomPlayResult playRandomly(int level, unsigned seed, const std::string& resourceRoot, long maxSteps,
                              bool everyInvariant = false);

// "level 3 seed 1 won steps 9020 shots 131 replays 1", with a line per break after it:
// "  broken at step 400 (marker last): …".
std::string describe(const RandomPlayResult& result);

} // namespace autoplay
