// The window's size, place and fullscreen state carried from one run to the next.
#include "host/desktop/WindowSettings.h"

#include "engine/KeyValueStore.h"
#include "engine/backend/WindowFit.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using fenmarrow::DesktopOptions;

namespace {

// Plays the settings part of one launch: default backend options, then the kept values and the
// command line applied over them. The store is only read, so a test can launch from it repeatedly
// without changing what is kept.
engine::BackendOptions launchWith(const engine::KeyValueStore& store, const DesktopOptions& options) {
    engine::BackendOptions backend;
    fenmarrow::applyWindowSettings(store, options, backend);
    return backend;
}

} // namespace

TEST(WindowSettings, KeptWindowComesBackUnlessTheCommandLineSaysOtherwise) {
    // One store serves the whole test, so each stage sees what the stages before it kept.
    engine::KeyValueStore store(":memory:");
    engine::BackendOptions first = launchWith(store, {});
    // With nothing kept the default size stands, and no position is set.
    EXPECT_EQ(first.frameSize, engine::Size(1280, 720));
    EXPECT_FALSE(first.windowPosition.has_value()) << "first launch: centred";
    EXPECT_FALSE(first.fullscreen);

    // The placement reads x, y, width, height, fullscreen.
    fenmarrow::keepWindowSettings(store, {40, 60, 1024, 768, false});
    engine::BackendOptions second = launchWith(store, {});
    EXPECT_EQ(second.frameSize, engine::Size(1024, 768));
    ASSERT_TRUE(second.windowPosition.has_value());
    EXPECT_EQ(second.windowPosition->x, 40);
    EXPECT_EQ(second.windowPosition->y, 60);

    DesktopOptions sized;
    sized.window = fenmarrow::WindowSize{800, 600};
    // A size from the command line also drops the kept position, as the next check shows. It
    // applies to that launch only: the store still holds 1024x768, which the fullscreen launch
    // below gets.
    EXPECT_EQ(launchWith(store, sized).frameSize, engine::Size(800, 600));
    EXPECT_FALSE(launchWith(store, sized).windowPosition.has_value());

    // Leaving in fullscreen keeps the windowed size for later and starts in fullscreen.
    fenmarrow::keepWindowSettings(store, {0, 0, 2560, 1440, true});
    engine::BackendOptions third = launchWith(store, {});
    EXPECT_TRUE(third.fullscreen);
    // The 2560x1440 that came with the fullscreen state was not kept as a window size, so leaving
    // fullscreen has 1024x768 to return to.
    EXPECT_EQ(third.frameSize, engine::Size(1024, 768));
    EXPECT_FALSE(launchWith(store, sized).fullscreen) << "--window starts windowed";
}

TEST(WindowSettings, DamagedKeptSizesAreIgnored) {
    // A zero width, a negative width and a height of 1,048,576: one bad side is enough to discard
    // the whole size.
    for (auto [width, height] : {std::pair{0, 720}, {-5, 300}, {1280, 1 << 20}}) {
        // A new store for each case, so no good size from before can stand in.
        engine::KeyValueStore store(":memory:");
        fenmarrow::keepWindowSettings(store, {10, 10, width, height, false});
        engine::BackendOptions launched = launchWith(store, {});
        EXPECT_EQ(launched.frameSize, engine::Size(1280, 720)) << width << "x" << height;
        // The position 10,10 is sound by itself but goes together with the size it was kept with.
        EXPECT_FALSE(launched.windowPosition.has_value());
    }
}

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// ScreenRect. A failed comparison then prints, for example, "800x600 at 1,20" instead of raw
// bytes.
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}
} // namespace engine

