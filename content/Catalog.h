// The list of everything the generator makes: sprite frames (each bound for one of the
// five atlases) and files. Each picture module adds its recipes here; the generator
// runs them in parallel and writes the results.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/Image.h"

namespace content {

// The five atlases, by file stem: "<stem>.plist" and "<stem>.png".
inline constexpr const char* kAtlasBalls = "balls";
inline constexpr const char* kAtlasButtons = "buttons";
inline constexpr const char* kAtlasAccessory = "accessory";
inline constexpr const char* kAtlasGameplay = "gameplay";
inline constexpr const char* kAtlasThemeSelect = "themeSelect";

struct FrameRecipe {
    std::string atlas;
    std::string name;
    std::function<Image()> draw;
};

// One produced file: its path below the resource folder and its bytes. Pictures also
// keep their image so the contact sheets can show them without decoding.
struct OutFile {
    std::string path;
    std::string bytes;
    Image picture;
};

struct FileRecipe {
    std::vector<std::string> paths; // every path it produces, known before it runs
    double cost = 1;                // rough relative run time, for scheduling
    std::function<std::vector<OutFile>()> make;
};

class Catalog {
  public:
    void frame(const std::string& atlas, const std::string& name, std::function<Image()> draw);
    void file(std::vector<std::string> paths, double cost, std::function<std::vector<OutFile>()> make);

    const std::vector<FrameRecipe>& frames() const { return frames_; }
    const std::vector<FileRecipe>& files() const { return files_; }

  private:
    std::vector<FrameRecipe> frames_;
    std::vector<FileRecipe> files_;
};

// The complete catalogue of the game's content.
Catalog buildCatalog();

// Each module's contribution (defined in the module's own file).
void addBallPictures(Catalog& c);
void addEffectPictures(Catalog& c);
void addHudPictures(Catalog& c);
void addButtonPictures(Catalog& c);
void addSelectPictures(Catalog& c);
void addCoverPictures(Catalog& c);
void addBackgrounds(Catalog& c);
void addScreenPictures(Catalog& c);
void addBitmapFont(Catalog& c);
void addParticles(Catalog& c);
void addSounds(Catalog& c);
void addAppIcons(Catalog& c);

// The application icon's square sizes and each one's path below the resource folder.
const std::vector<int>& appIconSizes();
std::string appIconPath(int size);
// The largest size again, its tile filling the square, for home screens that cut their own shape.
std::string maskableAppIconPath();

// Helpers for recipes that make one picture file.
OutFile pngFile(const std::string& path, Image picture);
OutFile jpegFile(const std::string& path, Image picture, int quality);

} // namespace content
