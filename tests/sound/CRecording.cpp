/*
 * Holds a recording as interleaved floats, read through libsndfile or handed over by a test, and
 * computes measures from them. The measures walk the frames through At, which does not check its
 * arguments, so callers keep the frame below Frames() and the channel below m_channels. Energy and
 * ToneAmplitude also clamp their range, with End settling its upper limit.
 */
#include "CRecording.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sndfile.h>
#include <utility>

CRecording CRecording::Read(const std::filesystem::path& file) {
    CRecording recording;
    SF_INFO info{};
    SNDFILE* pFile = sf_open(file.string().c_str(), SFM_READ, &info);
    if (!pFile)
        return recording;
    if (info.channels > 0 && info.frames > 0) {
        recording.m_rate = info.samplerate;
        recording.m_channels = info.channels;
        recording.m_samples.resize(static_cast<std::size_t>(info.frames * info.channels));
        const sf_count_t read = sf_readf_float(pFile, recording.m_samples.data(), info.frames);
        // A short read leaves fewer frames than the header promised, so the unread tail is cut
        // off; a negative count becomes 0 before the unsigned cast.
        recording.m_samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
                                   info.channels);
    }
    sf_close(pFile);
    return recording;
}

CRecording CRecording::Make(int rate, int channels, std::vector<float> samples) {
    CRecording recording;
    recording.m_rate = rate;
    recording.m_channels = channels;
    recording.m_samples = std::move(samples);
    return recording;
}

std::int64_t CRecording::Frames() const {
    // An empty recording keeps m_channels at 1, so this gives 0 instead of dividing by zero.
    return static_cast<std::int64_t>(m_samples.size()) / m_channels;
}

double CRecording::Seconds() const {
    return m_rate > 0 ? static_cast<double>(Frames()) / m_rate : 0;
}

float CRecording::At(std::int64_t frame, int channel) const {
    // In stereo, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
    return m_samples[static_cast<std::size_t>(frame * m_channels + channel)];
}

std::int64_t CRecording::FramesIn(double seconds) const {
    return std::llround(seconds * m_rate);
}

std::int64_t CRecording::Onset(float level) const {
    for (std::int64_t f = 0; f < Frames(); ++f)
        for (int c = 0; c < m_channels; ++c)
            if (std::abs(At(f, c)) > level)
                return f;
    return -1;
}

double CRecording::Peak(int channel) const {
    double peak = 0;
    for (std::int64_t f = 0; f < Frames(); ++f)
        peak = std::max(peak, static_cast<double>(std::abs(At(f, channel))));
    return peak;
}

double CRecording::Peak() const {
    double peak = 0;
    for (int c = 0; c < m_channels; ++c)
        peak = std::max(peak, Peak(c));
    return peak;
}

double CRecording::Energy(int channel, std::int64_t from, std::int64_t to) const {
    double energy = 0;
    for (std::int64_t f = std::max<std::int64_t>(from, 0); f < End(to); ++f)
        energy += static_cast<double>(At(f, channel)) * At(f, channel);
    return energy;
}

double CRecording::LargestStep(int channel) const {
    if (Frames() == 0)
        return 0;
    // Starts with the jumps from and to silence, which are the sizes of the first and last
    // samples.
    double step = std::max(std::abs(At(0, channel)), std::abs(At(Frames() - 1, channel)));
    for (std::int64_t f = 1; f < Frames(); ++f)
        step = std::max(step, static_cast<double>(std::abs(At(f, channel) - At(f - 1, channel))));
    return step;
}

double CRecording::MeanFrequency(int channel) const {
    const double level = 0.01 * Peak(channel);
    std::int64_t first = -1;
    std::int64_t last = -1;
    for (std::int64_t f = 0; f < Frames(); ++f)
        if (std::abs(At(f, channel)) > level) {
            if (first < 0)
                first = f;
            last = f;
        }
    if (first < 0 || last <= first)
        return 0;
    int crossings = 0;
    for (std::int64_t f = first + 1; f <= last; ++f)
        if ((At(f - 1, channel) < 0) != (At(f, channel) < 0))
            ++crossings;
    // A full wave crosses zero twice: 100 crossings in 4410 frames at 44100 Hz give 50 / 0.1 s =
    // 500 Hz.
    return crossings / 2.0 / (static_cast<double>(last - first + 1) / m_rate);
}

double CRecording::ToneAmplitude(int channel, double frequency, std::int64_t from,
                                 std::int64_t to) const {
    from = std::max<std::int64_t>(from, 0);
    to = End(to);
    if (to <= from)
        return 0;
    const double w = 2 * std::numbers::pi * frequency / m_rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (std::int64_t f = from; f < to; ++f) {
        // Goertzel's recurrence needs just the two previous states, so no table of sines is kept.
        const double s = At(f, channel) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // A sinusoid of amplitude A over N frames yields a magnitude near A * N / 2, hence the factor
    // 2 / N. Rounding can push the power slightly below 0, which the square root must not see.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

std::int64_t CRecording::End(std::int64_t to) const {
    // Any negative value means the end, and one past the end is cut to it.
    return to < 0 ? Frames() : std::min(to, Frames());
}
