// Synthesises the game's six sound effects and writes them as 16-bit mono WAV files.
//   zorvik_sound_generator <directory>
// The noise comes from a fixed generator, so every build writes the same bytes.

#include "sound/SoundCue.h"
#include "tools/sounds/Biquad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sndfile.h>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// A linear congruential generator: white noise in [-1, 1), the same on every machine.
double NextNoise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

// Band-pass of constant peak gain (the audio cookbook's form).
Biquad MakeBandPass(double centre, double q) {
    const double w0 = 2 * kPi * centre / kRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    return Biquad{alpha / a0, 0, -alpha / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0};
}

// Low-pass (the audio cookbook's form).
Biquad MakeLowPass(double corner, double q) {
    const double w0 = 2 * kPi * corner / kRate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    const double c = std::cos(w0);
    return Biquad{(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// A second-order Butterworth low-pass: noise keeps its breath and loses its hiss.
void LowPass(Samples& s, double corner) {
    Biquad filter = MakeLowPass(corner, 0.7071);
    for (double& v : s)
        v = filter(v);
}

// Adds `part` into `mix` from frame `at` on, growing `mix` as needed.
void MixIn(Samples& mix, const Samples& part, int at, double gain) {
    if (mix.size() < at + part.size())
        mix.resize(at + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i)
        mix[at + i] += gain * part[i];
}

// Raised-cosine fades at both ends. Every note and burst gets them, so nothing starts or stops
// with a step, which the ear hears as a click.
void Fade(Samples& s, double inSeconds, double outSeconds) {
    const int in = std::min<int>(Frames(inSeconds), static_cast<int>(s.size()));
    const int out = std::min<int>(Frames(outSeconds), static_cast<int>(s.size()));
    for (int i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
    for (int i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

// Scales to a peak of `peakDb` dBFS. The effects are mastered by loudness: each peak is chosen
// so that the six measure about alike by K-weighted loudness (ITU-R BS.1770), while every peak
// stays at -3 dBFS or under, so that effects started together still fit under full scale.
void Master(Samples& s, double peakDb) {
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : s)
            v *= std::pow(10.0, peakDb / 20) / peak;
}

// A bubble's pop: a bright tick, then a damped tone that rises like a plop.
Samples Pop() {
    Samples s(Frames(0.09));
    std::uint32_t noise = 7;
    Biquad tick = MakeBandPass(3500, 1.2);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = 520 + 480 * std::min(t / 0.04, 1.0);
        phase += 2 * kPi * freq / kRate;
        const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase);
        s[i] = std::exp(-t / 0.018) * tone + 1.2 * std::exp(-t / 0.002) * tick(NextNoise(noise));
    }
    Fade(s, 0.0008, 0.02);
    return s;
}

// One note of the level-up: a soft square-ish tone that fades.
Samples Note(double freq, double seconds, double decay) {
    Samples s(Frames(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = 2 * kPi * freq * t;
        s[i] =
            std::exp(-t / decay) * (std::sin(w) + 0.3 * std::sin(3 * w) + 0.12 * std::sin(5 * w));
    }
    Fade(s, 0.006, 0.03);
    return s;
}

// A rising arpeggio: C, E, G and the octave above.
Samples LevelUp() {
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    Samples s;
    for (int n = 0; n < 4; ++n) {
        const bool last = n == 3;
        MixIn(s, Note(notes[n], last ? 0.4 : 0.16, last ? 0.1 : 0.07), Frames(0.11 * n), 1.0);
    }
    return s;
}

// How one cough burst sounds.
struct CoughShape {
    double seconds;  // length of the burst
    double decay;    // time constant of the fading breath
    double formant1; // the two resonances of the throat, Hz
    double formant2;
    double voice;     // pitch of the voiced part, Hz; 0 for a dry cough
    double voiceGain; // share of the voiced part
    std::uint32_t seed;
};

// An explosive burst of noise, then a breathy tail shaped by two resonances, with a falling
// voiced buzz in it. Above a few kHz a cough has little energy; unfiltered noise there hisses.
Samples CoughBurst(const CoughShape& shape) {
    Samples s(Frames(shape.seconds));
    std::uint32_t noise = shape.seed;
    Biquad low = MakeBandPass(shape.formant1, 2.5);
    Biquad high = MakeBandPass(shape.formant2, 3.0);
    Biquad blast = MakeBandPass(shape.formant2, 0.7);
    Biquad voiceLow = MakeBandPass(shape.formant1, 4.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = NextNoise(noise);
        const double burst = 1.0 * blast(white) * std::exp(-t / 0.018);
        const double breath = 3.0 * low(white) + 2.0 * high(white);
        double voiced = 0;
        if (shape.voice > 0) {
            // A sawtooth that falls by a fifth over the burst, filtered by the lower resonance.
            phase += shape.voice * (1 - 0.33 * t / shape.seconds) / kRate;
            phase -= std::floor(phase);
            voiced = 4.0 * voiceLow(2 * phase - 1);
        }
        const double envelope = (1 - std::exp(-t / 0.004)) * std::exp(-t / shape.decay);
        s[i] = burst + envelope * (breath + shape.voiceGain * voiced);
    }
    LowPass(s, 6000);
    Fade(s, 0.002, 0.03);
    return s;
}

// A single, deep, chesty cough.
Samples Cough1() {
    return CoughBurst({0.34, 0.09, 480, 1150, 125, 0.5, 101});
}

// Two quick coughs, the second weaker.
Samples Cough2() {
    Samples s = CoughBurst({0.22, 0.055, 650, 1500, 165, 0.35, 202});
    MixIn(s, CoughBurst({0.26, 0.065, 620, 1450, 150, 0.35, 203}), Frames(0.24), 0.7);
    return s;
}

// A short, dry, high cough without voice.
Samples Cough3() {
    return CoughBurst({0.2, 0.04, 900, 2100, 0, 0, 303});
}

// A small bell: inharmonic partials, the higher ones dying away faster.
Samples Bing() {
    struct Partial {
        double ratio, gain, decay;
    };
    const Partial partials[] = {
        {1.0, 1.0, 0.28}, {2.76, 0.45, 0.14}, {5.40, 0.22, 0.07}, {8.93, 0.1, 0.04}};
    const double base = 1200;
    Samples s(Frames(0.9));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.gain * std::exp(-t / p.decay) * std::sin(2 * kPi * base * p.ratio * t);
        s[i] = v;
    }
    Fade(s, 0.001, 0.05);
    return s;
}

bool Write(const std::filesystem::path& file, const Samples& s) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* pFile = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!pFile) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<short> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
    const sf_count_t written =
        sf_write_short(pFile, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(pFile);
    return written == static_cast<sf_count_t>(pcm.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The peaks, in dBFS, that master the effects to about the same loudness.
    const struct {
        SoundCue cue;
        Samples (*make)();
        double peakDb;
    } effects[] = {{SoundCue::Pop, Pop, -6},       {SoundCue::LevelUp, LevelUp, -17},
                   {SoundCue::Cough1, Cough1, -6}, {SoundCue::Cough2, Cough2, -6},
                   {SoundCue::Cough3, Cough3, -8}, {SoundCue::Bing, Bing, -10}};
    static_assert(std::size(effects) == kSoundCueCount);
    for (const auto& effect : effects) {
        Samples s = effect.make();
        Master(s, effect.peakDb);
        if (!Write(dir / kSoundFiles[static_cast<int>(effect.cue)], s))
            return 1;
    }
    return 0;
}
