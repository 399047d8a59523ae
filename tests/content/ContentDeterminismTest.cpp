// The generator makes the same bytes every time, whatever the number of threads and
// whether it makes everything or only a part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ContentTestSupport.h"

using namespace contenttest;
namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().filename().string().front() == '.')
            continue;
        out[fs::relative(e.path(), root).string()] = readFile(e.path().string());
    }
    return out;
}

// A slice of every kind of output: an atlas with its drawn cards, backgrounds of
// three themes, effects, music, the WAV, the font, a particle system and the help picture.
const char* const kSubset[] = {"themeSelect",
                               "accessory",
                               "bg/bg1.jpg",
                               "bg/bg30.jpg",
                               "bg/bg61.jpg",
                               "sound/click.mp3",
                               "sound/bgurgent.mp3",
                               "sound/explosion.wav",
                               "fonts/",
                               "Smoke",
                               "help/"};

fs::path generate(const fs::path& dir, int threads) {
    std::string cmd = std::string("\"") + FEN_CONTENT_GENERATOR + "\" --jobs " + std::to_string(threads);
    for (const char* only : kSubset)
        cmd += std::string(" --only ") + only;
    cmd += " \"" + dir.string() + "\" > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

TEST(ContentGenerator, GivesIdenticalBytesOnEveryRun) {
    std::string pattern = (fs::temp_directory_path() / "fen-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path tmp = pattern;
    auto first = filesBelow(generate(tmp / "one", 1));
    auto second = filesBelow(generate(tmp / "three", 3));
    fs::remove_all(tmp);
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        EXPECT_TRUE(second.count(path) && second[path] == bytes) << path << " differs between runs";
        // The build made the whole folder at once; a part alone gives the same files.
        EXPECT_EQ(readFile(contentDir() + "/" + path), bytes) << path << " differs from the build's folder";
    }
}

} // namespace
