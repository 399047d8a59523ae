// OxaAudioManager: the switch rules in front of the engine's audio player.
#include "framework/OxaAudioManager.h"

#include "engine/Audio.h"
#include "framework/OxaUserDefaultManager.h"

#include <memory>

namespace oxakit {
namespace {

// Gates the game's sound requests behind two mute flags before they reach the engine's player.
// Creating the shared instance loads both flags from the settings store, where true means muted.
// The enable and disable methods then change a flag and its stored value together, and effects and
// music are gated separately.
std::unique_ptr<OxaAudioManager>& instance() {
    static std::unique_ptr<OxaAudioManager> manager;
    return manager;
}

engine::Audio& player() {
    return engine::Audio::current();
}
OxaUserDefaultManager* settings() {
    return OxaUserDefaultManager::sharedOxaUserDefaultManager();
}

} // namespace

OxaAudioManager* OxaAudioManager::sharedOxaAudioManager() {
    std::unique_ptr<OxaAudioManager>& manager = instance();
    if (!manager) {
        manager.reset(new OxaAudioManager());
        manager->init();
    }
    return manager.get();
}

// Pointers handed out earlier dangle after this; the next sharedOxaAudioManager() builds a new
// manager and reads the switches again.
void OxaAudioManager::purgeOxaAudioManager() {
    instance().reset();
}

bool OxaAudioManager::init() {
    soundMuted_ = settings()->getSound(false);
    musicMuted_ = settings()->getBGSound(false);
    return true;
}

unsigned OxaAudioManager::playSound(const std::string& file, bool loop) {
    if (soundMuted_)
        return 0;
    return player().playEffect(file, loop);
}

void OxaAudioManager::stopSound(unsigned handle) {
    player().stopEffect(handle);
}

void OxaAudioManager::stopAllSounds() {
    player().stopAllEffects();
}

void OxaAudioManager::playBGSound(const std::string& file, bool loop) {
    if (musicMuted_)
        return;
    // When a track is already playing, `file` and `loop` are ignored.
    if (player().isBackgroundMusicPlaying()) {
        player().resumeBackgroundMusic();
    } else {
        player().playBackgroundMusic(file, loop);
    }
}

void OxaAudioManager::pauseBGSound() {
    if (!musicMuted_)
        player().pauseBackgroundMusic();
}

void OxaAudioManager::resumeBGSound() {
    if (!musicMuted_)
        player().resumeBackgroundMusic();
}

void OxaAudioManager::stopBGSound() {
    if (!musicMuted_)
        player().stopBackgroundMusic();
}

void OxaAudioManager::enableSound() {
    if (!soundMuted_)
        return;
    soundMuted_ = false;
    settings()->setSound(false);
}

void OxaAudioManager::disableSound() {
    if (soundMuted_)
        return;
    soundMuted_ = true;
    settings()->setSound(true);
    // The flag only blocks new effects, so running ones are stopped here; stopAllSounds() does not
    // look at the flag.
    stopAllSounds();
}

void OxaAudioManager::enableBGSound(const std::string& file) {
    // The flag must be cleared first, because playBGSound() returns at once while music is muted.
    musicMuted_ = false;
    settings()->setBGSound(false);
    playBGSound(file, true);
}

void OxaAudioManager::enableBGSoundWithoutPlay() {
    if (!musicMuted_)
        return;
    musicMuted_ = false;
    settings()->setBGSound(false);
}

void OxaAudioManager::disableBGSound() {
    if (musicMuted_)
        return;
    // Pausing must come before the flag is set: pauseBGSound() does nothing once music is muted.
    pauseBGSound();
    musicMuted_ = true;
    settings()->setBGSound(true);
}

} // namespace oxakit
