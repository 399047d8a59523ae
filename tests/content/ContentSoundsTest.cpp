// Every sound decodes with SDL_mixer and lasts as long as its event needs; the music
// loops seamlessly: it decodes without the encoder's silence and its end meets its start.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ContentTestSupport.h"

using namespace contenttest;

namespace {

// Decodes the game's sounds through SDL_mixer and checks their lengths, then examines the music
// samples for silence at the ends and a jump at the loop point. The fixture opens one audio device
// for the whole suite, and both tests depend on it because SDL_mixer converts loaded chunks to the
// device's format. The sample arithmetic therefore rests on 16-bit stereo at the rate requested
// there. Length limits come from a table with one row per MP3, while the WAV is measured from its
// decoded bytes.
struct Expected {
    const char* file;
    double minSeconds, maxSeconds;
};

const Expected kSounds[] = {
    {"click.mp3", 0.03, 0.3},    {"shoot.mp3", 0.15, 0.8},   {"collision.mp3", 0.05, 0.4},
    {"swapball.mp3", 0.08, 0.5}, {"clear.mp3", 0.3, 1.2},    {"combo.mp3", 0.4, 2},
    {"combo1.mp3", 0.4, 2},      {"combo2.mp3", 0.4, 2},     {"combo3.mp3", 0.4, 2},
    {"combo4.mp3", 0.4, 2},      {"addcoin.mp3", 0.15, 1},   {"getcoin.mp3", 0.1, 1},
    {"star.mp3", 0.3, 1.5},      {"win.mp3", 1.5, 4},        {"lose.mp3", 1.2, 4},
    {"prop.mp3", 0.2, 1.2},      {"dropbox.mp3", 0.3, 1.5},  {"collectdropbox.mp3", 0.3, 1.5},
    {"pathhint.mp3", 0.8, 3},    {"rollingin.mp3", 1, 3},    {"lightning.mp3", 0.4, 1.5},
    {"fbback.mp3", 0.4, 1.5},    {"fbdye.mp3", 0.4, 1.5},    {"fbmatchall.mp3", 0.4, 1.5},
    {"fbpause.mp3", 0.4, 1.5},   {"fbslowdown.mp3", 0.6, 2}, {"bg_welcome.mp3", 20, 60},
    {"bg_gameplay.mp3", 20, 60}, {"bgurgent.mp3", 20, 60},
};

const char* const kMusic[] = {"bg_welcome.mp3", "bg_gameplay.mp3", "bgurgent.mp3"};
// Used both to open the device and to turn byte counts into seconds, so the two must stay the same
// value.
constexpr int kRate = 44100;

class Mixer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Has to come before SDL_Init, which reads this variable to choose the driver. The dummy
        // driver needs no sound hardware, and the final 1 replaces a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (open_)
            Mix_CloseAudio();
        SDL_Quit();
    }
    void SetUp() override {
        // Without a device nothing could be loaded, so each test is skipped rather than reported
        // as broken content.
        if (!open_)
            GTEST_SKIP() << "no audio device, not even the dummy one: " << SDL_GetError();
    }
    static std::string path(const std::string& file) { return contentDir() + "/sound/" + file; }
    static bool open_;
};
bool Mixer::open_ = false;

TEST_F(Mixer, EverySoundDecodesAndLastsAsLongAsItsEvent) {
    for (const Expected& e : kSounds) {
        // Each file is opened both ways: as streamed music, which can report its duration, and
        // below as a chunk, which decodes it completely into memory.
        Mix_Music* music = Mix_LoadMUS(path(e.file).c_str());
        ASSERT_NE(music, nullptr) << e.file << ": " << Mix_GetError();
        double seconds = Mix_MusicDuration(music);
        // SDL_mixer reports an unknown duration as a negative number, so that also fails here,
        // every minimum being positive.
        EXPECT_GE(seconds, e.minSeconds) << e.file;
        EXPECT_LE(seconds, e.maxSeconds) << e.file;
        Mix_FreeMusic(music);
        Mix_Chunk* chunk = Mix_LoadWAV(path(e.file).c_str());
        ASSERT_NE(chunk, nullptr) << e.file << ": " << Mix_GetError();
        Mix_FreeChunk(chunk);
    }
    Mix_Chunk* boom = Mix_LoadWAV(path("explosion.wav").c_str());
    ASSERT_NE(boom, nullptr) << Mix_GetError();
    // One stereo frame of 16-bit samples takes 4 bytes, so 176400 bytes make one second at 44100
    // Hz.
    double seconds = boom->alen / (4.0 * kRate);
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 3.0);
    Mix_FreeChunk(boom);
}

TEST_F(Mixer, MusicLoopsWithoutAGapOrAClick) {
    for (const char* file : kMusic) {
        Mix_Chunk* chunk = Mix_LoadWAV(path(file).c_str());
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        size_t frames = chunk->alen / 4;
        // More than a second of frames keeps the 1024-frame windows and the frames - 1 index below
        // within the buffer.
        ASSERT_GT(frames, static_cast<size_t>(kRate));
        // Root mean square over both channels: samples are interleaved left, right, so count
        // frames hold 2 * count values.
        auto rms = [&](size_t from, size_t count) {
            double sum = 0;
            for (size_t i = from; i < from + count; ++i)
                sum += double(s[2 * i]) * s[2 * i] + double(s[2 * i + 1]) * s[2 * i + 1];
            return std::sqrt(sum / (2.0 * count));
        };
        // Thresholds are relative to the whole track's loudness, so quiet music is not mistaken
        // for silence. An entirely silent file still fails, since 0 is not greater than 0.
        double whole = rms(0, frames);
        // No silent lead-in or tail: the decoder honoured the encoder's delay and padding.
        EXPECT_GT(rms(0, 1024), 0.05 * whole) << file << " starts with silence";
        EXPECT_GT(rms(frames - 1024, 1024), 0.05 * whole) << file << " ends with silence";
        // The jump from the last frame to the first is no bigger than the music's usual steps.
        double sumSteps = 0;
        // Starts at 1 because each frame is compared with the one before it, giving frames - 1
        // steps per channel.
        for (size_t i = 1; i < frames; ++i)
            for (int ch = 0; ch < 2; ++ch)
                sumSteps += std::abs(double(s[2 * i + ch]) - s[2 * (i - 1) + ch]);
        double meanStep = sumSteps / (2.0 * (frames - 1));
        for (int ch = 0; ch < 2; ++ch) {
            // Playback goes from the last frame straight to the first when looping, so this is the
            // step heard at the seam. With a mean step of 200, a seam of up to 800 passes.
            double seam = std::abs(double(s[ch]) - s[2 * (frames - 1) + ch]);
            EXPECT_LE(seam, 4 * meanStep) << file << " clicks where it loops";
        }
        Mix_FreeChunk(chunk);
    }
}

} // namespace
