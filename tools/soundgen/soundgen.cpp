// soundgen: synthesises the game's sound effects into data/sounds/ as mono 22.05 kHz
// 16-bit WAV files. Everything is computed from formulas and a fixed-seed noise
// generator, so the output is the same on every run.
//
//   soundgen OUTDIR [NAME...]     (no names: all of them)
//
// Loops (engine_loop, tyre_squeal, siren) are built from partials whose frequencies
// are whole multiples of 1 / loop length, so the last sample runs straight into the
// first and the loop has no click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// Small deterministic noise source (xorshift32), values in -1..1.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s) / 2147483648.0 - 1.0;
    }
};

int frames(double seconds) { return int(std::lround(seconds * kRate)); }

// One-pole low-pass, for softening noise.
void lowPass(Buffer& b, double cutoffHz) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
    double y = 0;
    for (double& x : b) {
        y += a * (x - y);
        x = y;
    }
}

void highPass(Buffer& b, double cutoffHz) {
    Buffer low = b;
    lowPass(low, cutoffHz);
    for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}

void normalise(Buffer& b, double peak) {
    double m = 0;
    for (double x : b) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (double& x : b) x *= peak / m;
}

// Short fades so one-shot sounds start and stop without a click.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    int fi = std::min<int>(frames(inSeconds), int(b.size()));
    int fo = std::min<int>(frames(outSeconds), int(b.size()));
    for (int i = 0; i < fi; ++i) b[size_t(i)] *= double(i) / fi;
    for (int i = 0; i < fo; ++i) b[b.size() - 1 - size_t(i)] *= double(i) / fo;
}

// Periodic noise: a sum of partials at whole multiples of 1/period with random phases
// in a band, so it loops seamlessly.
Buffer loopNoise(double period, double loHz, double hiHz, uint32_t seed) {
    int n = frames(period);
    Buffer b(size_t(n), 0.0);
    Noise rnd(seed);
    int k0 = std::max(1, int(std::ceil(loHz * period))), k1 = int(std::floor(hiHz * period));
    for (int k = k0; k <= k1; ++k) {
        double f = k / period, ph = (rnd.next() + 1) * kPi, amp = 1.0 / std::sqrt(f);
        for (int i = 0; i < n; ++i) b[size_t(i)] += amp * std::sin(2 * kPi * f * i / kRate + ph);
    }
    return b;
}

// ----------------------------------------------------------------- the sounds

// Idling engine hum, 1 s loop: a 56 Hz firing note rich in harmonics (so small
// speakers still carry it), a half-rate throb and a little rumble. The car raises
// its pitch with speed (0.75x to 2x).
Buffer engineLoop() {
    const double T = 1.0;
    int n = frames(T);
    Buffer b(size_t(n), 0.0);
    const double f0 = 56;  // whole numbers of cycles per loop, also for the 28 Hz throb
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate, v = 0;
        for (int h = 1; h <= 12; ++h) v += std::pow(double(h), -0.8) * std::sin(2 * kPi * f0 * h * t + h * 0.7);
        v *= 0.7 + 0.3 * std::sin(2 * kPi * (f0 / 2) * t);
        b[size_t(i)] = v;
    }
    Buffer rumble = loopNoise(T, 150, 1500, 7);
    normalise(rumble, 0.2);
    normalise(b, 1.0);
    for (int i = 0; i < n; ++i) b[size_t(i)] += rumble[size_t(i)];
    normalise(b, 0.8);
    return b;
}

// Tyre squeal, 1 s loop: a wavering high tone over hiss.
Buffer tyreSqueal() {
    const double T = 1.0;
    int n = frames(T);
    Buffer b(size_t(n), 0.0);
    const double fc = 1150, dev = 40, fm = 7;  // whole numbers: the phase closes over 1 s
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double ph = 2 * kPi * fc * t + (dev / fm) * std::sin(2 * kPi * fm * t);
        double v = std::sin(ph) + 0.35 * std::sin(2 * ph) + 0.15 * std::sin(3 * ph);
        v *= 0.8 + 0.2 * std::sin(2 * kPi * 13 * t);
        b[size_t(i)] = v;
    }
    Buffer hiss = loopNoise(T, 1500, 6000, 11);
    normalise(hiss, 0.35);
    for (int i = 0; i < n; ++i) b[size_t(i)] += hiss[size_t(i)];
    normalise(b, 0.7);
    return b;
}

