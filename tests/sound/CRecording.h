#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A sound file read back for measuring: what OpenAL's wave writer wrote, or an effect itself.
// Frames are counted from the start of the file; `to` of -1 means the end.
class CRecording {
public:
    // Empty (no frames) when the file is missing or unreadable.
    static CRecording Read(const std::filesystem::path& file);
    // Interleaved samples made by a test.
    static CRecording Make(int rate, int channels, std::vector<float> samples);

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    std::int64_t Frames() const;
    double Seconds() const;
    float At(std::int64_t frame, int channel) const;
    std::int64_t FramesIn(double seconds) const;

    // The first frame at which any channel exceeds `level`; -1 when it never does.
    std::int64_t Onset(float level = 1e-3f) const;
    double Peak(int channel) const;
    double Peak() const;
    double Energy(int channel, std::int64_t from = 0, std::int64_t to = -1) const;
    // The largest change from one frame to the next, counting a step up from silence before
    // the first frame and down to it after the last: a click shows as a large one.
    double LargestStep(int channel) const;
    // Zero crossings per second, halved, over the span where the channel exceeds 1% of its peak:
    // the pitch of a tone, which scales with the playback rate whatever the effect's shape.
    double MeanFrequency(int channel) const;
    // Amplitude of the sinusoid of `frequency` Hz in [from, to) (Goertzel).
    double ToneAmplitude(int channel, double frequency, std::int64_t from, std::int64_t to) const;

private:
    std::int64_t End(std::int64_t to) const;

    int m_rate = 0;
    int m_channels = 1;
    std::vector<float> m_samples; // interleaved
};
