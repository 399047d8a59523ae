// Picture sizes from file headers, and textures that decode only when they are drawn.
#include "engine/PictureSize.h"

#include "engine/AutoreleasePool.h"
#include "engine/Texture2D.h"
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Ends in a slash, so that a bare file name can be appended.
const std::string kContent = std::string(FEN_TEST_RESOURCE_ROOT) + "/note2/";

// The size SDL_image finds by decoding the whole file.
engine::PictureSize decodedSize(const std::string& path) {
    // A file that fails to load gives 0 × 0, and SDL_FreeSurface accepts the null pointer.
    SDL_Surface* picture = IMG_Load(path.c_str());
    engine::PictureSize size{picture ? picture->w : 0, picture ? picture->h : 0};
    SDL_FreeSurface(picture);
    return size;
}

} // namespace

TEST(PictureSize, HeadersGiveTheDecodedSize) {
    for (const char* name : {"logo.png", "balls.png", "welcomebg.jpg", "levelselectbg.jpg", "halfdoor.jpg"}) {
        // The expected sizes come from decoding the same files, so none are written down here.
        const std::optional<engine::PictureSize> size = engine::readPictureSize(kContent + name);
        ASSERT_TRUE(size.has_value()) << name;
        const engine::PictureSize decoded = decodedSize(kContent + name);
        EXPECT_EQ(size->width, decoded.width) << name;
        EXPECT_EQ(size->height, decoded.height) << name;
    }
}

TEST(PictureSize, WhatIsNoPictureHasNoSize) {
    const std::string path = std::string(FEN_TEST_BINARY_DIR) + "/picture-size-test.bin";
    // The binary cases pass their length because they contain zero bytes, where a plain C string
    // would end. 14 bytes stop halfway through the chunk name IHDR; 24 reach just past the height,
    // with width 0 and height 16; the JPEG has one complete segment and then ends.
    const std::pair<const char*, std::string> cases[] = {
        {"text", "not a picture"},
        {"empty", ""},
        {"cut PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIH", 14)},
        {"PNG of width 0", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x10", 24)},
        {"JPEG without a frame", std::string("\xff\xd8\xff\xe0\0\x04zz", 8)},
    };
    for (const auto& [what, bytes] : cases) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // they are read, and opening it again replaces the previous case.
        std::ofstream(path, std::ios::binary) << bytes;
        EXPECT_FALSE(engine::readPictureSize(path).has_value()) << what;
    }
    EXPECT_FALSE(engine::readPictureSize(path + ".missing").has_value());
    std::filesystem::remove(path);
}

TEST(PictureSize, ATextureDecodedWhenDrawnKnowsItsSizeAndDrawsTheSame) {
    std::unique_ptr<engine::HeadlessBackend> backend = engine::HeadlessBackend::create();
    ASSERT_NE(backend, nullptr);
    engine::Renderer& renderer = backend->renderer();
    const std::string file = kContent + "logo.png";
    engine::Texture2D* now = engine::Texture2D::createWithFile(file);
    // The switch is static and affects every texture created while it is on, so it goes off again
    // right after this one.
    engine::Texture2D::setDecodeWhenDrawn(true);
    engine::Texture2D* later = engine::Texture2D::createWithFile(file);
    engine::Texture2D::setDecodeWhenDrawn(false);
    ASSERT_NE(now, nullptr);
    ASSERT_NE(later, nullptr);
    // Compared before any renderer asks for pixels, so the size cannot come from drawing.
    EXPECT_EQ(later->getContentSize(), now->getContentSize());
    EXPECT_NE(later->deviceTexture(renderer), nullptr) << "the pixels are read when a renderer asks";
    EXPECT_NE(now->deviceTexture(renderer), nullptr);
    engine::AutoreleasePool::instance().drain(); // before the renderer goes
}
