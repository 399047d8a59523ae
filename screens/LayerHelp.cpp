// The help screen: picture, back button and key.
#include "screens/LayerHelp.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "framework/OxaBridge.h"
#include "screens/ScreenKit.h"

namespace {

constexpr int kPictureZ = 0;
constexpr int kMenuZ = 10;
// Below every menu; it does not swallow.
constexpr int kTouchPriority = 1;

} // namespace

engine::Scene* LayerHelp::scene(int mode) {
    return wrapInScene(create(mode));
}

LayerHelp* LayerHelp::create(int mode) {
    auto* layer = new LayerHelp();
    layer->mode_ = mode;
    return engine::autoreleased(layer, layer->init());
}

bool LayerHelp::init() {
    if (!OxaBaseLayer::init())
        return false;
    helpPicture_ = engine::Sprite::create("help/help.jpg");
    helpPicture_->setPosition(getVisibleCenter());
    addChild(helpPicture_, kPictureZ);

    engine::Menu* menu = engine::Menu::create({screenkit::createBackButton(
        getVisibleOrigin(), engine::MenuItem::bind(this, &LayerHelp::menuBackMain))});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);

    oxakit::OxaBridge::hideBanner();
    if (mode_ == kOverDialog) {
        // The screen below routes the back key here; nothing under the picture reacts.
        menu->setHandlerPriority(kOverDialogMenuPriority);
        setTouchPriority(kOverDialogPriority);
        setSwallowsTouches(true);
    } else {
        setKeypadEnabled(true);
        setTouchPriority(kTouchPriority);
        setSwallowsTouches(false);
    }
    setTouchEnabled(true);
    return true;
}

bool LayerHelp::onTouchBegan(engine::Touch*) {
    return true;
}

void LayerHelp::keyBackClicked() {
    menuBackMain(nullptr);
}

// A second press before the pop is applied would otherwise pop the title screen too.
void LayerHelp::menuBackMain(engine::Ref*) {
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    if (mode_ == kOverDialog) {
        removeFromParent();
        return;
    }
    leaving_ = screenkit::popScene();
}

void LayerHelp::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("mode", mode_);
    w.field("leaving", leaving_);
    w.endObject();
}
