// Many random plays in a row: every level listed with every seed, or round and round with
// new seeds for some minutes, until an invariant breaks. It prints the plays and steps run
// and the first broken invariant with the scenario script that replays it.
#pragma once

#include <string>
#include <vector>

namespace autoplay {

struct RandomRunOptions {
    bool on = false;
    std::vector<int> levels{1};
    unsigned firstSeed = 1, lastSeed = 1;
    int minutes = 0; // when set: seeds go on from firstSeed until the time is up
    // Every play to its end, each invariant's first break in it printed; the run goes on.
    bool everyInvariant = false;
    std::string scriptDir = ".";
    std::string resourceRoot;
    long maxSteps = 60L * 60 * 30;
};

// True when no invariant broke (with everyInvariant: always).
bool runRandomly(const RandomRunOptions& options);

} // namespace autoplay
