// Music: a tiny sequencer over the synth. Parts are written as note strings
// ("A4:1 C5:0.5 -:0.5", lengths in beats, '-' a rest) and rendered with wrap-around so
// every tail at the end of the loop sounds at its beginning.
#include "content/Music.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace content {
namespace {

using namespace synth;

// Composes three looping tracks in code and returns each as a stereo buffer exactly as long as its
// loop. Melodies go from text through parsePart to a list of notes, which playPart mixes in one
// voice; chords, bass and drums are placed bar by bar in loops, with Song turning beats into
// seconds. Each track function adds its parts to the same buffer, then applies the reverb and
// normalizes last, because the reverb changes the levels.
struct Note {
    double beat, length, midi; // midi < 0: rest
};

// "C#4" -> 61; a trailing number is the octave.
double parsePitch(const std::string& s) {
    // Semitones above C. A and B hold the largest values because octave numbers change at C, not
    // at A.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // The letter indexes the table directly, so it must be A to G in either case.
    int n = base[std::toupper(s[0]) - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        n += 1, ++i;
    else if (i < s.size() && s[i] == 'b')
        n -= 1, ++i;
    int octave = std::stoi(s.substr(i));
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, as in MIDI.
    return 12 * (octave + 1) + n;
}

// Notes follow one another without gaps, so each start is the sum of the lengths before it plus
// startBeat, which shifts the whole part.
std::vector<Note> parsePart(const std::string& text, double startBeat = 0) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = startBeat;
    while (in >> token) {
        size_t colon = token.find(':');
        std::string pitch = token.substr(0, colon);
        double len = std::stod(token.substr(colon + 1));
        // A rest adds no note but still moves the beat on: "A4:1 -:0.5 C5:1" puts C5 at beat 1.5.
        if (pitch != "-")
            notes.push_back(Note{beat, len, parsePitch(pitch)});
        beat += len;
    }
    return notes;
}

// Chord symbols to pitches: "Am" -> A C E at the given octave's root.
std::vector<double> chordTones(const std::string& name, int octave) {
    // The root takes a second character only for an accidental: "F#m" splits into "F#" and "m",
    // while "Bm" splits into "B" and "m".
    std::string root = name.substr(0, (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) ? 2 : 1);
    std::string kind = name.substr(root.size());
    double r = parsePitch(root + std::to_string(octave));
    if (kind == "m")
        return {r, r + 3, r + 7};
    if (kind == "dim")
        return {r, r + 3, r + 6};
    if (kind == "sus")
        return {r, r + 5, r + 7};
    if (kind == "7")
        return {r, r + 4, r + 7, r + 10};
    if (kind == "m7")
        return {r, r + 3, r + 7, r + 10};
    if (kind == "maj7")
        return {r, r + 4, r + 7, r + 11};
    // A plain name such as "G" lands here as a major triad, and so does any kind not listed above.
    return {r, r + 4, r + 7};
}

// Converts beats to seconds with four beats to the bar: 16 bars at 84 bpm are 64 beats, or about
// 45.7 s.
struct Song {
    double bpm;
    int bars;
    double seconds(double beats) const { return beats * 60.0 / bpm; }
    double length() const { return seconds(bars * 4.0); }
};

// The voice is taken by value, so setting its pitch per note leaves the caller's voice alone.
// legato is the share of the written length a note is held; the start times do not depend on it.
void playPart(Stereo& out, const Song& song, const std::vector<Note>& notes, Voice v, double pan,
              double transpose = 0, double legato = 0.9) {
    for (const Note& n : notes) {
        v.hz = noteHz(n.midi + transpose);
        addVoice(out, v, song.seconds(n.beat), song.seconds(n.length) * legato, pan, true);
    }
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

} // namespace

Stereo musicWelcome() {
    // 16 bars at 84 bpm (about 46 s): a soft pad, harp-like arpeggios, a round bass and
    // a sine melody over D - Bm - G - A.
    Song song{84, 16};
    Stereo out(samplesFor(song.length()));
    // One chord per bar, read by bar index, so there must be at least song.bars names.
    std::vector<std::string> chords = split("D Bm G A D Bm Em A D F#m G A Bm G Em A");
    Voice pad;
    pad.wave = Wave::Saw;
    pad.unison = 3;
    pad.detuneCents = 12;
    pad.lowpassHz = 900;
    pad.gain = 0.045;
    pad.env = Adsr{1.2, 0.5, 0.8, 1.5};
    Voice harp;
    harp.wave = Wave::Triangle;
    harp.gain = 0.09;
    harp.env = Adsr{0.004, 0.5, 0.0, 0.4};
    Voice bass;
    bass.wave = Wave::Sine;
    bass.gain = 0.22;
    bass.env = Adsr{0.02, 0.6, 0.6, 0.4};
    for (int bar = 0; bar < song.bars; ++bar) {
        std::vector<double> tones = chordTones(chords[static_cast<size_t>(bar)], 4);
        for (double t : tones) {
            // Root and third keep their octave and the fifth drops by one, which makes the chord
            // compact: D major becomes 62, 66 and 57 instead of 62, 66 and 69.
            pad.hz = noteHz(t - 12 + (t - tones[0] > 6 ? 0 : 12));
            // Pans by the interval above the root: the root at -0.3, the fifth at 0.2.
            addVoice(out, pad, song.seconds(bar * 4.0), song.seconds(3.8), (t - tones[0]) / 14.0 - 0.3, true);
        }
        // Arpeggio: root, fifth, third up, octave, in eighths.
        static const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            // A triad has no fourth tone, so pattern value 3 stands for the root an octave up and
            // never indexes tones.
            double pitch = pattern[e] == 3 ? tones[0] + 12 : tones[static_cast<size_t>(pattern[e])];
            harp.hz = noteHz(pitch + 12);
            addVoice(out, harp, song.seconds(bar * 4.0 + e * 0.5), song.seconds(0.4), e % 2 ? 0.35 : -0.35,
                     true);
        }
        bass.hz = noteHz(tones[0] - 24);
        addVoice(out, bass, song.seconds(bar * 4.0), song.seconds(1.8), 0, true);
        // The second bass note falls on the half beat after the third beat, not on a beat.
        addVoice(out, bass, song.seconds(bar * 4.0 + 2.5), song.seconds(1.2), 0, true);
    }
    // The lengths add up to 68 beats in a 64-beat loop: the closing D5 starts at the loop point
    // and relies on the wrap-around to sound over the opening four-beat rest.
    std::string melody = "-:4 "
                         "F#5:1.5 E5:0.5 D5:1 B4:1 D5:2 -:1 A4:1 B4:1.5 D5:0.5 E5:1 G5:1 F#5:2 E5:2 "
                         "F#5:1.5 A5:0.5 B5:1 A5:1 F#5:2 -:1 D5:1 E5:1.5 F#5:0.5 E5:1 D5:1 E5:3 -:1 "
                         "A5:1.5 F#5:0.5 D5:1 F#5:1 C#6:2 A5:2 B5:1.5 A5:0.5 G5:1 B5:1 A5:3 -:1 "
                         "D6:1.5 C#6:0.5 B5:1 A5:1 B5:1.5 G5:0.5 E5:2 F#5:1 G5:1 A5:1 E5:1 D5:4";
    Voice lead;
    lead.wave = Wave::Sine;
    lead.gain = 0.16;
    lead.env = Adsr{0.03, 0.3, 0.7, 0.5};
    lead.vibratoHz = 5;
    lead.vibratoDepth = 0.12;
    playPart(out, song, parsePart(melody), lead, 0.1);
    // Copies the envelope and vibrato of the lead, then doubles the melody an octave higher, much
    // quieter and on the other side.
    Voice shimmer = lead;
    shimmer.wave = Wave::Triangle;
    shimmer.gain = 0.03;
    playPart(out, song, parsePart(melody), shimmer, -0.4, 12);
    reverb(out, 0.35, 0.85, true);
    normalize(out, 0.7);
    return out;
}

