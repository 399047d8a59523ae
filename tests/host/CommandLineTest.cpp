// The desktop host's command line: accepted forms and one-line errors.
#include "host/desktop/CommandLine.h"

#include <gtest/gtest.h>

using fenmarrow::parseCommandLine;

// Parses argument lists without a program name and checks the two halves of the result, the
// options and the error text. Good input must leave the error empty, and bad input must fill it
// with a single line. Options that were not given stay unset, so callers can tell them from a
// chosen value.
TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"--window", "800x600", "--fullscreen", "--data-dir", "/tmp/d",
                               "--resources=/r", "--seed", "-7", "--mute", "--level", "72", "--headless",
                               "--frames", "60", "--screenshot", "out.png"});
    ASSERT_EQ(r.error, "");
    const fenmarrow::DesktopOptions& o = r.options;
    // Stops the test here if the size is missing, because the next lines dereference the optional.
    ASSERT_TRUE(o.window.has_value());
    EXPECT_EQ(o.window->width, 800);
    EXPECT_EQ(o.window->height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, "/r");
    EXPECT_EQ(o.seed, -7);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.level, 72);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.screenshot, "out.png");

    auto script = parseCommandLine({"--script", "play.txt"});
    EXPECT_TRUE(script.options.headless) << "a script runs headless";
    // An absent seed must differ from every given one, as even negative seeds such as -7 are
    // accepted.
    EXPECT_FALSE(parseCommandLine({}).options.seed.has_value());
    EXPECT_FALSE(parseCommandLine({}).options.window.has_value()) << "no --window: the kept size applies";
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
}

TEST(CommandLine, BadArgumentsGiveOneLine) {
    // Covers stray words, missing or empty values, a value on a plain switch, and numbers out of
    // range. Levels 0 and 73 sit just outside the accepted 1 to 72, and 99999999999 does not fit a
    // 32-bit int.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"play"},
        {"--window", "800"},
        {"--window", "0x600"},
        {"--window", "800x600x2"},
        {"--window", "16385x600"},
        {"--window", "800x99999999999"},
        {"--level", "0"},
        {"--level", "73"},
        {"--level", "x"},
        {"--frames", "-1"},
        {"--seed", "1.5"},
        {"--frames"},
        {"--mute=yes"},
        {"--data-dir", ""},
    };
    for (const auto& arguments : bad) {
        auto r = parseCommandLine(arguments);
        EXPECT_FALSE(r.error.empty()) << arguments[0];
        // The message must be one line, so even a trailing newline fails.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    std::string help = fenmarrow::helpText();
    for (const char* name :
         {"--window", "--fullscreen", "--data-dir", "--resources", "--seed", "--mute", "--level",
          "--headless", "--frames", "--screenshot", "--script", "--help", "--version"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}
