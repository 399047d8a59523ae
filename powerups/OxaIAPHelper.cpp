// OxaIAPHelper: where each count lives (three plain keys, seven scrambled ones) and the
// stock rules.
#include "powerups/OxaIAPHelper.h"

#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace oxakit {
namespace {

struct StockKey {
    const char* key;
    bool scrambled;
    int initialCount;
};

// By BallType 2..11: pause, bomb, backward, match-all, dye, lightning, same-colour,
// slow-down, aim, arrow.
constexpr StockKey kStockKeys[] = {
    {"bonusFBPause", false, 3}, {"bonusFBExplosion", false, 3}, {"bonusFBBackward", false, 3},
    {"fbkey001", true, 3},      {"fbkey002", true, 3},          {"fbkey003", true, 3},
    {"fbkey004", true, 3},      {"fbkey005", true, 3},          {"fbkey006", true, 0},
    {"fbkey007", true, 0},
};
static_assert(std::size(kStockKeys) ==
              OxaIAPHelper::kLastFunctionBall - OxaIAPHelper::kFirstFunctionBall + 1);

std::unique_ptr<OxaIAPHelper>& instance() {
    static std::unique_ptr<OxaIAPHelper> helper;
    return helper;
}

const StockKey& stockKey(int ballType) {
    return kStockKeys[ballType - OxaIAPHelper::kFirstFunctionBall];
}

} // namespace

OxaIAPHelper* OxaIAPHelper::sharedOxaIAPHelper() {
    std::unique_ptr<OxaIAPHelper>& helper = instance();
    if (!helper)
        helper.reset(new OxaIAPHelper());
    return helper.get();
}

void OxaIAPHelper::purgeOxaIAPHelper() {
    instance().reset();
}

void OxaIAPHelper::init() {
    sharedOxaIAPHelper();
}

OxaIAPHelper::OxaIAPHelper()
    : currentLevel_(OxaUserDefaultManager::sharedOxaUserDefaultManager()->getLevelUnlocked(false)) {
    for (int type = kFirstFunctionBall; type <= kLastFunctionBall; ++type) {
        const StockKey& entry = stockKey(type);
        int stored = entry.scrambled
                         ? OxaUserDefaultManager::sharedOxaUserDefaultManager()->getIntegerForKey(
                               entry.key, entry.initialCount)
                         : engine::KeyValueStore::shared().getIntegerForKey(entry.key, entry.initialCount);
        // A negative stored count reads as none; it is rewritten only when the count changes.
        counts_[type - kFirstFunctionBall] = std::max(0, stored);
    }
}

void OxaIAPHelper::store(int ballType) const {
    const StockKey& entry = stockKey(ballType);
    int count = counts_[ballType - kFirstFunctionBall];
    if (entry.scrambled) {
        OxaUserDefaultManager::sharedOxaUserDefaultManager()->setIntegerForKey(entry.key, count);
    } else {
        engine::KeyValueStore& plainStore = engine::KeyValueStore::shared();
        plainStore.setIntegerForKey(entry.key, count);
        plainStore.flush();
    }
}

int OxaIAPHelper::getFunctionBallNum(int ballType) const {
    return isFunctionBall(ballType) ? counts_[ballType - kFirstFunctionBall] : 0;
}

bool OxaIAPHelper::useFunctionBall(int ballType) {
    if (!isFunctionBall(ballType) || counts_[ballType - kFirstFunctionBall] < 1)
        return false;
    --counts_[ballType - kFirstFunctionBall];
    store(ballType);
    return true;
}

void OxaIAPHelper::addFunctionBallNum(int ballType, int n) {
    if (!isFunctionBall(ballType))
        return;
    int& count = counts_[ballType - kFirstFunctionBall];
    count = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(count) + n, 0, std::numeric_limits<int>::max()));
    store(ballType);
}

} // namespace oxakit
