// The controls table: a title, three column headings and one row per action.
#include "screens/HelpControlsPage.h"

#include "engine/LabelBMFont.h"
#include "engine/LayerColor.h"
#include "screens/ScreenKit.h"

namespace {

// Negative, so that the picture stays behind the board and labels, which are added without a
// z-order.
constexpr int kBackgroundZ = -1;
// Centred 10 above the visible centre, the board reaches from -270 to 290 in height and from -560
// to 560 in width, which leaves 20 to the left of the action column.
constexpr engine::Size kBoard{1120, 560};
constexpr float kRowHeight = 46;
constexpr float kHeadingY = 170; // above the visible centre
// Left edges of the action column and of the three input columns.
constexpr float kColumns[] = {-540, -345, 30, 335};
constexpr engine::Color3B kHeadingColour{255, 214, 64};
constexpr engine::Color3B kActionColour{255, 200, 120};

struct Row {
    const char* action;
    const char* pointer;
    const char* keyboard;
    const char* pad;
};
// The rows are drawn from top to bottom in this order. The ninth stands at 119.4 - 8 * 46 =
// -248.6, just above the board's lower edge at -270; a tenth would fall at -294.6, off the board,
// unless kRowHeight or the board changes.
constexpr Row kRows[] = {
    {"Aim", "Point with the mouse", "Left / Right, A / D, Q / E", "Left stick, d-pad"},
    {"Fire", "Click or tap", "Space or Return", "A"},
    {"Swap balls", "Right click, tap the shooter", "Tab", "X"},
    {"Power-up", "Tap it on the panel", "Keys 1 to 8", "LB / RB"},
    {"Other spot", "Tap its base", "Up / Down", "D-pad up / down"},
    {"Pause", "The pause button", "Escape or F2", "Start"},
    {"Shop", "The cart button", "B", "Y"},
    {"Skip the level", "The skip button", "K", "Right stick press"},
    {"Menus", "Click or tap", "Arrows, Return, Esc", "D-pad, A, B"},
};

engine::LabelBMFont* label(const std::string& text, float scale, engine::Color3B colour) {
    engine::LabelBMFont* l =
        engine::LabelBMFont::create(text, screenkit::kTextFont, engine::TextAlignment::Left);
    // The position is the middle of the text's left edge, so texts of different lengths line up in
    // a column. Nothing wraps or shrinks them: a long cell runs on into the next column.
    l->setAnchorPoint({0, 0.5f});
    l->setScale(scale);
    l->setColor(colour);
    return l;
}

} // namespace

HelpControlsPage* HelpControlsPage::create(const engine::Vec2& visibleCentre) {
    auto* page = new HelpControlsPage();
    return engine::autoreleased(page, page->initAt(visibleCentre));
}

bool HelpControlsPage::initAt(const engine::Vec2& visibleCentre) {
    if (!Node::init())
        return false;
    screenkit::addBackground(this, "levelselectbg.jpg", visibleCentre, kBackgroundZ);
    engine::LayerColor* board = engine::LayerColor::create({10, 8, 40, 215}, kBoard.width, kBoard.height);
    // With its anchor in use and set to the middle, the board is placed by its centre, like the
    // title.
    board->ignoreAnchorPointForPosition(false);
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(visibleCentre + engine::Vec2(0, 10));
    addChild(board);

    engine::LabelBMFont* title =
        engine::LabelBMFont::create("CONTROLS", screenkit::kTextFont, engine::TextAlignment::Center);
    title->setColor(kHeadingColour);
    title->setPosition(visibleCentre + engine::Vec2(0, 240));
    addChild(title);

    const char* headings[] = {"", "MOUSE & TOUCH", "KEYBOARD", "GAME PAD"};
    // Starts at 1 because the action column has no heading; the empty first entry keeps the
    // indices in step with kColumns.
    for (int c = 1; c < 4; ++c) {
        engine::LabelBMFont* heading = label(headings[c], 0.55f, kHeadingColour);
        heading->setPosition(visibleCentre + engine::Vec2(kColumns[c], kHeadingY));
        addChild(heading);
    }
    // The first row gets a slightly wider gap under the headings: 170 - 50.6 = 119.4.
    float y = kHeadingY - kRowHeight * 1.1f;
    for (const Row& row : kRows) {
        // Same order as kColumns, since c picks both the text and its place.
        const char* cells[] = {row.action, row.pointer, row.keyboard, row.pad};
        for (int c = 0; c < 4; ++c) {
            engine::LabelBMFont* cell =
                label(cells[c], 0.45f, c == 0 ? kActionColour : engine::Color3B{255, 255, 255});
            cell->setPosition(visibleCentre + engine::Vec2(kColumns[c], y));
            addChild(cell);
        }
        y -= kRowHeight;
    }
    return true;
}
