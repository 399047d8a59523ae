// Full-screen pictures: the logo, the title background, the selection background, the
// help picture and the half door.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/BallArt.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/EffectArt.h"
#include "content/Ground.h"
#include "content/HudArt.h"
#include "content/Look.h"
#include "content/Noise.h"
#include "content/Scenery.h"
#include "content/Themes.h"
#include "content/Widgets.h"
#include "track/TitleTrack.h"

namespace content {
namespace {

// Composes the logo, the title, selection and help screens and the half door by stacking layers
// back to front on an Image through a Cairo Canvas. The pictures build on one another:
// titleBackground lays logo() over rendered ground and scenery, and helpPicture draws its panels
// on a fresh selectionBackground, so a change to either base shows in both. addScreenPictures is
// the way in; it hands the catalog a callback per file, and the painting happens inside that
// callback. Noise and random draws start from fixed seeds. Coordinates run with y down, except
// where titleBackground switches to design space.
constexpr int kScreenW = 1280, kScreenH = 720;

// --- Logo ----------------------------------------------------------------------------

// The game's name over an arc of coloured balls.
Image logo() {
    Image img(780, 300);
    Canvas c(img);
    const auto& colors = ballColors();
    for (int i = 0; i < 11; ++i) {
        double t = (i - 5) / 5.0;
        // t goes from -1 to 1, so the ends sit at y 236 and the middle ball at y 262: the arc sags
        // in the middle, below the name.
        double x = 390 + t * 320, y = 236 + 26 * (1 - t * t);
        // Colours repeat after seven balls. The second value steps by 23 and wraps at 120, which
        // gives the eleven balls eleven different values.
        Image ball = rollingBallPicture(colors[static_cast<size_t>(i % 7)], (i * 23) % 120);
        cairo_save(c);
        cairo_translate(c, x, y);
        cairo_scale(c, 1.05, 1.05);
        paintImage(c, ball, -28, -28);
        cairo_restore(c);
    }
    TextStyle s = titleStyle(132);
    s.font = Font::SansBold;
    s.top = rgb255(255, 252, 214);
    s.bottom = rgb255(255, 160, 30);
    s.outline = rgb255(80, 24, 0);
    s.outlineWidth = 9;
    s.shadow = Rgba{0, 0, 0, 0.55};
    s.shadowDy = 8;
    s.shadowBlur = 10;
    // Fitted last, since the style passed in must already have its final font and outline. A width
    // of 740 leaves 20 free on each side of the 780 wide picture.
    s.size = fitSize("FENMARROW", s, 740);
    drawTextCentered(c, "FENMARROW", s, 390, 92);
    TextStyle tag = bodyStyle(28);
    tag.outline = rgb255(40, 20, 60);
    tag.outlineWidth = 3;
    drawTextCentered(c, "Roll  ·  Match  ·  Clear", tag, 390, 178);
    return img;
}

// --- A sample track on a full screen -------------------------------------------------

// Draws a picture centred at a design point, turned by an engine rotation (clockwise
// degrees) and scaled, on a context in design space (y up).
void placeSprite(cairo_t* c, const Image& picture, double x, double y, double rotation, double scale) {
    cairo_save(c);
    cairo_translate(c, x, y);
    // Undoes the y-up flip of design space. Without it the picture would stand on its head and a
    // positive rotation would turn it anticlockwise.
    cairo_scale(c, 1, -1);
    cairo_rotate(c, rotation * M_PI / 180);
    cairo_scale(c, scale, scale);
    paintImage(c, picture, -picture.width() / 2.0, -picture.height() / 2.0);
    cairo_restore(c);
}

Image titleBackground() {
    const Theme& t = theme(1);
    GroundCanvas canvas{kScreenW, kScreenH, 1, 1};
    CurvePointArray track = titletrack::build();
    // The field is built from the same track that the scenery plan points to. Both are locals that
    // the plan only refers to, so they must outlive the drawScenery call.
    TrackField field(canvas, {&track}, kTrackFieldReach);
    Image img = renderGround(t, canvas, field, static_cast<std::uint32_t>(seedFrom("title")));
    // level keeps its default of 0, which leaves out the shooter's pedestal.
    SceneryPlan plan;
    plan.canvas = canvas;
    plan.tracks = {&track};
    plan.field = &field;
    drawScenery(img, t, plan);
    Canvas c(img);
    useDesignSpace(c, canvas);
    // Reads the last point, so the track must not be empty.
    const CurvePoint& end = track.back();
    // The title rolls its live chain over the base and under the mask; the mask is painted
    // here as well so that the picture alone already shows a whole cave.
    placeSprite(c, caveBasePicture(), end.position.x, end.position.y, 90 - end.angle, 1);
    // The mask has to follow the base to lie on top of it. The rotation turns the track's end
    // angle into clockwise degrees: an angle of 90 leaves the picture upright and an angle of 0
    // turns it a quarter clockwise.
    placeSprite(c, caveMaskPicture(), end.position.x, end.position.y, 90 - end.angle, 1);
    // Leaves design space, so the shades and the logo below are placed in pixels from the top left
    // corner.
    cairo_identity_matrix(c);
    // Soft shade at the top for the logo and down the right for the buttons.
    cairo_rectangle(c, 0, 0, kScreenW, kScreenH);
    // Fades from 0.55 alpha at the top edge to nothing at y 300. The rectangle covers the whole
    // screen, but below that the gradient stays at its last, clear stop.
    cairo_pattern_t* top = makeLinear(0, 0, 0, 300, {{0, Rgba{0, 0, 0.05, 0.55}}, {1, Rgba{0, 0, 0.05, 0}}});
    cairo_set_source(c, top);
    cairo_fill(c);
    cairo_pattern_destroy(top);
    cairo_rectangle(c, 760, 0, 520, kScreenH);
    cairo_pattern_t* side =
        makeLinear(760, 0, 1280, 0, {{0, Rgba{0, 0, 0.05, 0}}, {1, Rgba{0, 0, 0.05, 0.45}}});
    cairo_set_source(c, side);
    cairo_fill(c);
    cairo_pattern_destroy(side);
    Image mark = logo();
    cairo_save(c);
    // Inside x 175..1105, the part that a 4:3 screen's cover fit still shows.
    cairo_translate(c, 188, 12);
    // At 0.8 the 780 by 300 logo takes 624 by 240 pixels and spans x 188 to 812 and y 12 to 252,
    // mostly within the shaded top.
    cairo_scale(c, 0.8, 0.8);
    paintImage(c, mark, 0, 0);
    cairo_restore(c);
    return img;
}

// --- Selection background ------------------------------------------------------------

Image selectionBackground() {
    Image img(kScreenW, kScreenH);
    Canvas c(img);
    cairo_rectangle(c, 0, 0, kScreenW, kScreenH);
    fillRadial(c, 640, 330, 40, 640, 360, 820,
               {{0, rgb255(84, 60, 150)}, {0.45, rgb255(40, 26, 90)}, {1, rgb255(12, 8, 34)}});
    cairo_new_path(c);
    // Rays behind the middle of the screen, where the cards stand.
    cairo_save(c);
    cairo_translate(c, 640, 360);
    // Turns add up: 18 steps of 20 degrees make a full circle. Each ray is about 9 degrees wide,
    // which leaves gaps of about 11. All rays gather in one path, so a single fill colours them
    // with one gradient.
    for (int k = 0; k < 18; ++k) {
        cairo_rotate(c, M_PI / 9);
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, 900, -70);
        cairo_line_to(c, 900, 70);
        cairo_close_path(c);
    }
    cairo_pattern_t* rays =
        makeRadial(0, 0, 0, 0, 0, 800, {{0, Rgba{1, 0.9, 0.7, 0.09}}, {1, Rgba{1, 0.9, 0.7, 0}}});
    cairo_set_source(c, rays);
    cairo_fill(c);
    cairo_pattern_destroy(rays);
    cairo_restore(c);
    // Soft glowing orbs in the ball colours drift in the dark.
    Rng rng(seedFrom("selection"));
    const auto& colors = ballColors();
    // The generator is shared by the orbs and the dots after them, so an added or removed draw, or
    // another orb count, shifts everything drawn later.
    for (int i = 0; i < 46; ++i) {
        double x = rng.uniform(0, kScreenW), y = rng.uniform(0, kScreenH), r = rng.uniform(6, 34);
        // range includes both ends, so 0 to 6 reaches all seven colours.
        Rgba col = colors[static_cast<size_t>(rng.range(0, 6))].base;
        circlePath(c, x, y, r);
        fillRadial(
            c, x, y, 0, x, y, r,
            {{0, withAlpha(lighten(col, 0.3), 0.28)}, {0.7, withAlpha(col, 0.12)}, {1, withAlpha(col, 0)}});
        cairo_new_path(c);
    }
    for (int i = 0; i < 160; ++i) {
        double x = rng.uniform(0, kScreenW), y = rng.uniform(0, kScreenH), r = rng.uniform(0.6, 1.8);
        circlePath(c, x, y, r);
        setColor(c, Rgba{1, 1, 1, rng.uniform(0.3, 0.8)});
        cairo_fill(c);
    }
    return img;
}

// --- Help ----------------------------------------------------------------------------

void panel(cairo_t* c, double x, double y, double w, double h, const std::string& title) {
    roundedRectPath(c, x, y, w, h, 18);
    setColor(c, Rgba{0.04, 0.03, 0.12, 0.55});
    // Keeps the path, so the border is stroked along the same rounded rectangle.
    cairo_fill_preserve(c);
    setColor(c, Rgba{1, 0.82, 0.45, 0.6});
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    drawTextCentered(c, title, titleStyle(24), x + w / 2, y + 24);
}

// Fits each line by itself, so one long line shrinks without the others. Row spacing follows the
// requested size, not the fitted one, and stays even: size 20 puts rows 26 apart. y is the
// position of the first row.
void textLines(cairo_t* c, const std::vector<std::string>& lines, double x, double y, double size,
               double maxWidth, Align align = Align::Left) {
    for (size_t i = 0; i < lines.size(); ++i) {
        TextStyle s = bodyStyle(size);
        s.font = Font::CondensedBold;
        s.size = readableFitSize(c, lines[i], s, maxWidth);
        drawTextCentered(c, lines[i], s, x, y + i * size * 1.3, align);
    }
}

// Centres the picture on (x, y) whatever its size. The rotation is in radians, clockwise on
// screen, unlike placeSprite, which takes degrees.
void paintBall(cairo_t* c, const Image& ball, double x, double y, double scale, double rotation = 0) {
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, rotation);
    cairo_scale(c, scale, scale);
    paintImage(c, ball, -ball.width() / 2.0, -ball.height() / 2.0);
    cairo_restore(c);
}

