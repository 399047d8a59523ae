// Menu items drawn by picture nodes.
#include "engine/MenuItemSprite.h"

namespace engine {

// Keeps up to three picture nodes as children of the item and shows the one that fits its state.
// Changes of picture go through replaceImage(), and changes of state go to the base class first,
// because updateImagesVisibility() reads the enabled and selected flags kept there. The slots are
// plain pointers: being a child of the item is what keeps a picture alive.
MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    return autoreleased(item, item->initWithNormal(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormal(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback)))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image)
        return;
    Node* old = slot;
    // The slot is written before the old picture is tested below; otherwise the old one would
    // still be found in its own slot and would stay a child.
    slot = image;
    // One picture may serve several states (the same sprite for normal and pressed).
    if (image && image->getParent() != this) {
        if (image->getParent())
            image->removeFromParentAndCleanup(false);
        addChild(image);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
    }
    // With A as both normal and selected, putting B in selected leaves A in place, since normal_
    // still uses it.
    if (old && old != normal_ && old != selected_ && old != disabled_)
        removeChild(old, true);
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Removing the normal picture leaves the last size, and so the hit area, unchanged.
    if (normal_)
        setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled goes before selected: a disabled item without its own picture shows the normal one,
    // even while selected.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    // Nodes are compared, not slots, so a picture shared by two states gets the same answer on
    // both visits.
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setColor(color);
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_})
        if (image)
            image->setOpacity(opacity);
}

} // namespace engine
