// Buttons and dialogs (atlas buttons.plist): every button with its pressed look, the
// switches, the pause, result, shop and skip boards, the star and the shop texts. Board
// layouts follow where the screens place their buttons and numbers.
#include <cmath>
#include <string>
#include <vector>

#include "content/BallArt.h"
#include "content/Catalog.h"
#include "content/Draw.h"
#include "content/HudArt.h"
#include "content/Look.h"
#include "content/Widgets.h"

namespace content {
namespace {

const Rgba kGreen = rgb255(58, 170, 62);
const Rgba kBlue = rgb255(44, 120, 210);
const Rgba kOrange = rgb255(236, 138, 34);
const Rgba kRed = rgb255(210, 50, 50);
const Rgba kPurple = rgb255(136, 70, 200);
const Rgba kTeal = rgb255(30, 150, 160);
const Rgba kGold = rgb255(226, 170, 40);

struct NamedButton {
    const char* name; // normal picture; the pressed one adds "pressed" before ".png"
    ButtonLook look;
    bool hasPressed;
};

ButtonLook round(int size, Rgba color, UiIcon icon) {
    ButtonLook l;
    l.width = l.height = size;
    l.radius = size;
    l.color = color;
    l.icon = icon;
    return l;
}

ButtonLook wide(int w, int h, Rgba color, const char* label, UiIcon icon, double size = 30) {
    ButtonLook l;
    l.width = w;
    l.height = h;
    l.radius = 22;
    l.color = color;
    l.label = label;
    l.icon = icon;
    l.labelSize = size;
    return l;
}

std::vector<NamedButton> namedButtons() {
    return {
        // Game screen, top corner: pause, shop ("setting") and skip.
        {"buttonpause.png", round(68, kBlue, UiIcon::Pause), true},
        {"buttonsetting.png", round(68, kGreen, UiIcon::Shop), true},
        {"buttonskip.png", round(68, kOrange, UiIcon::Skip), true},
        // Pause dialog.
        {"buttonresume.png", wide(300, 80, kGreen, "RESUME", UiIcon::Play), true},
        {"buttonreplay.png", wide(300, 80, kBlue, "REPLAY", UiIcon::Replay), true},
        {"buttonmenu.png", wide(300, 80, kOrange, "MENU", UiIcon::Menu), true},
        // Result screen.
        {"buttonnext.png", wide(230, 78, kGreen, "NEXT", UiIcon::Next), true},
        {"buttonretry.png", wide(230, 78, kOrange, "RETRY", UiIcon::Replay), true},
        {"buttonmenu2.png", round(78, kBlue, UiIcon::Home), true},
        {"buttonmore.png", round(78, kPurple, UiIcon::More), true},
        // Result screen and level grid: watch the level's best run again.
        {"buttonwatch.png", round(78, kTeal, UiIcon::Watch), true},
        // Level and theme selection, help.
        {"buttonback.png", round(72, kBlue, UiIcon::Back), true},
        // The theme strip's arrows (the game mirrors it for the previous theme).
        {"buttonarrow.png", round(64, kTeal, UiIcon::Next), true},
        // Shop and skip dialogs.
        {"shop/buttonclose.png", round(64, kRed, UiIcon::Close), true},
        {"shop/buttoncancel.png", wide(190, 72, kRed, "CANCEL", UiIcon::Close, 28), true},
        {"shop/buttonok.png", wide(190, 72, kGreen, "OK", UiIcon::Ok, 30), true},
        // Title screen (the game uses each picture for both looks).
        {"buttonadventure.png", wide(240, 74, kGreen, "PLAY", UiIcon::Play, 36), false},
        {"buttonstore.png", wide(240, 74, kGold, "SHOP", UiIcon::Shop, 34), false},
        {"buttonmore2.png", wide(240, 74, kPurple, "MORE GAMES", UiIcon::More, 28), false},
        {"buttonhelp2.png", round(74, kTeal, UiIcon::Help), false},
    };
}

std::string pressedName(const std::string& name) {
    return name.substr(0, name.size() - 4) + "pressed.png";
}

ButtonLook switchLook(UiIcon icon, bool on) {
    ButtonLook l = round(68, on ? kTeal : rgb255(120, 124, 134), icon);
    l.struck = !on;
    return l;
}

// --- Price buttons of the shop -------------------------------------------------------
constexpr int kPriceW = 140, kPriceH = 60;

Image priceButton(int price, bool pressed) {
    Image body(kPriceW, kPriceH);
    {
        Canvas c(body);
        double sink = pressed ? 3 : 0;
        buttonBody(c, 4, 3 + sink, kPriceW - 8, kPriceH - 10, 22, kGreen, pressed);
        Image coin = coinPicture(0);
        cairo_save(c);
        cairo_translate(c, 14, 9 + sink);
        cairo_scale(c, 0.72, 0.72);
        paintImage(c, coin, 0, 0);
        cairo_restore(c);
        TextStyle s = bodyStyle(30);
        s.outline = darken(kGreen, 0.7);
        s.outlineWidth = 2.2;
        drawTextCentered(c, std::to_string(price), s, 90, 3 + sink + (kPriceH - 10) / 2.0);
    }
    Image img(kPriceW, kPriceH);
    Canvas c(img);
    paintShadow(c, body, 0, 0, 0, pressed ? 1.5 : 3.5, 3, Rgba{0, 0, 0, 0.5});
    paintImage(c, body, 0, 0);
    return img;
}

// --- Boards --------------------------------------------------------------------------

// Pause board: the game centres its three big buttons 250 and its switches 60 pixels
// above the board's bottom edge.
Image pauseBoard() {
    return board(600, 460, "PAUSED");
}

// Result boards, centred by the game 103 below the screen centre: the level name at
// board (122, 86), the three numbers from x 425 with bottoms at rows 167, 215 and 259,
// the stars at row 302, the buttons near the bottom.
constexpr int kResultW = 720, kResultH = 470;

void levelPlaque(cairo_t* c) {
    roundedRectPath(c, 52, 62, 140, 50, 14);
    fillLinear(c, 0, 62, 0, 112, {{0, rgb255(20, 14, 40)}, {1, rgb255(50, 40, 90)}});
    setColor(c, rgb255(248, 206, 110));
    cairo_set_line_width(c, 2);
    cairo_stroke(c);
    TextStyle s = titleStyle(15);
    drawTextCentered(c, "LEVEL", s, 122, 126);
}

Image resultBoardGood() {
    Image img = board(kResultW, kResultH, "LEVEL COMPLETE!");
    Canvas c(img);
    levelPlaque(c);
    struct Row {
        const char* label;
        double row;
    };
    const Row rows[] = {{"MAX COMBO", 154}, {"BEST SCORE", 202}, {"SCORE", 246}};
    for (const Row& r : rows) {
        roundedRectPath(c, 150, r.row - 19, 430, 38, 12);
        setColor(c, Rgba{0, 0, 0, 0.25});
        cairo_fill(c);
        drawTextCentered(c, r.label, titleStyle(22), 410, r.row, Align::Right);
    }
    Image socket = goldStar(86, true);
    for (int i = 0; i < 3; ++i)
        paintImage(c, socket, 293 + 97 * i - 43, 302 - 43);
    return img;
}

Image resultBoardBad() {
    Image img = board(kResultW, kResultH, "LEVEL FAILED");
    Canvas c(img);
    levelPlaque(c);
    // The buttons come at row 342, so everything here stays above row 290.
    drawTextCentered(c, "The chain reached the cave!", bodyStyle(30), 340, 188);
    drawTextCentered(c, "Clear the balls before they roll in.", bodyStyle(22), 340, 236);
    // A cracked ball beside the message.
    Image ball = rollingBallPicture(ballColors()[2], 0);
    cairo_save(c);
    cairo_translate(c, 640, 212);
    cairo_scale(c, 1.2, 1.2);
    paintImage(c, ball, -28, -28);
    cairo_move_to(c, -6, -27);
    cairo_line_to(c, 3, -10);
    cairo_line_to(c, -5, 2);
    cairo_line_to(c, 6, 14);
    cairo_line_to(c, 0, 27);
    setColor(c, rgb255(40, 0, 10));
    cairo_set_line_width(c, 2.5);
    cairo_stroke(c);
    cairo_restore(c);
    return img;
}

// Shop board, centred on the screen: price buttons at x 315 / 666 and rows 230.5 +
// 113 k (their menus stack 60-pixel buttons with 53 between), the close button at
// (718, 145), the gold number from (300, 633) up.
constexpr int kShopW = 760, kShopH = 660;

struct ShopRow {
    Power power;
    const char* hint;
};

const ShopRow kShopRows[8] = {
    {Power::Pause, "Stops the chains"},     {Power::Bomb, "Blasts nearby balls"},
    {Power::Backward, "Rolls chains back"}, {Power::MatchAll, "Clears any colour"},
    {Power::Dye, "Repaints balls"},         {Power::Lightning, "Three bolts hit"},
    {Power::SameColor, "Clears a colour"},  {Power::SlowDown, "Slows the balls"},
};

Image shopBoard() {
    Image img = board(kShopW, kShopH, "SHOP");
    Canvas c(img);
    drawTextCentered(c, "Spend gold on power-ups", bodyStyle(20), kShopW / 2.0, 112);
    for (int i = 0; i < 8; ++i) {
        bool right = i >= 4;
        double rowY = 400 - (1.5 - (i % 4)) * (kPriceH + 53);
        double x0 = right ? 398 : 20, x1 = right ? 742 : 394;
        roundedRectPath(c, x0, rowY - 35, x1 - x0, 70, 16);
        setColor(c, Rgba{0, 0, 0, 0.28});
        cairo_fill_preserve(c);
        setColor(c, Rgba{1, 0.85, 0.5, 0.25});
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
        const PowerInfo& p = powerInfo(kShopRows[i].power);
        Image ball = colourlessFunctionBallPicture(p);
        double bx = right ? 428 : 50;
        // Shown upright, as in the panel of the game screen.
        cairo_save(c);
        cairo_translate(c, bx + 8, rowY);
        cairo_rotate(c, -M_PI / 2);
        cairo_scale(c, 0.95, 0.95);
        paintImage(c, ball, -28, -28);
        cairo_restore(c);
        double textX = bx + 44, textMax = (right ? 593 : 242) - textX;
        TextStyle name = titleStyle(22);
        name.font = Font::CondensedBold;
        name.size = readableFitSize(c, p.title, name, textMax);
        drawTextCentered(c, p.title, name, textX, rowY - 11, Align::Left);
        TextStyle hint = bodyStyle(kSmallestReadableText);
        hint.font = Font::CondensedBold;
        hint.size = readableFitSize(c, kShopRows[i].hint, hint, textMax);
        drawTextCentered(c, kShopRows[i].hint, hint, textX, rowY + 14, Align::Left);
    }
    drawTextCentered(c, "YOUR GOLD", titleStyle(20), 236, 620, Align::Right);
    Image coin = coinPicture(0);
    paintImage(c, coin, 244, 620 - 25);
    return img;
}

// Skip board, centred on the screen; the texts come at rows 180 and 280, the buttons
// at row 460.
Image skipBoard() {
    Image img = board(640, 500, "SKIP LEVEL");
    Canvas c(img);
    cairo_save(c);
    cairo_translate(c, 320, 370);
    cairo_scale(c, 34, 34);
    drawUiIcon(c, UiIcon::Skip, rgb255(255, 220, 120), Rgba{0.3, 0.12, 0, 0.9}, 0.1);
    cairo_restore(c);
    return img;
}

Image textPicture(int width, int height, const std::vector<std::string>& lines, bool withCoin) {
    Image img(width, height);
    Canvas c(img);
    double lineH = height / static_cast<double>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TextStyle s = i == 0 ? titleStyle(30) : bodyStyle(22);
        s.size = fitSize(lines[i], s, width - (withCoin && i == 0 ? 70 : 10));
        double y = lineH * (i + 0.5);
        if (withCoin && i == 0) {
            double w = inkWidth(lines[i], s);
            drawTextCentered(c, lines[i], s, width / 2.0 - 26, y);
            paintImage(c, coinPicture(0), width / 2.0 - 26 + w / 2 + 8, y - 25);
        } else {
            drawTextCentered(c, lines[i], s, width / 2.0, y);
        }
    }
    return img;
}

} // namespace

