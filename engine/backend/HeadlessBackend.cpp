// Headless backend: a software renderer over an ARGB surface, the recording audio, and
// the director driven by explicit calls.
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/HeadlessAudio.h"

namespace engine {

namespace {

// run(0) stops after this many steps even when nothing ends the director: an hour.
constexpr int kMaxUnboundedSteps = 60 * 60 * 60;

} // namespace

// Every early return destroys the half-built backend, whose destructor copes with a null renderer
// and a null surface. The audio is installed last, so a failed call leaves the current one in
// place.
std::unique_ptr<HeadlessBackend> HeadlessBackend::create(const BackendOptions& options) {
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    const int width = static_cast<int>(std::lround(options.frameSize.width));
    const int height = static_cast<int>(std::lround(options.frameSize.height));
    // Tested after rounding: a width of 0.4 becomes 0 and is refused, while 0.5 becomes 1 and
    // passes.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "engine: headless frame size %dx%d is empty\n", width, height);
        return nullptr;
    }
    // Keeps the rounded size, so the director's frame matches the surface pixel for pixel.
    backend->frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    backend->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!backend->target_) {
        std::fprintf(stderr, "engine: cannot make a %dx%d offscreen frame: %s\n", width, height,
                     SDL_GetError());
        return nullptr;
    }
    backend->renderer_ = SdlRenderer::createSoftware(backend->target_);
    if (!backend->renderer_)
        return nullptr;

    Audio::setCurrent(std::make_unique<HeadlessAudio>());
    // Called for its side effect: the director has the frame size before the caller builds any
    // scene.
    backend->director();
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset(); // before the surface it draws into
    SDL_FreeSurface(target_);
}

Director* HeadlessBackend::director() const {
    // Tests purge the director between cases; a fresh one learns the frame size again.
    Director* director = Director::getInstance();
    if (director->getFrameSize() != frameSize_)
        director->setFrameSize(frameSize_);
    return director;
}

int HeadlessBackend::run(int maxFrames) {
    Director* director = this->director();
    // A negative count is treated like 0 and gets the cap of 216000 steps.
    const int limit = maxFrames > 0 ? maxFrames : kMaxUnboundedSteps;
    // The replay hook comes last in the test, so it is not called once the limit is reached or the
    // director has ended; when it returns false, no further step runs.
    for (int i = 0; i < limit && !director->hasEnded() && (!replayStep_ || replayStep_()); ++i)
        director->step();
    return 0;
}

void HeadlessBackend::renderFrame() {
    // The result is dropped on purpose: the call gives a director made since the last frame its
    // size before the scene is drawn.
    director();
    drawRunningScene(*renderer_);
}

// Draws afresh, so the picture shows the state after the latest steps and input without advancing
// time.
bool HeadlessBackend::screenshot(const std::string& pngPath) {
    renderFrame();
    return writePng(*renderer_, pngPath);
}

void HeadlessBackend::step(int count) {
    director()->step(count);
}

bool HeadlessBackend::input(const InputEvent& event) {
    return director()->getInputDispatcher()->dispatch(event);
}

void HeadlessBackend::touchBegan(const Vec2& location, int id, InputKind device) {
    input(InputEvent::touch(InputEvent::Kind::TouchBegan, id, location, device));
}

void HeadlessBackend::touchMoved(const Vec2& location, int id, InputKind device) {
    input(InputEvent::touch(InputEvent::Kind::TouchMoved, id, location, device));
}

void HeadlessBackend::touchEnded(const Vec2& location, int id, InputKind device) {
    input(InputEvent::touch(InputEvent::Kind::TouchEnded, id, location, device));
}

void HeadlessBackend::touchCancelled(const Vec2& location, int id, InputKind device) {
    input(InputEvent::touch(InputEvent::Kind::TouchCancelled, id, location, device));
}

// Both events go out with no step between them, so no game time passes during the tap.
void HeadlessBackend::tap(const Vec2& location, int id, InputKind device) {
    touchBegan(location, id, device);
    touchEnded(location, id, device);
}

// The result comes from the press alone; the release is sent even when nothing took the press, so
// the key does not stay down.
bool HeadlessBackend::pressKey(KeypadKey key) {
    const KeyCode code = keyForKeypadKey(key);
    const bool taken = input(InputEvent::keyDown(code));
    input(InputEvent::keyUp(code));
    return taken;
}

Color4B HeadlessBackend::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= target_->w || y >= target_->h)
        return {0, 0, 0, 0};
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to 32-bit pixels: (3, 2) lies at byte 2 * pitch + 12.
    const auto* row = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch;
    Color4B color;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], target_->format, &color.r, &color.g, &color.b,
                &color.a);
    return color;
}

} // namespace engine
