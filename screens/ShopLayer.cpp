// The shop dialog: its board and buttons, purchases, the gold display and closing.
#include "screens/ShopLayer.h"

#include <algorithm>

#include "chain/FunctionBallKinds.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "framework/OxaAudioManager.h"
#include "framework/OxaNumber.h"
#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/LayerFunctionBallPanel.h"
#include "screens/ScreenKit.h"

namespace {

constexpr const char* kAmountChanged = oxakit::OxaIAPHelper::kAmountChangedNotification;
constexpr std::uint8_t kShadeOpacity = 230;
constexpr float kPricePadding = 53;
constexpr engine::Vec2 kLeftMenuOffset{-65, -70};
constexpr engine::Vec2 kRightMenuOffset{286, -70};
constexpr engine::Vec2 kGoldOffset{-80, -303};
constexpr engine::Vec2 kCloseOffset{338, 185};
// Two columns of this length must cover kPriceList exactly: 4 + 4 = 8. Change the list's size and
// this value together.
constexpr std::size_t kColumnLength = 4;
constexpr int kDigitSpacing = 16;
// Multiplied into the button's colours, so it darkens the picture; white in showAffordablePrices
// restores it.
constexpr engine::Color3B kUnaffordableTint{110, 110, 110};
constexpr float kNoteScale = 0.6f;
constexpr float kNoteSeconds = 1.0f;
constexpr float kNoteMargin = 24; // from the board's rim
const char* const kDigitFormat = "number/default/%d.png";

oxakit::OxaAudioManager* audio() {
    return oxakit::OxaAudioManager::sharedOxaAudioManager();
}
oxakit::OxaUserDefaultManager* settings() {
    return oxakit::OxaUserDefaultManager::sharedOxaUserDefaultManager();
}

} // namespace

// The kinds the shop sells, in the kinds table's order, tagged from 101 on.
const std::array<ShopLayer::Price, 8> ShopLayer::kPriceList = [] {
    // The slots start zeroed and are filled from the front. priceMenu reads all eight, so the
    // kinds table needs at least eight entries with a price, or a button would be built from null
    // picture names.
    std::array<Price, 8> prices{};
    std::size_t next = 0;
    for (const FunctionBallKind& kind : kFunctionBallKinds) {
        // A price of 0 keeps a kind out of the shop. Tags count sold kinds, not table rows: the
        // third priced kind gets 103 even if unpriced ones stand before it.
        if (kind.price > 0 && next < prices.size()) {
            prices[next] = {kFirstPriceTag + static_cast<int>(next), kind.shopPicture,
                            kind.shopPressedPicture, kind.price, kind.ballType};
            ++next;
        }
    }
    return prices;
}();

// The returned pointer leads into the static list, so it may be kept without owning it.
const ShopLayer::Price* ShopLayer::priceForTag(int tag) {
    for (const Price& price : kPriceList) {
        if (price.tag == tag)
            return &price;
    }
    return nullptr;
}

ShopLayer* ShopLayer::create() {
    auto* layer = new ShopLayer();
    return engine::autoreleased(layer, layer->init());
}

