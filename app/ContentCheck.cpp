// The launch's content check: the manifest's files against their figures, then the atlases,
// particle files and fonts by what they name. A file is read once for its size and CRC; no
// picture or sound is decoded here.
#include "app/ContentCheck.h"

#include "app/ContentFigures.h"
#include "app/ContentManifest.h"
#include "engine/BMFontConfiguration.h"
#include "engine/FileUtils.h"
#include "engine/ParticleConfig.h"
#include "engine/PictureSize.h"
#include "engine/Plist.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Walks the built-in manifest twice over the content folder. The first pass measures every "file"
// line's file and compares it with the recorded figures; the second opens the plists and fonts,
// follows the pictures they name and gathers the atlases' frame names in a Checker. Frame lines
// are compared with that set only after the last file, so their place in the manifest does not
// matter. Each step answers with a problem text, where "" means none, and the first text that is
// not empty becomes the result.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "";
}

// Each manifest line as its kind, its name and the rest of the line.
template <typename Visit> void forEachManifestLine(Visit visit) {
    std::istringstream manifest{std::string(contentManifest())};
    std::string line;
    while (std::getline(manifest, line)) {
        // A line without a blank has no name, so blank lines around the manifest text are passed
        // over.
        const size_t kindEnd = line.find(' ');
        if (kindEnd == std::string::npos)
            continue;
        // find gives npos when nothing follows the name; cut to the line's length it leaves an
        // empty rest, where substr would otherwise throw. "frame a.png" gives kindEnd 5, nameEnd
        // 11 and no rest; "file a.png 12 ff" gives the rest " 12 ff", its leading blank included.
        const size_t nameEnd = std::min(line.find(' ', kindEnd + 1), line.size());
        // The kind and the rest are views into `line`, which the next getline overwrites, so a
        // visitor that keeps either must copy it.
        visit(std::string_view(line).substr(0, kindEnd), line.substr(kindEnd + 1, nameEnd - kindEnd - 1),
              std::string_view(line).substr(nameEnd));
    }
}

