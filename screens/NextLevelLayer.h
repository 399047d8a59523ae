// The result screen after every play of a level: the board, the level's name, the stars
// earned on a win, the maximum combo, the previous best and this play's score, and the
// next-or-retry, menu and more buttons. On entry it merges the play into the level's record.
#pragma once

#include <vector>

#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class LabelBMFont;
class Menu;
class Sprite;
} // namespace engine
namespace oxakit {
class OxaNumber;
}

class NextLevelLayer : public oxakit::OxaBaseLayer, public oxakit::StateDumpSource {
  public:
    static constexpr int kBoardZ = 2;
    static constexpr int kFiguresZ = 301;
    static constexpr int kStarZ = 600;

    // A new scene with a result layer: `won` after a win, `stars` 0 … 3 earned.
    static engine::Scene* scene(bool won, int stars);
    static NextLevelLayer* create(bool won, int stars);
    bool init() override;

    void onEnter() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Next level after a win, the same level again after a loss.
    void menuNextCallback(engine::Ref* sender);
    void menuMenuCallback(engine::Ref* sender);
    // The button that looks like the level grid: the grid of the played level's theme.
    void menuLevelsCallback(engine::Ref* sender);
    void menuWatchCallback(engine::Ref* sender);
    // Merges this play into the record of the played level: best stars and best score are
    // each the larger of the stored and this play's.
    void updateCurrentLevelInfo();
    void playStarSound();

    // The level just played: after a win the level before the current one (72 when the
    // current level has wrapped to 1), after a loss the current level.
    int playedLevel() const;
    // " T-n": the theme and the level's place within it.
    static std::string levelName(int level);

    std::string dumpName() const override { return "result"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    bool won = false;
    int stars = 0;

  protected:
    NextLevelLayer() = default;

  private:
    void initStar();
    oxakit::OxaNumber* addNumber(int value, float yOffset);
    // The gold "NEW BEST" beside the best score.
    void addNewBestMark();

    engine::Menu* menu_ = nullptr;
    bool watchOffered_ = false; // the level's best run can be watched from here
    engine::LabelBMFont* levelLabel_ = nullptr;
    oxakit::OxaNumber* comboNumber_ = nullptr;
    oxakit::OxaNumber* bestScoreNumber_ = nullptr; // the best score with this play in it
    oxakit::OxaNumber* scoreNumber_ = nullptr;
    std::vector<engine::Sprite*> starSprites_;
    int maxCombo_ = 0;
    int previousBest_ = 0;
    bool newBest_ = false; // a win above the previous best: the best figure shows this score
    int score_ = 0;
};
