// The random player's checker names the rule a level breaks, and a level in order breaks none.
#include <functional>
#include <string>
#include <vector>

#include "tests/chain/GameFixture.h"
#include "tools/autoplay/PlayInvariants.h"

namespace {

using gametest::GameFixture;

// Lays a small chain that satisfies the checker, breaks it in one way per case, and expects the
// checker to report that rule and no other. A case pairs the rule's name with a function that does
// the damage. The same PlayInvariants object runs before and after the damage, because some rules
// compare one step with the next.
struct BrokenCase {
    const char* invariant;
    // Lays the level out wrongly; `settle` runs the check of one step in between where the
    // rule needs a step before and after.
    std::function<void(DLinkList*, engine::Node* layer, const std::function<void()>& settle)> breakIt;
};

class PlayInvariantsTest : public GameFixture, public ::testing::WithParamInterface<BrokenCase> {};

// Keeps order and duplicates, so a rule reported twice does not pass for one reported once.
std::vector<std::string> namesOf(const std::vector<autoplay::PlayInvariants::Broken>& broken) {
    std::vector<std::string> names;
    for (const auto& b : broken)
        names.push_back(b.invariant);
    return names;
}

TEST_P(PlayInvariantsTest, NameTheRuleThatBreaks) {
    holdLevel(1);
    layChain(chain(), {100, 128, 156});
    autoplay::PlayInvariants invariants;
    // The laid chain must start without a broken rule, or the final result could not be blamed on
    // breakIt.
    ASSERT_TRUE(invariants.check().empty());
    GetParam().breakIt(chain(), layer, [&invariants] { invariants.check(); });
    // Comparing with a one-element list also fails a case whose damage trips a second rule.
    EXPECT_EQ(namesOf(invariants.check()), std::vector<std::string>{GetParam().invariant});
}

INSTANTIATE_TEST_SUITE_P(Rules, PlayInvariantsTest,
                         ::testing::Values(BrokenCase{"chain order",
                                                      [](DLinkList* c, engine::Node*, const auto&) {
                                                          // Index 130 is only 2 away from the ball at 128,
                                                          // while the chain was laid 28 apart.
                                                          c->leadingBall()->setCurrentPositionInCurve(130);
                                                      }},
                                           BrokenCase{"drawn on the track",
                                                      [](DLinkList* c, engine::Node*, const auto&) {
                                                          // Moves the picture alone. The curve index keeps its
                                                          // value, so the order along the track still holds.
                                                          c->leadingBall()->setPosition({640, 360});
                                                      }},
                                           BrokenCase{"no stray ball",
                                                      [](DLinkList*, engine::Node* layer, const auto&) {
                                                          // The ball joins the layer at the chain balls'
                                                          // z-order, but the case enters it in no chain.
                                                          Ball* stray = Ball::create();
                                                          layer->addChild(stray, LevelManager::kBallZOrder);
                                                          stray->setPosition({640, 360});
                                                      }},
                                           BrokenCase{
                                               "marker last",
                                               [](DLinkList* c, engine::Node*, const auto&) {
                                                   LevelManager::sharedLevelManager()->attachTailMarker(c);
                                                   // Index 200 lies beyond the whole chain of 100 to
                                                   // 156, so the marker no longer closes it.
                                                   c->tailMarker()->setCurrentPositionInCurve(200);
                                               }},
                                           BrokenCase{"still under a dialog",
                                                      [](DLinkList* c, engine::Node*, const auto& settle) {
                                                          LevelManager::sharedLevelManager()->pauseGame();
                                                          // This check records the paused level with the ball
                                                          // still in place; the move to 190 then falls between
                                                          // two checks made under the pause.
                                                          settle();
                                                          c->leadingBall()->setCurrentPositionInCurve(190);
                                                      }}),
                         [](const auto& info) {
                             // GoogleTest accepts no spaces in a parameter's test name, so "chain
                             // order" becomes "chainorder".
                             std::string name = info.param.invariant;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
