// A scratch resource folder for engine tests: pictures drawn with SDL and atlas property
// lists written from text, with FileUtils and the caches pointed at it and emptied.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace enginetest {

class ResourceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::path(FEN_TEST_BINARY_DIR) / "engine-resources" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "pics");
        engine::FileUtils::getInstance().setResourceRoot(root.string());
        engine::FileUtils::getInstance().setSearchPaths({"pics"});
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::instance().drain();
    }

    struct Fill {
        SDL_Rect rect;
        SDL_Color color;
    };
    // A PNG of `w` × `h` (transparent) with the given rectangles filled, below the root.
    void writePicture(const std::string& name, int w, int h, const std::vector<Fill>& fills) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
        for (const Fill& fill : fills) {
            SDL_FillRect(
                surface, &fill.rect,
                SDL_MapRGBA(surface->format, fill.color.r, fill.color.g, fill.color.b, fill.color.a));
        }
        ASSERT_EQ(IMG_SavePNG(surface, (root / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    void writeText(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    // An atlas in the shared format: `framesXml` is the content of the frames dictionary.
    static std::string atlasPlist(const std::string& framesXml, const std::string& page) {
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>frames</key><dict>)" +
               framesXml +
               R"(</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>)" +
               page + R"(</string>
  <key>size</key><string>{64,32}</string>
</dict></dict></plist>
)";
    }
    static std::string frameXml(const std::string& name, const std::string& rect,
                                const std::string& offset = "{0,0}", const std::string& sourceSize = "") {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key><false/>" +
               (sourceSize.empty() ? "" : "<key>sourceSize</key><string>" + sourceSize + "</string>") +
               "</dict>";
    }

    // Runs `body` and returns how many lines it wrote to stderr.
    template <typename Body> static int stderrLines(Body body) {
        testing::internal::CaptureStderr();
        body();
        const std::string text = testing::internal::GetCapturedStderr();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::filesystem::path root;
};

} // namespace enginetest
