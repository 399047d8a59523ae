// The function-ball panel: building the buttons and counts from the stock, the press that
// loads a ball into the shooter, the shop when a kind has run out, and the dump.
#include "screens/LayerFunctionBallPanel.h"

#include <algorithm>

#include "chain/Ball.h"
#include "chain/LevelManager.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaNumber.h"
#include "powerups/OxaIAPHelper.h"
#include "shooter/Shooter.h"

namespace {

constexpr const char* kAmountChanged = oxakit::OxaIAPHelper::kAmountChangedNotification;
constexpr float kPadding = 18;
constexpr float kCompactPadding = 4;
// Below a button: its count.
constexpr float kCountDepth = 22;
constexpr float kButtonRotation = -90;
constexpr int kDigitSpacing = 16;
const char* const kDigitFormat = "number/default/%d.png";
constexpr float kNumberScale = 0.8f;
constexpr engine::Vec2 kNumberOffset{5, -35};
constexpr int kMostShown = 99;
constexpr float kPlusScale = 0.35f;
constexpr engine::Vec2 kPlusOffset{13, 4};
// A two-digit count moves left by one digit's width, so "99+" stays under its button.
constexpr float kTwoDigitShift = 14;

oxakit::OxaIAPHelper* stock() {
    return oxakit::OxaIAPHelper::sharedOxaIAPHelper();
}

} // namespace

LayerFunctionBallPanel* LayerFunctionBallPanel::create(int layout) {
    // Any value but kLeftColumn becomes kRightColumn, as in arrange, so layout_ holds one of two
    // values and menuPosition needs no third case.
    auto* panel = new LayerFunctionBallPanel(layout == kLeftColumn ? kLeftColumn : kRightColumn);
    return engine::autoreleased(panel, panel->init());
}

bool LayerFunctionBallPanel::init() {
    if (!OxaBaseLayer::init())
        return false;
    reloadFunctionBallNumber(nullptr);
    return true;
}

void LayerFunctionBallPanel::onEnter() {
    OxaBaseLayer::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this, &LayerFunctionBallPanel::reloadFunctionBallNumber, kAmountChanged);
    // onChosen marks the game screen's panel, so it has to be set before this point; set later, it
    // makes the buttons work but leaves the level's state out of the dump.
    if (onChosen)
        oxakit::addStateDumpSource(&levelDump_);
}

void LayerFunctionBallPanel::onExit() {
    // Not tied to onChosen, so the source is removed even if the handler was cleared while the
    // panel was on the stage.
    oxakit::removeStateDumpSource(&levelDump_);
    engine::NotificationCenter::getInstance()->removeObserver(this, kAmountChanged);
    OxaBaseLayer::onExit();
}

engine::Vec2 LayerFunctionBallPanel::menuPosition() const {
    const engine::Vec2 origin = getVisibleOrigin();
    const engine::Size size = getVisibleSize();
    const float x = layout_ == kLeftColumn ? origin.x + 35 : origin.x + size.width - 40;
    return {x, origin.y + size.height / 2 - 30};
}

void LayerFunctionBallPanel::reloadFunctionBallNumber(engine::Ref*) {
    // Takes away the old menu and counts together. From here until the new menu is assigned, menu_
    // still points at the removed one, so nothing in between may ask for a button or its position.
    removeAllChildren();
    std::vector<engine::MenuItem*> shown;
    for (const Button& button : kButtons) {
        if (stock()->getFunctionBallNum(button.ballType) <= 0)
            continue;
        auto* item = engine::MenuItemSprite::create(
            engine::Sprite::createWithSpriteFrameName(button.picture),
            engine::Sprite::createWithSpriteFrameName(button.picture),
            engine::MenuItem::bind(this, &LayerFunctionBallPanel::onFunctionBallClicked));
        // The tag is how hasButton, getFunctionBallPosition and the click handler find the kind
        // again.
        item->setTag(button.ballType);
        item->setRotation(kButtonRotation);
        shown.push_back(item);
    }
    menu_ = engine::Menu::createWithArray(shown);
    menu_->alignItemsVerticallyWithPadding(compact_ ? kCompactPadding : kPadding);
    menu_->setPosition(menuPosition());
    addChild(menu_, kMenuZ);

    // A second pass, because each count is placed from its button's world position, which is final
    // only once the menu has been aligned, positioned and added to the panel.
    for (const Button& button : kButtons) {
        const int count = stock()->getFunctionBallNum(button.ballType);
        if (count <= 0)
            continue;
        // Three digits would run past the button's edge: a big stock shows as "99+".
        oxakit::OxaNumber* number =
            oxakit::OxaNumber::create(std::min(count, kMostShown), kDigitSpacing, kDigitFormat, true);
        // A stock of 150 shows the digits 99 and a plus placed from the last digit. As a child of
        // the number, the plus shrinks with it: 0.35 * 0.8 = 0.28 of its picture's size.
        if (count > kMostShown && !number->getDigitSprites().empty()) {
            engine::Sprite* plus = engine::Sprite::createWithSpriteFrameName("number/n4/plus.png");
            plus->setScale(kPlusScale);
            plus->setPosition(number->getDigitSprites().back()->getPosition() + kPlusOffset);
            number->addChild(plus);
        }
        number->setTag(button.ballType);
        number->setScale(kNumberScale);
        // In the panel's own space, so a shaking screen does not carry the count off.
        const float shift = count >= 10 ? kTwoDigitShift : 0;
        // A count of 7 sits at (5, -35) from its button's centre; a count of 12 sits at (-9, -35).
        number->setPosition(convertToNodeSpace(getFunctionBallPosition(button.ballType)) + kNumberOffset -
                            engine::Vec2(shift, 0));
        addChild(number, kNumberZ);
    }
}

