// The chain list: linking, unlinking and searching balls behind the sentinel head.
#include "chain/DLinkList.h"

#include <new>

#include "chain/Ball.h"

// Keeps a chain's balls in track order; insertions all go through link(), which also tells the
// ball its chain. Nodes are created and freed here, the balls are not. init() has to run first,
// since without a head nothing can be linked. Linking and deleting leave `length` alone, so
// GetLength() is the way to a current count.
DLinkList::DLinkList(int n) : length(n) {}

DLinkList::~DLinkList() {
    DestroyDLinkList();
}

bool DLinkList::init() {
    head = new (std::nothrow) MyNode;
    if (head == nullptr)
        return false;
    tail = head;
    for (int i = 0; i < length; ++i)
        AppendNode(Ball::create());
    return true;
}

int DLinkList::GetLength() {
    int count = 0;
    if (head != nullptr) {
        for (MyNode* node = head->next; node != nullptr; node = node->next)
            ++count;
    }
    length = count;
    return count;
}

MyNode* DLinkList::GetNode(const Ball* ball) const {
    if (head == nullptr || ball == nullptr)
        return nullptr;
    for (MyNode* node = head->next; node != nullptr; node = node->next) {
        if (node->ball == ball)
            return node;
    }
    return nullptr;
}

void DLinkList::link(Ball* ball, MyNode* before, MyNode* after) {
    MyNode* node = new MyNode{ball, before, after};
    before->next = node;
    if (after != nullptr) {
        after->prev = node;
    } else {
        // The new node is the last one, so `tail` has to follow it or the next append would link
        // behind the wrong ball.
        tail = node;
    }
    if (ball != nullptr)
        ball->setChain(this);
}

bool DLinkList::InsertNode(Ball* ball) {
    if (head == nullptr)
        return false;
    link(ball, head, head->next);
    return true;
}

bool DLinkList::InsertNode(Ball* ball, MyNode* node) {
    // The head has no predecessor, so nothing can be put in front of it.
    if (node == nullptr || node->prev == nullptr)
        return false;
    link(ball, node->prev, node);
    return true;
}

bool DLinkList::AppendNode(Ball* ball) {
    if (head == nullptr)
        return false;
    // In an empty chain `tail` is the head, so the first ball needs no special case.
    link(ball, tail, nullptr);
    return true;
}

void DLinkList::DeleteNode(MyNode* node) {
    if (node == nullptr || node == head || isEmpty())
        return;
    // Only nodes of this chain are unlinked.
    MyNode* walk = head->next;
    while (walk != nullptr && walk != node)
        walk = walk->next;
    if (walk == nullptr)
        return;
    node->prev->next = node->next;
    if (node->next != nullptr) {
        node->next->prev = node->prev;
    } else {
        // Deleting the only ball brings `tail` back to the head, ready for the next append.
        tail = node->prev;
    }
    delete node;
}

void DLinkList::DeleteNode(const Ball* ball) {
    // An absent ball gives nullptr, which the other overload ignores.
    DeleteNode(GetNode(ball));
}

int DLinkList::indexOfObject(const Ball* ball) const {
    if (head == nullptr || ball == nullptr)
        return -1;
    int index = 0;
    for (MyNode* node = head->next; node != nullptr; node = node->next, ++index) {
        if (node->ball == ball)
            return index;
    }
    return -1;
}

void DLinkList::EmptyDLinkList() {
    if (head == nullptr)
        return;
    MyNode* node = head->next;
    while (node != nullptr) {
        // Read before the node is freed.
        MyNode* next = node->next;
        delete node;
        node = next;
    }
    // The head stays, with any tail marker on it, so the chain can be filled again.
    head->next = nullptr;
    tail = head;
    length = 0;
}

void DLinkList::DestroyDLinkList() {
    EmptyDLinkList();
    // Deleting a null head does nothing, so the destructor may follow an explicit call.
    delete head;
    head = nullptr;
    tail = nullptr;
}
