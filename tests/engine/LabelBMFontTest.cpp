// Bitmap-font labels: the .fnt text format (and its errors), glyph layout with offsets,
// advances and kerning, line breaks and alignment, and drawing tinted glyphs.
#include "engine/LabelBMFont.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "ResourceFixture.h"
#include "engine/backend/HeadlessBackend.h"

namespace {

using engine::BMFontConfiguration;
using engine::LabelBMFont;
using engine::Rect;
using engine::Size;
using engine::TextAlignment;

// Three digits, a space and a dash on a 64 × 32 page; "1" then "2" kerns by −2.
const char* kDigitsFnt = R"(info face="Digits" size=16 bold=0 italic=0 charset="" unicode=1
common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="digits.png"
chars count=5
char id=48   x=0     y=0     width=8     height=12    xoffset=1     yoffset=2    xadvance=10    page=0  chnl=15
char id=49   x=8     y=0     width=6     height=12    xoffset=2     yoffset=2    xadvance=8     page=0  chnl=15
char id=50   x=16    y=0     width=8     height=12    xoffset=1     yoffset=2    xadvance=10    page=0  chnl=15
char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0    xadvance=5     page=0  chnl=15
char id=45   x=24    y=4     width=6     height=3     xoffset=1     yoffset=8    xadvance=8     page=0  chnl=15
kernings count=1
kerning first=49  second=50  amount=-2
)";

// Writes the digits font and its page picture into the resource tree before each test, so a test
// loads the font by path as a game would. The cache is static and outlives a test, so it is purged
// at both ends; a font cached by one test would otherwise hide the files the next one writes.
class LabelBMFontTest : public enginetest::ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        BMFontConfiguration::purgeCache();
        std::filesystem::create_directories(root / "pics" / "fonts");
        writeText("pics/fonts/digits.fnt", kDigitsFnt);
        // Opaque white over texels 0..30 by 0..12 covers the cells of all three digits, so a
        // tinted glyph shows exactly the label's colour.
        writePicture("pics/fonts/digits.png", 64, 32, {{{0, 0, 30, 12}, {255, 255, 255, 255}}});
    }
    void TearDown() override {
        BMFontConfiguration::purgeCache();
        ResourceFixture::TearDown();
    }
    // Collects only the quads, in glyph order, so that a whole layout compares with one list.
    static std::vector<Rect> quads(const LabelBMFont* label) {
        std::vector<Rect> out;
        for (const auto& g : label->getGlyphs())
            out.push_back(g.quad);
        return out;
    }
};

