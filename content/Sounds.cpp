// Sound recipes: one synthesized effect per game event, the three music loops, and
// their files (MP3, and the explosion as WAV).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/AudioFiles.h"
#include "content/Catalog.h"
#include "content/Music.h"
#include "content/Synth.h"

namespace content {
namespace {

using namespace synth;

// Starts as silence that the voices and noises are added into. The length has to cover the last
// sound together with its release and any reverb tail.
Mono buffer(double seconds) {
    return Mono(samplesFor(seconds), 0.0f);
}

// A struck bell or chime: a few inharmonic partials with their own decays.
void addBell(Mono& out, double start, double hz, double gain, double decay) {
    // Each row is a frequency ratio and a relative gain. Ratios such as 2.76 and 5.4 are not whole
    // numbers, which gives the metallic colour.
    static const double partials[][2] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}, {8.93, 0.05}};
    for (const auto& p : partials) {
        Voice v;
        v.wave = Wave::Sine;
        v.hz = hz * p[0];
        v.gain = gain * p[1];
        // Higher partials die away sooner, as in real metal: with a decay of 0.55 s the 5.4
        // partial lasts about 0.10 s. Sustain is zero and the hold equals the decay, so the note
        // has faded out by itself when it is released.
        v.env = Adsr{0.002, decay / p[0], 0.0, 0.02};
        addVoice(out, v, start, decay / p[0]);
    }
}

void addPing(Mono& out, double start, double hz, double gain, double decay, Wave wave = Wave::Sine) {
    Voice v;
    v.wave = wave;
    v.hz = hz;
    v.gain = gain;
    // A sine has no overtones to soften, so only the other waves get the 5000 Hz low-pass.
    v.lowpassHz = wave == Wave::Sine ? 0 : 5000;
    v.env = Adsr{0.002, decay, 0.0, 0.02};
    addVoice(out, v, start, decay);
}

Mono click() {
    Mono m = buffer(0.09);
    // Seeding from the effect's own name gives the same noise on every run, and keeps one effect's
    // random numbers independent of the others.
    Rng rng(seedFrom("click"));
    addPing(m, 0, 1900, 0.5, 0.025);
    addPing(m, 0, 620, 0.35, 0.03, Wave::Triangle);
    NoiseBurst n{0.6, Adsr{0.0005, 0.004, 0, 0.002}, 5000, 5000, 0.7, true, false};
    addNoise(m, n, 0, 0.004, rng);
    // Levelling comes after everything is mixed, so the gains above only set the balance between
    // the layers, and this figure sets how loud the effect is beside the others.
    normalize(m, 0.6);
    return m;
}

// Layers a noise sweep whose filter opens upward with a short thump that falls from 190 to 55 Hz.
Mono shoot() {
    Mono m = buffer(0.42);
    Rng rng(seedFrom("shoot"));
    NoiseBurst whoosh{0.9, Adsr{0.03, 0.3, 0, 0.06}, 500, 3400, 1.2, false, false};
    addNoise(m, whoosh, 0, 0.32, rng);
    Voice thump;
    thump.hz = 190;
    thump.hzEnd = 55;
    thump.gain = 0.7;
    thump.env = Adsr{0.002, 0.09, 0, 0.02};
    addVoice(m, thump, 0, 0.09);
    normalize(m, 0.75);
    return m;
}

Mono collision() {
    Mono m = buffer(0.16);
    Rng rng(seedFrom("collision"));
    NoiseBurst crack{0.8, Adsr{0.0005, 0.03, 0, 0.01}, 2600, 2200, 4.0, false, false};
    addNoise(m, crack, 0, 0.03, rng);
    addPing(m, 0, 1650, 0.35, 0.05);
    // 2930 Hz is not a whole multiple of the other two pings, so the three sound like a hard knock
    // and not like a chord.
    addPing(m, 0, 2930, 0.25, 0.035);
    addPing(m, 0, 330, 0.3, 0.04, Wave::Triangle);
    normalize(m, 0.8);
    return m;
}

Mono clearSound() {
    Mono m = buffer(0.7);
    Rng rng(seedFrom("clear"));
    NoiseBurst pop{0.7, Adsr{0.001, 0.04, 0, 0.02}, 1800, 700, 0.8, false, true};
    addNoise(m, pop, 0, 0.04, rng);
    addBell(m, 0.01, 1046.5, 0.35, 0.55);
    // A fifth above the first bell and 0.05 s later, so the pair is heard as a quick upward chime.
    addBell(m, 0.06, 1568.0, 0.2, 0.45);
    normalize(m, 0.75);
    return m;
}

