// Bitmap-font label layout and drawing.
#include "engine/LabelBMFont.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// UTF-8 to code points; malformed bytes are dropped.
std::vector<int> decodeUtf8(const std::string& text) {
    std::vector<int> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length. A stray continuation byte (10xxxxxx)
        // or a byte from 0xF8 up gives 0 and is skipped below, as is a sequence cut short by the
        // end of the text.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives 0xE9.
        int codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (valid)
            out.push_back(codePoint);
        // After a malformed sequence only the lead byte is passed over, so in C3 41 the 'A' is
        // still decoded.
        i += valid ? length : 1;
    }
    return out;
}

} // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    return autoreleased(label, label->initWithString(text, fntFile, alignment));
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    if (!Node::init())
        return false;
    font_ = BMFontConfiguration::load(fntFile);
    if (!font_)
        return false;
    const std::string directory = FileUtils::directoryOf(font_->path());
    // A page without a name still takes a slot, because glyphs find their texture by page index.
    for (const std::string& page : font_->pages())
        pages_.emplace_back(page.empty() ? nullptr : TextureCache::getInstance().addImage(directory + page));
    setAnchorPoint({0.5f, 0.5f});
    alignment_ = alignment;
    text_ = text;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

// Works in two passes: the first places glyphs along a pen that starts at 0 on each line, the
// second aligns and flips them once the widest line and the line count are known. It reads font_,
// so initWithString must have loaded the font first.
void LabelBMFont::layout() {
    glyphs_.clear();
    if (text_.empty()) {
        setContentSize({0, 0});
        return;
    }
    const BMFontConfiguration& font = *font_;
    std::vector<int> lineOfGlyph;
    // Starting with one line keeps max_element below from seeing an empty list. Each '\n' adds a
    // line, so a trailing one still adds to the height.
    std::vector<float> lineWidths{0};
    // -1 means there is no left neighbour, so the first glyph of a line gets no kerning.
    int previous = -1;
    for (int codePoint : decodeUtf8(text_)) {
        if (codePoint == '\n') {
            lineWidths.push_back(0);
            previous = -1;
            continue;
        }
        const BMFontGlyph* g = font.glyph(codePoint);
        // A skipped character leaves the pen and previous alone, so the glyphs on either side of
        // it are kerned as neighbours.
        if (!g)
            continue;
        float& pen = lineWidths.back();
        if (previous >= 0)
            pen += static_cast<float>(font.kerning(previous, codePoint));
        Glyph glyph;
        glyph.codePoint = codePoint;
        glyph.page = g->page;
        glyph.texelRect = Rect(static_cast<float>(g->x), static_cast<float>(g->y),
                               static_cast<float>(g->width), static_cast<float>(g->height));
        // x for now; y is the offset down from the line's top.
        glyph.quad = Rect(pen + static_cast<float>(g->xoffset), static_cast<float>(g->yoffset),
                          static_cast<float>(g->width), static_cast<float>(g->height));
        glyphs_.push_back(glyph);
        lineOfGlyph.push_back(static_cast<int>(lineWidths.size()) - 1);
        pen += static_cast<float>(g->xadvance);
        previous = codePoint;
    }
    // Line widths are sums of advances and kerning, not the extents of the quads, so a glyph's
    // offset may carry its quad past the content size.
    const float width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float lineHeight = static_cast<float>(font.lineHeight());
    const float height = lineHeight * static_cast<float>(lineWidths.size());
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const int line = lineOfGlyph[i];
        // With a widest line of 100 and this one 60, spare is 40: centring shifts by 20, right
        // alignment by 40.
        const float spare = width - lineWidths[line];
        const float shift = alignment_ == TextAlignment::Center  ? spare / 2
                            : alignment_ == TextAlignment::Right ? spare
                                                                 : 0;
        Rect& quad = glyphs_[i].quad;
        const float lineTop = height - lineHeight * static_cast<float>(line);
        quad.origin.x += shift;
        quad.origin.y = lineTop - quad.origin.y - quad.size.height;
    }
    setContentSize({width, height});
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B tint = getDisplayedColor4B();
    if (tint.a == 0)
        return;
    for (const Glyph& glyph : glyphs_) {
        // The cast turns a negative page into a huge index, so the one comparison rejects both
        // ends of the range.
        const Texture2D* page =
            static_cast<std::size_t>(glyph.page) < pages_.size() ? pages_[glyph.page].get() : nullptr;
        // Glyphs without an area, such as a typical space, have done their work by advancing the
        // pen in layout.
        if (!page || glyph.quad.size.width <= 0 || glyph.quad.size.height <= 0)
            continue;
        const Rect& q = glyph.quad;
        // Corner order is bottom left, bottom right, top left, top right in the label's own space.
        const Vec2 corners[4] = {nodeToWorld.apply(Vec2{q.getMinX(), q.getMinY()}),
                                 nodeToWorld.apply(Vec2{q.getMaxX(), q.getMinY()}),
                                 nodeToWorld.apply(Vec2{q.getMinX(), q.getMaxY()}),
                                 nodeToWorld.apply(Vec2{q.getMaxX(), q.getMaxY()})};
        renderer.drawTexturedQuad(page, glyph.texelRect, corners, tint);
    }
}

} // namespace engine
