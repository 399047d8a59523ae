// An Audio that plays nothing and records every call, so tests can check which sounds
// the game asked for, in order, and the music state it would be in.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {

enum class AudioOp {
    PreloadEffect,
    PlayEffect,
    StopEffect,
    PauseEffect,
    ResumeEffect,
    StopAllEffects,
    PreloadMusic,
    PlayMusic,
    PauseMusic,
    ResumeMusic,
    StopMusic,
};

struct AudioCall {
    AudioOp op;
    std::string file;    // effect or music file as passed in (empty for calls without one)
    bool loop = false;   // PlayEffect, PlayMusic
    unsigned handle = 0; // the handle returned (PlayEffect) or passed in (Stop/Pause/ResumeEffect)
};

class HeadlessAudio : public Audio {
  public:
    // The installed audio when it is a HeadlessAudio, else nullptr.
    static HeadlessAudio* current();

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void stopAllEffects() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    // The latest calls, oldest first: a long headless run keeps only the last kKeptCalls.
    static constexpr std::size_t kKeptCalls = 10000;
    const std::deque<AudioCall>& calls() const { return calls_; }
    // Calls of one kind, e.g. every PlayEffect, in order.
    std::vector<AudioCall> callsOf(AudioOp op) const;
    void clearCalls() { calls_.clear(); }
    // The track last played (empty when none), kept while paused.
    const std::string& currentMusic() const { return music_; }

  private:
    void record(AudioOp op, const std::string& file = "", bool loop = false, unsigned handle = 0);

    std::deque<AudioCall> calls_;
    unsigned nextHandle_ = 1;
    std::string music_;
    bool musicPlaying_ = false;
};

} // namespace engine
