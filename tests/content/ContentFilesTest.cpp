// The generated folder against the content manifest and the sizes the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Plist.h"

using namespace contenttest;

namespace {

// Checks the generated content folder in four ways: names listed in the manifest, atlas geometry,
// fixed picture sizes, and font and particle files. The suite setup parses five atlas plists once
// into a map keyed by stem, and the atlas tests read that map instead of parsing again. Picture
// sizes come from file headers, so no image is decoded. Font and particle files go through the
// engine's own parsers, so a format the engine cannot read fails here.
const char* const kLoadedAtlases[] = {"balls", "buttons", "accessory", "gameplay"};

// Shares parsed atlases between the tests through static members, since gtest builds a new fixture
// object for each test.
struct ContentFolder : ::testing::Test {
    static void SetUpTestSuite() {
        for (const char* stem : {"balls", "buttons", "accessory", "gameplay", "themeSelect"}) {
            std::optional<Atlas> a = loadAtlas(contentDir(), stem);
            // A fatal assertion leaves the setup at once, so the dereference below only happens on
            // a parsed atlas; stems after the failing one are not loaded.
            ASSERT_TRUE(a) << stem << ".plist does not parse";
            atlases()[stem] = *a;
        }
    }
    static std::map<std::string, Atlas>& atlases() {
        // The map is built on first use and lives until the program ends, so what the suite setup
        // stores is still there for later tests.
        static std::map<std::string, Atlas> all;
        return all;
    }
    static const AtlasFrame* frame(const std::string& name) {
        for (auto& [stem, atlas] : atlases()) {
            auto it = atlas.frames.find(name);
            if (it != atlas.frames.end())
                return &it->second;
        }
        return nullptr;
    }
};

// The shortest accepted name, "t1.png", has six characters, which is why the length is tested
// before the characters are indexed. Only one digit is allowed: "t10.png" leaves "0.png" after the
// first two characters and is refused, as is "t1begin.png".
bool isThemeSelectFrame(const std::string& name) {
    // t1.png ... t7.png, t%dlocked.png, t%dtitle.png (not the begin covers t%dbegin.png).
    return name.size() >= 6 && name[0] == 't' && std::isdigit(static_cast<unsigned char>(name[1])) &&
           (name.substr(2) == ".png" || name.substr(2) == "locked.png" || name.substr(2) == "title.png");
}

TEST_F(ContentFolder, EveryManifestNameExists) {
    std::ifstream manifest(FEN_CONTENT_MANIFEST);
    ASSERT_TRUE(manifest) << FEN_CONTENT_MANIFEST;
    std::string kind, name;
    int files = 0, frames = 0;
    // Reads whitespace-separated pairs, so a manifest name cannot contain a space. The loop ends
    // at the first pair that cannot be read in full.
    while (manifest >> kind >> name) {
        if (kind == "file") {
            ++files;
            EXPECT_TRUE(std::filesystem::is_regular_file(contentDir() + "/" + name)) << name;
        } else if (kind == "frame") {
            ++frames;
            // Theme selection frames must be in their own atlas; being in one of the four others
            // does not count.
            if (isThemeSelectFrame(name)) {
                EXPECT_TRUE(atlases()["themeSelect"].frames.count(name))
                    << name << " belongs in themeSelect.plist";
            } else {
                bool found = false;
                for (const char* stem : kLoadedAtlases)
                    found = found || atlases()[stem].frames.count(name);
                EXPECT_TRUE(found) << name << " is in none of the atlases loaded at launch";
            }
        } else {
            ADD_FAILURE() << "manifest line kind " << kind;
        }
    }
    // Lower bounds keep an empty or cut-short manifest from passing simply because the loop had
    // little to check.
    EXPECT_GT(files, 100);
    EXPECT_GT(frames, 1000);
}

TEST_F(ContentFolder, AtlasFramesLieInsideTheirPagesUnrotated) {
    for (auto& [stem, atlas] : atlases()) {
        EXPECT_EQ(atlas.texture, stem + ".png");
        std::optional<Size> page = pngSize(readFile(contentDir() + "/" + atlas.texture));
        ASSERT_TRUE(page) << atlas.texture;
        // A plist without a readable size leaves the page at 0 x 0, which this comparison with the
        // picture's real header then reports.
        EXPECT_EQ(*page, atlas.page) << stem << ": plist size and page picture differ";
        for (auto& [name, f] : atlas.frames) {
            // The bounds check below uses width and height as stored, which fits only frames that
            // are not turned on the page.
            EXPECT_FALSE(f.rotated) << name;
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0 && f.x + f.width <= page->width &&
                        f.y + f.height <= page->height)
                << stem << ": " << name << " outside its page";
        }
    }
}

