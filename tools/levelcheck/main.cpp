// levelcheck: proves every level's tracks against the authoring constraints.
//   levelcheck [LEVEL]          one line of figures per level (or one level), then each theme's
//                               idle curve and whether it falls smoothly; exit 1 on a violation
//                               or a theme whose curve does not
//   levelcheck --json FILE      every level's control points, sample counts and idle seconds to
//                               the cave, and whether each theme's idle curve is smooth, as JSON
//   levelcheck --png LEVEL FILE the level's layout as a 1280 × 720 picture
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelPicture.h"
#include "tools/levelcheck/LevelRules.h"
#include "track/LevelTable.h"

using namespace levelcheck;

namespace {

// Returns 2 so that callers can write return usage(), and so that a bad command line can be told
// from exit code 1, which stands for a failed check or an unwritable file.
int usage() {
    std::fprintf(stderr, "usage: levelcheck [LEVEL] | --json FILE | --png LEVEL FILE\n");
    return 2;
}

// Accepts the text only if strtol consumes all of it, so "12a" and an empty argument are refused
// as well as 0 or kLevelCount + 1. The range is tested while the value is still a long, before the
// cast could narrow it. On failure the message is already printed and level keeps its old value.
bool parseLevel(const char* text, int& level) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > kLevelCount) {
        std::fprintf(stderr, "levelcheck: '%s' is not a level from 1 to %d\n", text, kLevelCount);
        return false;
    }
    level = static_cast<int>(value);
    return true;
}

// Writes the comma before each point except the first, so an empty track, such as the second one
// on a one-track level, becomes a valid [].
void writePoints(std::ofstream& out, const std::vector<engine::Vec2>& points) {
    out << "[";
    for (size_t i = 0; i < points.size(); ++i) {
        out << (i ? "," : "") << "[" << points[i].x << "," << points[i].y << "]";
    }
    out << "]";
}

// Violations in a report do not affect the result: 1 is returned only for a file that cannot be
// opened or a stream that has failed.
int writeJson(const char* file) {
    std::ofstream out(file);
    if (!out) {
        std::fprintf(stderr, "levelcheck: cannot write %s\n", file);
        return 1;
    }
    out << "{\"levels\":[\n";
    std::vector<float> idleSeconds;
    for (int level = 1; level <= kLevelCount; ++level) {
        LevelGeometry geometry = tableGeometry(level);
        LevelReport report = checkLevel(geometry);
        out << "{\"level\":" << level << ",\"theme\":" << themeOfLevel(level) << ",\"controlPoints\":";
        writePoints(out, geometry.first);
        out << ",\"secondTrack\":";
        writePoints(out, geometry.second);
        out << ",\"curvePoints\":" << report.first.samples
            << ",\"secondCurvePoints\":" << report.second.samples
            << ",\"idleSecondsToCave\":" << report.idleSeconds << "}" << (level < kLevelCount ? ",\n" : "\n");
        // Levels are visited in ascending order from 1, which gives idleCurves the order it
        // requires, with level 1 at index 0.
        idleSeconds.push_back(report.idleSeconds);
    }
    out << "],\"themes\":[\n";
    const std::vector<IdleCurve> curves = idleCurves(idleSeconds);
    for (size_t i = 0; i < curves.size(); ++i) {
        out << "{\"theme\":" << curves[i].theme << ",\"idleSeconds\":[";
        for (size_t k = 0; k < curves[i].seconds.size(); ++k) {
            out << (k ? "," : "") << curves[i].seconds[k];
        }
        out << "],\"smoothIdleCurve\":" << (curves[i].smooth() ? "true" : "false")
            << ",\"idleCurveBreaks\":[";
        for (size_t k = 0; k < curves[i].breaks.size(); ++k) {
            out << (k ? "," : "") << "\"" << curves[i].breaks[k] << "\"";
        }
        out << "]}" << (i + 1 < curves.size() ? ",\n" : "\n");
    }
    out << "]}\n";
    return out ? 0 : 1;
}

// Both ends of the range are included, so passing the same level twice checks just that one.
int checkLevels(int firstLevel, int lastLevel) {
    int failures = 0;
    std::vector<float> idleSeconds;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        LevelReport report = checkLevel(tableGeometry(level));
        std::printf("%s\n", report.summary().c_str());
        // Counts levels, not violations: a level with three violations still adds 1.
        failures += report.ok() ? 0 : 1;
        idleSeconds.push_back(report.idleSeconds);
    }
    int roughCurves = 0;
    // idleCurves takes the first value as level 1, so a list starting at a later level would be
    // matched to the wrong levels.
    if (firstLevel == 1) {
        for (const IdleCurve& curve : idleCurves(idleSeconds)) {
            std::printf("%s\n", curve.summary().c_str());
            roughCurves += curve.smooth() ? 0 : 1;
        }
    }
    if (failures > 0) {
        std::printf("%d level(s) break the constraints\n", failures);
    }
    if (roughCurves > 0) {
        std::printf("%d theme(s) break the smooth fall of the idle seconds\n", roughCurves);
    }
    // The sum is reduced to 0 or 1, since a raw count of 2 would look like the exit code of
    // usage().
    return failures + roughCurves > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1)
        return checkLevels(1, kLevelCount);
    std::string first = argv[1];
    if (first == "--json") {
        return argc == 3 ? writeJson(argv[2]) : usage();
    }
    int level = 0;
    if (first == "--png") {
        // argc is tested first, so argv[2] and argv[3] are read only when both exist. A bad level
        // prints its own message and then the usage line.
        if (argc != 4 || !parseLevel(argv[2], level))
            return usage();
        if (!drawLevelPicture(tableGeometry(level), argv[3])) {
            std::fprintf(stderr, "levelcheck: cannot write %s\n", argv[3]);
            return 1;
        }
        return 0;
    }
    // An unknown single option also lands here: parseLevel reports it as not a level, and the
    // usage line follows.
    if (argc == 2 && parseLevel(argv[1], level))
        return checkLevels(level, level);
    return usage();
}