std::string dimensions(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// How the file differs from the figures the build recorded for it; "" when it does not.
std::string difference(const std::string& name, const std::string& path, const ContentFigures& expected) {
    if (!engine::FileUtils::isReadableFile(path))
        return "missing content file \"" + name + "\"";
    const std::optional<ContentFigures> found = measureContentFile(path, isPictureName(name));
    if (!found)
        return "\"" + name + "\" cannot be read";
    // Size goes before the CRC so that a cut-off file is reported with its byte counts and not
    // just as damaged.
    if (found->size != expected.size)
        return "\"" + name + "\" is " + std::to_string(found->size) + " bytes, not " +
               std::to_string(expected.size);
    // Width 0 means no header was read. Without this test the next one would call the file a 0x0
    // picture. Files that are not pictures have 0 on both sides and pass both tests.
    if (found->width == 0 && expected.width > 0)
        return "\"" + name + "\" has no picture header that can be read";
    if (found->width != expected.width || found->height != expected.height)
        return "\"" + name + "\" is a " + dimensions(found->width, found->height) + " picture, not " +
               dimensions(expected.width, expected.height);
    if (found->crc != expected.crc)
        return "\"" + name + "\" is damaged (its CRC-32 differs)";
    return "";
}

// Holds the state of one second pass. Every atlas has to go through file() before hasFrame() is
// asked, since a frame is known only once its atlas has been read.
class Checker {
  public:
    explicit Checker(std::string folder) : folder_(std::move(folder)) {}

    // An atlas, particle file or font among the manifest's files; "" for any other file.
    std::string file(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        if (name.ends_with(".plist"))
            return plist(name, path);
        if (name.ends_with(".fnt"))
            return font(name, path);
        return "";
    }

    bool hasFrame(const std::string& name) const { return frames_.count(name) > 0; }

  private:
    // A page, texture or glyph page named inside `owner`, relative to its folder.
    std::string picture(const std::string& owner, const std::string& name,
                        engine::PictureSize* size = nullptr) {
        // Tested before the name becomes part of a path, so a refused name is never opened.
        if (!engine::FileUtils::isContainedName(name))
            return "\"" + owner + "\" names \"" + name + "\", outside the content folder";
        // Joined without a separator, so the directory part has to bring its own slash.
        const std::string relative = engine::FileUtils::directoryOf(owner) + name;
        const std::optional<engine::PictureSize> header = engine::readPictureSize(folder_ + "/" + relative);
        if (!header)
            return "\"" + relative + "\" (named in \"" + owner +
                   "\") is missing or not a PNG or JPEG picture";
        if (size)
            *size = *header;
        return "";
    }

    std::string plist(const std::string& name, const std::string& path) {
        std::string error;
        const std::optional<engine::PlistValue> root = engine::parsePlist(readFile(path), error);
        if (!root)
            return "\"" + name + "\" is not a property list: " + error;
        // A "frames" key makes the plist an atlas; without one it has to parse as a particle file.
        if (const engine::PlistValue* frames = root->find("frames")) {
            const engine::PlistValue* metadata = root->find("metadata");
            const engine::PlistValue* page = metadata ? metadata->find("textureFileName") : nullptr;
            // Without a page name the page is the atlas's own name with ".png".
            const std::string stem = name.substr(name.find_last_of('/') + 1);
            // For "ui/gems.plist" the stem is "gems.plist" and the page "gems.png"; picture() puts
            // the folder back in front. A name without a slash is kept whole, because npos + 1 is
            // 0.
            const std::string pageName = page && !page->asString().empty()
                                             ? page->asString()
                                             : stem.substr(0, stem.rfind('.')) + ".png";
            if (std::string problem = picture(name, pageName); !problem.empty())
                return problem;
            // A name found in two atlases is kept once and is no problem here.
            frames_.insert(frames->keys().begin(), frames->keys().end());
            return "";
        }
        const std::optional<engine::ParticleConfig> particles =
            engine::ParticleConfig::fromPlist(*root, "", error);
        if (!particles)
            return "\"" + name + "\" is neither an atlas nor a particle file: " + error;
        // A particle file that names no texture passes without a picture check.
        return particles->textureFile.empty() ? "" : picture(name, particles->textureFile);
    }

    std::string font(const std::string& name, const std::string& path) {
        std::string error;
        const auto config = engine::BMFontConfiguration::parse(readFile(path), &error, path);
        if (!config)
            return "\"" + name + "\" is not a bitmap font: " + error;
        // Each page is measured by its own picture, because pages of one font may differ in size
        // and a glyph is held against the page it is on.
        for (std::size_t page = 0; page < config->pages().size(); ++page) {
            engine::PictureSize size;
            if (std::string problem = picture(name, config->pages()[page], &size); !problem.empty())
                return problem;
            if (const engine::BMFontGlyph* glyph =
                    config->firstGlyphOutside(static_cast<int>(page), size.width, size.height)) {
                return "\"" + name + "\": glyph " + std::to_string(glyph->id) + " lies outside its " +
                       std::to_string(size.width) + "x" + std::to_string(size.height) + " page";
            }
        }
        return "";
    }

    std::string folder_;
    std::set<std::string> frames_;
};

} // namespace

// The second pass runs only when every file matched its figures, so a damaged atlas is reported as
// damaged and not by some parse error.
std::string ContentCheck::firstProblem(const std::string& contentFolder) {
    if (std::string problem = firstDifference(contentFolder); !problem.empty())
        return problem;
    return firstInconsistency(contentFolder);
}

std::string ContentCheck::firstDifference(const std::string& contentFolder) {
    std::string problem;
    forEachManifestLine([&](std::string_view kind, const std::string& name, std::string_view figures) {
        // The walk cannot be stopped from inside, so after the first problem the remaining lines
        // are visited but do nothing. Frame lines carry no figures and are left out.
        if (kind != "file" || !problem.empty())
            return;
        if (const std::optional<ContentFigures> expected = parseFigures(figures))
            problem = difference(name, contentFolder + "/" + name, *expected);
        else
            problem = "the manifest built into the game has no figures for \"" + name + "\"";
    });
    return problem;
}

std::string ContentCheck::firstInconsistency(const std::string& contentFolder) {
    Checker checker(contentFolder);
    std::string problem;
    // Held back because a frame line may stand before the line of the atlas that has it.
    std::vector<std::string> frames;
    forEachManifestLine([&](std::string_view kind, const std::string& name, std::string_view) {
        if (!problem.empty())
            return;
        if (kind == "frame")
            frames.push_back(name); // once every atlas is read
        else
            problem = checker.file(name);
    });
    // Has to come before the frame test: the walk stops reading files at a problem, so frames of
    // unread atlases would look missing.
    if (!problem.empty())
        return problem;
    for (const std::string& frame : frames) {
        if (!checker.hasFrame(frame))
            return "frame \"" + frame + "\" is in none of the atlases";
    }
    return "";
}