TEST_F(ContentFolder, PictureSizesTheGameRelies) {
    // Balls: 56 x 56, centre (28, 28), for every rolling frame and every function ball.
    int balls = 0;
    for (auto& [name, f] : atlases()["balls"].frames) {
        // Other frames share this atlas, so only names starting with "b0" or "fb" are held to the
        // ball size and counted.
        bool ball = (name.rfind("b0", 0) == 0 || name.rfind("fb", 0) == 0);
        if (!ball)
            continue;
        ++balls;
        EXPECT_EQ(f.width, 56) << name;
        EXPECT_EQ(f.height, 56) << name;
    }
    // The sum is 840 + 56 + 10 = 906. An exact count catches missing frames, which the size checks
    // in the loop would never visit.
    EXPECT_EQ(balls, 7 * 120 + 7 * 8 + 10);

    struct File {
        std::string path;
        Size size;
    };
    std::vector<File> files{{"ExplosionFrame.png", {256, 256}}};
    for (int level = 1; level <= 72; ++level)
        files.push_back({"bg/bg" + std::to_string(level) + ".jpg", {800, 480}});
    for (const File& f : files) {
        std::string bytes = readFile(contentDir() + "/" + f.path);
        // The extension picks the header reader, so a PNG saved under a .jpg name gives nullopt
        // and fails the next assertion.
        std::optional<Size> s = f.path.ends_with(".png") ? pngSize(bytes) : jpegSize(bytes);
        ASSERT_TRUE(s) << f.path;
        EXPECT_EQ(*s, f.size) << f.path;
    }
}

TEST_F(ContentFolder, FontAndParticleFilesReadBackWithTheirPictures) {
    std::string error;
    auto font = engine::BMFontConfiguration::parse(readFile(contentDir() + "/fonts/futura-48.fnt"), &error);
    ASSERT_TRUE(font) << error;
    // The font must fit on a single page, because only the first page's picture is compared with
    // the scale sizes below.
    ASSERT_EQ(font->pages().size(), 1u);
    std::optional<Size> page = pngSize(readFile(contentDir() + "/fonts/" + font->pages()[0]));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, font->scaleW());
    EXPECT_EQ(page->height, font->scaleH());
    // The result screen writes " %d-%d".
    for (char ch : std::string(" -0123456789")) {
        const engine::BMFontGlyph* g = font->glyph(ch);
        ASSERT_NE(g, nullptr) << ch;
        // A zero advance would draw the next character on top of this one; the space is held to
        // this too.
        EXPECT_GT(g->xadvance, 0);
        EXPECT_LE(g->x + g->width, font->scaleW());
        EXPECT_LE(g->y + g->height, font->scaleH());
    }
    // The face's kerning pairs come along: a capital pair the face tucks together, and none
    // between two digits (they keep one width for tables of figures).
    EXPECT_LT(font->kerning('A', 'V'), 0);
    EXPECT_LT(font->kerning('T', 'o'), 0);
    EXPECT_EQ(font->kerning('1', '1'), 0);
    for (const char* plist : {"Smoke.plist", "SmallParticle.plist", "SmallParticle2.plist"}) {
        std::optional<engine::PlistValue> root =
            engine::parsePlist(readFile(contentDir() + "/" + plist), error);
        ASSERT_TRUE(root) << plist << ": " << error;
        // Fatal on a missing key, because the next statement dereferences the same lookup to find
        // the picture.
        ASSERT_NE(root->find("textureFileName"), nullptr);
        EXPECT_TRUE(pngSize(readFile(contentDir() + "/" + root->find("textureFileName")->asString())))
            << plist;
        EXPECT_GT(root->find("maxParticles")->asNumber(), 0) << plist;
    }
}

} // namespace
