// A held level for the power-up tests: a fresh stock, chains laid out ball by ball with
// their colours and kinds, function balls in flight, and the sounds played.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "track/CurvePoint.h"

namespace gametest {

constexpr int R = BallTypeColor3;
constexpr int B = BallTypeColor1;
constexpr int G = BallTypeColor2;
constexpr int Y = BallTypeColor5;

class PowerUpFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
    }
    void TearDown() override {
        GameFixture::TearDown();
        oxakit::OxaIAPHelper::purgeOxaIAPHelper();
    }

    // Lays a chain (rear to front) at these indices with these colours; a non-zero entry of
    // `kinds` makes that ball a function ball of the kind.
    void lay(DLinkList* c, const std::vector<int>& at, const std::vector<int>& types,
             const std::vector<int>& kinds = {}) {
        layChain(c, at);
        std::size_t i = 0;
        for (MyNode* n = c->head->next; n != nullptr; n = n->next, ++i) {
            n->ball->resetBallType(types[i]);
            if (i < kinds.size() && kinds[i] != 0)
                n->ball->resetBallType(kinds[i]);
        }
    }

    static Ball* ballAt(const DLinkList* c, int curveIndex) {
        for (MyNode* n = c->head->next; n != nullptr; n = n->next)
            if (n->ball->curveIndex() == curveIndex)
                return n->ball;
        return nullptr;
    }

    static std::vector<int> types(const DLinkList* c) {
        std::vector<int> result;
        for (MyNode* n = c->head->next; n != nullptr; n = n->next)
            result.push_back(n->ball->ballType());
        return result;
    }

    // A fired ball of `type` (a colourless function ball for a function type) at `at`,
    // heading `angle`, as the collision service hands it over: already burst.
    Ball* firedBall(int type, engine::Vec2 at, float angle = 0) {
        Ball* ball = Ball::createWithType(type);
        layer->addChild(ball, LevelManager::kBallZOrder);
        if (Ball::isFunctionBall(type)) {
            ball->setBallType(BallTypeNone);
            ball->resetBallType(type);
        }
        ball->setPosition(at);
        ball->setFlyAngle(angle);
        ball->explode();
        return ball;
    }

    // Clears the run of three through the ball at `curveIndex`, as a shot would.
    void clearRunAt(DLinkList* c, int curveIndex) {
        manager()->clearCheck(c->GetNode(ballAt(c, curveIndex)), true);
    }

    const engine::Vec2& trackPoint(int index, int track = 0) {
        return curvePointAt(*chain(track)->curvePoints, index).position;
    }

    bool played(const std::string& file) {
        for (const auto& call : audio().callsOf(engine::AudioOp::PlayEffect))
            if (call.file == file)
                return true;
        return false;
    }

    static int stock(int kind) {
        return oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getFunctionBallNum(kind);
    }

    // Steps until `done` holds (at most `limit` steps); the steps taken.
    template <class Done> int stepUntil(Done done, int limit = 2000) {
        int steps = 0;
        while (!done() && steps < limit) {
            backend->step();
            ++steps;
        }
        return steps;
    }
};

} // namespace gametest