// Combo k (0 for a double, 4 for six and more): a rising arpeggio, one step higher and
// one note longer for each level.
Mono combo(int k) {
    static const double roots[] = {72, 74, 76, 79, 81}; // C5 D5 E5 G5 A5
    static const int steps[] = {0, 4, 7, 12, 16, 19, 24};
    // `k` must stay within 0 to 4: there are five roots, and k = 4 uses all seven steps. Higher
    // combos also play faster. k = 0 has 3 notes 0.07 s apart, and k = 4 has 7 notes 0.046 s apart
    // in a buffer of 0.5 + 0.322 + 0.3 = 1.122 s.
    int notes = 3 + k;
    double gap = 0.07 - 0.006 * k;
    Mono m = buffer(0.5 + notes * gap + 0.3);
    for (int i = 0; i < notes; ++i)
        addBell(m, i * gap, noteHz(roots[k] + steps[i]), 0.3, 0.45);
    // A sparkle on top that grows with the level.
    Rng rng(seedFrom("combo", static_cast<std::uint64_t>(k)));
    // Between 2 and 10 pings, starting one gap after the last arpeggio note and spread over the
    // next 0.25 s, at pitches two to three octaves above the root.
    for (int i = 0; i < 2 + 2 * k; ++i)
        addPing(m, notes * gap + rng.uniform(0, 0.25), noteHz(roots[k] + 24 + 12 * rng.uniform()), 0.06,
                0.12);
    normalize(m, 0.8);
    return m;
}

Mono explosion() {
    Mono m = buffer(1.7);
    Rng rng(seedFrom("explosion"));
    NoiseBurst boom{1.0, Adsr{0.004, 1.4, 0, 0.2}, 3200, 160, 0.6, false, true};
    addNoise(m, boom, 0, 1.45, rng);
    Voice sub;
    sub.hz = 85;
    sub.hzEnd = 28;
    sub.gain = 0.9;
    sub.env = Adsr{0.003, 0.7, 0, 0.1};
    addVoice(m, sub, 0, 0.7);
    for (int i = 0; i < 40; ++i) {
        // Multiplying two random numbers crowds the crackles toward the start: the average is 0.05
        // + 0.25 * 1.2 = 0.35 s, and none starts after 1.25 s. Their gain shrinks with time too,
        // so the debris thins out.
        double t = 0.05 + rng.uniform() * rng.uniform() * 1.2;
        NoiseBurst crackle{0.25 * (1.2 - t), Adsr{0.0005, 0.006, 0, 0.003}, 2500, 2500, 1.5, false, false};
        addNoise(m, crackle, t, 0.006, rng);
    }
    normalize(m, 0.9);
    // No fade at the start, which would blunt the blast; the end is eased to silence so that the
    // file does not stop with a click.
    fadeEdges(m, 0, 0.05);
    return m;
}

// A brass-like note: detuned saws through a low-pass, with a soft attack.
void addBrass(Mono& out, double start, double midi, double hold, double gain) {
    // `midi` is a note number and `hold` the time before release. The 0.25 s release comes on top,
    // so a note needs hold + 0.25 s of buffer.
    Voice v;
    v.wave = Wave::Saw;
    v.unison = 2;
    v.detuneCents = 6;
    v.hz = noteHz(midi);
    v.lowpassHz = 1800;
    v.gain = gain;
    v.env = Adsr{0.03, 0.15, 0.75, 0.25};
    v.vibratoHz = 5.5;
    v.vibratoDepth = 0.06;
    addVoice(out, v, start, hold);
}

