// The launch's content check: the manifest's files by kind, then its frames against the
// atlases. Pictures and sounds are checked by their headers only; decoding them all here
// would double the launch's work.
#include "app/ContentCheck.h"

#include "app/ContentManifest.h"
#include "engine/BMFontConfiguration.h"
#include "engine/FileUtils.h"
#include "engine/ParticleConfig.h"
#include "engine/Plist.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Only a PNG fills this in. pictureHeader() returns the default 0x0 for a JPEG, so an empty
// optional means "not a picture", while a zero size means "a picture whose size is not known
// here".
struct PictureSize {
    int width = 0, height = 0; // 0 when the format does not say it in its first bytes
};

// The length test has to come first: the sizes are unsigned, so for a text shorter than the suffix
// the subtraction would wrap to a huge position and compare() would throw std::out_of_range. Case
// counts, so "A.PNG" does not end with ".png".
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads at most `limit` bytes, or the whole file by default. A file that cannot be opened gives
// the same "" as an empty one, so callers judge by the bytes they get.
std::string readFile(const std::string& path, std::size_t limit = std::string::npos) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "";
    if (limit == std::string::npos)
        return std::string(std::istreambuf_iterator<char>(in), {});
    // The buffer starts at the full limit and is then cut to what the read delivered. A 10-byte
    // file asked for 24 bytes comes back with size 10, which is what lets the header checks
    // recognise a short file.
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The most significant byte comes first: 00 00 05 00 gives 5 * 256 = 1280. Each byte passes
// through unsigned char, because a negative char would be sign-extended and spoil the higher bits.
// The caller makes sure that at + 3 lies inside the string.
int bigEndian32(const std::string& bytes, std::size_t at) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
                            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
                            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
                            static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])));
}

// A PNG (with its size) or a JPEG, by the first bytes.
std::optional<PictureSize> pictureHeader(const std::string& path) {
    // 24 bytes are just enough for a PNG: the 8-byte signature, the first chunk's length and its
    // type at 12, then the width at 16 and the height at 20. IHDR must be the first chunk, so
    // these places are fixed.
    const std::string head = readFile(path, 24);
    if (head.size() >= 24 && head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && head.compare(12, 4, "IHDR") == 0)
        return PictureSize{bigEndian32(head, 16), bigEndian32(head, 20)};
    // A JPEG has its size in a later segment at no fixed place, so it is accepted with the size
    // left at 0x0.
    if (head.size() >= 3 && head.compare(0, 3, "\xff\xd8\xff") == 0)
        return PictureSize{};
    return std::nullopt;
}

// MP3 (an ID3 tag or a frame sync), WAV or Ogg, by the first bytes.
bool soundHeader(const std::string& path) {
    const std::string head = readFile(path, 12);
    // Four bytes cover the ID3, frame sync and Ogg tests; the WAV test asks for its 12 bytes
    // itself, since "WAVE" stands at 8 to 11.
    if (head.size() < 4)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(head[i]); };
    // A frame sync is eleven set bits: the whole first byte and the top three of the second. FF FB
    // passes, as FB & E0 is E0; FF D8, the start of a JPEG, does not, as D8 & E0 is C0.
    return head.compare(0, 3, "ID3") == 0 || (byte(0) == 0xff && (byte(1) & 0xe0) == 0xe0) ||
           (head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0) ||
           head.compare(0, 4, "OggS") == 0;
}

// Holds the folder and the frame names gathered during one run. The checks return "" when all is
// well and one line otherwise. plist() fills frames_, so hasFrame() knows only the atlases that
// file() has already been given.
class Checker {
  public:
    explicit Checker(std::string folder) : folder_(std::move(folder)) {}

    std::string file(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        // Asked before the kind is looked at, so that an absent file is reported as missing and
        // not as a bad picture or sound.
        if (!engine::FileUtils::isReadableFile(path))
            return "missing content file \"" + name + "\"";
        if (endsWith(name, ".png") || endsWith(name, ".jpg"))
            return pictureHeader(path) ? "" : "\"" + name + "\" is not a PNG or JPEG picture";
        if (endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg"))
            return soundHeader(path) ? "" : "\"" + name + "\" is not a sound";
        if (endsWith(name, ".plist"))
            return plist(name, path);
        if (endsWith(name, ".fnt"))
            return font(name, path);
        // A file of any other kind only has to be readable.
        return "";
    }

    bool hasFrame(const std::string& name) const { return frames_.count(name) > 0; }

  private:
    // A page, texture or glyph page named inside `owner`, relative to its folder.
    std::string picture(const std::string& owner, const std::string& name, PictureSize* size = nullptr) {
        // The name comes from inside a content file, so it is tested before it becomes part of a
        // path; one that leads outside is reported without being opened.
        if (!engine::FileUtils::isContainedName(name))
            return "\"" + owner + "\" names \"" + name + "\", outside the content folder";
        const std::string relative = engine::FileUtils::directoryOf(owner) + name;
        const std::optional<PictureSize> header = pictureHeader(folder_ + "/" + relative);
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
        if (const engine::PlistValue* frames = root->find("frames")) {
            const engine::PlistValue* metadata = root->find("metadata");
            const engine::PlistValue* page = metadata ? metadata->find("textureFileName") : nullptr;
            // Without a page name the page is the atlas's own name with ".png".
            const std::string stem = name.substr(name.find_last_of('/') + 1);
            // For "ui/menu.plist" the stem is "menu.plist" and the page "menu.png". Without a
            // slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole name is kept.
            const std::string pageName = page && !page->asString().empty()
                                             ? page->asString()
                                             : stem.substr(0, stem.rfind('.')) + ".png";
            if (std::string problem = picture(name, pageName); !problem.empty())
                return problem;
            // Reached only once the page picture has passed, so a frame counts only when its atlas
            // has a picture. A name shared by two atlases is held once.
            frames_.insert(frames->keys().begin(), frames->keys().end());
            return "";
        }
        // A list without "frames" gets its second chance here, as a particle file; only when this
        // fails too is it a problem.
        const std::optional<engine::ParticleConfig> particles =
            engine::ParticleConfig::fromPlist(*root, "", error);
        if (!particles)
            return "\"" + name + "\" is neither an atlas nor a particle file: " + error;
        return particles->textureFile.empty() ? "" : picture(name, particles->textureFile);
    }

    std::string font(const std::string& name, const std::string& path) {
        std::string error;
        const auto config = engine::BMFontConfiguration::parse(readFile(path), &error, path);
        if (!config)
            return "\"" + name + "\" is not a bitmap font: " + error;
        for (std::size_t page = 0; page < config->pages().size(); ++page) {
            // Declared inside the loop, so that no page is measured with the size of the one
            // before it.
            PictureSize size;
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

std::string ContentCheck::firstProblem(const std::string& contentFolder) {
    Checker checker(contentFolder);
    std::istringstream manifest{std::string(contentManifest())};
    std::string kind, name;
    std::vector<std::string> frames;
    // Words are split at white space, so a name with a blank in it would shift every pair after
    // it. A last word without a partner ends the loop unread.
    while (manifest >> kind >> name) {
        if (kind == "frame") {
            // Only "frame" is told apart; the name after any other word is checked as a file.
            frames.push_back(name); // once every atlas is read
        } else if (std::string problem = checker.file(name); !problem.empty()) {
            return problem;
        }
    }
    // Frames are looked up in the manifest's order, so with several absent the first one listed is
    // reported.
    for (const std::string& frame : frames) {
        if (!checker.hasFrame(frame))
            return "frame \"" + frame + "\" is in none of the atlases";
    }
    return "";
}
