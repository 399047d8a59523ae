// The chain's feed and roll constants, in track indices (2 px each) and ticks of 1/60 s.
// The level manager moves the chains by them; the idle-roll estimate of the level tools
// reads the same values, so the two cannot drift apart.
#pragma once

namespace chainmotion {

constexpr int kBallSpacing = 28;
constexpr int kFastSpeed = 14;
// The fast roll-in slows down once this many fast balls are left to feed ...
constexpr int kDecelerateFrom = 20;
// ... by this many indices per tick every second, to one index per tick at least.
constexpr float kDeceleration = 7.0f;
// A leading ball this close to the track's last index has reached the cave.
constexpr int kLoseMargin = 14;
constexpr float kTick = 1.0f / 60.0f;

} // namespace chainmotion
