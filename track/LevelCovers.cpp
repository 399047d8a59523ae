// Begin-cover rules and cover picture sizes.
#include "track/LevelCovers.h"

#include <cmath>
#include <cstdio>

#include "track/LevelTable.h"

using engine::Vec2;

namespace {

// Begin covers: rotation = base - track angle; nullptr picture = the theme's own.
struct BeginRule {
    int level;
    Vec2 offset;
    // The track angle is subtracted because it grows counter-clockwise while engine rotation grows
    // clockwise; that way the cover turns along with the track's entrance.
    int rotationBase;
    const char* picture;
};

// The rows are grouped loosely by picture and not sorted by level, so a lookup has to scan them
// and can't use a binary search.
constexpr BeginRule kBeginRules[] = {
    {5, {-15, 9}, 60, "cover/map8begin.png"},   {14, {0, 0}, -90, "cover/map14begin.png"},
    {15, {0, 0}, 105, "cover/map15begin.png"},  {18, {0, 0}, -105, "cover/map18begin.png"},
    {37, {0, 0}, -105, "cover/map37begin.png"}, {69, {0, 0}, -105, "cover/map37begin.png"},
    {70, {0, 0}, -105, "cover/map37begin.png"}, {26, {0, 0}, -90, "cover/map44begin.png"},
    {27, {0, 0}, -90, "cover/map44begin.png"},  {33, {0, 0}, -90, "cover/map44begin.png"},
    {43, {0, 0}, -90, "cover/map44begin.png"},  {44, {0, 0}, -90, "cover/map44begin.png"},
    {46, {0, 0}, -90, "cover/map44begin.png"},  {58, {0, 0}, -90, "cover/map44begin.png"},
    {47, {0, 0}, -90, "cover/map47begin.png"},  {49, {0, 0}, -115, "cover/map49begin.png"},
    {54, {0, 0}, 90, "cover/map54begin.png"},
};
// Serves every level without a row above. Its level 0 is never compared; the lookup simply starts
// from this rule.
constexpr BeginRule kDefaultBeginRule{0, {0, 0}, -90, nullptr};

// Picture sizes in picture pixels. Begin covers are drawn at scale 1, cross-section covers at
// 1.6; each cross-section size is fitted to the tracks that pass beneath it.
constexpr CoverPicture kPictures[] = {
    {"t1begin.png", 96, 96},          {"t2begin.png", 96, 96},          {"t3begin.png", 96, 96},
    {"t4begin.png", 96, 96},          {"t5begin.png", 96, 96},          {"t6begin.png", 96, 96},
    {"cover/map8begin.png", 96, 96},  {"cover/map14begin.png", 96, 96}, {"cover/map15begin.png", 96, 96},
    {"cover/map18begin.png", 96, 96}, {"cover/map37begin.png", 96, 96}, {"cover/map44begin.png", 96, 96},
    {"cover/map47begin.png", 96, 96}, {"cover/map49begin.png", 96, 96}, {"cover/map54begin.png", 96, 96},
    {"cover/map1t1.png", 70, 104},    {"cover/map4t1.png", 100, 106},   {"cover/map10t1.png", 70, 156},
    {"cover/map10t2.png", 70, 116},   {"cover/map11t1.png", 85, 50},    {"cover/map12t1.png", 50, 90},
    {"cover/map15t1.png", 150, 60},   {"cover/map16t1.png", 151, 50},   {"cover/map68t1.png", 136, 124},
    {"cover/map68t3.png", 60, 180},   {"cover/map35t1.png", 154, 130},  {"cover/map34t1.png", 90, 143},
    {"cover/map70t1.png", 181, 60},
};

} // namespace

BeginCover beginCover(int level, const CurvePoint& first) {
    const BeginRule* rule = &kDefaultBeginRule;
    // The loop runs to the end, so if a level had two rows the later one would win.
    for (const BeginRule& candidate : kBeginRules) {
        if (candidate.level == level) {
            rule = &candidate;
        }
    }
    BeginCover cover;
    // The offset is in screen axes and isn't turned with the track.
    cover.position = first.position + rule->offset;
    // Truncation goes toward zero, unlike a floor: with base -90 and a track angle of 30.5 the
    // difference is -120.5 and the cover gets -120, not -121.
    cover.rotation = static_cast<int>(std::trunc(static_cast<double>(rule->rotationBase) - first.angle));
    if (rule->picture != nullptr) {
        cover.picture = rule->picture;
    } else {
        char name[32];
        // Even the longest int needs only 22 characters here with the terminator, so the name fits
        // the buffer. Themes 1 to 6 give names listed in kPictures; a level outside the table has
        // theme 0 and gives a name that findCoverPicture doesn't know.
        std::snprintf(name, sizeof name, "t%dbegin.png", themeOfLevel(level));
        cover.picture = name;
    }
    return cover;
}

std::span<const CoverPicture> coverPictures() {
    return kPictures;
}

const CoverPicture* findCoverPicture(std::string_view name) {
    for (const CoverPicture& picture : kPictures) {
        // Compares the text, not the pointers, so names built at run time, such as the theme
        // covers' above, are found too.
        if (name == picture.name) {
            return &picture;
        }
    }
    return nullptr;
}

PlacedCover PlacedCover::of(const CoverPicture& picture, Vec2 centre, float rotation, float scale) {
    // Half extents are stored because the tests measure from the centre. The 70 by 104 picture of
    // level 1 at scale 1.6 gets 56 and 83.2.
    return {centre, rotation, picture.width * scale * 0.5f, picture.height * scale * 0.5f};
}

namespace {

// Engine rotations turn clockwise on the y-up screen: local → world is a turn by -rotation.
Vec2 toLocal(const PlacedCover& cover, Vec2 point) {
    // Undoing a clockwise turn takes a counter-clockwise one, hence the positive sign. With
    // rotation 90, a point one unit below the centre comes out as (1, 0), on the picture's
    // right-hand side.
    double radians = cover.rotation * 3.14159265358979323846 / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    double dx = point.x - cover.centre.x;
    double dy = point.y - cover.centre.y;
    return Vec2(static_cast<float>(c * dx - s * dy), static_cast<float>(s * dx + c * dy));
}

Vec2 toWorld(const PlacedCover& cover, Vec2 local) {
    // The opposite sign to toLocal makes the two exact inverses apart from rounding; a change of
    // convention has to touch both.
    double radians = -cover.rotation * 3.14159265358979323846 / 180.0;
    double c = std::cos(radians);
    double s = std::sin(radians);
    return Vec2(static_cast<float>(cover.centre.x + c * local.x - s * local.y),
                static_cast<float>(cover.centre.y + s * local.x + c * local.y));
}

} // namespace

// Turning the point into the picture's own frame makes the rotated rectangle axis-aligned, so two
// comparisons with the half extents are enough.
bool PlacedCover::contains(Vec2 point) const {
    Vec2 local = toLocal(*this, point);
    return std::fabs(local.x) <= halfWidth && std::fabs(local.y) <= halfHeight;
}

std::array<Vec2, 4> PlacedCover::corners() const {
    // Neighbours in the array share an edge, so the four points can be joined in order as an
    // outline. The names follow the picture, not the screen: at rotation 90 the bottom left corner
    // lies at the upper left.
    return {toWorld(*this, {-halfWidth, -halfHeight}), toWorld(*this, {halfWidth, -halfHeight}),
            toWorld(*this, {halfWidth, halfHeight}), toWorld(*this, {-halfWidth, halfHeight})};
}
