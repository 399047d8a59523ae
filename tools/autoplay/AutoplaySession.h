// One headless play of one level from the path hint to its end, with the bot at the touch
// screen: a fresh engine, an in-memory settings store and the given random seed.
#pragma once

#include <string>

namespace autoplay {

struct PlayOptions {
    std::string resourceRoot;      // the folder holding note2
    int minShotFrames = 12;        // the bot's fastest rate of fire (frames between shots)
    long maxSteps = 60L * 60 * 30; // half an hour of play at most
    std::string snapshotDir;       // when set: a PNG every snapshotEvery steps and at the end
    long snapshotEvery = 600;
    // When set: each won play is kept there as a recording ("level-N-seed-S.txt") that
    // `fenmarrow --script` replays to the same score.
    std::string recordDir;
    bool keysOnly = false; // the bot plays by the keyboard alone (KeyAimer)
};

struct PlayResult {
    int level = 0;
    unsigned seed = 0;
    bool finished = false; // won or lost before maxSteps
    bool won = false;
    int score = 0;
    int maxCombo = 0;
    int shots = 0;
    long steps = 0;
};

PlayResult playLevel(int level, unsigned seed, const PlayOptions& options);

// "level 3 seed 1 won score 4520 maxCombo 4 shots 131 steps 9020"
std::string describe(const PlayResult& result);

} // namespace autoplay
