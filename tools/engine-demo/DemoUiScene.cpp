// The UI scene, one function per showcase like the first scene, and the way between the
// two scenes: buttons (and the back key) that replace the scene through a transition.
#include "DemoUiScene.h"

#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TransitionFade.h"
#include "engine/TransitionProgressOutIn.h"

#include "DemoScene.h"
#include "DemoUiArt.h"

namespace demo {

namespace {

using namespace engine;

constexpr float kTransitionSeconds = 0.8f;

LabelBMFont* label(const std::string& text, const Vec2& position, float scale,
                   const Color3B& color = {255, 255, 255}) {
    LabelBMFont* l = LabelBMFont::create(text, kUiFont, TextAlignment::Center);
    l->setPosition(position);
    l->setScale(scale);
    l->setColor(color);
    return l;
}

// A picture button with its caption on top.
MenuItemImage* button(const std::string& caption, MenuItem::Callback callback) {
    MenuItemImage* item =
        MenuItemImage::create(kUiButton, kUiButtonPressed, kUiButtonDisabled, std::move(callback));
    const Size size = item->getContentSize();
    item->addChild(label(caption, {size.width / 2, size.height / 2 + 1}, 0.5f), 1);
    return item;
}

void goTo(Scene* (*makeScene)(), bool progress) {
    Scene* next = makeScene();
    Director::getInstance()->replaceScene(
        progress ? static_cast<Scene*>(TransitionProgressOutIn::create(kTransitionSeconds, next))
                 : TransitionFade::create(kTransitionSeconds, next));
}

// The back key leaves the UI scene through the progress transition.
class BackKeyLayer : public Layer {
  public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        return autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init())
            return false;
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { goTo(createShowcaseScene, true); }
};

void addBackdrop(Scene* scene) {
    scene->addChild(LayerColor::create({20, 16, 38, 255}), -10);
    LayerColor* band = LayerColor::create({44, 30, 74, 255}, 1280, 300);
    scene->addChild(band, -9);
    scene->addChild(label("ENGINE UI", {640, 664}, 1.0f, {255, 214, 110}));
    scene->addChild(BackKeyLayer::create());
}

// Buttons aligned in a column: two lead back through the two transitions, one is
// disabled; below them a switch that flips its picture on each press.
void addMenu(Scene* scene) {
    LabelBMFont* status = label("PRESS A BUTTON", {190, 180}, 0.4f, {170, 190, 255});
    scene->addChild(status);
    MenuItemImage* disabled = button("DISABLED", nullptr);
    disabled->setEnabled(false);
    Menu* menu = Menu::create({button("FADE", [](Ref*) { goTo(createShowcaseScene, false); }),
                               button("PROGRESS", [](Ref*) { goTo(createShowcaseScene, true); }), disabled});
    menu->alignItemsVerticallyWithPadding(18);
    menu->setPosition(190, 470);
    scene->addChild(menu);

    MenuItemToggle* sound = MenuItemToggle::create(
        [status](Ref* sender) {
            const bool on = static_cast<MenuItemToggle*>(sender)->getSelectedIndex() == 0;
            status->setString(on ? "SOUND ON" : "SOUND OFF");
        },
        {MenuItemImage::create(kUiSwitchOn, kUiSwitchOn), MenuItemImage::create(kUiSwitchOff, kUiSwitchOff)});
    Menu* switches = Menu::create({sound});
    switches->setPosition(250, 250);
    scene->addChild(switches);
    scene->addChild(label("SOUND", {120, 250}, 0.5f));
}

// Twelve numbered cards on a strip wider than its view; the offset label above it follows
// the view's scroll notices (it is the view's delegate, in the same scene).
class OffsetLabel : public Node, public ScrollViewDelegate {
  public:
    static OffsetLabel* create(const Vec2& position) {
        auto* node = new OffsetLabel();
        return autoreleased(node, node->initAt(position));
    }
    void scrollViewDidScroll(ScrollView* view) override {
        text_->setString("OFFSET " +
                         std::to_string(static_cast<int>(std::lround(view->getContentOffset().x))));
    }

