// MP3 and WAV encoding into memory.
#include "content/AudioFiles.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace content {
namespace {

// Encodes float samples into complete MP3 or WAV files held in strings. Both encodeMp3 overloads
// go through encode, where a null right channel means mono; it feeds LAME in chunks, flushes it,
// and only then patches the first frame, whose contents depend on the whole stream. encodeWav
// needs no library and writes its header and samples through put16 and put32.
std::string encode(const float* left, const float* right, size_t frames, int kbps) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        throw std::runtime_error("libmp3lame cannot start");
    bool stereo = right != nullptr;
    lame_set_num_channels(lame, stereo ? 2 : 1);
    lame_set_in_samplerate(lame, synth::kRate);
    lame_set_out_samplerate(lame, synth::kRate);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 3);
    // The Info frame carries encoder delay and padding, so decoders that honour it
    // (mpg123 among them) play the exact samples and a loop has no gap.
    lame_set_bWriteVbrTag(lame, 1);
    // An ID3 tag at the front would move the Info frame away from offset 0, where it is
    // overwritten below.
    lame_set_write_id3tag_automatic(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("libmp3lame rejects the settings");
    }
    std::string out;
    const size_t chunk = 8192;
    // LAME's worst case for n samples is 1.25 n + 7200 bytes, here 17440. The flush and the Info
    // frame reuse the same buffer.
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    for (size_t at = 0; at < frames; at += chunk) {
        int n = static_cast<int>(std::min(chunk, frames - at));
        int written = lame_encode_buffer_ieee_float(lame, left + at, stereo ? right + at : left + at, n,
                                                    buf.data(), static_cast<int>(buf.size()));
        if (written < 0) {
            lame_close(lame);
            throw std::runtime_error("MP3 encoding failed");
        }
        out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(written));
    }
    int written = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (written > 0)
        out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(written));
    // The first frame of the stream is the Info frame's placeholder; fill it in.
    size_t tagSize = lame_get_lametag_frame(lame, buf.data(), buf.size());
    // The size check keeps the copy inside the bytes already produced; it replaces the placeholder
    // and leaves the length unchanged.
    if (tagSize > 0 && tagSize <= out.size())
        std::memcpy(out.data(), buf.data(), tagSize);
    lame_close(lame);
    return out;
}

// Low byte first, as WAV requires. Masking also gives negative samples their two's complement
// bytes: -32767 becomes 01 80.
void put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 255));
    s.push_back(static_cast<char>((v >> 8) & 255));
}

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

} // namespace

std::string encodeMp3(const synth::Mono& samples, int kbps) {
    return encode(samples.data(), nullptr, samples.size(), kbps);
}

std::string encodeMp3(const synth::Stereo& samples, int kbps) {
    return encode(samples.left.data(), samples.right.data(), samples.frames(), kbps);
}

std::string encodeWav(const synth::Mono& samples) {
    std::string s;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    s += "RIFF";
    // The RIFF size omits its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. Without samples the result is a bare 44 byte header.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1); // PCM
    put16(s, 1); // mono
    put32(s, synth::kRate);
    put32(s, synth::kRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    // Clamping comes before scaling so that loud samples saturate instead of wrapping round in 16
    // bits. The range is symmetric, -32767 to 32767, and 0.5 becomes 16384.
    for (float f : samples)
        put16(s, static_cast<int>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)));
    return s;
}

} // namespace content
