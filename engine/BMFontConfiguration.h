// A bitmap font described in the AngelCode BMFont text format (.fnt): line metrics, the
// glyph rectangles on the font's texture pages, and optional kerning pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontGlyph {
    int id = 0;
    int x = 0, y = 0;             // top-left corner on the page, texels, y down
    int width = 0, height = 0;    // texels
    int xoffset = 0, yoffset = 0; // from the pen to the glyph's top-left, y down
    int xadvance = 0;
    int page = 0;
};

class BMFontConfiguration {
  public:
    // Parses the text of a .fnt file; `path` is where it came from (kept for finding its
    // pages). On failure returns nullptr and sets *error to a one-line reason. Unknown tags
    // and keys are ignored.
    static std::shared_ptr<const BMFontConfiguration> parse(std::string_view text, std::string* error,
                                                            const std::string& path = "");

    // Loads a .fnt file through FileUtils (search paths apply), once per path: later calls
    // return the cached configuration. A missing or broken file gives nullptr and one line
    // on standard error.
    static std::shared_ptr<const BMFontConfiguration> load(const std::string& fntFile);
    static void purgeCache();

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }
    // Page file names as written in the file (relative to the .fnt's folder).
    const std::vector<std::string>& pages() const { return pages_; }
    // Full path of the .fnt file, as given to parse() or found by load().
    const std::string& path() const { return path_; }

    const BMFontGlyph* glyph(int codePoint) const;
    int kerning(int first, int second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    // A glyph of `page` that does not lie within its width x height texels, or nullptr.
    const BMFontGlyph* firstGlyphOutside(int page, int width, int height) const;

  private:
    static std::uint64_t kerningKey(int first, int second) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
               static_cast<std::uint32_t>(second);
    }

    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<int, BMFontGlyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
    std::string path_;
};

} // namespace engine
