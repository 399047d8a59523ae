// A menu item shown by up to three nodes (usually sprites): normal, selected and disabled.
// A missing selected or disabled picture falls back to the normal one. The item takes the
// normal picture's size; the pictures sit at its origin.
#pragma once

#include "engine/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    bool initWithNormal(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Each replaces the picture (a child of the item) of that state; nullptr removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Tints and fades every picture (they are what is drawn).
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

  protected:
    MenuItemSprite() = default;

  private:
    void replaceImage(Node*& slot, Node* image);
    // Shows the one picture that fits the current state.
    void updateImagesVisibility();

    Node* normal_ = nullptr; // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
