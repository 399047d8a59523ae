// UiIcons: each icon is a list of fills and strokes, drawn once wide in the outline
// colour and once in the ink.
#include "content/UiIcons.h"

#include <cmath>

#include "content/Draw.h"

namespace content {
namespace {

// Draws interface icons as cairo paths in a square from -1 to 1, with y pointing down. drawUiIcon
// sends the same shape list through two Pens: a wide one in the outline colour first, then one in
// the ink with no extra width. A Pen paints whatever path is current and thereby clears it, so a
// shape must be built completely before its fill or stroke call. Line widths are in user units, so
// they grow with the caller's scale along with the shapes.
class Pen {
  public:
    Pen(cairo_t* cr, const Rgba& c, double extra) : cr_(cr), c_(c), extra_(extra) {}
    void fill() {
        setColor(cr_, c_);
        if (extra_ > 0) {
            // A stroke is centred on the path, so half of it falls inside the shape; doubling
            // extra_ leaves extra_ units showing beyond the edge. An extra_ of 0.12 gives a 0.24
            // line.
            cairo_set_line_width(cr_, 2 * extra_);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr_);
        }
        cairo_fill(cr_);
    }
    void stroke(double width) {
        setColor(cr_, c_);
        // The extra goes on both sides: a 0.2 line with extra_ 0.12 becomes 0.44 wide.
        cairo_set_line_width(cr_, width + 2 * extra_);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    }

