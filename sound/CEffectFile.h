#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One sound effect as the player takes it: a regular RIFF/WAVE file that CWaveHeader accepts,
// decoded and mixed down to mono 16-bit samples. The header is checked before the decoder
// sees a byte, and the decoder gets only that header's samples.
class CEffectFile {
public:
    // The largest file read: ten seconds of the widest samples at the highest rate, and room
    // for the chunks around them.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    // Decodes `file`'s content; false (and `mono` empty) for anything but an accepted file.
    static bool Decode(std::span<const std::uint8_t> file, std::vector<short>& mono,
                       int& sampleRate);

    // Reads and decodes the file at `path` (a link is followed, but only to a regular file;
    // nothing that could block is opened); false when it is missing or refused.
    static bool Load(const std::string& path, std::vector<short>& mono, int& sampleRate);
};
