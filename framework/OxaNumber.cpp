// OxaNumber: digit sprites kept in step with the value, and the count-up tick.
#include "framework/OxaNumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace oxakit {

// Shows a number as a row of digit sprites and can count up to a new value over scheduled ticks.
// Changes of the shown value go through showDigits, which adds or removes only the sprites that
// differ in count. target_ is the value asked for, shown_ the one on screen.
OxaNumber* OxaNumber::create(int number, int spacing, const std::string& format, bool fromAtlas) {
    auto* node = new OxaNumber();
    return engine::autoreleased(node, node->init(number, spacing, format, fromAtlas));
}

std::vector<int> OxaNumber::getIntArray(int number) {
    std::vector<int> digits;
    if (number < 0)
        return digits;
    // Digits come out last first, 305 as 5, 0, 3, hence the reverse below; testing after the push
    // gives 0 its one digit.
    do {
        digits.push_back(number % 10);
        number /= 10;
    } while (number > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

bool OxaNumber::init(int number, int spacing, const std::string& format, bool fromAtlas) {
    if (!engine::Node::init())
        return false;
    spacing_ = spacing;
    format_ = format;
    fromAtlas_ = fromAtlas;
    target_ = shown_ = number;
    showDigits(number);
    return true;
}

void OxaNumber::showDigits(int value) {
    std::vector<int> digits = getIntArray(value);
    int count = static_cast<int>(digits.size());
    // Starting at the old count, a change from 99 to 100 creates one sprite, at twice the spacing.
    for (int index = digitCount_; index < count; ++index) {
        OxaNumberSingle* single = OxaNumberSingle::create(digits[index], format_, fromAtlas_);
        single->setAnchorPoint({0, 0});
        single->setPosition(static_cast<float>(spacing_ * index), 0);
        addChild(single);
        digits_.emplace_back(single);
    }
    while (static_cast<int>(digits_.size()) > count) {
        removeChild(digits_.back(), true);
        digits_.pop_back();
    }
    digitCount_ = count;
    for (int index = 0; index < count; ++index)
        digits_[index]->setNumber(digits[index]);
    if (maxWidth_ > 0 && count > 0) {
        // Four digits 20 apart with a last picture 24 wide make 84, so a limit of 42 scales the
        // node by 0.5.
        const float width = static_cast<float>(spacing_ * (count - 1)) + digits_.back()->pictureWidth();
        setScale(width > maxWidth_ ? maxWidth_ / width : 1.0f);
    }
}

void OxaNumber::setMaxWidth(float width) {
    maxWidth_ = width;
    showDigits(shown_);
}

void OxaNumber::setNumber(int number) {
    target_ = shown_ = number;
    showDigits(number);
}

void OxaNumber::setNumberWithAnimation(int number) {
    target_ = number;
    schedule(&OxaNumber::countUpdate, 1.0f / 60.0f);
}

void OxaNumber::countUpdate(float) {
    if (shown_ < target_) {
        // The 64-bit sum cannot overflow near the largest int; the next line caps it there.
        int64_t next = static_cast<int64_t>(shown_) + step_;
        shown_ = static_cast<int>(std::min<int64_t>(next, std::numeric_limits<int>::max()));
        showDigits(shown_);
        return;
    }
    // A step can pass the target: with a step of 7, counting from 0 to 10 shows 7, 14, then 10. A
    // lower target is reached in one tick.
    if (shown_ > target_) {
        shown_ = target_;
        showDigits(shown_);
    }
    unschedule(&OxaNumber::countUpdate);
}

} // namespace oxakit
