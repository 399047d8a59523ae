// Parsing scenario scripts: every command, comments, and the first bad line.
#include "host/ScenarioScript.h"

#include <gtest/gtest.h>

using oxakit::parseScenario;
using oxakit::ScenarioCommand;
using Kind = ScenarioCommand::Kind;

TEST(ScenarioScript, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
    // The script mixes in a comment, a blank line, leading spaces, a CRLF ending and a last line
    // with no newline, all of which must parse.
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
    // Eleven lines give nine commands, as the comment and the blank line yield none. The assertion
    // also keeps the indexing below within bounds.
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
    // A file name is the rest of the line, so it may contain spaces.
    EXPECT_EQ(script.commands[7].file, "shots/title screen.png");
    EXPECT_EQ(script.commands[8].file, "state.json");
}

TEST(ScenarioScript, KeysPadsAndTheHoveringMouseUseSdlNames) {
    auto script = parseScenario("key Return\n"
                                "keydown Left\n"
                                "keyup left\n"
                                "key Keypad Enter\n"
                                "pad a\n"
                                "pad dpleft\n"
                                "padaxis leftx -0.75\n"
                                "hover 100 200\n"
                                "padaxis triggerleft 1\n"
                                "padaxis RightTrigger 0.5");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    ASSERT_EQ(script.commands.size(), 10u);
    // Both word orders, "triggerleft" and "RightTrigger", name a trigger, and case does not
    // matter.
    EXPECT_EQ(script.commands[8].axis, engine::PadAxis::TriggerLeft);
    EXPECT_EQ(script.commands[9].axis, engine::PadAxis::TriggerRight);
    // Lists only the first eight kinds; the last two commands are covered by their axes above.
    const std::vector<Kind> kinds = {Kind::Key, Kind::KeyDown, Kind::KeyUp,   Kind::Key,
                                     Kind::Pad, Kind::Pad,     Kind::PadAxis, Kind::Hover};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].key, *engine::keyFromName("Return"));
    // "Left" and "left" are the same key, so a keyup releases what the keydown pressed however
    // each is written.
    EXPECT_EQ(script.commands[1].key, script.commands[2].key);
    // A key name may contain a space, so it too takes the rest of the line.
    EXPECT_EQ(engine::keyName(script.commands[3].key), "Keypad Enter");
    EXPECT_EQ(script.commands[4].button, engine::PadButton::A);
    EXPECT_EQ(script.commands[5].button, engine::PadButton::DpadLeft);
    EXPECT_EQ(script.commands[6].axis, engine::PadAxis::LeftX);
    EXPECT_FLOAT_EQ(script.commands[6].value, -0.75f);
    EXPECT_EQ(script.commands[7].point, engine::Vec2(100, 200));
}

TEST(ScenarioScript, RecordingsNameTheirLaunchAndEveryInput) {
    auto script = parseScenario("# fenmarrow 0.1.0 recording\n"
                                "seed -42\n"
                                "level 12\n"
                                "store gold int 250\n"
                                "store volume real 0.5\n"
                                "store name text two words\n"
                                "watch 300\n"
                                "step 2\n"
                                "press 10.25 20 mouse\n"
                                "paddown a\n"
                                "padup a\n"
                                "rightclick 5 6\n"
                                "focus lost\n"
                                "focus gained");
    ASSERT_FALSE(script.error.has_value()) << script.error->message;
    // The version comes from the opening comment. An ordinary comment leaves recordedBy empty, as
    // checked at the end of this test.
    EXPECT_EQ(script.recordedBy, "0.1.0");
    EXPECT_EQ(script.seed(), -42);
    EXPECT_EQ(script.level(), 12);
    EXPECT_TRUE(script.hasStoredValues());
    // Seed, level and store lines are commands as well and take up indexes: seed is 0, level 1,
    // the three stores 2 to 4, watch 5, step 6 and the press 7.
    const ScenarioCommand& text = script.commands[4];
    EXPECT_EQ(text.storeKey, "name");
    EXPECT_EQ(text.storeKind, "text");
    // A text value runs to the end of the line, spaces included.
    EXPECT_EQ(text.storeValue, "two words");
    EXPECT_EQ(script.commands[7].device, engine::InputKind::Mouse);
    EXPECT_EQ(script.commands[7].point, engine::Vec2(10.25f, 20));
    EXPECT_EQ(script.commands[8].kind, Kind::PadDown);
    EXPECT_EQ(script.commands[9].kind, Kind::PadUp);
    EXPECT_EQ(script.commands[10].kind, Kind::RightClick);
    EXPECT_FALSE(script.commands[11].focused);
    EXPECT_TRUE(script.commands[12].focused);

    EXPECT_FALSE(parseScenario("# just a comment\nstep 1").recordedBy.has_value());
    // With no device word after the point, a touch counts as a finger; the press above names the
    // mouse.
    EXPECT_EQ(parseScenario("touch 1 2").commands[0].device, engine::InputKind::Touch);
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
        {"key nosuchkey", 1},
        {"keydown", 1},
        {"pad z", 1},
        {"pad a b", 1},
        {"padaxis leftx", 1},
        {"padaxis leftx 1.5", 1},
        {"padaxis sideways 0.5", 1},
        {"hover 3", 1},
        {"screenshot", 1},
        {"dump   ", 1},
        {"Step 1", 1},
        {"step 1 # no trailing comments", 1},
        {"hover 1 2 mouse", 1},
        {"focus maybe", 1},
        {"level 73", 1},
        {"store gold int many", 1},
        {"store gold float 1", 1},
        {"step 1\nseed 4", 2},
        {"touch 1 2\nstore a text b", 2},
        // The whole script is bounded too, taps included, so no count can wrap.
        {"step 10000000\nstep 10000000\nstep 1", 2},
        {"step 9999999\ntouch 1 2\nkey Return", 3},
    };
    for (auto [text, line] : bad) {
        auto script = parseScenario(text);
        // An assertion, as the next checks read the error: a script that wrongly parses ends the
        // test here.
        ASSERT_TRUE(script.error.has_value()) << text;
        EXPECT_EQ(script.error->line, line) << text;
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. The message carries the line number itself, and the runner only puts
        // the script's name in front of it.
        EXPECT_EQ(script.error->message.rfind("line " + std::to_string(line) + ": ", 0), 0u)
            << script.error->message;
    }
    EXPECT_EQ(parseScenario("step 1\njump 3").error->message, "line 2: unknown command 'jump'");
}

TEST(ScenarioScript, AScriptCanBeMadeToWriteNoFile) {
    oxakit::ScenarioScript script =
        parseScenario("step 1\ndump a.json\ntouch 1 2\nscreenshot shot.png\nstep 2\n");
    // Returns how many commands went: the dump and the screenshot, which leaves three of the five.
    EXPECT_EQ(script.removeFileCommands(), 2);
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[1].kind, ScenarioCommand::Kind::Touch);
    EXPECT_EQ(script.commands[2].line, 5);
    // A second call finds nothing more to remove.
    EXPECT_EQ(script.removeFileCommands(), 0);
}
