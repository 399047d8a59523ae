// The headless backend: offscreen frames drawn through the director's cover fit, PNG
// screenshots, injected touches and keys, and the recording audio it installs.
#include "engine/backend/HeadlessBackend.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/HeadlessAudio.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Touch.h"

namespace {

using namespace engine;

// Checks the offscreen backend from both ends: what comes out as pixels, and what goes in as
// input. The first test draws coloured layers, reads the frame back directly and through a saved
// PNG, and expects a failed save to be reported. The second sends touches and keys through the
// backend to a layer that writes them down as text, so a single comparison covers kind, position
// and order. Both create the backend before running a scene, and the shared director carries
// frames and input between the two.
class HeadlessBackendTest : public enginetest::CoreFixture {};

TEST_F(HeadlessBackendTest, FramesFollowTheFitAndScreenshotsMatchThem) {
    // 640 × 480 shows the whole 1280 × 720 design at 1/2 px per unit, frame rows 60..419,
    // with a bar of 60 px above and below it.
    BackendOptions options;
    options.frameSize = Size(640, 480);
    auto backend = HeadlessBackend::create(options);
    ASSERT_NE(backend, nullptr);
    Scene* scene = runScene();
    scene->addChild(LayerColor::create({200, 0, 0, 255}));             // the whole frame, bars too
    scene->addChild(LayerColor::create({0, 200, 0, 255}, 1280, 720));  // the design area
    // The 90 units become 45 px, so the blue square covers columns 0..44 and frame rows 375..419.
    // The probes at (43, 377) and (47, 418) sit just inside and just outside its edges, which
    // catches a wrong scale or offset of a few pixels.
    LayerColor* corner = LayerColor::create({0, 0, 200, 255}, 90, 90); // 45 px at its bottom left
    scene->addChild(corner);
    step();

    backend->renderFrame();
    struct Probe {
        int x, y;
        Color4B expected;
    } probes[] = {{2, 418, {0, 0, 200, 255}},  {43, 377, {0, 0, 200, 255}}, {47, 418, {0, 200, 0, 255}},
                  {639, 61, {0, 200, 0, 255}}, {2, 478, {200, 0, 0, 255}},  {320, 30, {200, 0, 0, 255}},
                  {639, 0, {200, 0, 0, 255}}};
    for (const Probe& p : probes) {
        const Color4B got = backend->pixelAt(p.x, p.y);
        EXPECT_EQ(got, p.expected) << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " "
                                   << int(got.b);
    }

    const auto png = std::filesystem::path(FEN_TEST_BINARY_DIR) / "headless-backend-test.png";
    ASSERT_TRUE(backend->screenshot(png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // The decoded PNG may come in another pixel layout, so it is converted to four bytes per pixel
    // before the pixels are read as Uint32.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 480);
    Uint8 r, g, b;
    // The pitch is in bytes, hence the division by 4: a row of 2560 bytes gives index 418 * 2560 /
    // 4 + 2 = 267522, the same pixel as the first probe.
    SDL_GetRGB(static_cast<const Uint32*>(image->pixels)[418 * image->pitch / 4 + 2], image->format, &r, &g,
               &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 200}));
    SDL_FreeSurface(image);

    // A missing folder, and a device that takes no bytes (the failure shows only on close).
    for (const char* unwritable : {"/nonexistent-folder/shot.png", "/dev/full"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(backend->screenshot(unwritable)) << unwritable;
        const std::string message = testing::internal::GetCapturedStderr();
        // One newline means one line of message per failed save, neither silence nor a cascade.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

class RecordingLayer : public Layer {
  public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        return autoreleased(layer, layer->init());
    }
    bool onTouchBegan(Touch* touch) override {
        events.push_back("began " + where(touch));
        // Claiming the touch is what makes its moved and ended events come to this layer.
        return true;
    }
    void onTouchMoved(Touch* touch) override { events.push_back("moved " + where(touch)); }
    void onTouchEnded(Touch* touch) override { events.push_back("ended " + where(touch)); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }
    std::vector<std::string> events;

  private:
    // Casting to int drops fractions, so the expected texts can be written with whole numbers.
    static std::string where(Touch* touch) {
        return std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch->getLocation().y));
    }
};

TEST_F(HeadlessBackendTest, InjectedTouchesAndKeysReachTheRunningScene) {
    auto backend = HeadlessBackend::create();
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(HeadlessAudio::current(), nullptr);
    Scene* scene = runScene();
    RecordingLayer* layer = RecordingLayer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    step();

    backend->touchBegan({100, 200});
    backend->touchMoved({110, 190});
    backend->touchEnded({120, 180});
    // Adds one began and one ended at the same point, with no move between them.
    backend->tap({5, 715}, 3);
    EXPECT_TRUE(backend->pressKey(KeypadKey::Back));
    EXPECT_TRUE(backend->pressKey(KeypadKey::Menu));
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 100,200", "moved 110,190", "ended 120,180",
                                                       "began 5,715", "ended 5,715", "back", "menu"}));

    // Frames were already counted by the step above, so only the difference is compared.
    const unsigned long long before = director()->getTotalFrames();
    backend->run(30);
    EXPECT_EQ(director()->getTotalFrames(), before + 30);
}

} // namespace
