// Per-level placement tables of the shooter's second place, the buttons and the panel.
#include "track/LevelScreenLayout.h"

#include <algorithm>
#include <array>

namespace {

struct SecondPlaceRow {
    int level;
    ShooterSecondPlace place;
};

// The size is written out and has to grow with a new row: too many rows won't compile, while too
// few leave zero-filled ones of level 0.
constexpr std::array<SecondPlaceRow, 14> kSecondPlaces{{
    {5, {ShooterMove::SecondSpot, {872, 210}}},
    {6, {ShooterMove::Slide, {249, 1131}}},
    {14, {ShooterMove::SecondSpot, {925, 376}}},
    {19, {ShooterMove::Slide, {289, 1047}}},
    {21, {ShooterMove::SecondSpot, {965, 358}}},
    {28, {ShooterMove::SecondSpot, {963, 360}}},
    {31, {ShooterMove::Slide, {287, 928}}},
    {34, {ShooterMove::Slide, {152, 1094}}},
    {46, {ShooterMove::SecondSpot, {829, 374}}},
    {48, {ShooterMove::SecondSpot, {891, 456}}},
    {55, {ShooterMove::SecondSpot, {942, 330}}},
    {60, {ShooterMove::Slide, {301, 1027}}},
    {66, {ShooterMove::Slide, {257, 948}}},
    {69, {ShooterMove::SecondSpot, {865, 430}}},
}};

// The array's length is deduced from the list, so a level can be added without touching a count.
constexpr std::array kPauseOnlyTopLeft{6,  14, 15, 16, 17, 18, 21, 22, 25, 26, 27, 28, 29, 30, 32,
                                       33, 35, 38, 41, 42, 47, 56, 57, 60, 61, 62, 64, 66, 69, 71};
constexpr int kPauseOnlyRightEdge = 45;
constexpr std::array kPanelOnLeft{9, 59, 60, 66};

// A template because the two level lists are arrays of different lengths and hence of different
// types.
template <typename Levels> bool contains(const Levels& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

} // namespace

ShooterSecondPlace shooterSecondPlace(int level) {
    for (const SecondPlaceRow& row : kSecondPlaces) {
        if (row.level == level) {
            return row.place;
        }
    }
    // The default members make this None with (0, 0), the answer for levels without a row and for
    // invalid numbers alike.
    return {};
}

ButtonMenuPlacement buttonMenuPlacement(int level) {
    // Tested first, so this level would keep the right edge even if it were also listed for the
    // top left.
    if (level == kPauseOnlyRightEdge) {
        return ButtonMenuPlacement::RightEdgePauseOnly;
    }
    return contains(kPauseOnlyTopLeft, level) ? ButtonMenuPlacement::TopLeftPauseOnly
                                              : ButtonMenuPlacement::TopRight;
}

int functionBallPanelLayout(int level) {
    // Levels 9, 59, 60 and 66 answer 4; any other number, valid or not, answers 2.
    return contains(kPanelOnLeft, level) ? 4 : 2;
}
