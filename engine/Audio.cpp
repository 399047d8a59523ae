// The process-wide audio implementation.
#include "engine/Audio.h"

#include "engine/HeadlessAudio.h"

namespace engine {

namespace {

// Holds the audio implementation in a local static, and creates the fallback on demand whenever
// none is set.
std::unique_ptr<Audio>& currentAudio() {
    static std::unique_ptr<Audio> audio;
    return audio;
}

} // namespace

Audio& Audio::current() {
    auto& audio = currentAudio();
    if (!audio)
        audio = std::make_unique<HeadlessAudio>();
    return *audio;
}

void Audio::setCurrent(std::unique_ptr<Audio> audio) {
    // This destroys the previous implementation, so references obtained from current() earlier
    // become invalid.
    currentAudio() = std::move(audio);
}

} // namespace engine