bool ShopLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    const engine::Vec2 centre = getVisibleCenter();

    addChild(engine::LayerColor::create({0, 0, 0, kShadeOpacity}), kShadeZ);
    board_ = engine::Sprite::createWithSpriteFrameName("shop/shopbg.png");
    board_->setAnchorPoint({0.5f, 0.5f});
    board_->setPosition(centre);
    addChild(board_, kBoardZ);

    // The left column takes list entries 0 to 3 (tags 101 to 104), the right one below entries 4
    // to 7 (tags 105 to 108).
    leftMenu_ = priceMenu(0, kColumnLength);
    leftMenu_->setPosition(centre + kLeftMenuOffset);
    addChild(leftMenu_, kBoardZ);
    rightMenu_ = priceMenu(kColumnLength, kColumnLength);
    rightMenu_->setPosition(centre + kRightMenuOffset);
    addChild(rightMenu_, kBoardZ);

    goldNumber_ =
        oxakit::OxaNumber::create(settings()->getCurrentGold(false), kDigitSpacing, kDigitFormat, true);
    goldNumber_->setPosition(centre + kGoldOffset);
    addChild(goldNumber_, kGoldZ);

    auto* close = engine::MenuItemImage::createWithSpriteFrameNames(
        "shop/buttonclose.png", "shop/buttonclosepressed.png", "",
        engine::MenuItem::bind(this, &ShopLayer::menuClose));
    // Keyboard and pad focus starts on close, so a stray confirm leaves the shop instead of
    // spending gold.
    close->setPreferredFocus(true);
    closeMenu_ = engine::Menu::create({close});
    closeMenu_->setHandlerPriority(kMenuPriority);
    closeMenu_->setPosition(centre + kCloseOffset);
    addChild(closeMenu_, kTopZ);

    // Read-only: its buttons only click, since its parent is not the game screen.
    panel_ = LayerFunctionBallPanel::create(LayerFunctionBallPanel::kRightColumn);
    // onTouchBegan uses the panel without a null check, so a shop without one must not come into
    // being.
    if (panel_ == nullptr)
        return false;
    addChild(panel_, kTopZ);
    // Needs both price menus, so it can only run once they are built.
    showAffordablePrices();
    setTouchEnabled(true);
    return true;
}

// `first + count` must stay within kPriceList; there is no check here. The buttons share one
// callback, and the tag set on each tells menuBuyFB which price row was pressed.
engine::Menu* ShopLayer::priceMenu(std::size_t first, std::size_t count) {
    std::vector<engine::MenuItem*> items;
    for (std::size_t i = first; i < first + count; ++i) {
        const Price& price = kPriceList[i];
        auto* item = engine::MenuItemImage::createWithSpriteFrameNames(
            price.picture, price.pressedPicture, "", engine::MenuItem::bind(this, &ShopLayer::menuBuyFB));
        item->setTag(price.tag);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->alignItemsVerticallyWithPadding(kPricePadding);
    // The menu has to be asked before the layer itself (-130 comes before -129), because the layer
    // claims nearly all touches and the buttons would never get theirs.
    menu->setHandlerPriority(kMenuPriority);
    return menu;
}

// ---- life cycle and touches ------------------------------------------------------------------

void ShopLayer::onEnter() {
    OxaBaseLayer::onEnter();
    // Paired with the removal in onExit, so the layer is not notified while it is off the stage.
    engine::NotificationCenter::getInstance()->addObserver(this, &ShopLayer::onCoinChanged, kAmountChanged);
}

void ShopLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kAmountChanged);
    OxaBaseLayer::onExit();
}

void ShopLayer::registerWithTouchDispatcher() {
    // The last argument makes a claimed touch stop here instead of travelling on to the screen
    // below.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kDialogPriority, true);
}

bool ShopLayer::onTouchBegan(engine::Touch* touch) {
    // The panel's menu, registered after the screen below, takes its buttons' touches first.
    engine::Menu* panelMenu = panel_->getMenu();
    // Returning false over one of the panel's buttons leaves the touch unclaimed, so it goes on to
    // the panel's menu. Elsewhere the layer claims it.
    return panelMenu == nullptr || panelMenu->itemForTouch(touch) == nullptr;
}

// ---- buttons ------------------------------------------------------------------------------------

