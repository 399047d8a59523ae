// The page choice at the end of a drag on a paging scroll view.
#include "framework/PageSnap.h"

#include <gtest/gtest.h>

using oxakit::PageSnapInput;
using oxakit::pageSnapTarget;

// Runs drags through pageSnapTarget and compares the chosen page. Travel is the current offset
// minus the begin offset, so -1000 to -1100 is 100 px forward. Long travel decides first, speed
// decides for short travel, and the result stays on the strip.
TEST(PageSnap, PagesByTravelThenSpeedClampedToTheStrip) {
    // Five pages of 1000 px; offsets are negative as the strip moves left.
    struct Case {
        const char* what;
        int beginOffset;
        float currentOffset;
        long ticks;
        int currentPage;
        int expected;
    };
    // The short drags cover 50 px: in 40 ticks that is 1.25 px per tick and moves a page, in
    // 500000 ticks it would not.
    const Case cases[] = {
        {"a tenth of a page forward", -1000, -1100.0f, 500000, 1, 2},
        {"far more than a page still moves one", -1000, -3900.0f, 500000, 1, 2},
        {"a tenth of a page back", -1000, -900.0f, 500000, 1, 0},
        {"short and slow stays", -1000, -1099.5f, 500000, 1, 1},
        {"short but fast moves", -1000, -1050.0f, 40, 1, 2},
        {"short, fast, backward", -1000, -950.0f, 40, 1, 0},
        {"no tick passed counts as slow", -1000, -1050.0f, 0, 1, 1},
        {"past the last page", -4000, -4800.0f, 500000, 4, 4},
        {"before the first page", 0, 300.0f, 500000, 0, 0},
    };
    for (const Case& c : cases) {
        PageSnapInput in{1000.0f, 5000.0f, c.beginOffset, c.currentOffset, c.ticks, c.currentPage};
        EXPECT_EQ(pageSnapTarget(in), c.expected) << c.what;
    }
}

TEST(PageSnap, ContainerShorterThanTwoPagesSettlesOnItsLastWholePage) {
    // 1500 / 1000 - 1 gives 0.5, so the forward drag is held below page 1 and ends on page 0.
    PageSnapInput in{1000.0f, 1500.0f, 0, -600.0f, 500000, 0}; // last page 0.5
    EXPECT_EQ(pageSnapTarget(in), 0);
}

TEST(PageSnap, NoPageLengthNoSnap) {
    EXPECT_FALSE(pageSnapTarget(PageSnapInput{0.0f, 5000.0f, 0, -600.0f, 100, 0}).has_value());
}
