// Content test helpers.
#include "ContentTestSupport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Plist.h"

namespace contenttest {

// Locates the generated folder and reads sizes and atlas layouts out of its files. File contents
// travel as byte strings: readFile loads them, and the PNG and JPEG readers pick the dimensions
// out of the header bytes. Atlas plists go through the engine's parser, after which numbers()
// turns their brace-style text into integers. Unusable input gives nullopt, leaving the calling
// test to report it.
std::string contentDir() {
    return std::string(FEN_TEST_RESOURCE_ROOT) + "/note2";
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes exactly as stored, which the header offsets rely on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {
// Casting to unsigned char stops bytes of 0x80 and above from turning negative. Bytes 03 20 give
// 800. Callers check the length first.
int be16(const std::string& b, size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}
int be32(const std::string& b, size_t at) {
    return (be16(b, at) << 16) | be16(b, at + 2);
}

// "{a,b}" or "{{a,b},{c,d}}" into numbers.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::string digits;
    // The added comma ends a number that runs to the end of the text. "{{2,4},{56,56}}" gives 2,
    // 4, 56, 56.
    for (char ch : text + ",") {
        if ((ch >= '0' && ch <= '9') || ch == '-') {
            digits += ch;
        } else if (!digits.empty()) {
            out.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return out;
}
} // namespace

std::optional<Size> pngSize(const std::string& b) {
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the width and height
    // at offsets 16 and 20.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return Size{be32(b, 16), be32(b, 20)};
}

std::optional<Size> jpegSize(const std::string& b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    // Keeps the reads below, up to offset at + 8, inside the data.
    while (at + 9 < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return std::nullopt;
        unsigned char marker = static_cast<unsigned char>(b[at + 1]);
        int length = be16(b, at + 2);
        // Start-of-frame markers (baseline, progressive and the rest) carry the size.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return Size{be16(b, at + 7), be16(b, at + 5)};
        // The stored length counts its own two bytes but not the two marker bytes: a segment at 2
        // with length 16 leads to 20.
        at += 2 + static_cast<size_t>(length);
    }
    return std::nullopt;
}

std::optional<Atlas> loadAtlas(const std::string& dir, const std::string& stem) {
    std::string error;
    std::optional<engine::PlistValue> root = engine::parsePlist(readFile(dir + "/" + stem + ".plist"), error);
    if (!root)
        return std::nullopt;
    const engine::PlistValue* frames = root->find("frames");
    const engine::PlistValue* meta = root->find("metadata");
    if (!frames || !meta)
        return std::nullopt;
    Atlas atlas;
    if (const engine::PlistValue* t = meta->find("textureFileName"))
        atlas.texture = t->asString();
    // A missing or malformed size is not fatal here; the page stays 0 x 0.
    if (const engine::PlistValue* s = meta->find("size")) {
        std::vector<int> n = numbers(s->asString());
        if (n.size() == 2)
            atlas.page = Size{n[0], n[1]};
    }
    for (size_t i = 0; i < frames->keys().size(); ++i) {
        const engine::PlistValue& f = frames->items()[i];
        std::vector<int> r = f.find("frame") ? numbers(f.find("frame")->asString()) : std::vector<int>{};
        // One frame without exactly four numbers rejects the whole atlas.
        if (r.size() != 4)
            return std::nullopt;
        bool rotated = f.find("rotated") && f.find("rotated")->asBool();
        atlas.frames[frames->keys()[i]] = AtlasFrame{r[0], r[1], r[2], r[3], rotated};
    }
    return atlas;
}

} // namespace contenttest