Mono win() {
    Mono m = buffer(3.0);
    // G G G C, then a held C major chord and a final sparkle.
    addBrass(m, 0.00, 67, 0.12, 0.3);
    addBrass(m, 0.16, 67, 0.12, 0.3);
    addBrass(m, 0.32, 67, 0.12, 0.3);
    // The top note of the chord is slightly louder than the rest, so it carries on the melody of
    // the three short notes. The chord rings until 0.5 + 1.6 + 0.25 = 2.35 s, which leaves the
    // rest of the 3 s for the reverb.
    addBrass(m, 0.50, 72, 1.6, 0.35);
    addBrass(m, 0.50, 64, 1.6, 0.22);
    addBrass(m, 0.50, 67, 1.6, 0.22);
    addBrass(m, 0.50, 48, 1.6, 0.25);
    static const int sparkle[] = {0, 4, 7, 12, 16, 19};
    for (int i = 0; i < 6; ++i)
        addBell(m, 0.55 + i * 0.09, noteHz(84 + sparkle[i]), 0.08, 0.6);
    // The order matters: the reverb changes the level, so levelling follows it, and the fade comes
    // last to end whatever tail is left at the buffer's edge.
    reverb(m, 0.25, 0.7);
    normalize(m, 0.8);
    fadeEdges(m, 0, 0.1);
    return m;
}

Mono lose() {
    Mono m = buffer(2.4);
    // Four falling steps, the last one sagging with a slow vibrato.
    static const double steps[] = {67, 66, 65};
    // Notes start every 0.38 s, so the fourth, written out below, falls on 3 * 0.38 = 1.14 s.
    for (int i = 0; i < 3; ++i)
        addBrass(m, i * 0.38, steps[i], 0.3, 0.3);
    Voice last;
    last.wave = Wave::Saw;
    last.unison = 2;
    last.detuneCents = 8;
    last.hz = noteHz(64);
    // Slides six semitones down while it sounds. With the hold and release it ends at 1.14 + 0.85
    // + 0.4 = 2.39 s, just inside the 2.4 s buffer.
    last.hzEnd = noteHz(58);
    last.lowpassHz = 1400;
    last.gain = 0.32;
    last.env = Adsr{0.03, 0.2, 0.8, 0.4};
    last.vibratoHz = 4.5;
    last.vibratoDepth = 0.3;
    addVoice(m, last, 1.14, 0.85);
    reverb(m, 0.2, 0.6);
    normalize(m, 0.8);
    fadeEdges(m, 0, 0.1);
    return m;
}

// Two bells a fourth apart and only 0.04 s from each other, so they blend into one bright ring.
Mono star() {
    Mono m = buffer(0.8);
    addBell(m, 0, 1568, 0.3, 0.6);
    addBell(m, 0.04, 2093, 0.22, 0.5);
    reverb(m, 0.2, 0.5);
    normalize(m, 0.7);
    return m;
}

Mono addCoin() {
    Mono m = buffer(0.45);
    addPing(m, 0, 988, 0.35, 0.07, Wave::Square);
    // Starts just as the first note's decay ends, a fourth higher and held longer, which makes the
    // familiar two-note coin sound.
    addPing(m, 0.07, 1319, 0.35, 0.3, Wave::Square);
    normalize(m, 0.6);
    return m;
}

// The same two-note shape as `addCoin`, but quicker, pitched higher and with a leap of a fifth,
// plus a faint bell an octave above the first note, so the two can be told apart.
Mono getCoin() {
    Mono m = buffer(0.35);
    addPing(m, 0, 1319, 0.3, 0.05, Wave::Square);
    addPing(m, 0.05, 1976, 0.3, 0.22, Wave::Square);
    addBell(m, 0.05, 2637, 0.06, 0.2);
    normalize(m, 0.55);
    return m;
}

// A major chord climbing over more than an octave. Notes enter every 0.045 s but ring for 0.35 s,
// so they pile up into a shimmer.
Mono collectDropBox() {
    Mono m = buffer(0.8);
    static const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        addBell(m, i * 0.045, noteHz(notes[i]), 0.2, 0.35);
    reverb(m, 0.25, 0.5);
    normalize(m, 0.7);
    return m;
}

// Tells a fall in two parts: a whistle dropping in pitch for 0.45 s, then at 0.5 s the thud and
// the dust together. The two starting times must stay equal for the landing to sound like one
// impact.
Mono dropBox() {
    Mono m = buffer(0.8);
    Rng rng(seedFrom("dropbox"));
    Voice whistle;
    whistle.hz = 1900;
    whistle.hzEnd = 520;
    whistle.gain = 0.18;
    whistle.env = Adsr{0.02, 0.4, 0.6, 0.05};
    addVoice(m, whistle, 0, 0.45);
    Voice thud;
    thud.hz = 130;
    thud.hzEnd = 50;
    thud.gain = 0.6;
    thud.env = Adsr{0.002, 0.15, 0, 0.05};
    addVoice(m, thud, 0.5, 0.15);
    NoiseBurst dust{0.3, Adsr{0.002, 0.12, 0, 0.05}, 900, 400, 0.7, false, true};
    addNoise(m, dust, 0.5, 0.12, rng);
    normalize(m, 0.75);
    return m;
}