void arrow(cairo_t* c, double x0, double y0, double x1, double y1, const Rgba& color) {
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(c, x0, y0);
    // The shaft stops 12 short of the tip. The head reaches about 18 back, so the shaft's round
    // end is hidden under it and does not blunt the point.
    cairo_line_to(c, x1 - 12 * std::cos(a), y1 - 12 * std::sin(a));
    setColor(c, color);
    cairo_set_line_width(c, 5);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    // Clears any dash pattern set on the context earlier, so the shaft is solid.
    cairo_set_dash(c, nullptr, 0, 0);
    cairo_stroke(c);
    cairo_move_to(c, x1, y1);
    cairo_line_to(c, x1 - 20 * std::cos(a - 0.45), y1 - 20 * std::sin(a - 0.45));
    cairo_line_to(c, x1 - 20 * std::cos(a + 0.45), y1 - 20 * std::sin(a + 0.45));
    cairo_close_path(c);
    cairo_fill(c);
}

void finger(cairo_t* c, double x, double y) {
    circlePath(c, x, y, 16);
    fillRadial(c, x - 4, y - 4, 1, x, y, 16, {{0, rgb255(255, 224, 196)}, {1, rgb255(210, 150, 120)}});
    cairo_new_path(c);
    for (int k = 0; k < 3; ++k) {
        // Rings at radii 22, 31 and 40 fade with alphas 0.5, 0.35 and 0.2, like a tap spreading
        // out.
        circlePath(c, x, y, 22 + k * 9);
        setColor(c, Rgba{1, 1, 1, 0.5 - k * 0.15});
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
    }
}

