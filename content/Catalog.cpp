// Catalog: recipe registration and the assembly of the full list.
#include "content/Catalog.h"

#include <utility>

#include "content/PictureFiles.h"

namespace content {

// Only stores the recipe; nothing is drawn here. The callable runs later, so whatever it captures
// must still be valid then.
void Catalog::frame(const std::string& atlas, const std::string& name, std::function<Image()> draw) {
    frames_.push_back(FrameRecipe{atlas, name, std::move(draw)});
}

void Catalog::file(std::vector<std::string> paths, double cost, std::function<std::vector<OutFile>()> make) {
    files_.push_back(FileRecipe{std::move(paths), cost, std::move(make)});
}

// The call order fixes the order of frames() and files(), since each module appends to the same
// two lists.
Catalog buildCatalog() {
    Catalog c;
    addBallPictures(c);
    addEffectPictures(c);
    addHudPictures(c);
    addButtonPictures(c);
    addSelectPictures(c);
    addCoverPictures(c);
    addBackgrounds(c);
    addScreenPictures(c);
    addBitmapFont(c);
    addParticles(c);
    addSounds(c);
    addAppIcons(c);
    return c;
}

OutFile pngFile(const std::string& path, Image picture) {
    OutFile f;
    f.path = path;
    // Encoding has to come before the move on the next line, which hands the pixels over to the
    // result.
    f.bytes = encodePng(picture);
    f.picture = std::move(picture);
    return f;
}

OutFile jpegFile(const std::string& path, Image picture, int quality) {
    OutFile f;
    f.path = path;
    f.bytes = encodeJpeg(picture, quality);
    f.picture = std::move(picture);
    return f;
}

} // namespace content
