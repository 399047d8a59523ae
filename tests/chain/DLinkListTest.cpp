// The chain list: linking, unlinking, lookups and the sentinel head, case by case.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "chain/Ball.h"
#include "chain/DLinkList.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

namespace {

// Balls named by letters; the order of a chain reads rear to front, e.g. "ABC".
struct Chain {
    // Holds the only lasting reference: RefPtr takes its own, so the constructor's release() gives
    // back the one that came with new.
    engine::RefPtr<DLinkList> list;
    // Keeps the balls alive for the whole test, linked or not, since the list does not own them.
    std::map<char, engine::RefPtr<Ball>> balls;

    Chain() {
        list = new DLinkList(0);
        list->release();
        list->init();
        for (char name : std::string("ABCDEX"))
            balls[name] = Ball::create();
    }
    // Runs before the members are destroyed, so the pool drops its references while the map still
    // holds every ball.
    ~Chain() { engine::AutoreleasePool::instance().drain(); }
    // Use only the letters made in the constructor: std::map adds an empty entry for any other,
    // and the result is null.
    Ball* operator[](char name) { return balls[name].get(); }
    // Looks the node up afresh on each call, so the ball must already be linked; an unlinked one
    // gives null.
    MyNode* node(char name) { return list->GetNode(balls[name].get()); }

