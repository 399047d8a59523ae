// Recording audio: the music state follows the calls; effects are instant and silent.
// Files are looked up like a real player would, so a missing sound is reported the same way.
#include "engine/HeadlessAudio.h"

#include "engine/FileUtils.h"

namespace engine {

void HeadlessAudio::record(AudioOp op, const std::string& file, bool loop, unsigned handle) {
    calls_.push_back(AudioCall{op, file, loop, handle});
    // One removal per append is enough to hold the log at kKeptCalls: call 10001 pushes out the
    // oldest.
    if (calls_.size() > kKeptCalls)
        calls_.pop_front();
}

HeadlessAudio* HeadlessAudio::current() {
    return dynamic_cast<HeadlessAudio*>(&Audio::current());
}

void HeadlessAudio::preloadEffect(const std::string& file) {
    // The path is dropped; the lookup is made for the line it writes on standard error when the
    // file is missing.
    FileUtils::getInstance().fullPathForFilename(file);
    record(AudioOp::PreloadEffect, file);
}

unsigned HeadlessAudio::playEffect(const std::string& file, bool loop) {
    const bool found = !FileUtils::getInstance().fullPathForFilename(file).empty();
    // A missing file gives 0 and uses up no number: found, missing, found returns 1, 0, 2. The
    // call is recorded in each case.
    const unsigned handle = found ? nextHandle_++ : 0;
    record(AudioOp::PlayEffect, file, loop, handle);
    return handle;
}

void HeadlessAudio::stopEffect(unsigned handle) {
    record(AudioOp::StopEffect, "", false, handle);
}

void HeadlessAudio::pauseEffect(unsigned handle) {
    record(AudioOp::PauseEffect, "", false, handle);
}

void HeadlessAudio::resumeEffect(unsigned handle) {
    record(AudioOp::ResumeEffect, "", false, handle);
}

void HeadlessAudio::stopAllEffects() {
    record(AudioOp::StopAllEffects);
}

void HeadlessAudio::preloadBackgroundMusic(const std::string& file) {
    FileUtils::getInstance().fullPathForFilename(file);
    record(AudioOp::PreloadMusic, file);
}

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
    const bool found = !FileUtils::getInstance().fullPathForFilename(file).empty();
    record(AudioOp::PlayMusic, file, loop);
    // A missing file also forgets the earlier track, so a later resumeBackgroundMusic() leaves the
    // music off.
    music_ = found ? file : "";
    musicPlaying_ = found;
}

void HeadlessAudio::pauseBackgroundMusic() {
    record(AudioOp::PauseMusic);
    musicPlaying_ = false;
}

void HeadlessAudio::resumeBackgroundMusic() {
    record(AudioOp::ResumeMusic);
    // After a pause the track is still remembered and counts as playing again; after a stop, or
    // before the first track, there is nothing to resume.
    musicPlaying_ = !music_.empty();
}

void HeadlessAudio::stopBackgroundMusic() {
    record(AudioOp::StopMusic);
    music_.clear();
    musicPlaying_ = false;
}

// Returns copies, so the result outlives clearCalls() and the dropping of old calls.
std::vector<AudioCall> HeadlessAudio::callsOf(AudioOp op) const {
    std::vector<AudioCall> matching;
    for (const AudioCall& call : calls_) {
        if (call.op == op)
            matching.push_back(call);
    }
    return matching;
}

} // namespace engine
