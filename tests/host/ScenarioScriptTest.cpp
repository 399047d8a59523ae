// Parsing scenario scripts: every command, comments, and the first bad line.
#include "host/ScenarioScript.h"

#include <gtest/gtest.h>

using oxakit::parseScenario;
using oxakit::ScenarioCommand;
using Kind = ScenarioCommand::Kind;

TEST(ScenarioScript, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
    auto script = parseScenario("# a tap on play\n"
                                "step 60\n"
                                "\n"
                                "touch 640 360.5\n"
                                "   press 10 20\r\n"
                                "move 15 -2\n"
                                "release 15 -2\n"
                                "key back\n"
                                "key menu\n"
                                "screenshot shots/title screen.png\n"
                                "dump state.json");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    ASSERT_EQ(script.commands.size(), 9u);
    const std::vector<Kind> kinds = {Kind::Step,    Kind::Touch,      Kind::Press,
                                     Kind::Move,    Kind::Release,    Kind::KeyBack,
                                     Kind::KeyMenu, Kind::Screenshot, Kind::Dump};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].steps, 60);
    EXPECT_EQ(script.commands[1].point, engine::Vec2(640, 360.5f));
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[3].point, engine::Vec2(15, -2));
    EXPECT_EQ(script.commands[7].file, "shots/title screen.png");
    EXPECT_EQ(script.commands[8].file, "state.json");
}

TEST(ScenarioScript, StopsAtTheFirstBadLineWithItsNumber) {
    const std::pair<const char*, int> bad[] = {
        {"step 1\njump 3\nstep 1", 2},
        {"step", 1},
        {"step -1", 1},
        {"step 2.5", 1},
        {"\n\ntouch 1", 3},
        {"touch 1 2 3", 1},
        {"press x 2", 1},
        {"key home", 1},
        {"screenshot", 1},
        {"dump   ", 1},
        {"Step 1", 1},
        {"step 1 # no trailing comments", 1},
    };
    for (auto [text, line] : bad) {
        auto script = parseScenario(text);
        ASSERT_TRUE(script.error.has_value()) << text;
        EXPECT_EQ(script.error->line, line) << text;
        EXPECT_EQ(script.error->message.rfind("line " + std::to_string(line) + ": ", 0), 0u)
            << script.error->message;
    }
    EXPECT_EQ(parseScenario("step 1\njump 3").error->message, "line 2: unknown command 'jump'");
}
