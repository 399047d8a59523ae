// A non-negative integer drawn as a left-aligned row of digit pictures, which can also
// count up to a new value frame by frame.
#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "framework/OxaNumberSingle.h"

#include <string>
#include <vector>

namespace oxakit {

class OxaNumber : public engine::Node {
  public:
    // `spacing` is the distance from one digit's left edge to the next one's.
    static OxaNumber* create(int number, int spacing, const std::string& format, bool fromAtlas);
    bool init(int number, int spacing, const std::string& format, bool fromAtlas);

    // Shows `number` at once (a negative number shows no digits).
    void setNumber(int number);
    // Counts the shown value up to `number` by the update interval each 1/60 s tick; a
    // lower target (or an overshooting step) shows the target at once.
    void setNumberWithAnimation(int number);
    // The widest the row may be drawn: a longer number shrinks to fit (0: no limit).
    void setMaxWidth(float width);
    // How much the shown value grows per tick (1 unless set).
    void setNumberUpdateInterval(int step) { step_ = step > 0 ? step : 1; } // a zero step would never arrive

    int getCurrentNumber() const { return target_; } // the value being shown or counted to
    int getLastNumber() const { return shown_; }     // the value on screen
    int getDigitCount() const { return digitCount_; }
    bool isCounting() const { return isScheduled(&OxaNumber::countUpdate); }
    const std::vector<engine::RefPtr<OxaNumberSingle>>& getDigitSprites() const { return digits_; }

    // The decimal digits, most significant first: none for a negative value, {0} for 0.
    static std::vector<int> getIntArray(int number);

  protected:
    OxaNumber() = default;

  private:
    void showDigits(int value);
    void countUpdate(float dt);

    std::vector<engine::RefPtr<OxaNumberSingle>> digits_;
    int digitCount_ = 0;
    int spacing_ = 21;
    std::string format_;
    bool fromAtlas_ = false;
    int step_ = 1;
    float maxWidth_ = 0;
    int target_ = 0;
    int shown_ = 0;
};

} // namespace oxakit
