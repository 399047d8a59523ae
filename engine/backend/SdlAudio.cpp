// SDL_mixer implementation of Audio, with its silent fallback.
#include "engine/backend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/FileUtils.h"

namespace engine {

namespace {

// Plays effects and music through SDL_mixer and keeps handles and music state going when no device
// is open. File names are resolved to full paths, which key two caches of decoded sounds; these
// fill on preload or first play and are emptied in the destructor. Each effect started writes a
// new handle into its channel's slot, and stop, pause and resume find the channel again through
// channelOf(). deviceOpen_ turns true at the end of a successful openDevice() and decides between
// real and silent playback.
constexpr int kInitialChannels = 32;
// Every channel and the music mix at half volume; the limiter makes it up (MixLimiter.h).
constexpr int kMixVolume = MIX_MAX_VOLUME / 2;
// The channels double from 32 to 64 to 128; at this size playEffect() adds no more.
constexpr int kMaxChannels = 128;

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::create(bool mute) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (!mute && !audio->openDevice())
        std::fprintf(stderr, "audio: %s; playing silently\n", Mix_GetError());
    return audio;
}

// Starts SDL audio and the mixer and undoes both if the device does not open, because the
// destructor does nothing while deviceOpen_ is false.
bool SdlAudio::openDevice() {
    // Without a sound card the ALSA library prints its own complaints; the one line below
    // says it all, so they are held back while the device opens.
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (savedStderr >= 0 && devNull >= 0)
        dup2(devNull, STDERR_FILENO);
    bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened) {
        Mix_Init(MIX_INIT_MP3);
        opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (!opened) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // Standard error comes back on success and failure alike, before create() may print its line.
    // Both extra descriptors are then closed so that none leaks.
    if (savedStderr >= 0 && devNull >= 0)
        dup2(savedStderr, STDERR_FILENO);
    if (devNull >= 0)
        close(devNull);
    if (savedStderr >= 0)
        close(savedStderr);
    if (!opened)
        return false;
    // One slot for each channel the mixer really allocated; 0 marks a channel that has not played
    // yet, as no effect gets handle 0.
    channelHandles_.assign(Mix_AllocateChannels(kInitialChannels), 0);
    // Half volume on every channel and the music, full loudness again after the limiter.
    Mix_Volume(-1, kMixVolume);
    Mix_VolumeMusic(kMixVolume);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on native 16-bit samples, so it is hooked in for that format alone.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS) {
        // Set up before the hook is registered, because from then on the audio thread uses it. The
        // hook keeps the address of limiter_, so the device must close before this object goes.
        limiter_ = MixLimiter(rate, channels);
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int bytes) {
                static_cast<MixLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream), bytes / 2);
            },
            &limiter_);
    }
    deviceOpen_ = true;
    return true;
}

// Playback halts before the sounds it reads are freed, and the device closes before limiter_ is
// destroyed. Null entries stand for files that failed to load.
SdlAudio::~SdlAudio() {
    if (!deviceOpen_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
    for (auto& [path, track] : music_)
        if (track)
            Mix_FreeMusic(track);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit(); // see ~SdlBackend
}

// Keyed by full path, so two names that resolve to the same file share one decoded chunk. A name
// that resolves to nothing is not remembered.
Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty())
        return nullptr;
    auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        std::fprintf(stderr, "audio: cannot decode %s: %s\n", path.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::musicFor(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty())
        return nullptr;
    auto found = music_.find(path);
    if (found != music_.end())
        return found->second;
    Mix_Music* track = Mix_LoadMUS(path.c_str());
    if (!track)
        std::fprintf(stderr, "audio: cannot decode %s: %s\n", path.c_str(), Mix_GetError());
    music_[path] = track;
    return track;
}

// A slot keeps its handle after the sound has ended, hence the question to the mixer. Once the
// channel is reused the slot holds a newer handle and the old one no longer matches. A paused
// channel still counts as playing, which resumeEffect() relies on.
int SdlAudio::channelOf(unsigned handle) const {
    if (handle == 0)
        return -1;
    for (std::size_t channel = 0; channel < channelHandles_.size(); ++channel)
        if (channelHandles_[channel] == handle)
            return Mix_Playing(static_cast<int>(channel)) ? static_cast<int>(channel) : -1;
    return -1;
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (deviceOpen_)
        chunkFor(file);
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop) {
    // Silent play still gives a handle for a file that exists and 0 for one that does not.
    if (!deviceOpen_)
        return FileUtils::getInstance().fullPathForFilename(file).empty() ? 0 : nextHandle_++;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk)
        return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelHandles_.size()) < kMaxChannels) {
        // Every channel busy: add more rather than drop the sound.
        channelHandles_.resize(Mix_AllocateChannels(static_cast<int>(channelHandles_.size()) * 2), 0);
        Mix_Volume(-1, kMixVolume); // the new channels too
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    // With no channel free even after growing, the sound is dropped and the caller gets 0.
    if (channel < 0 || channel >= static_cast<int>(channelHandles_.size()))
        return 0;
    const unsigned handle = nextHandle_++;
    channelHandles_[channel] = handle;
    return handle;
}

void SdlAudio::stopEffect(unsigned handle) {
    if (int channel = channelOf(handle); channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudio::pauseEffect(unsigned handle) {
    if (int channel = channelOf(handle); channel >= 0)
        Mix_Pause(channel);
}

void SdlAudio::resumeEffect(unsigned handle) {
    if (int channel = channelOf(handle); channel >= 0)
        Mix_Resume(channel);
}

void SdlAudio::stopAllEffects() {
    if (deviceOpen_)
        Mix_HaltChannel(-1);
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) {
    if (deviceOpen_)
        musicFor(file);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Set first, so a track that cannot be loaded or started leaves the state at Stopped.
    musicState_ = MusicState::Stopped;
    if (!deviceOpen_) {
        musicState_ = MusicState::Playing;
        return;
    }
    Mix_HaltMusic();
    Mix_Music* track = musicFor(file);
    // Loop count 0 plays once, -1 repeats until stopped.
    if (track && Mix_PlayMusic(track, loop ? -1 : 0) == 0)
        musicState_ = MusicState::Playing;
}

// Asks for real playback, not just the state: a track that has run out is not marked Paused, so a
// later resume cannot claim that it plays.
void SdlAudio::pauseBackgroundMusic() {
    if (!isBackgroundMusicPlaying())
        return;
    if (deviceOpen_)
        Mix_PauseMusic();
    musicState_ = MusicState::Paused;
}

void SdlAudio::resumeBackgroundMusic() {
    if (musicState_ != MusicState::Paused)
        return;
    if (deviceOpen_)
        Mix_ResumeMusic();
    musicState_ = MusicState::Playing;
}

void SdlAudio::stopBackgroundMusic() {
    if (deviceOpen_)
        Mix_HaltMusic();
    musicState_ = MusicState::Stopped;
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (musicState_ != MusicState::Playing)
        return false;
    // A track played once ends by itself.
    return !deviceOpen_ || Mix_PlayingMusic();
}

} // namespace engine
