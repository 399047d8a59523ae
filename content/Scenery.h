// What stands on a level's ground besides its tracks: the shooter's pedestal (and its
// second spot or slide rail), the hollows at the track ends, and theme decoration that
// keeps clear of every track. Drawn in design coordinates onto a background picture.
#pragma once

#include <vector>

#include "content/Ground.h"
#include "content/Image.h"
#include "content/Themes.h"
#include "engine/Types.h"
#include "track/CurvePoint.h"

namespace content {

// Sets a context drawing on a ground picture to design coordinates (y up).
void useDesignSpace(cairo_t* cr, const GroundCanvas& canvas);

struct SceneryPlan {
    GroundCanvas canvas;
    int level = 0; // 0: a miniature without pedestal (theme cards)
    std::vector<const CurvePointArray*> tracks;
    engine::Vec2 shooter;
    const TrackField* field = nullptr;
    double density = 1; // decoration amount relative to a level background
};

void drawScenery(Image& background, const Theme& theme, const SceneryPlan& plan);

} // namespace content
