// levelauthor: builds every level's tracks from its design, fits them to the covers and the
// stated sample counts, checks them and writes the level table's track data.
//   levelauthor --write FILE          all levels → FILE (track/LevelTrackData.cpp)
//   levelauthor --verify FILE         exit 1 unless FILE is what --write would write
//   levelauthor LEVEL [--png FILE]    one level: fitting notes, figures and a picture
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/levelauthor/DataWriter.h"
#include "tools/levelauthor/Design.h"
#include "tools/levelauthor/Fitting.h"
#include "tools/levelcheck/LevelPicture.h"
#include "track/LevelTable.h"

using namespace levelauthor;

namespace {

// Returns 2, which main passes on as the exit status, so a bad command line can be told from the 1
// of a failed level or a failed write.
int usage() {
    std::fprintf(stderr, "usage: levelauthor --write FILE | --verify FILE | LEVEL [--png FILE]\n");
    return 2;
}

struct Authored {
    levelcheck::LevelGeometry geometry;
    FitResult fit;
};

// The same builder serves the fit and the final build, and the geometry is built from the fitted
// knobs, so the knobs printed later are the ones behind the tracks that get checked and written.
Authored author(const LevelDesign& design) {
    LevelBuilder builder(design);
    Authored authored;
    authored.fit = fitLevel(design, builder);
    authored.geometry = builder.build(authored.fit.knobs);
    return authored;
}

void printKnobs(const LevelDesign& design, const FitResult& fit) {
    // The notes decide whether anything is printed: with none, even knobs that differ from the
    // design stay unmentioned.
    if (fit.notes.empty())
        return;
    std::printf("    knobs {");
    for (size_t i = 0; i < fit.knobs.size(); ++i)
        std::printf("%s%.4f", i ? ", " : "", fit.knobs[i]);
    // Compares the knobs themselves, not the four decimals printed, so two sets that look alike on
    // paper can still be reported as different.
    std::printf("}%s\n", fit.knobs == design.knobs ? "" : "  (differs from the design: paste into it)");
    for (const std::string& note : fit.notes)
        std::printf("    %s\n", note.c_str());
}

// Authors all levels; false when one fails a goal or a constraint.
bool authorAll(std::vector<levelcheck::LevelGeometry>& levels) {
    bool ok = true;
    std::vector<LevelDesign> designs = allLevelDesigns();
    for (const LevelDesign& design : designs) {
        Authored authored = author(design);
        levelcheck::LevelReport report = levelcheck::checkLevel(authored.geometry);
        std::printf("%s  [%s]\n", report.summary().c_str(), design.family.c_str());
        printKnobs(design, authored.fit);
        // A failing level only clears the flag. The loop goes on, so one run reports every level
        // and the caller still gets all the geometries.
        ok = ok && report.ok() && authored.fit.met;
        levels.push_back(authored.geometry);
    }
    // A missing or surplus design fails the run even when each level passed, since the track data
    // is written from this list.
    if (static_cast<int>(levels.size()) != kLevelCount) {
        std::fprintf(stderr, "levelauthor: %zu level designs, expected %d\n", levels.size(), kLevelCount);
        return false;
    }
    return ok;
}

// A file that cannot be opened comes back as an empty string, which --verify then compares like
// any other text.
std::string readFile(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    std::string command = argv[1];
    if ((command == "--write" || command == "--verify") && argc == 3) {
        std::vector<levelcheck::LevelGeometry> levels;
        bool ok = authorAll(levels);
        std::string source = trackDataSource(levels);
        if (command == "--verify") {
            bool same = readFile(argv[2]) == source;
            std::printf("%s\n",
                        same ? "track data matches the designs" : "track data differs from the designs");
            // A match alone is not enough: stale goals or broken constraints in an unchanged file
            // still give exit status 1.
            return same && ok ? 0 : 1;
        }
        std::ofstream out(argv[2]);
        // The file is written even when a level failed; only the exit status tells.
        out << source;
        if (!out) {
            std::fprintf(stderr, "levelauthor: cannot write %s\n", argv[2]);
            return 1;
        }
        return ok ? 0 : 1;
    }
    // atoi gives 0 for text that is not a number, so an unknown option, or --write without its
    // file, ends in the usage message through the range test.
    int level = std::atoi(argv[1]);
    if (level < 1 || level > kLevelCount)
        return usage();
    for (const LevelDesign& design : allLevelDesigns()) {
        if (design.level != level)
            continue;
        Authored authored = author(design);
        levelcheck::LevelReport report = levelcheck::checkLevel(authored.geometry);
        std::printf("%s  [%s]\n", report.summary().c_str(), design.family.c_str());
        printKnobs(design, authored.fit);
        // The picture is drawn before the verdict is returned, so a failing level can be looked at
        // too.
        if (argc == 4 && std::string(argv[2]) == "--png") {
            levelcheck::drawLevelPicture(authored.geometry, argv[3]);
        }
        return report.ok() && authored.fit.met ? 0 : 1;
    }
    std::fprintf(stderr, "levelauthor: level %d has no design\n", level);
    return 1;
}
