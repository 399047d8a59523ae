// The toggle item.
#include "engine/MenuItemToggle.h"

namespace engine {

// Holds a list of items and keeps the current one as its child, centred and giving the toggle its
// size. Activation moves the index on, swaps the child through setSelectedIndex() and then runs
// the callback, which therefore sees the new state. The list holds references, so items outside
// the tree stay alive until their turn comes.
MenuItemToggle* MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    return createWithItems(std::move(callback), std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::createWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    return autoreleased(toggle, toggle->initWithItems(std::move(callback), items));
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& items) {
    if (!initWithCallback(std::move(callback)))
        return false;
    for (MenuItem* item : items)
        addSubItem(item);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item)
        return;
    subItems_.emplace_back(item);
    if (subItems_.size() == 1)
        setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size())
        return;
    // The index is stored before the early return, so it still moves when the same item is listed
    // twice in a row.
    selectedIndex_ = index;
    MenuItem* item = subItems_[index];
    if (shown_ == item)
        return;
    if (shown_)
        removeChild(shown_, false);
    shown_ = item;
    if (item->getParent())
        item->removeFromParentAndCleanup(false);
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2); // its anchor is its centre
}

void MenuItemToggle::activate() {
    // Checked here as well as in the base, which guards just the callback; a disabled toggle would
    // otherwise still change state.
    if (!isEnabled())
        return;
    // With three items, index 2 goes to (2 + 1) % 3 = 0.
    if (!subItems_.empty())
        setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

// Reaches the item that is current now, so call it before activate(), as MenuFocus::press() does;
// afterwards the index points at another item.
void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : subItems_)
        item->setEnabled(enabled);
}

} // namespace engine
