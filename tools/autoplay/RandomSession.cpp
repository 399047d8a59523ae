// Builds the headless game around the level's game screen, lets the random player loose on
// it and checks the level after each step until the result screen is up.
#include "tools/autoplay/RandomSession.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/KeyValueStore.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/backend/HeadlessBackend.h"
#include "host/ScenarioRecorder.h"
#include "screens/GameLayer.h"
#include "tests/support/HeadlessGame.h"
#include "tools/autoplay/PlayInvariants.h"
#include "tools/autoplay/RandomPlayer.h"

namespace autoplay {

namespace {

// The player's dice differ by level and seed but not from run to run.
unsigned playerSeed(int level, unsigned seed) {
    // Level 2 with seed 3 gives 3 * 7919 + 2 = 23759. Neighbouring levels and seeds get different
    // dice, and unsigned overflow merely wraps.
    return seed * 7919u + static_cast<unsigned>(level);
}

// The game screen hands over to the result screen at the start of the step after the end.
bool resultShown(const GameLayer& game) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // While the level plays, the game layer's parent is the running scene; any other parent, or
    // none, counts as handed over.
    return scene != nullptr && game.getParent() != scene;
}

} // namespace

RandomPlayResult playRandomly(int level, unsigned seed, const std::string& resourceRoot, long maxSteps,
                              bool everyInvariant) {
    RandomPlayResult result;
    result.level = level;
    result.seed = seed;

    // Without a backend the empty result goes back: no steps, not finished and nothing noted as
    // broken.
    std::unique_ptr<engine::HeadlessBackend> backend = headless::restart(resourceRoot, seed);
    if (!backend)
        return result;
    oxakit::ScenarioRecorder recorder(FEN_VERSION_STRING, seed, level, engine::KeyValueStore::shared());
    // Held for the whole function, since resultShown() still asks the layer for its parent after
    // the scene may have let go of it.
    const engine::RefPtr<GameLayer> keep(headless::startLevel(level));
    bool ended = false;
    // Set before the player's first input, so the recorder sees all of them.
    engine::Director::getInstance()->getInputDispatcher()->setObserver(&recorder);
    {
        RandomPlayer player(*backend, playerSeed(level, seed));
        PlayInvariants invariants;
        // maxSteps bounds one attempt and not the whole play: a replay sets this back to 0 while
        // result.steps keeps counting.
        long attemptSteps = 0;
        int replays = 0;
        while (attemptSteps < maxSteps) {
            // The input goes in before the step, so the check below sees what that step made of
            // it.
            player.act();
            backend->step(1);
            ++result.steps;
            attemptSteps = player.replays() != replays ? 0 : attemptSteps + 1;
            replays = player.replays();
            const LevelManager* lm = LevelManager::existingLevelManager();
            if (lm == nullptr)
                break;
            for (const PlayInvariants::Broken& broken : invariants.check()) {
                // Only the first break of each invariant is kept, with its step; one that stays
                // broken would otherwise be listed after every step.
                const bool seen = std::any_of(result.broken.begin(), result.broken.end(),
                                              [&](const auto& b) { return b.invariant == broken.invariant; });
                if (!seen)
                    result.broken.push_back({broken.invariant, broken.what, result.steps});
            }
            // Taken once, at the first break, so the script runs up to that point. With
            // everyInvariant, later breaks add nothing to it.
            if (!result.broken.empty() && result.script.empty())
                result.script = recorder.script();
            if (!result.broken.empty() && !everyInvariant)
                break;
            // Tested after the check, so the step that ends the level is checked too.
            if (lm->levelState == LevelState::Lost || lm->levelState == LevelState::Won) {
                result.won = lm->levelState == LevelState::Won;
                ended = true;
                break;
            }
        }
        result.shots = player.shots();
        result.replays = player.replays();
    }
    const bool stopped = !result.broken.empty() && !everyInvariant;
    if (!stopped && ended) {
        // The result screen follows (the lost fade is the longest, 2.5 s).
        constexpr int kResultSteps = 200;
        // These steps have no player and no invariant checks, and they are not counted in
        // result.steps.
        for (int i = 0; i < kResultSteps && !resultShown(*keep); ++i)
            backend->step(1);
        result.finished = resultShown(*keep);
        if (!result.finished)
            result.broken.push_back(
                {"result shown", "the level ended and no result screen came", result.steps});
    } else if (!stopped) {
        result.broken.push_back({"result shown",
                                 "no result after " + std::to_string(maxSteps) + " steps of one attempt",
                                 result.steps});
    }
    // A break noted only after the loop has no script yet, so it is taken here while the recorder
    // still exists.
    if (!result.broken.empty() && result.script.empty())
        result.script = recorder.script();
    // The dispatcher holds a pointer to the local recorder, so it must be cleared before this
    // function returns.
    engine::Director::getInstance()->getInputDispatcher()->setObserver(nullptr);
    headless::tearDown();
    return result;
}

std::string describe(const RandomPlayResult& r) {
    char line[200];
    // Cut off at 199 characters if need be; the break texts have no such limit, as they are added
    // to the string afterwards.
    std::snprintf(line, sizeof line, "level %d seed %u %s steps %ld shots %d replays %d", r.level, r.seed,
                  r.finished ? (r.won ? "won" : "lost") : "unfinished", r.steps, r.shots, r.replays);
    std::string text = line;
    for (const RandomPlayResult::Broken& broken : r.broken)
        text += "\n  broken at step " + std::to_string(broken.step) + " (" + broken.invariant +
                "): " + broken.what;
    return text;
}

} // namespace autoplay
