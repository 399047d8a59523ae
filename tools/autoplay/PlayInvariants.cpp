// The invariants of a level in play, checked from outside after every step.
#include "tools/autoplay/PlayInvariants.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <sstream>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/GameStage.h"
#include "chain/LevelManager.h"
#include "chain/LevelScoring.h"
#include "framework/OxaBaseLayer.h"
#include "shooter/Shooter.h"
#include "track/CurvePoint.h"

namespace autoplay {

namespace {

// Balls of a chain closer than this are overlapping: contact is 28 indices, and a pull or
// a push may leave a few indices less until the next step spreads them.
constexpr int kClosest = 20;
// A ball drawn farther than this from its track point is not where the level thinks it is.
constexpr float kDrawnOff = 1.0f;
// The shooter may stay locked this long in play (reloads, loading moves) and no longer.
constexpr int kLockedSteps = 60;
// The win sweep starts on the next motion tick; under a slow-down that is two steps.
constexpr int kSweepSteps = 2;
// The one payment that earningsExplained accepts without counting it as cleared balls.
constexpr int kSweepBonus = scoring::kSweepBonusBalls * scoring::kPointsPerBall;
constexpr int kMinimumRun = 3;
const engine::Rect kScreen{0, 0, 1280, 720};

// Gives texts such as "3@412": a colour ball of type 53 at track index 412. The tail marker shows
// as "M", other kinds as "f", and a function ball gets a "*".
std::string describeBall(const Ball* ball) {
    std::string kind = ball->ballType() == BallTypeTail          ? "M"
                       : Ball::isColorBallType(ball->ballType()) ? std::to_string(ball->ballType() - 50)
                                                                 : "f";
    if (Ball::isFunctionBall(ball))
        kind += "*";
    return kind + "@" + std::to_string(ball->curveIndex());
}

// The part of `chain` around `ball`, three balls either side.
std::string describeAround(const DLinkList* chain, const Ball* ball) {
    std::vector<const Ball*> balls;
    for (MyNode* node = chain->head; node != nullptr; node = node->next) {
        if (node->ball != nullptr)
            balls.push_back(node->ball);
    }
    // Distances are compared before the iterators move, so neither leaves the vector: in a chain
    // of 9, position 5 shows 2 to 8 and position 8 shows 5 to 8.
    const auto at = std::find(balls.begin(), balls.end(), ball);
    const auto from = at - balls.begin() > 3 ? at - 3 : balls.begin();
    const auto to = balls.end() - at > 4 ? at + 4 : balls.end();
    std::string text;
    for (auto it = from; it != to; ++it)
        text += (text.empty() ? "" : " ") + describeBall(*it);
    return text;
}

// levelPicture compares these texts, so a move too small to change the first decimal does not
// count as a change.
std::string point(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

// The first line of two pictures that differs, cut to where it starts to differ.
std::string firstDifference(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string lineA, lineB;
    while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) {
    }
    std::size_t from = 0;
    while (from < lineA.size() && from < lineB.size() && lineA[from] == lineB[from])
        ++from;
    // Steps back to the start of the word that differs, so a whole ball is shown and not the tail
    // of its number. "chain 1: 3@100/0 2@128/0" against "chain 1: 3@100/0 2@130/0" gives 'chain 1:
    // 2@128/0' became 'chain 1: 2@130/0'.
    const std::size_t word = lineA.rfind(' ', from);
    const std::size_t cut = word == std::string::npos ? 0 : word + 1;
    const std::size_t colon = lineA.find(':');
    const std::string what =
        colon != std::string::npos && colon < cut ? lineA.substr(0, colon + 1) + " " : "";
    // The cut is measured on the first line; the limit keeps substr from throwing when the second
    // one is shorter.
    auto part = [cut](const std::string& line) { return line.substr(std::min(cut, line.size()), 60); };
    return "'" + what + part(lineA) + "' became '" + what + part(lineB) + "'";
}

// Shared by noStrayBall and levelPicture: a ball that is hidden, fully faded, shrunk below a
// twentieth or outside the screen counts as gone for both.
bool onScreen(const Ball* ball) {
    return ball->isVisible() && ball->getOpacity() > 0 && ball->getScale() >= 0.05f &&
           kScreen.containsPoint(ball->getPosition());
}

} // namespace

// Puts itself between the level and its listener. screen_ has to take the old listener before
// events is replaced, and as each event is passed on to it, one must already be there. The ball
// count is the starting point for the first earningsExplained.
PlayInvariants::PlayInvariants() : level_(*LevelManager::sharedLevelManager()), screen_(level_.events) {
    level_.events = this;
    chainBalls_ = chainBallCount();
}

PlayInvariants::~PlayInvariants() {
    // Puts the old listener back only if nobody has replaced this one meanwhile; a newer listener
    // stays.
    if (level_.events == this)
        level_.events = screen_;
}

// Points, gold and combos are noted for the next check and then passed on, so the game shows them
// as it would without the checks.
void PlayInvariants::scored(int points, engine::Vec2 at) {
    scores_.push_back(points);
    screen_->scored(points, at);
}
void PlayInvariants::goldEarned(int amount) {
    golds_.push_back(amount);
    screen_->goldEarned(amount);
}
void PlayInvariants::combo(int count, int bonus) {
    // The bonus is not kept: earningsExplained holds the gold against the combo count.
    combos_.push_back(count);
    screen_->combo(count, bonus);
}
void PlayInvariants::explosionWave(engine::Vec2 at) {
    screen_->explosionWave(at);
}
void PlayInvariants::explosion(engine::Vec2 at) {
    screen_->explosion(at);
}
void PlayInvariants::halo(engine::Vec2 at) {
    screen_->halo(at);
}
void PlayInvariants::progress(float fraction) {
    screen_->progress(fraction);
}
void PlayInvariants::giftCollected(int kind) {
    screen_->giftCollected(kind);
}
void PlayInvariants::stockBallReturned(int kind) {
    screen_->stockBallReturned(kind);
}
void PlayInvariants::ended(LevelOutcome outcome) {
    screen_->ended(outcome);
}
void PlayInvariants::attemptStarted() {
    // Lets earningsExplained leave out the ball count for this step, since a new attempt may
    // change the chains without any clear.
    attemptStarted_ = true;
    screen_->attemptStarted();
}

std::vector<PlayInvariants::Broken> PlayInvariants::check() {
    using Check = std::optional<std::string> (PlayInvariants::*)();
    const std::pair<const char*, Check> invariants[] = {
        {"chain order", &PlayInvariants::chainsInOrder},
        {"drawn on the track", &PlayInvariants::ballsOnTheirTrack},
        {"no stray ball", &PlayInvariants::noStrayBall},
        {"marker last", &PlayInvariants::markerLast},
        {"shots move", &PlayInvariants::shotsMove},
        {"shooter unlocks", &PlayInvariants::shooterUnlocks},
        {"sweep starts", &PlayInvariants::sweepStarts},
        {"still under a dialog", &PlayInvariants::stillUnderDialog},
        {"earnings explained", &PlayInvariants::earningsExplained},
    };
    // Every check runs every step: some keep what the step left for the next one.
    std::vector<Broken> broken;
    for (const auto& [name, invariant] : invariants) {
        if (std::optional<std::string> found = (this->*invariant)())
            broken.push_back({name, *found});
    }
    // Cleared only after all checks have read them, so the lists hold just what was paid since the
    // last check. Calling check less often than once a step would mix several steps into one and
    // upset the limits that count steps.
    scores_.clear();
    golds_.clear();
    combos_.clear();
    attemptStarted_ = false;
    return broken;
}

int PlayInvariants::chainBallCount() const {
    int count = 0;
    for (const auto& chain : level_.chains)
        count += chain->isEmpty() ? 0 : chain->GetLength();
    return count;
}

std::optional<std::string> PlayInvariants::chainsInOrder() {
    for (std::size_t c = 0; c < level_.chains.size(); ++c) {
        const DLinkList* chain = level_.chains[c].get();
        // While a shot slides in, the balls it keeps clear are pushed a step behind it.
        if (std::any_of(level_.pushPairs.begin(), level_.pushPairs.end(),
                        [chain](const PushPair& pair) { return pair.chainBall->chain() == chain; }))
            continue;
        // Starts at the second ball, so that node->prev is a ball and not the list's head. An
        // empty chain, or one with a single ball, has no pair to compare.
        for (MyNode* node = chain->isEmpty() ? nullptr : chain->head->next->next; node != nullptr;
             node = node->next) {
            const Ball* behind = node->prev->ball;
            // The gap keeps its sign, so balls in the wrong order fail as well: 100 and 128 pass
            // with 28, 100 and 118 fail with 18, and 118 before 100 fails with -18.
            const int gap = node->ball->curveIndex() - behind->curveIndex();
            // Past the lose trigger a ball is going into the cave, under its mask.
            const bool inTheCave = node->ball->curveIndex() >=
                                   static_cast<int>(chain->curvePoints->size()) - LevelManager::kLoseMargin;
            if (gap < kClosest && !inTheCave) {
                return "chain " + std::to_string(c + 1) + ": balls " + std::to_string(gap) +
                       " indices apart (" + describeAround(chain, node->ball) + ")";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::ballsOnTheirTrack() {
    for (std::size_t c = 0; c < level_.chains.size(); ++c) {
        const DLinkList* chain = level_.chains[c].get();
        for (MyNode* node = chain->head; node != nullptr; node = node->next) {
            const Ball* ball = node->ball;
            // The head may carry no ball, and a negative index has no point on the track to
            // compare with.
            if (ball == nullptr || ball->curveIndex() < 0)
                continue;
            const engine::Vec2 track = curvePointAt(*chain->curvePoints, ball->curveIndex()).position;
            // Off screen both ways, nobody sees where it is drawn (a ball fed in the fast
            // roll-in waits at the park place for its first push).
            const bool seen = kScreen.containsPoint(track) || kScreen.containsPoint(ball->getPosition());
            if (seen && ball->getPosition().distance(track) > kDrawnOff) {
                return "chain " + std::to_string(c + 1) + ": " + describeBall(ball) + " drawn at " +
                       point(ball->getPosition()) + ", its track point is " + point(track);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::noStrayBall() {
    if (level_.gameLayer == nullptr)
        return std::nullopt;
    // Gathers each ball that has a reason to be on screen: chain links, shots in flight, the
    // shooter's queue and shots being pushed into a chain. A new place where balls may live has to
    // be added here, or its balls are reported as stray.
    std::set<const Ball*> owned;
    for (const auto& chain : level_.chains) {
        for (MyNode* node = chain->head; node != nullptr; node = node->next)
            owned.insert(node->ball);
    }
    for (const Ball* ball : level_.ballsInFlight())
        owned.insert(ball);
    for (const Ball* ball : level_.shooter->queuedBalls())
        owned.insert(ball);
    for (const PushPair& pair : level_.pushPairs)
        owned.insert(pair.inserting.get());
    // Asks the layer for what is drawn instead of the level for what it knows; a ball the level
    // has lost track of can only be found this way.
    for (engine::Node* child : level_.gameLayer->getChildren()) {
        const auto* ball = dynamic_cast<const Ball*>(child);
        if (ball == nullptr || owned.count(ball) != 0 || !onScreen(ball))
            continue;
        // A shot sliding into its slot carries its chain; a ball shrinking into the cave or
        // into nothing is on its way out.
        if (dynamic_cast<const DLinkList*>(ball->getUserObject()) != nullptr)
            continue;
        if (ball->numberOfRunningActions() > 0)
            continue;
        return "a ball on screen that belongs to no chain, shot or effect: " + describeBall(ball) + " at " +
               point(ball->getPosition()) + " scale " + std::to_string(ball->getScale());
    }
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::shotsMove() {
    // Places are compared by ball from one step to the next. A new shot has no earlier place and
    // passes its first check.
    std::map<const Ball*, engine::Vec2> places;
    for (const Ball* ball : level_.ballsInFlight()) {
        if (ball->alive())
            places[ball] = ball->getPosition();
    }
    std::optional<std::string> broken;
    // Shots may stand still while paused, but their places are still stored below, so the first
    // step after the pause is measured from where they stood.
    if (level_.levelState != LevelState::Paused) {
        for (const auto& [ball, at] : places) {
            const auto before = shotPlaces_.find(ball);
            // The comparison is exact: the smallest move is enough. Only the first resting shot is
            // reported.
            if (before != shotPlaces_.end() && before->second == at && !broken)
                broken = "a shot stands still in play at " + point(at);
        }
    }
    shotPlaces_ = std::move(places);
    return broken;
}

std::optional<std::string> PlayInvariants::shooterUnlocks() {
    const Shooter* shooter = Shooter::current();
    // A lock counts only while the level is playing and its flying-ball update is scheduled; at
    // other times the shooter may stay locked for as long as it likes.
    const bool locked = shooter != nullptr && !shooter->canShoot() &&
                        level_.levelState == LevelState::Playing && level_.isInPlay() &&
                        level_.isScheduled(&LevelManager::checkFlyingBallUpdate);
    // Counts steps in a row: a single step unlocked, or out of play, starts again from 0.
    lockedSteps_ = locked ? lockedSteps_ + 1 : 0;
    // Equality instead of "more than" reports one long lock once, at step 61, and not at each step
    // after it.
    if (lockedSteps_ == kLockedSteps + 1)
        return "the shooter has stayed locked " + std::to_string(kLockedSteps) + " steps in play";
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::markerLast() {
    for (std::size_t c = 0; c < level_.chains.size(); ++c) {
        const DLinkList* chain = level_.chains[c].get();
        const Ball* marker = chain->tailMarker();
        const Ball* rear = chain->rearmostBall();
        // The marker must have a smaller index than the rearmost ball; an equal one fails too. A
        // marker that is not on the track yet, or a chain without other balls, is passed over.
        if (marker != nullptr && rear != nullptr && marker->curveIndex() >= 0 &&
            marker->curveIndex() >= rear->curveIndex()) {
            return "chain " + std::to_string(c + 1) + ": the tail marker is not the rearmost ball (" +
                   describeAround(chain, rear) + ")";
        }
    }
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::sweepStarts() {
    const bool allEmpty = std::all_of(level_.chains.begin(), level_.chains.end(),
                                      [](const auto& chain) { return chain->isEmpty(); });
    // True while the sweep is due but has not begun: nothing left to feed, all chains empty, no
    // clear noted and no roll-out scheduled. The test for a non-empty chain list is needed because
    // all_of is true for an empty one, which would count a level without chains as finished.
    const bool waiting = level_.levelState == LevelState::Playing && level_.remainingBalls == 0 && allEmpty &&
                         !level_.chains.empty() && !level_.levelCleared &&
                         !level_.isScheduled(&LevelManager::ballRollingOut);
    clearedSteps_ = waiting ? clearedSteps_ + 1 : 0;
    // Fires once, on the third waiting step in a row.
    if (clearedSteps_ == kSweepSteps + 1)
        return "every ball has left, and the win sweep has not started " + std::to_string(kSweepSteps) +
               " steps later";
    return std::nullopt;
}

// Writes down what must not change under a dialog as text, so that two steps can be compared as
// strings and firstDifference can name the spot. Timers are included, so an effect that runs on
// without moving a ball shows up too. Anything new that has to stand still in a pause must be
// added here to be checked.
std::string PlayInvariants::levelPicture() const {
    std::ostringstream text;
    text << "balls to feed " << level_.remainingBalls << ", pause effect " << level_.pauseTime
         << ", backward " << level_.backwardDistance << ", combo " << level_.comboCount << ", pulled "
         << level_.attractedBalls.size() << ", pushed " << level_.pushPairs.size() << "\n";
    for (std::size_t c = 0; c < level_.chains.size(); ++c) {
        // firstDifference keeps the text up to the first colon as the label of a difference, which
        // is how a message names its chain.
        text << "chain " << c + 1 << ":";
        for (MyNode* node = level_.chains[c]->head; node != nullptr; node = node->next) {
            if (node->ball != nullptr)
                text << " " << describeBall(node->ball) << "/" << node->ball->functionTime();
        }
        text << "\n";
    }
    if (const Shooter* shooter = Shooter::current())
        text << "aim " << shooter->aimTime() << "\n";
    if (level_.gameLayer == nullptr)
        return text.str();
    // The shooter's queue is the player's, not the level's: its loading moves may run on.
    const std::array<Ball*, 3> queue = level_.shooter->queuedBalls();
    for (engine::Node* child : level_.gameLayer->getChildren()) {
        const auto* ball = dynamic_cast<const Ball*>(child);
        if (std::find(queue.begin(), queue.end(), ball) != queue.end())
            continue;
        const bool gift = child->getTag() == stage::kGiftBoxTag || child->getTag() == stage::kGiftGlowTag;
        // Only balls in view are listed, so one that appears or vanishes during a pause changes
        // the picture by a whole line.
        if (ball != nullptr && onScreen(ball)) {
            text << "ball " << describeBall(ball) << " at " << point(ball->getPosition()) << " scale "
                 << ball->getScale() << "\n";
        } else if (gift) {
            // The conversion to int prints the opacity as a number even where its type is a
            // character type.
            text << "gift box at " << point(child->getPosition()) << " opacity " << int(child->getOpacity())
                 << "\n";
        }
    }
    return text.str();
}

std::optional<std::string> PlayInvariants::stillUnderDialog() {
    const bool paused = level_.levelState == LevelState::Paused;
    std::optional<std::string> broken;
    if (paused) {
        std::string picture = levelPicture();
        // The first paused step only takes the picture, as the level may still have moved in the
        // step that opened the dialog; comparing starts with the second.
        if (wasPaused_ && picture != pausedPicture_) {
            broken = "the level changed under a dialog: " + firstDifference(pausedPicture_, picture);
        } else if (wasPaused_ && (!scores_.empty() || !golds_.empty())) {
            broken = "the level paid points or gold under a dialog";
        }
        // The picture is replaced even after a difference, so a single change is reported once,
        // while one that goes on is reported at each step.
        pausedPicture_ = std::move(picture);
    }
    wasPaused_ = paused;
    return broken;
}

std::optional<std::string> PlayInvariants::earningsExplained() {
    std::optional<std::string> broken;
    int clearedBalls = 0;
    for (int points : scores_) {
        // The sweep bonus is no clear. It passes only once the level is marked as cleared; before
        // that the same sum has to stand as a run of balls.
        if (points == kSweepBonus && level_.levelCleared)
            continue;
        // A payment must be a whole number of balls, and at least three: twice kPointsPerBall
        // fails, four times passes and adds 4 to clearedBalls.
        if (points % scoring::kPointsPerBall != 0 || points / scoring::kPointsPerBall < kMinimumRun)
            broken = "points paid that no clear of three or more explains: " + std::to_string(points);
        clearedBalls += points / scoring::kPointsPerBall;
    }
    const int chainBalls = chainBallCount();
    // Balls come in only by the feed and by shots, one a chain a step, and at most two shots.
    const int leftAtLeast = clearedBalls - 4;
    // With 7 balls paid for, up to 4 may have come in during the step, so the chains must be at
    // least 3 shorter: from 40 to 37 passes, from 40 to 38 fails.
    if (!broken && !attemptStarted_ && chainBalls_ - chainBalls < leftAtLeast) {
        broken = "points for " + std::to_string(clearedBalls) + " cleared balls, but the chains went from " +
                 std::to_string(chainBalls_) + " to " + std::to_string(chainBalls) + " balls";
    }
    std::vector<int> golds = golds_, combos = combos_;
    // Sorted copies make the order of events within a step irrelevant. Each combo pays gold equal
    // to its count: combos 2 and 3 with gold 3 and 2 pass, while gold without a combo, a combo
    // without gold or a combo of 1 fails.
    std::sort(golds.begin(), golds.end());
    std::sort(combos.begin(), combos.end());
    if (!broken &&
        (golds != combos || std::any_of(combos.begin(), combos.end(), [](int n) { return n < 2; })))
        broken = "gold paid that no combo explains";
    // Stored whether or not something was broken, so the next step is measured from the chains as
    // they are now.
    chainBalls_ = chainBalls;
    return broken;
}

} // namespace autoplay
