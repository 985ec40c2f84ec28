/*
 * Decodes a wave file in memory to mono samples. CWaveHeader checks the bytes and supplies the
 * rebuilt copy, libsndfile reads that copy through the callbacks below, and its findings are
 * compared with the header before any samples are allocated.
 */
#include "sound/CEffectFile.h"

#include "sound/CWaveHeader.h"
#include "system/CBoundedFile.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace {

// The decoder reads from memory: the checked, rebuilt file and nothing else.
struct CMemoryFile {
    // Not owned; the vector must live until the decoder is closed.
    const std::vector<std::uint8_t>* bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<CMemoryFile*>(user)->bytes->size());
}

// A target outside 0 to size returns -1 and leaves the position alone; the end itself is allowed.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<CMemoryFile*>(user);
    const sf_count_t size = Length(user);
    sf_count_t to = offset;
    if (whence == SEEK_CUR) {
        to = file->at + offset;
    } else if (whence == SEEK_END) {
        to = size + offset;
    }
    if (to < 0 || to > size) {
        return -1;
    }
    file->at = to;
    return to;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<CMemoryFile*>(user);
    // Cut to what is left: at 100 of 120 bytes, a request for 50 gives 20, and at the end 0.
    const sf_count_t n =
        std::clamp<sf_count_t>(Length(user) - file->at, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(out, file->bytes->data() + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
}

// Fills the write slot of SF_VIRTUAL_IO; the file is opened with SFM_READ only.
sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<CMemoryFile*>(user)->at;
}

} // namespace

bool CEffectFile::Decode(std::span<const std::uint8_t> file, std::vector<short>& mono,
                         int& sampleRate) {
    mono.clear();
    CWaveHeader header;
    if (!header.Parse(file)) {
        return false;
    }
    const std::vector<std::uint8_t> canonical = header.Canonical(file);
    // The decoder keeps a pointer to this and calls back through it, so it and `canonical` must
    // outlive pFile.
    CMemoryFile memory{&canonical};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    SNDFILE* pFile = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!pFile) {
        return false;
    }
    // Bytes divided by the size of a frame: 44100 bytes of 16-bit stereo are 44100 / (2 * 16 / 8)
    // = 11025 frames.
    const std::size_t frames = header.m_dataBytes / (static_cast<std::size_t>(header.m_channels) *
                                                     header.m_bitsPerSample / 8);
    // What the decoder found must be what was checked; it never gets to allocate for more.
    if (info.channels == header.m_channels && info.samplerate == header.m_sampleRate &&
        info.frames > 0 && static_cast<std::size_t>(info.frames) <= frames) {
        std::vector<short> samples(static_cast<std::size_t>(info.frames) * header.m_channels);
        // May deliver fewer frames than asked; mono is sized by this count, not by info.frames.
        const sf_count_t read = sf_readf_short(pFile, samples.data(), info.frames);
        // Positioning needs one channel; two are mixed down.
        mono.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
        for (std::size_t i = 0; i < mono.size(); ++i) {
            // An int, since two samples can exceed a short: 30000 and 20000 add up to 50000 and
            // average 25000.
            int sum = 0;
            for (int c = 0; c < header.m_channels; ++c) {
                sum += samples[i * header.m_channels + c];
            }
            mono[i] = static_cast<short>(sum / header.m_channels);
        }
    }
    // Reached on a mismatch too, where mono is still empty and the result is false.
    sf_close(pFile);
    sampleRate = header.m_sampleRate;
    return !mono.empty();
}

bool CEffectFile::Load(const std::string& path, std::vector<short>& mono, int& sampleRate) {
    // Cleared here as well because a failed read returns before Decode runs.
    mono.clear();
    std::vector<std::uint8_t> bytes;
    // One byte more than the limit tells a file that is too long from one that fits.
    if (!CBoundedFile::Read(path, bytes, kMaxFileBytes + 1, RegularFile::Links::Any) ||
        bytes.size() > kMaxFileBytes) {
        return false;
    }
    return Decode(bytes, mono, sampleRate);
}
