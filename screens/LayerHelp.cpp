// The help screen: picture, back button and key.
#include "screens/LayerHelp.h"

#include "engine/LabelBMFont.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "framework/OxaBridge.h"
#include "screens/HelpControlsPage.h"
#include "screens/SceneRouter.h"
#include "screens/ScreenKit.h"

namespace {

constexpr int kPictureZ = 0;
constexpr int kMenuZ = 10;
// Below every menu; it does not swallow.
constexpr int kTouchPriority = 1;
// The page button sits in the top right corner, clear of both pages' contents.
constexpr engine::Vec2 kPageButtonInset{135, 38};
constexpr float kPageButtonScale = 0.5f;

engine::Node* pageButtonFace(engine::Color3B colour) {
    engine::LabelBMFont* face =
        engine::LabelBMFont::create("", screenkit::kTextFont, engine::TextAlignment::Center);
    face->setColor(colour);
    return face;
}

} // namespace

engine::Scene* LayerHelp::scene(int mode) {
    return wrapInScene(create(mode));
}

LayerHelp* LayerHelp::create(int mode) {
    auto* layer = new LayerHelp();
    // Set before init runs, because init chooses the touch and key handling by it.
    layer->mode_ = mode;
    return engine::autoreleased(layer, layer->init());
}

bool LayerHelp::init() {
    if (!OxaBaseLayer::init())
        return false;
    // The picture with the blurred fill of its own edges in the bars beside it, as every screen.
    picturePage_ = engine::Node::create();
    screenkit::addBackground(picturePage_, "help/help.jpg", getVisibleCenter(), kPictureZ);
    addChild(picturePage_, kPictureZ);

    controlsPage_ = HelpControlsPage::create(getVisibleCenter());
    addChild(controlsPage_, kPictureZ);

    pageButton_ =
        engine::MenuItemSprite::create(pageButtonFace({255, 214, 64}), pageButtonFace({255, 255, 255}),
                                       engine::MenuItem::bind(this, &LayerHelp::menuPageCallback));
    pageButton_->setScale(kPageButtonScale);
    pageButton_->setPosition(getVisibleOrigin() + engine::Vec2(getVisibleSize().width - kPageButtonInset.x,
                                                               getVisibleSize().height - kPageButtonInset.y));
    pageButton_->setPreferredFocus(true);
    engine::MenuItem* back = screenkit::createBackButton(
        getVisibleOrigin(), engine::MenuItem::bind(this, &LayerHelp::menuBackMain));
    engine::Menu* menu = engine::Menu::create({back, pageButton_});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);

    showPage(kPicturePage);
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
    // Claims the touch. Over a dialog, where swallowing is on, this is what keeps it from the
    // layers below.
    return true;
}

void LayerHelp::keyBackClicked() {
    menuBackMain(nullptr);
}

// A second press before the pop is applied would otherwise pop the title screen too.
void LayerHelp::menuBackMain(engine::Ref*) {
    // Comes before the click sound, so an ignored press is silent as well.
    if (screenkit::isSceneChanging())
        return;
    screenkit::playClick();
    if (mode_ == kOverDialog) {
        // There is no scene to pop here: the layer was laid over the dialog, so it only takes
        // itself away, and leaving_ stays false.
        removeFromParent();
        return;
    }
    // Keeps the result of goBack for the state dump; nothing else in this class reads it.
    leaving_ = screenkit::goBack();
}

void LayerHelp::menuPageCallback(engine::Ref*) {
    screenkit::playClick();
    showPage(page_ == kPicturePage ? kControlsPage : kPicturePage);
}

void LayerHelp::showPage(int page) {
    page_ = page;
    picturePage_->setVisible(page == kPicturePage);
    controlsPage_->setVisible(page == kControlsPage);
    // The button names the page it turns to, in gold and, pressed, in white.
    const char* text = page == kPicturePage ? "CONTROLS  >" : "<  HOW TO PLAY";
    auto* item = static_cast<engine::MenuItemSprite*>(pageButton_);
    for (engine::Node* face : {item->getNormalImage(), item->getSelectedImage()})
        static_cast<engine::LabelBMFont*>(face)->setString(text);
    item->setContentSize(item->getNormalImage()->getContentSize());
}

void LayerHelp::dumpState(oxakit::JsonWriter& w) const {
    w.beginObject();
    w.field("mode", mode_);
    w.field("leaving", leaving_);
    w.field("page", page_);
    w.endObject();
}
