// The pictures, bitmap font and particle descriptions of the demo's UI scene, drawn and
// written at start-up next to the demo atlas: buttons in three states, an on/off switch,
// cards, a spark and a ribbon texture, a dot-matrix .fnt font, and two particle files
// (a gravity fountain and a radius-mode vortex).
#pragma once

#include <string>

namespace demo {

// Names below the demo folder.
inline constexpr const char* kUiButton = "ui/button.png";
inline constexpr const char* kUiButtonPressed = "ui/button_pressed.png";
inline constexpr const char* kUiButtonDisabled = "ui/button_disabled.png";
inline constexpr const char* kUiSwitchOn = "ui/switch_on.png";
inline constexpr const char* kUiSwitchOff = "ui/switch_off.png";
inline constexpr const char* kUiCard = "ui/card.png";
inline constexpr const char* kUiSpark = "ui/spark.png";
inline constexpr const char* kUiRibbon = "ui/ribbon.png";
inline constexpr const char* kUiFont = "ui/dots.fnt";
inline constexpr const char* kUiFountain = "ui/fountain.plist";
inline constexpr const char* kUiVortex = "ui/vortex.plist";

// Writes every file above into `folder`. False with one line on stderr when one cannot be
// written.
bool writeUiArt(const std::string& folder);

} // namespace demo
