// The track covers each level gets: begin covers over the entrances and the cross-section
// covers that balls under a crossing pass beneath.
#include <cmath>

#include "../chain/GameFixture.h"
#include "engine/Sprite.h"
#include "screens/EffectLayer.h"

namespace {

using gametest::GameFixture;

class Covers : public GameFixture {
  protected:
    // The covers at z-order `z`; the cave masks share the begin covers' z-order and sit at
    // the tracks' ends, so they are left out.
    std::vector<engine::Sprite*> coversAt(int z) {
        // Keeps the order of the layer's children, so the tests can match covers to tracks and
        // pictures by index.
        std::vector<engine::Sprite*> covers;
        for (engine::Node* child : layer->getChildren()) {
            bool atCave = false;
            for (const auto& chain : manager()->chains) {
                // A child counts as a cave mask when it sits exactly on the last curve point of
                // any chain. The empty check comes first because back() on an empty list is
                // undefined.
                atCave |= !chain->curvePoints->empty() &&
                          child->getPosition() == chain->curvePoints->back().position;
            }
            if (child->getZOrder() == z && !atCave)
                covers.push_back(dynamic_cast<engine::Sprite*>(child));
        }
        return covers;
    }
    static bool shows(engine::Sprite* sprite, const char* frame) {
        // Compares against the named frame from the shared cache, so the test checks the picture
        // itself and not merely that some sprite is there.
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame));
    }
};

TEST_F(Covers, LevelOneHasItsThemeBeginAndOneCrossSection) {
    startLevel(1);
    auto begins = coversAt(EffectLayer::kBeginCoverZ);
    ASSERT_EQ(begins.size(), 1u);
    const CurvePoint& first = manager()->curvePoints.front();
    EXPECT_EQ(begins[0]->getPosition(), first.position);
    // The cover is turned by the track's first angle and cut to whole degrees towards zero: an
    // angle of 30.5 gives -120.5 and so a rotation of -120.
    EXPECT_EQ(begins[0]->getRotation(), std::trunc(-first.angle - 90));
    EXPECT_TRUE(shows(begins[0], "t1begin.png"));

    auto crossings = coversAt(EffectLayer::kCrossSectionCoverZ);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0]->getPosition(), engine::Vec2(175, 681));
    EXPECT_EQ(crossings[0]->getScale(), 1.6f);
    EXPECT_TRUE(shows(crossings[0], "cover/map1t1.png"));
}

TEST_F(Covers, CrossSectionCoversByLevel) {
    struct Case {
        int level;
        // An empty list means that the level has no crossing to cover. The number in a picture's
        // name need not be the level's: level 28 shows map68.
        std::vector<const char*> pictures;
    } cases[] = {{2, {}}, {10, {"cover/map10t1.png", "cover/map10t2.png"}}, {28, {"cover/map68t1.png"}}};
    for (const Case& c : cases) {
        startLevel(c.level);
        auto crossings = coversAt(EffectLayer::kCrossSectionCoverZ);
        // The counts must agree before the loop below indexes both lists with the same i.
        ASSERT_EQ(crossings.size(), c.pictures.size()) << c.level;
        for (std::size_t i = 0; i < crossings.size(); ++i)
            EXPECT_TRUE(shows(crossings[i], c.pictures[i])) << c.level;
        // Ends this level's screen before the loop starts the next one.
        engine::Director::purge();
    }
}

// The second track has its own point list, so its cover must take both place and angle from
// secondCurvePoints. The covers come in track order.
TEST_F(Covers, EveryTrackOfATwoTrackLevelGetsItsOwnBeginCover) {
    startLevel(7);
    auto begins = coversAt(EffectLayer::kBeginCoverZ);
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0]->getPosition(), manager()->curvePoints.front().position);
    EXPECT_EQ(begins[1]->getPosition(), manager()->secondCurvePoints.front().position);
    EXPECT_EQ(begins[1]->getRotation(), std::trunc(-manager()->secondCurvePoints.front().angle - 90));
}

} // namespace
