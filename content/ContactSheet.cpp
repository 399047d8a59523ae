// Contact sheets: each atlas page on a checkerboard, a labelled grid of each atlas's
// frames, every button with its pressed look, the backgrounds as thumbnails, and mock
// game screens of the levels with covers, composed the way the game places them.
#include "content/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "content/Draw.h"
#include "content/Preview.h"
#include "content/ScreenPreview.h"
#include "content/Text.h"

namespace content {
namespace {

void checkerboard(cairo_t* cr, int w, int h, int cell) {
    for (int y = 0; y < h; y += cell)
        for (int x = 0; x < w; x += cell) {
            // The parity of column plus row alternates the two greys, so neighbouring cells differ
            // in both directions.
            bool dark = ((x / cell) + (y / cell)) % 2;
            setColor(cr, dark ? rgb255(150, 150, 160) : rgb255(190, 190, 200));
            cairo_rectangle(cr, x, y, cell, cell);
            cairo_fill(cr);
        }
}

TextStyle labelStyle() {
    TextStyle s;
    s.font = Font::Sans;
    s.size = 12;
    s.top = s.bottom = rgb255(20, 20, 30);
    return s;
}

// Frames in cells of `cell` pixels (pictures larger than a cell are shrunk), names below.
Image frameGrid(const std::vector<const AtlasFrame*>& frames, int cell, int columns, Rgba backdrop) {
    // Rounds up so a part-filled last row is counted: 17 frames in 16 columns give (17 + 15) / 16
    // = 2 rows.
    int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    int cellH = cell + 18;
    // At least one row is kept, so an empty frame list still gives a sheet with a real height.
    Image sheet(columns * cell, std::max(1, rows) * cellH);
    Canvas c(sheet);
    setColor(c, backdrop);
    cairo_paint(c);
    for (size_t i = 0; i < frames.size(); ++i) {
        const AtlasFrame& f = *frames[i];
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        double x0 = col * cell, y0 = row * cellH;
        // The longer side decides the scale, with 8 pixels left free in the cell. In a 200 cell a
        // picture 384 wide gets 192 / 384 = 0.5; the cap of 1 keeps small pictures at their own
        // size.
        double k = std::min(1.0, (cell - 8.0) / std::max(f.picture.width(), f.picture.height()));
        cairo_save(c);
        cairo_translate(c, x0 + cell / 2.0 - f.picture.width() * k / 2,
                        y0 + cell / 2.0 - f.picture.height() * k / 2);
        cairo_scale(c, k, k);
        cairo_set_source_surface(c, f.picture.surface(), 0, 0);
        cairo_paint(c);
        cairo_restore(c);
        TextStyle s = labelStyle();
        // Long names are shrunk to fit the cell, but short ones never grow past 12.
        s.size = std::min(12.0, fitSize(f.name, s, cell - 4));
        drawTextCentered(c, f.name, s, x0 + cell / 2.0, y0 + cell + 8);
    }
    return sheet;
}

// rfind with position 0 matches only at the start of the name, so this is a prefix test. It also
// lets in boards whose names begin with "button", such as buttonboardgood.png.
bool isButton(const std::string& name) {
    return name.rfind("button", 0) == 0 || name.rfind("shop/button", 0) == 0 || name.rfind("sound", 0) == 0 ||
           name.rfind("music", 0) == 0;
}

} // namespace

// Goes through the atlases once, writing two sheets for each and gathering the buttons on the way,
// then writes the button sheet, the backgrounds and the mock screens. The gathered pointers refer
// to frames inside generated, so nothing here may copy or reorder those lists.
void writeContactSheets(const Generated& generated, const std::string& dir) {
    namespace fs = std::filesystem;
    // Must come before the first write; a folder that already exists is fine.
    fs::create_directories(dir);
    std::vector<const AtlasFrame*> buttons;
    for (const Atlas& atlas : generated.atlases) {
        Image page(atlas.pageWidth, atlas.pageHeight);
        {
            Canvas c(page);
            checkerboard(c, atlas.pageWidth, atlas.pageHeight, 16);
            paintImage(c, atlas.page, 0, 0);
        }
        page.writePng((fs::path(dir) / ("atlas-" + atlas.stem + ".png")).string());
        std::vector<const AtlasFrame*> shown;
        for (const AtlasFrame& f : atlas.frames) {
            // Of the rolling frames only every tenth, so the grid stays readable.
            bool rolling = f.name.size() >= 8 && f.name[0] == 'b' && f.name[1] == '0' &&
                           std::isdigit(f.name[3]) && std::isdigit(f.name[4]);
            if (rolling) {
                // The frame number starts at index 3 and atoi stops at the first non-digit. Frames
                // 1, 11, 21 and so on pass the test below; 15 leaves 5 and is skipped. The length
                // check above keeps these index reads inside the name.
                int frame = std::atoi(f.name.substr(3).c_str());
                if (frame % 10 != 1)
                    continue;
            }
            shown.push_back(&f);
            if (isButton(f.name))
                buttons.push_back(&f);
        }
        int cell = atlas.stem == "balls" ? 96 : 200;
        frameGrid(shown, cell, atlas.stem == "balls" ? 16 : 8, rgb255(120, 126, 140))
            .writePng((fs::path(dir) / ("frames-" + atlas.stem + ".png")).string());
    }
    // Since '.' sorts before 'p', buttonnext.png comes ahead of buttonnextpressed.png, which
    // brings the two looks together on the sheet.
    std::sort(buttons.begin(), buttons.end(),
              [](const AtlasFrame* a, const AtlasFrame* b) { return a->name < b->name; });
    frameGrid(buttons, 260, 6, rgb255(70, 90, 110)).writePng((fs::path(dir) / "buttons.png").string());

    // Backgrounds: one sheet per theme, twelve thumbnails of 400 x 240.
    std::map<int, const OutFile*> backgrounds;
    // Keyed by the number after the five characters of "bg/bg". A name without a number there
    // becomes 0, which no theme below asks for.
    for (const OutFile& f : generated.files)
        if (f.path.rfind("bg/bg", 0) == 0)
            backgrounds[std::atoi(f.path.c_str() + 5)] = &f;
    for (int theme = 1; theme <= 6; ++theme) {
        Image sheet(4 * 400, 3 * 262);
        Canvas c(sheet);
        setColor(c, rgb255(40, 40, 48));
        cairo_paint(c);
        for (int i = 0; i < 12; ++i) {
            // Levels count on through the themes: theme 2 starts at 13 and theme 6 ends at 72.
            int level = (theme - 1) * 12 + i + 1;
            auto it = backgrounds.find(level);
            // A missing background leaves its place empty, so the other thumbnails keep their
            // positions.
            if (it == backgrounds.end() || it->second->picture.empty())
                continue;
            const Image& bg = it->second->picture;
            double x0 = (i % 4) * 400, y0 = (i / 4) * 262;
            cairo_save(c);
            cairo_translate(c, x0, y0);
            // Width and height scale separately, so the thumbnail fills 400 x 240 exactly, even if
            // the picture has other proportions. The 22 pixels left in each 262 row hold the
            // label, centred at 251.
            cairo_scale(c, 400.0 / bg.width(), 240.0 / bg.height());
            cairo_set_source_surface(c, bg.surface(), 0, 0);
            cairo_paint(c);
            cairo_restore(c);
            TextStyle s = labelStyle();
            s.top = s.bottom = rgb255(240, 240, 240);
            drawTextCentered(c, "level " + std::to_string(level), s, x0 + 200, y0 + 251);
        }
        sheet.writePng((fs::path(dir) / ("backgrounds-theme" + std::to_string(theme) + ".png")).string());
    }
    // The level previews have to run first because the image they return is an input to the screen
    // previews.
    Image game = writeLevelPreviews(generated, dir);
    writeScreenPreviews(generated, game, dir);
}

} // namespace content
