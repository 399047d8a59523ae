// SDL_mixer audio on SDL's dummy device and in its silent mode: handles stay valid (a
// stale handle never stops a newer sound), music state follows the calls, missing files
// give handle 0 with one line; and the fixed-step clock of the window loop.
#include "engine/backend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "ResourceFixture.h"
#include "engine/backend/FixedStepClock.h"

namespace {

using engine::SdlAudio;

// A mono 16-bit PCM WAV of a quiet 440 Hz tone.
void writeWav(const std::filesystem::path& path, float seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(3000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

class SdlAudioTest : public enginetest::ResourceFixture {
  protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        std::filesystem::create_directories(root / "pics" / "sound");
        writeWav(root / "pics" / "sound" / "tone.wav", 0.5f);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // With a display, SDL's audio start-up reaches D-Bus through it, and that library
        // keeps allocations to the end of the process (a leak to the sanitizer).
        if (const char* display = std::getenv("DISPLAY"))
            savedDisplay = display;
        unsetenv("DISPLAY");
    }
    void TearDown() override {
        if (!savedDisplay.empty())
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        ResourceFixture::TearDown();
    }
    std::string savedDisplay;
};

TEST_F(SdlAudioTest, StaleHandlesNeverStopANewerSound) {
    auto audio = SdlAudio::create(false);
    ASSERT_FALSE(audio->isSilent()) << "the dummy audio device did not open";
    const unsigned first = audio->playEffect("sound/tone.wav", true);
    ASSERT_NE(first, 0u);
    audio->stopEffect(first);
    audio->stopEffect(first);                                          // twice: harmless
    audio->stopEffect(999999);                                         // unknown: harmless
    const unsigned second = audio->playEffect("sound/tone.wav", true); // likely on the same channel
    EXPECT_NE(second, first);
    audio->stopEffect(first);
    audio->pauseEffect(first);
    EXPECT_EQ(Mix_Playing(-1), 1); // the stale handle left the new sound alone
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);

    // More sounds at once than the initial channels: each still gets a channel.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(audio->playEffect("sound/tone.wav", true), 0u);
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlAudioTest, MusicStateInBothModes) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "silent" : "device");
        auto audio = SdlAudio::create(mute);
        EXPECT_EQ(audio->isSilent(), mute);
        audio->preloadBackgroundMusic("sound/tone.wav");
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic(); // nothing to resume
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->playBackgroundMusic("sound/tone.wav", true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic();
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->stopBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic(); // a stopped track stays stopped
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
}

TEST_F(SdlAudioTest, MissingFilesGiveHandleZeroWithOneLine) {
    for (bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "silent" : "device");
        auto audio = SdlAudio::create(mute);
        unsigned handle = 1;
        EXPECT_EQ(stderrLines([&] { handle = audio->playEffect("sound/absent.wav"); }), 1);
        EXPECT_EQ(handle, 0u);
        audio->stopEffect(handle);
        EXPECT_NE(audio->playEffect("sound/tone.wav"), 0u);
        writeText("pics/sound/broken.wav", "RIFF but not really");
        if (!mute) {
            EXPECT_EQ(stderrLines([&] { handle = audio->playEffect("sound/broken.wav"); }), 1);
            EXPECT_EQ(handle, 0u);
            EXPECT_EQ(stderrLines([&] { audio->playEffect("sound/broken.wav"); }), 0); // said once
        }
    }
}

TEST(FixedStepClockTest, WholeStepsWhateverTheDisplayRate) {
    struct Case {
        double frameSeconds;
        int frames;
        int steps;
    } cases[] = {
        {1.0 / 60, 60, 60},      // one step a frame
        {1.0 / 144, 144, 60},    // a fast display: some frames run no step
        {1.0 / 30, 30, 60},      // a slow one: two steps a frame
        {1.0 / 59.94, 599, 599}, // 9.993 s: the step due at 10 s has not come
    };
    for (const Case& c : cases) {
        engine::FixedStepClock clock;
        int steps = 0;
        for (int i = 0; i < c.frames; ++i)
            steps += clock.advance(c.frameSeconds);
        EXPECT_EQ(steps, c.steps) << c.frameSeconds;
    }
}

TEST(FixedStepClockTest, CatchesUpAFewStepsAfterAStall) {
    engine::FixedStepClock clock(1.0 / 60, 4);
    EXPECT_EQ(clock.advance(0.050), 3);
    EXPECT_EQ(clock.advance(2.0), 4); // a two-second stall: four steps, the rest dropped
    EXPECT_EQ(clock.advance(1.0 / 60), 1);
    EXPECT_EQ(clock.advance(-1), 0);
    clock.advance(0.01);
    clock.reset();
    EXPECT_EQ(clock.advance(0.01), 0);
}

} // namespace
