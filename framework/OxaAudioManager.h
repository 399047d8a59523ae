// The one switchboard between the game and the audio player: two stored switches (sound
// effects muted, music muted) decide which play, pause, resume and stop requests go through.
#pragma once

#include <string>

namespace oxakit {

class OxaAudioManager {
  public:
    // The instance; the first call creates it and reads both switches (init).
    static OxaAudioManager* sharedOxaAudioManager();
    static void purgeOxaAudioManager();

    // Re-reads both switches from the settings store's cache.
    bool init();

    // Effects play only while sound is not muted; the handle is 0 when nothing played.
    unsigned playSound(const std::string& file) { return playSound(file, false); }
    unsigned playSound(const std::string& file, bool loop);
    // Stopping works whatever the switch.
    void stopSound(unsigned handle);
    void stopAllSounds();

    // While music is not muted: keeps a track that is already playing (resuming it),
    // otherwise starts `file`. To switch tracks, stopBGSound() first.
    void playBGSound(const std::string& file, bool loop);
    // Each does nothing while music is muted.
    void pauseBGSound();
    void resumeBGSound();
    void stopBGSound();

    void enableSound();
    // Mutes, stores the switch and silences the effects already playing.
    void disableSound();
    // Unmutes, stores the switch and plays `file` (looping) unless music already plays.
    void enableBGSound(const std::string& file);
    void enableBGSoundWithoutPlay();
    // Pauses the music (does not stop it), then mutes and stores the switch.
    void disableBGSound();

    bool isSoundMuted() const { return soundMuted_; }
    bool isBGSoundMuted() const { return musicMuted_; }

  private:
    OxaAudioManager() = default;

    bool soundMuted_ = false;
    bool musicMuted_ = false;
};

} // namespace oxakit
