// Cross sections: which curve indices run beneath a cover.
#include <gtest/gtest.h>

#include "track/CrossSections.h"
#include "track/LevelTable.h"
#include "track/LevelTracks.h"

TEST(CrossSections, LookupsByLevelAndIndex) {
    struct Case {
        int level, index;
        bool under;
    };
    // Level 1 pins both edges of a range from index 0: 109 is covered, 110 and -1 are not. Level
    // 10 has a gap, with 400 and 1170 covered but 438 between them open.
    for (Case c : {Case{1, 0, true}, Case{1, 109, true}, Case{1, 110, false}, Case{1, -1, false},
                   Case{10, 400, true}, Case{10, 1170, true}, Case{10, 1297, false}, Case{10, 438, false},
                   Case{2, 0, false}, Case{2, 500, false}, Case{58, 550, true}, Case{73, 0, false}}) {
        EXPECT_EQ(isUnderCrossSection(c.level, c.index), c.under) << c.level << " " << c.index;
    }
}

TEST(CrossSections, LevelTracksCarryTheirLevelsRanges) {
    LevelTracks tracks;
    ASSERT_TRUE(buildLevelTracks(10, tracks));
    // Must stop the test on failure, since the next line indexes element 1.
    ASSERT_EQ(tracks.crossSections.size(), 2u);
    EXPECT_EQ(tracks.crossSections[1].first, 335);
    EXPECT_TRUE(tracks.isUnderCrossSection(400));
    // Reuses the object filled for level 10, so ranges left over from that build would show here.
    ASSERT_TRUE(buildLevelTracks(2, tracks));
    EXPECT_TRUE(tracks.crossSections.empty());
    EXPECT_FALSE(tracks.isUnderCrossSection(0));
}

TEST(CrossSections, TableHoldsOnlyOneTrackLevelsInLevelOrder) {
    int previous = 0;
    for (const CrossSectionEntry& entry : crossSectionTable()) {
        // Strictly greater, from 0, so a repeated level fails as well as a misplaced one.
        EXPECT_GT(entry.level, previous);
        previous = entry.level;
        EXPECT_FALSE(hasSecondTrack(entry.level)) << entry.level;
    }
    EXPECT_EQ(crossSectionTable().size(), 16u);
}
