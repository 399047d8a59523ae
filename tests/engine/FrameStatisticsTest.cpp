// The window's frame statistics: one line per second of frames, with the averages, the
// longest frame and the frames that ran several steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/FrameStatistics.h"

TEST(FrameStatisticsTest, SumsUpEachSecondOfFramesInOneLine) {
    // Frames of 1/64 s (exact in binary), one of them twice as long with two steps.
    constexpr double kFrame = 1.0 / 64;
    engine::FrameStatistics statistics;
    for (int frame = 0; frame < 62; ++frame) {
        const bool slow = frame == 10;
        EXPECT_EQ(statistics.addFrame(slow ? 2 : 1, 0.0005, 0.003, slow ? 2 * kFrame : kFrame), "") << frame;
    }
    EXPECT_EQ(statistics.addFrame(1, 0.0005, 0.003, kFrame),
              "engine: 63.0 fps, steps 0.50 ms and drawing 3.00 ms a frame, longest frame 31.2 ms, "
              "1 frames of several steps");
    // The next second starts afresh.
    EXPECT_EQ(statistics.addFrame(1, 0.0005, 0.003, kFrame), "");
}
