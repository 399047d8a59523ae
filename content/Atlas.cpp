// Atlas: skyline packing, page composition with edge extrusion, plist output.
#include "content/Atlas.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "content/Draw.h"

namespace content {

// Turns a set of named pictures into one texture page and the text that locates each picture on
// it. buildAtlas sorts the frames by name, tries several page widths through packSkyline, keeps
// the best layout, then paints the frames and widens their edges with extrude. Sizes, positions
// and frames are matched purely by index, so the sorted order must not change between packing and
// painting. atlasPlist needs a finished atlas, since it reads the positions and page size that
// buildAtlas fills in.
std::vector<PackedRect> packSkyline(const std::vector<PackItem>& items, int pageWidth, int padding,
                                    int* usedHeight) {
    // Segments run left to right without gaps and together span exactly pageWidth; y is the first
    // free row below whatever has been placed over that stretch.
    struct Segment {
        int x, y, width;
    };
    std::vector<Segment> skyline{{0, 0, pageWidth}};
    std::vector<PackedRect> out(items.size());
    // Tall items first, then wide ones, ties by index: a stable, deterministic order.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height)
            return items[a].height > items[b].height;
        return items[a].width > items[b].width;
    });
    int top = 0;
    for (size_t idx : order) {
        int w = items[idx].width + 2 * padding, h = items[idx].height + 2 * padding;
        // *usedHeight stays unwritten here. An empty item list also gives an empty result, which
        // is why buildAtlas looks at the items as well.
        if (w > pageWidth)
            return {};
        int bestY = std::numeric_limits<int>::max(), bestX = 0;
        size_t bestI = 0;
        for (size_t i = 0; i < skyline.size(); ++i) {
            int x = skyline[i].x;
            if (x + w > pageWidth)
                break;
            int y = 0, remaining = w;
            // The rectangle has to clear the deepest segment it spans, so y is their maximum. The
            // index needs no bound: x + w fits the page and the segments cover all of it.
            for (size_t j = i; remaining > 0; ++j) {
                y = std::max(y, skyline[j].y);
                remaining -= skyline[j].width;
            }
            // The strict comparison keeps the leftmost of equally high spots.
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        out[idx] = PackedRect{bestX + padding, bestY + padding};
        top = std::max(top, bestY + h);
        // Raise the skyline under the new rectangle and merge equal neighbours.
        Segment placed{bestX, bestY + h, w};
        std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<long>(bestI));
        next.push_back(placed);
        int end = bestX + w;
        // Segments wholly under the rectangle vanish and one that sticks out on the right keeps
        // only its free part. On a 256 wide page with padding 2, a first item of 100 x 50 takes
        // 104 x 54, which leaves {0, 54, 104} and {104, 0, 152}. Space enclosed above a rectangle
        // is given up for good.
        for (size_t j = bestI; j < skyline.size(); ++j) {
            int segEnd = skyline[j].x + skyline[j].width;
            if (segEnd <= end)
                continue;
            int start = std::max(skyline[j].x, end);
            next.push_back(Segment{start, skyline[j].y, segEnd - start});
        }
        skyline.clear();
        for (const Segment& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().width += s.width;
            else
                skyline.push_back(s);
        }
    }
    *usedHeight = top;
    return out;
}

namespace {

// Two pixels on each side keep neighbours at least four apart; extrude fills one from either side,
// so two stay clear between them.
constexpr int kPadding = 2;

// Copies the outermost pixel rows and columns of a placed frame one pixel outward.
void extrude(Image& page, int x, int y, int w, int h) {
    auto px = [&](int xx, int yy) -> std::uint32_t& { return page.row(yy)[xx]; };
    for (int yy = y; yy < y + h; ++yy) {
        if (x > 0)
            px(x - 1, yy) = px(x, yy);
        if (x + w < page.width())
            px(x + w, yy) = px(x + w - 1, yy);
    }
    // Starts one pixel left and ends one pixel right of the frame, so the side pixels written
    // above are copied too and fill the corners. The columns therefore have to be done first.
    for (int xx = std::max(0, x - 1); xx < std::min(page.width(), x + w + 1); ++xx) {
        if (y > 0)
            px(xx, y - 1) = px(xx, y);
        if (y + h < page.height())
            px(xx, y + h) = px(xx, y + h - 1);
    }
}

} // namespace

