// OxaNumberSingle: choosing and swapping the digit picture.
#include "framework/OxaNumberSingle.h"

#include "engine/SpriteFrameCache.h"

namespace oxakit {

OxaNumberSingle* OxaNumberSingle::create(int digit, const std::string& format, bool fromAtlas) {
    auto* single = new OxaNumberSingle();
    return engine::autoreleased(single, single->init(digit, format, fromAtlas));
}

// A format without "%d" comes back unchanged, so all ten digits would share one picture. With
// "number/default/%d.png", digit 7 gives "number/default/7.png".
std::string OxaNumberSingle::pictureName(const std::string& format, int digit) {
    // Substituted by hand rather than through printf, so a stray '%' in a name is harmless.
    std::string name = format;
    size_t at = name.find("%d");
    if (at != std::string::npos)
        name.replace(at, 2, std::to_string(digit));
    return name;
}

engine::Sprite* OxaNumberSingle::makePicture() const {
    std::string name = pictureName(format_, digit_);
    engine::Sprite* picture =
        fromAtlas_ ? engine::Sprite::createWithSpriteFrameName(name) : engine::Sprite::create(name);
    if (picture) {
        // The lower left corner sits on this node's origin, so the picture extends right and up
        // from the digit's position.
        picture->setAnchorPoint({0, 0});
        picture->setPosition(0, 0);
    }
    return picture;
}

bool OxaNumberSingle::init(int digit, const std::string& format, bool fromAtlas) {
    if (digit < 0 || digit > 9 || !engine::Sprite::init())
        return false;
    digit_ = digit;
    format_ = format;
    fromAtlas_ = fromAtlas;
    // makePicture reads the three fields set above, so it must come after them. A picture that
    // cannot be made does not fail init: the digit then has no child and pictureWidth gives 0.
    picture_ = makePicture();
    if (picture_)
        addChild(picture_);
    return true;
}

float OxaNumberSingle::pictureWidth() const {
    return picture_ != nullptr ? picture_->getContentSize().width : 0;
}

void OxaNumberSingle::setNumber(int digit) {
    if (digit < 0 || digit > 9 || digit == digit_)
        return;
    digit_ = digit;
    // An atlas picture keeps its child and changes only the frame; a file picture, or one that
    // could not be made before, is built anew from digit_, which must already hold the new digit.
    if (fromAtlas_ && picture_) {
        picture_->setDisplayFrame(
            engine::SpriteFrameCache::getInstance().spriteFrameByName(pictureName(format_, digit)));
        return;
    }
    if (picture_)
        removeChild(picture_, true);
    picture_ = makePicture();
    if (picture_)
        addChild(picture_);
}

} // namespace oxakit
