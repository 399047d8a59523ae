// The audio interface the game plays through: short effects (each play returns a handle)
// and one background music track. The backend installs the implementation in use.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Audio {
  public:
    virtual ~Audio() = default;

    // The implementation in use. Until a backend installs one, a HeadlessAudio stands in.
    static Audio& current();
    static void setCurrent(std::unique_ptr<Audio> audio);

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns a handle for stopEffect etc., or 0 when the file cannot be played.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Replaces whatever track was playing.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    // True while a track plays (not while paused or after it stopped).
    virtual bool isBackgroundMusicPlaying() const = 0;
};

} // namespace engine
