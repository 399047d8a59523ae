// One digit of a sprite-digit number: an empty sprite whose child shows the digit's
// picture, named by a format such as "number/default/%d.png".
#pragma once

#include "engine/Sprite.h"

#include <string>

namespace oxakit {

class OxaNumberSingle : public engine::Sprite {
  public:
    // nullptr for a digit outside 0..9.
    static OxaNumberSingle* create(int digit, const std::string& format, bool fromAtlas);
    bool init(int digit, const std::string& format, bool fromAtlas);

    // Shows another digit; a digit outside 0..9, or the one shown, is ignored.
    void setNumber(int digit);
    int getNumber() const { return digit_; }
    // The width of the digit's picture (0 without one).
    float pictureWidth() const;

    // The picture name of a digit: the format's first "%d" replaced by it.
    static std::string pictureName(const std::string& format, int digit);

  protected:
    OxaNumberSingle() = default;

  private:
    engine::Sprite* makePicture() const;

    int digit_ = -1;
    std::string format_;
    bool fromAtlas_ = false;
    engine::Sprite* picture_ = nullptr; // child
};

} // namespace oxakit