Mono prop() {
    Mono m = buffer(0.6);
    Voice rise;
    rise.hz = 700;
    rise.hzEnd = 1700;
    rise.gain = 0.2;
    rise.env = Adsr{0.005, 0.1, 0.3, 0.05};
    addVoice(m, rise, 0, 0.12);
    // Enters at 0.1 s while the rising tone is still held until 0.12 s, so the sweep runs into the
    // bell without a gap.
    addBell(m, 0.1, 1760, 0.22, 0.4);
    reverb(m, 0.2, 0.4);
    normalize(m, 0.7);
    return m;
}

Mono pathHint() {
    Mono m = buffer(1.8);
    Rng rng(seedFrom("pathhint"));
    for (int i = 0; i < 60; ++i) {
        // The square root makes the pings denser toward the end: half of them fall after about
        // 0.99 s of the 1.4 s.
        double t = 1.4 * std::sqrt(rng.uniform());
        // Pitch range and gain both grow with time. The highest possible ping climbs from 3200 Hz
        // at the start to 6700 Hz at 1.4 s, while the gain goes from 0.05 to 0.12.
        addPing(m, t, 1800 + 3500 * rng.uniform() * (0.4 + t / 1.4), 0.05 + 0.05 * t, 0.12);
    }
    Voice swell;
    swell.wave = Wave::Triangle;
    swell.hz = noteHz(79);
    swell.gain = 0.05;
    swell.env = Adsr{1.0, 0.1, 1.0, 0.5};
    addVoice(m, swell, 0, 1.1);
    reverb(m, 0.3, 0.6);
    normalize(m, 0.6);
    fadeEdges(m, 0.01, 0.1);
    return m;
}

Mono rollingIn() {
    Mono m = buffer(2.0);
    Rng rng(seedFrom("rollingin"));
    NoiseBurst rumble{0.8, Adsr{0.25, 0.2, 1.0, 0.5}, 320, 260, 0.5, false, true};
    addNoise(m, rumble, 0, 1.45, rng);
    for (int i = 0; i < 26; ++i) {
        // One clack every 0.07 s, from 0.1 to 1.85 s. The shift of up to 0.01 s either way keeps
        // them from sounding mechanical but is too small to change their order.
        double t = 0.1 + i * 0.07 + rng.uniform(-0.01, 0.01);
        NoiseBurst clack{0.18, Adsr{0.0005, 0.015, 0, 0.005}, 1800 + 400 * rng.uniform(), 1800, 3.0, false,
                         false};
        addNoise(m, clack, t, 0.015, rng);
    }
    normalize(m, 0.7);
    fadeEdges(m, 0.02, 0.2);
    return m;
}

Mono swapBall() {
    Mono m = buffer(0.22);
    Voice a;
    a.hz = 620;
    a.hzEnd = 1050;
    a.gain = 0.3;
    a.env = Adsr{0.003, 0.05, 0, 0.01};
    addVoice(m, a, 0, 0.05);
    // Copies the gain and envelope of the first chirp, so only the pitch has to be set. The first
    // rises from 620 to 1050 Hz and this one falls back from 1050 to 700, starting after the first
    // has ended.
    Voice b = a;
    b.hz = 1050;
    b.hzEnd = 700;
    addVoice(m, b, 0.08, 0.05);
    normalize(m, 0.6);
    return m;
}

