// Parser and cache of BMFont text-format font descriptions.
#include "engine/BMFontConfiguration.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "engine/FileUtils.h"

namespace engine {
namespace {

// One line of a .fnt file: its tag and its key=value pairs (quoted values may hold spaces).
struct FntLine {
    // The tag, keys and values are views into the text being parsed, so a FntLine must not outlive
    // that text.
    std::string_view tag;
    std::map<std::string_view, std::string_view> values;
};

// Moves one index across the line: first the tag, then pairs until the end. The line `char id=65
// x=10` gives the tag char with id 65 and x 10. A blank line gives an empty tag, which parse()
// passes over.
FntLine splitLine(std::string_view line) {
    FntLine out;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpaces();
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    out.tag = line.substr(start, i - start);
    while (true) {
        skipSpaces();
        if (i >= line.size())
            break;
        std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string_view key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=')
            continue; // a bare word: ignored
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            // Without a closing quote the value runs to the end of the line. The index then ends
            // up one past the size, which is why the loops test it with < and >= rather than for
            // equality.
            if (close == std::string_view::npos)
                close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // When a key occurs twice on a line, the later value wins.
        out.values[key] = value;
    }
    return out;
}

// Reads an integer value; false when the key is absent or not a number.
bool readInt(const FntLine& line, std::string_view key, int* out) {
    auto it = line.values.find(key);
    // An absent key leaves *out untouched, which is how optional keys keep their defaults in
    // parse().
    if (it == line.values.end())
        return false;
    const char* first = it->second.data();
    const char* last = first + it->second.size();
    auto [ptr, ec] = std::from_chars(first, last, *out);
    // The whole value must be consumed: 12 passes, while 12px and an empty value fail.
    return ec == std::errc() && ptr == last;
}

std::map<std::string, std::shared_ptr<const BMFontConfiguration>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFontConfiguration>> fonts;
    return fonts;
}

} // namespace

// Reads the text line by line into a new configuration, then checks what can only be judged once
// everything is read: that there was a common line, that there is a page, and that each glyph's
// page exists. Any failure discards the whole font, so callers never get a partly filled one.
std::shared_ptr<const BMFontConfiguration>
BMFontConfiguration::parse(std::string_view text, std::string* error, const std::string& path) {
    auto font = std::make_shared<BMFontConfiguration>();
    font->path_ = path;
    bool sawCommon = false;
    int lineNumber = 0;
    // Returns a null pointer, so a bad line can be reported and parsing ended in a single return
    // statement.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        return nullptr;
    };
    std::size_t pos = 0;
    // The <= lets a position equal to the size through, giving one last empty line after a final
    // newline. For the text "a\nb" of size 3 the positions are 0, 2 and then 4, which ends the
    // loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        FntLine line = splitLine(raw);
        if (line.tag == "common") {
            if (!readInt(line, "lineHeight", &font->lineHeight_) || !readInt(line, "base", &font->base_))
                return fail("common needs lineHeight and base");
            readInt(line, "scaleW", &font->scaleW_);
            readInt(line, "scaleH", &font->scaleH_);
            if (font->lineHeight_ <= 0)
                return fail("lineHeight must be positive");
            sawCommon = true;
        } else if (line.tag == "page") {
            int id = 0;
            auto file = line.values.find("file");
            // The upper limit on id also bounds the resize below to 256 entries.
            if (!readInt(line, "id", &id) || file == line.values.end() || id < 0 || id > 255)
                return fail("page needs id and file");
            if (!FileUtils::isContainedName(std::string(file->second)))
                return fail("page file \"" + std::string(file->second) +
                            "\" lies outside the resource folder");
            // Pages may come in any order. If id 2 comes first, three entries are made and the
            // first two stay empty until their own lines fill them.
            if (font->pages_.size() <= static_cast<std::size_t>(id))
                font->pages_.resize(id + 1);
            font->pages_[id] = std::string(file->second);
        } else if (line.tag == "char") {
            BMFontGlyph g;
            if (!readInt(line, "id", &g.id) || !readInt(line, "x", &g.x) || !readInt(line, "y", &g.y) ||
                !readInt(line, "width", &g.width) || !readInt(line, "height", &g.height) ||
                !readInt(line, "xadvance", &g.xadvance))
                return fail("char needs id, x, y, width, height and xadvance");
            // These three are optional and stay 0 when absent, so a glyph without a page key
            // belongs to page 0.
            readInt(line, "xoffset", &g.xoffset);
            readInt(line, "yoffset", &g.yoffset);
            readInt(line, "page", &g.page);
            if (g.width < 0 || g.height < 0 || g.page < 0)
                return fail("char has a negative size or page");
            // A later char line with the same id replaces the earlier one.
            font->glyphs_[g.id] = g;
        } else if (line.tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!readInt(line, "first", &first) || !readInt(line, "second", &second) ||
                !readInt(line, "amount", &amount))
                return fail("kerning needs first, second and amount");
            // The key holds first in its upper half and second in its lower half, so the pair 65,
            // 86 is distinct from 86, 65.
            font->kernings_[kerningKey(first, second)] = amount;
        }
    }
    if (!sawCommon) {
        if (error)
            *error = "no common line";
        return nullptr;
    }
    if (font->pages_.empty()) {
        if (error)
            *error = "no page line";
        return nullptr;
    }
    // This waits until the end because a char line may precede its page line. The test for an
    // empty name catches gaps: with pages 0 and 2 given, a glyph on page 1 fails.
    for (const auto& [id, g] : font->glyphs_) {
        if (static_cast<std::size_t>(g.page) >= font->pages_.size() || font->pages_[g.page].empty()) {
            if (error)
                *error = "char " + std::to_string(id) + " names a missing page";
            return nullptr;
        }
    }
    return font;
}

// The pointer refers into this configuration, so the caller must keep the configuration alive
// while using it.
const BMFontGlyph* BMFontConfiguration::glyph(int codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(int first, int second) const {
    // Fonts without kerning pairs skip the hash lookup for each pair of characters.
    if (kernings_.empty())
        return 0;
    auto it = kernings_.find(kerningKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::load(const std::string& fntFile) {
    // The cache is keyed by the resolved path, so different names that lead to the same path share
    // one configuration.
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (path.empty())
        return nullptr;
    auto cached = cache().find(path);
    if (cached != cache().end())
        return cached->second;
    std::string error;
    auto font = parse(FileUtils::getInstance().getStringFromFile(path), &error, path);
    // Failures are not cached, so a later call tries the file again.
    if (!font) {
        std::fprintf(stderr, "font: %s: %s\n", path.c_str(), error.c_str());
        return nullptr;
    }
    cache()[path] = font;
    return font;
}

void BMFontConfiguration::purgeCache() {
    // Only the cache's own references go. Configurations still held elsewhere stay valid, and the
    // next load() parses the file anew.
    cache().clear();
}

// The glyphs are visited in hash order, so which offender is returned is unspecified when there
// are several. Touching the border is allowed: on a page 128 wide, x 120 with width 8 ends at 128
// and passes, while x 121 ends at 129 and is returned.
const BMFontGlyph* BMFontConfiguration::firstGlyphOutside(int page, int width, int height) const {
    for (const auto& [id, glyph] : glyphs_) {
        if (glyph.page == page &&
            (glyph.x < 0 || glyph.y < 0 || glyph.x + glyph.width > width || glyph.y + glyph.height > height))
            return &glyph;
    }
    return nullptr;
}

} // namespace engine