namespace {

using engine::FrameBorders;
using engine::ScreenRect;

// The smallest client area a window may get. It wins over the display: in the last case of
// WindowFitsTheDisplaysUsableArea a 300x160 screen still gets 320x180.
constexpr engine::ScreenSize kMinimum{320, 180};
// openbox's frame: a one-pixel edge, a 20-pixel title bar and a 5-pixel bottom handle.
constexpr FrameBorders kOpenboxFrame{20, 1, 5, 1};

// What the window backend makes of the launch options on a display: the client area fitted
// into the usable area with the frame around it.
ScreenRect openedWindow(const engine::BackendOptions& options, const ScreenRect& usable,
                        const FrameBorders& frame) {
    // Stays empty when the launch has no position, and fitClientArea then centres the window.
    std::optional<engine::ScreenPoint> position;
    if (options.windowPosition)
        position = engine::ScreenPoint{static_cast<int>(options.windowPosition->x),
                                       static_cast<int>(options.windowPosition->y)};
    return engine::fitClientArea(
        usable, frame,
        {static_cast<int>(options.frameSize.width), static_cast<int>(options.frameSize.height)}, position,
        kMinimum);
}

} // namespace

TEST(WindowSettings, KeptClientAreaOpensWhereItWasLaunchAfterLaunchUnderAFrame) {
    const ScreenRect screen{0, 0, 1600, 900};
    // A window well inside stays put; one whose frame stuck out is pulled in once, then stays.
    struct Case {
        ScreenRect kept;
        ScreenRect opened;
    };
    // The limits follow from the screen and the frame. Kept at 900,500, an 800x600 window moves to
    // x = 1600 - 1 - 800 = 799 and y = 900 - 5 - 600 = 295; kept at -300,-10 it moves to 1,20,
    // where the left edge and the title bar just fit. The second case already sits on that limit
    // and must not move.
    for (const Case& c :
         {Case{{300, 200, 1024, 600}, {300, 200, 1024, 600}}, Case{{1, 20, 800, 600}, {1, 20, 800, 600}},
          Case{{900, 500, 800, 600}, {799, 295, 800, 600}}, Case{{-300, -10, 800, 600}, {1, 20, 800, 600}}}) {
        engine::KeyValueStore store(":memory:");
        engine::WindowPlacement placement{c.kept.x, c.kept.y, c.kept.width, c.kept.height, false};
        // Each launch starts from what the one before it opened. If the frame were counted into
        // the kept position, the window would creep by 1,20 every time, which a single launch
        // could not show.
        for (int launch = 1; launch <= 3; ++launch) {
            fenmarrow::keepWindowSettings(store, placement);
            const ScreenRect opened = openedWindow(launchWith(store, {}), screen, kOpenboxFrame);
            EXPECT_EQ(opened, c.opened) << "kept at " << c.kept.x << "," << c.kept.y << ", launch " << launch;
            placement = {opened.x, opened.y, opened.width, opened.height, false};
        }
    }
}

TEST(WindowSettings, WindowFitsTheDisplaysUsableArea) {
    struct Case {
        const char* what;
        ScreenRect usable;
        FrameBorders frame;
        ScreenRect opened;
    };
    // The first launch (1280x720, centred) on each display.
    for (const Case& c : {
             // The client area gets what the frame leaves, centred. On the netbook that is 1024 -
             // 2 = 1022 by 600 - 25 = 575. On 1600x900 the frame leaves 1598x875, so x = 1 + 318 /
             // 2 = 160 and y = 20 + 155 / 2 = 97, rounded down. The second display adds its own
             // origin: x = 1920 + 1 + 84 / 2 = 1963.
             Case{"1024x600 netbook", {0, 0, 1024, 600}, kOpenboxFrame, {1, 20, 1022, 575}},
             Case{"1600x900 with a frame", {0, 0, 1600, 900}, kOpenboxFrame, {160, 97, 1280, 720}},
             Case{"no window manager", {0, 0, 1600, 900}, {}, {160, 90, 1280, 720}},
             Case{"a top panel", {0, 32, 1280, 768}, {30, 0, 0, 0}, {0, 71, 1280, 720}},
             Case{"second display on the right", {1920, 0, 1366, 700}, kOpenboxFrame, {1963, 20, 1280, 675}},
             Case{"smaller than the smallest window", {0, 0, 300, 160}, kOpenboxFrame, {1, 20, 320, 180}},
         }) {
        // An empty store makes this a first launch, so no kept position gets in the way of the
        // centring.
        engine::KeyValueStore store(":memory:");
        EXPECT_EQ(openedWindow(launchWith(store, {}), c.usable, c.frame), c.opened) << c.what;
    }
}
