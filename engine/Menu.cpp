// Menu layout and touch handling.
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

// Builds a menu from a list of items, lays them out in a column or row, and turns one touch at a
// time into selection and activation. A touch claimed in onTouchBegan moves state_ from Waiting to
// TrackingTouch, and the later handlers do nothing outside that state. While tracking, each move
// repeats the hit test through itemForTouch and passes the result to selectItem. Release, cancel
// and exit all return state_ to Waiting, so the next touch can be claimed.
Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleased(menu, menu->initWithArray(items));
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init())
        return false;
    const Size design = Director::getInstance()->getDesignResolutionSize();
    setTouchPriority(TouchDispatcher::kMenuPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(design);
    setPosition(design.width / 2, design.height / 2);
    // Later entries get a higher z, so where items overlap the last one is hit first. A null entry
    // uses up no z value.
    int z = 0;
    for (MenuItem* item : items)
        if (item)
            addChild(item, z++);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child))
            out.push_back(item);
    return out;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty())
        return;
    // Starts one padding short because the loop adds one per item. Three items 40 high with
    // padding 5 give 130, so top is 65 and the centres land at 45, 0 and -45.
    float height = -padding;
    for (MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float top = height / 2;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty())
        return;
    // Widths 100 and 60 with padding 10 give 170: left starts at -85 and the centres land at -35
    // and 55.
    float width = -padding;
    for (MenuItem* item : list)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float left = -width / 2;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                       isSwallowsTouches());
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) { // topmost first
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item is passed over, so an item beneath it can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        if (item->hits(item->convertToNodeSpace(touch->getLocation())))
            return item;
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item) {
    if (item == selectedItem_)
        return;
    if (selectedItem_)
        selectedItem_->unselected();
    selectedItem_ = item;
    if (item)
        item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // Refusing while already tracking keeps a second finger from taking over the selection.
    if (state_ != State::Waiting || !enabled_ || !isVisible() || !isRunning())
        return false;
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (!ancestor->isVisible())
            return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    state_ = State::TrackingTouch;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch)
        return;
    // A miss clears the selection but keeps tracking, so sliding back onto an item selects it
    // again.
    selectItem(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (state_ != State::TrackingTouch)
        return;
    state_ = State::Waiting;
    selectItem(itemForTouch(touch)); // the release point decides
    // Holds its own reference, because selectItem(nullptr) below drops the one in selectedItem_.
    RefPtr<MenuItem> item = selectedItem_;
    if (!item)
        return;
    RefPtr<Menu> keepAlive(this); // the callback may tear down the menu's scene
    selectItem(nullptr);
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (state_ != State::TrackingTouch)
        return;
    state_ = State::Waiting;
    selectItem(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgets a pressed item before it is detached; the rest of that touch is then ignored.
    if (child && child == selectedItem_.get()) {
        selectedItem_ = nullptr;
        state_ = State::Waiting;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Without this reset, a menu that left mid-press would refuse every touch after being entered
    // again.
    if (state_ == State::TrackingTouch) {
        selectItem(nullptr);
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace engine
