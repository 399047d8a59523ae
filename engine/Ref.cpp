// Reference counting and the autorelease pool.
#include "engine/Ref.h"

#include <algorithm>
#include <cstdio>

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

// The unsigned count is checked before the decrement, since taking one from zero would wrap to a
// huge value. The call that takes it from 1 to 0 deletes the object, so a caller without another
// reference must not touch it afterwards.
void Ref::release() {
    if (referenceCount_ == 0) {
        std::fprintf(stderr, "engine: release() of an object that has no references left\n");
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

// The count stays unchanged: the pool takes over one existing reference, so an object queued twice
// is released twice.
Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those wait.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
