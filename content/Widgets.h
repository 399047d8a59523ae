// The interface's building blocks, shared by buttons, dialogs and screens: glossy
// buttons with a pressed look, framed boards with a title ribbon, stars and text styles.
#pragma once

#include <string>

#include "content/Image.h"
#include "content/Text.h"
#include "content/UiIcons.h"

namespace content {

struct ButtonLook {
    int width = 200, height = 70;
    double radius = 22; // height / 2 or more gives a round or pill button
    Rgba color = rgb255(60, 170, 70);
    std::string label;
    UiIcon icon = UiIcon::None;
    double labelSize = 30;
    bool struck = false; // slash across the icon ("off" switches)
};

// The same size pressed and released: pressed sinks by a few pixels, darker, with
// a smaller shadow.
Image button(const ButtonLook& look, bool pressed);

// Draws the glossy body of a button (rounded rectangle) into a context.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& color,
                bool pressed);

// A dialog board: dark glassy panel with a gold frame and an optional title ribbon.
Image board(int width, int height, const std::string& title);

// A five-pointed gold star, `size` pixels across.
Image goldStar(int size, bool empty = false);

TextStyle titleStyle(double size); // gold, for titles
TextStyle bodyStyle(double size);  // white, for labels and explanations

} // namespace content
