// A small deterministic synthesizer for the effects and the music: band-limited
// oscillators, envelopes, seeded noise, filters and a reverb, all on float buffers
// at 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/Noise.h"

namespace content::synth {

constexpr int kRate = 44100;

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
};

size_t samplesFor(double seconds);
double noteHz(double midi); // MIDI note number to Hz (69 = A 440)

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };

// One oscillator sample at `phase` (in cycles) with phase step `dt` (cycles per sample),
// band-limited with polyBLEP for the edged waves.
double oscillator(Wave wave, double phase, double dt);

// Attack / decay / sustain / release envelope for a note held `hold` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
    double at(double t, double hold) const;
    double length(double hold) const { return hold + release; }
};

// A note: pitch glide from `hz` to `hzEnd`, optional vibrato, an envelope, and a stack
// of detuned voices for width.
struct Voice {
    Wave wave = Wave::Sine;
    double hz = 440, hzEnd = 0; // hzEnd 0: no glide
    double gain = 0.5;
    Adsr env;
    double vibratoHz = 0, vibratoDepth = 0; // depth in semitones
    int unison = 1;
    double detuneCents = 0;
    double lowpassHz = 0; // 0: no filter; else a one-pole low-pass on the voice
};

// Adds the voice, held `hold` seconds, starting at `start` seconds; the note's tail
// past the end wraps to the start when `wrap` is true (for seamless loops).
void addVoice(Mono& out, const Voice& v, double start, double hold, bool wrap = false);
void addVoice(Stereo& out, const Voice& v, double start, double hold, double pan, bool wrap = false);

// White noise shaped by an envelope and a band-pass sweep (centre hz0 -> hz1).
struct NoiseBurst {
    double gain = 0.5;
    Adsr env;
    double hz0 = 1000, hz1 = 1000, q = 0.7;
    bool highpass = false; // high-pass at hz instead of band-pass
    bool lowpass = false;  // low-pass at hz instead of band-pass
};
void addNoise(Mono& out, const NoiseBurst& n, double start, double hold, Rng& rng, bool wrap = false);
void addNoise(Stereo& out, const NoiseBurst& n, double start, double hold, double pan, Rng& rng,
              bool wrap = false);

// Drum voices of the music.
void addKick(Stereo& out, double start, double gain, bool wrap);
void addSnare(Stereo& out, double start, double gain, Rng& rng, bool wrap);
void addHat(Stereo& out, double start, double gain, double length, Rng& rng, bool wrap);

// Biquad filters (RBJ cookbook), usable per sample with a changing cutoff.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    void set(Kind kind, double hz, double q);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plate-like reverb; `loop` runs the buffer twice so the tail of the end flows into
// the start and the result still loops seamlessly.
void reverb(Stereo& io, double wet, double roomSize, bool loop);
void reverb(Mono& io, double wet, double roomSize);

// Scales so the largest absolute sample is `peak`; short fades at the ends (not for loops).
void normalize(Mono& io, double peak);
void normalize(Stereo& io, double peak);
void fadeEdges(Mono& io, double fadeInSeconds, double fadeOutSeconds);

} // namespace content::synth
