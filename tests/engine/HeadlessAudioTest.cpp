// The recording audio: every call is kept in order with its arguments, and the music
// state follows play/pause/resume/stop.
#include "engine/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"

namespace {

using engine::AudioOp;
using engine::HeadlessAudio;

// Calls the recording audio and checks both its list of calls and the state it reports. Set-up
// creates two small files under a resource root, because playing a missing effect takes a
// different path that a test checks on purpose. Each test has its own HeadlessAudio, so the call
// list starts empty and can be indexed from 0.
class HeadlessAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto dir = std::filesystem::path(FEN_TEST_BINARY_DIR) / "audio-files";
        std::filesystem::create_directories(dir / "sound");
        for (const char* name : {"sound/click.mp3", "sound/bg.mp3"})
            std::ofstream(dir / name) << "x";
        // FileUtils is one shared instance, so root and search paths are set anew for every test.
        engine::FileUtils::getInstance().setResourceRoot(dir.string());
        engine::FileUtils::getInstance().setSearchPaths({});
    }
    HeadlessAudio audio;
};

// A long run keeps the latest calls only, so the log does not grow without end.
TEST_F(HeadlessAudioTest, KeepsABoundedWindowOfTheLatestCalls) {
    audio.stopBackgroundMusic();
    for (std::size_t i = 0; i < engine::HeadlessAudio::kKeptCalls + 5; ++i)
        audio.stopAllEffects();
    audio.stopEffect(7);
    // In all kKeptCalls + 7 calls were made, so the first seven are dropped: the music stop and
    // six of the effect stops.
    EXPECT_EQ(audio.calls().size(), engine::HeadlessAudio::kKeptCalls);
    EXPECT_EQ(audio.calls().front().op, AudioOp::StopAllEffects) << "the oldest calls are gone";
    EXPECT_EQ(audio.calls().back().handle, 7u);
}

TEST_F(HeadlessAudioTest, RecordsEffectsWithHandles) {
    const unsigned first = audio.playEffect("sound/click.mp3");
    const unsigned second = audio.playEffect("sound/click.mp3", true);
    testing::internal::CaptureStderr();
    const unsigned missing = audio.playEffect("sound/none.mp3");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    audio.stopEffect(second);
    audio.stopAllEffects();

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // Handle 0 means that nothing was started. The failed call is still recorded, as calls[2] and
    // in the count of three at the end.
    EXPECT_EQ(missing, 0u);
    const auto& calls = audio.calls();
    // Stops the test on a mismatch, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].op, AudioOp::PlayEffect);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].handle, second);
    EXPECT_EQ(calls[2].file, "sound/none.mp3");
    EXPECT_EQ(calls[3].op, AudioOp::StopEffect);
    EXPECT_EQ(calls[3].handle, second);
    EXPECT_EQ(calls[4].op, AudioOp::StopAllEffects);
    EXPECT_EQ(audio.callsOf(AudioOp::PlayEffect).size(), 3u);
}

TEST_F(HeadlessAudioTest, MusicStateFollowsTheCalls) {
    struct Step {
        void (*call)(HeadlessAudio&);
        bool playing;
        // Kept while the music is paused and empty again only after a stop.
        const char* track;
    } steps[] = {
        {[](HeadlessAudio& a) { a.resumeBackgroundMusic(); }, false, ""}, // nothing to resume
        {[](HeadlessAudio& a) { a.playBackgroundMusic("sound/bg.mp3", true); }, true, "sound/bg.mp3"},
        {[](HeadlessAudio& a) { a.pauseBackgroundMusic(); }, false, "sound/bg.mp3"},
        {[](HeadlessAudio& a) { a.resumeBackgroundMusic(); }, true, "sound/bg.mp3"},
        {[](HeadlessAudio& a) { a.stopBackgroundMusic(); }, false, ""},
    };
    // The rows share one audio object, so each relies on the state left by the row before and
    // their order matters.
    for (const Step& step : steps) {
        step.call(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.playing) << audio.calls().size();
        EXPECT_EQ(audio.currentMusic(), step.track);
    }
    // Each row makes one call, so index 1 is the second row, the one that plays.
    EXPECT_EQ(audio.calls()[1].op, AudioOp::PlayMusic);
    EXPECT_TRUE(audio.calls()[1].loop);
}

} // namespace
