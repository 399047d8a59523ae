// Audio through SDL_mixer: effects on mixer channels (each play gets a fresh handle that
// stays valid: stopping a finished or unknown one does nothing) and one streamed music
// track, MP3 or WAV. Without an audio device, or when muted, it runs silently with the
// same handles and music state.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/backend/MixLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public Audio {
  public:
    // Opens the default audio device unless `mute`; when that fails, says so in one line on
    // standard error and plays silently.
    static std::unique_ptr<SdlAudio> create(bool mute);
    ~SdlAudio() override;

    bool isSilent() const { return !deviceOpen_; }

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
    bool isBackgroundMusicPlaying() const override;

  private:
    enum class MusicState { Stopped, Playing, Paused };

    SdlAudio() = default;
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    // The mixer channel currently playing `handle`, or -1.
    int channelOf(unsigned handle) const;

    bool deviceOpen_ = false;
    MixLimiter limiter_; // runs on the audio thread once the device is open
    unsigned nextHandle_ = 1;
    std::vector<unsigned> channelHandles_; // handle last started on each channel
    // Decoded files by full path; nullptr remembers a file that failed, so it is reported once.
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    MusicState musicState_ = MusicState::Stopped;
};

} // namespace engine
