// A text label drawn from a bitmap font (.fnt, BMFont text format): one textured quad per
// glyph, lines split at '\n', kerning applied when the font has it, each line aligned
// left, centred or right within the widest one. Tinted by its colour and opacity; anchor
// (0.5, 0.5); the content size is the widest line by the line height times the lines.
// Text is UTF-8; characters the font lacks are skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class Texture2D;

enum class TextAlignment { Left, Center, Right };

class LabelBMFont : public Node {
  public:
    // nullptr when the font cannot be read (one line on stderr).
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    const BMFontConfiguration& getFont() const { return *font_; }

    // One laid-out glyph: its texel rectangle on its page and its quad in the label's
    // own coordinates (origin bottom left, y up).
    struct Glyph {
        int codePoint = 0;
        Rect texelRect;
        Rect quad;
        int page = 0;
    };
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LabelBMFont() = default;

  private:
    void layout();

    std::shared_ptr<const BMFontConfiguration> font_;
    std::vector<RefPtr<Texture2D>> pages_; // by page id; nullptr for a page that failed
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<Glyph> glyphs_;
};

} // namespace engine
