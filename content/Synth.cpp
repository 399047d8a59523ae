// Synth: oscillators, envelopes, noise, biquads and a Schroeder-style reverb.
#include "content/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {

// Rounds to the nearest sample, so 0.5 s gives 22050. Times must not be negative: the cast to an
// unsigned type would turn them into huge indices.
size_t samplesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

double noteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

// Correction that rounds off a step at phase 0 over one sample on either side. It runs from 0 up
// to 1 just before the wrap, then from -1 back to 0 after it. With dt = 0.01 and t = 0.005 it
// returns -0.25, which moves a raw saw value of -0.99 to -0.74.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Uses floor rather than truncation, so a negative phase also lands in 0 to 1: -0.25 becomes 0.75.
double frac(double x) {
    return x - std::floor(x);
}

} // namespace

// The phase may grow without bound because only its fraction is used. Sine and triangle have no
// jumps and ignore dt.
double oscillator(Wave wave, double phase, double dt) {
    double t = frac(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * M_PI * t);
    case Wave::Triangle:
        return 1.0 - 4.0 * std::abs(t - 0.5);
    case Wave::Saw:
        return 2.0 * t - 1.0 - polyBlep(t, dt);
    case Wave::Square: {
        double v = t < 0.5 ? 1.0 : -1.0;
        // The rise at phase 0 adds the correction and the fall at 0.5 subtracts it; shifting by
        // 0.5 moves the fall to the wrap point where polyBlep works. Pulse25 shifts by 0.75
        // because its fall is at 0.25.
        return v + polyBlep(t, dt) - polyBlep(frac(t + 0.5), dt);
    }
    case Wave::Pulse25: {
        double v = t < 0.25 ? 1.0 : -1.0;
        return v + polyBlep(t, dt) - polyBlep(frac(t + 0.75), dt);
    }
    }
    return 0;
}

// Level at t seconds after the note starts, for a key let go at hold. It is 0 before the start and
// from hold + release on, which matches the span given by length().
double Adsr::at(double t, double hold) const {
    if (t < 0)
        return 0;
    auto held = [&](double u) {
        if (u < attack)
            return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay)
            return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < hold)
        return held(t);
    // Release starts from the level actually reached, so a note let go during attack or decay does
    // not jump. With attack 0.005 and hold 0.0025 it starts at 0.5, and halfway through the
    // release it is 0.5 * 0.25 = 0.125.
    double level = held(hold);
    double r = t - hold;
    if (r >= release || release <= 0)
        return 0;
    // Exponential-looking release that still reaches zero.
    double k = 1.0 - r / release;
    return level * k * k;
}

namespace {

// Calls put(sampleIndex, value) for every sample of the voice; handles wrapping.
template <typename Put>
void renderVoice(const Voice& v, double start, double hold, size_t total, bool wrap, Put put) {
    double length = v.env.length(hold);
    size_t first = samplesFor(start), count = samplesFor(length);
    int voices = std::max(1, v.unison);
    // Each stacked voice keeps its own running phase, so changes of pitch never cause a jump in
    // the wave. The staggered starts keep the voices from beginning in step.
    std::vector<double> phase(static_cast<size_t>(voices), 0.0);
    for (int u = 0; u < voices; ++u)
        phase[static_cast<size_t>(u)] = 0.17 * u;
    double lp = 0;
    // Smoothing factor of the one-pole filter: about 0.13 for a 1000 Hz cutoff, nearer 1 for
    // higher ones.
    double lpCoef = v.lowpassHz > 0 ? 1.0 - std::exp(-2 * M_PI * v.lowpassHz / kRate) : 1.0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double e = v.env.at(t, hold);
        double hz = v.hz;
        // The glide moves by equal ratios over the whole note, release included: from 150 to 42 Hz
        // it passes about 79 Hz at the midpoint. hz must be above 0 here because it is a divisor.
        if (v.hzEnd > 0)
            hz = v.hz * std::pow(v.hzEnd / v.hz, std::min(1.0, t / std::max(1e-6, length)));
        if (v.vibratoDepth > 0)
            hz *= std::pow(2.0, v.vibratoDepth * std::sin(2 * M_PI * v.vibratoHz * t) / 12.0);
        double s = 0;
        for (int u = 0; u < voices; ++u) {
            // Spreads the voices evenly from -detuneCents to +detuneCents; three voices get -1, 0
            // and +1 times the amount. A single voice is handled apart to avoid dividing by zero.
            double cents = voices > 1 ? v.detuneCents * (2.0 * u / (voices - 1) - 1.0) : 0.0;
            double dt = hz * std::pow(2.0, cents / 1200.0) / kRate;
            s += oscillator(v.wave, phase[static_cast<size_t>(u)], dt);
            phase[static_cast<size_t>(u)] += dt;
        }
        // Dividing by the square root keeps loudness roughly level as detuned voices are added.
        s /= std::sqrt(static_cast<double>(voices));
        if (v.lowpassHz > 0) {
            lp += lpCoef * (s - lp);
            s = lp;
        }
        size_t at = first + i;
        // Without wrap, later samples would also lie past the end, so the loop can stop. With
        // wrap, the remainder lets a note longer than the buffer go round several times; the
        // buffer must not be empty.
        if (at >= total) {
            if (!wrap)
                break;
            at %= total;
        }
        put(at, s * e * v.gain);
    }
}