  private:
    cairo_t* cr_;
    Rgba c_;
    double extra_;
};

// Adds a closed triangle to the path without painting it. The tip lies size ahead of (x, y) along
// angle, the base 0.6 * size behind. Cairo transforms points as they are added and does not save
// the path with the state, so the triangle survives the restore.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.85);
    cairo_line_to(cr, -size * 0.6, size * 0.85);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void shapes(cairo_t* cr, UiIcon icon, Pen& pen) {
    switch (icon) {
    case UiIcon::None:
        break;
    case UiIcon::Pause:
        roundedRectPath(cr, -0.55, -0.65, 0.38, 1.3, 0.1);
        pen.fill();
        roundedRectPath(cr, 0.17, -0.65, 0.38, 1.3, 0.1);
        pen.fill();
        break;
    case UiIcon::Play:
        cairo_move_to(cr, -0.45, -0.72);
        cairo_line_to(cr, 0.72, 0);
        cairo_line_to(cr, -0.45, 0.72);
        cairo_close_path(cr);
        pen.fill();
        break;
    case UiIcon::Shop:
        // A shopping cart.
        cairo_move_to(cr, -0.9, -0.6);
        cairo_line_to(cr, -0.62, -0.6);
        cairo_line_to(cr, -0.38, 0.3);
        cairo_line_to(cr, 0.62, 0.3);
        pen.stroke(0.16);
        cairo_move_to(cr, -0.55, -0.35);
        cairo_line_to(cr, 0.85, -0.35);
        cairo_line_to(cr, 0.68, 0.12);
        cairo_line_to(cr, -0.42, 0.12);
        cairo_close_path(cr);
        pen.fill();
        circlePath(cr, -0.3, 0.62, 0.16);
        pen.fill();
        circlePath(cr, 0.52, 0.62, 0.16);
        pen.fill();
        break;
    case UiIcon::Skip:
        cairo_move_to(cr, -0.8, -0.6);
        cairo_line_to(cr, -0.1, 0);
        cairo_line_to(cr, -0.8, 0.6);
        cairo_close_path(cr);
        pen.fill();
        // Starts 0.05 left of the first triangle's tip, so the two overlap slightly.
        cairo_move_to(cr, -0.15, -0.6);
        cairo_line_to(cr, 0.55, 0);
        cairo_line_to(cr, -0.15, 0.6);
        cairo_close_path(cr);
        pen.fill();
        roundedRectPath(cr, 0.58, -0.6, 0.2, 1.2, 0.06);
        pen.fill();
        break;
    case UiIcon::Replay:
        // Sweeps 1.8 pi, or 324 degrees, leaving a 36 degree gap near the top.
        cairo_arc(cr, 0, 0.05, 0.6, -M_PI * 0.35, M_PI * 1.45);
        pen.stroke(0.2);
        arrowHead(cr, 0.36, -0.48, -0.2, 0.35);
        pen.fill();
        break;
    case UiIcon::Menu:
        for (int i = 0; i < 3; ++i) {
            roundedRectPath(cr, -0.7, -0.55 + i * 0.45 - 0.1, 1.4, 0.2, 0.1);
            pen.fill();
        }
        break;
    case UiIcon::Home:
        cairo_move_to(cr, -0.85, 0.0);
        cairo_line_to(cr, 0, -0.8);
        cairo_line_to(cr, 0.85, 0.0);
        cairo_line_to(cr, 0.6, 0.0);
        cairo_line_to(cr, 0.6, 0.75);
        cairo_line_to(cr, 0.18, 0.75);
        cairo_line_to(cr, 0.18, 0.3);
        cairo_line_to(cr, -0.18, 0.3);
        cairo_line_to(cr, -0.18, 0.75);
        cairo_line_to(cr, -0.6, 0.75);
        cairo_line_to(cr, -0.6, 0.0);
        cairo_close_path(cr);
        pen.fill();
        break;
    case UiIcon::More:
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row: i = 2 gives (-0.7, 0.1), the lower left
            // tile.
            double x = (i % 2) ? 0.1 : -0.7, y = (i / 2) ? 0.1 : -0.7;
            roundedRectPath(cr, x, y, 0.6, 0.6, 0.14);
            pen.fill();
        }
        break;
    case UiIcon::Next:
        cairo_move_to(cr, -0.7, 0);
        cairo_line_to(cr, 0.3, 0);
        pen.stroke(0.28);
        // The head reaches back to x = 0.15 and covers the shaft's round end at 0.44.
        arrowHead(cr, 0.45, 0, 0, 0.5);
        pen.fill();
        break;
    case UiIcon::Back:
        cairo_move_to(cr, 0.7, 0);
        cairo_line_to(cr, -0.3, 0);
        pen.stroke(0.28);
        // Turned by pi, the head points left with its tip at -0.95, mirroring Next.
        arrowHead(cr, -0.45, 0, M_PI, 0.5);
        pen.fill();
        break;
    case UiIcon::Close:
        cairo_move_to(cr, -0.55, -0.55);
        cairo_line_to(cr, 0.55, 0.55);
        cairo_move_to(cr, 0.55, -0.55);
        cairo_line_to(cr, -0.55, 0.55);
        // One stroke paints both arms, so a translucent colour is not doubled where they cross.
        pen.stroke(0.3);
        break;
    case UiIcon::Ok:
        cairo_move_to(cr, -0.65, 0.0);
        cairo_line_to(cr, -0.2, 0.5);
        cairo_line_to(cr, 0.7, -0.55);
        pen.stroke(0.3);
        break;
    case UiIcon::Help:
        cairo_arc(cr, 0, -0.3, 0.42, M_PI, M_PI * 2.35);
        cairo_curve_to(cr, 0.2, 0.05, 0, 0.1, 0, 0.3);
        pen.stroke(0.24);
        circlePath(cr, 0, 0.7, 0.15);
        pen.fill();
        break;
    case UiIcon::Speaker:
        cairo_move_to(cr, -0.8, -0.28);
        cairo_line_to(cr, -0.45, -0.28);
        cairo_line_to(cr, 0.0, -0.7);
        cairo_line_to(cr, 0.0, 0.7);
        cairo_line_to(cr, -0.45, 0.28);
        cairo_line_to(cr, -0.8, 0.28);
        cairo_close_path(cr);
        pen.fill();
        cairo_arc(cr, 0.05, 0, 0.38, -0.8, 0.8);
        pen.stroke(0.12);
        // The first arc has been stroked, which emptied the path; otherwise cairo_arc would join
        // the two with a line.
        cairo_arc(cr, 0.05, 0, 0.68, -0.8, 0.8);
        pen.stroke(0.12);
        break;
    case UiIcon::Note:
        ellipsePath(cr, -0.45, 0.52, 0.28, 0.22);
        pen.fill();
        ellipsePath(cr, 0.45, 0.36, 0.28, 0.22);
        pen.fill();
        cairo_move_to(cr, -0.2, 0.5);
        cairo_line_to(cr, -0.2, -0.55);
        cairo_line_to(cr, 0.7, -0.75);
        cairo_line_to(cr, 0.7, 0.34);
        pen.stroke(0.13);
        cairo_move_to(cr, -0.2, -0.3);
        cairo_line_to(cr, 0.7, -0.5);
        pen.stroke(0.13);
        break;
    case UiIcon::Lock:
        cairo_arc(cr, 0, -0.2, 0.42, M_PI, 2 * M_PI);
        cairo_line_to(cr, 0.42, 0.05);
        cairo_move_to(cr, -0.42, 0.05);
        cairo_line_to(cr, -0.42, -0.2);
        pen.stroke(0.18);
        // Painted last to cover the shackle's lower ends, which reach past the body's top edge at
        // -0.05.
        roundedRectPath(cr, -0.65, -0.05, 1.3, 0.9, 0.14);
        pen.fill();
        break;
    case UiIcon::Watch:
        // An open eye: an almond outline round a round pupil.
        cairo_move_to(cr, -0.88, 0);
        cairo_curve_to(cr, -0.45, -0.62, 0.45, -0.62, 0.88, 0);
        cairo_curve_to(cr, 0.45, 0.62, -0.45, 0.62, -0.88, 0);
        cairo_close_path(cr);
        pen.stroke(0.15);
        circlePath(cr, 0, 0, 0.27);
        pen.fill();
        break;
    }
}

} // namespace

void drawUiIcon(cairo_t* cr, UiIcon icon, const Rgba& ink, const Rgba& outline, double outlineWidth,
                bool struck) {
    cairo_save(cr);
    // The whole outline goes down before the ink; outlining shape by shape would lay a later
    // shape's border over earlier ink.
    if (outlineWidth > 0) {
        Pen back(cr, outline, outlineWidth);
        shapes(cr, icon, back);
        if (struck) {
            cairo_move_to(cr, -0.85, 0.85);
            cairo_line_to(cr, 0.85, -0.85);
            back.stroke(0.2);
        }
    }
    Pen front(cr, ink, 0);
    shapes(cr, icon, front);
    if (struck) {
        // The slash is red whatever the ink, and goes on top of the finished icon.
        Pen slash(cr, rgb255(230, 50, 50), 0);
        cairo_move_to(cr, -0.85, 0.85);
        cairo_line_to(cr, 0.85, -0.85);
        slash.stroke(0.2);
    }
    // cairo_restore neither brings back nor clears the path, so it is emptied here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

} // namespace content
