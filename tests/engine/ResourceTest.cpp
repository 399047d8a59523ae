// Resource loading: file lookup through search paths, the texture cache (sharing, missing
// files, unused textures, reload after a lost context) and atlas reading, including
// malformed atlases that must add nothing.
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

namespace {

using namespace engine;
using enginetest::ResourceFixture;

// Its tests drive the process-wide file, texture and frame singletons against real files written
// by the test itself, and check results by pointer identity, sizes and the number of stderr lines.
// The base fixture gives every test its own folder with "pics" as the search path and empties both
// caches before and after, so a test must create each file it expects to find and can count cache
// entries from zero.
class ResourceTest : public ResourceFixture {};

TEST_F(ResourceTest, FileLookupFollowsSearchPathsThenTheRoot) {
    std::filesystem::create_directories(root / "first");
    writeText("first/both.txt", "first");
    writeText("pics/both.txt", "pics");
    writeText("pics/only.txt", "only");
    writeText("top.txt", "top");
    FileUtils& files = FileUtils::getInstance();
    // Replaces the fixture's single "pics" path. The order matters: both.txt exists in both
    // folders, so the lookup has to stop at "first".
    files.setSearchPaths({"first", "pics"});

    EXPECT_EQ(files.fullPathForFilename("both.txt"), (root / "first/both.txt").string());
    // Absent from "first", so the lookup must go on to the second path; top.txt below is in
    // neither and is found in the root.
    EXPECT_EQ(files.getStringFromFile("only.txt"), "only");
    EXPECT_EQ(files.getStringFromFile("top.txt"), "top");
    // An absolute path comes back unchanged instead of being joined to a search path.
    EXPECT_EQ(files.fullPathForFilename((root / "top.txt").string()), (root / "top.txt").string());
    EXPECT_TRUE(files.isFileExist("both.txt"));
    EXPECT_FALSE(files.isFileExist("first")); // a folder is no file
    // Asking whether a file exists is a silent probe, while the two calls below promise a file and
    // so report its absence with one line and an empty string.
    EXPECT_EQ(stderrLines([&] { EXPECT_FALSE(files.isFileExist("none.txt")); }), 0);
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(files.fullPathForFilename("none.txt"), ""); }), 1);
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(files.getStringFromFile("none.txt"), ""); }), 1);
}

TEST_F(ResourceTest, TextureCacheSharesAndReportsMissingFiles) {
    // Width and height differ so that swapping them would show.
    writePicture("pics/ball.png", 8, 4, {{{0, 0, 8, 4}, {255, 0, 0, 255}}});
    TextureCache& cache = TextureCache::getInstance();

    Texture2D* ball = cache.addImage("ball.png");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getPixelsWide(), 8);
    EXPECT_EQ(ball->getPixelsHigh(), 4);
    EXPECT_EQ(cache.addImage("ball.png"), ball);
    // An equal pointer means the short name and the absolute path lead to one entry, which is why
    // the size is still 1 after three addImage calls.
    EXPECT_EQ(cache.addImage((root / "pics/ball.png").string()), ball); // same file, other name
    EXPECT_EQ(cache.textureForKey("ball.png"), ball);
    EXPECT_EQ(cache.size(), 1u); // before the JPEG below

    // Backgrounds are JPEG files.
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 20, 12, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(photo, (root / "pics/bg.jpg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(photo);
    Texture2D* background = cache.addImage("bg.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(20, 12));

    // This file is found but cannot be decoded, whereas missing.png fails at the lookup. Both give
    // null and one line.
    writeText("pics/broken.png", "not a picture");
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(cache.addImage("missing.png"), nullptr); }), 1);
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(cache.addImage("broken.png"), nullptr); }), 1);
    EXPECT_EQ(cache.textureForKey("missing.png"), nullptr);

    cache.removeTextureForKey("ball.png");
    EXPECT_EQ(cache.textureForKey("ball.png"), nullptr);
    // Removing by the short name must also end access by the absolute path, or the texture would
    // live on under its other name.
    EXPECT_EQ(cache.textureForKey((root / "pics/ball.png").string()), nullptr);
}

