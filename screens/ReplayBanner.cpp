#include "screens/ReplayBanner.h"

#include "screens/HintBubble.h"

namespace {

// The caption's centre below the top of the visible area (under the HUD), and the
// controls' below it, clear of the hints at the bottom.
constexpr float kCaptionDrop = 100;
constexpr float kControlsDrop = 142;
constexpr float kControlsScale = 0.8f;

} // namespace

ReplayBanner* ReplayBanner::create(int level, const engine::Rect& visibleArea) {
    auto* banner = new ReplayBanner();
    return engine::autoreleased(banner, banner->initWithLevel(level, visibleArea));
}

std::string ReplayBanner::caption(int level) {
    return "REPLAY - level " + std::to_string(level);
}

bool ReplayBanner::initWithLevel(int level, const engine::Rect& visibleArea) {
    if (!Node::init())
        return false;
    HintBubble* title = HintBubble::create(caption(level));
    HintBubble* controls = HintBubble::create(kControls);
    if (title == nullptr || controls == nullptr)
        return false;
    const float centreX = visibleArea.origin.x + visibleArea.size.width / 2;
    title->setPosition({centreX, visibleArea.origin.y + visibleArea.size.height - kCaptionDrop});
    controls->setPosition({centreX, visibleArea.origin.y + visibleArea.size.height - kControlsDrop});
    controls->setScale(kControlsScale);
    addChild(title);
    addChild(controls);
    setTag(kBannerTag);
    return true;
}
