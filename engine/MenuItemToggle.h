// A menu item that cycles through several items (e.g. sound on / sound off): each
// activation first advances to the next state, then calls back; only the current state's
// item is shown.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {

class MenuItemToggle : public MenuItem {
  public:
    // Null entries are skipped.
    static MenuItemToggle* create(Callback callback, std::initializer_list<MenuItem*> items);
    static MenuItemToggle* createWithItems(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // Out-of-range indexes are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return selectedIndex_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemToggle() = default;

  private:
    std::vector<RefPtr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
    MenuItem* shown_ = nullptr; // the child showing the current state
};

} // namespace engine
