// The player's stock of every function-ball kind (kept in the store at once on every
// change) and the run-time current level and theme that the screens share.
#pragma once

#include "chain/BallType.h"

namespace oxakit {

class OxaIAPHelper {
  public:
    // Function-ball kinds are BallType values 2 (pause) to 11 (arrow).
    static constexpr int kFirstFunctionBall = BallTypePause;
    static constexpr int kLastFunctionBall = BallTypeArrow;
    // Posted (no payload) after a gift box or a purchase changes the stock or the gold.
    static constexpr const char* kAmountChangedNotification = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";

    // The instance; the first call reads every count and starts at the highest unlocked level.
    static OxaIAPHelper* sharedOxaIAPHelper();
    static void purgeOxaIAPHelper();
    // Makes sure the instance exists (launch calls it).
    static void init();

    int getCurrentLevel() const { return currentLevel_; }
    void setCurrentLevel(int level) { currentLevel_ = level; }
    int getCurrentTheme() const { return currentTheme_; }
    void setCurrentTheme(int theme) { currentTheme_ = theme; }

    // The stock of a kind; 0 for a type that is not a function ball.
    int getFunctionBallNum(int ballType) const;
    // Takes one ball of the kind when there is one (stored at once); false otherwise.
    bool useFunctionBall(int ballType);
    // Adds n balls of the kind and stores the new count; no upper limit.
    void addFunctionBallNum(int ballType, int n);

  private:
    OxaIAPHelper();
    static constexpr int kKinds = kLastFunctionBall - kFirstFunctionBall + 1;
    static bool isFunctionBall(int ballType) {
        return ballType >= kFirstFunctionBall && ballType <= kLastFunctionBall;
    }
    void store(int ballType) const;

    int currentLevel_;
    int currentTheme_ = 1;
    int counts_[kKinds]; // by ballType - kFirstFunctionBall
};

} // namespace oxakit
