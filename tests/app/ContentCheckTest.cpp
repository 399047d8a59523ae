// The launch's content check on a copy of the generated content with one thing broken at
// a time: each names the file at fault; the complete content passes.
#include "app/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Points ContentCheck at a private copy of the generated content and compares the string it
// returns, where an empty string means nothing is wrong. SetUp builds the copy out of real
// directories and symlinks, a case then removes or swaps a single entry, and the check runs on the
// result. The table-driven tests call SetUp themselves before breaking anything, so one case's
// damage does not reach the next.
class ContentCheckTest : public ::testing::Test {
  protected:
    // Clearing the folder first is what lets a test call this repeatedly: create_symlink throws
    // when its path already exists.
    void SetUp() override {
        fs::remove_all(folder);
        // Links to the generated files: a broken one is replaced by a real file.
        const fs::path generated = fs::path(FEN_TEST_RESOURCE_ROOT) / "note2";
        fs::create_directories(folder);
        // The iterator yields a directory before its contents, so the parent of a link exists by
        // the time the link is made.
        for (const auto& entry : fs::recursive_directory_iterator(generated)) {
            const fs::path copy = folder / fs::relative(entry.path(), generated);
            if (entry.is_directory())
                fs::create_directories(copy);
            else
                fs::create_symlink(entry.path(), copy);
        }
    }
    // remove_all deletes the links themselves and does not follow them, so the generated files
    // stay.
    void TearDown() override { fs::remove_all(folder); }

    // Reads from the generated content, not from the copy, so the text is intact whatever a case
    // has broken.
    std::string original(const std::string& name) {
        std::ifstream in(fs::path(FEN_TEST_RESOURCE_ROOT) / "note2" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The link has to go before the write. Opening the stream on it would follow it and truncate
    // the generated file that other tests share.
    void replace(const std::string& name, const std::string& bytes) {
        fs::remove(folder / name);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Changes the first occurrence only. If `from` is absent, find gives npos and replace throws
    // out_of_range, so a case cannot pass on unchanged text.
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    }

    // One folder per test: CTest runs them at once.
    const fs::path folder = fs::path(FEN_TEST_BINARY_DIR) / "content-check" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() / "note2";
};

TEST_F(ContentCheckTest, CompleteContentPasses) {
    EXPECT_EQ(ContentCheck::firstProblem(folder.string()), "");
}

TEST_F(ContentCheckTest, AFileThatIsNotTheBuildsIsNamed) {
    const std::string page = original("buttons.png");
    std::string garbled = page;
    // XOR with a non-zero value surely changes the byte, while the length stays the same, so only
    // the checksum can tell.
    garbled[garbled.size() / 2] ^= 0x5a;
    std::string huge = page; // the header claims 65536 x 65536, as if to allocate 16 GiB
    // In a PNG, width and height are two big-endian 32-bit numbers starting at byte 16. The
    // explicit length 8 is needed because the literal contains zero bytes.
    huge.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* problem;
    } cases[] = {
        {"a missing atlas page", [&] { fs::remove(folder / "buttons.png"); },
         "missing content file \"buttons.png\""},
        {"a page cut to half its length", [&] { replace("buttons.png", page.substr(0, page.size() / 2)); },
         "\"buttons.png\" is "},
        {"a page whose header claims a huge picture", [&] { replace("buttons.png", huge); },
         "\"buttons.png\" is a 65536x65536 picture, not "},
        {"a page whose header names no size", [&] { replace("buttons.png", std::string(page.size(), 'x')); },
         "\"buttons.png\" has no picture header that can be read"},
        {"a page with one byte changed", [&] { replace("buttons.png", garbled); },
         "\"buttons.png\" is damaged (its CRC-32 differs)"},
        {"a sound that is no sound", [&] { replace("sound/click.mp3", "silence"); },
         "\"sound/click.mp3\" is 7 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.breakIt();
        const std::string problem = ContentCheck::firstProblem(folder.string());
        // rfind limited to position 0 is a starts-with test; the rest of the message is left open.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
}

TEST_F(ContentCheckTest, EachInconsistencyIsNamed) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* named;
    } cases[] = {
        {"an atlas page that is no picture", [&] { replace("buttons.png", "not a picture"); }, "buttons.png"},
        {"a particle texture outside the folder",
         [&] { replace("Smoke.plist", replaced(original("Smoke.plist"), "Smoke.png", "../../Smoke.png")); },
         "Smoke.plist"},
        {"a glyph beyond its page",
         [&] {
             replace("fonts/futura-48.fnt",
                     replaced(original("fonts/futura-48.fnt"), "char id=65 x=290", "char id=65 x=5000"));
         },
         "glyph 65"},
        {"a frame in no atlas",
         [&] {
             replace("balls.plist",
                     replaced(original("balls.plist"), "<key>b0101.png</key>", "<key>gone.png</key>"));
         },
         "b0101.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.breakIt();
        const std::string problem = ContentCheck::firstInconsistency(folder.string());
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
        // The altered bytes must fail the byte-level check as well, not only the cross-file one.
        EXPECT_NE(ContentCheck::firstProblem(folder.string()), "") << "the changed file differs too";
    }
}

} // namespace