    // Starts after the sentinel, so a ball held by the head never shows. A linked ball missing
    // from the map adds no letter.
    std::string order() {
        std::string text;
        for (MyNode* n = list->head->next; n != nullptr; n = n->next) {
            for (auto& [name, ball] : balls) {
                if (ball.get() == n->ball)
                    text += name;
            }
        }
        return text;
    }
    // The leading ball's name, or '-' when tail is the head.
    char tailName() {
        if (list->tail == list->head)
            return '-';
        for (auto& [name, ball] : balls) {
            if (ball.get() == list->tail->ball)
                return name;
        }
        // The tail holds a ball the map doesn't know; no case expects '?', so the comparison
        // fails.
        return '?';
    }
};

// One row: ops runs on a fresh chain, then order and tail are compared. The size of order is also
// the expected GetLength().
struct Case {
    const char* name;
    std::function<void(Chain&)> ops;
    const char* order;
    char tail;
};

const Case kCases[] = {
    {"empty", [](Chain&) {}, "", '-'},
    {"insert into empty is first and tail", [](Chain& c) { c.list->InsertNode(c['A']); }, "A", 'A'},
    {"insert goes to the rear",
     [](Chain& c) {
         c.list->InsertNode(c['A']);
         // B goes in behind A, so the chain reads "BA" and the tail stays on A, the first ball
         // inserted.
         c.list->InsertNode(c['B']);
     },
     "BA", 'A'},
    {"append goes to the front",
     [](Chain& c) {
         c.list->AppendNode(c['A']);
         c.list->AppendNode(c['B']);
     },
     "AB", 'B'},
    {"insert before the first node follows the head",
     [](Chain& c) {
         c.list->AppendNode(c['A']);
         c.list->AppendNode(c['B']);
         EXPECT_TRUE(c.list->InsertNode(c['C'], c.node('A')));
     },
     "CAB", 'B'},
    {"insert before the tail lands just behind the leader",
     [](Chain& c) {
         c.list->AppendNode(c['A']);
         c.list->AppendNode(c['B']);
         // The tail is B's node, so C lands between A and B and B still leads.
         EXPECT_TRUE(c.list->InsertNode(c['C'], c.list->tail));
     },
     "ACB", 'B'},
    {"insert before no node or the head is refused",
     [](Chain& c) {
         c.list->AppendNode(c['A']);
         EXPECT_FALSE(c.list->InsertNode(c['B'], nullptr));
         // Nothing may stand behind the sentinel, so the call returns false and B stays unlinked.
         EXPECT_FALSE(c.list->InsertNode(c['B'], c.list->head));
     },
     "A", 'A'},
    {"deleting the leader moves tail back",
     [](Chain& c) {
         for (char n : std::string("ABC"))
             c.list->AppendNode(c[n]);
         c.list->DeleteNode(c['C']);
     },
     "AB", 'B'},
    {"deleting the only ball leaves tail at the head",
     [](Chain& c) {
         c.list->AppendNode(c['A']);
         c.list->DeleteNode(c.node('A'));
     },
     "", '-'},
    {"deleting in the middle relinks both sides",
     [](Chain& c) {
         for (char n : std::string("ABC"))
             c.list->AppendNode(c[n]);
         c.list->DeleteNode(c['B']);
         // order() follows only the next links, so the backward link across the gap is checked
         // here.
         EXPECT_EQ(c.node('C')->prev, c.node('A'));
     },
     "AC", 'C'},
    {"deleting on an empty chain or an absent ball does nothing",
     [](Chain& c) {
         c.list->DeleteNode(c['A']);
         // The cast picks the node overload; a bare nullptr would fit the ball overload equally
         // well.
         c.list->DeleteNode(static_cast<MyNode*>(nullptr));
         c.list->AppendNode(c['B']);
         c.list->DeleteNode(c['X']);
         c.list->DeleteNode(c.list->head);
     },
     "B", 'B'},
    {"emptying keeps the head",
     [](Chain& c) {
         for (char n : std::string("ABC"))
             c.list->AppendNode(c[n]);
         c.list->EmptyDLinkList();
         EXPECT_EQ(c.list->length, 0);
         // The head and tail must be usable again after emptying: D becomes both the first ball
         // and the leader.
         c.list->InsertNode(c['D']);
     },
     "D", 'D'},
};

class DLinkListCases : public ::testing::TestWithParam<Case> {};

TEST_P(DLinkListCases, LeavesTheExpectedOrder) {
    Chain chain;
    GetParam().ops(chain);
    EXPECT_EQ(chain.order(), GetParam().order);
    EXPECT_EQ(chain.tailName(), GetParam().tail);
    EXPECT_EQ(chain.list->GetLength(), static_cast<int>(std::string(GetParam().order).size()));
    // Every linked ball points back at the list, and the links agree both ways.
    for (MyNode* n = chain.list->head->next; n != nullptr; n = n->next) {
        EXPECT_EQ(n->ball->chain(), chain.list.get());
        EXPECT_EQ(n->prev->next, n);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DLinkListCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "insert goes to the rear" becomes insert_goes_to_the_rear. Case
                             // names must still differ after this change.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(c) ? c : '_';
                             return name;
                         });

TEST(DLinkList, IndexOfObjectCountsFromTheRearAndIgnoresTheTailMarker) {
    Chain chain;
    EXPECT_EQ(chain.list->indexOfObject(chain['A']), -1);
    for (char n : std::string("ABC"))
        chain.list->AppendNode(chain[n]);
    EXPECT_EQ(chain.list->indexOfObject(chain['A']), 0);
    EXPECT_EQ(chain.list->indexOfObject(chain['B']), 1);
    EXPECT_EQ(chain.list->indexOfObject(chain['C']), 2);
    EXPECT_EQ(chain.list->indexOfObject(chain['X']), -1);
    chain.list->head->ball = chain['D']; // the tail marker lives in the head node
    EXPECT_EQ(chain.list->indexOfObject(chain['D']), -1);
    EXPECT_EQ(chain.list->GetNode(chain['D']), nullptr);
    // Takes the borrowed ball off the head again, so the list is not torn down with a marker in
    // it.
    chain.list->head->ball = nullptr;
}

// Appending leaves the length field alone; GetLength() counts the nodes and stores the result. Two
// appends thus read 0 first, then 2.
TEST(DLinkList, LengthLagsUntilCounted) {
    Chain chain;
    chain.list->AppendNode(chain['A']);
    chain.list->AppendNode(chain['B']);
    EXPECT_EQ(chain.list->length, 0);
    EXPECT_EQ(chain.list->GetLength(), 2);
    EXPECT_EQ(chain.list->length, 2);
}

TEST(DLinkList, InitCreatesItsBallsInOrder) {
    engine::RefPtr<DLinkList> list(new DLinkList(3));
    list->release();
    ASSERT_TRUE(list->init());
    EXPECT_EQ(list->GetLength(), 3);
    for (MyNode* n = list->head->next; n != nullptr; n = n->next) {
        EXPECT_EQ(n->ball->chain(), list.get());
        EXPECT_TRUE(Ball::isColorBallType(n->ball->ballType()));
    }
    EXPECT_EQ(list->head->ball, nullptr);
    // The list does not own its balls: keep them past the pool drain while destroying.
    std::vector<engine::RefPtr<Ball>> keep;
    // Must run before DestroyDLinkList(), which nulls the head this walk starts from.
    for (MyNode* n = list->head->next; n != nullptr; n = n->next)
        keep.emplace_back(n->ball);
    list->DestroyDLinkList();
    EXPECT_EQ(list->head, nullptr);
    EXPECT_EQ(list->tail, nullptr);
    engine::AutoreleasePool::instance().drain();
}

} // namespace