TEST_F(ResourceTest, UnusedTexturesGoAndReloadReadsTheFilesAgain) {
    writePicture("pics/kept.png", 4, 4, {});
    writePicture("pics/loose.png", 4, 4, {});
    TextureCache& cache = TextureCache::getInstance();
    // The RefPtr holds a reference besides the cache's, and that is what makes this texture count
    // as used; loose.png gets no such holder.
    RefPtr<Texture2D> kept = cache.addImage("kept.png");
    cache.addImage("loose.png");
    // References still waiting in the pool would make loose.png look used, so they are released
    // before the sweep.
    AutoreleasePool::instance().drain();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("kept.png"), kept.get());
    EXPECT_EQ(cache.textureForKey("loose.png"), nullptr);

    // The file changed while the context was gone: the reload picks up the new pixels.
    writePicture("pics/kept.png", 16, 2, {});
    // The return value counts textures that could not be reloaded: 0 here, 1 below once the file
    // is gone.
    EXPECT_EQ(cache.reloadAllTextures(), 0);
    // Read through the pointer taken before the reload: the same object goes from 4 × 4 to 16 × 2,
    // so holders need not fetch it again.
    EXPECT_EQ(kept->getPixelsWide(), 16);
    EXPECT_EQ(kept->getPixelsHigh(), 2);

    std::filesystem::remove(root / "pics/kept.png");
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(cache.reloadAllTextures(), 1); }), 1);
    EXPECT_EQ(kept->getPixelsWide(), 16); // keeps what it had
}

TEST_F(ResourceTest, PrefetchedPicturesAreTheFilesAndReportLikeAnyOther) {
    writePicture("pics/page.png", 64, 32, {{{0, 0, 32, 32}, {255, 0, 0, 255}}});
    writePicture("pics/big.png", 300, 200, {});
    writeText("pics/atlas.plist", atlasPlist(frameXml("red.png", "{{0,0},{32,32}}"), "page.png"));
    writeText("pics/broken.png", "not a picture");
    TextureCache& cache = TextureCache::getInstance();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();

    // A missing file is left for addImage to report; the broken one is reported by its
    // decode, once.
    EXPECT_EQ(stderrLines([&] {
                  // An atlas that does not exist is passed over without a line here, as
                  // missing.png is in the next call.
                  frames.prefetchPages({"atlas.plist", "missing.plist"});
                  cache.prefetch({"big.png", "missing.png", "broken.png", "big.png"});
                  // Kept inside the capture so that a second report of the same failed decode
                  // would raise the count to 2.
                  EXPECT_EQ(cache.addImage("broken.png"), nullptr);
              }),
              1);
    EXPECT_EQ(cache.size(), 0u); // nothing is cached before it is asked for
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas.plist"));
    // The size is that of the whole page, not of the 32 × 32 frame.
    EXPECT_EQ(frames.spriteFrameByName("red.png")->getTexture()->getContentSize(), Size(64, 32));
    Texture2D* big = cache.addImage("big.png");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getContentSize(), Size(300, 200));
    EXPECT_EQ(big->getPath(), (root / "pics/big.png").string()); // reloads from its file
    // The earlier prefetch of this name must not swallow the report.
    EXPECT_EQ(stderrLines([&] { EXPECT_EQ(cache.addImage("missing.png"), nullptr); }), 1);

    // Decodes nobody took are waited for and dropped with the textures.
    cache.prefetch({"page.png", "big.png"}); // cached already: nothing to do
    writePicture("pics/late.png", 4, 4, {});
    cache.prefetch({"late.png"});
    // Called straight after the prefetch, when the decode may still be under way. The addImage
    // below shows that the name can be loaded afresh afterwards.
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.addImage("late.png")->getContentSize(), Size(4, 4));
}

TEST_F(ResourceTest, APrefetchedPictureRemovedFromTheCacheIsFreed) {
    // A screen that drops its background on leaving, in a run that never draws: the picture
    // must not wait for an upload that never comes (each visit would keep one more).
    writePicture("pics/bg.png", 300, 200, {});
    TextureCache& cache = TextureCache::getInstance();
    cache.prefetch({"bg.png"});
    RefPtr<Texture2D> background = cache.addImage("bg.png");
    // Gives up the cache's reference; draining the pool then releases any deferred ones. A count
    // of 1 leaves just the local RefPtr, while a pending upload holding the picture would make it
    // 2.
    cache.removeTextureForKey("bg.png");
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(background->getReferenceCount(), 1u);
}

