// Layer: registers its touch and key handlers while it runs.
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

// Keeps a node's registrations with the director's touch and keypad dispatchers in step with
// whether it is running. The enabled flags record what the caller wants, the registered flags what
// has been handed to the dispatchers. onEnter turns the first into the second, onExit undoes it,
// and the setters act at once on a running layer.
Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleased(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The keypad dispatcher holds a bare pointer, so a layer destroyed while still registered must
// take itself out here.
Layer::~Layer() {
    unregisterTouches();
    if (keypadRegistered_)
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (touchMode_ == TouchMode::OneByOne)
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    else
        dispatcher->addStandardDelegate(this, touchPriority_);
}

void Layer::unregisterTouches() {
    if (!touchRegistered_)
        return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

// Mode, priority and swallowing are read only at registration, so a change takes effect by
// removing the layer and adding it again. A disabled or stopped layer ends up unregistered.
void Layer::reregisterTouches() {
    unregisterTouches();
    if (touchEnabled_ && isRunning()) {
        registerWithTouchDispatcher();
        // Set here and not in the virtual call, so overrides need not keep the flag.
        touchRegistered_ = true;
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    reregisterTouches();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode)
        return;
    touchMode_ = mode;
    if (touchRegistered_)
        reregisterTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority)
        return;
    touchPriority_ = priority;
    if (touchRegistered_)
        reregisterTouches();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows)
        return;
    swallowsTouches_ = swallows;
    if (touchRegistered_)
        reregisterTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled)
        return;
    keypadEnabled_ = enabled;
    // While the layer is not running the flag alone is enough: onEnter reads it.
    if (!isRunning())
        return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
    keypadRegistered_ = enabled;
}

void Layer::onEnter() {
    // Registered before the children enter, so that children with the same priority
    // (registered later) are asked first.
    if (touchEnabled_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    Node::onEnter();
    // The keypad dispatcher calls in order of registration, so children that register while
    // entering get the key before this layer.
    if (keypadEnabled_) {
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
        keypadRegistered_ = true;
    }
}

void Layer::onExit() {
    unregisterTouches();
    if (keypadRegistered_) {
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

} // namespace engine