// Equal-power panning: the squares of both gains add up to about 2 at every position. Centre gives
// 1 and 1, hard left about 1.414 and 0.
void panGains(double pan, double* l, double* r) {
    double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4.0;
    *l = std::cos(a) * 1.41421356;
    *r = std::sin(a) * 1.41421356;
}

} // namespace

void addVoice(Mono& out, const Voice& v, double start, double hold, bool wrap) {
    renderVoice(v, start, hold, out.size(), wrap,
                [&](size_t i, double s) { out[i] += static_cast<float>(s); });
}

// Adds to what the buffer already holds, so voices can be layered in any order, up to float
// rounding.
void addVoice(Stereo& out, const Voice& v, double start, double hold, double pan, bool wrap) {
    double l, r;
    panGains(pan, &l, &r);
    renderVoice(v, start, hold, out.frames(), wrap, [&](size_t i, double s) {
        out.left[i] += static_cast<float>(s * l);
        out.right[i] += static_cast<float>(s * r);
    });
}

void Biquad::set(Kind kind, double hz, double q) {
    // Keeps the cutoff between 10 Hz and 19845 Hz, below half the sample rate, and q at 0.05 or
    // more, so the divisions below stay finite.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    double w = 2 * M_PI * hz / kRate, cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2 * std::max(0.05, q));
    double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    switch (kind) {
    case Kind::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
    default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    // Only the coefficients change; the sample history stays, which lets a sweep retune the filter
    // while it runs.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The order matters: each older slot must take its neighbour's value before that neighbour is
    // overwritten.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

namespace {

template <typename Put>
void renderNoise(const NoiseBurst& n, double start, double hold, size_t total, bool wrap, Rng& rng, Put put) {
    double length = n.env.length(hold);
    size_t first = samplesFor(start), count = samplesFor(length);
    Biquad f;
    // highpass wins if both flags are set.
    Biquad::Kind kind = n.highpass  ? Biquad::Kind::HighPass
                        : n.lowpass ? Biquad::Kind::LowPass
                                    : Biquad::Kind::BandPass;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Retunes every 32 samples, about 0.7 ms, to save work; i = 0 is included, so the filter
        // is set before its first sample. hz0 and hz1 must be positive for the ratio and power.
        if (i % 32 == 0)
            f.set(kind, n.hz0 * std::pow(n.hz1 / n.hz0, std::min(1.0, t / std::max(1e-6, length))), n.q);
        // One random draw per sample. Bursts sharing an rng therefore depend on call order, and
        // one cut off at the buffer end shifts the noise of those after it.
        double s = f.process(static_cast<float>(rng.uniform(-1.0, 1.0)));
        size_t at = first + i;
        if (at >= total) {
            if (!wrap)
                break;
            at %= total;
        }
        put(at, s * n.env.at(t, hold) * n.gain);
    }
}

} // namespace

void addNoise(Mono& out, const NoiseBurst& n, double start, double hold, Rng& rng, bool wrap) {
    renderNoise(n, start, hold, out.size(), wrap, rng,
                [&](size_t i, double s) { out[i] += static_cast<float>(s); });
}

void addNoise(Stereo& out, const NoiseBurst& n, double start, double hold, double pan, Rng& rng, bool wrap) {
    double l, r;
    panGains(pan, &l, &r);
    renderNoise(n, start, hold, out.frames(), wrap, rng, [&](size_t i, double s) {
        out.left[i] += static_cast<float>(s * l);
        out.right[i] += static_cast<float>(s * r);
    });
}

void addKick(Stereo& out, double start, double gain, bool wrap) {
    Voice body;
    body.wave = Wave::Sine;
    body.hz = 150;
    body.hzEnd = 42;
    body.gain = gain;
    // Attack and decay end at 0.181 s with sustain 0, so the body is silent before its 0.2 s hold
    // is over.
    body.env = Adsr{0.001, 0.18, 0.0, 0.05};
    addVoice(out, body, start, 0.2, 0.0, wrap);
    // The copy keeps the sine wave; pitch, gain and envelope are replaced to make a tick of 17 ms.
    Voice click = body;
    click.hz = 1200;
    click.hzEnd = 300;
    click.gain = gain * 0.25;
    click.env = Adsr{0.0005, 0.012, 0.0, 0.005};
    addVoice(out, click, start, 0.012, 0.0, wrap);
}

void addSnare(Stereo& out, double start, double gain, Rng& rng, bool wrap) {
    NoiseBurst n;
    n.gain = gain;
    n.env = Adsr{0.001, 0.16, 0.0, 0.04};
    n.hz0 = 3500;
    n.hz1 = 2500;
    n.q = 0.6;
    addNoise(out, n, start, 0.17, 0.1, rng, wrap);
    Voice tone;
    tone.wave = Wave::Triangle;
    tone.hz = 220;
    tone.hzEnd = 160;
    tone.gain = gain * 0.5;
    tone.env = Adsr{0.001, 0.08, 0.0, 0.02};
    addVoice(out, tone, start, 0.08, 0.1, wrap);
}

void addHat(Stereo& out, double start, double gain, double length, Rng& rng, bool wrap) {
    NoiseBurst n;
    n.gain = gain;
    // The decay lasts as long as the hold, so almost nothing is left for the release to fade.
    n.env = Adsr{0.0005, length, 0.0, 0.01};
    n.hz0 = n.hz1 = 7500;
    n.q = 0.7;
    n.highpass = true;
    addNoise(out, n, start, length, -0.25, rng, wrap);
}

namespace {

// Schroeder reverb: parallel combs into series all-passes, one set per channel with
// slightly different lengths for width.
class Reverb {
  public:
    Reverb(double roomSize, int spread) {
        static const std::array<int, 4> combs{1557, 1617, 1491, 1422};
        static const std::array<int, 2> allpasses{225, 556};
        for (int len : combs)
            comb_.push_back(Line{std::vector<float>(static_cast<size_t>(len + spread), 0.0f), 0, 0});
        for (int len : allpasses)
            all_.push_back(Line{std::vector<float>(static_cast<size_t>(len + spread), 0.0f), 0, 0});
        // Stays within 0.7 to 0.98; below 1, so the echoes die away.
        feedback_ = static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0));
    }
    float process(float x) {
        float sum = 0;
        for (Line& c : comb_) {
            // Reading the slot before overwriting it makes the delay exactly the buffer's length.
            // The result holds no dry signal; callers add that.
            float y = c.buf[c.pos];
            c.store = y * 0.8f + c.store * 0.2f; // damping
            c.buf[c.pos] = x + c.store * feedback_;
            c.pos = (c.pos + 1) % c.buf.size();
            sum += y;
        }
        float out = sum * 0.25f;
        for (Line& a : all_) {
            float b = a.buf[a.pos];
            float y = -out + b;
            a.buf[a.pos] = out + b * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            out = y;
        }
        return out;
    }

  private:
    struct Line {
        std::vector<float> buf;
        size_t pos;
        float store;
    };
    std::vector<Line> comb_, all_;
    float feedback_;
};

} // namespace

