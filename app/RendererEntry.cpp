// RendererEntry: launch on the first surface, graphics restore on the later ones.
#include "app/RendererEntry.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/TextureCache.h"

RendererEntry& RendererEntry::shared() {
    static RendererEntry entry;
    return entry;
}

RendererEntry::Result RendererEntry::initRenderer(int width, int height, GameApplication::Options options) {
    // An existing application is what marks a later surface; the size and options of such a call
    // are not used.
    if (application_) {
        restoreGraphics();
        return Result::GraphicsRestored;
    }
    // Set before the launch, whose first step fits the design resolution to this frame.
    engine::Director::getInstance()->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    application_ = std::make_unique<GameApplication>(options);
    application_->applicationDidFinishLaunching();
    return Result::Launched;
}

void RendererEntry::restoreGraphics() {
    // Comes before the notification, so its observers run after the reload.
    engine::TextureCache::getInstance().reloadAllTextures();
    engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}
