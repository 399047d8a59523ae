// Everything a level start reads from the level tables, built and ready to copy.
//
// LevelManager::initLevelData (chain/) owns the level's tracks; it calls buildLevelTracks and
// copies the result into its own fields. The building stays here, free of the engine's
// scene graph, so that the content generator and the level tools build exactly the same
// tracks as the game.
#pragma once

#include <vector>

#include "engine/Types.h"
#include "track/CrossSections.h"
#include "track/CurvePoint.h"

struct LevelTracks {
    int level = 0;
    CurvePointArray curvePoints;       // first track
    CurvePointArray secondCurvePoints; // empty on one-track levels
    int fastBallCount = 0;
    int remainingBalls = 0;
    int totalBalls = 0;
    engine::Vec2 shooterPosition;
    int sameColorRunMax = 4;
    int sameColorRunMin = 1;
    std::vector<CrossSectionRange> crossSections;

    // Whether a ball at curveIndex (on either track) runs under a cover.
    bool isUnderCrossSection(int curveIndex) const;
};

// Fills `out` for `level`, emptying its arrays first so that a rebuild never appends. An
// invalid level leaves everything empty and zero (level 0) and answers false.
bool buildLevelTracks(int level, LevelTracks& out);
