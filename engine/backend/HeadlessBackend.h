// The backend with no window and no sound device: the caller advances the director in
// fixed steps, injects touches (in design coordinates), keys, pad buttons and axes and the
// mouse, all through the director's InputDispatcher as the window backend does, and
// renders any frame into an offscreen software target for pixels or a PNG. Needs no
// display: SDL's video subsystem is never started.
#pragma once

#include <memory>

#include <SDL_surface.h>

#include "engine/Input.h"
#include "engine/KeypadDispatcher.h"
#include "engine/backend/Backend.h"
#include "engine/backend/SdlRenderer.h"

namespace engine {

class Director;

class HeadlessBackend : public Backend {
  public:
    // Sets the director's frame size to `options.frameSize` and installs a HeadlessAudio.
    // nullptr (with one line on stderr) when the offscreen target cannot be made.
    static std::unique_ptr<HeadlessBackend> create(const BackendOptions& options = {});
    ~HeadlessBackend() override;

    Size frameSize() const override { return frameSize_; }
    SdlRenderer& renderer() override { return *renderer_; }
    // Steps the director `maxFrames` times (0: until it ends or a replay's last step, at
    // most an hour of steps), drawing nothing; returns 0.
    int run(int maxFrames = 0) override;
    void renderFrame() override;
    bool screenshot(const std::string& pngPath) override;

    void step(int count = 1) override;

    // Touch injection at design coordinates (origin bottom left, y up). `id` tells fingers
    // apart; a tap is a began and an ended at one point. `device` says whether a finger or
    // the left mouse button made it.
    void touchBegan(const Vec2& location, int id = 0, InputKind device = InputKind::Touch);
    void touchMoved(const Vec2& location, int id = 0, InputKind device = InputKind::Touch);
    void touchEnded(const Vec2& location, int id = 0, InputKind device = InputKind::Touch);
    void touchCancelled(const Vec2& location, int id = 0, InputKind device = InputKind::Touch);
    void tap(const Vec2& location, int id = 0, InputKind device = InputKind::Touch);
    // Back or menu key (Escape or F2 pressed and let go); true when a handler got it.
    bool pressKey(KeypadKey key);
    // Any input event, as a window would send it; true when something took it.
    bool input(const InputEvent& event);

    // The offscreen frame as last drawn by renderFrame (ARGB8888, frame-size pixels).
    const SDL_Surface* frame() const { return target_; }
    // One pixel of that frame, counted from the top left.
    Color4B pixelAt(int x, int y) const;

  private:
    HeadlessBackend() = default;
    Director* director() const;

    Size frameSize_;
    SDL_Surface* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace engine
