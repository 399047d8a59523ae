// The one entry for input: keys, pad buttons and the stick made into commands (several
// sources of one command, the stick's hysteresis), handlers in priority order, the back and
// menu keys, transitions, and the menu focus moving between buttons and into a dialog.
#include "engine/InputDispatcher.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using Events = std::vector<std::string>;

KeyCode key(const char* name) {
    return *keyFromName(name);
}

struct CommandLog : InputCommandHandler {
    std::string name;
    Events* log = nullptr;
    bool takes = true;
    bool onInputCommand(InputCommand command, bool pressed) override {
        log->push_back(name + ":" + std::to_string(static_cast<int>(command)) + (pressed ? "+" : "-"));
        return takes;
    }
};

class KeyLayer : public Layer {
  public:
    static KeyLayer* create(Events* log) {
        auto* layer = new KeyLayer();
        layer->log_ = log;
        return autoreleased(layer, layer->init());
    }
    bool init() override {
        if (!Layer::init())
            return false;
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override { log_->push_back("back"); }
    void keyMenuClicked() override { log_->push_back("menu"); }

  private:
    Events* log_ = nullptr;
};

class InputDispatcherTest : public CoreFixture {
  protected:
    InputDispatcher* input() const { return director()->getInputDispatcher(); }
    static std::string cmd(InputCommand c, bool pressed) {
        return "h:" + std::to_string(static_cast<int>(c)) + (pressed ? "+" : "-");
    }
};

TEST_F(InputDispatcherTest, ACommandIsPressedByItsFirstSourceAndReleasedByItsLast) {
    runScene();
    Events log;
    CommandLog handler;
    handler.name = "h", handler.log = &log;
    input()->addHandler(&handler, 0);

    input()->dispatch(InputEvent::keyDown(key("Left")));
    input()->dispatch(InputEvent::keyDown(key("A"))); // a second source: no new press
    input()->dispatch(InputEvent::padButton(PadButton::DpadLeft, true));
    input()->dispatch(InputEvent::keyUp(key("Left")));
    input()->dispatch(InputEvent::keyUp(key("A")));
    EXPECT_TRUE(input()->isHeld(InputCommand::Left));
    input()->dispatch(InputEvent::padButton(PadButton::DpadLeft, false));
    EXPECT_FALSE(input()->isHeld(InputCommand::Left));
    EXPECT_EQ(log, (Events{cmd(InputCommand::Left, true), cmd(InputCommand::Left, false)}));
    EXPECT_EQ(lastInputKind(), InputKind::Pad);
    log.clear();

    // The stick: pressed past 0.5, held down to 0.35, its y grows downward.
    for (float x : {0.3f, 0.6f, 0.4f, 0.3f, -0.7f, 0.0f})
        input()->dispatch(InputEvent::padAxis(PadAxis::LeftX, x));
    input()->dispatch(InputEvent::padAxis(PadAxis::LeftY, 0.9f));
    EXPECT_EQ(log, (Events{cmd(InputCommand::Right, true), cmd(InputCommand::Right, false),
                           cmd(InputCommand::Left, true), cmd(InputCommand::Left, false),
                           cmd(InputCommand::Down, true)}));
    input()->dispatch(InputEvent::padAxis(PadAxis::LeftX, 0.1f));
    EXPECT_EQ(input()->stickX(), 0.0f); // inside the dead zone
    input()->dispatch(InputEvent::padAxis(PadAxis::LeftX, -0.8f));
    EXPECT_FLOAT_EQ(input()->stickX(), -0.8f);

    // Everything held is let go at once (the window lost the focus).
    log.clear();
    input()->releaseHeld();
    EXPECT_EQ(log, (Events{cmd(InputCommand::Left, false), cmd(InputCommand::Down, false)}));
    input()->removeHandler(&handler);
}

TEST_F(InputDispatcherTest, HandlersInPriorityOrderBackAndMenuKeysAndNothingDuringATransition) {
    Scene* scene = runScene();
    Events log;
    scene->addChild(KeyLayer::create(&log));
    CommandLog first, second;
    first.name = "first", first.log = &log, first.takes = false;
    second.name = "second", second.log = &log;
    input()->addHandler(&second, 0);
    input()->addHandler(&first, -1);

    for (const char* name : {"Space", "Escape", "Backspace", "F2"}) {
        input()->dispatch(InputEvent::keyDown(key(name)));
        input()->dispatch(InputEvent::keyUp(key(name)));
    }
    for (PadButton button : {PadButton::B, PadButton::Start, PadButton::X}) {
        input()->dispatch(InputEvent::padButton(button, true));
        input()->dispatch(InputEvent::padButton(button, false));
    }
    const std::string confirm = std::to_string(static_cast<int>(InputCommand::Confirm));
    const std::string swap = std::to_string(static_cast<int>(InputCommand::Swap));
    EXPECT_EQ(
        log, (Events{"first:" + confirm + "+", "second:" + confirm + "+", "first:" + confirm + "-",
                     "second:" + confirm + "-", "back", "back", "menu", "back", "menu", "first:" + swap + "+",
                     "second:" + swap + "+", "first:" + swap + "-", "second:" + swap + "-"}));

    log.clear();
    director()->replaceScene(TransitionFade::create(1.0f, Scene::create()));
    director()->step(2);
    input()->dispatch(InputEvent::keyDown(key("Return")));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(input()->isHeld(InputCommand::Confirm)); // still counted, so its release pairs up
    input()->removeHandler(&first);
    input()->removeHandler(&second);
}

TEST_F(InputDispatcherTest, TheFocusMovesWithin45DegreesAndADialogsButtonsTakeItAlone) {
    Scene* scene = runScene();
    Events pressed;
    auto button = [&](const char* name, Vec2 at) {
        MenuItem* item = MenuItem::create([&pressed, name](Ref*) { pressed.push_back(name); });
        item->setContentSize({100, 60});
        item->setPosition(at);
        return item;
    };
    // A row of three and one button below the middle; the menu's origin at the bottom left.
    MenuItem* left = button("left", {300, 400});
    MenuItem* middle = button("middle", {640, 400});
    MenuItem* right = button("right", {980, 400});
    MenuItem* below = button("below", {700, 200});
    middle->setPreferredFocus(true);
    Menu* menu = Menu::create({left, middle, right, below});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    noteInputKind(InputKind::Keyboard);
    director()->step();
    EXPECT_EQ(input()->focus().focused(), middle);

    auto tap = [&](const char* name) {
        input()->dispatch(InputEvent::keyDown(key(name)));
        input()->dispatch(InputEvent::keyUp(key(name)));
        return input()->focus().focused();
    };
    EXPECT_EQ(tap("Right"), right);
    EXPECT_EQ(tap("Right"), right); // nothing further: no wrapping
    EXPECT_EQ(tap("Down"), right);  // "below" lies more than 45 degrees off
    EXPECT_EQ(tap("Left"), middle);
    EXPECT_EQ(tap("Down"), below);
    EXPECT_EQ(tap("Up"), middle);
    tap("Return");
    EXPECT_EQ(pressed, (Events{"middle"}));

    // A dialog's menu at a more urgent priority takes the focus; the screen's buttons do not.
    MenuItem* ok = button("ok", {640, 300});
    Menu* dialog = Menu::create({ok});
    dialog->setPosition(0, 0);
    dialog->setHandlerPriority(-130);
    scene->addChild(dialog);
    director()->step();
    EXPECT_EQ(input()->focus().focused(), ok);
    EXPECT_EQ(tap("Up"), ok);
    tap("Space");
    EXPECT_EQ(pressed, (Events{"middle", "ok"}));
    dialog->removeFromParent();
    director()->step();
    EXPECT_EQ(input()->focus().focused(), middle); // back to the screen's preferred button

    // The frame shows only while the keyboard or a pad was the last input.
    Node* frame = middle->getChildren().back();
    EXPECT_TRUE(frame->isVisible());
    noteInputKind(InputKind::Mouse);
    director()->step();
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