void addButtonPictures(Catalog& c) {
    for (const NamedButton& b : namedButtons()) {
        c.frame(kAtlasButtons, b.name, [look = b.look] { return button(look, false); });
        if (b.hasPressed)
            c.frame(kAtlasButtons, pressedName(b.name), [look = b.look] { return button(look, true); });
    }
    c.frame(kAtlasButtons, "soundon.png", [] { return button(switchLook(UiIcon::Speaker, true), false); });
    c.frame(kAtlasButtons, "soundoff.png", [] { return button(switchLook(UiIcon::Speaker, false), false); });
    c.frame(kAtlasButtons, "musicon.png", [] { return button(switchLook(UiIcon::Note, true), false); });
    c.frame(kAtlasButtons, "musicoff.png", [] { return button(switchLook(UiIcon::Note, false), false); });
    for (int price : {12, 15, 16, 18, 20}) {
        std::string name = "shop/buttoncoin" + std::to_string(price) + ".png";
        c.frame(kAtlasButtons, name, [price] { return priceButton(price, false); });
        c.frame(kAtlasButtons, pressedName(name), [price] { return priceButton(price, true); });
    }
    c.frame(kAtlasButtons, "buttonpausebottom.png", pauseBoard);
    c.frame(kAtlasButtons, "buttonboardgood.png", resultBoardGood);
    c.frame(kAtlasButtons, "buttonboardbad.png", resultBoardBad);
    c.frame(kAtlasButtons, "star.png", [] { return goldStar(120); });
    c.frame(kAtlasButtons, "shop/shopbg.png", shopBoard);
    c.frame(kAtlasButtons, "shop/bonusbg.png", skipBoard);
    c.frame(kAtlasButtons, "shop/textskip.png", [] {
        return textPicture(560, 96, {"Skip this level for 100", "The level counts as won."}, true);
    });
    c.frame(kAtlasButtons, "shop/textbuycoin.png",
            [] { return textPicture(560, 60, {"You need 100 gold: every combo earns some."}, false); });
}

} // namespace content
