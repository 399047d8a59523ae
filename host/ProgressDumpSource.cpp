// ProgressDumpSource: what the settings store and the stock hold.
#include "host/ProgressDumpSource.h"

#include "framework/OxaUserDefaultManager.h"
#include "powerups/OxaIAPHelper.h"

namespace oxakit {

// Reads both shared objects at the moment of the call and writes their values as one JSON object,
// so a dump shows the state as it is then, with nothing cached here. The stock goes into a nested
// object keyed by type number.
void ProgressDumpSource::dumpState(JsonWriter& w) const {
    OxaUserDefaultManager* store = OxaUserDefaultManager::sharedOxaUserDefaultManager();
    OxaIAPHelper* stock = OxaIAPHelper::sharedOxaIAPHelper();
    w.beginObject();
    w.field("gold", store->getCurrentGold());
    w.field("score", store->getCurrentScore());
    w.field("levelUnlocked", store->getLevelUnlocked());
    w.field("themeUnlocked", store->getThemeUnlocked());
    w.field("soundMuted", store->getSound());
    w.field("musicMuted", store->getBGSound());
    w.field("currentLevel", stock->getCurrentLevel());
    w.field("currentTheme", stock->getCurrentTheme());
    // Indexed by BallType: "2" pause ... "11" arrow.
    w.key("stock").beginObject();
    // Both bounds are included, and a type with a count of zero still gets its entry.
    for (int type = OxaIAPHelper::kFirstFunctionBall; type <= OxaIAPHelper::kLastFunctionBall; ++type) {
        w.field(std::to_string(type), stock->getFunctionBallNum(type));
    }
    w.endObject();
    w.endObject();
}

} // namespace oxakit
