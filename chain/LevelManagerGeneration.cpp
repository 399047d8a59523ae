// Function balls handed out during play: a chain ball turned into a function ball, and the
// gift box that falls onto the screen, shakes and glows until it is tapped (one ball of its
// kind into the stock) or fades away. The dice that choose between them are rolled by the
// normal motion (rollFunctionBall).
#include <algorithm>
#include <cmath>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "chain/FunctionBallKinds.h"
#include "chain/LevelManager.h"
#include "chain/LevelSound.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "framework/OxaBaseLayer.h"

namespace {

constexpr float kGlowScale = 1.5f;
constexpr float kDropHeight = 200;
constexpr float kFallSeconds = 1.0f;
constexpr float kBoxLife = 14;
constexpr float kFadeSeconds = 0.5f;
constexpr float kShakeEvery = 1.1f;
constexpr float kShakeStep = 0.08f;
constexpr float kShakeWidth = 3;
constexpr float kGlowTurnSeconds = 28;
constexpr float kGlowTurnDegrees = 2520;
constexpr float kOpeningFrameSeconds = 0.05f;

// 14 s of life, then a fade and the end.
engine::FiniteTimeAction* lifeThenRemove() {
    return engine::Sequence::create(engine::DelayTime::create(kBoxLife),
                                    engine::FadeOut::create(kFadeSeconds),
                                    engine::CallFuncN::create(&LevelManager::removeFunctionBallCallback));
}

} // namespace

void LevelManager::generateFunctionBall(int kind) {
    playLevelSound("sound/prop.mp3");
    if (chains.empty())
        return;
    // The chain is drawn afresh: it may be another one than the chain whose roll it was.
    const int pick = chains.size() == 1 ? 0 : random.number(0, static_cast<int>(chains.size()) - 1);
    DLinkList* chain = chains[pick].get();
    if (chain->isEmpty())
        return;
    // Any ball but the front-most one, each with the same chance (a lone ball is taken).
    const int length = chain->GetLength();
    const int steps = static_cast<int>(std::floor(random.uniform() * static_cast<float>(length - 1)));
    MyNode* node = chain->head->next;
    for (int i = 0; i < steps && node->next != nullptr; ++i)
        node = node->next;
    // It keeps its colour, so a run of that colour clears and fires it.
    node->ball->resetBallType(kind);
}

int LevelManager::randomGiftBoxKind() {
    const auto& kinds = kPanelButtons;
    const auto last = static_cast<int>(kinds.size()) - 1;
    const int pick = static_cast<int>(random.uniform() * static_cast<float>(kinds.size()));
    return kinds[std::min(pick, last)].ballType;
}

void LevelManager::dropFunctionBall(int kind, engine::Vec2 target) {
    if (gameLayer == nullptr)
        return;
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("dropfunctionball.png");
    glow->setScale(kGlowScale);
    glow->setCascadeOpacityEnabled(true);

    auto* item =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("giftbox.png"),
                                       engine::Sprite::createWithSpriteFrameName("giftbox.png"),
                                       [this](engine::Ref* sender) { onDropFunctionBallClicked(sender); });
    item->setTag(kind);
    item->setCascadeOpacityEnabled(true);
    engine::Menu* box = engine::Menu::create({item});
    box->setCascadeOpacityEnabled(true);

    const engine::Vec2 origin = gameLayer->getVisibleOrigin();
    const engine::Size size = gameLayer->getVisibleSize();
    const engine::Vec2 start = origin + engine::Vec2(size.width / 2, size.height + kDropHeight);
    for (engine::Node* node : {static_cast<engine::Node*>(glow), static_cast<engine::Node*>(box)}) {
        node->setPosition(start);
        node->runAction(engine::MoveTo::create(kFallSeconds, target));
    }

    box->runAction(lifeThenRemove());
    const engine::Vec2 left = target - engine::Vec2(kShakeWidth, 0);
    const engine::Vec2 right = target + engine::Vec2(kShakeWidth, 0);
    box->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kShakeEvery), engine::MoveTo::create(kShakeStep, left),
        engine::MoveTo::create(kShakeStep, right), engine::MoveTo::create(kShakeStep, left),
        engine::MoveTo::create(kShakeStep, right))));

    glow->runAction(engine::RotateBy::create(kGlowTurnSeconds, kGlowTurnDegrees));
    glow->runAction(lifeThenRemove());

    gameLayer->addChild(glow, stage::kGiftGlow, kGiftGlowTag);
    gameLayer->addChild(box, stage::kGiftBox, kGiftBoxTag);
    playLevelSound("sound/dropbox.mp3");
}

void LevelManager::onDropFunctionBallClicked(engine::Ref* sender) {
    playLevelSound("sound/collectdropbox.mp3");
    if (gameLayer == nullptr)
        return;
    // The tapped box itself; two boxes only meet while one of them fades.
    auto* item = dynamic_cast<engine::Node*>(sender);
    engine::Node* box =
        item != nullptr && item->getParent() != nullptr && item->getParent()->getTag() == kGiftBoxTag
            ? item->getParent()
            : gameLayer->getChildByTag(kGiftBoxTag);
    if (box == nullptr || box->getChildren().empty())
        return;
    const engine::Vec2 at = box->getPosition();
    const int kind = box->getChildren().front()->getTag();
    engine::RefPtr<engine::Node> keep(box);
    box->removeFromParentAndCleanup(true);
    if (engine::Node* glow = gameLayer->getChildByTag(kGiftGlowTag))
        glow->removeFromParentAndCleanup(true);

    events->giftCollected(kind);

    engine::Sprite* opening = engine::Sprite::createWithSpriteFrameName("giftboxopen1.png");
    opening->setPosition(at);
    engine::Animation* animation = engine::Animation::create();
    for (int i = 1; i <= 5; ++i)
        animation->addSpriteFrameWithName("giftboxopen" + std::to_string(i) + ".png");
    animation->setDelayPerUnit(kOpeningFrameSeconds);
    animation->setRestoreOriginalFrame(true);
    opening->runAction(
        engine::Sequence::create(engine::Animate::create(animation),
                                 engine::CallFuncN::create(&LevelManager::removeFunctionBallCallback)));
    gameLayer->addChild(opening, stage::kPopup);
}

void LevelManager::removeFunctionBallCallback(engine::Node* node) {
    if (node != nullptr)
        node->removeFromParentAndCleanup(true);
}