// Police siren, 2 s loop: one slow wail up and down between about 650 and 1350 Hz.
Buffer siren() {
    const double T = 2.0;
    int n = frames(T);
    Buffer b(size_t(n), 0.0);
    const double fc = 1000, a = 350;  // fc * T is whole, so the phase closes
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double ph = 2 * kPi * (fc * t - a * T / (2 * kPi) * std::cos(2 * kPi * t / T));
        b[size_t(i)] = std::sin(ph) + 0.3 * std::sin(3 * ph) + 0.12 * std::sin(5 * ph);
    }
    normalise(b, 0.7);
    return b;
}

// Interface click: a short, bright tick.
Buffer click() {
    int n = frames(0.035);
    Buffer b(size_t(n), 0.0);
    Noise rnd(3);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        b[size_t(i)] = (std::sin(2 * kPi * 2200 * t) * 0.7 + rnd.next() * 0.3) * std::exp(-t * 160);
    }
    fadeEdges(b, 0.0005, 0.004);
    normalise(b, 0.8);
    return b;
}

void addTone(Buffer& b, double start, double dur, double hz, double amp, double decay, bool square = false) {
    int s = frames(start), n = frames(dur);
    for (int i = 0; i < n && s + i < int(b.size()); ++i) {
        double t = double(i) / kRate;
        double ph = 2 * kPi * hz * t;
        double v = square ? (std::sin(ph) + std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5) : std::sin(ph);
        double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
        b[size_t(s + i)] += amp * v * env;
    }
}

// Coin pick-up: two quick bell tones, B5 then E6.
Buffer coin() {
    Buffer b(size_t(frames(0.45)), 0.0);
    addTone(b, 0.0, 0.08, 987.77, 0.6, 20);
    addTone(b, 0.07, 0.38, 1318.51, 0.7, 9);
    addTone(b, 0.07, 0.38, 2637.02, 0.15, 14);
    fadeEdges(b, 0.001, 0.03);
    normalise(b, 0.8);
    return b;
}

// Win jingle: a rising C major arpeggio ending on a held chord.
Buffer jingle() {
    Buffer b(size_t(frames(1.5)), 0.0);
    const double notes[] = {523.25, 659.25, 783.99, 1046.50};
    for (int k = 0; k < 4; ++k) addTone(b, k * 0.13, 0.3, notes[k], 0.5, 6, true);
    for (double f : {523.25, 659.25, 783.99, 1046.50}) addTone(b, 0.55, 0.95, f, 0.3, 2.6, true);
    lowPass(b, 5000);
    fadeEdges(b, 0.001, 0.15);
    normalise(b, 0.8);
    return b;
}

// Crash: a low thump, a burst of crunching noise and a few metallic partials.
Buffer crash() {
    int n = frames(0.9);
    Buffer b(size_t(n), 0.0);
    Noise rnd(19);
    Buffer noise(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) noise[size_t(i)] = rnd.next();
    lowPass(noise, 2500);
    const double metal[] = {431, 617, 953, 1381};
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double thump = std::sin(2 * kPi * (70 - 30 * t) * t) * std::exp(-t * 9);
        double crunch = noise[size_t(i)] * std::exp(-t * 6) * (1 + 0.5 * std::sin(2 * kPi * 23 * t));
        double ring = 0;
        for (int k = 0; k < 4; ++k) ring += std::sin(2 * kPi * metal[k] * t + k) * std::exp(-t * (5 + 3 * k));
        b[size_t(i)] = thump * 0.9 + crunch * 1.4 + ring * 0.18;
    }
    fadeEdges(b, 0.001, 0.1);
    normalise(b, 0.9);
    return b;
}

// Whoosh: noise swelling and fading with a rising brightness.
Buffer whoosh() {
    int n = frames(0.7);
    Buffer b(size_t(n), 0.0);
    Noise rnd(23);
    double y = 0;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        double cutoff = 300 + 2500 * std::sin(kPi * t);
        double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
        y += a * (rnd.next() - y);
        b[size_t(i)] = y * std::pow(std::sin(kPi * t), 2);
    }
    highPass(b, 150);
    fadeEdges(b, 0.002, 0.02);
    normalise(b, 0.8);
    return b;
}