  private:
    bool initAt(const Vec2& position) {
        if (!Node::init())
            return false;
        text_ = label("OFFSET 0", position, 0.4f, {170, 190, 255});
        addChild(text_);
        return true;
    }
    LabelBMFont* text_ = nullptr;
};

void addCards(Scene* scene) {
    const Size view{820, 220};
    const Vec2 place{420, 36};
    LayerColor* frame = LayerColor::create({255, 255, 255, 22}, view.width, view.height);
    frame->setPosition(place);
    scene->addChild(frame);

    Layer* strip = Layer::create();
    constexpr int kCards = 12;
    strip->setContentSize({kCards * 170.0f + 20, view.height});
    for (int i = 0; i < kCards; ++i) {
        Sprite* cardSprite = Sprite::create(kUiCard);
        cardSprite->setPosition(95 + i * 170.0f, view.height / 2);
        cardSprite->addChild(label(std::to_string(i + 1), {75, 95}, 1.2f, {120, 50, 20}));
        strip->addChild(cardSprite);
    }
    ScrollView* cards = ScrollView::create(view, strip);
    cards->setDirection(ScrollViewDirection::Horizontal);
    cards->setPosition(place);
    scene->addChild(cards);

    OffsetLabel* offset = OffsetLabel::create({place.x + view.width / 2, place.y + view.height + 20});
    scene->addChild(offset);
    cards->setDelegate(offset);
}

// A fountain in gravity mode and a vortex in radius mode, both read from particle files.
void addParticles(Scene* scene) {
    if (ParticleSystem* fountain = ParticleSystem::create(kUiFountain)) {
        fountain->setPosition(1150, 300);
        scene->addChild(fountain, 2);
    }
    if (ParticleSystem* vortex = ParticleSystem::create(kUiVortex)) {
        vortex->setPosition(900, 500);
        scene->addChild(vortex, 2);
    }
}

// A ball on a figure of eight with a streak behind it, and the built-in sparkle going
// round a circle, leaving its particles where they were born.
void addFollowers(Scene* scene) {
    Sprite* ball = Sprite::createWithSpriteFrameName("ball_red.png");
    scene->addChild(ball, 4);
    MotionStreak* streak = MotionStreak::create(0.6f, 3, 44, {255, 190, 110}, kUiRibbon);
    streak->setBlendMode(BlendMode::Additive);
    scene->addChild(streak, 3);

    ParticleSystem* sparkle =
        ParticleSystem::createRadialSparkle(TextureCache::getInstance().addImage(kUiSpark));
    sparkle->setPositionType(ParticlePositionType::Free);
    scene->addChild(sparkle, 4);

    auto place = [ball, streak, sparkle](float t) {
        const Vec2 eight = Vec2{600, 450} + Vec2{150 * std::sin(t * 1.4f), 90 * std::sin(t * 2.8f)};
        ball->setPosition(eight);
        streak->setPosition(eight);
        sparkle->setPosition(Vec2{1100, 560} + Vec2::forAngle(t * 2.2f) * 95);
    };
    place(0);
    auto time = std::make_shared<float>(0);
    scene->schedule(
        [place, time](float dt) {
            *time += dt;
            place(*time);
        },
        "demo.followers");
}

using Showcase = void (*)(Scene*);
constexpr Showcase kUiShowcases[] = {addBackdrop, addMenu, addCards, addParticles, addFollowers};

} // namespace

Scene* createUiScene() {
    Scene* scene = Scene::create();
    for (Showcase showcase : kUiShowcases)
        showcase(scene);
    return scene;
}

Scene* createShowcaseScene() {
    Scene* scene = createDemoScene();
    Menu* menu = Menu::create({button("UI DEMO >", [](Ref*) { goTo(createUiScene, false); })});
    menu->setPosition(1110, 95);
    scene->addChild(menu, 10);
    return scene;
}

} // namespace demo
