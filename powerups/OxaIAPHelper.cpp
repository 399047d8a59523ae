// OxaIAPHelper: the stock rules; where each count lives (three plain keys, seven scrambled
// ones) is in the kinds table.
#include "powerups/OxaIAPHelper.h"

#include "chain/FunctionBallKinds.h"
#include "engine/KeyValueStore.h"
#include "framework/OxaUserDefaultManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace oxakit {
namespace {

// Holds one count per function-ball kind in memory and writes each change through to the store.
// The constructor walks the kinds table to load the counts; useFunctionBall and addFunctionBallNum
// change one count and hand it to store(), which reads the same table to pick the scrambled or the
// plain store. The static pointer here owns the single instance, which is built on the first
// request and dropped by a purge.
std::unique_ptr<OxaIAPHelper>& instance() {
    static std::unique_ptr<OxaIAPHelper> helper;
    return helper;
}

} // namespace

OxaIAPHelper* OxaIAPHelper::sharedOxaIAPHelper() {
    std::unique_ptr<OxaIAPHelper>& helper = instance();
    if (!helper)
        helper.reset(new OxaIAPHelper());
    return helper.get();
}

// Pointers handed out earlier dangle after this. The next request builds a fresh instance that
// reads the counts again and loses the current level and theme that were set.
void OxaIAPHelper::purgeOxaIAPHelper() {
    instance().reset();
}

void OxaIAPHelper::init() {
    sharedOxaIAPHelper();
}

OxaIAPHelper::OxaIAPHelper()
    : currentLevel_(OxaUserDefaultManager::sharedOxaUserDefaultManager()->getLevelUnlocked(false)) {
    for (int type = kFirstFunctionBall; type <= kLastFunctionBall; ++type) {
        const FunctionBallKind& entry = functionBallKind(type);
        int stored =
            entry.storeScrambled
                ? OxaUserDefaultManager::sharedOxaUserDefaultManager()->getIntegerForKey(entry.storeKey,
                                                                                         entry.initialStock)
                : engine::KeyValueStore::shared().getIntegerForKey(entry.storeKey, entry.initialStock);
        // A negative stored count reads as none; it is rewritten only when the count changes.
        counts_[type - kFirstFunctionBall] = std::max(0, stored);
    }
}

// ballType must already be a function-ball kind, because it indexes counts_ unchecked; both
// callers test it first.
void OxaIAPHelper::store(int ballType) const {
    const FunctionBallKind& entry = functionBallKind(ballType);
    int count = counts_[ballType - kFirstFunctionBall];
    if (entry.storeScrambled) {
        OxaUserDefaultManager::sharedOxaUserDefaultManager()->setIntegerForKey(entry.storeKey, count);
    } else {
        engine::KeyValueStore& plainStore = engine::KeyValueStore::shared();
        plainStore.setIntegerForKey(entry.storeKey, count);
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
    // The sum is taken in 64 bits so it cannot overflow before the clamp: 3 plus -5 gives 0, and
    // 2147483647 plus 1 stays 2147483647.
    count = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(count) + n, 0, std::numeric_limits<int>::max()));
    store(ballType);
}

} // namespace oxakit