Mono lightning() {
    Mono m = buffer(0.85);
    Rng rng(seedFrom("lightning"));
    size_t chunk = samplesFor(0.008);
    Biquad hp;
    hp.set(Biquad::Kind::HighPass, 1800, 0.7);
    double gate = 1;
    for (size_t i = 0; i < m.size(); ++i) {
        // Every 8 ms a new random level is drawn: six times in ten between 0.4 and 1, otherwise
        // nearly silent at 0.05. These jumps make the crackle. Sample 0 also draws one, so the
        // starting value of `gate` is never heard.
        if (i % chunk == 0)
            gate = rng.uniform() < 0.6 ? rng.uniform(0.4, 1.0) : 0.05;
        double t = static_cast<double>(i) / kRate;
        // A ramp of 3 ms avoids a click at the start, then the level falls exponentially, to about
        // half after 0.2 s.
        double env = std::exp(-t * 3.5) * std::min(1.0, t / 0.003);
        // The gate acts after the filter, which therefore sees unbroken noise. The filter carries
        // state from sample to sample, so the samples must be processed in order.
        m[i] += static_cast<float>(hp.process(static_cast<float>(rng.uniform(-1, 1))) * gate * env * 0.7);
    }
    Voice buzz;
    buzz.wave = Wave::Saw;
    buzz.hz = 95;
    buzz.hzEnd = 60;
    buzz.lowpassHz = 1500;
    buzz.gain = 0.25;
    buzz.env = Adsr{0.003, 0.6, 0, 0.1};
    buzz.vibratoHz = 31;
    buzz.vibratoDepth = 2.0;
    addVoice(m, buzz, 0, 0.6);
    normalize(m, 0.8);
    fadeEdges(m, 0, 0.05);
    return m;
}

Mono fbBack() {
    Mono m = buffer(0.95);
    Rng rng(seedFrom("fbback"));
    Voice warble;
    warble.wave = Wave::Saw;
    warble.hz = 1300;
    warble.hzEnd = 260;
    warble.lowpassHz = 2500;
    warble.gain = 0.22;
    warble.env = Adsr{0.02, 0.2, 0.8, 0.15};
    warble.vibratoHz = 17;
    warble.vibratoDepth = 0.8;
    addVoice(m, warble, 0, 0.7);
    // A reversed whoosh: noise that swells and then stops.
    NoiseBurst whoosh{0.6, Adsr{0.6, 0.01, 1.0, 0.03}, 4000, 700, 1.0, false, false};
    addNoise(m, whoosh, 0, 0.62, rng);
    normalize(m, 0.75);
    return m;
}

Mono fbDye() {
    Mono m = buffer(0.9);
    Rng rng(seedFrom("fbdye"));
    for (int i = 0; i < 12; ++i) {
        Voice bloop;
        bloop.hz = rng.uniform(280, 600);
        // The target is a multiple of the random start pitch, so every bubble rises by a similar
        // interval wherever it begins. `hz` has to be set first.
        bloop.hzEnd = bloop.hz * rng.uniform(1.6, 2.4);
        bloop.gain = 0.22;
        bloop.env = Adsr{0.003, 0.05, 0, 0.01};
        addVoice(m, bloop, i * 0.055 + rng.uniform(0, 0.02), 0.05);
    }
    NoiseBurst splash{0.35, Adsr{0.005, 0.25, 0, 0.05}, 2500, 900, 0.8, false, false};
    addNoise(m, splash, 0, 0.25, rng);
    normalize(m, 0.75);
    return m;
}

Mono fbMatchAll() {
    Mono m = buffer(1.1);
    Rng rng(seedFrom("fbmatchall"));
    static const double chord[] = {84, 88, 91, 95};
    for (int i = 0; i < 4; ++i) {
        Voice v;
        v.hz = noteHz(chord[i]);
        v.gain = 0.1;
        v.env = Adsr{0.01, 0.3, 0.5, 0.4};
        // Each note wavers at its own rate, from 9 to 12 Hz, so the chord shimmers instead of
        // pulsing as one.
        v.vibratoHz = 9 + i;
        v.vibratoDepth = 0.15;
        addVoice(m, v, i * 0.03, 0.4);
    }
    NoiseBurst swish{0.35, Adsr{0.05, 0.3, 0, 0.1}, 6000, 2500, 1.0, false, false};
    addNoise(m, swish, 0, 0.3, rng);
    addBell(m, 0, 1046.5, 0.15, 0.6);
    reverb(m, 0.3, 0.6);
    normalize(m, 0.75);
    fadeEdges(m, 0, 0.08);
    return m;
}

