// Notifications: registration order, the object filter, and observers removed or added
// while a post is being delivered.
#include "engine/NotificationCenter.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/Node.h"

namespace {

using namespace engine;
using enginetest::CoreFixture;
using enginetest::EventLog;
using Events = std::vector<std::string>;

// Registers observers that write their own number into a log, so that comparing the log shows who
// heard a post and in what order. observe() wraps addObserver(), postNotification() runs the
// matching callbacks, and log.take() hands over and empties the log between posts. An observer's
// identity is its address, so the numbers are separate members that stay alive for the whole test.
class Notifications : public CoreFixture {
  protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    // Registers `who` (by address) for `name`, logging and then running `also`.
    void observe(const int& who, const std::string& name, Ref* object = nullptr,
                 std::function<void()> also = {}) {
        // The callback keeps a reference to `who`, so the variable passed in must live until the
        // last post that reaches it; `also` is copied.
        center()->addObserver(
            &who,
            [this, &who, also](Ref*) {
                // The number is logged before `also` runs, so deliveries caused by a nested post
                // appear after the outer observer's own entry.
                log.add(std::to_string(who));
                if (also)
                    also();
            },
            name, object);
    }
    EventLog log;
    const int one = 1, two = 2, three = 3;
};

TEST_F(Notifications, ObserversHearPostsInOrderOfRegistration) {
    observe(two, "changed");
    observe(one, "changed");
    observe(three, "other");
    observe(one, "changed"); // a second registration is ignored
    center()->postNotification("changed");
    EXPECT_EQ(log.take(), (Events{"2", "1"}));
    center()->postNotification("unknown");
    EXPECT_TRUE(log.take().empty());
}

TEST_F(Notifications, AnObserverWithAnObjectHearsOnlyThatObject) {
    Node* mine = Node::create();
    Node* theirs = Node::create();
    observe(one, "n", mine);
    observe(two, "n");
    center()->postNotification("n", theirs);
    EXPECT_EQ(log.take(), (Events{"2"}));
    center()->postNotification("n", mine);
    EXPECT_EQ(log.take(), (Events{"1", "2"}));
    center()->postNotification("n");
    EXPECT_EQ(log.take(), (Events{"1", "2"}));
}

TEST_F(Notifications, RemovalAndAdditionDuringAPost) {
    // The first observer removes itself and the third, and adds a fourth.
    const int four = 4;
    observe(one, "n", nullptr, [&] {
        // The callback drops its own registration while it is still running, and its remaining
        // statements must still take effect.
        center()->removeObserver(&one, "n");
        center()->removeObserver(&three, "n");
        observe(four, "n");
    });
    observe(two, "n");
    observe(three, "n");
    center()->postNotification("n");
    // The third was removed before its turn came, and the fourth joined too late for this post, so
    // it is first heard in the next.
    EXPECT_EQ(log.take(), (Events{"1", "2"}));
    center()->postNotification("n");
    EXPECT_EQ(log.take(), (Events{"2", "4"}));
}

TEST_F(Notifications, RemoveAllObserversOfATargetAndNestedPosts) {
    observe(one, "a", nullptr, [&] { center()->postNotification("b"); });
    observe(one, "b");
    observe(two, "b");
    center()->postNotification("a");
    EXPECT_EQ(log.take(), (Events{"1", "1", "2"}));
    // Two registrations go, one under "a" and one under "b", while the second observer's stays.
    EXPECT_EQ(center()->removeAllObservers(&one), 2);
    center()->postNotification("a");
    center()->postNotification("b");
    // Nobody hears "a" any more, so the nested post is gone as well and the single entry comes
    // from the direct post of "b".
    EXPECT_EQ(log.take(), (Events{"2"}));
    EXPECT_FALSE(center()->hasObserver(&one, "b"));
}

TEST_F(Notifications, MemberFunctionObservers) {
    struct Panel {
        int refreshed = 0;
        void refresh(Ref*) { ++refreshed; }
    } panel;
    center()->addObserver(&panel, &Panel::refresh, "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    center()->postNotification("NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED");
    EXPECT_EQ(panel.refreshed, 1);
}

} // namespace
