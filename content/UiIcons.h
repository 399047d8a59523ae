// Interface icons for buttons and switches, drawn as vector shapes in a unit square.
#pragma once

#include <cairo.h>

#include "content/Image.h"

namespace content {

enum class UiIcon {
    None,
    Pause,
    Play,
    Shop,
    Skip,
    Replay,
    Menu,
    Home,
    More,
    Next,
    Back,
    Close,
    Ok,
    Help,
    Speaker,
    Note,
    Lock,
    Watch
};

// Draws the icon in [-1, 1]^2 of the current user space (up is -y): `ink` fill with an
// `outline` of `outlineWidth` units behind it. `struck` adds a slash (for "off").
void drawUiIcon(cairo_t* cr, UiIcon icon, const Rgba& ink, const Rgba& outline, double outlineWidth,
                bool struck = false);

} // namespace content
