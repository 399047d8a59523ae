// Reference counting: RefPtr ownership, create() that fails, and the pool's drain.
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"

namespace {

using namespace engine;

// Counts its living instances, so the tests can see exactly when the last reference goes. create()
// passes a new object to autoreleased(), which gives it to the pool or, when `ok` is false,
// destroys it and returns null. The counter and the pool are shared, so a test must bring `alive`
// back to 0 for the next one.
struct Counted : Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static Counted* create(bool ok) {
        auto* c = new Counted();
        return autoreleased(c, ok);
    }
};
int Counted::alive = 0;

TEST(Ref, RefPtrRetainsAndReleases) {
    AutoreleasePool::instance().drain();
    {
        RefPtr<Counted> a = Counted::create(true);
        EXPECT_EQ(a->getReferenceCount(), 2u); // the pool's and ours
        AutoreleasePool::instance().drain();
        EXPECT_EQ(a->getReferenceCount(), 1u);
        RefPtr<Counted> b = a;
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(b.get(), nullptr);
        // The holders are `a` and `c`: the copy added a reference, and the move handed it on
        // without changing the count.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        c = c; // self-assignment keeps the object
        EXPECT_EQ(Counted::alive, 1);
        c.reset();
        a = nullptr;
        EXPECT_EQ(Counted::alive, 0);
    }
    RefPtr<Counted> adopted = RefPtr<Counted>::adopt(new Counted());
    // adopt() takes over the reference an object is born with; retaining it as well would give 2
    // and leak.
    EXPECT_EQ(adopted->getReferenceCount(), 1u);
    adopted = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, FailedCreateReturnsNullAndLeavesNothing) {
    EXPECT_EQ(Counted::create(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    struct Chain : Ref {
        ~Chain() override { (new Counted())->autorelease(); }
    };
    (new Chain())->autorelease();
    // The Chain destructor runs inside this drain and adds a Counted to the pool, which must
    // survive until the next one.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
