/*
 * Shows a line of text on a plate with a rim, three stacked children of one node. Creating the
 * bubble and changing its words both end in fitPlate, which measures the label and sizes the plate
 * and rim around it. The entrance animation is separate and runs only when appear is called.
 */
#include "screens/HintBubble.h"

#include "engine/Actions.h"
#include "engine/EaseActions.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"

namespace {

constexpr const char* kFont = "fonts/futura-48.fnt";
constexpr engine::Color4B kRim{214, 168, 72, 230};
constexpr engine::Color4B kPlate{24, 16, 10, 215};
constexpr float kPaddingX = 22, kPaddingY = 12, kRimWidth = 3;
constexpr float kAppearSeconds = 0.25f;

} // namespace

HintBubble* HintBubble::create(const std::string& text) {
    auto* bubble = new HintBubble();
    return engine::autoreleased(bubble, bubble->initWithText(text));
}

bool HintBubble::initWithText(const std::string& text) {
    if (!Node::init())
        return false;
    // The 1 by 1 sizes are placeholders; fitPlate sets the real ones once the label exists.
    rim_ = engine::LayerColor::create(kRim, 1, 1);
    plate_ = engine::LayerColor::create(kPlate, 1, 1);
    label_ = engine::LabelBMFont::create(text, kFont, engine::TextAlignment::Center);
    if (label_ == nullptr)
        return false;
    label_->setScale(kTextScale);
    addChild(rim_, 0);
    addChild(plate_, 1);
    addChild(label_, 2);
    // Lets the opacity that appear animates on the bubble reach its three children.
    setCascadeOpacityEnabled(true);
    fitPlate();
    return true;
}

void HintBubble::setText(const std::string& text) {
    label_->setString(text);
    fitPlate();
}

const std::string& HintBubble::getText() const {
    return label_->getString();
}

void HintBubble::fitPlate() {
    const engine::Size text = label_->getContentSize();
    // The label reports its unscaled size, so the scale is applied here: 400 wide gives 400 * 0.46
    // + 44 = 228.
    const float width = text.width * kTextScale + 2 * kPaddingX;
    const float height = text.height * kTextScale + 2 * kPaddingY;
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});
    plate_->setContentSize({width, height});
    rim_->setContentSize({width + 2 * kRimWidth, height + 2 * kRimWidth});
    // Half of the extra size falls on each side, leaving 3 units of rim visible around the plate;
    // the bubble's own content size leaves the rim out.
    rim_->setPosition({-kRimWidth, -kRimWidth});
    label_->setPosition({width / 2, height / 2});
}

void HintBubble::appear() {
    // Ends an entrance still running, so two sets of actions never drive the same opacity and
    // scale.
    stopAllActions();
    setOpacity(0);
    setScale(0.85f);
    runAction(
        engine::Spawn::create(engine::FadeIn::create(kAppearSeconds),
                              engine::EaseBackOut::create(engine::ScaleTo::create(kAppearSeconds, 1.0f))));
}