Stereo musicGameplay() {
    // 16 bars at 120 bpm (32 s): drums, a driving eighth bass, plucked chords and a
    // square-wave lead over Am - F - C - G, with a lift in the second half.
    Song song{120, 16};
    Stereo out(samplesFor(song.length()));
    // Seeded from a fixed string, not from a clock, so the drum noise does not vary from run to
    // run for that reason.
    Rng rng(seedFrom("music-gameplay"));
    std::vector<std::string> chords = split("Am F C G Am F C E Am F C G F G Am E");
    Voice bass;
    bass.wave = Wave::Saw;
    bass.lowpassHz = 500;
    bass.gain = 0.2;
    bass.env = Adsr{0.005, 0.15, 0.5, 0.05};
    Voice pluck;
    pluck.wave = Wave::Square;
    pluck.lowpassHz = 2200;
    pluck.gain = 0.05;
    pluck.env = Adsr{0.002, 0.2, 0.0, 0.1};
    for (int bar = 0; bar < song.bars; ++bar) {
        double b0 = bar * 4.0;
        std::vector<double> tones = chordTones(chords[static_cast<size_t>(bar)], 4);
        for (int e = 0; e < 8; ++e) {
            // Two octaves below the chord root, with a jump of one octave on the last eighth of
            // each half bar.
            double pitch = tones[0] - 24 + ((e == 3 || e == 7) ? 12 : 0);
            bass.hz = noteHz(pitch);
            addVoice(out, bass, song.seconds(b0 + e * 0.5), song.seconds(0.4), 0, true);
        }
        // Off-beat chord stabs.
        for (int e = 1; e < 8; e += 2)
            for (size_t t = 0; t < tones.size(); ++t) {
                // The three chord tones are panned to -0.3, 0 and 0.3.
                pluck.hz = noteHz(tones[t]);
                addVoice(out, pluck, song.seconds(b0 + e * 0.5), song.seconds(0.2),
                         -0.3 + 0.3 * static_cast<double>(t), true);
            }
        for (int beat = 0; beat < 4; ++beat) {
            double at = song.seconds(b0 + beat);
            if (beat % 2 == 0)
                addKick(out, at, 0.36, true);
            // Bars count from zero, so this extra kick comes in the second bar of each pair, half
            // a beat after the third beat.
            if (beat == 2 && bar % 2 == 1)
                addKick(out, song.seconds(b0 + beat + 0.5), 0.26, true);
            if (beat % 2 == 1)
                addSnare(out, at, 0.22, rng, true);
            addHat(out, at, 0.06, 0.03, rng, true);
            // The hat between the beats is louder and longer than the one on the beat.
            addHat(out, song.seconds(b0 + beat + 0.5), 0.09, 0.05, rng, true);
        }
    }
    // Each line is one bar and adds up to four beats, 64 in all. A line with another total would
    // shift every later bar against the chords.
    std::string melody = "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 A4:1 "
                         "F4:0.5 A4:0.5 C5:1 D5:0.5 C5:0.5 A4:1 "
                         "G4:0.5 C5:0.5 E5:1 G5:0.5 E5:0.5 C5:1 "
                         "B4:0.5 D5:0.5 G5:1.5 -:0.5 D5:1 "
                         "A4:0.5 C5:0.5 E5:1 A5:0.5 G5:0.5 E5:1 "
                         "F5:0.5 E5:0.5 C5:1 A4:0.5 C5:0.5 F5:1 "
                         "E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1 "
                         "G#5:1 E5:0.5 B4:0.5 E5:2 "
                         "A5:1 G5:0.5 E5:0.5 C5:1 E5:1 "
                         "F5:1 A5:0.5 F5:0.5 C5:1 A4:1 "
                         "C5:0.5 E5:0.5 G5:1 C6:1 B5:0.5 G5:0.5 "
                         "D5:0.5 G5:0.5 B5:1 D6:1 B5:1 "
                         "C6:1 A5:0.5 F5:0.5 C5:1 F5:1 "
                         "D6:1 B5:0.5 G5:0.5 D5:1 B5:1 "
                         "A5:0.5 E5:0.5 C5:0.5 E5:0.5 A5:1 C6:1 "
                         "B5:0.5 G#5:0.5 E5:0.5 B4:0.5 A4:2";
    Voice lead;
    lead.wave = Wave::Pulse25;
    lead.lowpassHz = 3500;
    lead.gain = 0.085;
    lead.env = Adsr{0.006, 0.12, 0.6, 0.08};
    lead.vibratoHz = 6;
    lead.vibratoDepth = 0.08;
    playPart(out, song, parsePart(melody), lead, 0.15, 0, 0.85);
    Voice echo = lead;
    echo.gain = 0.03;
    // The same melody 0.75 beat later, which is 0.375 s at 120 bpm. Its last note starts at beat
    // 62.75 and is held for 1.7 beats, so it crosses the loop point.
    playPart(out, song, parsePart(melody, 0.75), echo, -0.5, 0, 0.85);
    reverb(out, 0.18, 0.6, true);
    normalize(out, 0.7);
    return out;
}

