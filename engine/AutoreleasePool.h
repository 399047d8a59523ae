// The pool behind Ref::autorelease(): objects handed to it are released once when it drains.
// The director drains it after every step; tests may drain it themselves.
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    // Releases every pooled object once. Objects autoreleased while draining are kept
    // for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

} // namespace engine
