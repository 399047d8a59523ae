// Every screen fits every window: at 4:3, 16:10, 16:9 and 21:9 (and in portrait) the whole
// design area is on screen, every button a player can press lies inside the window, and
// the bars beside the design area show no sharp mirror of the background.
#include "ScreenFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "screens/GameLayer.h"
#include "screens/LayerHelp.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/ShopLayer.h"

namespace {

using screentest::ScreenFixture;

class WindowFit : public ScreenFixture {
  protected:
    // The world box of a node's content.
    static engine::Rect worldBox(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 corners[] = {node->convertToWorldSpace({0, 0}),
                                        node->convertToWorldSpace({size.width, 0}),
                                        node->convertToWorldSpace({0, size.height}),
                                        node->convertToWorldSpace({size.width, size.height})};
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const engine::Vec2& c : corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    static bool inside(const engine::Rect& box, const engine::Rect& area) {
        constexpr float kSlack = 0.5f;
        return box.getMinX() >= area.getMinX() - kSlack && box.getMaxX() <= area.getMaxX() + kSlack &&
               box.getMinY() >= area.getMinY() - kSlack && box.getMaxY() <= area.getMaxY() + kSlack;
    }

    // Every shown, enabled menu item under `node`, but those a scroll view has scrolled out
    // of its view, their middle outside it (the other theme cards, the next one peeking in).
    static void collectButtons(engine::Node* node, const engine::Rect* view,
                               std::vector<engine::Node*>& out) {
        if (!node->isVisible())
            return;
        engine::Rect viewBox;
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(node)) {
            viewBox = engine::Rect(scroll->convertToWorldSpace({0, 0}), scroll->getViewSize());
            view = &viewBox;
        }
        if (auto* item = dynamic_cast<engine::MenuItem*>(node);
            item != nullptr && item->isEnabled() &&
            (view == nullptr || view->containsPoint({worldBox(item).getMidX(), worldBox(item).getMidY()})))
            out.push_back(item);
        for (engine::Node* child : node->getChildren())
            collectButtons(child, view, out);
    }

    void expectEveryButtonOnScreen(const char* what) {
        SCOPED_TRACE(what);
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect window(director->getVisibleOrigin(), director->getVisibleSize());
        std::vector<engine::Node*> buttons;
        collectButtons(director->getRunningScene(), nullptr, buttons);
        // Without this, a screen on which no button was found would pass, as the loop would check
        // nothing.
        EXPECT_FALSE(buttons.empty());
        for (engine::Node* item : buttons) {
            const engine::Rect box = worldBox(item);
            EXPECT_TRUE(inside(box, window)) << "button at " << box.getMinX() << "," << box.getMinY()
                                             << " size " << box.size.width << "x" << box.size.height;
        }
    }

    void openLevel(int level) {
        // Set before the scene is built, since GameLayer::scene is not told the level.
        helper()->setCurrentLevel(level);
        runScreen(GameLayer::scene());
        backend->step(2);
    }
};

TEST_F(WindowFit, EveryButtonOfEveryScreenIsInsideTheWindow) {
    const engine::Size windows[] = {{1024, 768}, {1280, 800}, {1280, 720}, {2560, 1080}, {720, 1280}};
    for (const engine::Size& window : windows) {
        SCOPED_TRACE(::testing::Message() << window.width << "x" << window.height);
        start(window);
        // Fetched after start, which tears the previous game down.
        const engine::Director* director = engine::Director::getInstance();
        EXPECT_EQ(director->getVisibleDesignRect(), engine::Rect(0, 0, 1280, 720))
            << "the design area shows whole";

        runScreen(WelcomeLayer::scene());
        expectEveryButtonOnScreen("title");
        screen<WelcomeLayer>()->menuShopCallback(nullptr);
        expectEveryButtonOnScreen("shop over the title");
        // A new title, so that the back key meets it without the shop opened above.
        runScreen(WelcomeLayer::scene());
        screen<WelcomeLayer>()->keyBackClicked();
        expectEveryButtonOnScreen("quit question");
        runScreen(LayerThemeSelect::scene());
        expectEveryButtonOnScreen("themes");
        runScreen(LevelSelectLayer::scene());
        expectEveryButtonOnScreen("level grid");
        runScreen(LayerHelp::scene(0));
        expectEveryButtonOnScreen("help");
        for (int level : {1, 2, 9, 45, 60}) {
            openLevel(level);
            expectEveryButtonOnScreen("level");
            screen<GameLayer>()->onPausePressed(nullptr);
            backend->step(70); // the board has dropped in
            expectEveryButtonOnScreen("pause");
        }
        // Opened anew because the pause board still lies over the last level of the loop.
        openLevel(1);
        screen<GameLayer>()->onShopPressed(nullptr);
        expectEveryButtonOnScreen("shop over a level");
        openLevel(1);
        screen<GameLayer>()->onSkipPressed(nullptr);
        expectEveryButtonOnScreen("skip");
        for (bool won : {true, false}) {
            runScreen(NextLevelLayer::scene(won, 2));
            expectEveryButtonOnScreen(won ? "result after a win" : "result after a loss");
        }
    }
}

// The title's picture has the game's name painted into it: the bars above and below a 4:3
// design area show it blurred, so no mirrored letter shows, only a soft shaded continuation.
TEST_F(WindowFit, TheBarsShowTheBackgroundBlurred) {
    // The title, and the help screen on its picture page.
    const std::pair<const char*, engine::Scene* (*)()> screens[] = {
        {"title", &WelcomeLayer::scene}, {"help", [] { return LayerHelp::scene(0); }}};
    for (const auto& [name, scene] : screens) {
        start({1024, 768}); // bars of 96 pixels above and below
        runScreen(scene());
        backend->renderFrame();
        for (int y : {4, 48, 90, 677, 720, 763}) {
            int brightest = 0, steepest = 0;
            for (int x = 1; x < 1024; ++x) {
                const engine::Color4B left = backend->pixelAt(x - 1, y), right = backend->pixelAt(x, y);
                brightest = std::max(brightest, right.r + right.g + right.b);
                steepest = std::max({steepest, std::abs(right.r - left.r), std::abs(right.g - left.g),
                                     std::abs(right.b - left.b)});
            }
            EXPECT_GT(brightest, 30) << name << " row " << y << " shows the picture";
            EXPECT_LT(steepest, 16) << name << " row " << y << " shows no sharp edge";
        }
    }
}

} // namespace
