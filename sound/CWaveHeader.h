#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What a RIFF/WAVE file says about its samples, taken only as far as a sound effect needs:
// PCM (8, 16, 24 or 32 bits) or float (32 or 64 bits) samples, one or two channels, at most
// kMaxSeconds. Anything else, or a file that only claims to be one, is refused, so that no
// decoder ever sees another format or more samples than the file holds. Plain C++.
class CWaveHeader {
public:
    static constexpr int kMaxSeconds = 10;
    static constexpr int kMinRate = 1000;
    static constexpr int kMaxRate = 192000;

    // False unless `file` is such a file with at least one whole sample frame; a data chunk
    // that claims more than the file holds counts as what it holds.
    bool Parse(std::span<const std::uint8_t> file);

    // The same samples in the smallest file of this layout: the header, then the data alone.
    // Only after a successful Parse of the same `file`.
    std::vector<std::uint8_t> Canonical(std::span<const std::uint8_t> file) const;

    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    bool m_float = false;
    std::size_t m_dataOffset = 0; // where the samples start in the file
    std::size_t m_dataBytes = 0;  // whole frames only

private:
    bool ParseFormat(std::span<const std::uint8_t> chunk);
};
