// Mock screens for the contact sheets: title, theme and level selection, pause, result,
// shop, skip and help, with every picture where the screens place it.
#include "content/ScreenPreview.h"

#include <filesystem>
#include <string>

#include "content/Compose.h"
#include "content/Text.h"
#include "content/Widgets.h"

namespace content {
namespace {

// A menu at the engine's default position (the screen centre) scaled by `scale`: items
// scale about the menu's anchor, the screen centre's mirror (1280, 720).
void defaultMenuItem(cairo_t* c, const Image* picture, double lx, double ly, double scale) {
    // Mirroring (640, 360) gives the fixed point (1280, 720), so an item's distance from the
    // screen centre is multiplied and measured from there. At scale 1.5, the title's item at (468,
    // 90) lands at x 1280 + 1.5 * (468 - 640) = 1022 and y 720 + 1.5 * (90 - 360) = 315.
    drawSprite(c, picture, 1280 + scale * (lx - 640), 720 + scale * (ly - 360), 0, scale, scale);
}

// The positions passed here are in the menu's own space, so negative ones are normal: the item at
// (-158, -40) ends up on screen at (83, 120).
Image title(const FrameLookup& f) {
    MockScreen s;
    drawSprite(s.cr, f.picture("welcomebg.jpg"), 640, 360);
    defaultMenuItem(s.cr, f.frame("soundon.png"), -158, -40, 1.5);
    defaultMenuItem(s.cr, f.frame("musicon.png"), -58, -46, 1.5);
    defaultMenuItem(s.cr, f.frame("buttonadventure.png"), 468, 90, 1.5);
    defaultMenuItem(s.cr, f.frame("buttonstore.png"), 478, 3, 1.5);
    defaultMenuItem(s.cr, f.frame("buttonhelp2.png"), 57, -33, 1.5);
    defaultMenuItem(s.cr, f.frame("buttonmore2.png"), 467, -73, 1.5);
    // The image is a member of a local object, which the language does not move by itself on
    // return, so the move is spelled out to avoid a copy. The other screens end the same way.
    return std::move(s.image);
}

// `current` counts from 1 and picks the centred card, the title and the lit dot. Which cards are
// open does not depend on it: themes 1 and 2 use the open picture and the rest the locked one.
Image themes(const FrameLookup& f, int current) {
    MockScreen s;
    drawSprite(s.cr, f.picture("levelselectbg.jpg"), 640, 360);
    for (int k = 1; k <= 7; ++k) {
        std::string name = "t" + std::to_string(k) + (k <= 2 ? ".png" : "locked.png");
        // Cards stand one half screen width apart with the current one at x 648. For current 2,
        // card 1 is at 8 and card 3 at 1288, so the neighbours are cut by the screen edges.
        drawSprite(s.cr, f.frame(name), 640.0 * (k - current) + 648, 360, 0, 1.6, 1.6);
    }
    drawSprite(s.cr, f.frame("t" + std::to_string(current) + "title.png"), 640, 618);
    for (int k = 0; k < 7; ++k)
        drawSprite(s.cr, f.frame("graypoint.png"), 580 + 30 * k, 150);
    // Drawn after the gray dots so that it covers one of them: for current 2 it goes to x 612,
    // over the gray dot at 610.
    drawSprite(s.cr, f.frame("whitepoint.png"), 552 + 30 * current, 150);
    drawSprite(s.cr, f.frame("buttonback.png"), 70, 50, 0, 1.2, 1.2);
    return std::move(s.image);
}

// Levels 1 to `unlocked` get a star card with their number; the rest of the twelve get the padlock
// card and no digits.
Image levels(const FrameLookup& f, int theme, int unlocked) {
    MockScreen s;
    drawSprite(s.cr, f.picture("levelselectbg.jpg"), 640, 360);
    drawSprite(s.cr, f.frame("t" + std::to_string(theme) + "title.png"), 640, 618);
    for (int i = 1; i <= 12; ++i) {
        // Two rows of six. Level 7 wraps to column 0, at (190, 260), and level 12 ends that row at
        // x 1090. The y axis points up, so the first row has the larger y.
        double x = 190 + 180 * ((i - 1) % 6), y = i <= 6 ? 440 : 260;
        if (i > unlocked) {
            drawSprite(s.cr, f.frame("levlock.png"), x, y, 0, 1.5, 1.5);
            continue;
        }
        // The remainder gives sample star counts in a cycle: level 1 shows one star, level 3 three
        // and level 4 none.
        drawSprite(s.cr, f.frame("lvlstar" + std::to_string(i % 4) + ".png"), x, y, 0, 1.5, 1.5);
        // Digits at (43, 60) or (32, 60) and (51, 60) of the card, which is drawn at 1.5.
        auto digit = [&](int d, double cx) {
            // Sprites are placed by their centres, and the card's centre is (43, 50), so the
            // offset from it is scaled like the card. A digit at (32, 60) lands 16.5 left of the
            // card's centre and 15 above it.
            drawSprite(s.cr, f.frame("levdig" + std::to_string(d) + ".png"), x + 1.5 * (cx - 43),
                       y + 1.5 * (60 - 50), 0, 1.5, 1.5);
        };
        if (i < 10) {
            digit(i, 43);
        } else {
            // The grid stops at 12, so the tens digit can be fixed at 1.
            digit(1, 32);
            digit(i % 10, 51);
        }
    }
    drawSprite(s.cr, f.frame("buttonback.png"), 70, 50, 0, 1.2, 1.2);
    return std::move(s.image);
}

// The game picture goes in first, then the dimming, then the panel and buttons. Dimming any later
// would darken the dialog as well.
Image pause(const FrameLookup& f, const Image& game) {
    MockScreen s;
    drawSprite(s.cr, &game, 640, 360);
    dimScreen(s.cr, 200);
    drawSprite(s.cr, f.frame("buttonpausebottom.png"), 640, 360);
    drawSprite(s.cr, f.frame("buttonresume.png"), 640, 380 + 85);
    drawSprite(s.cr, f.frame("buttonreplay.png"), 640, 380);
    drawSprite(s.cr, f.frame("buttonmenu.png"), 640, 380 - 85);
    drawSprite(s.cr, f.frame("soundon.png"), 522, 190);
    drawSprite(s.cr, f.frame("musicoff.png"), 640, 190);
    drawSprite(s.cr, f.frame("buttonhelp2.png"), 758, 190);
    return std::move(s.image);
}

// `won` chooses the board, the first button and the height of the button row, and only a won board
// gets numbers and stars.
Image result(const FrameLookup& f, bool won) {
    MockScreen s;
    drawSprite(s.cr, f.picture("welcomebg.jpg"), 640, 360);
    dimScreen(s.cr, 200);
    drawSprite(s.cr, f.frame(won ? "buttonboardgood.png" : "buttonboardbad.png"), 640, 257);
    double y = won ? 115 : 150;
    drawSprite(s.cr, f.frame(won ? "buttonnext.png" : "buttonretry.png"), 532, y);
    drawSprite(s.cr, f.frame("buttonmenu2.png"), 716, y);
    drawSprite(s.cr, f.frame("buttonmore.png"), 824, y);
    if (won) {
        drawNumber(s.cr, f, 6, 705, 325);
        drawNumber(s.cr, f, 2450, 705, 277);
        drawNumber(s.cr, f, 3120, 705, 233);
        for (int i = 0; i < 3; ++i)
            drawSprite(s.cr, f.frame("star.png"), 573 + 97 * i, 190, 0, 0.7, 0.7);
    }
    // The level name in the bitmap font's look, at 0.6 of 48 pixels.
    cairo_save(s.cr);
    // The canvas has y pointing up, which would mirror the text vertically. Flipping the axis sets
    // it upright and negates its y, so -406 below means 406 on the screen. The save and restore
    // keep the flip to this one text.
    cairo_scale(s.cr, 1, -1);
    TextStyle t = bodyStyle(48 * 0.6);
    t.bottom = rgb255(255, 214, 120);
    drawTextCentered(s.cr, " 2-5", t, 402, -406);
    cairo_restore(s.cr);
    return std::move(s.image);
}

Image shop(const FrameLookup& f, const Image& under) {
    MockScreen s;
    drawSprite(s.cr, &under, 640, 360);
    dimScreen(s.cr, 230);
    drawSprite(s.cr, f.frame("shop/shopbg.png"), 640, 360);
    // Number suffixes of the coin button pictures, listed from the top row down. A suffix may
    // repeat, which draws the same picture in more than one row.
    static const int kLeft[] = {15, 12, 15, 16}, kRight[] = {18, 18, 20, 20};
    for (int i = 0; i < 4; ++i) {
        // Centres the four rows on y 290, at 459.5, 346.5, 233.5 and 120.5.
        double y = 290 + (1.5 - i) * 113;
        drawSprite(s.cr, f.frame("shop/buttoncoin" + std::to_string(kLeft[i]) + ".png"), 575, y);
        drawSprite(s.cr, f.frame("shop/buttoncoin" + std::to_string(kRight[i]) + ".png"), 915, y);
    }
    drawNumber(s.cr, f, 137, 560, 57);
    drawSprite(s.cr, f.frame("shop/buttonclose.png"), 978, 545);
    static const char* kPanel[] = {"fbbackward",  "fbbomb", "fbpause",     "fbmatchall",
                                   "fblightning", "fbdye",  "fbsamecolor", "fbslowdown"};
    for (int i = 0; i < 8; ++i)
        drawSprite(s.cr, f.frame(std::string(kPanel[i]) + ".png"), 1240, 330 + (3.5 - i) * 74, -90);
    return std::move(s.image);
}

Image skip(const FrameLookup& f, const Image& game) {
    MockScreen s;
    drawSprite(s.cr, &game, 640, 360);
    dimScreen(s.cr, 150);
    drawSprite(s.cr, f.frame("shop/bonusbg.png"), 640, 360);
    drawSprite(s.cr, f.frame("shop/textskip.png"), 630, 430);
    drawSprite(s.cr, f.frame("shop/textbuycoin.png"), 630, 330);
    drawSprite(s.cr, f.frame("shop/buttoncancel.png"), 530, 150);
    drawSprite(s.cr, f.frame("shop/buttonok.png"), 750, 150);
    return std::move(s.image);
}

Image help(const FrameLookup& f) {
    MockScreen s;
    drawSprite(s.cr, f.picture("help/help.jpg"), 640, 360);
    drawSprite(s.cr, f.frame("buttonback.png"), 70, 50, 0, 1.2, 1.2);
    return std::move(s.image);
}

} // namespace

// Builds one frame lookup from the generated pictures and passes it to every screen, then writes
// each screen as its own PNG in `dir`. The theme and level arguments are samples: with 9 levels
// unlocked, cards 10 to 12 show the padlock.
void writeScreenPreviews(const Generated& generated, const Image& gameScreen, const std::string& dir) {
    FrameLookup f(generated);
    namespace fs = std::filesystem;
    auto out = [&](const std::string& name, const Image& img) {
        img.writePng((fs::path(dir) / name).string());
    };
    out("screen-title.png", title(f));
    out("screen-themes.png", themes(f, 2));
    out("screen-levels.png", levels(f, 1, 9));
    out("screen-pause.png", pause(f, gameScreen));
    out("screen-result-won.png", result(f, true));
    out("screen-result-lost.png", result(f, false));
    out("screen-shop.png", shop(f, gameScreen));
    out("screen-skip.png", skip(f, gameScreen));
    out("screen-help.png", help(f));
}

} // namespace content