TEST_F(ResourceTest, AtlasFramesAreReadWithTheirGeometry) {
    writePicture("pics/page.png", 64, 32,
                 {{{0, 0, 32, 32}, {255, 0, 0, 255}}, {{32, 0, 32, 32}, {0, 255, 0, 255}}});
    // The rectangle of trim.png has spaces after its commas, which the reader must accept. It is
    // also the one frame with an offset and a source size of its own.
    writeText("pics/good.plist",
              atlasPlist(frameXml("red.png", "{{0,0},{32,32}}") + frameXml("green.png", "{{32,0},{32,32}}") +
                             frameXml("trim.png", "{{40, 8}, {16, 12}}", "{2,-3}", "{32,30}"),
                         "page.png"));
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("good.plist"));
    EXPECT_TRUE(frames.addSpriteFramesWithFile("good.plist")); // again: nothing new
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames.isLoaded("good.plist"));

    SpriteFrame* green = frames.spriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(32, 0, 32, 32));
    // frameXml leaves out sourceSize when none is given, so the original size falls back to that
    // of the rectangle.
    EXPECT_EQ(green->getOriginalSize(), Size(32, 32));
    // The frame shares the cached page texture instead of loading a copy.
    EXPECT_EQ(green->getTexture(), TextureCache::getInstance().textureForKey("page.png"));
    SpriteFrame* trim = frames.spriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getRect(), Rect(40, 8, 16, 12));
    // The offset keeps its sign as written; y is not flipped.
    EXPECT_EQ(trim->getOffset(), Vec2(2, -3));
    EXPECT_EQ(trim->getOriginalSize(), Size(32, 30));
    EXPECT_EQ(frames.spriteFrameByName("blue.png"), nullptr);

    frames.removeSpriteFramesFromFile("good.plist");
    EXPECT_EQ(frames.spriteFrameByName("red.png"), nullptr);
    EXPECT_FALSE(frames.isLoaded("good.plist"));
}

TEST_F(ResourceTest, RemovingAnAtlasKeepsFramesAnotherAtlasReplaced) {
    writePicture("pics/page.png", 64, 32, {});
    writeText(
        "pics/a.plist",
        atlasPlist(frameXml("shared.png", "{{0,0},{8,8}}") + frameXml("a.png", "{{8,0},{8,8}}"), "page.png"));
    // Same frame name as in a.plist but at x 16 instead of 0, so the origin tells which atlas a
    // frame came from.
    writeText("pics/b.plist", atlasPlist(frameXml("shared.png", "{{16,0},{8,8}}"), "page.png"));
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("a.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("b.plist"));
    // Removal must go by which atlas supplied the current frame, not by name alone: a.plist lists
    // shared.png too, but b.plist has since replaced it.
    frames.removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(frames.spriteFrameByName("a.png"), nullptr);
    ASSERT_NE(frames.spriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName("shared.png")->getRect().origin.x, 16);
}

TEST_F(ResourceTest, MalformedAtlasesAddNothingAndSayWhyOnce) {
    writePicture("pics/page.png", 64, 32, {});
    // A valid frame placed ahead of the faulty entry in several cases: a reader that stored frames
    // while still parsing would leave this one behind and fail the size check of 0.
    const std::string good = frameXml("fine.png", "{{0,0},{8,8}}");
    // The name labels the trace and also selects the expected line count below, so renaming
    // "missing page" means changing both. In "outside the page" the frame starts at x 60 and is 8
    // wide, ending at 68 on a page 64 wide.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"not XML", "<plist><dict><key>frames</key>"},
        {"no plist root", "<dict></dict>"},
        {"no frames",
         atlasPlist("", "page.png").replace(atlasPlist("", "page.png").find("frames"), 6, "images")},
        {"value without key", atlasPlist(good + "<string>stray</string>", "page.png")},
        {"bad rectangle", atlasPlist(good + frameXml("bad.png", "{{0,0},{8}}"), "page.png")},
        {"empty rectangle", atlasPlist(good + frameXml("bad.png", "{{0,0},{0,8}}"), "page.png")},
        {"outside the page", atlasPlist(good + frameXml("bad.png", "{{60,0},{8,8}}"), "page.png")},
        {"missing page", atlasPlist(good, "nopage.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("pics/bad.plist", c.text);
        // All cases reuse one file name, so the frame cache is emptied to keep one case from
        // affecting the next.
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
        // A missing page names the page file and the atlas: two lines; every other case one.
        const int expectedLines = std::string(c.name) == "missing page" ? 2 : 1;
        EXPECT_EQ(stderrLines([] {
                      EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bad.plist"));
                  }),
                  expectedLines);
        EXPECT_EQ(SpriteFrameCache::getInstance().size(), 0u);
        // A failed atlas must not be marked as loaded.
        EXPECT_FALSE(SpriteFrameCache::getInstance().isLoaded("bad.plist"));
    }
    // Here the atlas file itself is absent, which is also reported with a single line.
    EXPECT_EQ(stderrLines([] {
                  EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("none.plist"));
              }),
              1);
}

} // namespace