Image helpPicture() {
    Image img = selectionBackground();
    Canvas c(img);
    // Drawn at 0.9 about the centre, so a 16:10 screen's cover fit still shows every panel.
    cairo_translate(c, 640, 360);
    // All positions below are given before this scaling. The outer panel edges at x 30 and 1250
    // land at 91 and 1189.
    cairo_scale(c, 0.9, 0.9);
    cairo_translate(c, -640, -360);
    drawTextCentered(c, "HOW TO PLAY", titleStyle(52), 640, 44);
    const auto& colors = ballColors();
    const BallColor& red = colors[2];
    const BallColor& blue = colors[0];
    const BallColor& green = colors[1];
    const BallColor& yellow = colors[4];

    // 1. Aim and shoot.
    panel(c, 30, 86, 296, 300, "1  AIM & SHOOT");
    // The shooter as the game draws it (picture at 1.3, balls at 1), here at 0.7 of that.
    Image shooter = shooterPicture(false);
    const double k = 0.7, aim = -2.18;
    // Finds a point on the barrel's axis. At aim 0 the barrel points down the screen, and -2.18
    // radians turns it up and to the right. For 50 along, the scaled reach is 35, which moves the
    // ball from (112, 272) to about (141, 252).
    auto muzzle = [&](double cx, double cy, double along) {
        return std::pair<double, double>{cx - std::sin(aim) * along * k, cy + std::cos(aim) * along * k};
    };
    cairo_save(c);
    cairo_translate(c, 112, 272);
    cairo_rotate(c, aim);
    cairo_scale(c, 1.3 * k, 1.3 * k);
    // The offset puts the picture's point (56, 62) on the origin, so the shooter turns about that
    // point and muzzle can use the same centre.
    paintImage(c, shooter, -56, -62);
    cairo_restore(c);
    auto [bx, by] = muzzle(112, 272, 50);
    paintBall(c, rollingBallPicture(red, 0), bx, by, k, aim + M_PI / 2);
    // The finger below the panel's title, which it would otherwise cover.
    arrow(c, bx + 22, by - 16, 262, 175, rgb255(255, 240, 160));
    finger(c, 276, 165);
    textLines(c, {"Tap where the ball", "should fly."}, 178, 330, 20, 270, Align::Center);

    // 2. Swap.
    panel(c, 340, 86, 296, 300, "2  SWAP");
    cairo_save(c);
    cairo_translate(c, 488, 214);
    cairo_scale(c, 1.3 * k, 1.3 * k);
    paintImage(c, shooter, -56, -62);
    cairo_restore(c);
    // The shooter is not turned here, so the loaded ball sits straight below the centre, where
    // muzzle would put it for aim 0. The next ball shows small, slightly above the centre.
    paintBall(c, rollingBallPicture(blue, 0), 488, 214 + 50 * k, k, M_PI / 2);
    paintBall(c, rollingBallPicture(yellow, 0), 488, 214 - 10 * k, 0.4 * k, M_PI / 2);
    finger(c, 520, 190);
    // finger ends with a stroke, which empties the path, so the arc starts without a line joining
    // it to an earlier shape.
    cairo_arc(c, 440, 228, 26, M_PI * 0.6, M_PI * 1.5);
    setColor(c, rgb255(255, 240, 160));
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
    textLines(c, {"Tap the shooter to swap", "the ball with the next one."}, 488, 330, 20, 270,
              Align::Center);

    // 3. Match three.
    panel(c, 650, 86, 296, 300, "3  MATCH 3");
    const BallColor* row[] = {&blue, &red, &red, &red, &green};
    for (int i = 0; i < 5; ++i)
        paintBall(c, rollingBallPicture(*row[i], 0), 690 + i * 54, 190, 0.96);
    // Marks only the three red balls, at x 744, 798 and 852. The bursts are see-through and drawn
    // after the balls, so they glow over them.
    for (int i = 1; i <= 3; ++i) {
        starPath(c, 690 + i * 54, 190, 8, 34, 12, 0.2);
        setColor(c, Rgba{1, 0.95, 0.6, 0.35});
        cairo_fill(c);
    }
    textLines(c, {"Three or more touching balls", "of one colour clear away.", "Each ball scores 10 points."},
              798, 290, 19, 270, Align::Center);

    // 4. Combos and gold.
    panel(c, 960, 86, 290, 300, "4  COMBOS");
    paintBall(c, rollingBallPicture(green, 0), 1010, 190, 0.8);
    paintBall(c, rollingBallPicture(green, 0), 1055, 190, 0.8);
    // Points left, from the right-hand pair to the left one: when the gap closes, the green ball
    // at 1160 joins the two at 1010 and 1055 and makes three.
    arrow(c, 1140, 190, 1090, 190, rgb255(255, 240, 160));
    paintBall(c, rollingBallPicture(green, 0), 1160, 190, 0.8);
    paintBall(c, rollingBallPicture(blue, 0), 1205, 190, 0.8);
    paintImage(c, coinPicture(0), 1080, 215);
    textLines(
        c, {"When a gap closes on one colour", "it clears again: a combo!", "Combos pay gold for power-ups."},
        1105, 290, 19, 270, Align::Center);

    // 5. Power-ups.
    panel(c, 30, 400, 1220, 230, "POWER-UPS  (shoot them, or clear them in a run of their colour)");
    struct Line {
        Power power;
        const char* first;
        const char* second;
    };
    // Order here sets the place in the grid, while picture and title come from powerInfo. The
    // descriptions are plain text, the 7 s included, so a change to a power's effect must be
    // carried over by hand.
    static const Line kLines[] = {
        {Power::Pause, "Stops the chains", "for 7 s"},
        {Power::Bomb, "Blows up balls", "close by"},
        {Power::Backward, "Rolls the chains", "back"},
        {Power::MatchAll, "Clears the balls", "beside it"},
        {Power::Dye, "Repaints balls", "on its path"},
        {Power::Lightning, "Bolts cut through", "the chains"},
        {Power::SameColor, "Clears all balls", "of a colour"},
        {Power::SlowDown, "Chains roll at", "half speed"},
        {Power::Aim, "Shows an", "aiming line"},
        {Power::Arrow, "Six shots, each", "pops a ball"},
    };
    for (int i = 0; i < 10; ++i) {
        // Fills the grid row by row: entry 7 goes to column 2 of the second row, at x 518 and y
        // 552. In the last column x is 990, so its text starts at 1052 and may reach 1220.
        int col = i % 5, r = i / 5;
        // Five columns whose texts end inside the panel's border (x 30 to 1250).
        double x = 46 + col * 236, y = 470 + r * 82;
        const PowerInfo& p = powerInfo(kLines[i].power);
        cairo_save(c);
        cairo_translate(c, x + 26, y);
        cairo_rotate(c, -M_PI / 2);
        paintImage(c, colourlessFunctionBallPicture(p), -28, -28);
        cairo_restore(c);
        TextStyle name = titleStyle(20);
        name.font = Font::CondensedBold;
        drawTextCentered(c, p.title, name, x + 62, y - 12, Align::Left);
        // Two lines, so the words keep a readable size in the column.
        textLines(c, {kLines[i].first, kLines[i].second}, x + 62, y + 12, 16, 168);
    }

    // 6. The goal and the colour signs.
    drawTextCentered(c, "Clear every ball before a chain rolls into its cave!", titleStyle(26), 700, 652);
    // The seven balls end at x 792, which leaves the text room to start at 860.
    for (int i = 0; i < 7; ++i)
        paintBall(c, rollingBallPicture(colors[static_cast<size_t>(i)], 0), 420 + i * 62, 694, 0.72);
    textLines(c, {"Every colour has its own sign."}, 860, 694, 17, 300);
    return img;
}

