// Menu focus: gathering the items a finger could press now, moving between them by
// direction, and keeping the highlight on the focused one.
#include "engine/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Director.h"
#include "engine/FocusHighlight.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace engine {

namespace {

constexpr int kHighlightZ = 10000;

struct FoundMenu {
    Menu* menu;
    int priority;
};

// Running, visible menus that take part, depth first in drawing order.
void collectMenus(Node* node, std::vector<FoundMenu>& out) {
    if (!node->isVisible() || !node->isRunning())
        return;
    if (auto* menu = dynamic_cast<Menu*>(node)) {
        if (menu->isEnabled() && menu->isTouchEnabled())
            out.push_back({menu, menu->getTouchPriority()});
    }
    for (Node* child : node->getChildren())
        collectMenus(child, out);
}

bool itemVisible(const MenuItem* item) {
    for (const Node* node = item; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

Vec2 worldCentre(const MenuItem* item) {
    const Size size = item->getContentSize();
    return item->convertToWorldSpace({size.width / 2, size.height / 2});
}

// In a scene's tree (running or not): a pushed scene's items wait under the one on top,
// while a dialog removed from its parent has left the stage.
bool onStage(const Node* node) {
    while (node->getParent() != nullptr)
        node = node->getParent();
    return dynamic_cast<const Scene*>(node) != nullptr;
}

bool onScreen(const Vec2& point) {
    const Director* director = Director::getInstance();
    const Rect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                       director->getVisibleSize().width, director->getVisibleSize().height);
    return visible.containsPoint(point);
}

} // namespace

MenuFocus::MenuFocus() = default;

// The highlight may stay a child of an item that outlives the director: that item holds it.
MenuFocus::~MenuFocus() = default;

std::vector<MenuItem*> MenuFocus::candidates(bool onScreenOnly) {
    std::vector<MenuItem*> items;
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->isInTransition())
        return items;
    std::vector<FoundMenu> menus;
    collectMenus(scene, menus);
    auto takesPart = [](Node* child) {
        auto* item = dynamic_cast<MenuItem*>(child);
        return item != nullptr && item->isEnabled() && itemVisible(item) ? item : nullptr;
    };
    // A dialog still flying in counts already: nothing below it takes the focus meanwhile.
    int urgent = std::numeric_limits<int>::max();
    for (const FoundMenu& found : menus)
        for (Node* child : found.menu->getChildren())
            if (takesPart(child) != nullptr)
                urgent = std::min(urgent, found.priority);
    for (const FoundMenu& found : menus) {
        if (found.priority != urgent)
            continue;
        for (Node* child : found.menu->getChildren())
            if (MenuItem* item = takesPart(child);
                item != nullptr && (!onScreenOnly || onScreen(worldCentre(item))))
                items.push_back(item);
    }
    return items;
}

MenuItem* MenuFocus::highlighted() const {
    return highlight_ != nullptr ? dynamic_cast<MenuItem*>(highlight_->getParent()) : nullptr;
}

MenuItem* MenuFocus::focused() const {
    MenuItem* item = highlighted();
    if (item == nullptr)
        return nullptr;
    // An item scrolling or sliding off the screen keeps the focus it was given.
    for (MenuItem* candidate : candidates(false))
        if (candidate == item)
            return item;
    return nullptr;
}

void MenuFocus::setFocus(MenuItem* item) {
    // Made on first use: nodes cannot be made while the director is being built.
    if (highlight_ == nullptr) {
        highlight_ = FocusHighlight::create();
        highlight_->setVisible(false);
    }
    if (highlight_->getParent() == item)
        return;
    const bool shown = highlight_->isVisible();
    if (highlight_->getParent() != nullptr)
        highlight_->removeFromParent();
    if (item != nullptr) {
        item->addChild(highlight_, kHighlightZ);
        highlight_->setVisible(shown);
    }
}

MenuItem* MenuFocus::ensureFocus() {
    if (MenuItem* item = focused())
        return item;
    if (MenuItem* lost = highlighted(); lost != nullptr && onStage(lost))
        covered_.emplace_back(lost);
    std::erase_if(covered_, [](const RefPtr<MenuItem>& item) { return !onStage(item.get()); });
    const std::vector<MenuItem*> all = candidates(false);
    // The newest covered item that can take the focus again has it back.
    for (auto it = covered_.rbegin(); it != covered_.rend(); ++it) {
        MenuItem* item = it->get();
        if (std::find(all.begin(), all.end(), item) != all.end()) {
            setFocus(item);
            covered_.erase(std::next(it).base(), covered_.end());
            return item;
        }
    }
    // The preferred item, once it is on the screen (a dialog may still be flying in);
    // without one, the first item on the screen.
    const auto preferred =
        std::find_if(all.begin(), all.end(), [](MenuItem* i) { return i->isPreferredFocus(); });
    MenuItem* chosen = nullptr;
    if (preferred != all.end()) {
        chosen = onScreen(worldCentre(*preferred)) ? *preferred : nullptr;
    } else {
        const std::vector<MenuItem*> shown = candidates(true);
        chosen = shown.empty() ? nullptr : shown.front();
    }
    setFocus(chosen);
    return chosen;
}

bool MenuFocus::move(const Vec2& direction) {
    MenuItem* current = focused();
    if (current == nullptr)
        return ensureFocus() != nullptr;
    const Vec2 from = worldCentre(current);
    // The nearest item within 45 degrees of the direction; none there keeps the focus.
    MenuItem* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : candidates(true)) {
        if (item == current)
            continue;
        const Vec2 offset = worldCentre(item) - from;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        if (along <= 1 || across >= along)
            continue;
        const float score = along + 2 * across;
        if (score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    if (best != nullptr)
        setFocus(best);
    return true;
}

bool MenuFocus::press() {
    MenuItem* current = ensureFocus();
    if (current == nullptr)
        return false;
    RefPtr<MenuItem> hold(current);
    current->selected();
    current->unselected();
    current->activate();
    return true;
}

void MenuFocus::refresh(bool show) {
    // Checked even while hidden: a dialog taken away must not keep its focus for its next showing.
    if (MenuItem* item = highlighted(); item != nullptr && !onStage(item))
        setFocus(nullptr);
    const bool visible = show && ensureFocus() != nullptr;
    if (highlight_ != nullptr)
        highlight_->setVisible(visible);
}

} // namespace engine
