// The engine demo as a user runs it: headless it writes a 1280 × 720 picture of frame 90
// that shows the scene (not one flat colour); without a display it says how to run headless.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::string kDemo = std::string(FEN_TEST_BINARY_DIR) + "/bin/engine-demo";
const std::filesystem::path kOut = std::filesystem::path(FEN_TEST_BINARY_DIR) / "engine-demo-test";

// Runs a shell command line; returns its exit status and what it wrote to stderr.
int runDemo(const std::string& arguments, std::string& errors) {
    std::filesystem::create_directories(kOut);
    // Per test: ctest runs the cases of this file in parallel.
    const auto errorFile =
        kOut / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".stderr");
    const std::string command = arguments + " 2> '" + errorFile.string() + "' > /dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(errorFile);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(EngineDemoTest, HeadlessScreenshotShowsTheScene) {
    const auto png = kOut / "frame90.png";
    std::filesystem::remove(png);
    std::string errors;
    ASSERT_EQ(runDemo("env -u DISPLAY -u WAYLAND_DISPLAY '" + kDemo +
                          "' --headless --frames 90 --screenshot '" + png.string() + "'",
                      errors),
              0)
        << errors;
    EXPECT_EQ(errors, "");

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);

    // Not blank: many colours, and a good share of the frame differs from its corner.
    const auto* pixels = static_cast<const Uint32*>(image->pixels);
    const Uint32 corner = pixels[0];
    std::set<Uint32> colours;
    int differing = 0;
    for (int y = 0; y < image->h; y += 2) {
        for (int x = 0; x < image->w; x += 2) {
            const Uint32 pixel = pixels[y * image->pitch / 4 + x];
            colours.insert(pixel);
            differing += pixel != corner;
        }
    }
    SDL_FreeSurface(image);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_GT(differing, (1280 / 2) * (720 / 2) / 5);
}

TEST(EngineDemoTest, WithoutADisplayItSaysHowToRunHeadless) {
    std::string errors;
    EXPECT_EQ(runDemo("env -u DISPLAY -u WAYLAND_DISPLAY '" + kDemo + "'", errors), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

TEST(EngineDemoTest, BadOptionsAreRefused) {
    const char* bad[] = {"--frames", "--frames -3", "--frames 1x", "--size 10", "--bogus"};
    for (const char* arguments : bad) {
        SCOPED_TRACE(arguments);
        std::string errors;
        EXPECT_EQ(runDemo("'" + kDemo + "' --headless " + arguments, errors), 2);
        EXPECT_NE(errors.find("usage:"), std::string::npos) << errors;
    }
}

} // namespace
