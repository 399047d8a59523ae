// The back and menu keys. Every registered handler gets each key, in order of
// registration; key-enabled layers register while they are running. Adding or removing
// during a dispatch takes effect after it.
#pragma once

#include <vector>

namespace engine {

enum class KeypadKey { Back, Menu };

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    // Off during scene transitions.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Returns whether any handler got the key.
    bool dispatchKey(KeypadKey key);

  private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    std::vector<Entry> delegates_;
    std::vector<KeypadDelegate*> pendingAdds_;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

} // namespace engine