Mono fbPause() {
    Mono m = buffer(1.0);
    Rng rng(seedFrom("fbpause"));
    for (int i = 0; i < 2; ++i) {
        // Two ticks 0.18 s apart, the second lower, like a clock. The glass tone enters at 0.36 s,
        // where a third tick would fall, so the clock seems to freeze.
        NoiseBurst tick{0.5, Adsr{0.0005, 0.02, 0, 0.01}, i == 0 ? 2400.0 : 1700.0, 2000, 6.0, false, false};
        addNoise(m, tick, i * 0.18, 0.02, rng);
    }
    Voice glass;
    glass.hz = 2637;
    glass.gain = 0.12;
    glass.env = Adsr{0.01, 0.6, 0.0, 0.1};
    addVoice(m, glass, 0.36, 0.6);
    // The voice is used again for a second, higher tone. Only pitch and gain change, so both share
    // one envelope and fade together.
    glass.hz = 3520;
    glass.gain = 0.08;
    addVoice(m, glass, 0.36, 0.6);
    reverb(m, 0.3, 0.7);
    normalize(m, 0.7);
    fadeEdges(m, 0, 0.05);
    return m;
}

// Pitch drops from 620 to 140 Hz during the 0.9 s hold, like a tape losing speed, while the
// vibrato adds a wobble. No noise is used, so it needs no random generator.
Mono fbSlowDown() {
    Mono m = buffer(1.25);
    Voice wow;
    wow.wave = Wave::Square;
    wow.hz = 620;
    wow.hzEnd = 140;
    wow.lowpassHz = 1600;
    wow.gain = 0.22;
    wow.env = Adsr{0.02, 0.2, 0.8, 0.25};
    wow.vibratoHz = 5;
    wow.vibratoDepth = 0.6;
    addVoice(m, wow, 0, 0.9);
    normalize(m, 0.7);
    fadeEdges(m, 0, 0.05);
    return m;
}

// `name` is the file name without folder or extension. `make` is a plain function pointer without
// arguments, which is why `combo` needs the wrappers below.
struct Effect {
    const char* name;
    Mono (*make)();
};

// Registered as "combo" without a number, unlike the four levels after it.
Mono combo0() {
    return combo(0);
}
Mono combo1() {
    return combo(1);
}
Mono combo2() {
    return combo(2);
}
Mono combo3() {
    return combo(3);
}
Mono combo4() {
    return combo(4);
}

// A new effect needs only a line here. The explosion is not in the table because it is written as
// WAV and registered separately in `addSounds`.
const Effect kEffects[] = {
    {"addcoin", addCoin},     {"clear", clearSound},
    {"click", click},         {"collectdropbox", collectDropBox},
    {"collision", collision}, {"combo", combo0},
    {"combo1", combo1},       {"combo2", combo2},
    {"combo3", combo3},       {"combo4", combo4},
    {"dropbox", dropBox},     {"fbback", fbBack},
    {"fbdye", fbDye},         {"fbmatchall", fbMatchAll},
    {"fbpause", fbPause},     {"fbslowdown", fbSlowDown},
    {"getcoin", getCoin},     {"lightning", lightning},
    {"lose", lose},           {"pathhint", pathHint},
    {"prop", prop},           {"rollingin", rollingIn},
    {"shoot", shoot},         {"star", star},
    {"swapball", swapBall},   {"win", win},
};

// Separate from `Effect` because music is made in stereo and encoded with a different setting.
struct Tune {
    const char* name;
    Stereo (*make)();
};

const Tune kTunes[] = {
    {"bg_welcome", musicWelcome},
    {"bg_gameplay", musicGameplay},
    {"bgurgent", musicUrgent},
};

} // namespace

// Registers one catalog entry per sound file. Synthesis and encoding happen inside the registered
// functions, so nothing is computed while the tables are walked.
void addSounds(Catalog& c) {
    for (const Effect& e : kEffects) {
        std::string path = std::string("sound/") + e.name + ".mp3";
        // The path and the function pointer are captured by value, since the local path is gone
        // once the loop moves on. The same path is declared to the catalog and put in the output
        // file, so the two must stay equal. The image is left empty because the entry carries
        // encoded sound.
        c.file({path}, 2, [path, make = e.make] {
            return std::vector<OutFile>{OutFile{path, encodeMp3(make(), 96), Image()}};
        });
    }
    for (const Tune& t : kTunes) {
        std::string path = std::string("sound/") + t.name + ".mp3";
        c.file({path}, 60, [path, make = t.make] {
            return std::vector<OutFile>{OutFile{path, encodeMp3(make(), 128), Image()}};
        });
    }
    c.file({"sound/explosion.wav"}, 3, [] {
        return std::vector<OutFile>{OutFile{"sound/explosion.wav", encodeWav(explosion()), Image()}};
    });
}

} // namespace content
