// The window's size, place and fullscreen state carried from one run to the next.
#include "host/desktop/WindowSettings.h"

#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

using fenmarrow::DesktopOptions;

namespace {

// Starts from default backend options on each call, so whatever differs in the result came from
// the store or the command line and not from an earlier launch.
engine::BackendOptions launchWith(const engine::KeyValueStore& store, const DesktopOptions& options) {
    engine::BackendOptions backend;
    fenmarrow::applyWindowSettings(store, options, backend);
    return backend;
}

} // namespace

TEST(WindowSettings, KeptWindowComesBackUnlessTheCommandLineSaysOtherwise) {
    engine::KeyValueStore store(":memory:");
    engine::BackendOptions first = launchWith(store, {});
    EXPECT_EQ(first.frameSize, engine::Size(1280, 720));
    EXPECT_FALSE(first.windowPosition.has_value()) << "first launch: centred";
    EXPECT_FALSE(first.fullscreen);

    // The values are x, y, width, height and fullscreen, as the checks below read them back.
    fenmarrow::keepWindowSettings(store, {40, 60, 1024, 768, false});
    engine::BackendOptions second = launchWith(store, {});
    EXPECT_EQ(second.frameSize, engine::Size(1024, 768));
    ASSERT_TRUE(second.windowPosition.has_value());
    EXPECT_EQ(second.windowPosition->x, 40);
    EXPECT_EQ(second.windowPosition->y, 60);

    DesktopOptions sized;
    sized.window = fenmarrow::WindowSize{800, 600};
    EXPECT_EQ(launchWith(store, sized).frameSize, engine::Size(800, 600));
    // A size given on the command line also drops the kept position, so the window is placed as on
    // a first launch.
    EXPECT_FALSE(launchWith(store, sized).windowPosition.has_value());

    // Leaving in fullscreen keeps the windowed size for later and starts in fullscreen.
    fenmarrow::keepWindowSettings(store, {0, 0, 2560, 1440, true});
    engine::BackendOptions third = launchWith(store, {});
    EXPECT_TRUE(third.fullscreen);
    // The 2560 by 1440 reported in fullscreen is not kept as the window size; the 1024 by 768 from
    // the earlier windowed run survives.
    EXPECT_EQ(third.frameSize, engine::Size(1024, 768));
    EXPECT_FALSE(launchWith(store, sized).fullscreen) << "--window starts windowed";
}

TEST(WindowSettings, DamagedKeptSizesAreIgnored) {
    // One bad side spoils the whole record: zero, negative, and 1 << 20 = 1048576, which is too
    // large. The good side beside it (720, 300 or 1280) is not used, and neither is the valid
    // position 10, 10.
    for (auto [width, height] : {std::pair{0, 720}, {-5, 300}, {1280, 1 << 20}}) {
        // A new store for each case keeps one case's record from reaching the next.
        engine::KeyValueStore store(":memory:");
        fenmarrow::keepWindowSettings(store, {10, 10, width, height, false});
        engine::BackendOptions launched = launchWith(store, {});
        EXPECT_EQ(launched.frameSize, engine::Size(1280, 720)) << width << "x" << height;
        EXPECT_FALSE(launched.windowPosition.has_value());
    }
}