void reverb(Stereo& io, double wet, double roomSize, bool loop) {
    Reverb l(roomSize, 0), r(roomSize, 23);
    size_t n = io.frames();
    Stereo out(n);
    // The first of two passes only fills the delay lines with the tail. io is not replaced until
    // the end, so the second pass reads the same dry input.
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float mono = 0.5f * (io.left[i] + io.right[i]);
            float wl = l.process(mono), wr = r.process(mono);
            if (pass == passes - 1) {
                out.left[i] = io.left[i] + static_cast<float>(wet) * wl;
                out.right[i] = io.right[i] + static_cast<float>(wet) * wr;
            }
        }
    }
    io = std::move(out);
}

void reverb(Mono& io, double wet, double roomSize) {
    Reverb rv(roomSize, 0);
    for (float& s : io)
        s += static_cast<float>(wet) * rv.process(s);
}

void normalize(Mono& io, double peak) {
    float m = 0;
    for (float s : io)
        m = std::max(m, std::abs(s));
    if (m <= 0)
        return;
    float k = static_cast<float>(peak) / m;
    for (float& s : io)
        s *= k;
}

void normalize(Stereo& io, double peak) {
    float m = 0;
    for (size_t i = 0; i < io.frames(); ++i)
        m = std::max({m, std::abs(io.left[i]), std::abs(io.right[i])});
    // Silence is left as it is, which also avoids dividing by zero. Both channels share one gain,
    // so the stereo balance holds.
    if (m <= 0)
        return;
    float k = static_cast<float>(peak) / m;
    for (size_t i = 0; i < io.frames(); ++i)
        io.left[i] *= k, io.right[i] *= k;
}

void fadeEdges(Mono& io, double fadeInSeconds, double fadeOutSeconds) {
    // Each fade is capped at the buffer's length. The first and last samples become exactly 0, and
    // where the fades overlap both factors apply.
    size_t in = std::min(io.size(), samplesFor(fadeInSeconds)),
           out = std::min(io.size(), samplesFor(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i)
        io[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        io[io.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

} // namespace content::synth
