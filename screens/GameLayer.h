// The in-level screen: background, the level's balls, tracks and shooter (built by the
// LevelManager as children of this layer), covers, the head-up display, the buttons and the
// function-ball panel. It turns touches into shots, shows what the level reports through
// LevelEvents (score, gold, combos, effects) and hands over to the result screen when the
// level reports its end.
#pragma once

#include <optional>

#include "chain/GameStage.h"
#include "chain/LevelEvents.h"
#include "engine/InputDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/Types.h"
#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class Menu;
class ParticleSystem;
class Sprite;
class Texture2D;
class Touch;
} // namespace engine

class EffectLayer;
class LayerFunctionBallPanel;
class Shooter;

// Keys and pads while the level is played: Left/Right (and the left stick) turn the
// shooter, held for a steady turn and tapped for a fine one; Confirm fires, Swap swaps, the
// number keys and the shoulders load panel balls; Up/Down move to the second spot where a
// level has one; Shop and Skip open those dialogs (from the pause dialog too). The hovering
// mouse turns the shooter, the right button swaps. While a dialog is up or the level has
// ended, the commands go on to the menu focus.
class GameLayer : public oxakit::OxaBaseLayer,
                  public LevelEvents,
                  public oxakit::StateDumpSource,
                  public engine::InputCommandHandler {
  public:
    // Tags of the head-up display items found again.
    static constexpr int kScoreTag = 10086;
    static constexpr int kGoldTag = 10087;
    static constexpr int kCoinTag = 10088;
    static constexpr int kProgressTag = stage::kProgressTag;
    // z-orders of the game screen.
    static constexpr int kBackgroundZ = stage::kBackground;
    static constexpr int kEffectLayerZ = stage::kEffectLayer;
    static constexpr int kHudZ = stage::kHud;
    static constexpr int kPopupZ = stage::kPopup;
    static constexpr int kLightZ = stage::kLight;
    static constexpr int kExplosionZ = stage::kExplosion;
    static constexpr int kParticleZ = stage::kParticles;

    // The level's ground picture and the scale it is drawn at (the result board shows it
    // too, dimmed, under the board).
    static std::string backgroundFile(int level);
    static constexpr engine::Vec2 kBackgroundScale{1.6f, 1.5f};

    // 1, 2 or 3 stars for `score` on a level that feeds `totalBalls`.

    // The current level must be set before.
    static engine::Scene* scene();
    static GameLayer* create();
    bool init() override;
    ~GameLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    bool onInputCommand(engine::InputCommand command, bool pressed) override;
    bool onPointerMoved(const engine::Vec2& point) override;
    bool onSecondaryClick(const engine::Vec2& point) override;
    bool hidesMenuFocus() const override;

    // Turning by keys, in degrees: a tap's fine step, and the delay before a held key turns
    // steadily, ever faster (keyaim::turnSpeed; the stick turns in proportion).
    static constexpr float kFineTurn = 1;
    static constexpr float kHoldDelay = 0.2f;

    // ---- LevelEvents ----
    void scored(int points, engine::Vec2 at) override;
    void goldEarned(int amount) override { addGold(amount); }
    void combo(int count, int bonus) override {
        addScore(bonus);
        displayCombos(count);
    }
    void explosionWave(engine::Vec2 at) override { displayExplodeWave(at); }
    void explosion(engine::Vec2 at) override { PlayExplosion(at); }
    void halo(engine::Vec2 at) override { displayHaloBlue(at); }
    void progress(float fraction) override { updateProgressInfo(fraction); }
    // One ball of the kind into the stock, the notification and a halo on its panel button.
    void giftCollected(int kind) override;
    void stockBallReturned(int kind) override;
    // A win records the unlocks at once; the hand-over to the result screen waits for the
    // start of the next step, after the earnings are stored.
    void ended(LevelOutcome outcome) override;
    // The level score back to 0, shown and stored; the gold earned stays.
    void attemptStarted() override;

    // ---- display services ----
    // Score and gold show at once; the store takes them once per step (storeEarnings).
    void addScore(int points);
    void addGold(int amount);
    void displayCombos(int comboCount); // the sign shows "x<count>" and the bonus
    void displayExplodeWave(engine::Vec2 point);
    void PlayExplosion(engine::Vec2 point);
    void displayHaloBlue(engine::Vec2 point);
    void shakeScreen(float strength);
    void updateProgressInfo(float fraction);
    // The panel's counts anew from the stock (a replay gives an unfired stock ball back).
    void reloadFunctionBallPanel();
    int getStarNum() const;

    // The dump's "game": level, state, score, gold, balls to feed, and every chain's balls
    // (colour, function type and track index, rear to front) with its tail marker.
    std::string dumpName() const override { return "game"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

    void onPausePressed(engine::Ref* sender);
    void onShopPressed(engine::Ref* sender);
    void onSkipPressed(engine::Ref* sender);
    void onCoinChanged(engine::Ref* sender);
    void spriteActionCallback(engine::Node* node);

    // Writes the score and the gold earned since the last call to the settings store. Each
    // step starts with it (before a reported end opens the result screen), and so do
    // leaving the screen, a dialog that spends gold and the application going to the
    // background: a big clear costs one write of each, however many balls and combos.
    void storeEarnings();

    // The end of a play: over to the result screen.
    void levelFinished();
    void gameOver();

    int getLevelScore() const { return levelScore_; }
    int getShownGold() const { return shownGold_; }
    engine::Node* getHudBar() const { return hudBar_; }
    engine::Menu* getButtonMenu() const { return buttonMenu_; }
    engine::Node* getFunctionBallPanel() const { return functionBallPanel_; }
    EffectLayer* getEffectLayer() const { return effectLayer_; }
    Shooter* getShooter() const { return shooter_; }

  protected:
    GameLayer() = default;

  private:
    void initHud();
    void initButtons();
    // In a replay's viewer: the level's buttons are not drawn (the run's own taps still
    // reach them) and the banner says what plays.
    void showAsReplay();
    void initFunctionBallPanel();
    // How much of the play the panel's buttons hide: track points, and far more for a cave
    // or a button of the screen; 0 when they hide nothing.
    int playHiddenByPanel(const LayerFunctionBallPanel& panel) const;
    // Where the combo sign stands: the visible centre, unless the sign would cover the
    // shooter there; then below it (or above when there is no room below).
    engine::Vec2 comboSignPlace(const engine::Node& sign) const;
    // The panel's press of a kind in stock: one ball of it from the stock into the shooter
    // (a function ball loaded there goes back to its stock). Nothing once no shot can be
    // fired any more (won, lost, the win sweep, the roll-out).
    void loadFunctionBall(int kind);
    // The win's charges and unlocks: a confirmed skip's price, the next level (the last
    // stays), the next current level (1 after the last) and the theme of the highest
    // unlocked level.
    void recordWin();
    void initExplosionStuff();
    void PostExplosion(float dt);
    // Pauses the level under a dialog while it is played (not lost or won); over the pause
    // dialog the new dialog takes its place.
    void openDialog(engine::Node* dialog);
    // Pauses the level under the pause dialog while it is played (not once it is lost or won).
    void pauseWithDialog(bool withClick);
    // The pause dialog is up with nothing (the help) over it.
    bool showsPauseDialogAlone() const;
    // False once the chain has reached the cave and the level rolls out to its loss.
    bool offersSkip() const;
    // True while the level is played and takes the keys and pads.
    bool takesPlayInput() const;
    // Per step: the steady turn of a held key or the stick.
    void steerShooter(float dt);
    LayerFunctionBallPanel* panel() const;

    engine::Node* functionBallPanel_ = nullptr; // child: the LayerFunctionBallPanel
    engine::RefPtr<engine::Node> pauseLayer_;   // created on the first pause, then kept
    EffectLayer* effectLayer_ = nullptr;
    Shooter* shooter_ = nullptr;          // child, built by the level through makeShooter
    std::optional<LevelOutcome> outcome_; // reported, not yet handed over
    int levelScore_ = 0;
    int shownGold_ = 0;
    int unstoredGold_ = 0;   // earned, not yet in the store
    float turnHeldTime_ = 0; // how long Left or Right has been held
    engine::Node* hudBar_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::Sprite* explosionSprite_ = nullptr;
    engine::Sprite* lightSprite_ = nullptr;
    engine::RefPtr<engine::Texture2D> explosionTexture_;
    engine::ParticleSystem* sparkSystem_ = nullptr;
    engine::ParticleSystem* secondSparkSystem_ = nullptr;
    engine::ParticleSystem* smokeSystem_ = nullptr;
};