// ----------------------------------------------------------------- race music

// A note of a synth voice added into a looping buffer: whatever runs past the end wraps
// round to the start, so the loop plays on without a seam.
void addLooped(Buffer& b, double start, double dur, double hz, double amp, double decay, int voice) {
    const int n = int(b.size()), s = frames(start), len = frames(dur);
    for (int i = 0; i < len; ++i) {
        double t = double(i) / kRate, ph = 2 * kPi * hz * t, v;
        switch (voice) {
            case 0:  // bass: a saw's first partials
                v = std::sin(ph) + 0.5 * std::sin(2 * ph) + 0.33 * std::sin(3 * ph) + 0.25 * std::sin(4 * ph);
                break;
            case 1:  // lead: a square's odd partials, a slight vibrato
                ph += 0.15 * std::sin(2 * kPi * 5.5 * t);
                v = std::sin(ph) + std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5;
                break;
            default:  // pad: two detuned sines
                v = std::sin(ph) + std::sin(ph * 1.006);
                break;
        }
        double env = std::min(1.0, t / 0.006) * std::exp(-t * decay) * std::min(1.0, (dur - t) / 0.01);
        b[size_t((s + i) % n)] += amp * v * env;
    }
}

// A drum hit into a looping buffer: kick (a falling sine), snare (noise and a tone),
// hat (bright noise).
void addDrum(Buffer& b, double start, int kind, Noise& rnd) {
    const int n = int(b.size()), s = frames(start);
    const double dur = kind == 0 ? 0.28 : kind == 1 ? 0.2 : 0.05;
    double y = 0;
    for (int i = 0; i < frames(dur); ++i) {
        double t = double(i) / kRate, v;
        if (kind == 0) {
            v = std::sin(2 * kPi * (55 + 90 * std::exp(-t * 30)) * t) * std::exp(-t * 12) * 1.1;
        } else if (kind == 1) {
            y += 0.6 * (rnd.next() - y);
            v = (y * 0.8 + 0.4 * std::sin(2 * kPi * 190 * t)) * std::exp(-t * 18) * 0.7;
        } else {
            double w = rnd.next();
            v = (w - y) * std::exp(-t * 70) * 0.25;  // a crude high-pass of the noise
            y = w;
        }
        b[size_t((s + i) % n)] += v;
    }
}

struct Tune {
    double bpm;
    double root;              // Hz of the key's root, for the bass
    std::vector<int> chords;  // per bar: the chord's root, semitones above the key's
    std::vector<bool> minor;  // per bar: a minor chord
    std::vector<int> lead;    // per eighth note: semitones above the root + 12, -99 rest
    uint32_t seed;
};

double semis(double root, int s) { return root * std::pow(2.0, s / 12.0); }

// One race tune: eight bars of four beats, a driving eighth-note bass on each bar's chord,
// kick on the beats, snare on two and four, hats on the off-beats, a pad holding the chord
// and a short lead riff. The loop is exactly the eight bars.
Buffer raceTune(const Tune& tu) {
    const double beat = 60.0 / tu.bpm, bar = 4 * beat, T = bar * double(tu.chords.size());
    Buffer b(size_t(frames(T)), 0.0);
    Noise rnd(tu.seed);
    for (size_t k = 0; k < tu.chords.size(); ++k) {
        const double t0 = bar * double(k);
        const int c = tu.chords[k];
        for (int e = 0; e < 8; ++e) {  // bass: root, root, octave, root...
            const int step = (e % 4 == 2) ? 12 : (e % 8 == 7 ? 7 : 0);
            addLooped(b, t0 + e * beat / 2, beat / 2 * 0.9, semis(tu.root, c + step), 0.22, 5, 0);
        }
        for (int note : {0, tu.minor[k] ? 3 : 4, 7})  // pad: the chord
            addLooped(b, t0, bar, semis(tu.root * 4, c + note), 0.035, 0.6, 2);
        for (int beatN = 0; beatN < 4; ++beatN) {
            addDrum(b, t0 + beatN * beat, 0, rnd);
            if (beatN % 2 == 1) addDrum(b, t0 + beatN * beat, 1, rnd);
            addDrum(b, t0 + beatN * beat + beat / 2, 2, rnd);
        }
    }
    for (size_t e = 0; e < tu.lead.size(); ++e)
        if (tu.lead[e] > -99)
            addLooped(b, double(e) * beat / 2, beat / 2 * 0.95, semis(tu.root * 4, tu.lead[e]), 0.1, 3, 1);
    lowPass(b, 7000);
    normalise(b, 0.75);
    return b;
}

