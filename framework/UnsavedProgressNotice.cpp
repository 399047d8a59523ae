// The unsaved-progress notice: a per-step look at the store until the notice has shown.
#include "framework/UnsavedProgressNotice.h"

#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelBMFont.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>

namespace oxakit {
namespace {

constexpr float kScale = 0.45f;
constexpr float kShownSeconds = 6.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr int kZOrder = 100000; // over every layer of any screen

} // namespace

void UnsavedProgressNotice::watch() {
    // The scheduler does not own its targets: the watch is kept here until the process ends.
    static engine::RefPtr<UnsavedProgressNotice> watching;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (watching)
        scheduler->unscheduleUpdate(watching.get());
    watching = engine::autoreleased(new UnsavedProgressNotice(), true);
    UnsavedProgressNotice* notice = watching.get();
    scheduler->scheduleUpdate([notice](float dt) { notice->check(dt); }, notice, 0);
}

std::string UnsavedProgressNotice::text(const std::string& reason) {
    return "Progress is not being saved: " + reason;
}

void UnsavedProgressNotice::check(float dt) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!label_) {
        const std::string& reason = engine::KeyValueStore::shared().unsavedReason();
        if (reason.empty() || !scene)
            return;
        label_ = engine::LabelBMFont::create(text(reason), "fonts/futura-48.fnt");
        if (!label_) {
            director->getScheduler()->unscheduleUpdate(this);
            return;
        }
        label_->setScale(kScale);
        label_->setAnchorPoint({0.5f, 0.0f});
        label_->setTag(kTag);
    }
    shownSeconds_ += dt;
    if (shownSeconds_ >= kShownSeconds + kFadeSeconds) {
        label_->removeFromParent();
        label_ = nullptr;
        director->getScheduler()->unscheduleUpdate(this);
        return;
    }
    // The notice follows the screens that come while it shows.
    if (scene && label_->getParent() != scene) {
        label_->removeFromParent();
        scene->addChild(label_.get(), kZOrder);
    }
    const engine::Vec2 origin = director->getVisibleOrigin();
    label_->setPosition({origin.x + director->getVisibleSize().width / 2, origin.y + 8});
    const float fade = std::clamp((kShownSeconds + kFadeSeconds - shownSeconds_) / kFadeSeconds, 0.0f, 1.0f);
    label_->setOpacity(static_cast<std::uint8_t>(255 * fade));
}

} // namespace oxakit
