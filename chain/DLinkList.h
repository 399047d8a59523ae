// A chain: the balls rolling on one track, as a doubly linked list behind a sentinel head.
// From head->next (the rearmost, most recently fed ball) to tail (the leading ball, nearest
// the cave) the balls are in track order. The list references its balls; the game layer
// owns them.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "track/CrossSections.h"
#include "track/CurvePoint.h"

class Ball;
namespace engine {
class Sprite;
}

// One link of a chain. On the head node `ball` is empty or the chain's tail marker.
struct MyNode {
    Ball* ball = nullptr;
    MyNode* prev = nullptr; // toward the entrance; none on the head
    MyNode* next = nullptr; // toward the cave; none on the last node
};

class DLinkList : public engine::Ref {
  public:
    explicit DLinkList(int n);
    ~DLinkList() override;

    // Creates the head and `length` balls of random colours; false if the head is missing.
    virtual bool init();

    int GetLength();                           // counts the balls and stores it in `length`
    MyNode* GetNode(const Ball* ball) const;   // among the balls after the head
    bool InsertNode(Ball* ball);               // as the new rearmost ball
    bool InsertNode(Ball* ball, MyNode* node); // just before `node`; false without a predecessor
    bool AppendNode(Ball* ball);               // as the new leading ball
    void DeleteNode(MyNode* node);             // unlinks and frees the node, not the ball
    void DeleteNode(const Ball* ball);
    int indexOfObject(const Ball* ball) const; // 0 for the rearmost; −1 when absent
    void EmptyDLinkList();
    void DestroyDLinkList();

    bool isEmpty() const { return head == nullptr || head->next == nullptr; }
    Ball* rearmostBall() const { return isEmpty() ? nullptr : head->next->ball; }
    Ball* leadingBall() const { return isEmpty() ? nullptr : tail->ball; }
    Ball* tailMarker() const { return head ? head->ball : nullptr; }

    int length;
    MyNode* head = nullptr;
    MyNode* tail = nullptr;
    const CurvePointArray* curvePoints = nullptr; // the track; owned by the level manager
    // The level's covered index ranges; owned by the level manager.
    const std::vector<CrossSectionRange>* crossSections = nullptr;
    engine::Sprite* warningSprite = nullptr;  // danger animation at the cave, on the game layer
    engine::Sprite* caveSprite = nullptr;     // cave base picture, on the game layer
    engine::Sprite* caveMaskSprite = nullptr; // cave mask over the balls, on the game layer

  private:
    void link(Ball* ball, MyNode* before, MyNode* after);
};