Stereo musicUrgent() {
    // 16 bars at 140 bpm (about 27 s): a pulsing sixteenth bass in E minor with a
    // chromatic climb, a kick on every beat, ticking hats and a high alarm figure.
    Song song{140, 16};
    Stereo out(samplesFor(song.length()));
    Rng rng(seedFrom("music-urgent"));
    // One bass root per bar as MIDI numbers, 40 being E2; the last four step down by semitones
    // from 43, then by two to 39.
    static const int roots[16] = {40, 40, 41, 40, 40, 40, 41, 43, 40, 40, 41, 40, 43, 42, 41, 39};
    Voice bass;
    bass.wave = Wave::Saw;
    bass.lowpassHz = 700;
    bass.gain = 0.16;
    bass.env = Adsr{0.003, 0.09, 0.3, 0.03};
    Voice string;
    string.wave = Wave::Saw;
    string.unison = 2;
    string.detuneCents = 8;
    string.lowpassHz = 2500;
    string.gain = 0.05;
    string.env = Adsr{0.01, 0.1, 0.7, 0.08};
    for (int bar = 0; bar < song.bars; ++bar) {
        double b0 = bar * 4.0;
        double root = roots[bar];
        for (int s = 0; s < 16; ++s) {
            // The third sixteenth of every beat jumps up an octave.
            bass.hz = noteHz(root + (s % 4 == 2 ? 12 : 0));
            addVoice(out, bass, song.seconds(b0 + s * 0.25), song.seconds(0.18), 0, true);
        }
        for (int beat = 0; beat < 4; ++beat) {
            addKick(out, song.seconds(b0 + beat), 0.34, true);
            if (beat % 2 == 1)
                addSnare(out, song.seconds(b0 + beat), 0.16, rng, true);
            // Four hats to the beat, with the accent on the third, where the bass jumps too.
            for (int s = 0; s < 4; ++s)
                addHat(out, song.seconds(b0 + beat + s * 0.25), s == 2 ? 0.07 : 0.035, 0.02, rng, true);
        }
        // Staccato minor-second stabs that climb with the bass.
        for (int e = 0; e < 8; e += 2) {
            for (double interval : {24.0, 25.0}) {
                // The two notes are a semitone apart and panned to opposite sides. From the ninth
                // bar on both rise by seven semitones: with root 40 they go from 64 and 65 to 71
                // and 72.
                string.hz = noteHz(root + interval + (bar >= 8 ? 7 : 0));
                // e is even, so the added half beat puts the stabs between the beats, at 0.5, 1.5,
                // 2.5 and 3.5.
                addVoice(out, string, song.seconds(b0 + e * 0.5 + 0.5), song.seconds(0.2),
                         interval == 24.0 ? -0.4 : 0.4, true);
            }
        }
    }
    // Enters after two bars of rest and fills 56 of the 64 beats, so the last two bars have no
    // alarm notes.
    std::string alarm = "-:8 B5:0.5 C6:0.5 B5:0.5 C6:0.5 B5:2 -:4 B5:0.5 C6:0.5 B5:0.5 G5:0.5 E5:2 -:4 "
                        "E6:0.5 D#6:0.5 E6:0.5 F6:0.5 E6:2 -:4 G6:0.5 F#6:0.5 F6:0.5 E6:0.5 D#6:2 -:4 "
                        "B5:1 C6:1 B5:1 A#5:1 B5:4 -:4 E6:1 F6:1 E6:1 D#6:1";
    Voice lead;
    lead.wave = Wave::Square;
    lead.lowpassHz = 3000;
    lead.gain = 0.06;
    lead.env = Adsr{0.004, 0.1, 0.7, 0.06};
    lead.vibratoHz = 7;
    lead.vibratoDepth = 0.15;
    // Sounds an octave below what is written: B5 plays as 71 instead of 83.
    playPart(out, song, parsePart(alarm), lead, 0.2, -12, 0.8);
    reverb(out, 0.15, 0.5, true);
    normalize(out, 0.72);
    return out;
}

} // namespace content