// "Bowl Rush": A minor, 132 bpm.
Buffer raceMusic1() {
    Tune t;
    t.bpm = 132;
    t.root = 55.0;                         // A1
    t.chords = {0, 0, 8, 8, 3, 3, 10, 7};  // Am Am F F C C G E
    t.minor = {true, true, false, false, false, false, false, false};
    const int R = -99;
    t.lead = {12, R, 15, 12, 19, R, 17, 15, 12, R, 15, 17, 15, R, 12, R,   // bars 1-2
              20, R, 19, 17, 15, R, 12, R,  20, R, 19, 17, 19, R, R,  R,   // bars 3-4
              15, R, 19, 22, 19, R, 15, R,  15, R, 19, 22, 24, R, 22, R,   // bars 5-6
              22, R, 19, R,  17, R, 14, R,  19, R, 16, R,  12, R, R,  R};  // bars 7-8
    t.seed = 31;
    return raceTune(t);
}

// "Canyon Run": E minor, 144 bpm, a busier riff.
Buffer raceMusic2() {
    Tune t;
    t.bpm = 144;
    t.root = 41.2;                         // E1
    t.chords = {0, 0, 5, 5, 8, 10, 0, 7};  // Em Em Am Am C D Em B
    t.minor = {true, true, true, true, false, false, true, false};
    const int R = -99;
    t.lead = {7,  12, 14, 12, 7,  R, 10, 12, 7,  12, 14, 15, 14, R, 12, R,   // bars 1-2
              12, 17, 19, 17, 12, R, 15, 17, 12, 17, 19, 20, 19, R, 17, R,   // bars 3-4
              20, R,  19, R,  17, R, 15, R,  22, R,  20, R,  19, R, 17, R,   // bars 5-6
              12, 14, 15, 14, 12, R, 7,  R,  11, R,  14, R,  18, R, 19, R};  // bars 7-8
    t.seed = 47;
    return raceTune(t);
}

// ----------------------------------------------------------------- output

void put16(std::FILE* f, uint16_t v) {
    unsigned char c[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(c, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
    unsigned char c[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(c, 1, 4, f);
}

bool writeWav(const std::string& path, const Buffer& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    uint32_t dataBytes = uint32_t(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (double x : b) put16(f, uint16_t(int16_t(std::lround(std::clamp(x, -1.0, 1.0) * 32767))));
    bool ok = std::fflush(f) == 0;
    return std::fclose(f) == 0 && ok;
}

struct Sound {
    const char* name;
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR [NAME...]\n");
        return 2;
    }
    const Sound sounds[] = {{"engine_loop", engineLoop},
                            {"tyre_squeal", tyreSqueal},
                            {"siren", siren},
                            {"click", click},
                            {"coin", coin},
                            {"jingle", jingle},
                            {"crash", crash},
                            {"whoosh", whoosh},
                            {"race_music_1", raceMusic1},
                            {"race_music_2", raceMusic2}};
    std::string dir = argv[1];
    int failures = 0, made = 0;
    for (const Sound& s : sounds) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || s.name == std::string(argv[i]);
        if (!wanted) continue;
        std::string path = dir + "/" + s.name + ".wav";
        Buffer b = s.make();
        if (!writeWav(path, b)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        ++made;
        std::printf("%-12s %6.3f s  %7zu bytes\n", s.name, double(b.size()) / kRate, b.size() * 2 + 44);
    }
    if (made == 0 && failures == 0) {
        std::fprintf(stderr, "soundgen: no such sound\n");
        return 2;
    }
    return failures ? 1 : 0;
}
