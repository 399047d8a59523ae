// The random player's dice and the inputs they choose.
#include "tools/autoplay/RandomPlayer.h"

#include <vector>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/GameStage.h"
#include "chain/LevelManager.h"
#include "engine/Director.h"
#include "engine/MenuItemSprite.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/backend/HeadlessBackend.h"
#include "framework/OxaBaseLayer.h"
#include "shooter/Shooter.h"
#include "track/CurvePoint.h"

namespace autoplay {

namespace {

// The chances per frame of each kind of input while the level is in play.
constexpr double kFire = 1.0 / 14;
// Rolled only once a shot is due, so this is a share of shots and not a chance per frame; the same
// goes for the second shot below.
constexpr double kAimAtOwnColour = 0.75;
constexpr double kQuickSecondShot = 0.25;
// From here on the chances are tried one after another, each only when those before it missed. A
// swap therefore comes in about 13/14 * 1/150 of the frames that reach the fire roll, near 1 in
// 162.
constexpr double kSwap = 1.0 / 150;
constexpr double kPowerUp = 1.0 / 400;
constexpr double kGiftBox = 1.0 / 30;
constexpr double kPause = 1.0 / 500;
constexpr double kShop = 1.0 / 1500;
constexpr double kSkip = 1.0 / 2500;
// In a dialog: how long it stays open, and the chance that the pause dialog replays.
constexpr int kDialogFramesMin = 5;
constexpr int kDialogFramesMax = 200;
constexpr double kReplay = 0.03;
// The reload after a shot is 0.1 s; the second shot of a pair follows right after it.
constexpr int kSecondShotFramesMin = 7;
constexpr int kSecondShotFramesMax = 12;

LevelManager* level() {
    return LevelManager::sharedLevelManager();
}

} // namespace

RandomPlayer::RandomPlayer(engine::HeadlessBackend& backend, unsigned seed)
    : backend_(backend), dice_(seed) {}

// Draws from [0, 1), so 0 never hits and 1 always does. Each call uses up dice, so adding,
// dropping or reordering calls changes all later choices of a given seed.
bool RandomPlayer::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(dice_) < p;
}

engine::Vec2 RandomPlayer::randomSpot() {
    // Braces evaluate left to right, so x is drawn before y and a seed keeps giving the same spot.
    return {std::uniform_real_distribution<float>(0, 1280)(dice_),
            std::uniform_real_distribution<float>(0, 720)(dice_)};
}

std::optional<engine::Vec2> RandomPlayer::ownColourTarget() {
    const Shooter* shooter = Shooter::current();
    if (shooter == nullptr || !shooter->currentBall())
        return std::nullopt;
    // Pairs of the colour first: a shot there clears, and clears lead to combos and wins.
    std::vector<engine::Vec2> targets, pairs;
    const int colour = shooter->currentBall()->ballType();
    for (const auto& chain : level()->chains) {
        // The walk starts behind the head, so the head node itself is never a target, and an empty
        // chain is skipped before its head is touched.
        for (MyNode* node = chain->isEmpty() ? nullptr : chain->head->next; node != nullptr;
             node = node->next) {
            if (node->ball->ballType() != colour)
                continue;
            const engine::Vec2 at = curvePointAt(*chain->curvePoints, node->ball->curveIndex()).position;
            // Every match goes here, and the first ball of each neighbouring pair goes into pairs
            // too. A run of three at a, b, c gives targets a, b, c and pairs a, b.
            targets.push_back(at);
            if (node->next != nullptr && node->next->ball->ballType() == colour)
                pairs.push_back(at);
        }
    }
    if (!pairs.empty())
        targets = pairs;
    if (targets.empty())
        return std::nullopt;
    // The distribution includes both ends, hence size() - 1; the return for an empty list keeps
    // that from wrapping round.
    return targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(dice_)];
}

void RandomPlayer::tapKey(const char* name) {
    if (std::optional<engine::KeyCode> key = engine::keyFromName(name)) {
        backend_.input(engine::InputEvent::keyDown(*key));
        // Remembering the key makes the next act() spend its whole turn on the release. An unknown
        // name sends nothing and leaves no release pending.
        keyDown_ = key;
    }
}

