// Building one level's tracks and parameters from the level tables.
#include "track/LevelTracks.h"

#include "track/LevelTable.h"
#include "track/TrackBuilder.h"

bool LevelTracks::isUnderCrossSection(int curveIndex) const {
    // The leading :: is needed: inside the class the member's name hides the free function that
    // takes the ranges.
    return ::isUnderCrossSection(crossSections, curveIndex);
}

bool buildLevelTracks(int level, LevelTracks& out) {
    // Emptied before the level is looked up, so a failed call doesn't leave the previous level's
    // tracks behind.
    out.curvePoints.clear();
    out.secondCurvePoints.clear();
    out.crossSections.clear();
    const LevelRow* row = levelRow(level);
    const LevelBand* band = levelBand(level);
    if (row == nullptr || band == nullptr) {
        out.level = 0;
        out.fastBallCount = out.remainingBalls = out.totalBalls = 0;
        out.shooterPosition = {};
        return false;
    }
    out.level = level;
    out.fastBallCount = row->fastBallCount;
    out.remainingBalls = row->ballsToFeed;
    out.totalBalls = row->ballsToFeed;
    out.shooterPosition = row->shooterPosition;
    buildTrack(firstTrackPoints(level), out.curvePoints);
    // On a one-track level the second array just stays empty from the clearing above.
    if (row->secondTrackSegments > 0) {
        buildTrack(secondTrackPoints(level), row->secondTrackSegments, out.secondCurvePoints);
    }
    out.sameColorRunMax = band->sameColorRunMax;
    out.sameColorRunMin = band->sameColorRunMin;
    std::span<const CrossSectionRange> ranges = crossSectionRanges(level);
    // The ranges are copied, so the result owns them and changing them leaves the table untouched.
    out.crossSections.assign(ranges.begin(), ranges.end());
    return true;
}
