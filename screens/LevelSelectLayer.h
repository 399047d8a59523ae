// The level grid of the current theme: twelve cards in two rows of six. A locked level
// shows a padlock; an unlocked one its best stars and its number within the theme, and a
// tap starts it. The saved level records (levelInfo, loadLevelInfo) belong to this class.
#pragma once

#include <string>
#include <vector>

#include "engine/ScrollView.h"
#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"
#include "screens/LevelSelectLayerRecords.h"

namespace engine {
class MenuItem;
}
namespace oxakit {
class OxaScrollView;
}

class LevelSelectLayer : public oxakit::OxaBaseLayer,
                         public LevelSelectLayerRecords,
                         public engine::ScrollViewDelegate,
                         public oxakit::StateDumpSource {
  public:
    static constexpr int kCardsPerTheme = 12;
    static constexpr int kCardsPerRow = 6;

    // One card as built: the level it opens, whether it is locked, the stars it shows and
    // the digit pictures of its number within the theme.
    struct Card {
        int level = 0;
        bool locked = true;
        int stars = 0;
        std::vector<int> digits;
        engine::MenuItem* button = nullptr; // null for a locked card; owned by the grid
        engine::Node* padlock = nullptr;    // a locked card's picture; owned by the grid
        bool bestRun = false;               // the level's best run can be watched from the card
    };

    static engine::Scene* scene();
    static LevelSelectLayer* create();
    bool init() override;

    // Hides the banner.
    void onEnter() override;
    // Takes every touch; a tap (a release within 20 px of the press) on a locked card
    // answers with a shake, a sound and how to unlock it.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // What a press on locked `level` says, with `highestUnlocked` the last level open.
    static std::string howToUnlock(int level, int highestUnlocked);
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Starts the card's level (its tag); the card and the back key are disabled first, so
    // a second tap cannot start it again.
    void menuCardCallback(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    void menuWatchCallback(engine::Ref* sender);

    const std::vector<Card>& getCards() const { return cards_; }
    oxakit::OxaScrollView* getGridView() const { return gridView_; }
    // The card's position in the grid's container: `index` 1..12.
    engine::Vec2 cardPosition(int index) const;

    std::string dumpName() const override { return "levelSelect"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    LevelSelectLayer() = default;

  private:
    Card buildCard(int index, int level, int highestUnlocked, engine::Node* container);

    std::vector<Card> cards_;
    oxakit::OxaScrollView* gridView_ = nullptr; // child
    int theme_ = 1;
    engine::Vec2 pressLocation_;
};
