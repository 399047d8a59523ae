// The audio switchboard against the recording audio player.
#include "StoreFixture.h"

#include "SoundFiles.h"
#include "engine/HeadlessAudio.h"
#include "framework/OxaAudioManager.h"

using engine::AudioOp;
using oxakit::OxaAudioManager;

namespace {

// Drives the shared audio manager and checks it from two sides: the switches in the settings store
// and the log of calls in the recording player. A stored switch of true means muted. The fixture
// installs the player and drops any earlier manager first, so the first audio() call in a test
// creates a manager for that test's store.
class AudioSwitches : public FreshStoreTest {
  protected:
    void SetUp() override {
        FreshStoreTest::SetUp();
        provideSoundFiles();
        engine::Audio::setCurrent(std::make_unique<engine::HeadlessAudio>());
        OxaAudioManager::purgeOxaAudioManager();
    }
    void TearDown() override {
        // The manager is dropped before the store is torn down, the reverse of the order in which
        // they came up.
        OxaAudioManager::purgeOxaAudioManager();
        FreshStoreTest::TearDown();
    }
    OxaAudioManager* audio() { return OxaAudioManager::sharedOxaAudioManager(); }
    engine::HeadlessAudio& player() { return *engine::HeadlessAudio::current(); }
    // Keeps just the kind of each call, in order, so a test can compare a whole sequence at once;
    // file and loop are read from calls() where they matter.
    std::vector<AudioOp> ops() {
        std::vector<AudioOp> result;
        for (const engine::AudioCall& call : player().calls())
            result.push_back(call.op);
        return result;
    }
};

} // namespace

TEST_F(AudioSwitches, SwitchesStartFromTheStore) {
    // Has to come before the first audio() call, so that the manager is created with the switch
    // already in the store.
    manager()->setSound(true);
    EXPECT_TRUE(audio()->isSoundMuted());
    EXPECT_FALSE(audio()->isBGSoundMuted());
}

TEST_F(AudioSwitches, MutedMusicIgnoresEveryMusicRequestSoAPausedTrackStaysPaused) {
    audio()->playBGSound("sound/bg_welcome.mp3", true);
    audio()->disableBGSound();
    EXPECT_TRUE(audio()->isBGSoundMuted());
    EXPECT_TRUE(manager()->getBGSound());
    // Drops the play and pause logged so far; an empty log further down then means that none of
    // the four muted requests reached the player.
    player().clearCalls();

    audio()->playBGSound("sound/bg_gameplay.mp3", true);
    audio()->resumeBGSound();
    audio()->pauseBGSound();
    audio()->stopBGSound();
    EXPECT_TRUE(player().calls().empty());
    EXPECT_FALSE(player().isBackgroundMusicPlaying());
    // Even the stop was ignored, so the paused track is still the player's current one.
    EXPECT_EQ(player().currentMusic(), "sound/bg_welcome.mp3");
}

TEST_F(AudioSwitches, PlayingAnotherTrackKeepsTheOneThatPlays) {
    audio()->playBGSound("sound/bg_welcome.mp3", true);
    audio()->playBGSound("sound/bg_gameplay.mp3", true);
    EXPECT_EQ(player().currentMusic(), "sound/bg_welcome.mp3");
    // While a track plays, a second play request turns into a resume and its file name is ignored.
    // Changing tracks therefore takes a stop first, as below.
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PlayMusic, AudioOp::ResumeMusic}));

    audio()->stopBGSound();
    audio()->playBGSound("sound/bgurgent.mp3", true);
    EXPECT_EQ(player().currentMusic(), "sound/bgurgent.mp3");
    EXPECT_TRUE(player().isBackgroundMusicPlaying());
}

TEST_F(AudioSwitches, DisablingMusicPausesRatherThanStopsAndEnablingPlaysAgain) {
    audio()->playBGSound("sound/bg_welcome.mp3", true);
    audio()->disableBGSound();
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PlayMusic, AudioOp::PauseMusic}));
    player().clearCalls();

    // Enabling starts the given file as a new play call instead of resuming the paused track, and
    // loops it without being told to.
    audio()->enableBGSound("sound/bg_welcome.mp3");
    EXPECT_FALSE(audio()->isBGSoundMuted());
    // Passing true rereads the store, so this checks the saved switch and not a cached one.
    EXPECT_FALSE(manager()->getBGSound(true));
    ASSERT_EQ(player().calls().size(), 1u);
    EXPECT_EQ(player().calls()[0].op, AudioOp::PlayMusic);
    EXPECT_TRUE(player().calls()[0].loop);
}

TEST_F(AudioSwitches, EnablingMusicWithoutPlayOnlyUnmutes) {
    audio()->disableBGSound();
    audio()->enableBGSoundWithoutPlay();
    EXPECT_FALSE(audio()->isBGSoundMuted());
    EXPECT_FALSE(manager()->getBGSound(true));
    // The single pause comes from disabling; enabling adds no call.
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PauseMusic}));
}

TEST_F(AudioSwitches, DisablingSoundSilencesEffectsAndStoppingStillWorksWhileMuted) {
    // A playing effect has a non-zero id, which leaves 0 to mean that nothing was played, as for
    // the muted click below.
    unsigned loop = audio()->playSound("sound/warning.mp3", true);
    EXPECT_NE(loop, 0u);
    audio()->disableSound();
    EXPECT_TRUE(manager()->getSound(true));
    EXPECT_EQ(audio()->playSound("sound/click.mp3"), 0u);
    audio()->stopSound(loop);
    audio()->stopAllSounds();
    // The first StopAllEffects comes from disableSound itself. The muted click leaves no entry,
    // and the last two are the explicit stops, passed on although sound is off.
    EXPECT_EQ(ops(), (std::vector<AudioOp>{AudioOp::PlayEffect, AudioOp::StopAllEffects, AudioOp::StopEffect,
                                           AudioOp::StopAllEffects}));

    audio()->enableSound();
    audio()->playSound("sound/click.mp3");
    EXPECT_EQ(player().callsOf(AudioOp::PlayEffect).back().file, "sound/click.mp3");
    EXPECT_FALSE(player().callsOf(AudioOp::PlayEffect).back().loop);
}
