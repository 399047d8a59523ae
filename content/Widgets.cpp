// Widgets: buttons, boards and stars.
#include "content/Widgets.h"

#include <algorithm>
#include <cmath>

#include "content/Draw.h"

namespace content {

// Builds finished pictures of buttons, boards and stars, along with the two text styles they draw
// on. button, board and the filled goldStar first draw their shape into an image of its own, then
// paint a shadow made from that image, and the image itself, into a second one. Text is measured
// before the things around it are placed: fitSize shrinks the style, inkWidth gives the width, and
// the icon or ribbon is laid out from that. Outline widths grow with the text but have lower
// limits, so small text keeps a visible edge.
TextStyle titleStyle(double size) {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = rgb255(255, 250, 210);
    s.bottom = rgb255(255, 186, 50);
    s.outline = rgb255(90, 36, 4);
    s.outlineWidth = std::max(2.0, size / 14);
    s.shadow = Rgba{0, 0, 0, 0.6};
    s.shadowDy = std::max(2.0, size / 16);
    s.shadowBlur = std::max(2.0, size / 12);
    return s;
}

// Sets no shadow, so the default alpha of 0 stands; button adds its own. The outline stays at its
// lower limit of 1.2 up to size 19.2, while size 30 gives 1.875.
TextStyle bodyStyle(double size) {
    TextStyle s;
    s.font = Font::SansBold;
    s.size = size;
    s.top = rgb255(255, 255, 255);
    s.bottom = rgb255(222, 230, 246);
    s.outline = Rgba{0.05, 0.05, 0.15, 0.9};
    s.outlineWidth = std::max(1.2, size / 16);
    return s;
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double r, const Rgba& color,
                bool pressed) {
    Rgba base = pressed ? darken(color, 0.18) : color;
    roundedRectPath(cr, x, y, w, h, r);
    fillLinear(cr, 0, y, 0, y + h, {{0, lighten(base, 0.38)}, {0.5, base}, {1, darken(base, 0.32)}});
    // Uses color rather than base, so the rim looks the same pressed or released. The stroke needs
    // the path still in place after fillLinear.
    setColor(cr, darken(color, 0.62));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Inner rim light and the gloss on the upper half.
    roundedRectPath(cr, x + 2.5, y + 2.5, w - 5, h - 5, std::max(1.0, r - 2.5));
    setColor(cr, Rgba{1, 1, 1, pressed ? 0.12 : 0.3});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    double gh = h * 0.46;
    // The corner radius is capped at half the gloss height: with h = 60 and r = 22, gh is 27.6 and
    // the radius 13.8 instead of 18.
    roundedRectPath(cr, x + 5, y + 4, w - 10, gh, std::max(1.0, std::min(r - 4, gh / 2)));
    fillLinear(cr, 0, y + 4, 0, y + 4 + gh,
               {{0, Rgba{1, 1, 1, pressed ? 0.22 : 0.45}}, {1, Rgba{1, 1, 1, 0.04}}});
    cairo_new_path(cr);
}

Image button(const ButtonLook& look, bool pressed) {
    const double margin = 4, shadowRoom = 6;
    // A 200 x 70 button gets a 192 x 60 body. Pressing moves it 3 pixels down into the 6 kept free
    // below, so both states share one image size.
    double bw = look.width - 2 * margin, bh = look.height - margin - shadowRoom;
    double sink = pressed ? 3 : 0;
    Image body(look.width, look.height);
    {
        Canvas c(body);
        double x = margin, y = margin + sink;
        buttonBody(c, x, y, bw, bh, std::min(look.radius, bh / 2), look.color, pressed);
        Rgba ink = pressed ? rgb255(236, 236, 236) : rgb255(255, 255, 255);
        Rgba outline = darken(look.color, 0.7);
        double cy = y + bh / 2;
        // Half the icon's size, since icons span -1 to 1: a 60 pixel body gives 18, an icon 36
        // pixels across.
        double iconSize = bh * 0.3;
        if (look.icon != UiIcon::None && look.label.empty()) {
            cairo_save(c);
            cairo_translate(c, look.width / 2.0, cy);
            cairo_scale(c, iconSize * 1.15, iconSize * 1.15);
            drawUiIcon(c, look.icon, ink, outline, 0.12, look.struck);
            cairo_restore(c);
        } else {
            TextStyle s = bodyStyle(look.labelSize);
            s.outline = outline;
            s.outlineWidth = std::max(1.5, look.labelSize / 13);
            s.shadow = Rgba{0, 0, 0, 0.35};
            s.shadowDy = 2;
            s.shadowBlur = 2;
            double iconRoom = look.icon != UiIcon::None ? iconSize * 2 + 12 : 0;
            // fitSize can shrink the label but not enlarge it. With bw = 192 and 48 pixels of icon
            // room, 120 are left for the text.
            s.size = fitSize(look.label, s, bw - 24 - iconRoom);
            double textW = inkWidth(look.label, s);
            // Centres icon and text as one group: on a 200 wide button with 100 of text and 48 of
            // icon room, left is 26 and the text starts at 74.
            double left = look.width / 2.0 - (textW + iconRoom) / 2;
            if (look.icon != UiIcon::None) {
                cairo_save(c);
                cairo_translate(c, left + iconSize, cy);
                cairo_scale(c, iconSize, iconSize);
                drawUiIcon(c, look.icon, ink, outline, 0.14, look.struck);
                cairo_restore(c);
            }
            drawTextCentered(c, look.label, s, left + iconRoom, cy, Align::Left);
        }
    }
    Image img(look.width, look.height);
    Canvas c(img);
    paintShadow(c, body, 0, 0, 0, pressed ? 1.5 : 4, pressed ? 2 : 4, Rgba{0, 0, 0, pressed ? 0.35 : 0.5});
    paintImage(c, body, 0, 0);
    return img;
}

Image board(int width, int height, const std::string& title) {
    Image shape(width, height);
    bool hasTitle = !title.empty();
    // With a title the panel starts lower, so the ribbon, 54 high from y = 2, straddles its top
    // edge at 34.
    double top = hasTitle ? 34 : 8;
    {
        Canvas c(shape);
        double x = 8, y = top, w = width - 16, h = height - top - 12;
        roundedRectPath(c, x, y, w, h, 30);
        fillLinear(c, 0, y, 0, y + h,
                   {{0, rgb255(70, 52, 120)}, {0.5, rgb255(42, 30, 86)}, {1, rgb255(26, 18, 56)}});
        setColor(c, rgb255(248, 206, 110));
        cairo_set_line_width(c, 6);
        cairo_stroke(c);
        roundedRectPath(c, x + 8, y + 8, w - 16, h - 16, 24);
        setColor(c, Rgba{1, 0.85, 0.5, 0.35});
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
        // A faint pattern of diamonds gives the panel some texture.
        cairo_save(c);
        roundedRectPath(c, x + 10, y + 10, w - 20, h - 20, 22);
        cairo_clip(c);
        // Odd rows shift by 14, half the column step, which staggers the diamonds. They are
        // gathered in one path and filled once below.
        for (double yy = y; yy < y + h; yy += 28)
            for (double xx = x + (static_cast<int>((yy - y) / 28) % 2) * 14; xx < x + w; xx += 28) {
                cairo_move_to(c, xx, yy - 5);
                cairo_line_to(c, xx + 5, yy);
                cairo_line_to(c, xx, yy + 5);
                cairo_line_to(c, xx - 5, yy);
                cairo_close_path(c);
            }
        setColor(c, Rgba{1, 1, 1, 0.035});
        cairo_fill(c);
        // Lifts the clip; the ribbon starts above the panel and would otherwise be cut off.
        cairo_restore(c);
        if (hasTitle) {
            // Ribbon across the top edge carrying the title.
            TextStyle s = titleStyle(34);
            s.size = fitSize(title, s, width * 0.62);
            double tw = inkWidth(title, s) + 80;
            double rx = width / 2.0 - tw / 2, ry = 2, rh = 54;
            for (int side : {-1, 1}) {
                // ix lies 6 pixels inside the ribbon body, which is drawn later and hides the
                // tails' inner ends.
                double ex = side < 0 ? rx - 24 : rx + tw + 24, ix = side < 0 ? rx + 6 : rx + tw - 6;
                cairo_move_to(c, ix, ry + 8);
                cairo_line_to(c, ex, ry + 8);
                // Moves the middle of the outer edge 12 pixels back towards the centre, on either
                // side, to cut the notch.
                cairo_line_to(c, ex + side * -12, ry + 8 + (rh - 6) / 2);
                cairo_line_to(c, ex, ry + rh + 2);
                cairo_line_to(c, ix, ry + rh + 2);
                cairo_close_path(c);
                setColor(c, rgb255(150, 30, 40));
                cairo_fill_preserve(c);
                setColor(c, rgb255(90, 14, 20));
                cairo_set_line_width(c, 2);
                cairo_stroke(c);
            }
            roundedRectPath(c, rx, ry, tw, rh, 10);
            fillLinear(c, 0, ry, 0, ry + rh, {{0, rgb255(240, 80, 80)}, {1, rgb255(170, 30, 40)}});
            setColor(c, rgb255(100, 16, 24));
            cairo_set_line_width(c, 2.5);
            cairo_stroke(c);
            roundedRectPath(c, rx + 4, ry + 4, tw - 8, rh * 0.42, 7);
            setColor(c, Rgba{1, 1, 1, 0.22});
            cairo_fill(c);
            drawTextCentered(c, title, s, width / 2.0, ry + rh / 2.0 + 1);
        }
    }
    Image img(width, height);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, 6, 8, Rgba{0, 0, 0, 0.6});
    paintImage(c, shape, 0, 0);
    return img;
}

