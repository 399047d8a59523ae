// A short line of guidance drawn in the game's lettering on a dark, gold-rimmed plate: the
// first-play hints, the title's offer of help and the answers of locked cards use it.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {
class LabelBMFont;
}

class HintBubble : public engine::Node {
  public:
    // The lettering's scale: the 48 px font at about 22 px.
    static constexpr float kTextScale = 0.46f;

    static HintBubble* create(const std::string& text);
    bool initWithText(const std::string& text);

    // New words; the plate follows their size.
    void setText(const std::string& text);
    const std::string& getText() const;
    // Fades in with a small pop.
    void appear();

  protected:
    HintBubble() = default;

  private:
    void fitPlate();

    engine::LabelBMFont* label_ = nullptr;
    engine::Node* rim_ = nullptr;
    engine::Node* plate_ = nullptr;
};
