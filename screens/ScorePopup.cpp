// The score popup: "+" and the digits side by side, one sprite each.
#include "screens/ScorePopup.h"

#include <string>

#include "chain/GameStage.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

namespace scorepopup {

namespace {

// The drift and the fade both take this long, so the popup turns fully transparent just as it
// stops moving.
constexpr float kSeconds = 1.5f;
constexpr engine::Vec2 kDrift{50, 50};
// Horizontal distance between neighbouring sprites: for 250 points the plus stands at 0 and the
// digits at 17, 34 and 51.
constexpr float kDigitStep = 17;

engine::Sprite* digitSprite(const std::string& name, float x) {
    engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName("number/n5/" + name + ".png");
    digit->setPosition({x, 0});
    return digit;
}

} // namespace

// `at` is where the plus goes, and the digits run to the right of it.
void show(engine::Node* stage, int points, engine::Vec2 at) {
    engine::Sprite* popup = engine::Sprite::create();
    popup->addChild(digitSprite("plus", 0));
    const std::string digits = std::to_string(points);
    for (std::size_t i = 0; i < digits.size(); ++i)
        popup->addChild(digitSprite(std::string(1, digits[i]), kDigitStep * static_cast<float>(i + 1)));
    // The fade runs on the pictureless parent; without the cascade the digits would stay opaque
    // until removed.
    popup->setCascadeOpacityEnabled(true);
    popup->setPosition(at);
    stage->addChild(popup, stage::kPopup);
    popup->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kSeconds, kDrift), engine::FadeOut::create(kSeconds)),
        engine::RemoveSelf::create()));
}

} // namespace scorepopup