Atlas buildAtlas(const std::string& stem, std::vector<AtlasFrame> frames) {
    std::sort(frames.begin(), frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    std::vector<PackItem> items;
    for (const AtlasFrame& f : frames)
        items.push_back(PackItem{f.picture.width(), f.picture.height()});

    // The smallest page area among the candidate widths; pages within 2048 x 2048 (what
    // every GPU takes) win over larger ones.
    std::vector<PackedRect> best;
    int bestW = 0, bestH = 0;
    long long bestArea = std::numeric_limits<long long>::max();
    bool bestSmall = false;
    for (int w : {256, 512, 1024, 2048, 4096}) {
        int h = 0;
        std::vector<PackedRect> placed = packSkyline(items, w, kPadding, &h);
        if (placed.empty() && !items.empty())
            continue;
        // packSkyline limits only the width, so the height limit is applied here.
        if (h > 4096)
            continue;
        long long area = static_cast<long long>(w) * h;
        bool small = w <= 2048 && h <= 2048;
        // Size class comes before area: 256 x 3000 is not small, so 512 x 1500 replaces it
        // although both cover 768000 pixels. Within a class an equal area keeps the narrower page,
        // which was tried first.
        if ((small && !bestSmall) || (small == bestSmall && area < bestArea)) {
            bestSmall = small;
            bestArea = area;
            best = std::move(placed);
            bestW = w;
            bestH = h;
        }
    }
    if (best.empty() && !items.empty())
        throw std::runtime_error("atlas " + stem + " does not fit a 4096 page");

    Atlas atlas;
    atlas.stem = stem;
    atlas.pageWidth = bestW;
    // With no frames the 256 width wins at height 0, and the page becomes 256 x 1 instead of
    // having no rows.
    atlas.pageHeight = std::max(bestH, 1);
    atlas.page = Image(atlas.pageWidth, atlas.pageHeight);
    {
        Canvas c(atlas.page);
        // SOURCE copies colour and alpha as they are instead of blending them with the page; the
        // rectangle confines each copy to its own frame.
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        for (size_t i = 0; i < frames.size(); ++i) {
            frames[i].x = best[i].x;
            frames[i].y = best[i].y;
            cairo_set_source_surface(c, frames[i].picture.surface(), frames[i].x, frames[i].y);
            cairo_rectangle(c, frames[i].x, frames[i].y, frames[i].picture.width(),
                            frames[i].picture.height());
            cairo_fill(c);
        }
    }
    for (const AtlasFrame& f : frames)
        extrude(atlas.page, f.x, f.y, f.picture.width(), f.picture.height());
    // extrude wrote through row() and not through cairo, so this comes after the last of those
    // writes.
    atlas.page.markDirty();
    atlas.frames = std::move(frames);
    return atlas;
}

std::string atlasPlist(const Atlas& atlas) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const AtlasFrame& f : atlas.frames) {
        // Frames are packed whole and upright, so the offset is zero and the source rectangle
        // equals the full size. The frame rectangle leaves out the padding and the extruded
        // pixels.
        int w = f.picture.width(), h = f.picture.height();
        o << "    <key>" << f.name << "</key>\n    <dict>\n"
          << "      <key>frame</key>\n      <string>{{" << f.x << "," << f.y << "},{" << w << "," << h
          << "}}</string>\n"
          << "      <key>offset</key>\n      <string>{0,0}</string>\n"
          << "      <key>rotated</key>\n      <false/>\n"
          << "      <key>sourceColorRect</key>\n      <string>{{0,0},{" << w << "," << h << "}}</string>\n"
          << "      <key>sourceSize</key>\n      <string>{" << w << "," << h << "}</string>\n"
          << "    </dict>\n";
    }
    o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key>\n    <integer>2</integer>\n"
      << "    <key>size</key>\n    <string>{" << atlas.pageWidth << "," << atlas.pageHeight << "}</string>\n"
      << "    <key>textureFileName</key>\n    <string>" << atlas.stem << ".png</string>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    return o.str();
}

} // namespace content