TEST_F(LabelBMFontTest, ReadsTheFontDescription) {
    auto font = BMFontConfiguration::load("fonts/digits.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->pages(), std::vector<std::string>{"digits.png"});
    EXPECT_EQ(font->glyphCount(), 5u);
    ASSERT_NE(font->glyph('-'), nullptr);
    EXPECT_EQ(font->glyph('-')->yoffset, 8);
    EXPECT_EQ(font->glyph('x'), nullptr);
    EXPECT_EQ(font->kerning('1', '2'), -2);
    // Kerning belongs to the ordered pair: "12" is tightened, "21" is not.
    EXPECT_EQ(font->kerning('2', '1'), 0);
    EXPECT_EQ(BMFontConfiguration::load("fonts/digits.fnt"), font); // cached
}

// Each text breaks one rule, and the error must contain the matching phrase, so a rejection for
// some other reason fails the test. A value that is no number, y=zero, is reported like a missing
// one, and page=3 is refused because only page 0 is declared.
TEST_F(LabelBMFontTest, RejectsBrokenDescriptions) {
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {page + "char id=48 x=0 y=0 width=8 height=12 xadvance=10\n", "no common line"},
        {common + "char id=48 x=0 y=0 width=8 height=12 xadvance=10\n", "no page line"},
        {common + page + "char id=48 x=0 y=0 width=8 xadvance=10\n", "char needs"},
        {common + page + "char id=48 x=0 y=zero width=8 height=12 xadvance=10\n", "char needs"},
        {common + page + "char id=48 x=0 y=0 width=8 height=12 xadvance=10 page=3\n", "missing page"},
        {"common lineHeight=0 base=0\n" + page, "lineHeight must be positive"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(BMFontConfiguration::parse(c.text, &error), nullptr) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // Through create the same kind of failure gives a null label and exactly one line on stderr,
    // whether the file is malformed or absent.
    writeText("pics/fonts/broken.fnt", "info face=\"x\"\n");
    LabelBMFont* label = nullptr;
    EXPECT_EQ(stderrLines([&] { label = LabelBMFont::create("1", "fonts/broken.fnt"); }), 1);
    EXPECT_EQ(label, nullptr);
    EXPECT_EQ(stderrLines([&] { label = LabelBMFont::create("1", "fonts/absent.fnt"); }), 1);
    EXPECT_EQ(label, nullptr);
}

// A glyph's x is the pen plus xoffset, and its y is the line's top minus yoffset and height: for
// "1" 0 + 2 = 2 and 20 − 2 − 12 = 6. The pen then moves by xadvance plus kerning, so the "2" of
// "12" starts at 8 − 2 + 1 = 7 and the label is 6 + 10 = 16 wide. A space keeps an empty quad. In
// "1\n20" the first line is 8 wide against 20, so centring shifts it by 6 and right alignment by
// 12.
TEST_F(LabelBMFontTest, LaysGlyphsOutOnLinesWithKerning) {
    struct Case {
        const char* text;
        TextAlignment alignment;
        Size size;
        std::vector<Rect> quads; // label coordinates, y up
    } cases[] = {
        {"10", TextAlignment::Left, {18, 20}, {{2, 6, 6, 12}, {9, 6, 8, 12}}},
        {"12", TextAlignment::Left, {16, 20}, {{2, 6, 6, 12}, {7, 6, 8, 12}}}, // kerned
        {"1 -", TextAlignment::Left, {21, 20}, {{2, 6, 6, 12}, {8, 20, 0, 0}, {14, 9, 6, 3}}},
        {"1x\xc3\xa9", TextAlignment::Left, {8, 20}, {{2, 6, 6, 12}}}, // unknown characters skipped
        {"1\n20", TextAlignment::Left, {20, 40}, {{2, 26, 6, 12}, {1, 6, 8, 12}, {11, 6, 8, 12}}},
        {"1\n20", TextAlignment::Center, {20, 40}, {{8, 26, 6, 12}, {1, 6, 8, 12}, {11, 6, 8, 12}}},
        {"1\n20", TextAlignment::Right, {20, 40}, {{14, 26, 6, 12}, {1, 6, 8, 12}, {11, 6, 8, 12}}},
        {"", TextAlignment::Left, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelBMFont* label = LabelBMFont::create(c.text, "fonts/digits.fnt", c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(quads(label), c.quads);
    }
    LabelBMFont* label = LabelBMFont::create("1", "fonts/digits.fnt");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // A new string lays the label out again: two glyphs of advance 10 give width 20, and the first
    // now samples the cell of "2" at texel x 16.
    label->setString("20");
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    EXPECT_EQ(label->getGlyphs()[0].texelRect, Rect(16, 0, 8, 12));
}

// With the anchor at zero the position is the label's lower left corner. Quad x 1..9 and y 6..18,
// scaled by 4 and moved by 100, give the range noted below. The design has y up and pixelAt counts
// rows from the top, hence 720 − 150. The point at x 150 lies right of the glyph and must have no
// red.
TEST_F(LabelBMFontTest, DrawsItsGlyphsInItsColour) {
    auto backend = engine::HeadlessBackend::create({});
    ASSERT_NE(backend, nullptr);
    engine::Director::purge();
    LabelBMFont* label = LabelBMFont::create("0", "fonts/digits.fnt");
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setScale(4); // the glyph covers design x 104..136, y 124..172
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(label);
    engine::Director::getInstance()->runWithScene(scene);
    backend->renderFrame();
    const engine::Color4B inside = backend->pixelAt(120, 720 - 150);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(backend->pixelAt(150, 720 - 150).r, 0);
    // Purged while the backend, a local of this test, still exists.
    engine::Director::purge();
}

} // namespace