std::optional<engine::Vec2> RandomPlayer::buttonShowing(const std::string& picture) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(picture);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (frame == nullptr || scene == nullptr)
        return std::nullopt;
    // A depth-first search with its own stack. Children pushed last are looked at first, so of two
    // buttons with the same picture the one in the later child wins.
    std::vector<engine::Node*> open{scene};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        // Leaving out a hidden node leaves out its whole subtree, so a button under a hidden
        // parent is not found even if it is visible itself.
        if (!node->isVisible())
            continue;
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node)) {
            auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
            // Disabled buttons are passed over. An item's position is in its parent's space, so
            // the parent has to convert it, and an item without a parent gives no point.
            if (item->isEnabled() && normal != nullptr && normal->isFrameDisplayed(frame) &&
                item->getParent() != nullptr)
                return item->getParent()->convertToWorldSpace(item->getPosition());
        }
        for (engine::Node* child : node->getChildren())
            open.push_back(child);
    }
    return std::nullopt;
}

void RandomPlayer::fire(engine::Vec2 at) {
    const Shooter* shooter = Shooter::current();
    // A tap on the shooter would swap instead.
    if (shooter != nullptr && Shooter::isInSwapSquare(at, shooter->getPosition()))
        return;
    backend_.tap(at);
    // Counts taps sent, whether or not the shooter answers them with a ball.
    ++shots_;
    // A pair still waiting for its second shot is replaced by the newer one, as only one spot and
    // one countdown are kept.
    if (chance(kQuickSecondShot)) {
        secondShot_ = at;
        secondShotIn_ = std::uniform_int_distribution<int>(kSecondShotFramesMin, kSecondShotFramesMax)(dice_);
    }
}

void RandomPlayer::actInDialog() {
    // act() draws a fresh count on each unpaused frame with a level, so a dialog starts with a
    // full wait. A count of 5 acts on the fifth paused call.
    if (--dialogFrames_ > 0)
        return;
    // Drawn again at once, so if the level is still paused after this input, the next try waits as
    // long as a new dialog would.
    dialogFrames_ = std::uniform_int_distribution<int>(kDialogFramesMin, kDialogFramesMax)(dice_);
    if (chance(kReplay)) {
        // Without a replay button showing, the turn falls through to Escape.
        if (std::optional<engine::Vec2> replay = buttonShowing("buttonreplay.png")) {
            backend_.tap(*replay);
            ++replays_;
            return;
        }
    }
    tapKey("Escape");
}

void RandomPlayer::act() {
    // The release comes before any look at the level, so a key that opened a dialog or left the
    // level still comes up on the next call.
    if (keyDown_) {
        backend_.input(engine::InputEvent::keyUp(*keyDown_));
        keyDown_.reset();
        return;
    }
    LevelManager* lm = level();
    if (lm->gameLayer == nullptr)
        return;
    if (lm->levelState == LevelState::Paused) {
        actInDialog();
        return;
    }
    dialogFrames_ = std::uniform_int_distribution<int>(kDialogFramesMin, kDialogFramesMax)(dice_);
    // Returning here and in the paused branch also freezes a waiting second shot: its countdown
    // runs only while the level is in play.
    if (lm->levelState != LevelState::Playing)
        return;
    if (secondShot_ && --secondShotIn_ <= 0) {
        backend_.tap(*secondShot_);
        ++shots_;
        secondShot_.reset();
        return;
    }
    // A hit with no box, or with a box that has no children, does not end the turn; the rolls
    // below still get their chance.
    if (chance(kGiftBox)) {
        if (engine::Node* box = lm->gameLayer->getChildByTag(stage::kGiftBoxTag);
            box != nullptr && !box->getChildren().empty()) {
            backend_.tap(box->convertToWorldSpace(box->getChildren().front()->getPosition()));
            return;
        }
    }
    if (chance(kFire)) {
        // The argument of value_or is evaluated even when a target was found, so randomSpot()
        // takes its two draws for every shot.
        const std::optional<engine::Vec2> target = chance(kAimAtOwnColour) ? ownColourTarget() : std::nullopt;
        fire(target.value_or(randomSpot()));
    } else if (chance(kSwap)) {
        tapKey("Tab");
    } else if (chance(kPowerUp)) {
        const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
        tapKey(keys[std::uniform_int_distribution<int>(0, 7)(dice_)]);
    } else if (chance(kPause)) {
        tapKey("Escape");
    } else if (chance(kShop)) {
        if (std::optional<engine::Vec2> shop = buttonShowing("buttonsetting.png"))
            backend_.tap(*shop);
    } else if (chance(kSkip)) {
        if (std::optional<engine::Vec2> skip = buttonShowing("buttonskip.png"))
            backend_.tap(*skip);
    }
}

} // namespace autoplay