void ShopLayer::menuBuyFB(engine::Ref* sender) {
    audio()->playSound("sound/click.mp3");
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node, or has an unlisted tag, gives null: nothing is bought and no note
    // appears, but the display is still refreshed.
    const Price* price = button != nullptr ? priceForTag(button->getTag()) : nullptr;
    // Exactly enough gold will do: 100 gold buys a ball priced 100 and leaves 0.
    if (price != nullptr && settings()->getCurrentGold(false) >= price->gold) {
        // The gold and the ball are one commit: a kill takes both or neither.
        engine::KeyValueStore::Batch purchase(engine::KeyValueStore::shared());
        // Both writes must stay inside the block where `purchase` lives; the batch ends at its
        // closing brace, before the display is refreshed and observers are told.
        settings()->addCurrentGold(-price->gold);
        oxakit::OxaIAPHelper::sharedOxaIAPHelper()->addFunctionBallNum(price->ballType, 1);
    } else if (price != nullptr) {
        sayNotEnoughGold(button);
    }
    goldNumber_->setNumber(settings()->getCurrentGold(false));
    showAffordablePrices();
    // While on the stage this layer observes the notification too, so its own post also reaches
    // onCoinChanged.
    engine::NotificationCenter::getInstance()->postNotification(kAmountChanged);
}

void ShopLayer::menuClose(engine::Ref*) {
    audio()->playSound("sound/click.mp3");
    // The callback may drop the last other reference to the dialog; without this one, the removal
    // after it would run on a destroyed object.
    engine::RefPtr<engine::Node> keepAlive(this); // the game screen's back key removes this dialog
    if (onClose_)
        onClose_();
    removeFromParent();
}

void ShopLayer::onCoinChanged(engine::Ref*) {
    audio()->playSound("sound/addcoin.mp3");
    goldNumber_->setNumber(settings()->getCurrentGold(false));
    showAffordablePrices();
}

void ShopLayer::showAffordablePrices() {
    const int gold = settings()->getCurrentGold(false);
    // Dimmed buttons stay enabled: a press still reaches menuBuyFB, which answers with the
    // not-enough-gold note.
    for (engine::Menu* menu : {leftMenu_, rightMenu_}) {
        for (engine::Node* item : menu->getChildren()) {
            const Price* price = priceForTag(item->getTag());
            const bool affordable = price != nullptr && gold >= price->gold;
            // The colour is set on the item, but its pictures are children; the cascade carries
            // the tint down to them.
            item->setCascadeColorEnabled(true);
            item->setColor(affordable ? engine::Color3B{255, 255, 255} : kUnaffordableTint);
        }
    }
}

void ShopLayer::sayNotEnoughGold(const engine::Node* button) {
    engine::LabelBMFont* note = engine::LabelBMFont::create("Not enough gold", screenkit::kTextFont);
    if (note == nullptr)
        return;
    note->setScale(kNoteScale);
    // Above the button, moved in as far as need be to stay whole on the board.
    const engine::Vec2 above =
        button->convertToWorldSpace({button->getContentSize().width * 0.5f, button->getContentSize().height});
    const engine::Rect board = board_->boundingBox();
    // Half the note's drawn width plus the margin: a text 400 wide takes 400 * 0.6 / 2 + 24 = 144.
    const float half = note->getContentSize().width * kNoteScale / 2 + kNoteMargin;
    // Only x is limited. On a board from 100 to 900 with that half of 144, a button at 850 puts
    // the note's centre at 756.
    note->setPosition({std::max(board.getMinX() + half, std::min(above.x, board.getMaxX() - half)), above.y});
    note->setCascadeOpacityEnabled(true);
    // The note rises by 40 while fading and then removes itself. It carries no tag, so quick
    // presses can show several at once.
    note->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveBy::create(kNoteSeconds, {0, 40}),
                                                       engine::FadeOut::create(kNoteSeconds)),
                                 engine::RemoveSelf::create()));
    addChild(note, kTopZ);
}

// ---- state dump ----------------------------------------------------------------------------------

void ShopLayer::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    // Dumps the number on display, not the stored gold, so a display that was not refreshed shows
    // up in the dump.
    w.field("gold", goldNumber_->getCurrentNumber());
    w.key("prices").beginArray();
    for (const Price& price : kPriceList) {
        w.beginObject();
        w.field("tag", price.tag);
        w.field("gold", price.gold);
        w.field("ballType", price.ballType);
        w.endObject();
    }
    w.endArray();
    w.endObject();
}
