// The menu item base.
#include "engine/MenuItem.h"

#include <algorithm>

namespace engine {

// Keeps a button's enabled and selected flags and its callback, which activate() runs, and tests
// in hits() whether a point falls on it.
MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    return autoreleased(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may remove this item (or its whole scene): keep both alive through it.
    RefPtr<MenuItem> keepAlive(this);
    // Runs a copy, so the callback can replace this item's callback_ without destroying the
    // function being executed.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::hits(const Vec2& local) const {
    const Size& size = getContentSize();
    if (!round_)
        return Rect(0, 0, size.width, size.height).containsPoint(local);
    // The shorter side sets the circle: a 100 by 60 item has radius 30 around (50, 30), so (85,
    // 30) misses.
    const float radius = std::min(size.width, size.height) / 2;
    return local.distance({size.width / 2, size.height / 2}) <= radius;
}

} // namespace engine
