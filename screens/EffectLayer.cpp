// The effect layer: puts the level's begin covers and cross-section covers on the game
// screen, where they sort among the balls by z-order.
#include "screens/EffectLayer.h"

#include "chain/LevelManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "powerups/OxaIAPHelper.h"
#include "screens/GameLayer.h"
#include "track/LevelCovers.h"
#include "track/LevelTable.h"

namespace {

// `pattern` with its "%d" (if any) replaced by `number`; the name is never used as a format.
std::string withNumber(const std::string& pattern, int number) {
    // Only the first "%d" is replaced: "t%dbegin.png" with 3 becomes "t3begin.png", and a name
    // without one comes back unchanged.
    std::string name = pattern;
    if (std::size_t at = name.find("%d"); at != std::string::npos)
        name.replace(at, 2, std::to_string(number));
    return name;
}

int currentLevel() {
    return oxakit::OxaIAPHelper::sharedOxaIAPHelper()->getCurrentLevel();
}

} // namespace

EffectLayer* EffectLayer::create() {
    auto* layer = new EffectLayer();
    return engine::autoreleased(layer, layer->init());
}

// Needs the level manager's chains to be built already, since each begin cover is placed from the
// first point of its chain's track.
bool EffectLayer::init() {
    if (!OxaBaseLayer::init())
        return false;
    const int level = currentLevel();
    for (const auto& chain : LevelManager::sharedLevelManager()->chains) {
        // The first chain without track points ends the loop, so chains after it get no begin
        // cover either.
        if (chain == nullptr || chain->curvePoints == nullptr || chain->curvePoints->empty())
            break;
        BeginCover cover = beginCover(level, chain->curvePoints->front());
        putBeginCover(cover.position, cover.rotation, cover.picture);
    }
    for (const CrossSectionCover& cover : crossSectionCovers(level)) {
        // A null picture becomes "", which selects the level's default name; building a
        // std::string from a null pointer would be undefined.
        putCrossSectionCover(cover.position, cover.rotation, cover.picture != nullptr ? cover.picture : "");
    }
    return true;
}

namespace {

// The cover becomes a child of the game layer, not of the effect layer, because z-order only sorts
// it against the balls among the same parent's children. The effect layer serves as parent when
// there is no game layer.
void putCover(engine::Node* fallback, const std::string& picture, engine::Vec2 point, int rotation, int z,
              float scale) {
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance().spriteFrameByName(picture));
    cover->setPosition(point);
    cover->setRotation(static_cast<float>(rotation));
    cover->setScale(scale);
    engine::Node* screen = LevelManager::sharedLevelManager()->gameLayer;
    (screen != nullptr ? screen : fallback)->addChild(cover, z);
}

} // namespace

void EffectLayer::putBeginCover(engine::Vec2 point, int rotation, const std::string& picture) {
    const int theme = themeOfLevel(currentLevel());
    const std::string name = picture.empty() ? withNumber("t%dbegin.png", theme) : withNumber(picture, theme);
    putCover(this, name, point, rotation, kBeginCoverZ, kBeginCoverScale);
}

// A given name is used as it stands here, while putBeginCover also fills a given name's "%d" with
// the theme.
void EffectLayer::putCrossSectionCover(engine::Vec2 point, int rotation, const std::string& picture) {
    const std::string name = picture.empty() ? withNumber("cover/map%dt1.png", currentLevel()) : picture;
    putCover(this, name, point, rotation, kCrossSectionCoverZ, kCrossSectionCoverScale);
}
