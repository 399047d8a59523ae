// The quit question: its line of text, cancel and ok over a dark shade.
#include "screens/QuitLayer.h"

#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/TouchDispatcher.h"
#include "framework/OxaBridge.h"
#include "screens/ScreenKit.h"

namespace {

// No board: the shop's boards carry their own titles; the darker shade sets the question off.
constexpr std::uint8_t kShadeOpacity = 200;
constexpr float kMenuPadding = 30;
constexpr float kMenuDrop = 100;
constexpr float kTextRise = 40;
constexpr float kTextScale = 1.0f;
constexpr const char* kQuestion = "Quit the game?";

} // namespace

QuitLayer* QuitLayer::create() {
    auto* layer = new QuitLayer();
    return engine::autoreleased(layer, layer->init());
}

bool QuitLayer::init() {
    if (!initWithColor({0, 0, 0, kShadeOpacity}))
        return false;
    const engine::Rect area = engine::Director::getInstance()->getVisibleDesignRect();
    const engine::Vec2 centre{area.getMidX(), area.getMidY()};

    if (engine::LabelBMFont* text = engine::LabelBMFont::create(kQuestion, "fonts/futura-48.fnt")) {
        text->setScale(kTextScale);
        text->setPosition(centre + engine::Vec2(0, kTextRise));
        addChild(text, kMenuZ);
    }

    auto* cancel = engine::MenuItemImage::createWithSpriteFrameNames(
        "shop/buttoncancel.png", "shop/buttoncancelpressed.png", "",
        engine::MenuItem::bind(this, &QuitLayer::menuCancelCallback));
    auto* ok = engine::MenuItemImage::createWithSpriteFrameNames(
        "shop/buttonok.png", "shop/buttonokpressed.png", "",
        engine::MenuItem::bind(this, &QuitLayer::menuQuitCallback));
    // A stray Return or pad A keeps the game going: the keyboard and pad focus starts on cancel.
    cancel->setPreferredFocus(true);
    menu_ = engine::Menu::create({cancel, ok});
    menu_->alignItemsHorizontallyWithPadding(kMenuPadding);
    menu_->setPosition(centre - engine::Vec2(0, kMenuDrop));
    menu_->setHandlerPriority(kMenuPriority);
    addChild(menu_, kMenuZ);

    setTouchEnabled(true);
    return true;
}

void QuitLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kDialogPriority, true);
}

bool QuitLayer::onTouchBegan(engine::Touch*) {
    return true;
}

void QuitLayer::menuQuitCallback(engine::Ref*) {
    screenkit::playClick();
    oxakit::OxaBridge::exit(oxakit::kExitNormal);
}

void QuitLayer::menuCancelCallback(engine::Ref*) {
    screenkit::playClick();
    removeFromParent();
}
