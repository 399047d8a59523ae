// Named notifications. Observers (any object, by address) are called in the order they
// registered. An observer registered with an object hears only posts of that object (or
// posts without one). Removing or adding observers during a post is safe: a removed
// observer is not called again, an added one hears the next post.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    // Forgets every observer (tests and shutdown).
    static void purge();

    // A second registration of the same (target, name) is ignored.
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* object = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*fn)(Ref*), const std::string& name, Ref* object = nullptr) {
        addObserver(
            static_cast<const void*>(target), [target, fn](Ref* o) { (target->*fn)(o); }, name, object);
    }
    void removeObserver(const void* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;

  private:
    struct Observer {
        const void* target;
        Callback callback;
        std::string name;
        Ref* object;
        bool removed;
    };
    void compact();

    std::vector<Observer> observers_;
    std::vector<Observer> pendingAdds_;
    int postDepth_ = 0;
};

} // namespace engine
