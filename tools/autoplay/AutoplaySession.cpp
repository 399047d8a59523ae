// Builds the headless game around the level's game screen, lets the bot play it step by
// step and reads the outcome from the level manager before the screen leaves.
#include "tools/autoplay/AutoplaySession.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/backend/HeadlessBackend.h"
#include "host/ScenarioRecorder.h"
#include "screens/GameLayer.h"
#include "tests/support/HeadlessGame.h"
#include "tools/autoplay/AutoplayBot.h"

namespace autoplay {

namespace {

// At the 60 steps per second that maxSteps is reckoned in, 160 steps are about 2.7 s, just past
// the 2.5 s fade.
constexpr int kResultSteps = 160;

void snapshot(engine::HeadlessBackend& backend, const std::string& dir, int level, unsigned seed, long step) {
    char name[64];
    // Zero padding keeps the pictures of one play in step order when sorted by name: level 3, seed
    // 1, step 600 gives "/level03-seed1-000600.png".
    std::snprintf(name, sizeof name, "/level%02d-seed%u-%06ld.png", level, seed, step);
    backend.screenshot(dir + name);
}

} // namespace

PlayResult playLevel(int level, unsigned seed, const PlayOptions& options) {
    PlayResult result;
    result.level = level;
    result.seed = seed;

    // Without a backend the result goes back as it stands, unfinished and with 0 steps.
    std::unique_ptr<engine::HeadlessBackend> backend = headless::restart(options.resourceRoot, seed);
    if (!backend)
        return result;
    GameLayer* layer = headless::startLevel(level);
    std::optional<oxakit::ScenarioRecorder> recorder;
    if (!options.recordDir.empty()) {
        // The observer is set before the bot's first move, so the recording holds the input from
        // the first step on.
        recorder.emplace(FEN_VERSION_STRING, seed, level, engine::KeyValueStore::shared());
        engine::Director::getInstance()->getInputDispatcher()->setObserver(&*recorder);
    }
    {
        // The bot lives only in this block: it is gone before the result board's steps and
        // tearDown, while the backend it was given still exists.
        AutoplayBot bot(*backend, options.minShotFrames, options.keysOnly);
        while (result.steps < options.maxSteps) {
            bot.think();
            backend->step(1);
            ++result.steps;
            // snapshotEvery must not be 0 once snapshotDir is set, as it divides here.
            if (!options.snapshotDir.empty() && result.steps % options.snapshotEvery == 0)
                snapshot(*backend, options.snapshotDir, level, seed, result.steps);
            const LevelManager* lm = LevelManager::sharedLevelManager();
            if (lm->levelState == LevelState::Lost || lm->levelState == LevelState::Won) {
                result.finished = true;
                result.won = lm->levelState == LevelState::Won;
                result.maxCombo = lm->maxCombo;
                break;
            }
        }
        // Score and shots are read before the result board's steps, while the game layer and the
        // bot are still there.
        result.score = layer->getLevelScore();
        result.shots = bot.shots();
        if (!result.finished)
            result.maxCombo = LevelManager::sharedLevelManager()->maxCombo;
    }
    // On to the result board (the lost fade is the longest, 2.5 s).
    if (result.finished)
        backend->step(kResultSteps);
    // The board's steps are not counted in result.steps, so a play that ends on a multiple of
    // snapshotEvery writes this picture under the name of the loop's last one.
    if (!options.snapshotDir.empty())
        snapshot(*backend, options.snapshotDir, level, seed, result.steps);
    if (recorder) {
        // The dispatcher holds a bare pointer into the local recorder, so it must be cleared
        // before this function returns.
        engine::Director::getInstance()->getInputDispatcher()->setObserver(nullptr);
        const std::string file =
            options.recordDir + "/level-" + std::to_string(level) + "-seed-" + std::to_string(seed) + ".txt";
        if (result.won && !recorder->write(file))
            std::fprintf(stderr, "autoplay: cannot write %s\n", file.c_str());
    }
    headless::tearDown();
    return result;
}

std::string describe(const PlayResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "level %d seed %u %s score %d maxCombo %d shots %d steps %ld", r.level,
                  r.seed, r.finished ? (r.won ? "won" : "lost") : "unfinished", r.score, r.maxCombo, r.shots,
                  r.steps);
    return line;
}

} // namespace autoplay
