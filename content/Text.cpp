// Text: a process-wide set of FreeType faces handed to Cairo, and styled line drawing.
#include "content/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <string>

#include "content/Draw.h"

#ifndef FEN_FONT_DIR
// A build can define its own folder. Give it without a trailing slash, since the loader adds one
// before the file name.
#define FEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace content {
namespace {

struct FaceFile {
    Font font;
    const char* file;
    const char* package; // the Debian package that installs the file
};

// Rows may stand in any order because each is stored under its font value. Every Font needs one
// row, and the row count also sizes the face tables, so a new enumerator needs a row and a larger
// count here.
constexpr std::array<FaceFile, 5> kFaceFiles{{
    {Font::Sans, "DejaVuSans.ttf", "fonts-dejavu-core"},
    {Font::SansBold, "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {Font::CondensedBold, "DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"},
    {Font::SerifBold, "DejaVuSerif-Bold.ttf", "fonts-dejavu-core"},
    {Font::MonoBold, "DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
}};

// Faces live for the whole run; Cairo serialises its own use of each FreeType face.
class FontLibrary {
  public:
    static FontLibrary& instance() {
        // Built on the first call, exactly once even when threads race. If a font is missing the
        // constructor throws out of that call, and the next call tries again.
        static FontLibrary library;
        return library;
    }
    cairo_font_face_t* face(Font f) const { return faces_[static_cast<size_t>(f)]; }
    FT_Face ftFace(Font f) const { return ftFaces_[static_cast<size_t>(f)]; }

  private:
    FontLibrary() {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("FreeType cannot start");
        for (const FaceFile& ff : kFaceFiles) {
            std::string path = std::string(FEN_FONT_DIR) + "/" + ff.file;
            FT_Face face = nullptr;
            if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
                throw std::runtime_error("font missing: " + path + " (install " + ff.package + ")");
            ftFaces_[static_cast<size_t>(ff.font)] = face;
            faces_[static_cast<size_t>(ff.font)] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    }
    FT_Library library_ = nullptr;
    // Both tables are indexed by the Font value and filled together, so a Cairo face and its
    // FreeType face always match.
    std::array<cairo_font_face_t*, kFaceFiles.size()> faces_{};
    std::array<FT_Face, kFaceFiles.size()> ftFaces_{};
};

} // namespace

// Measuring and drawing both come through here, so the boxes computed from the extents fit the
// glyphs drawn later.
void selectFont(cairo_t* cr, Font font, double size) {
    cairo_set_font_face(cr, FontLibrary::instance().face(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded metrics let widths grow in proportion to the size, which the scaling in fitSize
    // relies on.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // The context keeps its own copy of the options.
    cairo_font_options_destroy(options);
}

namespace {

cairo_text_extents_t measure(const std::string& utf8, Font font, double size) {
    // Extents need a context but no room to draw, so one pixel is enough.
    Image scratch(1, 1);
    Canvas c(scratch);
    selectFont(c, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(c, utf8.c_str(), &e);
    return e;
}

} // namespace

double kerning(Font font, double size, char32_t left, char32_t right) {
    FT_Face face = FontLibrary::instance().ftFace(font);
    if (!FT_HAS_KERNING(face) || face->units_per_EM == 0)
        return 0;
    FT_Vector delta{};
    // Unscaled font units: Cairo owns the face's current size, so none is set here.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_UNSCALED, &delta) != 0)
        return 0;
    // For example, -128 units at size 32 in a face of 2048 units per em give -2 px.
    return static_cast<double>(delta.x) * size / face->units_per_EM;
}

double inkWidth(const std::string& utf8, const TextStyle& style) {
    return measure(utf8, style.font, style.size).width;
}

double fitSize(const std::string& utf8, const TextStyle& style, double maxWidth) {
    // The outline sticks out on both sides, hence twice its width. With ink 180, outline 10 and
    // maxWidth 150, w is 200 and size 24 becomes 18.
    double w = inkWidth(utf8, style) + 2 * style.outlineWidth;
    if (w <= maxWidth || w <= 0)
        return style.size;
    return style.size * maxWidth / w;
}

double readableFitSize(cairo_t* cr, const std::string& utf8, const TextStyle& style, double maxWidth) {
    const double size = fitSize(utf8, style, maxWidth);
    // A vertical unit vector sent through the context's matrix gives the vertical scale, and its
    // length stays right under rotation. At scale 0.5, size 24 shows as 12 px and is refused.
    double dx = 0, dy = 1;
    cairo_user_to_device_distance(cr, &dx, &dy);
    const double shown = size * std::hypot(dx, dy);
    // The small allowance keeps rounding from refusing a line that sits right at the limit.
    if (shown < kSmallestReadableText - 0.01)
        throw std::runtime_error("text '" + utf8 + "' would be " + std::to_string(shown) + " px, below " +
                                 std::to_string(kSmallestReadableText) + " px");
    return size;
}

TextImage renderText(const std::string& utf8, const TextStyle& style) {
    cairo_text_extents_t e = measure(utf8, style.font, style.size);
    double shadowReach = style.shadow.a > 0 ? style.shadowBlur * 1.5 +
                                                  std::max(std::abs(style.shadowDx), std::abs(style.shadowDy))
                                            : 0;
    // Room on every side for the outline, the blurred and shifted shadow, and 2 px to spare.
    // Outline 3, blur 3 and a shift of 2 give 3 + 6.5 + 2 = 11.5, so 12.
    double margin = std::ceil(style.outlineWidth + shadowReach + 2);
    TextImage out;
    out.inkLeft = e.x_bearing;
    out.inkTop = e.y_bearing;
    out.inkWidth = e.width;
    out.inkHeight = e.height;
    out.advance = e.x_advance;
    int w = static_cast<int>(std::ceil(e.width + 2 * margin)) + 1;
    int h = static_cast<int>(std::ceil(e.height + 2 * margin)) + 1;
    // Puts the ink's top left corner at (margin, margin). The y bearing is negative for ink above
    // the baseline: with margin 12 and bearing -18 the baseline lies at 30.
    out.originX = margin - e.x_bearing;
    out.originY = margin - e.y_bearing;

    // The glyph body (outline behind fill) goes into its own layer so the shadow can be
    // cast from the whole silhouette.
    Image body(w, h);
    {
        Canvas c(body);
        selectFont(c, style.font, style.size);
        cairo_move_to(c, out.originX, out.originY);
        cairo_text_path(c, utf8.c_str());
        if (style.outline.a > 0 && style.outlineWidth > 0) {
            setColor(c, style.outline);
            // A stroke is centred on the path, so half of it falls inside the glyph, where the
            // fill then goes over it. Doubling leaves outlineWidth visible outside.
            cairo_set_line_width(c, style.outlineWidth * 2);
            // Round joins keep sharp corners from growing spikes longer than the margin allows
            // for.
            cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
            // Keeps the path, which the fill below still needs.
            cairo_stroke_preserve(c);
        }
        cairo_pattern_t* fill =
            makeLinear(0, out.originY + e.y_bearing, 0, out.originY, {{0, style.top}, {1, style.bottom}});
        cairo_set_source(c, fill);
        cairo_fill(c);
        // The context holds its own reference to the pattern, so ours can go.
        cairo_pattern_destroy(fill);
    }
    out.image = Image(w, h);
    {
        Canvas c(out.image);
        if (style.shadow.a > 0)
            paintShadow(c, body, 0, 0, style.shadowDx, style.shadowDy, style.shadowBlur, style.shadow);
        paintImage(c, body, 0, 0);
    }
    return out;
}

void drawTextCentered(cairo_t* cr, const std::string& utf8, const TextStyle& style, double x, double y,
                      Align align) {
    TextImage t = renderText(utf8, style);
    double inkX = align == Align::Left ? x : align == Align::Center ? x - t.inkWidth / 2 : x - t.inkWidth;
    // originX + inkLeft is the ink's offset inside the image, which is the margin. Centred on x =
    // 100, ink 60 wide starts at 70, and with margin 12 the image goes at 58.
    double left = inkX - (t.originX + t.inkLeft);
    // Centres the ink of this particular text, so words with and without descenders get different
    // baselines for the same y. Use drawTextBaseline where lines must share one.
    double top = y - t.inkHeight / 2 - (t.originY + t.inkTop);
    paintImage(cr, t.image, left, top);
}

void drawTextBaseline(cairo_t* cr, const std::string& utf8, const TextStyle& style, double x, double y,
                      Align align) {
    TextImage t = renderText(utf8, style);
    // The advance includes the side bearings and trailing spaces, so the visible ink may sit
    // slightly off x.
    double penX = align == Align::Left ? x : align == Align::Center ? x - t.advance / 2 : x - t.advance;
    paintImage(cr, t.image, penX - t.originX, y - t.originY);
}

} // namespace content
