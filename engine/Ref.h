// Intrusive reference counting for the engine's shared objects. An object starts with one
// reference; release() deletes it at zero; autorelease() hands that reference to the pool,
// which releases it when the director drains the pool at the end of the current step.
#pragma once

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Releases once when the autorelease pool is next drained. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

// The second half of every T::create(): autoreleases `object` when `initialised`, else
// deletes it and returns nullptr. Usage: `auto* n = new T(); return autoreleased(n, n->init());`
template <class T> T* autoreleased(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
