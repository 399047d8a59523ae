// The game screen's drawing order and the tags its children are found by, in one place: the
// level, the shooter and the screen all put their nodes on the same layer.
#pragma once

namespace stage {

// z-orders of the game layer's children, back to front.
constexpr int kBaseButton = -20; // the shooter's base button on second-spot levels
constexpr int kBackground = -1;
constexpr int kCaveBase = 1;
constexpr int kAimLine = 2;
constexpr int kCoveredBall = 279; // a chain ball under a cross section
constexpr int kTrail = 298;       // a shot's flight trail
constexpr int kBall = 300;        // chain, flying and invisible effect balls
constexpr int kShooter = 301;
constexpr int kWarning = 301; // the danger animation at a cave
constexpr int kQueue = 302;   // the shooter's queued balls
constexpr int kEffectLayer = 303;
constexpr int kCaveMask = 320;
constexpr int kHud = 321;
constexpr int kGiftGlow = 598;
constexpr int kGiftBox = 599;
constexpr int kPopup = 600; // score popups, bursts, bolts, clouds, sparkles, buttons, dialogs
constexpr int kLight = 601;
constexpr int kExplosion = 602;
constexpr int kParticles = 603;

// Tags of nodes found again by tag.
constexpr int kGiftBoxTag = 135865;
constexpr int kGiftGlowTag = 135866;
constexpr int kAimLineTag = 911914;
constexpr int kBallHaloTag = 911915; // on a ball
constexpr int kProgressTag = 911918; // on the head-up display
constexpr int kBaseButtonTag = 911919;

} // namespace stage