Image goldStar(int size, bool empty) {
    Image shape(size, size);
    double c0 = size / 2.0, r = size * 0.46;
    {
        Canvas c(shape);
        starPath(c, c0, c0 + size * 0.03, 5, r, r * 0.48);
        if (empty) {
            setColor(c, Rgba{0, 0, 0, 0.35});
            cairo_fill_preserve(c);
            setColor(c, Rgba{1, 0.85, 0.5, 0.5});
            cairo_set_line_width(c, std::max(2.0, size / 30.0));
            cairo_stroke(c);
        } else {
            fillRadial(c, c0 - r * 0.3, c0 - r * 0.35, r * 0.05, c0, c0, r,
                       {{0, rgb255(255, 255, 220)}, {0.45, rgb255(255, 214, 60)}, {1, rgb255(220, 130, 10)}});
            setColor(c, rgb255(140, 70, 0));
            cairo_set_line_width(c, std::max(2.0, size / 28.0));
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(c);
            starPath(c, c0 - r * 0.12, c0 - r * 0.1, 5, r * 0.45, r * 0.2);
            setColor(c, Rgba{1, 1, 1, 0.35});
            cairo_fill(c);
        }
    }
    // The empty star is translucent and returns without the shadow its filled counterpart gets.
    if (empty)
        return shape;
    Image img(size, size);
    Canvas c(img);
    paintShadow(c, shape, 0, 0, 0, size / 40.0, size / 25.0, Rgba{0, 0, 0, 0.5});
    paintImage(c, shape, 0, 0);
    return img;
}

} // namespace content