void LayerFunctionBallPanel::arrange(int layout, bool compact) {
    layout_ = layout == kLeftColumn ? kLeftColumn : kRightColumn;
    compact_ = compact;
    // Spacing, column and count positions all follow from the two values just set, so the whole
    // panel is rebuilt rather than moved.
    reloadFunctionBallNumber(nullptr);
}

std::vector<engine::Rect> LayerFunctionBallPanel::buttonBoxes() const {
    std::vector<engine::Rect> boxes;
    if (menu_ == nullptr)
        return boxes;
    for (const engine::Node* item : menu_->getChildren()) {
        const engine::Vec2 centre = menu_->convertToWorldSpace(item->getPosition());
        const engine::Size size = item->getContentSize(); // turned a quarter: width and height swap
        // An item of 80 by 60 gives a box 60 wide and 80 + 22 = 102 high, whose lower edge lies 40
        // + 22 = 62 below the centre, so that the count is covered too.
        boxes.emplace_back(centre.x - size.height / 2, centre.y - size.width / 2 - kCountDepth, size.height,
                           size.width + kCountDepth);
    }
    return boxes;
}

bool LayerFunctionBallPanel::hasButton(int ballType) const {
    return menu_ != nullptr && menu_->getChildByTag(ballType) != nullptr;
}

engine::Vec2 LayerFunctionBallPanel::getFunctionBallPosition(int ballType) const {
    const engine::Node* item = menu_ != nullptr ? menu_->getChildByTag(ballType) : nullptr;
    return item != nullptr ? menu_->convertToWorldSpace(item->getPosition()) : engine::Vec2();
}

void LayerFunctionBallPanel::onChangeShooterBallType(const Ball* ball) {
    if (Ball::isFunctionBall(ball))
        stock()->addFunctionBallNum(ball->functionType(), 1);
}

void LayerFunctionBallPanel::onFunctionBallClicked(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Without a node there is no tag to read, so the press only clicks. The other path leaves the
    // click to pressKind, which keeps it to one sound per press.
    if (button == nullptr) {
        oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound("sound/click.mp3");
        return;
    }
    pressKind(button->getTag());
}

int LayerFunctionBallPanel::kindInStockAfter(int ballType, int step) {
    const int count = static_cast<int>(kButtons.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (kButtons[i].ballType == ballType)
            at = i;
    // Starts just outside the row, so that the first step lands on an end: index 0 going forward,
    // the last index going back.
    if (at < 0)
        at = step > 0 ? -1 : count;
    // With a listed start the last round comes back to that kind itself, so it is returned when it
    // is the only one in stock. The inner "+ count" is needed because % keeps the sign: with 8
    // buttons, one step back from index 0 gives -1, then 7.
    for (int n = 1; n <= count; ++n) {
        const int kind = kButtons[((at + step * n) % count + count) % count].ballType;
        if (stock()->getFunctionBallNum(kind) > 0)
            return kind;
    }
    return 0;
}

void LayerFunctionBallPanel::pressKind(int kind) {
    oxakit::OxaAudioManager::sharedOxaAudioManager()->playSound("sound/click.mp3");
    if (!onChosen)
        return;
    // Nothing is deducted here: the handler only receives the kind, and the count shown changes
    // only if the stock does.
    if (stock()->getFunctionBallNum(kind) > 0)
        onChosen(kind);
    else if (onOutOfStock)
        onOutOfStock();
    // Comes last, so that the new buttons and counts show whatever the handlers did to the stock.
    // It also replaces the button that was pressed.
    reloadFunctionBallNumber(nullptr);
}

void LayerFunctionBallPanel::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("layout", layout_);
    w.key("buttons").beginArray();
    for (const Button& button : kButtons) {
        // The buttons are those of the last rebuild, while the count is read from the stock now
        // and is not capped: 150 is dumped as 150 where the panel shows "99+".
        if (!hasButton(button.ballType))
            continue;
        w.beginObject();
        w.field("ballType", button.ballType);
        w.field("count", stock()->getFunctionBallNum(button.ballType));
        const engine::Vec2 at = getFunctionBallPosition(button.ballType);
        w.field("x", static_cast<double>(at.x));
        w.field("y", static_cast<double>(at.y));
        w.endObject();
    }
    w.endArray();
    w.endObject();
}
