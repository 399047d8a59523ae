// Sound file encoders: MP3 through libmp3lame (with the gapless Info frame, no ID3
// tag) and 16-bit PCM WAV.
#pragma once

#include <string>

#include "content/Synth.h"

namespace content {

std::string encodeMp3(const synth::Mono& samples, int kbps);
std::string encodeMp3(const synth::Stereo& samples, int kbps);
std::string encodeWav(const synth::Mono& samples);

} // namespace content
