// The theme map between the title and the level grid: seven cards on a strip dragged one
// card at a time (or moved by its arrows), seven page dots that show their theme when
// tapped, the current theme's title and a back button.
#pragma once

#include <array>

#include "engine/InputDispatcher.h"
#include "engine/ScrollView.h"
#include "framework/OxaBaseLayer.h"
#include "framework/StateDump.h"

namespace engine {
class Sprite;
}

class LayerThemeSelect : public oxakit::OxaBaseLayer,
                         public engine::ScrollViewDelegate,
                         public oxakit::StateDumpSource,
                         public engine::InputCommandHandler {
  public:
    static constexpr int kThemeCount = 7;
    // A drag must go further than this (design pixels) to move to another card.
    static constexpr float kDragThreshold = 20.0f;
    static constexpr float kTitleGrowTime = 0.5f;
    static constexpr float kTitleStartScale = 0.1f;

    static engine::Scene* scene();
    static LayerThemeSelect* create();
    bool init() override;

    // Dragging: the strip follows the finger; on release a drag of more than 20 pixels
    // moves one card, a shorter one leaves the strip where the finger left it.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    // Left and Right move one card as a drag does, and the focus goes with them onto the
    // card, open or locked (Return on a locked card answers as a tap does).
    bool onInputCommand(engine::InputCommand command, bool pressed) override;

    // One card on: the next theme for a negative dx (finger moved left), else the previous
    // one.
    void adjustView(float dx);
    // Scrolls to `theme` (kept within 1..7); re-animates the title and clicks even at
    // either end. The drag, the arrows and the page dots all come here.
    void showTheme(int theme);
    // A tap (a release within the drag threshold) on a page dot shows its theme. (A locked
    // card's own button answers a press with a shake, a sound and how to unlock it.)
    void onTap(const engine::Vec2& location);
    void menuPreviousTheme(engine::Ref* sender);
    void menuNextTheme(engine::Ref* sender);
    static constexpr int kArrowMenuTag = 911934;
    // Puts the white dot beside the gray dot of the current theme.
    void updateWhitePoint();
    void menuBack(engine::Ref* sender);

    int getCurrentTheme() const { return currentTheme_; }
    engine::ScrollView* getStripView() const { return stripView_; }
    // The strip offset that shows `theme`.
    engine::Vec2 offsetForTheme(int theme) const;

    std::string dumpName() const override { return "themeSelect"; }
    void dumpState(oxakit::JsonWriter& writer) const override;

  protected:
    LayerThemeSelect();

  private:
    void showTitle(int theme);
    // The focus on the current card, open or locked.
    void focusCurrentCard();
    void addArrows();
    // Each arrow is disabled where it leads nowhere: back on the first card, on on the last.
    void updateArrows();
    // The locked card's shake, sound and bubble (inside the visible area).
    void answerLockedCard(int theme);

    engine::ScrollView* stripView_ = nullptr; // child
    engine::Vec2 pressLocation_;
    engine::Vec2 lastLocation_;
    int currentTheme_ = 1;
    engine::Node* strip_ = nullptr; // the scroll view's container
    engine::Sprite* whiteDot_ = nullptr;
    engine::MenuItem* backButton_ = nullptr;
    engine::MenuItem* previousArrow_ = nullptr; // in the arrow menu
    engine::MenuItem* nextArrow_ = nullptr;
    std::array<engine::Sprite*, kThemeCount> dots_{}; // children
    std::array<engine::Vec2, kThemeCount + 1> dotAnchors_{};
};