// --- Half door -----------------------------------------------------------------------

// One half of a carved stone door, for a closing-door transition.
Image halfDoor() {
    Image img(640, 720);
    for (int y = 0; y < 720; ++y) {
        std::uint32_t* row = img.row(y);
        for (int x = 0; x < 640; ++x) {
            // Broad mottling with patches of about 60 pixels and a fine grain of about 3, both
            // from fixed seeds, so the stone looks the same in each run.
            double n = fbm2(x / 60.0, y / 60.0, 5, 91u), grain = noise2(x / 3.0, y / 3.0, 92u);
            double v = 0.42 + 0.12 * n + 0.03 * grain;
            // Slightly more red than blue gives the grey a warm tone: v = 0.42 becomes about 0.44,
            // 0.41 and 0.38.
            row[x] = packPremultiplied(v * 1.05, v * 0.98, v * 0.9, 1);
        }
    }
    // The stone was written straight into the pixel rows, so the image is marked dirty before
    // Cairo draws on it.
    img.markDirty();
    Canvas c(img);
    for (int k = 0; k < 3; ++k) {
        // Three nested frames at insets 30, 70 and 110. A dark line with a thin light one 3 pixels
        // down and to the right makes each look like a cut groove.
        double inset = 30 + k * 40;
        roundedRectPath(c, inset, inset, 640 - 2 * inset, 720 - 2 * inset, 20);
        setColor(c, Rgba{0, 0, 0, 0.35});
        cairo_set_line_width(c, 6);
        cairo_stroke(c);
        roundedRectPath(c, inset + 3, inset + 3, 640 - 2 * inset, 720 - 2 * inset, 20);
        setColor(c, Rgba{1, 1, 1, 0.15});
        cairo_set_line_width(c, 2);
        cairo_stroke(c);
    }
    // A ring of ball sockets around a carved spiral, cut by the door's edge.
    for (int i = 0; i < 7; ++i) {
        // Angles run from 90 to 270 degrees, the left half of a circle centred on the right edge.
        // The first ball is at (640, 160), the fourth at (440, 360) and the last at (640, 560), so
        // the first and last are cut in half by the edge.
        double a = M_PI / 2 + i * M_PI / 6;
        Image ball = rollingBallPicture(ballColors()[static_cast<size_t>(i)], 0);
        paintBall(c, ball, 640 + 200 * std::cos(a), 360 - 200 * std::sin(a), 1.2);
    }
    cairo_arc(c, 640, 360, 140, M_PI / 2, 3 * M_PI / 2);
    setColor(c, rgb255(226, 178, 80));
    cairo_set_line_width(c, 10);
    cairo_stroke(c);
    return img;
}

} // namespace

// Each entry names its file twice, once in the list and once for the encoder call, and the two
// must agree. The logo is stored as PNG because it needs its transparent surroundings; the others
// fill their whole picture and go out as JPEG, which has no alpha.
void addScreenPictures(Catalog& c) {
    c.file({"logo.png"}, 2, [] { return std::vector<OutFile>{pngFile("logo.png", logo())}; });
    c.file({"welcomebg.jpg"}, 12,
           [] { return std::vector<OutFile>{jpegFile("welcomebg.jpg", titleBackground(), 90)}; });
    c.file({"levelselectbg.jpg"}, 2,
           [] { return std::vector<OutFile>{jpegFile("levelselectbg.jpg", selectionBackground(), 90)}; });
    c.file({"help/help.jpg"}, 4,
           [] { return std::vector<OutFile>{jpegFile("help/help.jpg", helpPicture(), 92)}; });
    c.file({"halfdoor.jpg"}, 3,
           [] { return std::vector<OutFile>{jpegFile("halfdoor.jpg", halfDoor(), 88)}; });
}

} // namespace content
