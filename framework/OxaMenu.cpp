// OxaMenu: the slip rule around the engine menu's selection, and the z-order hit test.
#include "framework/OxaMenu.h"

#include "engine/Director.h"
#include "engine/Touch.h"

namespace oxakit {

// Remembers where a press began and where it last moved, and on release compares the two to choose
// between the engine menu's normal end and its cancel. Items are picked by z-order among the
// visible, enabled children.
OxaMenu* OxaMenu::create() {
    auto* menu = new OxaMenu();
    return engine::autoreleased(menu, menu->init());
}

bool OxaMenu::init() {
    if (!engine::Menu::init())
        return false;
    setSwallowsTouches(false);
    return true;
}

void OxaMenu::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                               isSwallowsTouches());
}

bool OxaMenu::onTouchBegan(engine::Touch* touch) {
    // Both points start equal, so a tap without a move measures 0 and nothing is left over from
    // the previous press.
    pressLocation_ = lastLocation_ = touch->getLocation();
    return engine::Menu::onTouchBegan(touch);
}

void OxaMenu::onTouchMoved(engine::Touch* touch) {
    lastLocation_ = touch->getLocation();
    engine::Menu::onTouchMoved(touch);
}

void OxaMenu::onTouchEnded(engine::Touch* touch) {
    // Only the straight distance from the press to the last move counts: a finger that wanders 40
    // points and returns to within 15 still ends normally.
    if (pressLocation_.distance(lastLocation_) > kSlipTolerance) {
        engine::Menu::onTouchCancelled(touch);
        return;
    }
    engine::Menu::onTouchEnded(touch);
}

void OxaMenu::onTouchCancelled(engine::Touch* touch) {
    engine::Menu::onTouchCancelled(touch);
}

engine::MenuItem* OxaMenu::itemForTouch(engine::Touch* touch) {
    engine::MenuItem* hit = nullptr;
    for (engine::Node* child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        if (!item->hits(item->convertToNodeSpace(touch->getLocation())))
            continue;
        // The strict comparison keeps the earlier child on a tie: z-orders 1, 3, 3 give the second
        // child.
        if (!hit || item->getZOrder() > hit->getZOrder())
            hit = item;
    }
    return hit;
}

} // namespace oxakit
